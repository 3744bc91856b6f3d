/*
 * Builds server addresses, runs a download behind a progress box, and shows the message boxes for
 * PDF and other failures. During a download, control passes back and forth: the download calls a
 * lambda with its byte counts, the lambda feeds the box, and the box's answer decides whether the
 * download goes on. The result carries both the transfer status and the user's stop.
 */
#include "services/update_server.h"

#include <cstdio>

#include "platform/shell/shell.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"

namespace services {

namespace {

namespace win = platform::win;

std::string cp932(const char* utf8) { return platform::text::to_cp932(utf8); }

std::string file_name_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "12 KB / 340 KB", or what happens before the first byte.
std::string progress_text(std::uint64_t received, std::uint64_t total) {
    // With no byte received yet there is no figure worth showing, even when the total is already
    // known.
    if (received == 0) return cp932("サーバーに接続中…");
    char text[64];
    // A total of 0 leaves the second figure out. Both figures round up to whole KB: 1 byte reads
    // as 1 KB, 1025 bytes as 2 KB.
    if (total > 0)
        std::snprintf(text, sizeof text, "%llu KB / %llu KB", static_cast<unsigned long long>((received + 1023) / 1024),
                      static_cast<unsigned long long>((total + 1023) / 1024));
    else
        std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>((received + 1023) / 1024));
    return text;
}

}  // namespace

std::string server_address(std::string_view server, std::string_view path) {
    while (!server.empty() && server.back() == '/') server.remove_suffix(1);
    return std::string(server) + std::string(path);
}

DownloadOutcome download_with_box(const ui::TaskSite& site, const std::string& url, const std::string& destination,
                                  const platform::sys::DownloadLimits& limits) {
    DownloadOutcome outcome;
    ui::ProgressBox box(site.owner, site.look, cp932("中止"), cp932("ダウンロード中"), file_name_of(destination), 40);
    box.show_at(win::cursor_position());
    outcome.status =
        platform::sys::download_file(url, destination, limits, [&](std::uint64_t received, std::uint64_t total) {
            // The stop is recorded before false goes back to the download, so that a caller can
            // tell the user's choice from a failure.
            if (box.step(progress_text(received, total))) {
                outcome.stopped = true;
                return false;
            }
            return true;
        });
    return outcome;
}

bool open_pdf(const ui::TaskSite& site, const std::string& path, std::string_view title) {
    const platform::fs::Status opened = platform::shell::shell().open_document(path);
    if (opened) return true;
    tell(site, std::string(title),
         cp932("PDFファイルを開くプログラムが見つかりません。") + "\r\n" + path + "\r\n" + opened.message);
    return false;
}

void tell(const ui::TaskSite& site, const std::string& title, const std::string& text) {
    shelf::MessageBoxRequest note;
    note.title = title;
    note.text = text;
    ui::message_box(note, site.owner, site.look);
}

}  // namespace services

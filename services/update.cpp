// The update: the downloader from the update server, started only when its
// detached Ed25519 signature (the 64 bytes at its address + ".sig") verifies
// against the public key of the settings. Whatever fails, the downloaded
// file is gone, the user is told why, and the program goes on; a started
// downloader ends the program through its normal shutdown.
#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/fs/fs.h"
#include "platform/shell/shell.h"
#include "platform/sys/signature.h"
#include "platform/text/codec.h"
#include "platform/win/window_system.h"
#include "services/help_services.h"
#include "services/update_server.h"

namespace services {

namespace {

namespace fs = platform::fs;
namespace sys = platform::sys;

std::string cp932(const char* utf8) { return platform::text::to_cp932(utf8); }

constexpr std::size_t kSignatureBytes = 64;
constexpr std::size_t kPublicKeyDigits = 64;

// The public key of the settings: exactly 64 hexadecimal digits.
bool is_public_key(std::string_view text) {
    if (text.size() != kPublicKeyDigits) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

void tell_failure(const ui::TaskSite& site, const std::string& text) { tell(site, cp932("インターネット失敗"), text); }

// The downloader could not be fetched whole: missing on the server, no
// network, or broken off.
std::string download_failure_text(const sys::DownloadStatus& status) {
    const bool answered = status.http_code >= 200 && status.http_code <= 299;
    return cp932(answered ? "ダウンローダーを最後までダウンロードできませんでした。"
                          : "(株）テスヴァノの専用サーバーにダウンローダーが見つかりませんでした。") +
           "\r\n" + status.message;
}

// The 64 signature bytes from the server, or the reason why not.
bool fetch_signature(const ui::TaskSite& site, const std::string& url, const sys::DownloadLimits& limits,
                     std::string& signature, std::string& reason, bool& stopped) {
    const std::string file = site.temp_dir + "downsoft.exe.sig";
    sys::DownloadLimits signature_limits = limits;
    signature_limits.most_bytes = kSignatureBytes;
    const DownloadOutcome got = download_with_box(site, url, file, signature_limits);
    stopped = got.stopped;
    if (!got && got.status.too_large) {
        reason = cp932("ダウンローダーの署名の形が違います。") + "\r\n" + got.status.message;
        return false;
    }
    if (!got) {
        reason = cp932("ダウンローダーの署名が見つかりませんでした。") + "\r\n" + got.status.message;
        return false;
    }
    // One byte more than a signature tells a longer file from one of the
    // right size.
    const fs::Status read = fs::read_file(file, signature, fs::FinalLink::refuse, kSignatureBytes + 1);
    fs::remove_file(file);
    if (!read && read.code != EFBIG) {
        reason = cp932("ダウンローダーの署名を読めませんでした。") + "\r\n" + read.message;
        return false;
    }
    if (!read) {
        reason = cp932("ダウンローダーの署名の形が違います。") + "\r\n" + url + ": more than " +
                 std::to_string(kSignatureBytes) + " bytes";
        return false;
    }
    if (signature.size() != kSignatureBytes) {
        reason = cp932("ダウンローダーの署名の形が違います。") + "\r\n" + url + ": " +
                 std::to_string(signature.size()) + " bytes, not " + std::to_string(kSignatureBytes);
        return false;
    }
    return true;
}

}  // namespace

void start_update(const ui::TaskSite& site) { start_update_within(site, {}); }

void start_update_within(const ui::TaskSite& site, const sys::DownloadLimits& limits) {
    const std::string downloader = site.exe_dir + "downsoft.exe";
    const std::string url = server_address(site.update_server, kDownloaderPath);
    const std::string public_key = trimmed(site.update_public_key);
    if (site.update_server.empty()) {
        tell_failure(site, cp932("(株）テスヴァノの専用サーバーにダウンローダーが見つかりませんでした。") + "\r\n" +
                               cp932("更新サーバーが設定されていません。"));
        return;
    }
    if (!is_public_key(public_key)) {
        tell_failure(site, cp932("ダウンローダーを確かめる公開鍵が設定されていないため、アップデートできません。"));
        return;
    }

    // A downloader of an earlier update goes first: nothing at this place
    // keeps its execute bits while a new one is fetched and checked.
    if (fs::exists(downloader) && !fs::is_folder(downloader)) fs::remove_file(downloader);
    const DownloadOutcome program = download_with_box(site, url, downloader, limits);
    if (program.stopped) return;
    if (!program) {
        tell_failure(site, download_failure_text(program.status));
        return;
    }

    std::string signature, reason;
    bool stopped = false;
    std::string data;
    bool verified = fetch_signature(site, url + std::string(kSignatureSuffix), limits, signature, reason, stopped);
    if (verified) {
        const fs::Status read = fs::read_file(downloader, data, fs::FinalLink::refuse, fs::kMostOwnFileBytes);
        verified = read && sys::verify_signature(data, signature, public_key);
        if (!verified)
            reason = cp932("ダウンローダーの署名を確かめられませんでした。") + "\r\n" +
                     (read ? cp932("署名が公開鍵と合いません。") : read.message);
    }
    if (verified) {
        const fs::Status executable = fs::set_executable(downloader);
        if (!executable) {
            verified = false;
            reason = cp932("ダウンローダーを実行できるようにできませんでした。") + "\r\n" + executable.message;
        }
    }
    if (!verified) {
        fs::remove_file(downloader);
        if (!stopped) tell_failure(site, reason + "\r\n" + cp932("ダウンロードしたファイルは消しました。"));
        return;
    }

    const fs::Status started = platform::shell::shell().launch_program(downloader, {}, {});
    if (!started) {
        tell_failure(site, cp932("ダウンローダーを起動できませんでした。") + "\r\n" + started.message);
        return;
    }
    // The downloader replaces the program: this one ends as a close would
    // end it, saving what is to be saved.
    platform::win::post_quit(0);
}

}  // namespace services

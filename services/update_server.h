// The update server's files and the downloads from it, each shown in a
// progress box that can stop it.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/download.h"
#include "ui/message_boxes.h"

namespace services {

inline constexpr std::string_view kManualDatePath = "/quireltaupdate/quirelta_manual.txt";
inline constexpr std::string_view kManualPath = "/quireltaupdate/quirelta_manual.pdf";
inline constexpr std::string_view kDownloaderPath = "/quireltaupdate/downsoft.exe";
// Appended to the downloader's address: its detached signature.
inline constexpr std::string_view kSignatureSuffix = ".sig";

// The address of a file on the server: the base address of the settings
// (a trailing '/' is dropped) followed by the file's path.
std::string server_address(std::string_view server, std::string_view path);

struct DownloadOutcome {
    platform::sys::DownloadStatus status;
    bool stopped = false;  // the user chose the box's "中止"
    explicit operator bool() const { return status.ok; }
};

// Downloads `url` to `destination` (CP932) while a progress box at the
// cursor tells how far it got; the box is gone when this returns.
DownloadOutcome download_with_box(const ui::TaskSite& site, const std::string& url, const std::string& destination,
                                  const platform::sys::DownloadLimits& limits);

// Opens a PDF file with the desktop's program; when there is none (or it
// cannot start), a box says so under `title`. True when it was opened.
bool open_pdf(const ui::TaskSite& site, const std::string& path, std::string_view title);

// A one-button box of the program (CP932 texts).
void tell(const ui::TaskSite& site, const std::string& title, const std::string& text);

}  // namespace services

// The detailed manual: a copy beside the program, and a copy downloaded to
// the temporary folder that is fetched again whenever the server's date file
// names a later date than the downloaded copy's.
#include <cctype>
#include <string>

#include "platform/fs/fs.h"
#include "platform/sys/clock.h"
#include "platform/text/codec.h"
#include "services/help_services.h"
#include "services/update_server.h"

namespace services {

namespace {

namespace fs = platform::fs;
namespace sys = platform::sys;

std::string cp932(const char* utf8) { return platform::text::to_cp932(utf8); }

// A downloaded manual carries the server's date at this time of day.
constexpr int kStampHour = 14;
constexpr int kStampMinute = 13;
constexpr int kStampSecond = 10;

// yyyymmdd of a file's last write, 0 when it is not there. The local date:
// the date was stamped in local time.
long long written_date(const std::string& path) {
    fs::Entry entry;
    if (!fs::stat_path(path, entry)) return 0;
    const sys::SystemTime t = sys::file_time_to_local(entry.write_time);
    return t.year * 10000LL + t.month * 100 + t.day;
}

// The number that the first line of the date file begins with (its first
// 255 bytes); 0 when it holds none.
long long date_file_number(const std::string& path) {
    std::string text;
    if (!fs::read_file(path, text)) return 0;
    text = text.substr(0, std::min(text.find_first_of("\r\n"), std::size_t{255}));
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos) return 0;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
    long long number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && number < 1'000'000'000'000LL; ++at)
        number = number * 10 + (text[at] - '0');
    return negative ? -number : number;
}

// The date as the downloaded copy's times, so that the next comparison sees
// the server's date. A number that is no calendar date leaves them.
void stamp_with_date(const std::string& path, long long date) {
    sys::SystemTime t;
    t.year = static_cast<int>(date / 10000);
    t.month = static_cast<int>(date / 100 % 100);
    t.day = static_cast<int>(date % 100);
    if (t.year < 1970 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return;
    t.hour = kStampHour;
    t.minute = kStampMinute;
    t.second = kStampSecond;
    const fs::FileTime stamp = sys::local_to_file_time(t);
    fs::set_file_times(path, stamp, stamp);
}

}  // namespace

void show_manual(const ui::TaskSite& site) { show_manual_within(site, {}); }

void show_manual_within(const ui::TaskSite& site, const sys::DownloadLimits& limits) {
    const std::string beside_program = site.exe_dir + "quirelta_manual.pdf";
    const std::string downloaded = site.temp_dir + "quirelta_manual.pdf";
    const std::string date_file = site.temp_dir + "quirelta_manual.txt";
    bool have_downloaded = fs::is_file(downloaded);
    const long long have_date = have_downloaded ? written_date(downloaded) : 0;

    // Without a server it is as without a network: the copies there are.
    if (!site.update_server.empty()) {
        // The date file holds one short line.
        sys::DownloadLimits date_limits = limits;
        date_limits.most_bytes = std::min<std::uint64_t>(limits.most_bytes, 64 * 1024);
        if (download_with_box(site, server_address(site.update_server, kManualDatePath), date_file, date_limits)) {
            const long long server_date = date_file_number(date_file);
            if (server_date > have_date &&
                download_with_box(site, server_address(site.update_server, kManualPath), downloaded, limits)) {
                have_downloaded = true;
                stamp_with_date(downloaded, server_date);
            }
        }
    }

    if (have_downloaded) {
        open_pdf(site, downloaded, cp932("ヘルプ"));
    } else if (fs::is_file(beside_program)) {
        open_pdf(site, beside_program, cp932("ヘルプ"));
    } else {
        tell(site, cp932("ヘルプ"), cp932("ヘルプファイルが有りません。") + "\r\n" + beside_program);
    }
}

}  // namespace services

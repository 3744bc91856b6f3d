/*
 * Splits a dropped URI list into lines and keeps those that name files on this machine, converted
 * to CP932.
 */
#include "platform/win/gtk/uri_list.h"

#include "platform/text/codec.h"

#include <glib.h>

namespace platform::win::gtk {

namespace {

bool is_local_host(const char* host) {
    if (host == nullptr || *host == '\0') return true;
    std::string_view name(host);
    return name == "localhost" || name == g_get_host_name();
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line;
}

}  // namespace

std::vector<std::string> local_paths_from_uri_list(std::string_view uri_list) {
    std::vector<std::string> paths;
    while (!uri_list.empty()) {
        std::size_t end = uri_list.find('\n');
        // A last line without a newline works too: `end` is then npos and substr takes the rest.
        std::string_view line = trimmed(uri_list.substr(0, end));
        uri_list = end == std::string_view::npos ? std::string_view{} : uri_list.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        std::string uri(line);
        gchar* host = nullptr;
        gchar* file = g_filename_from_uri(uri.c_str(), &host, nullptr);
        if (file != nullptr && is_local_host(host)) paths.push_back(text::to_cp932(file));
        g_free(file);
        g_free(host);
    }
    return paths;
}

}  // namespace platform::win::gtk

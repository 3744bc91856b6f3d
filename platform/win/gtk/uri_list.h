// Files dropped from file managers arrive as a text/uri-list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::win::gtk {

// The local paths (CP932) of a text/uri-list, in order. Comment lines, blank
// lines and URIs that are not local files (other schemes, other hosts) are
// left out.
std::vector<std::string> local_paths_from_uri_list(std::string_view uri_list);

}  // namespace platform::win::gtk

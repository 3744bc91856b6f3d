// Writing a whole buffer to an open file: the loops that go on after short
// writes and interrupted calls, shared by every writer of the layer.
#pragma once

#include <string_view>

namespace platform::fs::detail {

// The whole buffer at the file's position; false with errno set.
bool write_all(int fd, std::string_view data);
// The whole buffer from the file's start, the position left alone.
bool pwrite_all(int fd, std::string_view data);
// The file holds exactly `content` afterwards and it is on the disk.
bool replace_content(int fd, std::string_view content);

}  // namespace platform::fs::detail

// Whether the backup may copy between two trees: the storage place must not
// be the shown tree, lie inside it, or be one of its ancestors, or the copy
// could run into its own output. The rule goes by the path of `to` relative
// to `from` (POSIX style): a path that steps up and then down into another
// name (a folder beside the tree or beside one of its ancestors) is
// accepted, and so is a path that shares nothing with `from` but the root
// (another mount, a network share mounted elsewhere). The same rule is
// then applied to the real paths behind any symbolic links, and last the
// folders themselves decide: by device and inode of each and of its
// ancestors, so that no second name of a folder (a link, a bind mount,
// another spelling on a disk that ignores letter case) passes.
#pragma once

#include <string_view>

namespace ui {

// The rule on the paths as written (absolute CP932 folder paths).
bool backup_paths_apart(std::string_view from, std::string_view to);
// By what the folders are: false when one is the other or lies inside it,
// by their identities and those of their ancestors, and by where each lies
// within its file system (which sees through a bind mount of a folder
// inside the other tree). A side that does not exist yet lies where its
// nearest existing ancestor is.
bool backup_folders_apart(std::string_view from, std::string_view to);
// All three: the paths as written, the real paths, the folders.
bool backup_trees_apart(std::string_view from, std::string_view to);

}  // namespace ui

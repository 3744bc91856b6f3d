// Whether the backup may copy between two trees: the storage place must not
// be the shown tree, lie inside it, or be one of its ancestors, or the copy
// could run into its own output. The rule goes by the path of `to` relative
// to `from` (POSIX style): a path that steps up and then down into another
// name (a folder beside the tree or beside one of its ancestors) is
// accepted, and so is a path that shares nothing with `from` but the root
// (another mount, a network share mounted elsewhere). The same rule is
// then applied to the real paths behind any symbolic links, so a link
// cannot lead the copy back into its own tree.
#pragma once

#include <string_view>

namespace ui {

// The rule on the paths as written (absolute CP932 folder paths).
bool backup_paths_apart(std::string_view from, std::string_view to);
// The rule on the paths as written and on the real paths behind them.
bool backup_trees_apart(std::string_view from, std::string_view to);

}  // namespace ui

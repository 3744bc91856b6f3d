// The help text as the help document's source writes it: "# " a part
// heading, "## " a section heading, "- " a list entry, any other line a
// paragraph; blank lines only separate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace help_document {

enum class BlockKind { part, section, entry, paragraph };

struct Block {
    BlockKind kind = BlockKind::paragraph;
    std::string text;  // UTF-8, without its marker
};

std::vector<Block> parse_help_text(std::string_view utf8);

}  // namespace help_document

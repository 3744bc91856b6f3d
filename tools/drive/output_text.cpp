/*
 * Forwards to the shelf and store formatters, so the driver keeps no escaping or number rules of
 * its own.
 */
#include "tools/drive/output_text.h"

#include "shelf/shelf_dump.h"
#include "store/text_helpers.h"

namespace drive {

std::string escaped_utf8(std::string_view utf8) { return shelf::escape_dump_text(utf8); }

std::string printable(std::string_view cp932) { return shelf::dump_text(cp932); }

std::string number(double value) { return store::number_text(value); }

}  // namespace drive

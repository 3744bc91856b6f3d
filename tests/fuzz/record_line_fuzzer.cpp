// Record lines of child bookends as another program window or another copy
// of the program may hand them over: parsed, written back in current form
// and parsed again. What was written reads back: every field stays in its
// place (the guid that identifies the record, the last field), and the
// written form is stable from the first read-back on.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "shelf/shelf_item.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The reader removes blanks around a field, so a text cut at its capacity
// just after a blank reads back without it.
std::string_view without_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A record line comes from a key file line or the transfer block, which
    // both end at the first zero byte or line end.
    std::string_view line(reinterpret_cast<const char*>(data), size);
    line = line.substr(0, line.find_first_of(std::string_view("\0\r\n", 3)));
    shelf::CHoldBind first;
    if (!shelf::CHoldBind::parse_record_line(line, nullptr, first)) return 0;
    std::string written;
    first.to_record_line(written, false);

    shelf::CHoldBind second;
    FUZZ_CHECK(shelf::CHoldBind::parse_record_line(written, nullptr, second));
    if (without_blanks(second.guid()) != without_blanks(first.guid()) ||
        without_blanks(second.date_to()) != without_blanks(first.date_to()))
        std::fprintf(stderr, "written: %s\n", written.c_str());
    FUZZ_CHECK(without_blanks(second.guid()) == without_blanks(first.guid()));
    FUZZ_CHECK(without_blanks(second.date_to()) == without_blanks(first.date_to()));

    std::string rewritten;
    second.to_record_line(rewritten, false);
    shelf::CHoldBind third;
    FUZZ_CHECK(shelf::CHoldBind::parse_record_line(rewritten, nullptr, third));
    std::string again;
    third.to_record_line(again, false);
    if (again != rewritten) std::fprintf(stderr, "rewritten: %s\nagain:     %s\n", rewritten.c_str(), again.c_str());
    FUZZ_CHECK(again == rewritten);
    return 0;
}

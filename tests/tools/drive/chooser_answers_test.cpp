// The answers of a script reach the choosers in the order they were given,
// also when a cancel for "whichever chooser comes next" stands between
// answers of one kind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win/headless/script.h"
#include "tools/drive/chooser_answers.h"

namespace {

using drive::ChooserAnswers;
using Kind = ChooserAnswers::Kind;

// One answer of a script as the case table writes it. The kind picks the add call in the test
// body, so for Kind::any the text is ignored, and for a colour it must be a decimal number that
// std::stoul can parse.
struct Given {
    Kind kind;
    std::string text;  // path, folder or "r,g,b" colour number as text
};

// `asked` and `expected` run in parallel: each chooser asked adds one string to the result, and
// the vectors are compared whole, so a missing entry fails as well as a wrong one.
struct AnswerCase {
    const char* name;
    std::vector<Given> given;
    std::vector<Kind> asked;
    std::vector<std::string> expected;  // what each chooser got; "-" cancelled
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

// Asks one chooser as the headless backend does: it takes the front of its
// kind's queue and writes a log line; the driver then brings its answers up
// to date before the next input.
std::string ask(ChooserAnswers& answers, platform::win::headless::Script& script, Kind kind,
                std::vector<std::string>& log, std::size_t& seen) {
    // Comes before the take because the script starts empty and this call is the only way the
    // answers reach it.
    answers.load_into(script);
    std::string got = "-";
    if (kind == Kind::file) {
        log.push_back("file title|");
        // The optional is nested: the outer one is empty when nothing was taken, the inner one
        // when a cancel was taken. Both leave "-", so running out of answers looks the same as a
        // scripted cancel.
        if (auto a = script.take_file_answer(); a && *a) got = **a;
    } else if (kind == Kind::folder) {
        log.push_back("folder title|");
        if (auto a = script.take_folder_answer(); a && *a) got = **a;
    } else {
        log.push_back("colour 000000");
        if (auto a = script.take_colour_answer(); a && *a) got = std::to_string(**a);
    }
    // Runs after the take and after the log line is written, since the log is what it is given to
    // work from. `seen` belongs to the caller and carries over from one ask to the next.
    answers.take_used(log, seen);
    return got;
}

class ChooserAnswerOrder : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ChooserAnswerOrder, FollowsTheScript) {
    const AnswerCase& c = GetParam();
    ChooserAnswers answers;
    // The order of the add calls is the order under test, so the rows are added exactly as listed.
    for (const Given& g : c.given) {
        if (g.kind == Kind::file) answers.add_file(g.text);
        if (g.kind == Kind::folder) answers.add_folder(g.text);
        if (g.kind == Kind::colour) answers.add_colour(static_cast<platform::win::Color>(std::stoul(g.text)));
        if (g.kind == Kind::any) answers.add_cancel();
    }
    platform::win::headless::Script script;
    std::vector<std::string> log;
    std::size_t seen = 0;
    std::vector<std::string> got;
    for (Kind kind : c.asked) got.push_back(ask(answers, script, kind, log, seen));
    EXPECT_EQ(got, c.expected);
}

// The cancel cases catch a cancel that is used twice. With a cancel and then "/a", a folder
// chooser takes the cancel and gets "-"; if that cancel also stayed in front for files, the file
// chooser would get "-" instead of "/a".
INSTANTIATE_TEST_SUITE_P(Cases, ChooserAnswerOrder,
                         ::testing::Values(AnswerCase{"each_kind_keeps_its_own_order",
                                                      {{Kind::file, "/a"}, {Kind::folder, "/f/"}, {Kind::file, "/b"}},
                                                      {Kind::folder, Kind::file, Kind::file},
                                                      {"/f/", "/a", "/b"}},
                                           AnswerCase{"a_cancel_taken_by_a_folder_chooser_leaves_the_file_answer",
                                                      {{Kind::any, ""}, {Kind::file, "/a"}},
                                                      {Kind::folder, Kind::file},
                                                      {"-", "/a"}},
                                           AnswerCase{"a_cancel_taken_by_a_file_chooser_leaves_the_folder_answer",
                                                      {{Kind::any, ""}, {Kind::folder, "/f/"}},
                                                      {Kind::file, Kind::folder},
                                                      {"-", "/f/"}},
                                           AnswerCase{"a_colour_answer_waits_behind_a_cancel",
                                                      {{Kind::any, ""}, {Kind::colour, "255"}},
                                                      {Kind::colour, Kind::colour},
                                                      {"-", "255"}},
                                           AnswerCase{"a_chooser_without_an_answer_is_cancelled",
                                                      {{Kind::file, "/a"}},
                                                      {Kind::folder, Kind::file, Kind::file},
                                                      {"-", "/a", "-"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

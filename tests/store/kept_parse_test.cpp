#include "store/kept_parse.h"

#include "platform/fs/fs.h"
#include "store/merged_write.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace store {
namespace {

using testing_support::TempFolder;
using namespace std::string_literals;

// Everything a store holds that a task can see, as one text: each key and
// value in brackets, so that where one ends and the other begins shows.
std::string contents(const CHoldini& ini) {
    std::string out = ini.changed() ? "changed\n" : "unchanged\n";
    for (int s = 0; s < ini.section_count(); ++s) {
        out += "[" + ini.section_name(s) + "]\n";
        for (int k = 0; k < ini.key_count(s); ++k)
            out += "<" + ini.key_name(s, k) + "> <" + ini.key_value(s, k) + ">\n";
    }
    return out;
}

// The same changes, merged into a new reading of the file each time.
void change(CHoldini& ini, int step) {
    ini.write_ini_string("a", "k", "changed " + std::to_string(step));
    ini.write_ini_string("new " + std::to_string(step), "key", "value");
    ini.delete_ini_key("gone");
}

struct Form {
    const char* what;
    std::string text;
};
void PrintTo(const Form& form, std::ostream* out) { *out << form.what; }

class KeptParseForms : public ::testing::TestWithParam<Form> {};

// Kept after a reading and after each write, a store holds what a new
// reading of the file gives, and merging into it writes what merging into
// a new reading writes, whatever the form of the file.
TEST_P(KeptParseForms, StandsForTheFileItReadOrWrote) {
    TempFolder folder;
    const std::string kept_path = folder.write("kept.txt", GetParam().text);
    const std::string fresh_path = folder.write("fresh.txt", GetParam().text);
    KeptParse kept;
    kept.keep(std::make_unique<CHoldini>(kept_path));
    for (int step = 0; step < 3; ++step) {
        if (kept.holds()) {
            std::unique_ptr<CHoldini> reused = kept.take(kept_path);
            ASSERT_NE(reused, nullptr) << "step " << step;
            EXPECT_EQ(contents(*reused), contents(CHoldini(kept_path))) << "step " << step;
            kept.keep(std::move(reused));
        }
        ASSERT_TRUE(write_merged(
            kept_path, [&](CHoldini& ini) { change(ini, step); }, nullptr, &kept));
        ASSERT_TRUE(write_merged(fresh_path, [&](CHoldini& ini) { change(ini, step); }));
        EXPECT_EQ(folder.read("kept.txt"), folder.read("fresh.txt")) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptParseForms,
    ::testing::Values(Form{"own_form", "\r\n[a]\r\nk=1\r\ngone=x\r\n\r\n[b]\r\nx=2\r\n"},
                      // Names and values that a reading of a section's
                      // place must split as the reading of the file did.
                      Form{"own_form_with_quotes_and_brackets",
                           "\r\n[a]b]\r\nk=v=w\r\nq=\"x=y\"\r\na\"b=c\"d=1\r\n\r\n[\x95\x5C]\r\nk=\x95\x5C\r\ne=\r\n"
                           "\r\n[a]\r\nk=1\r\ngone=x\r\n"},
                      Form{"lf_only_and_no_blank_lines", "[a]\nk=1\ngone=x\n[b]\nx=2\n"},
                      Form{"blanks_quotes_and_keys_without_value", "[a]\r\n k =1\r\n\"q\"=2\r\nbare\r\nodd\"quote\r\n"},
                      Form{"defines_and_marked_keys", "[a]\r\n#define\tcName\t5\r\n\xCD\xCDold=1\r\nk=1\r\n"},
                      Form{"repeated_keys_and_sections", "[a]\r\nk=1\r\nk=2\r\n[b]\r\nx=1\r\n[a]\r\ny=3\r\nk=4\r\n"},
                      Form{"empty_sections", "[empty]\r\n[a]\r\nk=1\r\n[also empty]\r\n"},
                      Form{"a_line_beyond_the_limit", "[a]\r\nlong=" + std::string(6000, 'x') + "\r\nk=1\r\n"},
                      Form{"a_zero_byte", "[a]\r\nk=1\0rest\r\nz=2\r\n"s}),
    [](const ::testing::TestParamInfo<Form>& info) { return std::string(info.param.what); });

// A file in the form this program writes is written again partly by
// copying its unchanged sections: what is written must be what writing every
// key gives, as for the same file with LF line ends, of which nothing is
// copied.
TEST(KeptParse, CopiesOnlySectionsThatStandAsWritten) {
    const std::string own = "\r\n[a]\r\nk=1\r\ngone=x\r\n\r\n[b]\r\nx=2\r\n\r\n[c]\r\ny=3\r\n";
    const std::string forms[] = {
        own,
        own + "\r\n[b]\r\nlater=1\r\n",                                   // b has a second run
        "\r\n[a]\r\nk=1\r\n\r\n[b]\r\nx=2\r\nx=9\r\n\r\n[c]\r\ny=3\r\n",  // a repeated key
        "\r\n[a]\r\nk=1\r\n\r\n[b]\r\n// note\r\nx=2\r\n\r\n[c]\r\ny=3\r\n",
        "\r\n[a]\r\nk=1\r\n\r\n[b]\r\nx=2\r\n\r\nz=5\r\n\r\n[c]\r\ny=3\r\n",  // a blank line inside
        "[a]\r\nk=1\r\n[b]\r\nx=2\r\n\r\n\r\n[c]\r\ny=3\r\n",                 // blank lines missing, doubled
        "\r\n[a]\r\nk=1\r\n\r\n[b]\r\n x=2\r\n\r\n[c]\r\n#define\tcN\t1\r\ny=3\r\n",
        "\r\n[a]\r\nk=1\r\n\r\n[b]\r\nx=2\0cut\r\n\r\n[c]\r\n\xCD\xCDold=1\r\ny=3\r\n"s,
        "\r\n[a]\r\nk=1\r\n\r\n[b]\r\nx=" + std::string(6000, 'x') + "\r\n\r\n[c]\r\ny=3",
    };
    auto lf_only = [](std::string text) {
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
        return text;
    };
    for (const std::string& form : forms) {
        TempFolder folder;
        const std::string copied = folder.write("copied.txt", form);
        const std::string reference = folder.write("reference.txt", lf_only(form));
        KeptParse kept;
        for (int step = 0; step < 3; ++step) {
            auto edit = [&](CHoldini& ini) {
                if (step == 1) ini.write_ini_string("c", "y", "4");
                change(ini, step);
            };
            ASSERT_TRUE(write_merged(copied, edit, nullptr, &kept));
            ASSERT_TRUE(write_merged(reference, edit));
            EXPECT_EQ(folder.read("copied.txt"), folder.read("reference.txt")) << "step " << step << " of\n" << form;
        }
    }
}

// Lines that would read back otherwise (a key with '=' in it, a line beyond
// the limit) leave nothing kept after the write, so the next write reads
// the file again.
TEST(KeptParse, KeepsNothingAfterWritingLinesThatReadBackOtherwise) {
    TempFolder folder;
    const std::string path = folder.write("keys.txt", "\r\n[a]\r\nk=1\r\n");
    const std::pair<std::string, std::string> lines[] = {{"x=y", "1"}, {"long", std::string(6000, 'v')}};
    for (const auto& [key, value] : lines) {
        KeptParse kept;
        ASSERT_TRUE(write_merged(
            path, [&](CHoldini& ini) { ini.write_ini_string("a", key, value); }, nullptr, &kept));
        EXPECT_FALSE(kept.holds()) << key;
    }
    KeptParse kept;
    ASSERT_TRUE(write_merged(
        path, [](CHoldini& ini) { ini.write_ini_string("a", "plain", "1"); }, nullptr, &kept));
    EXPECT_TRUE(kept.holds());
}

// Any change of the file since the reading lets the kept store go, also one
// of the same size whose write time was put back.
TEST(KeptParse, LetsAStoreGoOnceItsFileChanged) {
    struct Case {
        const char* what;
        void (*act)(const TempFolder&);
    };
    const Case cases[] = {
        {"replaced by another of the same size",
         [](const TempFolder& f) {
             f.write("other.txt", "\r\n[a]\r\nk=2\r\n");
             ASSERT_EQ(std::rename((f / "other.txt").c_str(), (f / "keys.txt").c_str()), 0);
         }},
        {"rewritten where it stands with its write time put back",
         [](const TempFolder& f) {
             struct stat st;
             ASSERT_EQ(stat((f / "keys.txt").c_str(), &st), 0);
             const int fd = open((f / "keys.txt").c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(pwrite(fd, "2", 1, 9), 1);
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(futimens(fd, times), 0);
             close(fd);
         }},
        {"removed", [](const TempFolder& f) { ASSERT_EQ(unlink((f / "keys.txt").c_str()), 0); }},
        {"made a link to a copy",
         [](const TempFolder& f) {
             f.write("copy.txt", f.read("keys.txt"));
             ASSERT_EQ(unlink((f / "keys.txt").c_str()), 0);
             ASSERT_EQ(symlink((f / "copy.txt").c_str(), (f / "keys.txt").c_str()), 0);
         }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.write("keys.txt", "\r\n[a]\r\nk=1\r\n");
        KeptParse kept;
        kept.keep(std::make_unique<CHoldini>(path));
        ASSERT_TRUE(kept.holds()) << c.what;
        c.act(folder);
        EXPECT_EQ(kept.take(path), nullptr) << c.what;
        EXPECT_FALSE(kept.holds()) << c.what;
    }
}

// Another program writes between this program's reading and its write,
// also the very value this program is about to write back: the write goes
// into the file as it is now, with this program's value.
TEST(KeptParse, AWriteMergesIntoWhatAnotherProgramWroteMeanwhile) {
    TempFolder folder;
    const std::string path = folder.write("keys.txt", "\r\n[a]\r\nk=1\r\nmine=1\r\n");
    KeptParse kept;
    kept.keep(std::make_unique<CHoldini>(path));
    folder.write("keys.txt", "\r\n[a]\r\nk=2\r\nmine=2\r\n[theirs]\r\nt=1\r\n");
    ASSERT_TRUE(write_merged(
        path, [](CHoldini& ini) { ini.write_ini_string("a", "mine", "1"); }, nullptr, &kept));
    EXPECT_EQ(folder.read("keys.txt"), "\r\n[a]\r\nk=2\r\nmine=1\r\n\r\n[theirs]\r\nt=1\r\n");
}

// What a kept store read is never written back when it is let go, also
// when its reading found lines that a write would drop.
TEST(KeptParse, AKeptStoreNeverWritesAsItIsLetGo) {
    TempFolder folder;
    const std::string text = "[a]\r\n\xCD\xCDold=1\r\nk=1\r\n";
    const std::string path = folder.write("keys.txt", text);
    {
        KeptParse kept;
        auto store = std::make_unique<CHoldini>(path);
        ASSERT_TRUE(store->changed());
        kept.keep(std::move(store));
        ASSERT_TRUE(kept.holds());
    }
    EXPECT_EQ(folder.read("keys.txt"), text);
}

}  // namespace
}  // namespace store

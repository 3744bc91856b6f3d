/*
 * Checks path handling byte by byte in a Windows and a POSIX style, mostly through tables of
 * inputs and expected results. CP932 text runs through the Windows cases because a second byte can
 * equal the backslash and must not be taken for a separator. The later tests chain the functions:
 * a target is made relative to a base, turned into its stored form with backslashes, and resolved
 * back to the same target.
 */
#include "store/path_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace store {
namespace {

// The style is passed explicitly, so both sets of rules are tested whatever platform runs the
// tests.
constexpr auto W = PathStyle::windows;
constexpr auto P = PathStyle::posix;

// "表" in CP932: its second byte is '\'.
const std::string kHyou = "\x95\x5C";

// Replacing every 0x5C byte would turn the second byte of kHyou into '/' and destroy the
// character.
TEST(Separators, ConvertAndLeaveSecondBytesAlone) {
    EXPECT_EQ(to_backslashes("a/b/" + kHyou), "a\\b\\" + kHyou);
    std::string text = "a\\" + kHyou + "\\b";
    to_slashes(text);
    EXPECT_EQ(text, "a/" + kHyou + "/b");
}

// A final separator gives its index, so "C:\a\" gives 4. Without one the result is the negated
// byte length: "C:\a" gives -4. Zero covers both the empty text and a lone root, so it does not
// tell the two apart.
TEST(TrailingBackslash, FindsAFinalSeparator) {
    struct Case {
        std::string text;
        PathStyle style;
        int expected;
    } cases[] = {
        {"C:\\a\\", W, 4},    {"\\", W, 0}, {"", W, 0},    {"C:\\a", W, -4},
        {"a" + kHyou, W, -3},  // the '\' is a second byte
        {"a\x81", W, -2},      // a lone first byte
        {"/a/", P, 2},        {"/", P, 0},  {"/a", P, -2}, {"a\\", P, -2},
    };
    for (const auto& c : cases) EXPECT_EQ(trailing_backslash(c.text, c.style), c.expected) << c.text;
}

TEST(TrailingBackslash, StripKeepsARootAndSecondBytes) {
    struct Case {
        std::string in;
        PathStyle style;
        std::string out;
    } cases[] = {
        {"C:\\a\\", W, "C:\\a"}, {"\\", W, "\\"}, {"a" + kHyou, W, "a" + kHyou}, {"/a/b/", P, "/a/b"}, {"/", P, "/"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        strip_trailing_backslash(text, c.style);
        EXPECT_EQ(text, c.out);
    }
}

// A ".." removes the part before it only below a root. "C:\..\x" stays at the root, while a
// relative "a\..\x" is left as it is.
TEST(NormalizePath, ResolvesDotsItCan) {
    struct Case {
        std::string in;
        PathStyle style;
        std::string out;
    } cases[] = {
        {"C:\\a\\.\\b\\..\\c", W, "C:\\a\\c"},
        {"..\\x", W, "..\\x"},
        {"a\\..\\x", W, "a\\..\\x"},
        {"C:\\..\\x", W, "C:\\x"},
        {"C:/a/b/../../c/", W, "C:\\c\\"},
        {".\\x\\", W, "x\\"},
        {"\\\\srv\\s\\d\\..\\f", W, "\\\\srv\\s\\f"},
        {"C:\\" + kHyou + "\\..\\x", W, "C:\\x"},  // the second byte is no separator
        {"/a/./b/../c", P, "/a/c"},
        {"/x/../y", P, "/y"},
        {"../x", P, "../x"},
        {"./x/", P, "x/"},
        {"/a/b\\..\\c", P, "/a/b\\..\\c"},  // '\' is a name byte in a native path
    };
    for (const auto& c : cases) EXPECT_EQ(normalize_path(c.in, c.style), c.out) << c.in;
}

// The base counts as a folder even without a final separator: "..\x" on "C:\a\b" drops only "b"
// and gives "C:\a\x".
TEST(AbsolutePath, ResolvesAgainstTheBase) {
    struct Case {
        std::string rel, base;
        PathStyle style;
        std::string out;
    } cases[] = {
        {"..\\x", "C:\\a\\b", W, "C:\\a\\x"},
        {"\\\\srv\\s\\f", "C:\\a\\", W, "\\\\srv\\s\\f"},
        {"", "C:\\a\\b", W, "C:\\a\\b\\"},
        {"D:\\y", "C:\\a\\", W, "D:\\y"},
        {"FILE:///x", "C:\\a\\", W, "FILE:\\\\\\x"},  // as given, in its separators
        {"Http://h/x", "C:\\a\\", W, "Http://h/x"},
        {"sub/x", "C:/a", W, "C:\\a\\sub\\x"},
        {"..\\x", "http://h/a/b/", W, "http://h/a/x"},
        {"..\\x", "/a/b", P, "/a/x"},
        {"sub\\img.png", "/a/", P, "/a/sub/img.png"},  // the stored form
        {"/abs/f", "/a/", P, "/abs/f"},
        {"", "/a", P, "/a/"},
        {"http://h/x", "/a/", P, "http://h/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(absolute_path(c.rel, c.base, c.style), c.out) << c.rel << " on " << c.base;
    // A null path returns the base unchanged, whereas an empty one in the table adds the final
    // separator.
    EXPECT_EQ(absolute_path(nullptr, "C:\\a", W), "C:\\a");
}

// The common part is measured in whole names: "C:\a\bc" and "C:\a\b\" share only "C:\a\", so the
// way leads through "..". With nothing but a root in common, the target comes back absolute.
TEST(RelativePath, FindsTheShortestWayFromTheBase) {
    struct Case {
        std::string target, base;
        PathStyle style;
        std::string out;
    } cases[] = {
        {"C:\\a\\c\\d", "C:\\a\\b\\", W, "..\\c\\d"},
        {"C:\\a\\b\\x\\", "C:\\a\\b\\", W, "x\\"},
        {"D:\\y", "C:\\a\\b\\", W, "D:\\y"},
        {"\\\\other\\s\\f", "\\\\srv\\s\\", W, "\\\\other\\s\\f"},
        {"C:\\a\\b\\", "C:\\a\\b\\", W, ".\\"},
        {"c:\\A\\B\\x", "C:\\a\\b\\", W, "x"},
        {"C:\\a\\bc\\d", "C:\\a\\b\\", W, "..\\bc\\d"},
        {"C:\\A\\c", "C:\\a\\b", W, "..\\c"},
        {"C:\\x", "", W, "C:\\x"},
        {"", "C:\\a\\", W, ""},
        {"http://h/a/c", "http://h/a/b/", W, "../c"},
        {"C:\\" + kHyou + "\\y", "C:\\" + kHyou + "\\x\\", W, "..\\y"},
        {"/a/c/d", "/a/b/", P, "../c/d"},
        {"/a/b/x/", "/a/b", P, "x/"},
        {"/a/b/", "/a/b/", P, "./"},
        {"/x/y", "/a/b/", P, "/x/y"},      // only the root in common
        {"/A/B/x", "/a/b/", P, "/A/B/x"},  // POSIX names differ by case
    };
    for (const auto& c : cases)
        EXPECT_EQ(relative_path(c.target, c.base, c.style), c.out) << c.target << " from " << c.base;
}

TEST(RelativePath, RoundTripsThroughAbsolutePath) {
    const std::string base = "/home/u/shelf/";
    for (const std::string target : {"/home/u/shelf/a/b.png", "/home/u/other/x", "/home/u/shelf/", "/etc/x"}) {
        // For example, "/home/u/other/x" becomes "../other/x", is stored as "..\other\x" and
        // resolves to the original again.
        const std::string stored = to_stored_path(relative_path(target, base, P));
        EXPECT_EQ(absolute_path(from_stored_path(stored), base, P), target) << stored;
    }
}

TEST(StoredPath, UsesBackslashesForRelativePathsOnly) {
    struct Case {
        std::string native, stored;
    } cases[] = {
        {"a/b/c.png", "a\\b\\c.png"},
        {"../x/", "..\\x\\"},
        {"/abs/p", "/abs/p"},
        {"http://h/x", "http://h/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_stored_path(c.native), c.stored);
        EXPECT_EQ(from_stored_path(c.stored), c.native);
    }
    // A stored drive path is absolute, so its backslashes are not converted.
    EXPECT_EQ(from_stored_path("C:\\x\\y"), "C:\\x\\y");
}

}  // namespace
}  // namespace store

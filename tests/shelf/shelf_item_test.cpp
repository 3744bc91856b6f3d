// The item record: kinds, geometry, record lines, text capacities.
#include <gtest/gtest.h>

#include <climits>

#include "platform/gfx/image_encoder.h"
#include "scripted_window.h"
#include "shelf/shelf.h"
#include "shelf/shelf_item.h"
#include "tests/support/comma_locale.h"
#include "tests/support/shelf_access.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace shelf;
using shelf_testing::cp932;

// The class is worked out from the type, and for type 2 from the link as well: no link is a plain
// bookend, the [kidou] prefix a launch bookend, anything else a jump bookend. A type outside the
// known ones gives 0.
TEST(ItemClass, FollowsTypeAndLink) {
    struct Case {
        int type;
        const char* link;
        int expected;
    };
    const Case cases[] = {
        {0, "", kClassFolder},
        {1, "", kClassParentBookend},
        {2, "", kClassPlainBookend},
        {2, "/x/y/", kClassJumpBookend},
        {2, "[kidou]/x/a.txt", kClassLaunchBookend},
        {2, "[kidou", kClassJumpBookend},  // the prefix is compared over 7 bytes
        {5, "", 0},
    };
    for (const Case& c : cases) {
        CHoldBind item(nullptr);
        item.set_type(c.type);
        item.set_link(c.link);
        EXPECT_EQ(item.item_class(), c.expected) << c.type << " " << c.link;
    }
}

// The first three checks are the values a new item starts with; the geometry below builds on them.
// On tier 1 the item begins one pitch down, at y = 350, and reaches to 350 + 300 = 650; across it
// covers 100 to 100 + 70 = 170. Points on the edges count as inside.
TEST(ItemGeometry, ContainsPointAndFitsTier) {
    CHoldTana shelf;
    CHoldBind item(&shelf);
    EXPECT_EQ(item.width(), 70);
    EXPECT_EQ(item.height(), 300);
    EXPECT_EQ(item.text_color(), -1);
    item.set_dan(1);
    item.set_pos_x(100);
    EXPECT_TRUE(item.contains_point(100, 350));
    EXPECT_TRUE(item.contains_point(170, 650));
    EXPECT_FALSE(item.contains_point(171, 400));
    EXPECT_FALSE(item.contains_point(120, 349));

    struct Case {
        double w, h, fitted_w, fitted_h;
    };
    // Both sides are limited to 300 by one common factor, so the proportions stay. For 2000 by
    // 1000 the width decides: 300 / 2000 = 0.15 gives 300 by 150. For 100 by 600 the height
    // decides, with a factor of 0.5. A smaller item is not enlarged.
    const Case cases[] = {{2000, 1000, 300, 150}, {100, 600, 50, 300}, {200, 100, 200, 100}};
    for (const Case& c : cases) {
        item.set_width(c.w);
        item.set_height(c.h);
        item.fit_to_tier();
        EXPECT_DOUBLE_EQ(item.width(), c.fitted_w);
        EXPECT_DOUBLE_EQ(item.height(), c.fitted_h);
    }
}

TEST(AssignCapped, NeverCutsInsideADoubleByteCharacter) {
    // "あい" is four bytes; a capacity of 4 holds three bytes.
    std::string field;
    // The third byte would be the first half of the second character, so the cut falls back to two
    // bytes. In the last case one byte and a double-byte character fill the three bytes exactly
    // and nothing is cut.
    assign_capped(field, cp932("あい"), 4);
    EXPECT_EQ(field, cp932("あ"));
    assign_capped(field, "abcdef", 4);
    EXPECT_EQ(field, "abc");
    assign_capped(field, cp932("aあ"), 4);
    EXPECT_EQ(field, cp932("aあ"));
}

TEST(RecordLine, ParsesFieldsWithDefaultsAndLimits) {
    CHoldTana shelf;
    writable(shelf).folder() = "/data/shelf/";
    writable(shelf).list_folder() = "/data/shelf/";
    CHoldBind item;

    // An empty line is no record and is refused; short lines are accepted and filled up with
    // defaults.
    EXPECT_FALSE(CHoldBind::parse_record_line("", &shelf, item));

    ASSERT_TRUE(CHoldBind::parse_record_line("3, 120, 40, 90", &shelf, item));
    EXPECT_EQ(item.type(), kTypeChildBookend);
    EXPECT_EQ(item.dan(), 3);
    EXPECT_EQ(item.pos_x(), 120);
    EXPECT_EQ(item.width(), 40);
    EXPECT_EQ(item.height(), 90);
    EXPECT_EQ(item.box_color(), -1);
    EXPECT_EQ(item.text_color(), -1);
    EXPECT_EQ(item.title(), "");

    // The same item is parsed into again. Width and height must come out as the defaults 20 and
    // 100, not as the 40 and 90 of the record before.
    ASSERT_TRUE(CHoldBind::parse_record_line("0,5", &shelf, item));
    EXPECT_EQ(item.width(), 20);
    EXPECT_EQ(item.height(), 100);

    const std::string full =
        "1, 250, 50,200,\"quirelts_dfbdcf896cf9425986f3c814853f69c5\\a.png\",\"t,1\",255,0,,3,"
        "\"00100\",\"..\\other\\\",\"g-1\",1,\"memo\",\"2026/03/01#09:00#d\",1,\"me\",\"2026/01/01\","
        "\"2026/12/31\"";
    ASSERT_TRUE(CHoldBind::parse_record_line(full, &shelf, item));
    // The folder part of the image name is replaced on reading, while the file name stays as
    // stored.
    EXPECT_EQ(item.image(), "quirelta4817\\a.png");
    EXPECT_EQ(item.title(), "t,1");
    EXPECT_EQ(item.box_color(), -1);         // an empty part means no colour
    EXPECT_EQ(item.text_color(), 0xFF00FF);  // palette 3: magenta
    EXPECT_EQ(item.bunrui_code(), "00100");
    EXPECT_EQ(item.link(), "/data/other/");
    EXPECT_EQ(item.link_path(), "/data/other/");
    EXPECT_EQ(item.guid(), "g-1");
    EXPECT_EQ(item.mark_sw(), 1);
    EXPECT_EQ(item.comment(), "memo");
    EXPECT_EQ(item.alarm(), "2026/03/01#09:00#d");
    EXPECT_EQ(item.target_read_only(), 1);
    EXPECT_EQ(item.mamager(), "me");
    EXPECT_EQ(item.date_from(), "2026/01/01");
    EXPECT_EQ(item.date_to(), "2026/12/31");

    // Texts longer than their fields are cut at the read limits.
    std::string long_title(1500, 'x');
    std::string long_code(40, 'c');
    ASSERT_TRUE(
        CHoldBind::parse_record_line("0,0,1,1,\"\",\"" + long_title + "\",,,,-1,\"" + long_code + "\"", &shelf, item));
    // One byte below 1024 and 32: as in assign_capped, a capacity holds one byte less than its
    // number.
    EXPECT_EQ(item.title().size(), 1023u);
    EXPECT_EQ(item.bunrui_code().size(), 31u);
}

// Converting a double that does not fit into an int is undefined in C++, so the tier has to be
// limited before the conversion. Values too large or too small stop at the ends of the int range,
// not-a-number becomes 0, and a fraction is cut off, so 2.9 is tier 2. 2147483648 and -2147483649
// are the first whole numbers outside the range.
TEST(RecordLine, TiersBeyondWholeNumbersAreBroughtIntoRange) {
    CHoldTana shelf;
    struct Case {
        const char* tier;
        int dan;
    } cases[] = {
        {"nan", 0},
        {"-nan", 0},
        {"inf", INT_MAX},
        {"-inf", INT_MIN},
        {"1e23", INT_MAX},
        {"-1e23", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"2.9", 2},
        {"", 0},
    };
    for (const Case& c : cases) {
        CHoldBind item;
        ASSERT_TRUE(CHoldBind::parse_record_line(std::string(c.tier) + ",10,20,100", &shelf, item)) << c.tier;
        EXPECT_EQ(item.dan(), c.dan) << c.tier;
    }
}

// With a decimal comma in force, the C library's own number functions would stop at the point and
// read 100.5 as 100. The fractions have to survive the reading.
TEST(RecordLine, NumbersIgnoreTheProcessLocale) {
    testing_support::CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma installed";
    CHoldTana shelf;
    CHoldBind item;
    ASSERT_TRUE(CHoldBind::parse_record_line("1,100.5,20.5,80.5", &shelf, item));
    EXPECT_EQ(item.pos_x(), 100.5);
    EXPECT_EQ(item.width(), 20.5);
    EXPECT_EQ(item.height(), 80.5);
    std::string line;
    item.to_record_line(line, true);
    // Numbers are written whole and padded, the position to four places, width and height to
    // three. 100.5, 20.5 and 80.5 all lie halfway and go to the even neighbour: 100, 20 and 80.
    EXPECT_EQ(line.substr(0, 14), "1, 100, 20, 80") << line;  // halves round to even, as printf does
}

// A launch link keeps its prefix in link, while link_path holds just the folder of the target. A
// link without the prefix names a folder, so it gets a closing slash and both values are the same.
// Absolute paths are kept, relative ones start at the listed folder, and backslashes turn into
// slashes.
TEST(RecordLine, LaunchLinksResolveAgainstTheListedFolder) {
    CHoldTana shelf;
    writable(shelf).folder() = "/data/shelf/";
    writable(shelf).list_folder() = "/data/shelf/";
    struct Case {
        const char* stored;
        const char* link;
        const char* link_path;
    };
    const Case cases[] = {
        {"[kidou].\\docs\\a.txt", "[kidou]/data/shelf/docs/a.txt", "/data/shelf/docs/"},
        {"[kidou]./docs/a.txt", "[kidou]/data/shelf/docs/a.txt", "/data/shelf/docs/"},
        {"[kidou]/abs/b.txt", "[kidou]/abs/b.txt", "/abs/"},
        {"sub\\", "/data/shelf/sub/", "/data/shelf/sub/"},
        {"/elsewhere", "/elsewhere/", "/elsewhere/"},
    };
    for (const Case& c : cases) {
        CHoldBind item;
        std::string line = std::string("0,0,50,200,\"\",\"t\",,,,-1,\"\",\"") + c.stored + "\",\"g\"";
        ASSERT_TRUE(CHoldBind::parse_record_line(line, &shelf, item));
        EXPECT_EQ(item.link(), c.link) << c.stored;
        EXPECT_EQ(item.link_path(), c.link_path) << c.stored;
    }
}

// Unless raw is asked for, links near the listed folder are stored relative to it with
// backslashes: /data/other/x/ goes up one level and becomes ..\other\x\. /srv/far/ has only the
// root in common with the shelf and stays absolute. Each stored form has to read back as the link
// it was made from.
TEST(RecordLine, WritesRelativeOrRawAndRoundTrips) {
    CHoldTana shelf;
    writable(shelf).folder() = "/data/shelf/";
    writable(shelf).list_folder() = "/data/shelf/";
    struct Case {
        const char* link;
        bool raw;
        const char* stored;
    };
    const Case cases[] = {
        {"/data/shelf/docs/", false, "docs\\"},
        {"/data/other/x/", false, "..\\other\\x\\"},
        {"/data/shelf/", false, ".\\"},
        {"/srv/far/", false, "/srv/far/"},
        {"[kidou]/data/shelf/a.txt", false, "[kidou]a.txt"},
        {"[kidou]/data/shelf/a.txt", true, "[kidou]/data/shelf/a.txt"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        CHoldBind item(&shelf);
        item.set_type(kTypeChildBookend);
        item.set_link(c.link);
        item.set_title("t");
        item.set_box_color(0x030201);
        item.set_text_color(5);
        item.set_pos_x(12.6);
        std::string line;
        item.to_record_line(line, c.raw);
        // Writing a record changes the item: one without a guid gets a 36-character one, which is
        // then part of the line.
        EXPECT_EQ(item.guid().size(), 36u);  // a guid is made on the way
        EXPECT_NE(line.find(std::string(",\"") + c.stored + "\","), std::string::npos) << line;
        // 12.6 rounds to 13 and is padded to four places; 70 and 300 are the sizes a new item
        // starts with.
        EXPECT_EQ(line.substr(0, 14), "0,  13, 70,300") << line;

        CHoldBind back;
        ASSERT_TRUE(CHoldBind::parse_record_line(line, &shelf, back));
        std::string expected_link = c.link;
        EXPECT_EQ(back.link(), expected_link);
        EXPECT_EQ(back.guid(), item.guid());
        EXPECT_EQ(back.box_color(), 0x030201);
        // 5 is written as a plain number and so comes back as the palette colour, not as the value
        // set above.
        EXPECT_EQ(back.text_color(), 0xFFFF00);  // 1 to 15 read back as palette colours
        EXPECT_EQ(back.title(), "t");
    }
}

// A double quote in a text would end the field's quotes early; with an odd
// number of them every later field ran into that text on reading.
TEST(RecordLine, QuotesInsideTextsKeepTheLaterFields) {
    // Writing puts this full-width mark in place of a plain quote, so the quotes left in a line
    // are those around its fields.
    const std::string wide_quote = cp932("＂");
    struct Case {
        const char* name;
        std::string title;
        std::string read_back;
    };
    const Case cases[] = {
        {"one quote", "5\" shelf", "5" + wide_quote + " shelf"},
        {"quote at the end", "size 5\"", "size 5" + wide_quote},
        {"quoted word", "the \"red\" one", "the " + wide_quote + "red" + wide_quote + " one"},
    };
    for (const Case& c : cases) {
        CHoldTana shelf;
        writable(shelf).list_folder() = "/data/shelf/";
        CHoldBind item(&shelf);
        item.set_type(kTypeChildBookend);
        item.set_title(c.title);
        item.set_bunrui_code("A\"1");
        item.set_link("[kidou]/data/shelf/a.txt");
        item.set_comment("memo");
        item.set_date_to("2024/12/31");
        std::string line;
        item.to_record_line(line, false);

        CHoldBind back;
        ASSERT_TRUE(CHoldBind::parse_record_line(line, &shelf, back)) << c.name;
        EXPECT_EQ(back.title(), c.read_back) << c.name;
        EXPECT_EQ(back.bunrui_code(), "A" + wide_quote + "1") << c.name;
        // These fields follow the title and the code in the record, so they would be the first to
        // go wrong if a quote in either text shifted the fields.
        EXPECT_EQ(back.link(), item.link()) << c.name;
        EXPECT_EQ(back.guid(), item.guid()) << c.name;
        EXPECT_EQ(back.comment(), "memo") << c.name;
        EXPECT_EQ(back.date_to(), "2024/12/31") << c.name;
        std::string again;
        back.to_record_line(again, false);
        // The text has settled after one round: a second writing changes nothing more, and the
        // guid read back is used again instead of a new one being made.
        EXPECT_EQ(again, line) << c.name;
    }

    // A quote inside a field another program wrote reads as the full-width
    // mark too, so the record writes back as read and reads back the same.
    CHoldBind read;
    // The code field goes on after its closing quote, up to the comma. The opening quote is
    // dropped, the inner one becomes the full-width mark and the $ is kept.
    ASSERT_TRUE(CHoldBind::parse_record_line("0,0,20,100,\"\",\"t\",,,,-1,\"A1\"$,\"[kidou]a.txt\",\"g-1\",0,\"memo\"",
                                             nullptr, read));
    EXPECT_EQ(read.bunrui_code(), "A1" + wide_quote + "$");
    EXPECT_EQ(read.guid(), "g-1");
    std::string written;
    read.to_record_line(written, false);
    CHoldBind again;
    ASSERT_TRUE(CHoldBind::parse_record_line(written, nullptr, again));
    std::string rewritten;
    again.to_record_line(rewritten, false);
    // The two written lines are compared with each other, not with the input, whose numbers are
    // not padded the way the writer does it.
    EXPECT_EQ(rewritten, written);
}

// Three parts are red, green and blue with red in the lowest byte: 80.100.160 is 0x50, 0x64 and
// 0xA0, together 0xA06450. Point, colon and comma all separate the parts. A small single number
// picks a palette colour; negative numbers and two parts alone mean no colour.
TEST(ColourText, ReadsPaletteAndThreeParts) {
    struct Case {
        const char* text;
        int colour;
    };
    const Case cases[] = {
        {"-1", -1},          {"-5", -1},          {"2", 0x0000FF},
        {"10", 0x000080},    {"8", 0x404040},     {"80.100.160", 0xA06450},
        {"1:2:3", 0x030201}, {"1,2,3", 0x030201}, {"1.2", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_color_text(c.text), c.colour) << c.text;
    // Writing goes the other way: any negative value becomes -1, a small number stays a palette
    // number and a larger value is split into its three parts.
    EXPECT_EQ(color_to_text(-7), "-1");
    EXPECT_EQ(color_to_text(9), "9");
    EXPECT_EQ(color_to_text(0xA06450), "80.100.160");
}

}  // namespace

namespace {

// The picture is looked up in the item's own folder, below the listed one, which is why the item
// needs the name Folder before loading. 2000 by 1000 shrinks by 300 / 2000 = 0.15 to 300 by 150,
// and the item takes over that size.
TEST(LoadImage, FitsTheTierAndHoldsAPreScaledPicture) {
    testing_support::TempFolder temp;
    temp.mkdir("Folder");
    platform::gfx::Surface picture(2000, 1000);
    ASSERT_TRUE(platform::gfx::write_image_file(picture, temp / "Folder/face.png", platform::gfx::ImageFormat::png));
    shelf::CHoldTana shelf;
    writable(shelf).folder() = temp.path();
    writable(shelf).list_folder() = temp.path();

    struct Case {
        const char* image;
        double width, height;
        bool loaded;
    };
    const Case cases[] = {
        {"face.png", 300, 150, true},
        {".\\face.png", 300, 150, true},
        {"missing.png", 70, 300, false},  // a missing file keeps the size
    };
    for (const Case& c : cases) {
        shelf::CHoldBind item(&shelf);
        item.set_name("Folder");
        item.set_image(c.image);
        item.load_image();
        EXPECT_DOUBLE_EQ(item.width(), c.width) << c.image;
        EXPECT_DOUBLE_EQ(item.height(), c.height) << c.image;
        ASSERT_EQ(item.image_object() != nullptr, c.loaded) << c.image;
        if (c.loaded) {
            // The picture held in memory has the fitted size too, not the 2000 by 1000 of the
            // file.
            EXPECT_EQ(item.image_object()->width(), 300) << c.image;
            EXPECT_EQ(item.image_object()->height(), 150) << c.image;
            EXPECT_EQ(item.image_path(), temp / "Folder/face.png") << c.image;
        }
    }
}

}  // namespace

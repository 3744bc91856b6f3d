// A folder made book-type in the program gets the look's own spine picture.
#include <gtest/gtest.h>

#include <optional>

#include "platform/gfx/image.h"
#include "render/image_sources.h"
#include "render/vmem.h"
#include "tests/support/case_names.h"
#include "tests/ui/program_run.h"

namespace {

namespace gfx = platform::gfx;
using platform::win::headless::Script;
using ui_testing::ProgramRun;

// Ties a look's settings text to the number its picture is loaded by. The two must agree:
// m_haikei_style=2 in the text goes with skin 2, or the saved spine is compared with another
// look's picture.
struct LookCase {
    const char* name;
    const char* settings;
    int skin;
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class BookSpine : public ::testing::TestWithParam<LookCase> {};

TEST_P(BookSpine, IsTheLooksSpinePicture) {
    const LookCase& c = GetParam();
    ProgramRun run;
    run.root.write("program/quirelta4817.txt", c.settings);
    run.root.mkdir("shown/book");
    run.root.write("shown/quirelta4817.txt", "[m_world_size]\r\nm_disp_dan=2\r\n");
    run.command_line = run.root / "shown";
    // Stays empty when no item is named "book", so the assertion after the run fails both for a
    // missing folder and for a change that was not done.
    std::optional<shelf::CHoldTana::BookChange> made;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        // The window pointer is captured by value because it is a local of the enclosing lambda;
        // `made` outlives the whole run and can be a reference.
        s.call([wind, &made] {
            shelf::CHoldTana& tana = wind->tana();
            for (int i = 0; i < tana.item_count(); ++i)
                if (tana.item(i).name() == "book") made = tana.make_book(i);
        });
        s.close(session.frame);
    };
    run.run();
    ASSERT_EQ(made, shelf::CHoldTana::BookChange::done);

    // The reference is loaded straight from the program's folder, independently of the file that
    // the shelf saved.
    render::CHoldVmem look;
    ASSERT_GT(render::load_skin_image(look, run.exe_dir, "PNG_SPINE", c.skin), 0);
    const auto saved = gfx::Image::decode_file(run.root / "shown/book/spine.png");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), look.width());
    ASSERT_EQ(saved->height(), look.height());
    // The sizes are compared first, so the same x and y mean the same place in both pictures. The
    // points lie near the top, the middle and further down.
    for (const auto& [x, y] : {std::pair{45, 450}, std::pair{10, 30}, std::pair{80, 880}})
        EXPECT_EQ(saved->pixels().pixel(x, y), look.surface().pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Looks, BookSpine,
                         ::testing::Values(LookCase{"jet_black", "[layout]\r\nm_haikei_style=2\r\n", 2},
                                           LookCase{"sky_blue", "[layout]\r\nm_haikei_style=1\r\n", 1}),
                         testing_support::PrintedName());

}  // namespace

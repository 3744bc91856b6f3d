// Every file the program reads when it starts and opens a folder, replaced
// in turn by what a stranger can leave in its place (a FIFO, a sparse file
// of 64 GiB, a folder, a link to /dev/zero, an empty file, random bytes):
// the program still opens the folder, its binders are on the shelf, and it
// stays within a bound of memory. Each run is a child process, whose peak
// memory the parent reads; the time it may take is the test's time limit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "tests/support/hostile_files.h"
#include "tests/support/picture_bombs.h"
#include "tests/ui/program_run.h"

namespace {

using platform::win::headless::Script;
using testing_support::HostileKind;
using ui_testing::ProgramRun;

// A picture file of the kind the program writes.
std::string small_png() { return testing_support::png_declaring(30, 300); }

// The program folder and the shown folder with every kind of file the
// program reads: settings, appearance, a face picture, the state file, the
// data folder's key file and background, a ".hidden", a book's spine files.
void write_fixture(const ProgramRun& run) {
    run.root.write("program/quirelta4817.txt", "[layout]\r\nm_haikei_style=1\r\nm_haikei_sw=1\r\n");
    run.root.write("program/quirelta4817/face/setting.txt", "#define\tcDanHeight\t400\r\n");
    run.root.write("program/quirelta4817/face/TANA_SIDE.png", small_png());
    run.root.write("shown/quirelta4817.txt",
                   "\r\n[m_world_size]\r\nm_disp_dan=2\r\n\r\n[attribute_Binder_]\r\ntitle=b\r\n");
    run.root.write("shown/quirelta4817/quirelta4817.txt", "\r\n[attribute]\r\ntitle=parent\r\n");
    run.root.write("shown/quirelta4817/face/haikei.jpg", small_png());
    run.root.write("shown/.hidden", "Binder\n");
    run.root.mkdir("shown/Binder");
    run.root.write("shown/Book/spine.spi", "\r\n");
    run.root.write("shown/Book/spine.png", small_png());
    run.root.write("shown/Book/spine.txt", "  30.0\r\n 300.0\r\n  10.0\r\nTitle\r\n");
}

// Runs the program on the shown folder with `file` replaced by `kind`;
// exits the child with 0 when the folder opened with its binder.
void open_with_hostile(const std::string& file, HostileKind kind) {
    ProgramRun run;
    write_fixture(run);
    if (!testing_support::make_hostile(run.root / file, kind)) _exit(10);
    run.command_line = run.root / "shown";
    bool opened = false;
    run.act = [&](Script& s, ui::ProgramSession& session) {
        ui::CHoldWind* wind = session.wind;
        s.call([wind, &run, &opened] {
            const shelf::CHoldTana& tana = wind->tana();
            if (tana.folder() != run.root / "shown/") return;
            for (int i = 0; i < tana.item_count(); ++i)
                if (tana.item(i).name() == "Binder") opened = true;
        });
        s.close(session.frame);
    };
    run.run();
    if (!opened) _exit(11);
}

class HostileProgramFile : public ::testing::TestWithParam<const char*> {};

TEST_P(HostileProgramFile, NeverStopsTheFolderFromOpening) {
    for (HostileKind kind : testing_support::hostile_kinds()) {
        SCOPED_TRACE(std::string(testing_support::hostile_name(kind)));
        const std::uint64_t peak = testing_support::peak_memory_of_child([&] { open_with_hostile(GetParam(), kind); });
        ASSERT_GT(peak, 0u) << "the program did not open the folder";
        if (testing_support::kMemoryIsMeasured) {
            EXPECT_LT(peak, 400u << 20);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileProgramFile,
                         ::testing::Values("program/quirelta4817.txt", "program/quirelta4817/face/setting.txt",
                                           "program/quirelta4817/face/TANA_SIDE.png", "shown/quirelta4817.txt",
                                           "shown/quirelta4817/quirelta4817.txt", "shown/quirelta4817/face/haikei.jpg",
                                           "shown/.hidden", "shown/Book/spine.spi", "shown/Book/spine.png",
                                           "shown/Book/spine.txt", "shown/quirelta4817_monitor.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace

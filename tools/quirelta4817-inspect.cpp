// Loads a folder as the program does and prints its shelf model, one line
// per record (see shelf/shelf_dump.h).
//
//   quirelta4817-inspect [--exe-dir DIR] FOLDER
#include <cstdio>
#include <string>

#include "platform/sys/paths.h"
#include "platform/text/codec.h"
#include "shelf/appearance.h"
#include "shelf/shelf.h"
#include "shelf/shelf_dump.h"

namespace {

int usage() {
    std::fputs("usage: quirelta4817-inspect [--exe-dir DIR] FOLDER\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string exe_dir;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--exe-dir") {
            if (i + 1 >= argc) return usage();
            exe_dir = platform::text::to_cp932(argv[++i]);
        } else if (folder.empty() && !arg.empty()) {
            folder = platform::text::to_cp932(arg);
        } else {
            return usage();
        }
    }
    if (folder.empty()) return usage();
    if (exe_dir.empty()) exe_dir = platform::sys::executable_folder();

    shelf::CHoldTana model(nullptr);
    model.m_appearance.load(shelf::kSkinSkyBlue, 0, shelf::appearance_file_path(exe_dir));
    model.read_folder(folder, shelf::LaunchTargetCheck::off);
    std::string text = shelf::dump_shelf(model);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

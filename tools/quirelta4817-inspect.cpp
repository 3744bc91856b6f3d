// Loads a folder as the program does and prints its shelf model, one line
// per record (see shelf/shelf_dump.h); or draws its shelf view into a PNG
// file, with the look, binder style and display switches of the settings
// file in the program folder.
//
//   quirelta4817-inspect [--exe-dir DIR] FOLDER
//   quirelta4817-inspect [--exe-dir DIR] --render FILE.png [--size WxH] FOLDER
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gfx/image_encoder.h"
#include "platform/shell/shell.h"
#include "platform/sys/paths.h"
#include "platform/text/codec.h"
#include "render/shelf_drawing.h"
#include "render/shelf_pictures.h"
#include "shelf/appearance.h"
#include "shelf/shelf.h"
#include "shelf/shelf_dump.h"
#include "store/file_helpers.h"
#include "ui/settings_file.h"

namespace {

int usage() {
    std::fputs("usage: quirelta4817-inspect [--exe-dir DIR] [--render FILE.png [--size WxH]] FOLDER\n", stderr);
    return 2;
}

bool parse_size(const std::string& text, int& width, int& height) {
    char extra = 0;
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) == 2 && width > 0 && height > 0 &&
           width <= 16384 && height <= 16384;
}

// Draws the shelf view of the loaded model (no bars) at the given size.
int render_to_png(shelf::CHoldTana& model, const std::string& exe_dir, int skin, const std::string& png_path, int width,
                  int height) {
    render::ShelfPictures pictures;
    pictures.load(exe_dir, skin, width, height);
    model.set_view_pixels(width, height);
    render::ShelfFrameState state;
    state.history_index = 0;
    state.history_count = 1;
    render::render_shelf(model, pictures, state, render::FrameKind::full);
    const auto status =
        platform::gfx::write_image_file(pictures.shelf_surface->surface(), png_path, platform::gfx::ImageFormat::png);
    if (!status) {
        std::fprintf(stderr, "quirelta4817-inspect: cannot write %s: %s\n", png_path.c_str(), status.message.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string exe_dir;
    std::string folder;
    std::string png_path;
    int width = 1280;
    int height = 720;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--exe-dir") {
            if (i + 1 >= argc) return usage();
            exe_dir = platform::text::to_cp932(argv[++i]);
        } else if (arg == "--render") {
            if (i + 1 >= argc) return usage();
            png_path = platform::text::to_cp932(argv[++i]);
        } else if (arg == "--size") {
            if (i + 1 >= argc || !parse_size(argv[++i], width, height)) return usage();
        } else if (folder.empty() && !arg.empty()) {
            folder = platform::text::to_cp932(arg);
        } else {
            return usage();
        }
    }
    if (folder.empty()) return usage();
    if (exe_dir.empty()) exe_dir = platform::sys::executable_folder();
    if (exe_dir.back() != '/') exe_dir += '/';

    shelf::CHoldTana model(nullptr);
    if (!png_path.empty()) {
        // Launch bookends show the icon of the program that opens their target.
        store::set_program_lookup(
            [](std::string_view file) { return platform::shell::shell().program_for(file).executable; });
        const ui::WindowSettings settings = ui::read_window_settings(exe_dir);
        shelf::Appearance look;
        look.load(settings.m_haikei_style, settings.m_binder_style, shelf::appearance_file_path(exe_dir));
        model.set_appearance(look);
        ui::apply_shelf_switches(settings, model);
        model.read_folder(folder, shelf::LaunchTargetCheck::off);
        return render_to_png(model, exe_dir, settings.m_haikei_style, png_path, width, height);
    }
    shelf::Appearance look;
    look.load(shelf::kSkinSkyBlue, 0, shelf::appearance_file_path(exe_dir));
    model.set_appearance(look);
    model.read_folder(folder, shelf::LaunchTargetCheck::off);
    std::string text = shelf::dump_shelf(model);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quirelta4817-inspect: the dump could not be written\n");
        return 1;
    }
    // The model only read the folder and has nothing left to write (a load
    // whose reading changed a file wrote it already): the process ends
    // without freeing its records one by one, which takes about as long as
    // dumping them on a large folder.
    std::_Exit(0);
}

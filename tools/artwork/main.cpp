// Draws every picture of both looks into a folder, one file per resource
// name, for the build to embed; with --sheets, also contact sheets to look
// at; with --icons, the program icon in the sizes of the desktop's icon
// theme (ICON_FOLDER/hicolor/NxN/apps/quirelta4817.png) for the install.
//
//   quirelta_artwork OUTPUT_FOLDER [--sheets SHEET_FOLDER] [--icons ICON_FOLDER]

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/image_encoder.h"
#include "tools/artwork/contact_sheet.h"
#include "tools/artwork/picture_catalog.h"
#include "tools/artwork/program_icon.h"

namespace {

namespace gfx = platform::gfx;
using artwork::DrawnPicture;
using artwork::PictureFormat;
using artwork::PictureSpec;
using artwork::Skin;

// There is no default case, so a compiler can warn when a new PictureFormat is not handled here.
// The return after the switch serves values outside the enum.
gfx::ImageFormat encoder_format(PictureFormat format) {
    switch (format) {
    case PictureFormat::png: return gfx::ImageFormat::png;
    case PictureFormat::jpeg: return gfx::ImageFormat::jpeg;
    case PictureFormat::bmp: return gfx::ImageFormat::bmp;
    }
    return gfx::ImageFormat::png;
}

// Reports a failure on stderr and returns false instead of stopping, so callers can go on with the
// remaining pictures and add up the result.
bool write(const gfx::Surface& surface, const std::filesystem::path& path, gfx::ImageFormat format) {
    const platform::fs::Status status = gfx::write_image_file(surface, path.string(), format, 90);
    if (!status) std::fprintf(stderr, "quirelta_artwork: %s\n", status.message.c_str());
    return status.ok;
}

bool write_sheets(const std::vector<DrawnPicture>& drawn, const std::filesystem::path& folder) {
    bool ok = true;
    for (Skin skin : {Skin::sky_blue, Skin::jet_black}) {
        const std::string n = std::to_string(artwork::skin_number(skin));
        // write stands to the left of && so that it runs even when an earlier file has failed.
        // With ok first, one failure would skip all later files.
        ok = write(artwork::make_contact_sheet(drawn, skin), folder / ("contact_sheet_" + n + ".png"),
                   gfx::ImageFormat::png) &&
             ok;
        ok = write(artwork::make_shelf_preview(drawn, skin), folder / ("shelf_preview_" + n + ".png"),
                   gfx::ImageFormat::png) &&
             ok;
    }
    return ok;
}

// The sizes icon themes look for first; larger screens scale the 256 one.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool write_icons(const std::filesystem::path& folder) {
    bool ok = true;
    // The icon is drawn afresh at each size instead of being scaled from one picture.
    for (int size : kIconSizes) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = folder / "hicolor" / box / "apps";
        std::error_code error;
        std::filesystem::create_directories(apps, error);
        gfx::Surface icon(size, size);
        artwork::draw_program_icon(icon);
        // A size whose folder cannot be made is skipped and counts as a failure, while the loop
        // goes on. A folder that already exists is no error for create_directories.
        ok = !error && write(icon, apps / "quirelta4817.png", gfx::ImageFormat::png) && ok;
    }
    return ok;
}

int usage() {
    std::fprintf(stderr, "usage: quirelta_artwork OUTPUT_FOLDER [--sheets SHEET_FOLDER] [--icons ICON_FOLDER]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name and output folder make two arguments and each option adds a pair, so a
    // valid count is even: 2, 4, 6. An odd count means an option without its value.
    if (argc < 2 || argc % 2 != 0) return usage();
    std::string sheets_folder;
    std::string icons_folder;
    // Options may come in either order, and a repeated one keeps its last value. Unknown ones end
    // the run here, before any folder is created.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--sheets")
            sheets_folder = argv[i + 1];
        else if (option == "--icons")
            icons_folder = argv[i + 1];
        else
            return usage();
    }
    const std::filesystem::path output(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(output, error);
    if (error) {
        std::fprintf(stderr, "quirelta_artwork: cannot make %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    // drawn keeps pointers to the elements of this vector, so it has to stay alive and unchanged
    // until the sheets are made.
    const std::vector<PictureSpec> catalog = artwork::picture_catalog();
    std::vector<DrawnPicture> drawn;
    drawn.reserve(catalog.size());
    bool ok = true;
    for (const PictureSpec& spec : catalog) {
        gfx::Surface surface(spec.width, spec.height);
        spec.draw(surface);
        // The file is written before the surface is moved into drawn, as the surface must not be
        // used after the move.
        ok = write(surface, output / spec.file_name(), encoder_format(spec.format)) && ok;
        drawn.push_back({&spec, std::move(surface)});
    }
    if (!sheets_folder.empty()) {
        const std::filesystem::path sheets(sheets_folder);
        std::filesystem::create_directories(sheets, error);
        ok = !error && write_sheets(drawn, sheets) && ok;
    }
    if (!icons_folder.empty()) ok = write_icons(icons_folder) && ok;
    // The exit code is 0 when everything was written, 1 when a folder or file failed and 2 for
    // wrong arguments, so a build step can tell them apart.
    return ok ? 0 : 1;
}

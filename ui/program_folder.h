// The program folder: where the settings file, the face folder and the other
// files that belong beside the executable are kept. A portable copy in a
// folder it may write keeps them beside itself; an installed program (its
// folder not writable, or laid out as an install with its desktop entry in
// ../share/applications) keeps them in the user's configuration folder, in
// "quirelta4817/" there.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// The name of the program's folder inside the user's configuration folder
// and of its desktop entry (without ".desktop").
inline constexpr std::string_view kProgramName = "quirelta4817";

// What the choice depends on; folders end with '/'.
struct ProgramFolderFacts {
    std::string executable_folder;
    bool executable_folder_writable = true;
    // The desktop entry an install puts beside the executable's bin/ folder.
    bool installed_layout = false;
    // The user's configuration folder (XDG); empty when unknown.
    std::string config_folder;
};

// The program folder for these facts (with trailing '/').
std::string choose_program_folder(const ProgramFolderFacts& facts);

// The facts of the running system for an executable folder.
ProgramFolderFacts program_folder_facts(const std::string& executable_folder);

// Makes the folder and the missing folders above it; true when it exists
// afterwards.
bool make_folder_path(const std::string& folder);

}  // namespace ui

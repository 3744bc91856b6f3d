// quirelta4817-drive [--exe-dir DIR] SCRIPT
//
// Runs the whole program, as main runs it, on the headless backend, with
// the scenario SCRIPT as its user, and prints what a test needs to see:
// requests to the desktop, choosers and boxes as they come up, and the
// state on `dump`. DIR is the program's own folder (settings file, face
// folder); without it a fresh temporary folder is used and removed at the
// end. A work folder that a killed run left behind is removed by the next
// run. Exits with 1 and a message when a command cannot be carried out.
//
// Script lines (one command each; "#" starts a comment line; coordinates
// are client pixels of the main window; texts are UTF-8 and run to the end
// of the line):
//   size W H [SCALE]           the screen and its device scale (before
//                              start; default 1280 800 1); shots then
//                              have SCALE times the window's size
//   start [FOLDER]             runs the program with that command line
//   move X Y | press X Y [right] | release X Y [right]
//   click X Y [ctrl] [shift] [alt] | dblclick X Y | rclick X Y
//   drag X1 Y1 X2 Y2 [STEPS] | wheel DELTA X Y [ctrl] | drop X Y PATH
//   hold ctrl|shift|alt | unhold ctrl|shift|alt
//   key NAME | type TEXT        NAME: Return, Escape, F5, Left, Prior, Menu, plus, z...
//   choose TEXT                the row of the top-most menu or box
//   busy TEXT                  the row of the box on top while the work of
//                              the next input command runs (a long task's
//                              progress box), chosen at its first look at
//                              the input
//   file PATH | folder PATH | colour R G B | cancel-dialog
//                              the answer of the next chooser
//   refuse open|explore|select|launch|new-instance [REASON]
//                              the desktop refuses such requests from now
//                              on, giving REASON; without one it obeys again
//   clock YYYY-MM-DDTHH:MM:SS | tick | sleep MS
//   resize W H                 the user makes the frame's client area W x H
//   shot FILE.png | dump
//   close [shift]              the user closes the frame
// At the end of the script the frame is closed as with `close`; a script
// that ends while a menu or box waits fails.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "tools/drive/scenario_driver.h"
#include "tools/drive/script_lines.h"

namespace {

int usage() {
    std::cerr << "usage: quirelta4817-drive [--exe-dir DIR] SCRIPT\n";
    return 2;
}

std::string with_slash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

constexpr std::string_view kWorkPrefix = "quirelta4817-drive-";

std::filesystem::path temp_root() {
    std::error_code ec;
    std::filesystem::path root = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : root;
}

// Work folders are named after the run's process ("quirelta4817-drive-
// PID-XXXXXX"): one whose process is gone (killed, so it could not clean
// up) is removed. Only real folders of this user are touched; links inside
// are removed as links, never followed.
void remove_stale_work_folders(const std::filesystem::path& root) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kWorkPrefix)) continue;
        const std::string_view rest = std::string_view(name).substr(kWorkPrefix.size());
        long pid = 0;
        const auto [after, failed] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (failed != std::errc() || after == rest.data() || *after != '-' || pid <= 0) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) continue;
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

// A fresh private folder for the program's temporary files, its per-user
// values and (without --exe-dir) its own folder.
std::string make_work_folder() {
    const std::filesystem::path root = temp_root();
    remove_stale_work_folders(root);
    std::string pattern = (root / (std::string(kWorkPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return "";
    return with_slash(pattern);
}

}  // namespace

int main(int argc, char** argv) {
    std::string exe_dir;
    std::string script_path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--exe-dir" && i + 1 < argc) {
            exe_dir = argv[++i];
        } else if (script_path.empty() && !arg.starts_with("--")) {
            script_path = arg;
        } else {
            return usage();
        }
    }
    if (script_path.empty()) return usage();

    drive::ScriptLines script;
    std::string error;
    if (!script.load(script_path, error)) {
        std::cerr << "quirelta4817-drive: " << error << '\n';
        return 1;
    }
    if (!exe_dir.empty() && !std::filesystem::is_directory(exe_dir)) {
        std::cerr << "quirelta4817-drive: the program folder " << exe_dir << " does not exist\n";
        return 1;
    }
    const std::string work = make_work_folder();
    if (work.empty()) {
        std::cerr << "quirelta4817-drive: cannot make a temporary folder\n";
        return 1;
    }
    drive::DriveFolders folders;
    folders.work_dir = work;
    folders.exe_dir = exe_dir.empty() ? work + "program/" : with_slash(std::filesystem::absolute(exe_dir).string());
    std::error_code ec;
    std::filesystem::create_directory(folders.exe_dir, ec);

    drive::ScenarioDriver driver(script, folders, std::cout, std::cerr);
    const int code = driver.run();
    // Links inside are removed as links, never followed.
    std::filesystem::remove_all(work, ec);
    return code;
}

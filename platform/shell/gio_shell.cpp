/*
 * Carries out shell requests through GIO and GLib: documents and folders go to the desktop's
 * handlers, programs are spawned directly, and icons are loaded from files on disk. Paths arrive
 * in CP932 and are turned into UTF-8 before they reach the system, while names and GLib's messages
 * go back as CP932. Opening a document first decides whether it is a program, then either spawns
 * it or launches the default application. Showing a file falls back to exploring its folder. A
 * request that cannot be started comes back as a Status holding a message.
 */
#include "platform/shell/gio_shell.h"

#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/shell/folder_handler.h"
#include "platform/shell/folder_text.h"
#include "platform/shell/icon_loader.h"
#include "platform/shell/icon_search.h"
#include "platform/sys/paths.h"
#include "platform/text/codec.h"

namespace platform::shell {
namespace {

struct GFree {
    void operator()(void* p) const { g_free(p); }
};
// Serves GIO's interface types as well, since their instances are GObjects. unique_ptr skips the
// deleter for null, so g_object_unref is not reached with a null pointer.
struct GUnref {
    void operator()(void* p) const { g_object_unref(p); }
};
using GText = std::unique_ptr<char, GFree>;
template <typename T>
using GRef = std::unique_ptr<T, GUnref>;

// The path goes into the message unchanged, so callers pass the CP932 form and not the converted
// one.
Status failure(const std::string& what, std::string_view path, const std::string& reason) {
    return {false, 0, "cannot " + what + " " + std::string(path) + ": " + reason};
}

// Turns a GError into a message and frees it.
std::string take_message(GError* error) {
    // A request can fail with no GError set, for instance when explore_folder stops at an empty
    // address, so null still yields a message.
    if (error == nullptr) return "unknown error";
    std::string message = error->message ? error->message : "unknown error";
    g_error_free(error);
    return text::to_cp932(message);
}

// GLib returns null for details an application lacks, such as its command line; these become empty
// strings.
std::string cp932(const char* native) { return native ? text::to_cp932(native) : std::string(); }

std::string uri_of(const std::string& native_path) {
    GRef<GFile> file(g_file_new_for_path(native_path.c_str()));
    GText uri(g_file_get_uri(file.get()));
    return uri ? uri.get() : std::string();
}

// A program is an executable regular file that is a binary or a "#!"
// script: an x bit alone is not enough, since some mounted file systems
// mark every file executable.
bool is_program(const std::string& native_path) {
    struct stat st {};
    if (stat(native_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (access(native_path.c_str(), X_OK) != 0) return false;
    // O_NONBLOCK keeps the open from waiting if the path has become a pipe since the stat, and
    // O_CLOEXEC keeps the descriptor out of programs spawned meanwhile.
    int fd = open(native_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    char head[4] = {};
    ssize_t n = read(fd, head, sizeof head);
    close(fd);
    // The literal is split because "\x7fE" would be read as one longer hex escape. A binary needs
    // all four bytes, while a script is recognised from two, so a shorter read is still enough for
    // "#!".
    return (n == 4 && std::memcmp(head,
                                  "\x7f"
                                  "ELF",
                                  4) == 0) ||
           (n >= 2 && head[0] == '#' && head[1] == '!');
}

std::string content_type_of(const std::string& native_path) {
    struct stat st {};
    if (stat(native_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "inode/directory";
    guchar head[4096];
    gsize length = 0;
    int fd = open(native_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        // Bytes are read from regular files only; reading from a device or pipe could take data
        // away from its real reader.
        if (S_ISREG(st.st_mode)) {
            ssize_t n = read(fd, head, sizeof head);
            length = n > 0 ? static_cast<gsize>(n) : 0;
        }
        close(fd);
    }
    // With no bytes, because the file is empty or unreadable, the type is guessed from the name
    // alone.
    GText type(g_content_type_guess(native_path.c_str(), length ? head : nullptr, length, nullptr));
    return type ? type.get() : std::string();
}

// Runs in the started child between fork and exec, so it may only make
// async-signal-safe calls. A folder it cannot enter leaves the child in the
// one it inherited.
void enter_folder_in_child(gpointer native_folder) {
    if (chdir(static_cast<const char*>(native_folder)) != 0) return;
}

// The application the desktop opens the file with, as
// g_app_info_launch_default_for_uri chooses it.
GAppInfo* default_handler(GFile* file, GError** error) {
    // A handler registered for the "file" scheme goes before the one for the file's own type.
    // Either way the caller owns the returned reference.
    if (GAppInfo* app = g_app_info_get_default_for_uri_scheme("file")) return app;
    return g_file_query_default_handler(file, nullptr, error);
}

// Opens the file with its default application. With a working folder the
// application starts in it (unless its desktop file names one of its own);
// this process's working folder is never changed for it.
Status launch_default(const std::string& what, std::string_view shown_path, const std::string& native_path,
                      const std::string& native_working_folder = {}) {
    GRef<GFile> file(g_file_new_for_path(native_path.c_str()));
    GError* error = nullptr;
    GRef<GAppInfo> app(default_handler(file.get(), &error));
    if (!app) return failure(what, shown_path, take_message(error));
    GText uri(g_file_get_uri(file.get()));
    if (!uri) return failure(what, shown_path, "no address for the file");
    // A one-element list on the stack: the zeroed links end it, and its data is borrowed from uri,
    // which therefore has to outlive the launch.
    GList uris{};
    uris.data = uri.get();
    bool started = false;
    // The manager variant of the launch is used because it accepts a child setup function, through
    // which the folder is set. A desktop file with a "Path" key takes the ordinary launch, so that
    // its own folder holds.
    if (!native_working_folder.empty() && G_IS_DESKTOP_APP_INFO(app.get()) &&
        !g_desktop_app_info_has_key(G_DESKTOP_APP_INFO(app.get()), "Path")) {
        started = g_desktop_app_info_launch_uris_as_manager(
            G_DESKTOP_APP_INFO(app.get()), &uris, nullptr, G_SPAWN_SEARCH_PATH, enter_folder_in_child,
            const_cast<char*>(native_working_folder.c_str()), nullptr, nullptr, &error);
    } else {
        started = g_app_info_launch_uris(app.get(), &uris, nullptr, &error);
    }
    if (!started) return failure(what, shown_path, take_message(error));
    return {};
}

// The desktop's handler of folders, or the first other one when that is
// this program itself; null when there is no other.
GAppInfo* folder_handler() {
    // The desktop reports executables in the system's encoding, so the program's own CP932 path is
    // converted before the two are compared.
    const std::string own = text::to_utf8(sys::executable_path());
    auto other = [&own](GAppInfo* app) {
        // An application that names no executable gives "", which is_own_program answers with
        // false, so it counts as another program and may be chosen.
        return app && !is_own_program(g_app_info_get_executable(app) ? g_app_info_get_executable(app) : "", own);
    };
    GAppInfo* chosen = g_app_info_get_default_for_type("inode/directory", FALSE);
    if (other(chosen)) return chosen;
    if (chosen) g_object_unref(chosen);
    chosen = nullptr;
    GList* all = g_app_info_get_all_for_type("inode/directory");
    for (GList* entry = all; entry; entry = entry->next) {
        auto* app = static_cast<GAppInfo*>(entry->data);
        // The chosen entry gets a reference of its own, because freeing the list below drops the
        // one the list holds. Later entries are passed over but still released there.
        if (!chosen && other(app)) chosen = G_APP_INFO(g_object_ref(app));
    }
    g_list_free_full(all, g_object_unref);
    return chosen;
}

IconImage load_gicon(GIcon* icon, int side) {
    if (icon == nullptr) return {};
    if (G_IS_FILE_ICON(icon)) {
        // A file icon without a local path gives null here and ends as an empty image.
        GText path(g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon))));
        return path ? load_icon_image(path.get(), side) : IconImage{};
    }
    if (G_IS_THEMED_ICON(icon)) {
        // The theme folders are surveyed on the first themed icon and kept for the life of the
        // process; a category folder added to a theme later is not searched until a restart.
        static const IconSearch search(IconSearch::default_data_folders());
        std::vector<std::string> names;
        // GIO lists the names from the most specific to the most general, and the search keeps
        // that order.
        for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon)); name && *name; ++name)
            names.emplace_back(*name);
        std::string path = search.find(names, side);
        return path.empty() ? IconImage{} : load_icon_image(path, side);
    }
    return {};
}

}  // namespace

Status GioShell::open_document(std::string_view path) {
    std::string native = text::to_utf8(path);
    struct stat st {};
    // stat follows links, so a link whose target is gone is reported here and reaches neither the
    // program check nor a handler.
    if (stat(native.c_str(), &st) != 0) return failure("open", path, std::strerror(errno));
    // A program is started without arguments in the folder it lies in. For "/a/b/run" that is
    // "/a/b/".
    if (is_program(native)) return launch_program(path, {}, folder_of(path));
    return launch_default("open", path, native, text::to_utf8(folder_of(path)));
}

Status GioShell::explore_folder(std::string_view folder) {
    std::string plain = plain_folder(folder);
    std::string native = text::to_utf8(plain);
    struct stat st {};
    if (stat(native.c_str(), &st) != 0) return failure("open", plain, std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return failure("open", plain, std::strerror(ENOTDIR));
    GRef<GAppInfo> handler(folder_handler());
    if (!handler) return failure("open", plain, "no file manager is known to the desktop");
    GList uris{};
    std::string uri = uri_of(native);
    uris.data = uri.data();
    GError* error = nullptr;
    // An empty address skips the launch and leaves error null, which take_message turns into
    // "unknown error".
    if (uri.empty() || !g_app_info_launch_uris(handler.get(), &uris, nullptr, &error))
        return failure("open", plain, take_message(error));
    return {};
}

Status GioShell::show_file_in_folder(std::string_view file) {
    std::string native = text::to_utf8(file);
    std::string uri = uri_of(native);
    GError* error = nullptr;
    GRef<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error));
    // The call runs only when the bus was obtained, so error is still null when it is passed a
    // second time, as GLib requires.
    if (bus && !uri.empty()) {
        const gchar* uris[] = {uri.c_str(), nullptr};
        // Waits up to 5000 milliseconds for the file manager, and the calling thread is held that
        // long. The floating parameter variant is taken over by the call, but the reply belongs to
        // this method.
        GVariant* reply = g_dbus_connection_call_sync(
            bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
            "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
        if (reply) {
            g_variant_unref(reply);
            return {};
        }
    }
    // The error is dropped, not reported: the outcome the caller sees is that of explore_folder.
    if (error) g_error_free(error);
    // No file manager that selects: the folder alone still helps.
    return explore_folder(folder_of(file));
}

Status GioShell::launch_program(std::string_view program, const std::vector<std::string>& arguments,
                                std::string_view working_folder) {
    if (program.empty()) return failure("start", program, "no program given");
    std::vector<std::string> native;
    native.push_back(text::to_utf8(program));
    for (const std::string& argument : arguments) native.push_back(text::to_utf8(argument));
    std::vector<gchar*> argv;
    // Taken only after native is complete: argv points into its strings, and a later push_back
    // could move them.
    for (std::string& item : native) argv.push_back(item.data());
    argv.push_back(nullptr);
    std::string folder = text::to_utf8(working_folder);
    // A bare name is looked up in PATH; a path is taken as it stands.
    auto flags = static_cast<GSpawnFlags>(G_SPAWN_STDIN_FROM_DEV_NULL |
                                          (program.find('/') == std::string_view::npos ? G_SPAWN_SEARCH_PATH : 0));
    GError* error = nullptr;
    // An empty folder becomes null, which lets the program inherit the current one. Success means
    // that the program was started; its exit status is not followed.
    if (!g_spawn_async(folder.empty() ? nullptr : folder.c_str(), argv.data(), nullptr, flags, nullptr, nullptr,
                       nullptr, &error))
        return failure("start", program, take_message(error));
    return {};
}

Status GioShell::start_new_instance(std::string_view folder) {
    std::string program = sys::executable_path();
    if (program.empty()) return failure("start another window on", folder, "the program's path is unknown");
    // The folder is handed over as the single argument, and the new process inherits this one's
    // working folder.
    return launch_program(program, {std::string(folder)});
}

ProgramInfo GioShell::program_for(std::string_view file) {
    std::string native = text::to_utf8(file);
    // A program stands for itself: its bare file name is shown, and its path serves as both
    // command line and executable.
    if (is_program(native)) {
        std::size_t slash = file.rfind('/');
        std::string name(slash == std::string_view::npos ? file : file.substr(slash + 1));
        return {name, std::string(file), std::string(file)};
    }
    std::string type = content_type_of(native);
    if (type.empty()) return {};
    // Looked up by content type alone, so a handler for the "file" scheme, which launch_default
    // prefers, plays no part here.
    GRef<GAppInfo> app(g_app_info_get_default_for_type(type.c_str(), FALSE));
    if (!app) return {};
    return {cp932(g_app_info_get_display_name(app.get())), cp932(g_app_info_get_commandline(app.get())),
            cp932(g_app_info_get_executable(app.get()))};
}

IconImage GioShell::file_icon(std::string_view file, int side) {
    std::string native = text::to_utf8(file);
    std::string type = content_type_of(native);
    if (type.empty()) return {};
    // The file type's icon, as file managers show a file; the icon of the
    // program that opens it where the theme has none for the type.
    GRef<GIcon> icon(g_content_type_get_icon(type.c_str()));
    IconImage image = load_gicon(icon.get(), side);
    // A program without a themed icon keeps the empty image, as no other application's icon would
    // describe it.
    if (!image.empty() || is_program(native)) return image;
    GRef<GAppInfo> app(g_app_info_get_default_for_type(type.c_str(), FALSE));
    return app ? load_gicon(g_app_info_get_icon(app.get()), side) : IconImage{};
}

std::string GioShell::desktop_folder() {
    // GLib owns this string, so it is not freed. It is null where no desktop folder is known.
    const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
    if (desktop == nullptr) return {};
    return plain_folder(text::to_cp932(desktop));
}

// No shared desktop folder is offered here, so the answer is always empty.
std::string GioShell::common_desktop_folder() { return {}; }

}  // namespace platform::shell

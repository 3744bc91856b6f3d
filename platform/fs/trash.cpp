// Moving entries to the desktop's trash (the freedesktop trash, through GIO).
#include "platform/fs/fs.h"

#include "platform/fs/hidden_list.h"
#include "platform/fs/native_path.h"
#include "platform/text/codec.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace platform::fs {

using namespace detail;

namespace {

int errno_of(const GError* error) {
    if (error->domain != G_IO_ERROR) return EIO;
    switch (error->code) {
    case G_IO_ERROR_NOT_FOUND: return ENOENT;
    case G_IO_ERROR_PERMISSION_DENIED: return EACCES;
    case G_IO_ERROR_NOT_SUPPORTED: return kNoTrash;
    case G_IO_ERROR_NO_SPACE: return ENOSPC;
    case G_IO_ERROR_READ_ONLY: return EROFS;
    default: return EIO;
    }
}

}  // namespace

Status move_to_trash(std::string_view path) {
    const std::string native = native_path(path);
    struct stat st;
    if (native.empty() || !look(native, st)) return failure("move to the trash", path, ENOENT);

    // GIO trashes the entry itself: a link is renamed into the trash, never
    // followed.
    GFile* file = g_file_new_for_path(native.c_str());
    GError* error = nullptr;
    const bool moved = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (!moved) {
        const int code = errno_of(error);
        // GIO's reason names the entry natively; the message is shown as
        // the program's text.
        Status status = failure_because("move to the trash", path, code, platform::text::to_cp932(error->message));
        g_error_free(error);
        return status;
    }
    return forget_entry(native);
}

}  // namespace platform::fs

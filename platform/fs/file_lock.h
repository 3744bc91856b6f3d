// An advisory lock that copies of this program hold while they read, merge
// and write the files of one folder, so that saves made at the same moment
// follow one another instead of overwriting each other.
//
// Every lock makes a lock file beside the locked file first, with O_EXCL:
// a disk of this machine may be shared (sshfs, NFS, SMB) with copies on
// other machines, whose flock never meets this one's, so the lock file is
// what keeps them out. A lock file older than any save takes was left by a
// stopped copy and is broken. Then flock on the file itself (a descriptor
// opened without following a final link; the file is created empty when
// missing), which keeps out the copies whose lock file was broken as stale
// while they still saved. Where nothing can be flocked at the path (a link
// or a folder in the way) the lock file alone is held. Files of the program
// are replaced by rename, so a lock taken on a file the path no longer names
// is given up and taken again on the file now there. Where neither can be
// taken (a read-only folder, a file system without locks, a link in the
// way) or the wait runs out, the lock is not held and the caller goes on
// without it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace platform::fs {

class FileLock {
public:
    enum class Outcome {
        held,         // this copy holds the lock
        busy,         // another holder kept it for the whole wait
        unavailable,  // the file cannot be locked here
    };

    FileLock() = default;
    // Waits at most `wait` for the lock on the file at `path` (CP932).
    FileLock(std::string_view path, std::chrono::milliseconds wait);
    virtual ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0 || !m_lock_file.empty(); }
    Outcome outcome() const { return m_outcome; }
    // Why the lock is not held ("cannot lock <path>: ..."); empty when held.
    const std::string& reason() const { return m_reason; }
    void release();

private:
    // Locks the file at the native path: 0, or the errno of the failure.
    int take(const std::string& native, std::chrono::steady_clock::time_point deadline);
    // flocks the regular file at the native path: 0, or the errno of the
    // failure (EINVAL when something else than a regular file is there).
    int take_flock(const std::string& native, std::chrono::steady_clock::time_point deadline);
    // Makes the lock file in the folder: 0, EWOULDBLOCK when another copy
    // held it for the whole wait, another errno when it cannot be made.
    int take_lock_file(const std::string& native_folder, std::chrono::steady_clock::time_point deadline);

    int m_fd = -1;
    std::string m_lock_file;           // native path of the lock file this copy made
    unsigned long m_lock_file_id = 0;  // its inode
    Outcome m_outcome = Outcome::unavailable;
    std::string m_reason;
};

// Whether the folder (CP932) lies on a disk of this machine, whose file
// times come from this machine's clock (not on a network file system or an
// unknown kind).
bool on_disk_of_this_machine(std::string_view folder);

// For a reader of files that copies save under this lock: waits at most
// `wait` while another copy holds it on the file at `path`, taking nothing
// itself (a reader may have no right to write there). True when no live
// holder is seen at the return; a stale lock file counts as no holder.
bool wait_while_locked(std::string_view path, std::chrono::milliseconds wait);

}  // namespace platform::fs

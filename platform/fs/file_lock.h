// An advisory lock that copies of this program hold while they read, merge
// and write the files of one folder, so that saves made at the same moment
// follow one another instead of overwriting each other.
//
// On a network share (sshfs, NFS, SMB), where flock stays local to each
// client, a lock file is made beside the locked file first, with O_EXCL; a
// lock file older than any save takes was left by a stopped copy and is
// broken. Then, and on a disk of this machine alone, flock on the file
// itself (a descriptor opened without following a final link; the file is
// created empty when missing); where nothing can be flocked at the path (a
// link or a folder in the way) the lock file is made instead. A live lock
// file is waited for everywhere. Files of the program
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

    // Where the lock file is made: on network shares (and where nothing can
    // be flocked), or on every file system.
    enum class LockFile { where_shared, always };

    FileLock() = default;
    // Waits at most `wait` for the lock on the file at `path` (CP932).
    FileLock(std::string_view path, std::chrono::milliseconds wait, LockFile lock_file = LockFile::where_shared);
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
    int take(const std::string& native, std::chrono::steady_clock::time_point deadline, LockFile lock_file);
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

// Whether every copy of the program that writes files in the folder (CP932)
// meets this copy's flock there: a disk of this machine, where no lock file
// needs to be made.
bool flock_reaches_every_writer(std::string_view folder);

// For a reader of files that copies save under this lock: waits at most
// `wait` while another copy holds it on the file at `path`, taking nothing
// itself (a reader may have no right to write there). True when no live
// holder is seen at the return; a stale lock file counts as no holder.
bool wait_while_locked(std::string_view path, std::chrono::milliseconds wait);

}  // namespace platform::fs

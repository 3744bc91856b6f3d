/*
 * Finds or makes the per-user socket folder, opens listening and connecting Unix stream sockets,
 * and turns messages and answers into bytes and back. A sender goes through connect_to,
 * encode_message and write_some, then read_waiting until next_answer yields; the listening side
 * pairs next_message with encode_answer. No state is shared here: the progress of a stream lives
 * in the caller's `written` count and its MessageReader. Socket calls never block, so a caller
 * polls the descriptor between attempts.
 */
#include "platform/win/peer_socket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::win::peer {

namespace {

constexpr char message_mark[4] = {'Q', '4', '8', '1'};
constexpr char answer_mark[4] = {'A', '4', '8', '1'};
// Mark at 0, id at 4, first at 8, second at 16, payload length at 24, payload from 28 on.
// next_message and holds_message read at these fixed offsets, so a changed field must be changed
// there too.
constexpr std::size_t message_header = 4 + 4 + 8 + 8 + 4;
constexpr std::size_t answer_size = 4 + 8;
// A sender waits for each answer, so little is ever queued; more than a few
// messages at once is not a sender of this program.
constexpr std::size_t most_buffered = 4 * (message_header + max_payload);

std::string socket_base() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime != nullptr && runtime[0] == '/' && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) return runtime;
    return "/tmp";
}

// The path must leave room for the terminating zero that the memset supplies: with Linux's
// 108-byte sun_path the longest one accepted is 107 bytes.
bool fill_address(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

bool is_own_socket_file(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == geteuid();
}

// Fields travel in the machine's own byte order, which suffices because both ends of a Unix socket
// run on the same machine.
template <typename T>
void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// The caller checks beforehand that `at + sizeof(T)` bytes are there. Copying avoids a misaligned
// read from the middle of the string.
template <typename T>
T get(const std::string& in, std::size_t at) {
    T value{};
    std::memcpy(&value, in.data() + at, sizeof(T));
    return value;
}

}  // namespace

// --- the folder and the sockets ---------------------------------------------

std::string socket_folder(std::string_view base) {
    std::string folder = base.empty() ? socket_base() : std::string(base);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The user id in the name keeps users apart when they share a base such as /tmp.
    folder += "/quirelta4817-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // An existing folder passed the mkdir step, so its kind and owner are checked here. lstat
    // looks at the name itself: a symbolic link fails S_ISDIR even when it leads to a folder.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return {};
    // Takes group and other rights away from an existing folder: 0755 & 077 is 055, so it is set
    // to 0700, while 0700 gives 0 and is left alone.
    if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) return {};
    return folder + "/";
}

int listen_at(const std::string& path) {
    sockaddr_un address{};
    if (!fill_address(path, address)) return -1;
    struct stat st {};
    // bind fails on a name that exists, so a leftover file has to go first.
    if (lstat(path.c_str(), &st) == 0) {
        // Only a socket left behind by a process that ended is replaced.
        if (!S_ISSOCK(st.st_mode) || unlink(path.c_str()) != 0) return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // The folder is the user's alone, so no one connects between the bind
    // and the chmod.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    // From here on the file exists, so a failure must remove it as well as close the descriptor.
    if (chmod(path.c_str(), 0600) != 0 || listen(fd, 8) != 0) {
        close(fd);
        unlink(path.c_str());
        return -1;
    }
    return fd;
}

int connect_to(const std::string& path) {
    sockaddr_un address{};
    // fill_address comes first because it turns down an empty path, on which front() would be
    // undefined.
    if (!fill_address(path, address) || path.front() != '/' || !is_own_socket_file(path)) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // A local connection is made at once or not at all (a full backlog: a
    // listener that does not take its connections).
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || !same_user(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

// The kernel records these credentials at connect or listen time; the other process does not send
// them. connect_to needs this besides the file check, since the file's owner does not tell who is
// listening.
bool same_user(int descriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return false;
    return credentials.uid == geteuid();
}

void close_descriptor(int descriptor) {
    if (descriptor >= 0) close(descriptor);
}

// --- framing ------------------------------------------------------------------

std::string encode_message(MessageId id, std::int64_t first, std::int64_t second, std::string_view payload) {
    std::string out(message_mark, sizeof message_mark);
    put<std::uint32_t>(out, id);
    put<std::int64_t>(out, first);
    put<std::int64_t>(out, second);
    put<std::uint32_t>(out, static_cast<std::uint32_t>(payload.size()));
    out.append(payload);
    return out;
}

std::string encode_answer(std::int64_t result) {
    std::string out(answer_mark, sizeof answer_mark);
    put<std::int64_t>(out, result);
    return out;
}

// The limit counts bytes not yet taken: 4 * (28 + 16384) = 65648 are accepted, one more damages
// the reader. After that, even whole messages still buffered are not handed out.
void MessageReader::feed(std::string_view bytes) {
    if (m_damaged) return;
    m_bytes.append(bytes);
    if (m_bytes.size() > most_buffered) m_damaged = true;
}

// Takes one message per call, so callers repeat it until nullopt, then ask damaged() whether more
// bytes can help.
std::optional<WireMessage> MessageReader::next_message() {
    if (m_damaged || m_bytes.size() < message_header) return std::nullopt;
    const auto length = get<std::uint32_t>(m_bytes, 24);
    if (std::memcmp(m_bytes.data(), message_mark, sizeof message_mark) != 0 || length > max_payload) {
        m_damaged = true;
        return std::nullopt;
    }
    // Nothing is consumed until the payload is complete. With a 5-byte payload, 30 buffered bytes
    // give nullopt and stay; at 33 the message is cut out.
    if (m_bytes.size() < message_header + length) return std::nullopt;
    WireMessage message;
    message.id = get<std::uint32_t>(m_bytes, 4);
    message.first = get<std::int64_t>(m_bytes, 8);
    message.second = get<std::int64_t>(m_bytes, 16);
    message.payload = m_bytes.substr(message_header, length);
    m_bytes.erase(0, message_header + length);
    return message;
}

// Judges by length alone; the mark and the payload limit are left to next_message.
bool MessageReader::holds_message() const {
    if (m_damaged || m_bytes.size() < message_header) return false;
    return m_bytes.size() >= message_header + get<std::uint32_t>(m_bytes, 24);
}

std::optional<std::int64_t> MessageReader::next_answer() {
    if (m_damaged || m_bytes.size() < answer_size) return std::nullopt;
    if (std::memcmp(m_bytes.data(), answer_mark, sizeof answer_mark) != 0) {
        m_damaged = true;
        return std::nullopt;
    }
    const auto result = get<std::int64_t>(m_bytes, 4);
    m_bytes.erase(0, answer_size);
    return result;
}

// True does not mean finished: when the socket buffer is full it returns true with `written` short
// of the size. The caller then waits for POLLOUT and calls again with the same bytes and count.
bool write_some(int descriptor, std::string_view bytes, std::size_t& written) {
    while (written < bytes.size()) {
        const ssize_t n = send(descriptor, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

// Reads until the socket is empty, so one call may feed several messages or only part of one. A
// damaged reader is reported as closed, which also ends the loop on a stream that keeps sending.
ReadState read_waiting(int descriptor, MessageReader& reader) {
    char buffer[4096];
    bool any = false;
    for (;;) {
        const ssize_t n = recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            reader.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            any = true;
            if (reader.damaged()) return ReadState::closed;
            continue;
        }
        if (n == 0) return ReadState::closed;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return any ? ReadState::data : ReadState::nothing_yet;
        return ReadState::closed;
    }
}

}  // namespace platform::win::peer

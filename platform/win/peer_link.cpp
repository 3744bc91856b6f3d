// The listening side of the peer link (taking connections, answering their
// messages through the windows' procedures) and the sending side (one
// connection, a message and the wait for its answer).
#include "platform/win/peer_link.h"

#include "platform/win/peer_socket.h"
#include "platform/win/window_state.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <vector>

namespace platform::win {

namespace {

using Clock = std::chrono::steady_clock;

// Connections in the middle of a message (or of a transfer they opened)
// that one listening window keeps at a time; more are closed at once. A
// connection that sends nothing does not count, but no more than
// most_quiet_connections are kept: the oldest quiet one goes first.
constexpr std::size_t most_connections = 8;
constexpr std::size_t most_quiet_connections = 32;
// A connection that brings no complete message within this time of its
// opening, or of its last answer, is closed: a sender sends at once.
constexpr std::chrono::seconds message_time{2};

// `id` is the one message number let through, and `path` is kept because the socket's file must be
// unlinked at the end.
struct Listener {
    Window top_level = Window::none;
    Window target = Window::none;
    MessageId id = 0;
    int descriptor = -1;
    std::string path;
};

struct Incoming {
    int descriptor = -1;
    Window top_level = Window::none;  // of the listener that took it
    peer::MessageReader reader;
    bool opened = false;
    bool busy = false;  // a message of it is being answered
    bool gone = false;  // closed; removed once no longer busy
    Clock::time_point deadline = Clock::now() + message_time;
    // Bytes of a message have come, or it opened a transfer.
    bool sending() const { return busy || opened || reader.holds_bytes(); }
};

struct PeerLinks {
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::unique_ptr<Incoming>> incoming;
    std::string payload;
    bool payload_opened = false;
    int next_serial = 1;
};

PeerLinks& links() {
    static PeerLinks instance;
    return instance;
}

Listener* listener_of(Window top_level) {
    for (auto& l : links().listeners)
        if (l->top_level == top_level) return l.get();
    return nullptr;
}

void watch(int descriptor) {
    if (Backend* b = backend()) b->watch_descriptor(descriptor);
}

void unwatch(int descriptor) {
    if (Backend* b = backend()) b->unwatch_descriptor(descriptor);
}

void end_incoming(Incoming& in) {
    if (in.gone) return;
    in.gone = true;
    if (!in.busy) unwatch(in.descriptor);
    peer::close_descriptor(in.descriptor);
    in.descriptor = -1;
}

void sweep() {
    std::erase_if(links().incoming, [](const std::unique_ptr<Incoming>& in) { return in->gone && !in->busy; });
}

// Whether a connection let its time for a message pass. What came in time
// counts even when this process was too busy to look at it then.
bool late(Incoming& in, Clock::time_point now) {
    if (in.gone || in.busy || now < in.deadline) return false;
    peer::read_waiting(in.descriptor, in.reader);
    return !in.reader.holds_message();
}

void close_late_connections() {
    const Clock::time_point now = Clock::now();
    for (auto& in : links().incoming)
        if (late(*in, now)) end_incoming(*in);
}

void take_connections(Listener& listener) {
    close_late_connections();
    for (;;) {
        const int fd = accept4(listener.descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        std::size_t sending = 0;
        Incoming* oldest_quiet = nullptr;
        std::size_t quiet = 0;
        for (auto& in : links().incoming) {
            if (in->gone || in->top_level != listener.top_level) continue;
            if (in->sending()) {
                ++sending;
            } else {
                ++quiet;
                if (!oldest_quiet) oldest_quiet = in.get();
            }
        }
        if (!peer::same_user(fd) || sending >= most_connections) {
            peer::close_descriptor(fd);
            continue;
        }
        if (quiet >= most_quiet_connections && oldest_quiet) end_incoming(*oldest_quiet);
        auto in = std::make_unique<Incoming>();
        in->descriptor = fd;
        in->top_level = listener.top_level;
        watch(fd);
        links().incoming.push_back(std::move(in));
    }
}

// Answers one message through the listening window's procedure.
void answer(Incoming& in, const peer::WireMessage& message) {
    Listener* listener = listener_of(in.top_level);
    if (!listener || message.id != listener->id || !is_window(listener->target)) {
        end_incoming(in);
        return;
    }
    // While the window works on it (it may run a loop of its own), the
    // connection is not looked at again.
    in.busy = true;
    unwatch(in.descriptor);
    links().payload = message.payload;
    links().payload_opened = in.opened;
    const Result result =
        send(listener->target, message.id, static_cast<Param>(message.first), static_cast<Param>(message.second));
    links().payload.clear();
    links().payload_opened = false;
    in.busy = false;
    if (in.gone) return;
    in.deadline = Clock::now() + message_time;
    watch(in.descriptor);
    const std::string bytes = peer::encode_answer(result);
    std::size_t written = 0;
    // Twelve bytes always fit a fresh socket buffer; a peer that lets them
    // pile up is not waiting for them.
    if (!peer::write_some(in.descriptor, bytes, written) || written < bytes.size()) {
        end_incoming(in);
        return;
    }
    if (!in.opened) {
        if (result == 0) {
            end_incoming(in);
            return;
        }
        in.opened = true;
    }
}

void serve_incoming(Incoming& in) {
    if (in.gone || in.busy) return;
    const peer::ReadState state = peer::read_waiting(in.descriptor, in.reader);
    if (late(in, Clock::now())) {
        end_incoming(in);
        return;
    }
    while (!in.gone) {
        std::optional<peer::WireMessage> message = in.reader.next_message();
        if (!message) break;
        answer(in, *message);
    }
    if (state == peer::ReadState::closed || in.reader.damaged()) end_incoming(in);
}

// Every descriptor of this process's listening side that is worth a look.
std::vector<int> listening_descriptors() {
    std::vector<int> found;
    for (auto& l : links().listeners) found.push_back(l->descriptor);
    for (auto& in : links().incoming)
        if (!in->gone && !in->busy) found.push_back(in->descriptor);
    return found;
}

// Waits until `descriptor` is ready for `events` or the deadline passes,
// answering what arrives for this process's own windows meanwhile.
bool wait_for(int descriptor, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
        if (left < 0) return false;
        std::vector<pollfd> fds;
        fds.push_back({descriptor, events, 0});
        for (int fd : listening_descriptors()) fds.push_back({fd, POLLIN, 0});
        const int ready = poll(fds.data(), fds.size(), static_cast<int>(std::ceil(left)));
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        if (fds[0].revents != 0) return true;
        for (std::size_t i = 1; i < fds.size(); ++i)
            if (fds[i].revents != 0) serve_peer_descriptor(fds[i].fd);
    }
}

}  // namespace

// --- the listening side -------------------------------------------------------

bool listen_for_peers(Window top_level, Window target, MessageId id, std::string_view base_folder) {
    if (!is_top_level(top_level)) return false;
    if (Listener* existing = listener_of(top_level)) {
        existing->target = target;
        existing->id = id;
        return true;
    }
    const std::string folder = peer::socket_folder(base_folder);
    if (folder.empty()) return false;
    const std::string path = folder + std::to_string(getpid()) + "-" + std::to_string(links().next_serial++) + ".sock";
    const int fd = peer::listen_at(path);
    if (fd < 0) return false;
    auto listener = std::make_unique<Listener>();
    listener->top_level = top_level;
    listener->target = target;
    listener->id = id;
    listener->descriptor = fd;
    listener->path = path;
    if (Backend* b = backend()) b->publish_address(top_level, path);
    watch(fd);
    links().listeners.push_back(std::move(listener));
    return true;
}

std::string peer_address(Window top_level) {
    const Listener* listener = listener_of(top_level);
    return listener ? listener->path : std::string();
}

std::optional<PeerWindow> peer_at(Point screen) {
    Backend* b = backend();
    return b ? b->peer_at(screen) : std::nullopt;
}

std::string_view peer_payload() { return links().payload; }

bool peer_connection_opened() { return links().payload_opened; }

void serve_peer_descriptor(int descriptor) {
    close_late_connections();
    for (auto& l : links().listeners) {
        if (l->descriptor == descriptor) {
            take_connections(*l);
            return;
        }
    }
    // Answering may add and remove connections: look the connection up by
    // descriptor, then keep it by pointer (the records do not move).
    Incoming* found = nullptr;
    for (auto& in : links().incoming)
        if (!in->gone && in->descriptor == descriptor) found = in.get();
    if (found) serve_incoming(*found);
    sweep();
}

void close_peer_listener(Window top_level) {
    auto& all = links().listeners;
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& l) { return l->top_level == top_level; });
    if (it == all.end()) return;
    for (auto& in : links().incoming)
        if (in->top_level == top_level) end_incoming(*in);
    unwatch((*it)->descriptor);
    peer::close_descriptor((*it)->descriptor);
    unlink((*it)->path.c_str());
    all.erase(it);
    sweep();
}

void close_all_peer_links() {
    while (!links().listeners.empty()) close_peer_listener(links().listeners.front()->top_level);
    for (auto& in : links().incoming) end_incoming(*in);
    sweep();
}

// --- the sending side -----------------------------------------------------------

struct PeerConnection::Pending {
    peer::MessageReader reader;
};

PeerConnection::PeerConnection(int descriptor) : m_descriptor(descriptor), m_pending(std::make_unique<Pending>()) {}

PeerConnection::~PeerConnection() { close(); }

std::unique_ptr<PeerConnection> PeerConnection::open(const PeerWindow& peer) {
    const int fd = peer::connect_to(peer.address);
    if (fd < 0) return nullptr;
    return std::unique_ptr<PeerConnection>(new PeerConnection(fd));
}

void PeerConnection::close() {
    peer::close_descriptor(m_descriptor);
    m_descriptor = -1;
}

std::optional<Result> PeerConnection::send(MessageId id, Param first, Param second, std::string_view payload,
                                           double timeout_seconds) {
    if (m_descriptor < 0 || payload.size() > peer::max_payload) return std::nullopt;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout_seconds));
    const std::string bytes = peer::encode_message(id, first, second, payload);
    std::size_t written = 0;
    for (;;) {
        if (!peer::write_some(m_descriptor, bytes, written)) break;
        if (written == bytes.size()) break;
        if (!wait_for(m_descriptor, POLLOUT, deadline)) break;
    }
    while (written == bytes.size()) {
        if (std::optional<std::int64_t> answer = m_pending->reader.next_answer()) return static_cast<Result>(*answer);
        if (!wait_for(m_descriptor, POLLIN, deadline)) break;
        const peer::ReadState state = peer::read_waiting(m_descriptor, m_pending->reader);
        if (std::optional<std::int64_t> answer = m_pending->reader.next_answer()) return static_cast<Result>(*answer);
        if (state == peer::ReadState::closed) break;
    }
    close();
    return std::nullopt;
}

}  // namespace platform::win

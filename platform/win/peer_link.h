// Program windows of other processes of this program, spoken to with
// numbered messages as windows of one's own are, but over a local socket.
//
// A top-level window that listens owns a socket in the user's own socket
// folder (owner-only; peer_socket.h) and publishes its path on its native
// window through the backend. Another process finds the window under a
// screen point (peer_at), opens a connection to it and sends messages with
// two parameters and a payload; each is answered with the result of the
// receiving window's procedure. Only connections whose other end runs as
// the same user are made or taken.
//
// The first message of a connection is its opening: answered 0, the
// listener closes the connection. A connection that brings no complete
// message within 2 s of its opening or of its last answer is closed; at
// most 8 connections in the middle of a message are kept per window, and
// quiet ones never keep a sender out. Only the message number the listener was
// set up for reaches its window; any other ends the connection.
//
// While a sender waits for an answer, the messages arriving for this
// process's own listening windows are answered (as a window that sends to
// another still answers what is sent to it), so two program windows of one
// process can talk, and two that send to each other at once do not wait on
// each other.
//
//   listen_for_peers(frame, child, 25067);     // in the receiving process
//   ...
//   if (auto peer = peer_at(screen)) {           // in the sending process
//       if (auto link = PeerConnection::open(*peer)) {
//           std::optional<Result> answer = link->send(25067, 1, 0, {}, 1.0);
//           ...
//       }
//   }
// and in the child's procedure: case 25067: ... peer_payload() ...
#pragma once

#include "platform/win/backend.h"
#include "platform/win/types.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::win {

// Makes `top_level` reachable by other processes: messages numbered `id`
// that arrive are sent to `target`. False when no socket could be made
// (then no other process can reach it). Ends when the top-level window is
// destroyed. A second call for the window changes the target and number.
// The socket folder is made below `base_folder` when given, else below the
// user's runtime folder (peer_socket.h).
bool listen_for_peers(Window top_level, Window target, MessageId id, std::string_view base_folder = {});
// The address `top_level` listens on; empty when it does not.
std::string peer_address(Window top_level);
// The published window under a screen point (Backend::peer_at).
std::optional<PeerWindow> peer_at(Point screen);
// The payload of the message from another process being sent to a window
// now; empty outside such a call.
std::string_view peer_payload();
// Whether that message came on a connection whose opening message was
// taken (answered other than 0) before: a later step of an exchange the
// receiver agreed to. False for an opening and outside such a call.
bool peer_connection_opened();

class PeerConnection {
public:
    // A connection to a listening window; null when it cannot be reached,
    // is not a socket of this user, or is not run by this user.
    static std::unique_ptr<PeerConnection> open(const PeerWindow& peer);
    ~PeerConnection();
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    // Sends a message and waits at most `timeout_seconds` for its answer.
    // nullopt when none came in time or the connection ended; the
    // connection is closed then and every later send gives nullopt.
    std::optional<Result> send(MessageId id, Param first, Param second, std::string_view payload,
                               double timeout_seconds);
    bool is_open() const { return m_descriptor >= 0; }

private:
    explicit PeerConnection(int descriptor);
    void close();

    int m_descriptor = -1;
    struct Pending;
    std::unique_ptr<Pending> m_pending;
};

}  // namespace platform::win

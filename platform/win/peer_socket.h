// Local stream sockets between processes of this program, used by the peer
// link (peer_link.h): the owner-only folder they live in, listening and
// connecting with the other end's user checked, and the framing of the
// messages and answers that travel on a connection.
//
// Every socket is non-blocking and closed on exec; writes never raise
// SIGPIPE.
#pragma once

#include "platform/win/types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::win::peer {

// The longest payload a message may carry; a longer one ends the connection.
inline constexpr std::size_t max_payload = 16 * 1024;

// --- the folder and the sockets ---------------------------------------------
// The folder of this user's sockets, "<base>/quirelta4817-<uid>/": made
// owner-only when missing, refused (empty result) when it is a link, not a
// folder, or another user's. The base is `base` when given, else the
// user's runtime folder ($XDG_RUNTIME_DIR) when it is an absolute folder,
// else "/tmp".
std::string socket_folder(std::string_view base = {});

// A listening socket at `path`, its file owner-only (a stale file of that
// name is replaced). -1 on failure.
int listen_at(const std::string& path);
// A connection to the listening socket at `path`; -1 unless that is a
// socket file of this user whose listener runs as this user, or when it
// cannot take a connection at once.
int connect_to(const std::string& path);
// True when the process at the other end of a connection runs as this
// program's user.
bool same_user(int descriptor);
void close_descriptor(int descriptor);

// --- framing ------------------------------------------------------------------
struct WireMessage {
    MessageId id = 0;
    std::int64_t first = 0;
    std::int64_t second = 0;
    std::string payload;
};

std::string encode_message(MessageId id, std::int64_t first, std::int64_t second, std::string_view payload);
std::string encode_answer(std::int64_t result);

// Collects the bytes of a connection and cuts whole messages (or answers)
// out of them. A stream that breaks the framing (a wrong mark, a payload
// longer than max_payload) is damaged for good.
class MessageReader {
public:
    void feed(std::string_view bytes);
    std::optional<WireMessage> next_message();
    std::optional<std::int64_t> next_answer();
    bool damaged() const { return m_damaged; }
    // Bytes have come that no message or answer taken so far used.
    bool holds_bytes() const { return !m_bytes.empty(); }
    // A whole message is waiting to be taken.
    bool holds_message() const;

private:
    std::string m_bytes;
    bool m_damaged = false;
};

// Writes what the connection takes now of `bytes` from `written` on and
// advances `written`; false when the connection is broken.
bool write_some(int descriptor, std::string_view bytes, std::size_t& written);

// What a read found.
enum class ReadState { data, nothing_yet, closed };
// Reads what is waiting into `reader`. What arrived before the end of the
// connection stays in the reader, also when the state is closed.
ReadState read_waiting(int descriptor, MessageReader& reader);

}  // namespace platform::win::peer

// The peer link: the framing of messages, two listening windows of one
// process talking, the rules of a connection, the window under a point, the
// owner-only socket folder, a listener that never answers, and (as root) the
// sockets and connections of another user refused.
#include "headless_fixture.h"

#include "platform/win/peer_link.h"
#include "platform/win/peer_socket.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace win_testing {
namespace {

namespace peer = platform::win::peer;

// The one message number the receiver is registered for; a connection that sends another is ended.
constexpr MessageId kTransfer = 25067;

// ---- framing ---------------------------------------------------------------------

TEST(PeerFraming, CutsWholeMessagesHoweverTheBytesArrive) {
    // The negative number checks that the sign survives, and the quotes and commas that no
    // character of the payload is taken for a separator. The second message has no payload, so it
    // has to be complete with its header alone.
    const std::string one = peer::encode_message(kTransfer, 3, -7, "1,20,\"a,b\"");
    const std::string two = peer::encode_message(kTransfer, 4, 0, "");
    struct Case {
        const char* what;
        std::size_t piece;  // bytes per feed; 0: all at once
    } cases[] = {{"at once", 0}, {"byte by byte", 1}, {"in odd pieces", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer::MessageReader reader;
        const std::string bytes = one + two;
        // A piece of 0 becomes the full length, so the loop runs once. In the other cases the last
        // piece may be shorter, as substr stops at the end of the string.
        const std::size_t step = c.piece ? c.piece : bytes.size();
        std::vector<peer::WireMessage> got;
        for (std::size_t at = 0; at < bytes.size(); at += step) {
            // The reader is emptied after every feed, since one feed may complete no message, one,
            // or both at once.
            reader.feed(std::string_view(bytes).substr(at, step));
            while (auto m = reader.next_message()) got.push_back(*m);
        }
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].id, kTransfer);
        EXPECT_EQ(got[0].first, 3);
        EXPECT_EQ(got[0].second, -7);
        EXPECT_EQ(got[0].payload, "1,20,\"a,b\"");
        EXPECT_EQ(got[1].first, 4);
        EXPECT_EQ(got[1].payload, "");
        EXPECT_FALSE(reader.damaged());
    }
    peer::MessageReader answers;
    answers.feed(peer::encode_answer(2) + peer::encode_answer(-1));
    EXPECT_EQ(answers.next_answer(), 2);
    EXPECT_EQ(answers.next_answer(), -1);
    EXPECT_EQ(answers.next_answer(), std::nullopt);
}

TEST(PeerFraming, ABrokenStreamIsDamagedForGood) {
    // Three ways to spoil a stream: a wrong first byte, a length above the limit, and a flood with
    // no message in it, five times the size of the largest one.
    std::string wrong_mark = peer::encode_message(kTransfer, 1, 0, "x");
    wrong_mark[0] = 'X';
    std::string too_long = peer::encode_message(kTransfer, 1, 0, "");
    const auto length = static_cast<std::uint32_t>(peer::max_payload + 1);
    // The length stands in bytes 24 to 27, which makes the header 28 bytes long. Just the number
    // is changed, so the reader has to refuse it without waiting for that much payload.
    too_long.replace(24, 4, reinterpret_cast<const char*>(&length), 4);
    const std::string flood(5 * (peer::max_payload + 28), 'Q');
    for (const std::string& bytes : {wrong_mark, too_long, flood}) {
        peer::MessageReader reader;
        reader.feed(bytes);
        // A good message after the damage must not be returned: the reader does not search for a
        // new start, as it could no longer tell where one message ends.
        reader.feed(peer::encode_message(kTransfer, 2, 0, "fine"));
        EXPECT_EQ(reader.next_message(), std::nullopt);
        EXPECT_TRUE(reader.damaged());
    }
}

// ---- windows of one process --------------------------------------------------------

class PeerLink : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // A sender at the left, a listening receiver at the right with a
        // child window that takes the messages.
        m_sender = frame({0, 0, 400, 300});
        m_receiver = frame({400, 0, 800, 300});
        m_target = child(m_receiver, {0, 0, 400, 300});
        handle(m_target, kTransfer, [this](Param first, Param second) -> Result {
            m_payloads.push_back(std::string(peer_payload()));
            m_opened.push_back(peer_connection_opened());
            return first == 1 ? m_opening_answer : first * 10 + second;
        });
        ASSERT_TRUE(listen_for_peers(m_receiver, m_target, kTransfer, m_root.path()));
    }

    // The point lies in the receiver's half of the screen, which starts at x 400. The result is
    // null when no listening window is there or the connection fails, so callers check it first.
    std::unique_ptr<PeerConnection> connect_to_receiver() {
        const std::optional<PeerWindow> peer = peer_at({500, 100});
        return peer ? PeerConnection::open(*peer) : nullptr;
    }

    testing_support::TempFolder m_root;
    Window m_sender = Window::none;
    Window m_receiver = Window::none;
    Window m_target = Window::none;
    Result m_opening_answer = 2;
    std::vector<std::string> m_payloads;
    std::vector<bool> m_opened;
};

// A plain local socket connected to the receiver, which sends what the
// test makes it send; -1 when it cannot connect now (a full backlog: the
// receiver takes connections only while a sender waits for an answer).
int raw_connection(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether the other end closed the connection (nothing is ever answered
// to these).
bool closed_by_receiver(int fd) {
    char byte;
    const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

// Connections that only connect never keep a sender out, however many.
TEST_F(PeerLink, QuietConnectionsNeverKeepASenderOut) {
    std::vector<int> quiet;
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 6; ++i)
            if (const int fd = raw_connection(peer_address(m_receiver)); fd >= 0) quiet.push_back(fd);
        auto link = connect_to_receiver();
        ASSERT_TRUE(link);
        EXPECT_EQ(link->send(kTransfer, 1, 0, {}, 1.0), 2) << round;
    }
    EXPECT_GE(quiet.size(), 40u);
    for (int fd : quiet) close(fd);
}

// Eight connections stopped in the middle of a message hold their places
// until their two seconds for a message pass, and are closed then.
TEST_F(PeerLink, AConnectionWithoutACompleteMessageIsClosed) {
    const std::string half = peer::encode_message(kTransfer, 1, 0, "payload").substr(0, 10);
    std::vector<int> stuck;
    for (int i = 0; i < 8; ++i) {
        const int fd = raw_connection(peer_address(m_receiver));
        ASSERT_GE(fd, 0) << i;
        ASSERT_EQ(::send(fd, half.data(), half.size(), MSG_NOSIGNAL), static_cast<ssize_t>(half.size()));
        stuck.push_back(fd);
    }
    // Each try lets the receiver take and read its connections, until the
    // stuck ones are closed (or the bound of the wait passes).
    const auto all_closed = [&] {
        return std::all_of(stuck.begin(), stuck.end(), [](int fd) { return closed_by_receiver(fd); });
    };
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!all_closed() && std::chrono::steady_clock::now() < bound) {
        auto link = connect_to_receiver();
        ASSERT_TRUE(link);
        link->send(kTransfer, 1, 0, {}, 0.05);
    }
    EXPECT_TRUE(all_closed());
    for (int fd : stuck) close(fd);
    auto link = connect_to_receiver();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->send(kTransfer, 1, 0, {}, 1.0), 2);
}

// A later step reaches the window as one of an agreed exchange only on the
// connection whose opening the window took.
TEST_F(PeerLink, OnlyAnOpenedConnectionCarriesLaterSteps) {
    auto opened = connect_to_receiver();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->send(kTransfer, 1, 0, {}, 1.0), 2);
    EXPECT_EQ(opened->send(kTransfer, 3, 4, "line", 1.0), 34);
    auto fresh = connect_to_receiver();
    ASSERT_TRUE(fresh);
    fresh->send(kTransfer, 3, 4, "line", 1.0);
    EXPECT_EQ(m_opened, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(peer_connection_opened());
}

TEST_F(PeerLink, MessagesReachTheListeningWindowWithTheirPayloadAndAreAnswered) {
    auto link = connect_to_receiver();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->send(kTransfer, 1, 0, {}, 1.0), 2);
    // No loop is run in this test although the receiver is in the same process: send itself comes
    // back with the handler's answer.
    EXPECT_EQ(link->send(kTransfer, 3, 4, "1,20,100,\"\",\"title\"", 1.0), 34);
    EXPECT_EQ(link->send(kTransfer, 4, 0, {}, 1.0), 40);
    EXPECT_EQ(m_payloads, (std::vector<std::string>{"", "1,20,100,\"\",\"title\"", ""}));
    EXPECT_EQ(peer_payload(), "");
    EXPECT_EQ(receivers(kTransfer), (std::vector<Window>(3, m_target)));
}

TEST_F(PeerLink, AConnectionEndsWhenItsOpeningIsRefusedOrItSendsAnotherNumber) {
    m_opening_answer = 0;
    auto refused = connect_to_receiver();
    ASSERT_TRUE(refused);
    // The refusal still arrives as the answer 0; after it the connection is closed. The next send
    // gives no answer, and the payload count of 1 shows that it never reached the handler.
    EXPECT_EQ(refused->send(kTransfer, 1, 0, {}, 1.0), 0);
    EXPECT_EQ(refused->send(kTransfer, 3, 0, "1,20", 1.0), std::nullopt);
    EXPECT_FALSE(refused->is_open());
    EXPECT_EQ(m_payloads.size(), 1u);

    m_opening_answer = 2;
    auto other_number = connect_to_receiver();
    ASSERT_TRUE(other_number);
    // A foreign number is not passed to the window at all, and it costs the connection: the proper
    // opening sent after it fails too.
    EXPECT_EQ(other_number->send(10086, 1, 0, {}, 1.0), std::nullopt);
    EXPECT_TRUE(received(10086).empty());
    EXPECT_EQ(other_number->send(kTransfer, 1, 0, {}, 1.0), std::nullopt);

    auto too_long = connect_to_receiver();
    ASSERT_TRUE(too_long);
    EXPECT_EQ(too_long->send(kTransfer, 1, 0, std::string(peer::max_payload + 1, 'x'), 1.0), std::nullopt);
    // Still 1, from the refused opening at the start: neither the late opening nor the payload one
    // byte over the limit was delivered.
    EXPECT_EQ(m_payloads.size(), 1u);
}

TEST_F(PeerLink, TheWindowUnderThePointIsTheTopmostPublishedOne) {
    const std::optional<PeerWindow> found = peer_at({500, 100});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->address, peer_address(m_receiver));
    EXPECT_EQ(peer_at({100, 100}), std::nullopt) << "the sender does not listen";
    EXPECT_EQ(peer_at({900, 100}), std::nullopt) << "no window";
    // The popup belongs to the sender and does not listen. It covers the point at x 500, so the
    // receiver below must not be found through it, while x 700 lies beyond its right edge at 550.
    create_window("probe", "box", Style::popup | Style::visible, {450, 50, 550, 150}, m_sender);
    EXPECT_EQ(peer_at({500, 100}), std::nullopt) << "a popup covers it";
    EXPECT_TRUE(peer_at({700, 100}));
}

TEST_F(PeerLink, SocketsLiveInAnOwnerOnlyFolderAndGoWithTheirWindow) {
    const std::string path = peer_address(m_receiver);
    const std::string folder = m_root.path() + "quirelta4817-" + std::to_string(geteuid()) + "/";
    ASSERT_EQ(path.rfind(folder, 0), 0u) << path;
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    destroy_window(m_receiver);
    EXPECT_NE(lstat(path.c_str(), &st), 0) << "the socket file stays behind";
    EXPECT_EQ(peer_address(m_receiver), "");

    // A folder of that name that is a link is not used.
    testing_support::TempFolder other;
    const std::string elsewhere = other.mkdir("elsewhere");
    ASSERT_EQ(symlink(elsewhere.c_str(), (other.path() + "quirelta4817-" + std::to_string(geteuid())).c_str()), 0);
    EXPECT_FALSE(listen_for_peers(m_sender, m_sender, kTransfer, other.path()));
    EXPECT_EQ(peer::socket_folder(other.path()), "");
}

TEST_F(PeerLink, AListenerThatNeverAnswersIsGivenUp) {
    // A socket that takes connections into its backlog and never reads.
    const std::string path = peer::socket_folder(m_root.path()) + "silent.sock";
    const int silent = peer::listen_at(path);
    ASSERT_GE(silent, 0);
    auto link = PeerConnection::open(PeerWindow{0, path});
    ASSERT_TRUE(link);
    EXPECT_EQ(link->send(kTransfer, 1, 0, {}, 0.2), std::nullopt);
    EXPECT_FALSE(link->is_open());
    peer::close_descriptor(silent);
    EXPECT_EQ(PeerConnection::open(PeerWindow{0, m_root.path() + "missing.sock"}), nullptr);
}

// ---- another user (needs root to be one) ----------------------------------------------

constexpr uid_t kNobody = 65534;

// Tests the condition up to 500 times with 10 ms between, about five seconds, and returns false
// after that so that a stuck child process cannot hang the run.
bool wait_until(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(PeerLink, AnotherUsersListenerIsNotSpokenTo) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a listener as another user";
    testing_support::TempFolder shared;
    // The child gives up root before it makes its socket, so the folder has to be writable for
    // other users.
    ASSERT_EQ(chmod(shared.path().c_str(), 0777), 0);
    const std::string path = shared.path() + "other.sock";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const pid_t child = fork();
    if (child == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. The child leaves by _exit, so it does not run the test framework's own ending
        // a second time.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) _exit(3);
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    ASSERT_TRUE(wait_until([&] { return access(path.c_str(), F_OK) == 0; }));
    // Its socket file is not this user's...
    EXPECT_EQ(PeerConnection::open(PeerWindow{0, path}), nullptr);
    // ...and when it is made to look like one, the process behind it is not.
    ASSERT_EQ(chown(path.c_str(), geteuid(), getegid()), 0);
    // The file now has the right owner, so this refusal can come just from looking at who runs the
    // process at the other end.
    EXPECT_EQ(PeerConnection::open(PeerWindow{0, path}), nullptr);
    kill(child, SIGKILL);
    // Waiting after the kill collects the child, which would otherwise remain as a zombie.
    waitpid(child, nullptr, 0);
}

TEST_F(PeerLink, AnotherUsersConnectionIsNotAnswered) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
    // The folder and file permissions keep other users out; opened up, the
    // check of the connecting process still does.
    const std::string path = peer_address(m_receiver);
    // 0711 lets other users pass through the two folders without listing them, and 0666 on the
    // socket gives the write permission that Linux asks for when connecting.
    ASSERT_EQ(chmod(m_root.path().c_str(), 0711), 0);
    ASSERT_EQ(chmod(path.substr(0, path.rfind('/')).c_str(), 0711), 0);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const std::string opening = peer::encode_message(kTransfer, 1, 0, "");
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(3);
        // MSG_NOSIGNAL turns a connection that is already closed into an error code; SIGPIPE would
        // kill the child before it could report by its exit code.
        if (::send(fd, opening.data(), opening.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(opening.size())) _exit(4);
        char answer[16];
        // The end of the connection (reset: the opening was left unread),
        // without an answer.
        const ssize_t n = recv(fd, answer, sizeof answer, 0);
        // Exit code 0 stands for a connection ended without a byte; an answer makes n positive and
        // gives 5. The other codes tell which step before it failed.
        _exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 5);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    // The listener is in this process, so it has to be pumped while the child waits. WNOHANG keeps
    // waitpid from blocking, which would leave both sides waiting for each other.
    ASSERT_TRUE(wait_until([&] {
        pump();
        return waitpid(child, &status, WNOHANG) == child;
    }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(m_payloads.empty());
}

}  // namespace
}  // namespace win_testing

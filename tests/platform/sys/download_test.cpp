/*
 * Runs the downloader and the remote file query against small servers on the loopback interface.
 * One server answers each connection with a canned response and records the request; the other
 * lets clients connect and stays silent. Each download goes to a temporary folder, and the tests
 * then compare the returned status, the destination's content and the names left in the folder.
 * The rule behind most of them is that a failed transfer leaves an existing destination untouched
 * and no partial file beside it.
 */
#include "platform/sys/download.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace sys = platform::sys;
using testing_support::TempFolder;

const sys::DownloadLimits kLimits{10, 30};

// Serves one fixed response to each connection on 127.0.0.1 and keeps the
// requests it received.
class OneResponseServer {
public:
    // The port in the zeroed address is 0, so the kernel picks a free one and getsockname reads it
    // back for url(). Tests can therefore run side by side without agreeing on a port.
    explicit OneResponseServer(std::string response) : m_response(std::move(response)) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, in the constructor body: by now the listener is ready and all members
        // exist, including the mutex and the request text declared after the thread.
        m_thread = std::thread([this] { serve(); });
    }
    // The order matters: the listener is closed only after the join, so the thread never calls
    // accept on a descriptor number that has been closed and perhaps reused.
    ~OneResponseServer() {
        shutdown(m_listener, SHUT_RDWR);  // wakes the accept
        m_thread.join();
        close(m_listener);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Call after the transfer has ended.
    std::string requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void serve() {
        for (;;) {
            int client = accept(m_listener, nullptr, nullptr);
            // The way out of the loop: accept fails once the destructor has shut the listener
            // down.
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            // A request may arrive in several pieces, so reading goes on until the blank line that
            // ends the headers. No body is awaited, as GET and HEAD requests carry none here.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            {
                std::lock_guard lock(m_mutex);
                m_requests += request;
            }
            // MSG_NOSIGNAL keeps a client that has already hung up from ending the test process
            // with SIGPIPE. That happens by design when a download is refused midway, so the
            // result is not checked.
            send(client, m_response.data(), m_response.size(), MSG_NOSIGNAL);
            // Closing also marks the end of the body for responses that announce no length.
            close(client);
        }
    }

    // Set before the thread starts and only read afterwards, so it needs no lock, unlike
    // m_requests.
    std::string m_response;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::string m_requests;
};

// The announced length is separate from the body so that a case can lie about it: "half" with a
// claim of 100 looks like a connection lost after 4 bytes.
std::string http_response(const std::string& status, const std::string& body, std::size_t claimed_length) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(claimed_length) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Gives the entries in directory order, without those that start with a dot. A folder that cannot
// be opened gives an empty list, the same as an empty folder.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

struct DownloadCase {
    const char* name;
    std::string response;
    bool ok;
    long http_code;
    // Either the new body or the "old copy" written beforehand, depending on whether the transfer
    // counts as a success.
    std::string destination_after;
};

TEST(DownloadFile, ReplacesTheDestinationOnlyAfterACompleteSuccess) {
    // A 204 with no body is still a success and empties the destination. The truncated case keeps
    // its code of 200 but fails, so the code alone does not decide.
    const DownloadCase cases[] = {
        {"complete", http_response("200 OK", "20260301\r\n", 10), true, 200, "20260301\r\n"},
        {"empty body", http_response("204 No Content", "", 0), true, 204, ""},
        {"not found", http_response("404 Not Found", "gone", 4), false, 404, "old copy"},
        {"server error", http_response("500 Internal Server Error", "", 0), false, 500, "old copy"},
        {"truncated body", http_response("200 OK", "half", 100), false, 200, "old copy"},
    };
    for (const DownloadCase& c : cases) {
        TempFolder temp;
        std::string destination = temp.write("manual.txt", "old copy");
        OneResponseServer server(c.response);
        sys::DownloadStatus status =
            sys::download_file(server.url("/quireltaupdate/quirelta_manual.txt"), destination, kLimits);
        EXPECT_EQ(status.ok, c.ok) << c.name << ": " << status.message;
        EXPECT_EQ(status.http_code, c.http_code) << c.name;
        // The message is empty exactly when the download succeeded.
        EXPECT_EQ(status.message.empty(), c.ok) << c.name;
        EXPECT_EQ(temp.read("manual.txt"), c.destination_after) << c.name;
        EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{"manual.txt"}) << c.name;
    }
}

// A download larger than its limit is refused: by its announced length
// before any data, or, without one, at the first byte beyond the limit.
// Nothing of it is left, and the destination stays as it was.
TEST(DownloadFile, RefusesMoreThanItsLimit) {
    // Exactly as long as the limit in the first three cases, so one more byte is the smallest
    // excess.
    const std::string signature(64, 's');
    const std::string unannounced = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    struct SizeCase {
        const char* name;
        std::string response;
        std::uint64_t most;
        bool ok;
    };
    // The limit itself is still allowed. The endless case offers 8 MiB against a limit of 1 MiB
    // without announcing a length, so only counting the received bytes can stop it.
    const SizeCase cases[] = {
        {"exactly the limit", http_response("200 OK", signature, 64), 64, true},
        {"one byte more announced", http_response("200 OK", signature + "s", 65), 64, false},
        {"one byte more unannounced", unannounced + signature + "s", 64, false},
        {"an endless server", unannounced + std::string(8 << 20, 'x'), 1 << 20, false},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::string destination = temp.write("downsoft.exe.sig", "old copy");
        OneResponseServer server(c.response);
        sys::DownloadLimits limits = kLimits;
        limits.most_bytes = c.most;
        const sys::DownloadStatus status = sys::download_file(server.url("/x.sig"), destination, limits);
        EXPECT_EQ(status.ok, c.ok) << status.message;
        EXPECT_EQ(temp.read("downsoft.exe.sig"), c.ok ? signature : "old copy");
        EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{"downsoft.exe.sig"});
        // The remaining checks concern refusals only.
        if (c.ok) continue;
        EXPECT_TRUE(status.too_large);
        EXPECT_NE(status.message.find("larger than " + std::to_string(c.most) + " bytes"), std::string::npos)
            << status.message;
    }
}

TEST(DownloadFile, AsksPastAnyCache) {
    TempFolder temp;
    OneResponseServer server(http_response("200 OK", "x", 1));
    ASSERT_TRUE(sys::download_file(server.url("/a.txt"), temp / "a.txt", kLimits));
    // The blank after the path makes sure that nothing, such as a query added to get round a
    // cache, follows it.
    EXPECT_NE(server.requests().find("GET /a.txt "), std::string::npos) << server.requests();
    EXPECT_NE(server.requests().find("Cache-Control: no-cache"), std::string::npos) << server.requests();
}

// A server that takes the connection and never answers: the caller is
// still asked again and again (its window stays alive), can stop the
// transfer, and without a stop the limit ends it.
class SilentServer {
public:
    // The kernel completes connections for a listening socket by itself, so the client connects
    // and sends its request, then waits for an answer that does not come.
    SilentServer() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);  // connections wait in the backlog, never accepted
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_listener); }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    int m_listener = -1;
    int m_port = 0;
};

TEST(DownloadFile, ASilentServerLeavesTheCallerInChargeAndEndsAtTheLimit) {
    TempFolder temp;
    SilentServer server;
    int asked = 0;
    sys::DownloadStatus stopped = sys::download_file(server.url("/slow"), temp / "slow", kLimits,
                                                     [&](std::uint64_t, std::uint64_t) { return ++asked < 3; });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(asked, 3);
    EXPECT_NE(stopped.message.find("cancelled"), std::string::npos) << stopped.message;
    EXPECT_TRUE(names_in(temp.path()).empty());

    asked = 0;
    // This callback always agrees to go on, so only the second limit, cut from 30 to 0.5, can end
    // the transfer.
    sys::DownloadStatus timed_out = sys::download_file(server.url("/slow"), temp / "slow", {10, 0.5},
                                                       [&](std::uint64_t, std::uint64_t) { return ++asked > 0; });
    EXPECT_FALSE(timed_out);
    // No status line was received, so there is no code to report.
    EXPECT_EQ(timed_out.http_code, 0);
    EXPECT_NE(timed_out.message.find("timed out"), std::string::npos) << timed_out.message;
    EXPECT_GE(asked, 2);
    EXPECT_TRUE(names_in(temp.path()).empty());
}

TEST(DownloadFile, NoServerIsAFailureWithoutHttpCode) {
    TempFolder temp;
    std::string url;
    {
        // Created only to learn a port that was free a moment ago. Its empty response is not sent
        // to anyone, and the URL outlives the server.
        OneResponseServer closed("");
        url = closed.url("/x");
    }  // the port is closed again
    sys::DownloadStatus status = sys::download_file(url, temp / "x", kLimits);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.http_code, 0);
    EXPECT_NE(status.message.find(url), std::string::npos) << status.message;
    EXPECT_TRUE(names_in(temp.path()).empty());
}

TEST(DownloadFile, OnlyWebAddressesAreFetched) {
    TempFolder temp;
    // The file exists and is readable, so the failure has to come from the address scheme and not
    // from a missing source.
    std::string secret = temp.write("secret", "private");
    sys::DownloadStatus status = sys::download_file("file://" + secret, temp / "copy", kLimits);
    EXPECT_FALSE(status);
    EXPECT_FALSE(platform::fs::exists(temp / "copy"));
}

TEST(QueryRemoteFile, ReportsSizeAndLastModified) {
    // The announced size has no body behind it, which suits a HEAD request: the size must come
    // from the header.
    OneResponseServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n"
        "Last-Modified: Sun, 01 Mar 2026 09:00:00 GMT\r\nConnection: close\r\n\r\n");
    sys::RemoteFileInfo info = sys::query_remote_file(server.url("/quireltaupdate/quirelta_manual.pdf"), 30.0);
    ASSERT_TRUE(info.status) << info.status.message;
    EXPECT_EQ(info.size, 1234);
    // Midnight UTC on 1 March 2026 in seconds, plus nine hours, scaled to nanoseconds.
    EXPECT_EQ(info.last_modified, (1772323200LL + 9 * 3600) * 1'000'000'000LL);
    EXPECT_NE(server.requests().find("HEAD /quireltaupdate/quirelta_manual.pdf "), std::string::npos);
}

TEST(QueryRemoteFile, MissingFileIsAFailure) {
    OneResponseServer server(http_response("404 Not Found", "", 0));
    sys::RemoteFileInfo info = sys::query_remote_file(server.url("/none"), 30.0);
    EXPECT_FALSE(info.status);
    EXPECT_EQ(info.status.http_code, 404);
    // The 404 response announces a length of 0, yet the size stays -1, so a failed query cannot be
    // taken for an empty file.
    EXPECT_EQ(info.size, -1);
}

}  // namespace

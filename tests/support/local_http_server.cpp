/*
 * Runs a small HTTP server on the loopback address for tests. One background thread accepts
 * connections and answers them one after another, while the test sets replies and reads request
 * counts from its own thread; m_mutex guards what the two share. A path without a reply gets a 404
 * but is counted too.
 */
#include "tests/support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

const char* reason_of(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    default: return "Status";
    }
}

}  // namespace

// The address is zeroed, so port 0 asks the kernel for a free port and getsockname reads back
// which one it chose. The thread starts last, when listener and port are ready.
LocalHttpServer::LocalHttpServer() {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    shutdown(m_listener, SHUT_RDWR);  // wakes the accept
    // The thread may still add to m_held, so it has to end before the held connections are closed.
    m_thread.join();
    close(m_listener);
    for (int held : m_held) close(held);
}

std::string LocalHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void LocalHttpServer::set(const std::string& path, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

int LocalHttpServer::requests(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_counts.find(path);
    return found == m_counts.end() ? 0 : found->second;
}

void LocalHttpServer::serve() {
    for (;;) {
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        answer(client);
    }
}

void LocalHttpServer::answer(int client) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const auto first = request.find(' ');
    const auto second = request.find(' ', first + 1);
    const std::string path =
        first == std::string::npos || second == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
    Reply reply{404, "", {}, false};
    {
        // Counting comes before sending, so a client that has its answer also finds its request
        // counted.
        std::lock_guard lock(m_mutex);
        ++m_counts[path];
        if (const auto found = m_replies.find(path); found != m_replies.end()) reply = found->second;
        // A silent reply keeps the connection open without an answer until the server is
        // destroyed.
        if (reply.silent) {
            m_held.push_back(client);
            return;
        }
    }
    // An announced length that differs from the body's lets a test imitate a transfer that breaks
    // off early.
    const std::size_t length = reply.announced_length.value_or(reply.body.size());
    const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason_of(reply.status) +
                             "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
    const std::string response = head + reply.body;
    std::size_t sent = 0;
    while (sent < response.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    close(client);
}

}  // namespace testing_support

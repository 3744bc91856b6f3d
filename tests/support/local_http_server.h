// A small web server for tests, listening on 127.0.0.1 at a free port only
// for the life of the object. Each path answers as set: a status with a
// body, a body broken off before its announced length, or silence (the
// connection is taken and never answered). Paths not set answer 404.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // Announced in Content-Length when it differs from the body's
        // size: the connection closes after the body, short of it.
        std::optional<std::size_t> announced_length;
        bool silent = false;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT", the base address to give the program.
    std::string base() const;
    void set(const std::string& path, Reply reply);
    void set(const std::string& path, std::string body) { set(path, Reply{200, std::move(body), {}, false}); }
    // How many requests for the path arrived.
    int requests(const std::string& path) const;

private:
    void serve();
    void answer(int client);

    int m_listener = -1;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, int> m_counts;
    std::vector<int> m_held;  // silent connections, closed at the end
    std::thread m_thread;
};

}  // namespace testing_support

#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on 127.0.0.1 for web request tests: answers GETs by path from a table,
// one connection at a time, and closes each connection after its answer.
class Loopback_Http_Server
{
public:
    Loopback_Http_Server();
    ~Loopback_Http_Server();
    Loopback_Http_Server(const Loopback_Http_Server&) = delete;
    Loopback_Http_Server& operator=(const Loopback_Http_Server&) = delete;

    void Set_Route(const std::string& path, int status, const std::string& body);
    // Requests for this path are read and never answered (until the server stops).
    void Set_Silent(const std::string& path);

    int Port() const { return Listen_Port; }
    std::string Url(const std::string& path) const;
    std::vector<std::string> Requested_Paths() const;

    // A loopback port that nothing listens on.
    static int Unused_Port();

private:
    struct Route
    {
        int Status = 200;
        std::string Body;
        bool Silent = false;
    };

    int Listen_Socket = -1;
    int Listen_Port = 0;
    std::atomic<bool> Stopping{false};
    mutable std::mutex Mutex;
    std::map<std::string, Route> Routes;
    std::vector<std::string> Paths;
    std::vector<int> Held_Open;
    std::thread Worker;

    void Serve();
    void Answer(int connection);
};

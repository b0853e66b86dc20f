/*
 * Answers requests on a background thread while the test thread sets routes and reads back what
 * was asked for. The constructor binds and listens before it starts Serve, which accepts
 * connections and hands them to Answer one by one. Routes and Paths are shared by the two threads
 * and guarded by Mutex. Both waiting loops wake every 20 ms to look at Stopping, which is how the
 * destructor gets the thread to end.
 */
#include "support/Loopback_Http_Server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace
{
// Returns a bound socket that is not yet listening and that the caller must close. On failure it
// throws, leaving no descriptor open.
int Bound_Loopback_Socket(int& port)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    // getsockname below reads back which one it was.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

const char* Reason(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}
} // namespace

Loopback_Http_Server::Loopback_Http_Server()
{
    // The port is known and connections can queue before the thread exists, so a client may
    // connect as soon as the constructor returns.
    Listen_Socket = Bound_Loopback_Socket(Listen_Port);
    listen(Listen_Socket, 16);
    Worker = std::thread([this] { Serve(); });
}

Loopback_Http_Server::~Loopback_Http_Server()
{
    // The join comes before any close, so the worker never polls a closed descriptor, and
    // Held_Open can then be read without the lock.
    Stopping = true;
    Worker.join();
    for (int fd : Held_Open)
        close(fd);
    close(Listen_Socket);
}

int Loopback_Http_Server::Unused_Port()
{
    int port = 0;
    int fd = Bound_Loopback_Socket(port);
    // Bound but never listening: connections are refused while we hold it.
    static std::vector<int> kept;
    // The sockets are kept until the process ends, so the system cannot hand the port to someone
    // else in the meantime.
    kept.push_back(fd);
    return port;
}

void Loopback_Http_Server::Set_Route(const std::string& path, int status, const std::string& body)
{
    std::lock_guard lock(Mutex);
    // Replaces any earlier route for the path, a silent one included. The match is exact, so a
    // query string is part of the path.
    Routes[path] = Route{status, body, false};
}

void Loopback_Http_Server::Set_Silent(const std::string& path)
{
    std::lock_guard lock(Mutex);
    Routes[path] = Route{0, "", true};
}

std::string Loopback_Http_Server::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(Listen_Port) + path;
}

std::vector<std::string> Loopback_Http_Server::Requested_Paths() const
{
    // The copy is made under the lock. Paths are recorded before the answer is sent, so a client
    // that has its answer will find its request here.
    std::lock_guard lock(Mutex);
    return Paths;
}

void Loopback_Http_Server::Serve()
{
    while (!Stopping)
    {
        pollfd waiting{Listen_Socket, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0)
            continue;
        int connection = accept(Listen_Socket, nullptr, nullptr);
        if (connection >= 0)
            Answer(connection);
    }
}

void Loopback_Http_Server::Answer(int connection)
{
    std::string request;
    char buffer[4096];
    // The whole text is searched each time, because the blank line that ends the headers may be
    // split between two reads.
    while (request.find("\r\n\r\n") == std::string::npos && !Stopping)
    {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0)
            continue;
        ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<size_t>(got));
    }
    std::string path;
    size_t first_space = request.find(' ');
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from 4 are taken: "/a".
    // Without a second space the rest of the text is taken.
    if (first_space != std::string::npos)
        path = request.substr(first_space + 1, request.find(' ', first_space + 1) - first_space - 1);

    Route route{404, "not found", false};
    {
        // The route is copied under the lock, so a slow send does not block the test thread.
        std::lock_guard lock(Mutex);
        Paths.push_back(path);
        auto it = Routes.find(path);
        if (it != Routes.end())
            route = it->second;
        if (route.Silent)
        {
            // The connection now belongs to Held_Open and stays open, so the client waits instead
            // of seeing a close.
            Held_Open.push_back(connection);
            return;
        }
    }
    std::string answer =
        "HTTP/1.1 " + std::to_string(route.Status) + " " + Reason(route.Status) +
        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(route.Body.size()) +
        "\r\nConnection: close\r\n\r\n" + route.Body;
    size_t sent = 0;
    while (sent < answer.size())
    {
        // send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error here, where SIGPIPE would end the test process.
        ssize_t wrote = send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            break;
        sent += static_cast<size_t>(wrote);
    }
    close(connection);
}

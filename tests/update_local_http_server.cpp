#include "update_local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {

// Applies to each wait for more data, not to the request as a whole.
constexpr int RequestTimeoutMs = 5000;
constexpr std::size_t MaxRequestBytes = 64 * 1024;

const char* ReasonPhrase(int Status) {
    switch (Status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The length is passed in rather than taken from a body, so a route can announce more or less than
// it sends. Extra must consist of whole lines ending in "\r\n", because the blank line that ends
// the header follows it directly.
std::string Header(int Status, std::size_t ContentLength, const std::string& Extra = {}) {
    return "HTTP/1.1 " + std::to_string(Status) + " " + ReasonPhrase(Status) +
           "\r\nContent-Length: " + std::to_string(ContentLength) +
           "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n" + Extra + "\r\n";
}

} // namespace

TLocalHttpServer::TLocalHttpServer() {
    // A proxy named in the environment must not see the tests' requests.
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
    Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Listener < 0 || pipe2(StopPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create the test server's sockets");
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below reads back which it was.
    Address.sin_port = 0;
    socklen_t Length = sizeof Address;
    if (bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        listen(Listener, 16) != 0 ||
        getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    Port = ntohs(Address.sin_port);
    // Started last, because Serve uses the listener and the pipe at once. Clients may connect
    // before it runs: listen has been called, so they wait in the queue.
    Thread = std::thread([this] { Serve(); });
}

// The byte is never read, so the pipe stays readable and wakes each later wait as well: first the
// one inside a connection, then the one in Serve. The descriptors are closed only after the join,
// when the thread can no longer use them.
TLocalHttpServer::~TLocalHttpServer() {
    const char Stop = 1;
    (void)!write(StopPipe[1], &Stop, 1);
    Thread.join();
    close(Listener);
    close(StopPipe[0]);
    close(StopPipe[1]);
}

std::string TLocalHttpServer::Url(const std::string& Path) const {
    return "http://127.0.0.1:" + std::to_string(Port) + Path;
}

// Bytes has a meaning for each kind: how much to send before a stall or cut, the length to declare
// for an overlong answer, or the piece size for a slow one.
TLocalHttpServer::TRoute TLocalHttpServer::Route(TKind Kind, int Status, std::string Body,
                                                 std::string Location, std::size_t Bytes,
                                                 std::chrono::milliseconds Pause) {
    TRoute Result;
    Result.Kind = Kind;
    Result.Status = Status;
    Result.Body = std::move(Body);
    Result.Location = std::move(Location);
    Result.Bytes = Bytes;
    Result.Pause = Pause;
    return Result;
}

void TLocalHttpServer::AddRoute(const std::string& Path, TRoute Route) {
    std::lock_guard Lock(Mutex);
    // Adding a path again replaces its earlier route.
    Routes[Path] = std::move(Route);
}

void TLocalHttpServer::ServeFile(const std::string& Path, std::string Body) {
    AddRoute(Path, Route(TKind::File, 200, std::move(Body)));
}
void TLocalHttpServer::ServeStatus(const std::string& Path, int Status) {
    AddRoute(Path, Route(TKind::Status, Status));
}
void TLocalHttpServer::ServeRedirect(const std::string& Path, std::string Location) {
    AddRoute(Path, Route(TKind::Redirect, 302, {}, std::move(Location)));
}
// SentBytes must not exceed the body's size, here and in ServeCut, because Respond sends that many
// bytes of it without checking.
void TLocalHttpServer::ServeStall(const std::string& Path, std::string Body,
                                  std::size_t SentBytes) {
    AddRoute(Path, Route(TKind::Stall, 200, std::move(Body), {}, SentBytes));
}
void TLocalHttpServer::ServeCut(const std::string& Path, std::string Body, std::size_t SentBytes) {
    AddRoute(Path, Route(TKind::Cut, 200, std::move(Body), {}, SentBytes));
}
void TLocalHttpServer::ServeGarbage(const std::string& Path, std::string Bytes) {
    AddRoute(Path, Route(TKind::Garbage, 200, std::move(Bytes)));
}
void TLocalHttpServer::ServeOverlong(const std::string& Path, std::string Body,
                                     std::size_t DeclaredLength) {
    AddRoute(Path, Route(TKind::Overlong, 200, std::move(Body), {}, DeclaredLength));
}
// PieceBytes must be above zero, or the sending loop would not advance.
void TLocalHttpServer::ServeSlowly(const std::string& Path, std::string Body,
                                   std::size_t PieceBytes, std::chrono::milliseconds Pause) {
    AddRoute(Path, Route(TKind::Slowly, 200, std::move(Body), {}, PieceBytes, Pause));
}

// Returns a copy made under the lock, so the caller can look through it while the thread goes on
// recording.
std::vector<std::string> TLocalHttpServer::Requests() const {
    std::lock_guard Lock(Mutex);
    return Received;
}

bool TLocalHttpServer::Stopping() const {
    pollfd Stop{StopPipe[0], POLLIN, 0};
    return poll(&Stop, 1, 0) > 0;
}

void TLocalHttpServer::Serve() {
    for (;;) {
        pollfd Waiting[2] = {{Listener, POLLIN, 0}, {StopPipe[0], POLLIN, 0}};
        if (poll(Waiting, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Looked at before the listener, so waiting clients do not delay a stop.
        if (Waiting[1].revents != 0)
            return;
        const int Client = accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (Client < 0)
            continue;
        HandleConnection(Client);
        close(Client);
    }
}

// A request that stalls, breaks off or grows too long is dropped without an answer; the caller
// closes the connection either way.
void TLocalHttpServer::HandleConnection(int Client) {
    std::string Request;
    while (Request.find("\r\n\r\n") == std::string::npos) {
        pollfd Waiting[2] = {{Client, POLLIN, 0}, {StopPipe[0], POLLIN, 0}};
        if (poll(Waiting, 2, RequestTimeoutMs) <= 0 || Waiting[1].revents != 0)
            return;
        char Buffer[4096];
        const ssize_t Got = recv(Client, Buffer, sizeof Buffer, 0);
        if (Got <= 0 || Request.size() > MaxRequestBytes)
            return;
        Request.append(Buffer, static_cast<std::size_t>(Got));
    }
    // "GET <target> HTTP/1.1"
    const std::size_t TargetStart = Request.find(' ');
    // If there is no first space, TargetStart + 1 wraps round to 0 and this search finds nothing
    // either, so the check below covers both.
    const std::size_t TargetEnd = Request.find(' ', TargetStart + 1);
    if (TargetStart == std::string::npos || TargetEnd == std::string::npos)
        return;
    // For "GET /f?a=1&b=2 HTTP/1.1" the spaces are at 3 and 14, so the target is the 10 characters
    // from position 4.
    const std::string Target = Request.substr(TargetStart + 1, TargetEnd - TargetStart - 1);

    TRoute Chosen = Route(TKind::Status, 404);
    {
        // The target is recorded before the answer goes out, so a client that has its answer also
        // finds its request in Requests(). The route is copied to let the lock go before sending,
        // which can take long.
        std::lock_guard Lock(Mutex);
        Received.push_back(Target);
        if (const auto Found = Routes.find(Target); Found != Routes.end())
            Chosen = Found->second;
    }
    Respond(Client, Chosen);
}

bool TLocalHttpServer::SendAll(int Client, const char* Data, std::size_t Size) {
    while (Size > 0) {
        // send may accept only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error here; otherwise SIGPIPE could end the whole test program.
        const ssize_t Sent = send(Client, Data, Size, MSG_NOSIGNAL);
        if (Sent < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        Data += Sent;
        Size -= static_cast<std::size_t>(Sent);
    }
    return true;
}

// Keeps the connection open and silent. Whatever the client still sends is read and dropped,
// because unread data would hide its hang-up.
void TLocalHttpServer::WaitForHangUpOrStop(int Client) {
    for (;;) {
        pollfd Waiting[2] = {{Client, POLLIN, 0}, {StopPipe[0], POLLIN, 0}};
        if (poll(Waiting, 2, -1) < 0 && errno == EINTR)
            continue;
        if (Waiting[1].revents != 0)
            return;
        char Buffer[256];
        if (recv(Client, Buffer, sizeof Buffer, 0) <= 0)
            return;
    }
}

void TLocalHttpServer::Respond(int Client, const TRoute& Route) {
    const std::string& Body = Route.Body;
    switch (Route.Kind) {
    case TKind::File: {
        const std::string Head = Header(200, Body.size());
        SendAll(Client, Head.data(), Head.size()) && SendAll(Client, Body.data(), Body.size());
        break;
    }
    case TKind::Status: {
        const std::string Text = ReasonPhrase(Route.Status);
        const std::string Head = Header(Route.Status, Text.size());
        SendAll(Client, Head.data(), Head.size()) && SendAll(Client, Text.data(), Text.size());
        break;
    }
    case TKind::Redirect: {
        const std::string Head = Header(302, 0, "Location: " + Route.Location + "\r\n");
        SendAll(Client, Head.data(), Head.size());
        break;
    }
    case TKind::Stall:
    case TKind::Cut: {
        // The header promises the whole body, but only Route.Bytes of it follow. With a body of
        // 1000 and 40 bytes sent, a stall leaves the client waiting for 960 more, while a cut goes
        // straight on to the shutdown.
        const std::string Head = Header(200, Body.size());
        if (SendAll(Client, Head.data(), Head.size()) &&
            SendAll(Client, Body.data(), Route.Bytes) && Route.Kind == TKind::Stall)
            WaitForHangUpOrStop(Client);
        break;
    }
    case TKind::Garbage:
        SendAll(Client, Body.data(), Body.size());
        break;
    case TKind::Overlong: {
        const std::string Head = Header(200, Route.Bytes);
        SendAll(Client, Head.data(), Head.size()) && SendAll(Client, Body.data(), Body.size());
        break;
    }
    case TKind::Slowly: {
        const std::string Head = Header(200, Body.size());
        if (!SendAll(Client, Head.data(), Head.size()))
            break;
        // A body of 1000000 in pieces of 65536 goes out as 15 full pieces and a last one of 16960.
        // The stop is checked before each piece, so the destructor need not wait for the whole
        // body.
        for (std::size_t Sent = 0; Sent < Body.size() && !Stopping(); Sent += Route.Bytes) {
            const std::size_t Piece = std::min(Route.Bytes, Body.size() - Sent);
            if (!SendAll(Client, Body.data() + Sent, Piece))
                break;
            std::this_thread::sleep_for(Route.Pause);
        }
        break;
    }
    }
    shutdown(Client, SHUT_WR);
}

/*
 * Answers HTTP requests on the loopback from a table of scripted routes, among them stalled, cut,
 * oversized and malformed answers, so that a client can be tried against them. The Serve methods
 * store a TRoute under its path; for a connection, HandleConnection reads the request head,
 * records the target, copies the matching route and lets Respond play it out. Routes and Received
 * are shared between the test and the server's thread, so Mutex guards both. A route has to be
 * added before it is requested, or the answer is 404.
 */
#include "tests/update/LocalHttpServer.h"

#include "tests/support/TestEnvironment.h"

namespace {

// Bounds one wait for data, not the whole request: the time starts afresh after each piece
// received.
constexpr int RequestTimeoutMs = 5000;
constexpr std::size_t MaxRequestBytes = 64 * 1024;

// Also supplies the body of a Status route. A code not listed, such as 503, gives "HTTP/1.1 503
// Status".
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

// ContentLength is only what the client is told and is not compared with any body, which the Cut,
// Stall and Overlong routes rely on. Extra must consist of whole header lines, each ending in
// CRLF, because the final CRLF here closes the head.
std::string Header(int Status, std::size_t ContentLength, const std::string& Extra = {}) {
    return "HTTP/1.1 " + std::to_string(Status) + " " + ReasonPhrase(Status) +
           "\r\nContent-Length: " + std::to_string(ContentLength) +
           "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n" + Extra + "\r\n";
}

} // namespace

TLocalHttpServer::TLocalHttpServer() {
    // A proxy named in the environment must not see the tests' requests.
    SetEnvironmentValue("no_proxy", "127.0.0.1");
    // Clients differ in which spelling they read, so both are set.
    SetEnvironmentValue("NO_PROXY", "127.0.0.1");
    Server.Start([this](TSocketHandle Client) { HandleConnection(Client); });
}

TLocalHttpServer::~TLocalHttpServer() = default;

// Path is appended unescaped, so the text given to a Serve method also works here.
std::string TLocalHttpServer::Url(const std::string& Path) const {
    return "http://127.0.0.1:" + std::to_string(Server.LocalPort()) + Path;
}

// The meaning of Bytes depends on Kind: how much of Body to send for Stall and Cut, the declared
// length for Overlong, the piece size for Slowly. Other kinds ignore it.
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

// Adding a path again replaces its route, so a test can change an answer between two requests.
void TLocalHttpServer::AddRoute(const std::string& Path, TRoute Route) {
    std::lock_guard Lock(Mutex);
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
// SentBytes must not exceed Body's size, since Respond sends that many bytes straight from Body's
// memory. The same holds for ServeCut.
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
// PieceBytes must be above zero, as it is the step of the sending loop.
void TLocalHttpServer::ServeSlowly(const std::string& Path, std::string Body,
                                   std::size_t PieceBytes, std::chrono::milliseconds Pause) {
    AddRoute(Path, Route(TKind::Slowly, 200, std::move(Body), {}, PieceBytes, Pause));
}

// Returns a copy made under the lock, so the caller can go through it while further requests
// arrive.
std::vector<std::string> TLocalHttpServer::Requests() const {
    std::lock_guard Lock(Mutex);
    return Received;
}

void TLocalHttpServer::HandleConnection(TSocketHandle Client) {
    std::string Request;
    // The head may arrive in several pieces, so the whole text is searched again after each. A
    // request body is not waited for.
    while (Request.find("\r\n\r\n") == std::string::npos) {
        const int Ready = WaitReadable({Client, Server.StopSignal()}, RequestTimeoutMs);
        // Bit 2 stands for the second handle in the list, the stop signal; a stop wins even if the
        // client has sent data too.
        if (Ready <= 0 || (Ready & 2) != 0)
            return;
        char Buffer[4096];
        const long Got = ReceiveSome(Client, Buffer, sizeof Buffer);
        // The size is tested before appending, so Request can exceed the limit by up to one
        // buffer, 4096 bytes.
        if (Got <= 0 || Request.size() > MaxRequestBytes)
            return;
        Request.append(Buffer, static_cast<std::size_t>(Got));
    }
    // "GET <target> HTTP/1.1"
    const std::size_t TargetStart = Request.find(' ');
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, giving the six characters "/a?b=1".
    // Without any space, npos + 1 wraps to 0 and this search fails as well.
    const std::size_t TargetEnd = Request.find(' ', TargetStart + 1);
    if (TargetStart == std::string::npos || TargetEnd == std::string::npos)
        return;
    const std::string Target = Request.substr(TargetStart + 1, TargetEnd - TargetStart - 1);

    TRoute Chosen = Route(TKind::Status, 404);
    {
        // The lock covers only the lookup and the copy. Holding it during Respond would block
        // AddRoute and Requests for as long as a stalled or slow answer lasts.
        std::lock_guard Lock(Mutex);
        // Recorded before answering, so a client that has its response will find its target in
        // Requests, even for a 404.
        Received.push_back(Target);
        if (const auto Found = Routes.find(Target); Found != Routes.end())
            Chosen = Found->second;
    }
    Respond(Client, Chosen);
}

// SendSome may take only part of the data, hence the loop. False means the connection failed
// midway; a Size of 0 succeeds without sending.
bool TLocalHttpServer::SendAll(TSocketHandle Client, const char* Data, std::size_t Size) {
    while (Size > 0) {
        const long Sent = SendSome(Client, Data, Size);
        if (Sent <= 0)
            return false;
        Data += Sent;
        Size -= static_cast<std::size_t>(Sent);
    }
    return true;
}

// Waits without a time limit. Whatever the client still sends is read and dropped, so that its
// hang-up behind those bytes is noticed.
void TLocalHttpServer::WaitForHangUpOrStop(TSocketHandle Client) {
    for (;;) {
        const int Ready = WaitReadable({Client, Server.StopSignal()}, -1);
        if (Ready < 0 || (Ready & 2) != 0)
            return;
        char Buffer[256];
        if (ReceiveSome(Client, Buffer, sizeof Buffer) <= 0)
            return;
    }
}

void TLocalHttpServer::Respond(TSocketHandle Client, const TRoute& Route) {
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
        const std::string Head = Header(200, Body.size());
        // With a Body of 1000 bytes and Bytes at 400, the client is promised 1000 and gets 400.
        // Cut then goes on to the shutdown below, while Stall first holds the connection open.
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
        // A 10-byte Body in pieces of 4 goes out as 4, 4 and 2. Stopping is checked between
        // pieces, so a stop waits for at most one Pause here.
        for (std::size_t Sent = 0; Sent < Body.size() && !Server.Stopping(); Sent += Route.Bytes) {
            const std::size_t Piece = std::min(Route.Bytes, Body.size() - Sent);
            if (!SendAll(Client, Body.data() + Sent, Piece))
                break;
            std::this_thread::sleep_for(Route.Pause);
        }
        break;
    }
    }
    // The branches break rather than return, so sending is shut down after failed and partial
    // answers too.
    ShutdownSending(Client);
}

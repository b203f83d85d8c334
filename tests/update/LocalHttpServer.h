#pragma once

#include "tests/update/LoopbackServer.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A scripted HTTP/1.1 server for the update tests, on the loopback: one
// connection at a time, each closed after its response. Unknown paths get
// 404.
class TLocalHttpServer {
public:
    TLocalHttpServer();
    ~TLocalHttpServer();
    TLocalHttpServer(const TLocalHttpServer&) = delete;
    TLocalHttpServer& operator=(const TLocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>" followed by Path (which starts with "/").
    std::string Url(const std::string& Path) const;
    int LocalPort() const { return Server.LocalPort(); }

    // Routes; Path is the request target, query included.
    void ServeFile(const std::string& Path, std::string Body);
    void ServeStatus(const std::string& Path, int Status);
    void ServeRedirect(const std::string& Path, std::string Location);
    // Promises Body's length, sends its first SentBytes and then neither
    // sends nor closes until the client gives up or the server stops.
    void ServeStall(const std::string& Path, std::string Body, std::size_t SentBytes);
    // Promises Body's length, sends its first SentBytes and closes.
    void ServeCut(const std::string& Path, std::string Body, std::size_t SentBytes);
    // Sends Bytes as they are, in place of an HTTP response.
    void ServeGarbage(const std::string& Path, std::string Bytes);
    // Promises DeclaredLength bytes and sends all of Body, which is longer.
    void ServeOverlong(const std::string& Path, std::string Body, std::size_t DeclaredLength);
    // Sends Body in pieces of PieceBytes with Pause between them.
    void ServeSlowly(const std::string& Path, std::string Body, std::size_t PieceBytes,
                     std::chrono::milliseconds Pause);

    // The request targets received so far, in order.
    std::vector<std::string> Requests() const;

private:
    enum class TKind { File, Status, Redirect, Stall, Cut, Garbage, Overlong, Slowly };
    struct TRoute {
        TKind Kind = TKind::File;
        int Status = 200;
        std::string Body;
        std::string Location;
        std::size_t Bytes = 0;
        std::chrono::milliseconds Pause{0};
    };

    static TRoute Route(TKind Kind, int Status, std::string Body = {}, std::string Location = {},
                        std::size_t Bytes = 0,
                        std::chrono::milliseconds Pause = std::chrono::milliseconds(0));
    void AddRoute(const std::string& Path, TRoute Route);
    void HandleConnection(TSocketHandle Client);
    void Respond(TSocketHandle Client, const TRoute& Route);
    bool SendAll(TSocketHandle Client, const char* Data, std::size_t Size);
    void WaitForHangUpOrStop(TSocketHandle Client);

    mutable std::mutex Mutex;
    std::map<std::string, TRoute> Routes;
    std::vector<std::string> Received;
    // Last, so that its thread stops before the routes go.
    TLoopbackServer Server;
};

#pragma once

#include "TestSockets.h"

#include <memory>
#include <string>
#include <thread>

class TLocalHttpServer;

// The https face of a TLocalHttpServer, for the update tests: TLS on
// 127.0.0.1 at a port the system picks, one connection at a time, each
// request handed over to the plain server and its whole answer sent back.
// The certificate, for the address 127.0.0.1, is made afresh at start and
// signed by its own key, which never leaves memory; a client trusts it only
// when told to. Nothing leaves the machine. (Linux only: it needs OpenSSL.)
class TLocalHttpsServer {
public:
    explicit TLocalHttpsServer(const TLocalHttpServer& Plain);
    ~TLocalHttpsServer();
    TLocalHttpsServer(const TLocalHttpsServer&) = delete;
    TLocalHttpsServer& operator=(const TLocalHttpsServer&) = delete;

    // "https://127.0.0.1:<port>" followed by Path (which starts with "/").
    std::string Url(const std::string& Path) const;
    // The certificate in PEM form, for a client to trust.
    const std::string& CertificatePem() const { return Certificate; }

private:
    struct TTls;

    void HandleConnection(TSocketHandle Client);

    std::unique_ptr<TTls> Tls;
    std::string Certificate;
    int PlainPort = 0;
    TSocketHandle Listener = NoSocket;
    // A byte sent on [1] tells the serving thread to stop.
    TSocketHandle Stop[2] = {NoSocket, NoSocket};
    int Port = 0;
    std::thread Thread;
};

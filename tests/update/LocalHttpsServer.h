#pragma once

#include "tests/update/LoopbackServer.h"

#include <memory>
#include <string>

class TLocalHttpServer;

// The https face of a TLocalHttpServer, for the update tests: TLS on the
// loopback, one connection at a time, each request handed over to the plain
// server and its whole answer sent back.
// The certificate, for the address 127.0.0.1, is made afresh at start and
// signed by its own key, which never leaves memory; a client trusts it only
// when told to. (Linux only: it needs OpenSSL.)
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
    // Last, so that its thread stops before the TLS state goes.
    TLoopbackServer Server;
};

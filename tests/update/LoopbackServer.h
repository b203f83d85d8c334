#pragma once

#include "tests/support/TestSockets.h"

#include <functional>
#include <thread>

// What the tests' servers share: listening on 127.0.0.1 at a port the
// system picks, and one thread that takes one connection at a time until
// the server is destroyed. Nothing leaves the machine.
class TLoopbackServer {
public:
    using THandler = std::function<void(TSocketHandle Client)>;

    // Listens; throws std::runtime_error where the system refuses.
    TLoopbackServer();
    // Stops the thread (a handler waiting on StopSignal ends) and closes.
    ~TLoopbackServer();
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    // Serves every connection with Handle, on the server's thread; the
    // connection is closed when Handle returns.
    void Start(THandler Handle);

    int LocalPort() const { return Port; }
    // Readable once the server is stopping.
    TSocketHandle StopSignal() const { return Stop[0]; }
    bool Stopping() const { return WaitReadable({Stop[0]}, 0) > 0; }

private:
    TSocketHandle Listener = NoSocket;
    // A byte sent on [1] tells the serving thread to stop.
    TSocketHandle Stop[2] = {NoSocket, NoSocket};
    int Port = 0;
    std::thread Thread;
};

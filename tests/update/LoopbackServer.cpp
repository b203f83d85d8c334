/*
 * Accepts connections on one background thread and keeps a connected socket pair to wake it for
 * shutdown. The destructor signals and joins that thread before it closes the sockets, since the
 * thread uses them until it ends.
 */
#include "tests/update/LoopbackServer.h"

#include <stdexcept>

TLoopbackServer::TLoopbackServer() {
    if (!MakeSocketPair(Stop))
        throw std::runtime_error("cannot create the test server's sockets");
    Listener = ListenOnLoopback(Port);
    if (Listener == NoSocket) {
        CloseSocket(Stop[0]);
        CloseSocket(Stop[1]);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
}

TLoopbackServer::~TLoopbackServer() {
    // Without a call to Start there is no thread, and join would throw.
    if (Thread.joinable()) {
        const char Byte = 1;
        SendSome(Stop[1], &Byte, 1);
        Thread.join();
    }
    CloseSocket(Listener);
    CloseSocket(Stop[0]);
    CloseSocket(Stop[1]);
}

void TLoopbackServer::Start(THandler Handle) {
    Thread = std::thread(
        [this, Handle = std::move(Handle)] { ServeConnections(Listener, Stop[0], Handle); });
}

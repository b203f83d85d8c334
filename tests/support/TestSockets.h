#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// The little of the system's TCP sockets the test server needs, the same on
// every system.
using TSocketHandle = std::intptr_t;
inline constexpr TSocketHandle NoSocket = -1;

// A socket listening on 127.0.0.1 at a port the system picks, which goes to
// Port; NoSocket where there is none.
TSocketHandle ListenOnLoopback(int& Port);
TSocketHandle AcceptConnection(TSocketHandle Listener);
// Two connected sockets: what is sent on one is read on the other.
bool MakeSocketPair(TSocketHandle (&Pair)[2]);

// Waits until one of Sockets can be read, has hung up or has a connection
// waiting; a negative TimeoutMs waits for ever. Bit I of the result is set
// for Sockets[I]; 0 after the time-out, -1 on an error.
int WaitReadable(std::initializer_list<TSocketHandle> Sockets, int TimeoutMs);

// What one call moved; 0 when the peer closed, negative on an error.
long ReceiveSome(TSocketHandle Socket, char* Data, std::size_t Size);
long SendSome(TSocketHandle Socket, const char* Data, std::size_t Size);
void ShutdownSending(TSocketHandle Socket);
void CloseSocket(TSocketHandle Socket);

// A server's loop: hands each connection made to Listener to Handle, one at
// a time, and closes it after; returns once StopSignal can be read (or
// waiting fails).
template <typename THandler>
void ServeConnections(TSocketHandle Listener, TSocketHandle StopSignal, THandler&& Handle) {
    for (;;) {
        const int Ready = WaitReadable({Listener, StopSignal}, -1);
        if (Ready < 0 || (Ready & 2) != 0)
            return;
        const TSocketHandle Client = AcceptConnection(Listener);
        if (Client == NoSocket)
            continue;
        Handle(Client);
        CloseSocket(Client);
    }
}

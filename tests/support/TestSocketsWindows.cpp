/*
 * Implements the same socket calls on Winsock, converting between SOCKET and TSocketHandle at each
 * boundary. Winsock has to be started before its first use, which ListenOnLoopback sees to; the
 * other calls work on sockets that come from it or from a connection to it. The sockets created
 * here are not inheritable, so child processes do not hold them open.
 */
#include "tests/support/TestSockets.h"

#include <winsock2.h>

#include <ws2tcpip.h>

namespace {

bool SocketsReady() {
    // A static local is initialised once, even with several threads calling, so WSAStartup runs a
    // single time and later calls reuse its outcome.
    static const bool Ready = [] {
        WSADATA Data;
        return WSAStartup(MAKEWORD(2, 2), &Data) == 0;
    }();
    return Ready;
}

SOCKET AsSocket(TSocketHandle Handle) {
    return static_cast<SOCKET>(Handle);
}

TSocketHandle AsHandle(SOCKET Socket) {
    // Failure is mapped by name rather than left to the cast, so callers on either system compare
    // with NoSocket.
    return Socket == INVALID_SOCKET ? NoSocket : static_cast<TSocketHandle>(Socket);
}

} // namespace

TSocketHandle ListenOnLoopback(int& Port) {
    if (!SocketsReady())
        return NoSocket;
    const SOCKET Listener = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                       WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (Listener == INVALID_SOCKET)
        return NoSocket;
    // Port 0 asks bind for a free port, which getsockname then reports.
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int Length = sizeof Address;
    if (bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        listen(Listener, 16) != 0 ||
        getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length) != 0) {
        closesocket(Listener);
        return NoSocket;
    }
    Port = ntohs(Address.sin_port);
    return AsHandle(Listener);
}

TSocketHandle AcceptConnection(TSocketHandle Listener) {
    const SOCKET Client = accept(AsSocket(Listener), nullptr, nullptr);
    // Under Wine a send into a connection the client has dropped can wait for
    // ever; none of the server's sends may take longer than this.
    if (Client != INVALID_SOCKET) {
        const DWORD SendTimeoutMs = 5000;
        setsockopt(Client, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&SendTimeoutMs),
                   sizeof SendTimeoutMs);
    }
    return AsHandle(Client);
}

// Windows has no socketpair(): a loopback connection serves as one.
bool MakeSocketPair(TSocketHandle (&Pair)[2]) {
    // ListenOnLoopback comes first: it starts Winsock, which WSASocketW below needs, and gives the
    // port to connect to.
    int Port = 0;
    const TSocketHandle Listener = ListenOnLoopback(Port);
    if (Listener == NoSocket)
        return false;
    const SOCKET Out = WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0,
                                  WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Address.sin_port = htons(u_short(Port));
    // One thread can do both sides, because connect completes once the listener's queue has taken
    // the connection, before accept is called.
    bool Ok = Out != INVALID_SOCKET &&
              connect(Out, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0;
    const TSocketHandle In = Ok ? AcceptConnection(Listener) : NoSocket;
    // The listener has served its one connection and is closed whether or not that worked.
    CloseSocket(Listener);
    Ok = Ok && In != NoSocket;
    if (!Ok) {
        if (Out != INVALID_SOCKET)
            closesocket(Out);
        return false;
    }
    Pair[0] = In;
    Pair[1] = AsHandle(Out);
    return true;
}

int WaitReadable(std::initializer_list<TSocketHandle> Sockets, int TimeoutMs) {
    fd_set Readable;
    FD_ZERO(&Readable);
    for (const TSocketHandle Socket : Sockets)
        FD_SET(AsSocket(Socket), &Readable);
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500000. A negative
    // time-out never uses this value, since select then gets a null pointer and waits without
    // limit.
    timeval Timeout{TimeoutMs / 1000, (TimeoutMs % 1000) * 1000};
    // Winsock ignores select's first argument, so 0 does here.
    const int Count = select(0, &Readable, nullptr, nullptr, TimeoutMs < 0 ? nullptr : &Timeout);
    if (Count <= 0)
        return Count < 0 ? -1 : 0;
    int Ready = 0;
    // The bit number is the socket's place in the list, not its handle: the second socket sets bit
    // 1, value 2, which ServeConnections tests for its stop signal.
    int Index = 0;
    for (const TSocketHandle Socket : Sockets) {
        if (FD_ISSET(AsSocket(Socket), &Readable))
            Ready |= 1 << Index;
        ++Index;
    }
    return Ready;
}

long ReceiveSome(TSocketHandle Socket, char* Data, std::size_t Size) {
    return recv(AsSocket(Socket), Data, int(Size), 0);
}

long SendSome(TSocketHandle Socket, const char* Data, std::size_t Size) {
    return send(AsSocket(Socket), Data, int(Size), 0);
}

void ShutdownSending(TSocketHandle Socket) {
    shutdown(AsSocket(Socket), SD_SEND);
}

void CloseSocket(TSocketHandle Socket) {
    closesocket(AsSocket(Socket));
}

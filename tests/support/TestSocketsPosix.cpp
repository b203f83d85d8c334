/*
 * Implements the test server's socket calls on POSIX systems, with descriptors held in
 * TSocketHandle. Sockets made or accepted here are close-on-exec, so a child program does not keep
 * them open. Waiting, receiving and sending start again when a signal interrupts them, so callers
 * see only real errors.
 */
#include "tests/support/TestSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

TSocketHandle ListenOnLoopback(int& Port) {
    const int Listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Listener < 0)
        return NoSocket;
    // The zeroed address leaves the port at 0, which makes bind pick a free one; getsockname then
    // reads which.
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Length = sizeof Address;
    if (bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0 ||
        listen(Listener, 16) != 0 ||
        getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length) != 0) {
        close(Listener);
        return NoSocket;
    }
    Port = ntohs(Address.sin_port);
    return Listener;
}

TSocketHandle AcceptConnection(TSocketHandle Listener) {
    const int Client = accept4(int(Listener), nullptr, nullptr, SOCK_CLOEXEC);
    return Client < 0 ? NoSocket : Client;
}

bool MakeSocketPair(TSocketHandle (&Pair)[2]) {
    int Ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Ends) != 0)
        return false;
    Pair[0] = Ends[0];
    Pair[1] = Ends[1];
    return true;
}

int WaitReadable(std::initializer_list<TSocketHandle> Sockets, int TimeoutMs) {
    std::vector<pollfd> Waiting;
    for (const TSocketHandle Socket : Sockets)
        Waiting.push_back({int(Socket), POLLIN, 0});
    int Count;
    // An interrupted wait begins again with the full TimeoutMs.
    while ((Count = poll(Waiting.data(), Waiting.size(), TimeoutMs)) < 0 && errno == EINTR) {
    }
    if (Count <= 0)
        return Count;
    int Ready = 0;
    // Any event counts, not just POLLIN: poll also reports hang-ups and errors, and the caller
    // learns of those by reading.
    for (std::size_t I = 0; I < Waiting.size(); ++I)
        if (Waiting[I].revents != 0)
            Ready |= 1 << I;
    return Ready;
}

long ReceiveSome(TSocketHandle Socket, char* Data, std::size_t Size) {
    ssize_t Got;
    while ((Got = recv(int(Socket), Data, Size, 0)) < 0 && errno == EINTR) {
    }
    return long(Got);
}

long SendSome(TSocketHandle Socket, const char* Data, std::size_t Size) {
    ssize_t Sent;
    // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    while ((Sent = send(int(Socket), Data, Size, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return long(Sent);
}

void ShutdownSending(TSocketHandle Socket) {
    shutdown(int(Socket), SHUT_WR);
}

void CloseSocket(TSocketHandle Socket) {
    close(int(Socket));
}

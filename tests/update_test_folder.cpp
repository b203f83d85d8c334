/*
 * Finds a port that was free a moment ago and makes repeatable test data.
 */
#include "update_test_folder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

int UnusedLocalPort() {
    const int Socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t Length = sizeof Address;
    bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address);
    getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length);
    close(Socket);
    return ntohs(Address.sin_port);
}

std::string PatternBytes(std::size_t Size) {
    std::string Bytes(Size, '\0');
    // I * 131 alone would repeat every 256 bytes; I / 251 shifts it, so byte 0 is 0 but byte 256
    // is 1.
    for (std::size_t I = 0; I < Size; ++I)
        Bytes[I] = static_cast<char>((I * 131 + I / 251) & 0xFF);
    return Bytes;
}

/*
 * Gives tests names, ports and bytes of their own.
 */
#include "tests/update/TestFolder.h"

#include "tests/support/TestSockets.h"

#include <atomic>
#include <random>

int UnusedLocalPort() {
    int Port = 0;
    const TSocketHandle Socket = ListenOnLoopback(Port);
    if (Socket != NoSocket)
        CloseSocket(Socket);
    return Port;
}

std::string UniqueTestName(const std::string& Prefix) {
    static std::atomic<int> Counter{0};
    // Drawn once per process, so it separates processes, while the counter separates calls.
    static const unsigned Process = std::random_device{}();
    return Prefix + std::to_string(Process) + "-" + std::to_string(++Counter);
}

std::string PatternBytes(std::size_t Size) {
    std::string Bytes(Size, '\0');
    // I / 251 keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is 1.
    for (std::size_t I = 0; I < Size; ++I)
        Bytes[I] = static_cast<char>((I * 131 + I / 251) & 0xFF);
    return Bytes;
}

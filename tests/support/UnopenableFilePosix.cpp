/*
 * Binds a Unix domain socket at Path, since open() fails on a socket whoever asks. Where a step
 * fails, Handle stays NoHandle and Made() is false.
 */
#include "tests/support/UnopenableFile.h"

#include <QFile>

#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

TUnopenableFile::TUnopenableFile(const QString& Path) {
    const QByteArray Name = QFile::encodeName(Path);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    // A name that fills sun_path is refused as well, which leaves a zero byte after it.
    if (std::size_t(Name.size()) >= sizeof Address.sun_path)
        return;
    std::copy(Name.begin(), Name.end(), Address.sun_path);
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (Socket < 0)
        return;
    if (::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) != 0) {
        ::close(Socket);
        return;
    }
    Handle = Socket;
}

TUnopenableFile::~TUnopenableFile() {
    if (Handle != NoHandle)
        ::close(int(Handle));
}

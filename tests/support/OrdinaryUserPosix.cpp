/*
 * Forks a child that gives up root if it has it and runs Steps, while the parent reads the pipe to
 * its end and cuts the text into lines.
 */
#include "tests/support/OrdinaryUser.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

std::vector<std::string> LinesFromOrdinaryUser(const std::function<void(std::FILE*)>& Steps) {
    constexpr uid_t Nobody = 65534;
    constexpr gid_t NoGroup = 65534;
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return {"skip\tno pipe"};
    // Otherwise the child would inherit unwritten output and might print it again.
    std::fflush(nullptr);
    const pid_t Child = fork();
    if (Child == 0) {
        close(Pipe[0]);
        std::FILE* Out = fdopen(Pipe[1], "w");
        // Groups go first: once the user id is changed, the right to change them is lost.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(NoGroup, NoGroup, NoGroup) != 0 ||
             setresuid(Nobody, Nobody, Nobody) != 0))
            std::fprintf(Out, "skip\tcannot change to user id %u: %s\n", unsigned(Nobody),
                         std::strerror(errno));
        else
            Steps(Out);
        std::fflush(Out);
        // Skips the exit handlers and static destructors copied from the test program.
        _exit(0);
    }
    // While this end stayed open, read would never report the end.
    close(Pipe[1]);
    std::string Text;
    char Buffer[4096];
    for (ssize_t N; (N = read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
        Text.append(Buffer, std::size_t(N));
    close(Pipe[0]);
    int Status = 0;
    waitpid(Child, &Status, 0);
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    for (std::size_t End; (End = Text.find('\n', Start)) != std::string::npos; Start = End + 1)
        Lines.push_back(Text.substr(Start, End - Start));
    if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        Lines.push_back("child ended abnormally");
    return Lines;
}

/*
 * Starts a program with posix_spawn, collects its output and waits for its end under a deadline.
 * Standard output comes through a pipe read while the program runs; standard error is read from a
 * temporary file afterwards. A pipe or a start that fails returns the untouched result, with
 * Status -1 and no text.
 */
#include "tests/support/RunCommand.h"

#include "tests/support/TestDeadline.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

extern char** environ;

namespace {

// This process's environment with Command's variables put in place.
std::vector<std::string> ChildEnvironment(const TCommand& Command) {
    std::vector<std::string> Result;
    for (char** Entry = environ; *Entry; ++Entry) {
        const std::string Text = *Entry;
        bool Replaced = false;
        // The "=" is part of the comparison, so that setting LANG does not drop LANGUAGE.
        for (const auto& [Name, Value] : Command.Environment)
            Replaced = Replaced || Text.rfind(Name + "=", 0) == 0;
        if (!Replaced)
            Result.push_back(Text);
    }
    for (const auto& [Name, Value] : Command.Environment)
        Result.push_back(Name + "=" + Value);
    return Result;
}

// The pointers lead into Texts, which must outlive them and stay unchanged. The closing null marks
// the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& Texts) {
    std::vector<char*> Result;
    for (std::string& Text : Texts)
        Result.push_back(Text.data());
    Result.push_back(nullptr);
    return Result;
}

} // namespace

TCommandResult RunCommand(const TCommand& Command) {
    TCommandResult Result;
    int Pipe[2];
    // Close-on-exec keeps the pipe's own descriptors out of the program; the copy made on standard
    // output does not carry the flag.
    if (pipe2(Pipe, O_CLOEXEC) != 0)
        return Result;
    // By convention the first argument is the program itself.
    std::vector<std::string> Arguments{Command.Program};
    Arguments.insert(Arguments.end(), Command.Arguments.begin(), Command.Arguments.end());
    std::vector<std::string> Environment = ChildEnvironment(Command);
    std::vector<char*> Argv = Pointers(Arguments);
    std::vector<char*> Envp = Pointers(Environment);

    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    // Standard error goes to a file of its own, read once the command ends,
    // so that neither stream can fill up while the other is read.
    std::FILE* Errors = std::tmpfile();
    // Without a temporary file the error output is dropped and Err stays empty.
    if (Errors)
        posix_spawn_file_actions_adddup2(&Actions, fileno(Errors), STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&Actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t Child = -1;
    // The path is used as given, with no search through PATH.
    const int Spawned =
        posix_spawn(&Child, Command.Program.c_str(), &Actions, nullptr, Argv.data(), Envp.data());
    posix_spawn_file_actions_destroy(&Actions);
    // The parent's copy of the write end must go, or the read loop would never see the end.
    close(Pipe[1]);
    if (Spawned != 0) {
        close(Pipe[0]);
        if (Errors)
            std::fclose(Errors);
        return Result;
    }
    // Till the child has ended, but before it is reaped: its id is not
    // another process's while the deadline may still kill it.
    std::optional<TDeadline> Deadline;
    Deadline.emplace(CommandPatience, "the command " + Command.Program,
                     [Child] { kill(Child, SIGKILL); });
    char Buffer[4096];
    for (;;) {
        const ssize_t Got = read(Pipe[0], Buffer, sizeof Buffer);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got <= 0)
            break;
        Result.Out.append(Buffer, std::size_t(Got));
    }
    close(Pipe[0]);
    siginfo_t Ended{};
    while (waitid(P_PID, id_t(Child), &Ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    // Disarmed before waitpid frees the process id.
    Deadline.reset();
    int Raw = 0;
    while (waitpid(Child, &Raw, 0) < 0 && errno == EINTR) {
    }
    // An end by signal, such as the deadline's SIGKILL, gives -1.
    Result.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
    if (Errors) {
        // The program wrote through a shared file offset, which now stands at the end.
        std::rewind(Errors);
        while (const std::size_t Got = std::fread(Buffer, 1, sizeof Buffer, Errors))
            Result.Err.append(Buffer, Got);
        std::fclose(Errors);
    }
    return Result;
}

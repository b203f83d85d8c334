/*
 * Runs a command as a Windows child process and returns its exit status with its standard output
 * and standard error as bytes. The arguments are quoted into one command line and the environment
 * is merged into one block before CreateProcessW starts the child. Output is read from a pipe
 * while the child runs, errors from a temporary file once it has ended. A deadline thread
 * terminates a child that runs too long, and that thread must be gone before the process handle is
 * closed.
 */
#include "tests/support/RunCommand.h"

#include "tests/support/TestDeadline.h"

#include "text/WideText.h"

#include <windows.h>

#include <cwchar>
#include <map>
#include <optional>

namespace {

// One argument quoted the way CommandLineToArgvW and the C runtime read it
// back: backslashes count only before a quote.
void AppendQuoted(std::wstring& Line, const std::wstring& Argument) {
    Line += L'"';
    // Backslashes are held back until the next character shows how many to write. Before a quote
    // they double and one more escapes the quote: one backslash and a quote become three
    // backslashes and a quote.
    std::size_t Backslashes = 0;
    for (const wchar_t C : Argument) {
        if (C == L'\\') {
            ++Backslashes;
            continue;
        }
        if (C == L'"')
            Line.append(Backslashes * 2 + 1, L'\\');
        else
            Line.append(Backslashes, L'\\');
        Backslashes = 0;
        Line += C;
    }
    // A run at the end stands before the closing quote, so it doubles too; a single backslash
    // there would escape that quote and join the next argument to this one.
    Line.append(Backslashes * 2, L'\\');
    Line += L'"';
}

// This process's environment with Command's variables put in place, as the
// sorted block CreateProcessW takes.
std::wstring EnvironmentBlock(const TCommand& Command) {
    // Windows ignores case in variable names, so Path and PATH must be one key here, or the child
    // would get both.
    struct TNoCase {
        bool operator()(const std::wstring& A, const std::wstring& B) const {
            return _wcsicmp(A.c_str(), B.c_str()) < 0;
        }
    };
    std::map<std::wstring, std::wstring, TNoCase> Variables;
    if (wchar_t* Block = GetEnvironmentStringsW()) {
        for (const wchar_t* Entry = Block; *Entry; Entry += std::wcslen(Entry) + 1) {
            const std::wstring Text = Entry;
            // The search starts at 1 because Windows keeps entries whose name itself begins with
            // an equals sign, such as =C: for a drive's current folder.
            const std::size_t Equals = Text.find(L'=', 1);
            if (Equals != std::wstring::npos)
                Variables[Text.substr(0, Equals)] = Text.substr(Equals + 1);
        }
        FreeEnvironmentStringsW(Block);
    }
    for (const auto& [Name, Value] : Command.Environment)
        Variables[WideFromUtf8(Name)] = WideFromUtf8(Value);
    std::wstring Result;
    for (const auto& [Name, Value] : Variables) {
        Result += Name + L"=" + Value;
        Result += L'\0';
    }
    // A null ends each entry and one more ends the block: A=1, null, B=2, null, null.
    Result += L'\0';
    return Result;
}

// A new file in the temporary folder that goes away when closed.
HANDLE ErrorFile(SECURITY_ATTRIBUTES& Inherited) {
    wchar_t Folder[MAX_PATH + 1] = {};
    wchar_t Name[MAX_PATH + 1] = {};
    // Given 0, GetTempFileNameW picks an unused name and creates the file, which the call below
    // then opens again.
    if (!GetTempPathW(MAX_PATH + 1, Folder) || !GetTempFileNameW(Folder, L"err", 0, Name))
        return INVALID_HANDLE_VALUE;
    return CreateFileW(Name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &Inherited, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

} // namespace

TCommandResult RunCommand(const TCommand& Command) {
    TCommandResult Result;
    SECURITY_ATTRIBUTES Inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE ReadEnd = nullptr;
    HANDLE WriteEnd = nullptr;
    if (!CreatePipe(&ReadEnd, &WriteEnd, &Inherited, 0))
        return Result;
    // The pipe was made with both ends inheritable; the child needs only the write end.
    SetHandleInformation(ReadEnd, HANDLE_FLAG_INHERIT, 0);
    const HANDLE Nothing =
        CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &Inherited, OPEN_EXISTING, 0, nullptr);
    // Standard error goes to a file of its own, read once the command ends,
    // so that neither stream can fill up while the other is read.
    const HANDLE Errors = ErrorFile(Inherited);

    std::wstring Line;
    AppendQuoted(Line, WideFromUtf8(Command.Program));
    for (const std::string& Argument : Command.Arguments) {
        Line += L' ';
        AppendQuoted(Line, WideFromUtf8(Argument));
    }
    std::wstring Environment = EnvironmentBlock(Command);
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = Nothing;
    Startup.hStdOutput = WriteEnd;
    Startup.hStdError = Errors != INVALID_HANDLE_VALUE ? Errors : Nothing;
    PROCESS_INFORMATION Process{};
    const std::wstring Program = WideFromUtf8(Command.Program);
    // CreateProcessW may write into the command line it is given, hence Line's own buffer.
    const BOOL Started = CreateProcessW(Program.c_str(), Line.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                                        Environment.data(), nullptr, &Startup, &Process);
    // The child holds its own copy of the write end. Were this one left open, the reading loop
    // below would never see the pipe end.
    CloseHandle(WriteEnd);
    if (Nothing != INVALID_HANDLE_VALUE)
        CloseHandle(Nothing);
    if (!Started) {
        CloseHandle(ReadEnd);
        if (Errors != INVALID_HANDLE_VALUE)
            CloseHandle(Errors);
        return Result;
    }
    const HANDLE Child = Process.hProcess;
    // Till the child has ended, while its handle is still open.
    std::optional<TDeadline> Deadline;
    Deadline.emplace(CommandPatience, "the command " + Command.Program,
                     [Child] { TerminateProcess(Child, 1); });
    char Buffer[4096];
    DWORD Got = 0;
    while (ReadFile(ReadEnd, Buffer, sizeof Buffer, &Got, nullptr) && Got > 0)
        Result.Out.append(Buffer, Got);
    CloseHandle(ReadEnd);
    WaitForSingleObject(Process.hProcess, INFINITE);
    // Joins the watching thread, so that TerminateProcess cannot be called on the handle closed
    // below.
    Deadline.reset();
    DWORD Code = 0;
    if (GetExitCodeProcess(Process.hProcess, &Code))
        Result.Status = int(Code);
    CloseHandle(Process.hProcess);
    CloseHandle(Process.hThread);
    if (Errors != INVALID_HANDLE_VALUE) {
        // The child's inherited handle shares its file position with this one, which therefore
        // stands after the child's last write.
        SetFilePointer(Errors, 0, nullptr, FILE_BEGIN);
        while (ReadFile(Errors, Buffer, sizeof Buffer, &Got, nullptr) && Got > 0)
            Result.Err.append(Buffer, Got);
        CloseHandle(Errors);
    }
    return Result;
}

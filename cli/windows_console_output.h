// The output streams of vexal-cli.exe. The shared code writes UTF-8 bytes to
// a FILE*. A stream redirected to a file or a pipe gets those bytes as they
// are, in binary mode, so that a line ends with LF as on Linux and -z's NULs
// pass. A stream that is a console gets the text as UTF-16 through
// WriteConsoleW, which shows every character whatever the console's code
// page: the FILE* is then the write end of a pipe whose bytes a thread of
// its own turns into UTF-16 and writes.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

// True when handle is a console (GetFileType says a character device and
// GetConsoleMode answers; a serial port or NUL fails the second).
bool IsConsole(HANDLE handle);

class CConsoleStream {
  public:
    // stream is stdout or stderr; standardHandle its STD_..._HANDLE.
    CConsoleStream(std::FILE* stream, DWORD standardHandle);
    // Flushes the stream and, for a console, waits until all is written.
    ~CConsoleStream();
    CConsoleStream(const CConsoleStream&) = delete;
    CConsoleStream& operator=(const CConsoleStream&) = delete;

    std::FILE* Stream() const { return stream_; }

  private:
    void Relay(HANDLE readEnd);

    std::FILE* stream_ = nullptr;
    HANDLE console_ = INVALID_HANDLE_VALUE;
    std::FILE* relayStream_ = nullptr;  // the pipe's write end, for a console
    std::thread relay_;
};

// Writes the complete UTF-8 sequences at the front of pending to console as
// UTF-16 and keeps the incomplete tail (at most three bytes) in pending.
void WriteUtf8ToConsole(HANDLE console, std::string& pending);

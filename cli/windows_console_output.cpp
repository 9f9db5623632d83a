#include "cli/windows_console_output.h"

#include <fcntl.h>
#include <io.h>

#include <string>

namespace {

constexpr DWORD kRelayBlock = 1 << 14;
constexpr int kLongestSequence = 4;

// The number of bytes a sequence that starts with lead has; 1 for a byte
// that starts none, which the conversion replaces.
int SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

// Where the last sequence of bytes starts when it is not complete yet, or
// bytes.size() when every sequence is complete.
std::size_t IncompleteTailStart(const std::string& bytes) {
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back < kLongestSequence && back <= size; ++back) {
        const unsigned char byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        return SequenceLength(byte) > static_cast<int>(back) ? size - back : size;
    }
    return size;
}

void WriteWide(HANDLE console, const std::wstring& text) {
    const wchar_t* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD size = left > kRelayBlock ? kRelayBlock : static_cast<DWORD>(left);
        if (!WriteConsoleW(console, at, size, &written, nullptr) || written == 0) return;
        at += written;
        left -= written;
    }
}

}  // namespace

bool IsConsole(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    if (GetFileType(handle) != FILE_TYPE_CHAR) return false;
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != FALSE;
}

void WriteUtf8ToConsole(HANDLE console, std::string& pending) {
    const std::size_t complete = IncompleteTailStart(pending);
    if (complete == 0) return;
    const int needed =
        MultiByteToWideChar(CP_UTF8, 0, pending.data(), static_cast<int>(complete), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(needed), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pending.data(), static_cast<int>(complete), text.data(),
                        needed);
    WriteWide(console, text);
    pending.erase(0, complete);
}

CConsoleStream::CConsoleStream(std::FILE* stream, DWORD standardHandle) : stream_(stream) {
    const HANDLE handle = GetStdHandle(standardHandle);
    if (!IsConsole(handle)) {
        _setmode(_fileno(stream), _O_BINARY);
        return;
    }
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) return;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(writeEnd), _O_WRONLY | _O_BINARY);
    std::FILE* relayStream = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (relayStream == nullptr) {
        if (fd >= 0) {
            _close(fd);
        } else {
            CloseHandle(writeEnd);
        }
        CloseHandle(readEnd);
        return;
    }
    // Diagnostics appear as they are written; the output is written in one
    // go at the end anyway.
    if (stream == stderr) setvbuf(relayStream, nullptr, _IONBF, 0);
    console_ = handle;
    relayStream_ = relayStream;
    stream_ = relayStream;
    relay_ = std::thread(&CConsoleStream::Relay, this, readEnd);
}

CConsoleStream::~CConsoleStream() {
    if (relayStream_ == nullptr) {
        std::fflush(stream_);
        return;
    }
    std::fclose(relayStream_);  // the relay reads the end of the pipe
    relay_.join();
}

void CConsoleStream::Relay(HANDLE readEnd) {
    std::string pending;
    char buffer[kRelayBlock];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, kRelayBlock, &got, nullptr) && got > 0) {
        pending.append(buffer, got);
        WriteUtf8ToConsole(console_, pending);
    }
    // A sequence cut off at the very end is shown as what it is: broken.
    if (!pending.empty()) {
        pending += '\n';
        WriteUtf8ToConsole(console_, pending);
    }
    CloseHandle(readEnd);
}

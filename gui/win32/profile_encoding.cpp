#include "gui/win32/profile_encoding.h"

#include <windows.h>

#include <optional>
#include <utility>

namespace Profile {

namespace {

const char kUtf16LeMark[] = "\xFF\xFE";
const char kUtf16BeMark[] = "\xFE\xFF";
const char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr std::size_t kUtf16MarkBytes = 2;
constexpr std::size_t kUtf8MarkBytes = 3;
// GetTempFileNameW's prefix: "vxi" + four hex digits + ".tmp".
const wchar_t kTemporaryPrefix[] = L"vxi";
constexpr UINT kUniqueName = 0;

// Read in pieces, so that a file of any size needs no 64-bit read count.
constexpr DWORD kChunkBytes = 1 << 16;

// The whole file, or nothing when it cannot be opened or read to its end.
std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    // Others may go on reading and writing the file meanwhile.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> bytes(std::in_place);
    for (;;) {
        const std::size_t held = bytes->size();
        bytes->resize(held + kChunkBytes);
        DWORD read = 0;
        if (!ReadFile(file, &(*bytes)[held], kChunkBytes, &read, nullptr)) {
            bytes.reset();
            break;
        }
        bytes->resize(held + read);
        if (read == 0) break;
    }
    CloseHandle(file);
    return bytes;
}

bool StartsWith(const std::string& bytes, const char* mark, std::size_t length) {
    return bytes.size() >= length && bytes.compare(0, length, mark, length) == 0;
}

// The text of bytes in code page, or nothing when flags reject them.
std::optional<std::wstring> Decode(UINT codePage, DWORD flags, const char* bytes,
                                   std::size_t size) {
    if (size == 0) return std::wstring();
    const int byteCount = static_cast<int>(size);
    const int units = MultiByteToWideChar(codePage, flags, bytes, byteCount, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(codePage, flags, bytes, byteCount, &text[0], units);
    return text;
}

std::wstring DecodeBigEndian(const std::string& bytes, std::size_t from) {
    std::wstring text;
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
        const auto high = static_cast<unsigned char>(bytes[i]);
        const auto low = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<wchar_t>((high << 8) | low);
    }
    return text;
}

std::string Utf16LeFile(const std::wstring& text) {
    std::string bytes(kUtf16LeMark, kUtf16MarkBytes);
    bytes.reserve(kUtf16MarkBytes + text.size() * 2);
    for (wchar_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>((unit >> 8) & 0xFF);
    }
    return bytes;
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && FlushFileBuffers(file);
    CloseHandle(file);
    return ok;
}

}  // namespace

std::wstring DecodeUnmarkedSettings(const std::string& bytes) {
    if (StartsWith(bytes, kUtf8Mark, kUtf8MarkBytes)) {
        return Decode(CP_UTF8, 0, bytes.data() + kUtf8MarkBytes, bytes.size() - kUtf8MarkBytes)
            .value_or(std::wstring());
    }
    if (StartsWith(bytes, kUtf16BeMark, kUtf16MarkBytes)) {
        return DecodeBigEndian(bytes, kUtf16MarkBytes);
    }
    if (auto text = Decode(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), bytes.size())) {
        return *text;
    }
    return Decode(CP_ACP, 0, bytes.data(), bytes.size()).value_or(std::wstring());
}

bool RewriteAsUtf16IfUnmarked(const std::wstring& path) {
    if (path.empty()) return false;
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes || StartsWith(*bytes, kUtf16LeMark, kUtf16MarkBytes)) return false;
    const std::string converted = Utf16LeFile(DecodeUnmarkedSettings(*bytes));
    wchar_t temporary[MAX_PATH] = {};
    if (!GetTempFileNameW(FolderOf(path).c_str(), kTemporaryPrefix, kUniqueName, temporary)) {
        return false;
    }
    // Replacing is safe here, and only here: the file replaced is the
    // program's own settings file, and what replaces it is the same content
    // in another encoding. The rename is one step, so a crash leaves either
    // the old file or the new one, never a torn one.
    if (WriteWholeFile(temporary, converted) &&
        MoveFileExW(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(temporary);
    return false;
}

}  // namespace Profile

/*
 * Reads, writes and alters files in binary mode, so line endings and zero bytes pass unchanged,
 * and cuts text into lines. Failures come back as return values.
 */
#include "test_files.h"

#include <cstdio>

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

bool flipByte(const std::string& path, long offset)
{
    FILE* file = std::fopen(path.c_str(), "r+b");
    if (file == nullptr)
        return false;
    bool flipped = false;
    if (std::fseek(file, offset, SEEK_SET) == 0) {
        const int byte = std::fgetc(file);
        // The read moved the position on, and stdio needs a seek between reading and writing one
        // stream anyway. A byte 0x41 becomes 0x40; a second call restores it.
        flipped = byte != EOF && std::fseek(file, offset, SEEK_SET) == 0 && std::fputc(byte ^ 0x01, file) != EOF;
    }
    return std::fclose(file) == 0 && flipped;
}

std::string fileBytes(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

bool writeBytes(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::string nextLine(const std::string& text, size_t& start)
{
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
        end = text.size();
    std::string result = text.substr(start, end - start);
    if (!result.empty() && result.back() == '\r')
        result.pop_back();
    // For "a\r\nb" and start 0, end is 2, the result "a" and start 3. After an unterminated last
    // line start is size + 1, which substr rejects, so callers must stop there.
    start = end + 1;
    return result;
}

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
        flipped = byte != EOF && std::fseek(file, offset, SEEK_SET) == 0 && std::fputc(byte ^ 0x01, file) != EOF;
    }
    return std::fclose(file) == 0 && flipped;
}

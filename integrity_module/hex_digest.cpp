// Its own file, so that the module, which never prints a digest, links none
// of the string code.
#include "file_digest.h"

std::string hexDigest(const uint32_t words[4])
{
    static const char digits[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (int i = 0; i < 16; ++i) {
        const unsigned byte = (words[i / 4] >> (8 * (i % 4))) & 0xFF;
        hex[2 * i] = digits[byte >> 4];
        hex[2 * i + 1] = digits[byte & 0xF];
    }
    return hex;
}

// MD5 (RFC 1321), free of <windows.h> so that it is tested natively.
#pragma once

#include <cstdint>
#include <cstdio>

// The additive constants of MD5; entry i - 1 holds constant i.
extern uint32_t md5Constants[64];

struct DigestContext {
    uint32_t a, b, c, d;
    uint8_t block[64];
};

void fillMd5Constants();
void md5Compress(DigestContext& context);

// Told of the bytes as they are read, so that a window can show a long file
// moving; the module passes none.
struct DigestProgress {
    void* context;
    // bytes: read since the last call, digestProgressStep of them.
    void (*read)(void* context, unsigned long long bytes);
};

constexpr uint32_t digestProgressStep = 64 * 1024;

// Digests the first length bytes of stream, read once in reads of at most 64
// bytes. Returns false when the stream ends before length bytes; digest then
// holds no meaningful value. With progress, each whole digestProgressStep
// read is reported; the rest is the caller's to count.
bool digestStream(FILE* stream, uint32_t length, uint32_t digest[4], const DigestProgress* progress = nullptr);

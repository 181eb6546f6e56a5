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

// Digests the first length bytes of stream, read once in reads of at most 64
// bytes. Returns false when the stream ends before length bytes; digest then
// holds no meaningful value.
bool digestStream(FILE* stream, uint32_t length, uint32_t digest[4]);

// One installation file's digest, taken the same way by the module, the
// checker and the benchmark. Free of <windows.h>, so that it is tested
// natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "md5.h"

enum class FileDigestOutcome { digest, tooLarge, unreadable };

struct FileDigest {
    FileDigestOutcome outcome;
    // Bytes as measured on the open stream; meaningful for digest and
    // tooLarge, and for unreadable when the stream ended before its size.
    unsigned long long size;
    // The digest as chaining words A, B, C, D; meaningful for digest only.
    uint32_t words[4];
};

// The module digests sizes that fit 32 bits; cutting a larger size to its
// low 32 bits would let a long file pass on its first bytes, so such a file
// is never digested.
constexpr unsigned long long largestDigestedSize = 0xFFFFFFFFull;

// The stream buffer every caller gives: large enough that the 64-byte reads
// cost few system calls.
constexpr size_t digestBufferSize = 64 * 1024;

// Digests an open stream (binary, at its start): buffer (digestBufferSize
// bytes) becomes the stream's buffer and must outlive it, the size is measured on
// the stream itself, and that many bytes are read once, in reads of at most
// 64 bytes. Allocates nothing; the caller closes the stream. Needs
// fillMd5Constants first. progress, when given, hears of the bytes as
// digestStream reads them.
FileDigest digestOpenFile(FILE* stream, char* buffer, const DigestProgress* progress = nullptr);

bool sameDigest(const uint32_t words[4], const uint32_t otherWords[4]);

// The 32 lowercase hex digits of a digest given as chaining words, in the
// order md5sum prints its bytes.
std::string hexDigest(const uint32_t words[4]);

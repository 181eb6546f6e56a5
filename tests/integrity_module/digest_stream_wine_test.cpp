// The digest's reads through the Windows runtime's streams: the digests
// match the system's own MD5 whatever the stream's buffer, and the stream's
// lock is free again when a digest ends.
#include "file_digest.h"
#include "md5.h"

#include <windows.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> patternBytes(size_t size)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = 0x12345678u ^ static_cast<uint32_t>(size);
    for (uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

// The system's MD5, independent of ours.
std::string systemMd5(const std::vector<uint8_t>& bytes)
{
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    std::string hex;
    if (CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)
        && CryptCreateHash(provider, CALG_MD5, 0, 0, &hash)
        && CryptHashData(hash, bytes.data(), static_cast<DWORD>(bytes.size()), 0)) {
        BYTE digest[16];
        DWORD size = sizeof digest;
        if (CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0)) {
            char text[3];
            for (BYTE b : digest) {
                snprintf(text, sizeof text, "%02x", b);
                hex += text;
            }
        }
    }
    if (hash != 0)
        CryptDestroyHash(hash);
    if (provider != 0)
        CryptReleaseContext(provider, 0);
    return hex;
}

// A file holding bytes, opened again as the module opens its files.
FILE* streamOver(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* out = fopen(path, "wb");
    if (out == nullptr)
        return nullptr;
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
    return fopen(path, "rb");
}

class DigestStream : public ::testing::Test {
protected:
    void SetUp() override { fillMd5Constants(); }
    void TearDown() override { DeleteFileA(path); }
    const char* path = "digest_stream_test.bin";
};

TEST_F(DigestStream, MatchesTheSystemMd5WhateverTheStreamBuffer)
{
    // Buffers that blocks straddle (1000 bytes, none at all) as well as the
    // module's 64 KiB one and the runtime's own.
    static char buffer[64 * 1024];
    struct Buffering {
        const char* name;
        int mode;
        size_t size;
    };
    const Buffering bufferings[] = {
        {"64 KiB", _IOFBF, sizeof buffer}, {"1000 bytes", _IOFBF, 1000}, {"unbuffered", _IONBF, 0}, {"default", -1, 0}};
    const size_t lengths[] = {0, 55, 56, 63, 64, 119, 120, 999, 1000, 1001, 65536 + 65, 3 * 65536 + 7};
    for (const Buffering& buffering : bufferings) {
        for (size_t length : lengths) {
            const std::vector<uint8_t> bytes = patternBytes(length);
            FILE* stream = streamOver(path, bytes);
            ASSERT_NE(stream, nullptr);
            if (buffering.mode >= 0)
                setvbuf(stream, buffering.mode == _IONBF ? nullptr : buffer, buffering.mode, buffering.size);
            uint32_t words[4] = {};
            EXPECT_TRUE(digestStream(stream, static_cast<uint32_t>(length), words));
            EXPECT_EQ(ftell(stream), static_cast<long>(length));
            fclose(stream);
            EXPECT_EQ(hexDigest(words), systemMd5(bytes)) << buffering.name << ", " << length << " bytes";
        }
    }
}

struct OtherRead {
    FILE* stream;
    size_t bytesRead;
};

DWORD WINAPI readFromOtherThread(void* parameter)
{
    OtherRead* read = static_cast<OtherRead*>(parameter);
    char byte;
    read->bytesRead = fread(&byte, 1, 1, read->stream);
    return 0;
}

// Another thread's read of the stream takes its lock; it must get it once
// the digest has returned, after a complete read as after a short one.
TEST_F(DigestStream, LeavesTheStreamUnlocked)
{
    struct Case {
        size_t available;
        uint32_t length;
        bool complete;
    };
    const Case cases[] = {{200, 130, true}, {200, 128, true}, {100, 130, false}};
    for (const Case& c : cases) {
        FILE* stream = streamOver(path, patternBytes(c.available));
        ASSERT_NE(stream, nullptr);
        uint32_t words[4];
        EXPECT_EQ(digestStream(stream, c.length, words), c.complete) << c.length << " of " << c.available;
        rewind(stream);
        OtherRead read = {stream, 0};
        HANDLE thread = CreateThread(nullptr, 0, readFromOtherThread, &read, 0, nullptr);
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0) << c.length << " of " << c.available;
        EXPECT_EQ(read.bytesRead, 1u);
        CloseHandle(thread);
        fclose(stream);
    }
}

}

#include "file_digest.h"
#include "md5_reference.h"
#include "stream_calls.h"
#include "md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The digest of bytes through a real file stream, as the module reads it.
std::string digestOf(const std::vector<uint8_t>& bytes)
{
    FILE* stream = tmpfile();
    EXPECT_NE(stream, nullptr);
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), stream);
    rewind(stream);
    uint32_t words[4] = {};
    const bool complete = digestStream(stream, static_cast<uint32_t>(bytes.size()), words);
    fclose(stream);
    EXPECT_TRUE(complete);
    return hexDigest(words);
}

std::vector<uint8_t> randomBytes(size_t size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(generator());
    return bytes;
}

// md5sum's digest of bytes, written to a temporary file.
std::string md5sumOf(const std::vector<uint8_t>& bytes)
{
    char path[] = "/tmp/md5_test_XXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    if (!bytes.empty()) {
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    close(fd);
    const std::string command = std::string("md5sum ") + path;
    FILE* pipe = popen(command.c_str(), "r");
    char line[128] = {};
    EXPECT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    unlink(path);
    return std::string(line, strnlen(line, 32));
}

class Md5 : public ::testing::Test {
protected:
    void SetUp() override { fillMd5Constants(); }
};

TEST_F(Md5, KnownAnswersOfTheReferenceSuite)
{
    struct Case {
        const char* message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes(c.message, c.message + strlen(c.message));
        EXPECT_EQ(digestOf(bytes), c.digest) << '"' << c.message << '"';
    }
}

TEST_F(Md5, LengthsAroundThePaddingBoundaryMatchMd5sum)
{
    const size_t lengths[] = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 121, 127, 128, 3 * 1048576 + 7};
    for (size_t length : lengths) {
        const std::vector<uint8_t> bytes = randomBytes(length, static_cast<unsigned>(length));
        EXPECT_EQ(digestOf(bytes), md5sumOf(bytes)) << length << " bytes";
    }
}

TEST_F(Md5, ConstantsAreTheTableOfTheReference)
{
    memset(md5Constants, 0, sizeof md5Constants);
    fillMd5Constants();
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(md5Constants[i], md5ReferenceConstants[i]) << "constant " << i + 1;
}

FILE* streamOver(const std::vector<uint8_t>& bytes)
{
    FILE* stream = tmpfile();
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), stream);
    rewind(stream);
    return stream;
}

// The stream calls are seen through the C library's link-time wrapping,
// which the Windows builds do not have.
#if !defined(_WIN32)
// The stream's lock is taken once per digest, not once per read, and each
// block is one unlocked read of 64 bytes.
TEST_F(Md5, StreamIsReadOnceUnderOneLockInReadsOfAtMost64Bytes)
{
    const size_t lengths[] = {0, 55, 64, 120, 1000};
    for (size_t length : lengths) {
        // More bytes than the length: nothing past it may be read.
        const std::vector<uint8_t> bytes = randomBytes(length + 100, 7);
        FILE* stream = streamOver(bytes);
        recordedCalls.clear();
        recordingReads = true;
        uint32_t words[4];
        EXPECT_TRUE(digestStream(stream, static_cast<uint32_t>(length), words));
        recordingReads = false;
        EXPECT_EQ(ftell(stream), static_cast<long>(length));
        fclose(stream);

        std::vector<std::string> expected = {"lock"};
        expected.insert(expected.end(), length / 64, "read 64");
        if (length % 64 != 0)
            expected.push_back("read " + std::to_string(length % 64));
        expected.push_back("unlock");
        EXPECT_EQ(recordedCalls, expected) << length << " bytes";

        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + length);
        EXPECT_EQ(hexDigest(words), digestOf(prefix));
    }
}

// Another thread could take the stream's lock: the failure path lets it go.
bool lockableFromAnotherThread(FILE* stream)
{
    bool lockable = false;
    std::thread other([&] {
        lockable = ftrylockfile(stream) == 0;
        if (lockable)
            funlockfile(stream);
    });
    other.join();
    return lockable;
}
#endif

TEST_F(Md5, StreamShorterThanItsLengthIsReported)
{
    struct Case {
        size_t available;
        uint32_t length;
    };
    const Case cases[] = {{0, 1}, {0, 64}, {99, 100}, {63, 64}, {64, 65}, {128, 200}};
    for (const Case& c : cases) {
        FILE* stream = streamOver(randomBytes(c.available, 3));
        uint32_t words[4];
        EXPECT_FALSE(digestStream(stream, c.length, words)) << c.available << " of " << c.length << " bytes";
#if !defined(_WIN32)
        EXPECT_TRUE(lockableFromAnotherThread(stream)) << c.available << " of " << c.length << " bytes";
#endif
        fclose(stream);
    }
}

// The per-file routine's reads are recorded by wrapping the C library, which
// only the native build can do.
#if !defined(_WIN32)
class FileDigestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillMd5Constants();
        path = testing::TempDir() + "file_digest_test_" + std::to_string(getpid());
    }
    void TearDown() override
    {
        recordingReads = false;
        unlink(path.c_str());
    }

    void writeFile(const std::vector<uint8_t>& bytes)
    {
        FILE* out = fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        if (!bytes.empty())
            fwrite(bytes.data(), 1, bytes.size(), out);
        fclose(out);
    }

    // Digests the file as the module does, recording the stream calls.
    FileDigest digestWithMode(const char* mode)
    {
        FILE* stream = fopen(path.c_str(), mode);
        EXPECT_NE(stream, nullptr);
        if (stream == nullptr)
            return {FileDigestOutcome::unreadable, 0, {}};
        recordedCalls.clear();
        recordingReads = true;
        const FileDigest file = digestOpenFile(stream, buffer);
        recordingReads = false;
        fclose(stream);
        return file;
    }

    std::string path;
    static char buffer[digestBufferSize];
};

char FileDigestTest::buffer[digestBufferSize];

// The whole file, measured on its stream, in reads of 64 bytes under one
// lock, through the caller's buffer.
TEST_F(FileDigestTest, DigestsTheWholeFileThroughTheCallersBuffer)
{
    const size_t lengths[] = {0, 1, 63, 64, 65, 1000, digestBufferSize + 7};
    for (size_t length : lengths) {
        SCOPED_TRACE(std::to_string(length) + " bytes");
        const std::vector<uint8_t> bytes = randomBytes(length, static_cast<unsigned>(length) + 11);
        writeFile(bytes);
        memset(buffer, 0, sizeof buffer);
        const FileDigest file = digestWithMode("rb");
        EXPECT_EQ(static_cast<int>(file.outcome), static_cast<int>(FileDigestOutcome::digest));
        EXPECT_EQ(file.size, length);
        EXPECT_EQ(hexDigest(file.words), md5sumOf(bytes));

        std::vector<std::string> expected = {"lock"};
        expected.insert(expected.end(), length / 64, "read 64");
        if (length % 64 != 0)
            expected.push_back("read " + std::to_string(length % 64));
        expected.push_back("unlock");
        EXPECT_EQ(recordedCalls, expected);
        // The buffer holds what the stream's last fill read from the file.
        if (length > 0) {
            const size_t lastFill = (length - 1) / sizeof buffer * sizeof buffer;
            EXPECT_EQ(memcmp(buffer, bytes.data() + lastFill, length - lastFill), 0) << "not read through the buffer";
        }
    }
}

// A size past 32 bits is refused before a byte is read: cut to its low 32
// bits it would let a long file pass on its first bytes.
TEST_F(FileDigestTest, SizesPast32BitsAreRefusedUnread)
{
    const unsigned long long sizes[] = {largestDigestedSize + 1, largestDigestedSize + 65};
    for (unsigned long long size : sizes) {
        SCOPED_TRACE(size);
        writeFile({});
        if (truncate(path.c_str(), static_cast<off_t>(size)) != 0)
            GTEST_SKIP() << "this file system cannot hold a sparse file past 4 GiB";
        const FileDigest file = digestWithMode("rb");
        EXPECT_EQ(static_cast<int>(file.outcome), static_cast<int>(FileDigestOutcome::tooLarge));
        EXPECT_EQ(file.size, size);
        EXPECT_TRUE(recordedCalls.empty());
    }
}

// A stream that cannot be read to its size has no digest: one opened for
// writing only fails its reads after its size was measured.
TEST_F(FileDigestTest, StreamThatFailsItsReadsIsUnreadable)
{
    writeFile(randomBytes(100, 5));
    const FileDigest file = digestWithMode("ab");
    EXPECT_EQ(static_cast<int>(file.outcome), static_cast<int>(FileDigestOutcome::unreadable));
    EXPECT_EQ(file.size, 100u);
}

// A pipe has no size to measure; it is not read at all.
TEST_F(FileDigestTest, StreamWithoutASizeIsUnreadable)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "abc", 3), 3);
    close(ends[1]);
    FILE* stream = fdopen(ends[0], "rb");
    ASSERT_NE(stream, nullptr);
    recordedCalls.clear();
    recordingReads = true;
    const FileDigest file = digestOpenFile(stream, buffer);
    recordingReads = false;
    fclose(stream);
    EXPECT_EQ(static_cast<int>(file.outcome), static_cast<int>(FileDigestOutcome::unreadable));
    EXPECT_TRUE(recordedCalls.empty());
}

#endif

}

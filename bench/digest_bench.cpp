// Host tool behind make bench: digests files through the module's own
// per-file routine (a buffered runtime stream, its size taken first, then
// reads of 64 bytes).
//   digest_bench --files FILE...          prints each file's MD5, like md5sum
//   digest_bench --verify DIR LIST        checks DIR's files against LIST,
//                                         lines of "<md5 hex>  <name>", in order
//   digest_bench --compression MIB        times md5Compress alone over MIB
//                                         MiB in memory, in processor cycles
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "file_digest.h"
#include "md5.h"

namespace {

// The module's stream buffer is static too.
char streamBuffer[digestBufferSize];

bool digestFile(const char* path, uint32_t digest[4])
{
    FILE* stream = std::fopen(path, "rb");
    if (stream == nullptr)
        return false;
    const FileDigest file = digestOpenFile(stream, streamBuffer);
    std::fclose(stream);
    std::copy(file.words, file.words + 4, digest);
    return file.outcome == FileDigestOutcome::digest;
}

int printDigests(int count, char** paths)
{
    for (int i = 0; i < count; ++i) {
        uint32_t digest[4];
        if (!digestFile(paths[i], digest)) {
            std::fprintf(stderr, "%s: cannot read\n", paths[i]);
            return 1;
        }
        std::printf("%s  %s\n", hexDigest(digest).c_str(), paths[i]);
    }
    return 0;
}

int verify(const char* folder, const char* listPath)
{
    FILE* list = std::fopen(listPath, "r");
    if (list == nullptr) {
        std::fprintf(stderr, "%s: cannot read\n", listPath);
        return 1;
    }
    fillMd5Constants();
    char expected[33];
    char name[256];
    int status = 0;
    while (status == 0 && std::fscanf(list, "%32s %255s", expected, name) == 2) {
        const std::string path = std::string(folder) + "/" + name;
        uint32_t digest[4];
        if (!digestFile(path.c_str(), digest) || hexDigest(digest) != expected) {
            std::fprintf(stderr, "%s differs\n", name);
            status = 1;
        }
    }
    std::fclose(list);
    return status;
}

// MD5's latency bound: the 64 steps of a block form one chain, and each step
// adds a few dependent one-cycle operations to it (the message word and the
// constant are added off the chain). F: and, xor, add, rotate, add;
// G: and, add, rotate, add; H: xor, add, rotate, add; I: or, xor, add,
// rotate, add.
const int chainOperationsPerStep[4] = {5, 4, 4, 5};

double latencyBoundCyclesPerByte()
{
    int perBlock = 0;
    for (int operations : chainOperationsPerStep)
        perBlock += 16 * operations;
    return perBlock / 64.0;
}

double processorSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

#if defined(__x86_64__) || defined(__i386__)
// The processor's clock as it runs now (boost and all), from a chain of
// dependent one-cycle adds.
double measuredClockHz()
{
    const long rounds = 5000000;
    uint32_t x = 0;
    const double start = processorSeconds();
    for (long i = 0; i < rounds; ++i)
        __asm__ __volatile__("add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\t"
                             "add $1, %0\n\tadd $1, %0\n\tadd $1, %0\n\tadd $1, %0"
                             : "+r"(x));
    return 8.0 * rounds / (processorSeconds() - start);
}
#else
double measuredClockHz()
{
    return 0;
}
#endif

// The clock drifts on a busy or boosting machine, so it is measured again
// beside each slice of the compression and each slice counts at its own.
int timeCompression(long mebibytes)
{
    fillMd5Constants();
    DigestContext context = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, {}};
    for (int i = 0; i < 64; ++i)
        context.block[i] = static_cast<uint8_t>(i * 37);
    const int slices = 16;
    const long blocksPerSlice = mebibytes * 1024 * 1024 / 64 / slices;
    double seconds = 0;
    double cycles = 0;
    for (int slice = 0; slice < slices; ++slice) {
        const double hz = measuredClockHz();
        const double start = processorSeconds();
        for (long i = 0; i < blocksPerSlice; ++i)
            md5Compress(context);
        const double sliceSeconds = processorSeconds() - start;
        seconds += sliceSeconds;
        cycles += sliceSeconds * hz;
    }
    const double bytes = 64.0 * blocksPerSlice * slices;
    std::printf("compression %.3f s for %ld MiB, %.2f ns per byte\n", seconds, mebibytes, 1e9 * seconds / bytes);
    if (cycles > 0)
        std::printf("clock %.2f GHz, compression %.2f cycles per byte, latency bound %.2f cycles per byte\n",
            cycles / seconds / 1e9, cycles / bytes, latencyBoundCyclesPerByte());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--files") == 0) {
        fillMd5Constants();
        return printDigests(argc - 2, argv + 2);
    }
    if (argc == 4 && std::strcmp(argv[1], "--verify") == 0)
        return verify(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--compression") == 0)
        return timeCompression(std::atol(argv[2]));
    std::fprintf(stderr, "usage: digest_bench --files FILE... | --verify DIR LIST | --compression MIB\n");
    return 2;
}

// Host tool behind make bench: digests files the way the module does (a
// buffered runtime stream, its size taken first, then reads of 64 bytes).
//   digest_bench --files FILE...          prints each file's MD5, like md5sum
//   digest_bench --verify DIR LIST        checks DIR's files against LIST,
//                                         lines of "<md5 hex>  <name>", in order
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "verification.h"

namespace {

// Same stream set-up as the module's verification of one file.
char streamBuffer[64 * 1024];

bool digestFile(const char* path, uint32_t digest[4])
{
    FILE* stream = std::fopen(path, "rb");
    if (stream == nullptr)
        return false;
    std::setvbuf(stream, streamBuffer, _IOFBF, sizeof streamBuffer);
    bool ok = fseeko(stream, 0, SEEK_END) == 0;
    const off_t size = ok ? ftello(stream) : -1;
    ok = ok && fseeko(stream, 0, SEEK_SET) == 0 && size >= 0 && size <= 0xFFFFFFFF;
    ok = ok && digestStream(stream, static_cast<uint32_t>(size), digest);
    std::fclose(stream);
    return ok;
}

std::string hexDigest(const uint32_t digest[4])
{
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02x", (digest[i / 4] >> (8 * (i % 4))) & 0xFF);
    return text;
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--files") == 0) {
        fillMd5Constants();
        return printDigests(argc - 2, argv + 2);
    }
    if (argc == 4 && std::strcmp(argv[1], "--verify") == 0)
        return verify(argv[2], argv[3]);
    std::fprintf(stderr, "usage: digest_bench --files FILE... | --verify DIR LIST\n");
    return 2;
}

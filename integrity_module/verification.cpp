#include "verification.h"

#include "install_file.h"

#include <windows.h>

namespace {

const char corruptedFileCaption[] = "Warning: Corrupted File";
const char finalWarningCaption[] = "Warning";
const char finalWarningText[] = "One or more files have been modified, please correct changes or reinstall Vordhaven MOD";

// A larger stream buffer than the runtime's default, so that the 64-byte
// reads cost few system calls. Static because the digest routines allocate
// nothing and never run twice at once.
char streamBuffer[64 * 1024];

// The size as the open stream reports it, or -1. 64-bit so that files past
// 2 GiB are measured instead of failing the seek.
long long streamSize(FILE* stream)
{
    if (_fseeki64(stream, 0, SEEK_END) != 0)
        return -1;
    const long long size = _ftelli64(stream);
    if (_fseeki64(stream, 0, SEEK_SET) != 0)
        return -1;
    return size;
}

}

bool verifyFileDigest(const char* fileName, uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3)
{
    FILE* stream = openInstallFile(fileName);
    if (stream == nullptr)
        return false;
    setvbuf(stream, streamBuffer, _IOFBF, sizeof streamBuffer);

    // A size that does not fit 32 bits cannot be the accepted file; cutting it
    // to its low 32 bits would let a long file pass on its first bytes.
    const long long size = streamSize(stream);
    uint32_t digest[4] = {};
    bool matches = size >= 0 && size <= 0xFFFFFFFFLL && digestStream(stream, static_cast<uint32_t>(size), digest);
    fclose(stream);

    matches = matches && digest[0] == w0 && digest[1] == w1 && digest[2] == w2 && digest[3] == w3;
    if (!matches)
        MessageBoxA(nullptr, fileName, corruptedFileCaption, MB_OK);
    return matches;
}

bool verifyInstallation()
{
    fillMd5Constants();
    for (const ManifestEntry& entry : installManifest) {
        const uint32_t* w = entry.expectedWords;
        if (!verifyFileDigest(entry.fileName, w[0], w[1], w[2], w[3])) {
            MessageBoxA(nullptr, finalWarningText, finalWarningCaption, MB_OK | MB_TASKMODAL);
            ExitProcess(0);
        }
    }
    return true;
}

/*
 * Walks the manifest, digests each listed file and compares the four words with the expected ones;
 * the first file that fails ends the process. The constants table is filled once before the first
 * digest, since the MD5 steps add from it.
 */
#include "verification.h"

#include "file_digest.h"
#include "install_file.h"
#include "install_manifest.h"
#include "md5.h"

#include <windows.h>

namespace {

const char corruptedFileCaption[] = "Warning: Corrupted File";
const char finalWarningCaption[] = "Warning";
const char finalWarningText[] = "One or more files have been modified, please correct changes or reinstall Vordhaven MOD";

// Static because the digest routines allocate nothing and never run twice at
// once.
char streamBuffer[digestBufferSize];

}

bool verifyFileDigest(const char* fileName, uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3)
{
    FILE* stream = openInstallFile(fileName);
    // A file that cannot be opened fails without a box naming it; only the final warning follows.
    if (stream == nullptr)
        return false;
    const FileDigest file = digestOpenFile(stream, streamBuffer);
    fclose(stream);

    const uint32_t expected[4] = {w0, w1, w2, w3};
    // The words are compared only when the outcome says that they hold a digest.
    const bool matches = file.outcome == FileDigestOutcome::digest && sameDigest(file.words, expected);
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
    // Reached only when every entry matched, because ExitProcess does not return.
    return true;
}

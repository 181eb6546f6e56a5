#include "file_digest.h"

namespace {

// The size of the open stream in bytes, or -1. 64-bit seeks, so that a file
// past 2 GiB is measured (and refused) instead of failing the seek.
long long streamSize(FILE* stream)
{
#if defined(_WIN32)
    if (_fseeki64(stream, 0, SEEK_END) != 0)
        return -1;
    const long long size = _ftelli64(stream);
    if (_fseeki64(stream, 0, SEEK_SET) != 0)
        return -1;
#else
    if (fseeko(stream, 0, SEEK_END) != 0)
        return -1;
    const long long size = ftello(stream);
    if (fseeko(stream, 0, SEEK_SET) != 0)
        return -1;
#endif
    return size;
}

}

FileDigest digestOpenFile(FILE* stream, char* buffer, const DigestProgress* progress)
{
    FileDigest result = {FileDigestOutcome::unreadable, 0, {}};
    // Before any other use of the stream, as the C library requires of a
    // buffer; a large one keeps the 64-byte reads from costing a system call
    // each.
    setvbuf(stream, buffer, _IOFBF, digestBufferSize);
    const long long size = streamSize(stream);
    if (size < 0)
        return result;
    result.size = static_cast<unsigned long long>(size);
    if (result.size > largestDigestedSize)
        result.outcome = FileDigestOutcome::tooLarge;
    // A stream that ends before its size (a read error, a file cut meanwhile,
    // a text-mode stream) has no meaningful digest and stays unreadable.
    else if (digestStream(stream, static_cast<uint32_t>(result.size), result.words, progress))
        result.outcome = FileDigestOutcome::digest;
    return result;
}

bool sameDigest(const uint32_t words[4], const uint32_t otherWords[4])
{
    return words[0] == otherWords[0] && words[1] == otherWords[1] && words[2] == otherWords[2]
        && words[3] == otherWords[3];
}

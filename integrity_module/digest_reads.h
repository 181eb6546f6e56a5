// How digestStream reads its stream: the stream's lock is taken once around
// the whole digest, and the 64-byte reads in between skip the runtime's
// per-call locking, which otherwise costs about as much as the copy itself.
#pragma once

#include <cstddef>
#include <cstdio>

#if defined(_WIN32)

// The Windows runtime's versions are chosen when the module loads, from what
// the process's msvcrt.dll exports (digest_reads_msvcrt.cpp).
void lockDigestStream(FILE* stream);
size_t readDigestStream(void* buffer, size_t size, FILE* stream);
void unlockDigestStream(FILE* stream);

#elif defined(__GLIBC__)

inline void lockDigestStream(FILE* stream)
{
    flockfile(stream);
}

inline size_t readDigestStream(void* buffer, size_t size, FILE* stream)
{
    return fread_unlocked(buffer, 1, size, stream);
}

inline void unlockDigestStream(FILE* stream)
{
    funlockfile(stream);
}

#else

inline void lockDigestStream(FILE*) {}

inline size_t readDigestStream(void* buffer, size_t size, FILE* stream)
{
    return fread(buffer, 1, size, stream);
}

inline void unlockDigestStream(FILE*) {}

#endif

/*
 * Notes stream calls in the order they are made, then passes them on unchanged. The linker sends
 * calls of a wrapped function to its __wrap_ version, while the __real_ name reaches the library's
 * own.
 */
#include "stream_calls.h"

#include <cstdio>

bool recordingReads = false;
// Nothing here empties it, so a test clears it before recording.
std::vector<std::string> recordedCalls;

namespace {

void recordCall(const std::string& call)
{
    if (recordingReads)
        recordedCalls.push_back(call);
}

}

extern "C" size_t __real_fread(void* buffer, size_t size, size_t count, FILE* stream);
extern "C" size_t __wrap_fread(void* buffer, size_t size, size_t count, FILE* stream)
{
    // Bytes asked for, not bytes read: 4096 is noted even when the file ends sooner.
    recordCall("locked read " + std::to_string(size * count));
    return __real_fread(buffer, size, count, stream);
}

extern "C" size_t __real_fread_unlocked(void* buffer, size_t size, size_t count, FILE* stream);
extern "C" size_t __wrap_fread_unlocked(void* buffer, size_t size, size_t count, FILE* stream)
{
    recordCall("read " + std::to_string(size * count));
    return __real_fread_unlocked(buffer, size, count, stream);
}

extern "C" void __real_flockfile(FILE* stream);
extern "C" void __wrap_flockfile(FILE* stream)
{
    recordCall("lock");
    __real_flockfile(stream);
}

extern "C" void __real_funlockfile(FILE* stream);
extern "C" void __wrap_funlockfile(FILE* stream)
{
    recordCall("unlock");
    __real_funlockfile(stream);
}

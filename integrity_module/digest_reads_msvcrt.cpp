// The digest's reads in the Windows runtime, msvcrt.dll.
//
// No version of Windows' own msvcrt.dll exports _fread_nolock, nor
// _lock_file and _unlock_file (the toolchain links its own copies of those
// two, written for Windows' lock table); Wine's msvcrt.dll exports the lock
// pair but not the read. So the functions are looked up in the loaded
// msvcrt.dll when the module loads, with the toolchain's lock and a read of
// the stream's own buffer as the fallbacks.
#include "digest_reads.h"

#include <windows.h>

#include <cstring>

#if defined(_UCRT)
#error "written for msvcrt.dll's FILE; with the UCRT call _lock_file and _fread_nolock directly"
#endif

namespace {

typedef void(__cdecl* StreamLockFunction)(FILE*);
typedef size_t(__cdecl* StreamReadFunction)(void*, size_t, size_t, FILE*);

// The runtime's unlocked read of a character (_getc_nolock) takes bytes
// straight from the stream's buffer fields, _ptr and _cnt, which msvcrt.dll
// keeps for programs built with that macro. A block that lies wholly in the
// buffer is copied the same way; otherwise fread refills the buffer (its
// lock is the one already held, and it is recursive).
size_t __cdecl readFromStreamBuffer(void* buffer, size_t size, size_t count, FILE* stream)
{
    const size_t bytes = size * count;
    if (stream->_cnt > 0 && static_cast<size_t>(stream->_cnt) >= bytes) {
        memcpy(buffer, stream->_ptr, bytes);
        stream->_ptr += bytes;
        stream->_cnt -= static_cast<int>(bytes);
        return count;
    }
    return fread(buffer, size, count, stream);
}

template <typename Function>
Function runtimeExport(const char* name, Function fallback)
{
    const HMODULE runtime = GetModuleHandleA("msvcrt.dll");
    const FARPROC address = runtime != nullptr ? GetProcAddress(runtime, name) : nullptr;
    if (address == nullptr)
        return fallback;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// Looked up once, while the module loads: msvcrt.dll is loaded before it,
// and GetProcAddress is safe under the loader lock.
const StreamLockFunction lockStream = runtimeExport<StreamLockFunction>("_lock_file", _lock_file);
const StreamLockFunction unlockStream = runtimeExport<StreamLockFunction>("_unlock_file", _unlock_file);
const StreamReadFunction readStream = runtimeExport<StreamReadFunction>("_fread_nolock", readFromStreamBuffer);

}

void lockDigestStream(FILE* stream)
{
    lockStream(stream);
}

size_t readDigestStream(void* buffer, size_t size, FILE* stream)
{
    return readStream(buffer, 1, size, stream);
}

void unlockDigestStream(FILE* stream)
{
    unlockStream(stream);
}

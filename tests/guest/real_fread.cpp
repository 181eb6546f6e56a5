// md5_test.cpp reaches the C library's fread through __real_fread, which
// the native build gets from the linker's --wrap. The i686 Windows linker
// resolves that name to nothing usable, so here it is plain fread, and the
// test that counts the reads stays with the native build.
#include <cstdio>

extern "C" size_t __real_fread(void* buffer, size_t size, size_t count, FILE* stream)
{
    return fread(buffer, size, count, stream);
}

#include "md5.h"

#include "digest_reads.h"

#include <cmath>
#include <cstring>

uint32_t md5Constants[64];

namespace {

struct FloatingPointControl {
    uint16_t x87;
    uint32_t sse;
};

// The table is 2^32 * |sin i| in double arithmetic. The x87 unit rounds every
// product to the precision in the calling thread's control word, and the game
// may load the module from a thread whose precision a 3D runtime lowered to
// 24 bits: so the computation runs at 53 bits, rounding to nearest, and the
// caller gets its own setting back.
FloatingPointControl setDoubleArithmetic()
{
    FloatingPointControl saved = {};
#if defined(__i386__) || defined(__x86_64__)
    __asm__ __volatile__("fnstcw %0" : "=m"(saved.x87));
    // Precision control (bits 8-9) 10 = 53 bits, rounding control (bits
    // 10-11) 00 = to nearest.
    const uint16_t x87 = static_cast<uint16_t>((saved.x87 & ~0x0F00u) | 0x0200u);
    __asm__ __volatile__("fldcw %0" : : "m"(x87) : "memory");
#if defined(__SSE__)
    __asm__ __volatile__("stmxcsr %0" : "=m"(saved.sse));
    const uint32_t sse = saved.sse & ~0x6000u;
    __asm__ __volatile__("ldmxcsr %0" : : "m"(sse) : "memory");
#endif
#endif
    return saved;
}

void restoreArithmetic(const FloatingPointControl& saved)
{
#if defined(__i386__) || defined(__x86_64__)
#if defined(__SSE__)
    __asm__ __volatile__("ldmxcsr %0" : : "m"(saved.sse) : "memory");
#endif
    __asm__ __volatile__("fldcw %0" : : "m"(saved.x87) : "memory");
#else
    (void)saved;
#endif
}

// Out of line so that none of its arithmetic moves across the control word
// changes around the call.
__attribute__((noinline)) void computeMd5Constants()
{
    for (int i = 1; i <= 64; ++i)
        md5Constants[i - 1] = static_cast<uint32_t>(4294967296.0 * std::fabs(std::sin(static_cast<double>(i))));
}

}

void fillMd5Constants()
{
    const FloatingPointControl saved = setDoubleArithmetic();
    computeMd5Constants();
    restoreArithmetic(saved);
}

namespace {

inline uint32_t rotateLeft(uint32_t x, int s)
{
    return (x << s) | (x >> (32 - s));
}

inline uint32_t loadLittleEndian(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8)
        | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}

// Each step adds the message word and the constant to a first: neither
// depends on the chain, so only the round function, the rotation and the
// final add of b sit on the critical path. G is written as the sum of its two
// disjoint bit sets so that the part not depending on b is ready early.
#define MD5_STEP_F(a, b, c, d, k, s, i)                                   \
    (a) += loadLittleEndian(x + 4 * (k)) + md5Constants[(i)];                                   \
    (a) += (d) ^ ((b) & ((c) ^ (d)));                                    \
    (a) = rotateLeft((a), (s)) + (b)
#define MD5_STEP_G(a, b, c, d, k, s, i)                                   \
    (a) += loadLittleEndian(x + 4 * (k)) + md5Constants[(i)] + (~(d) & (c));                   \
    (a) += (b) & (d);                                                    \
    (a) = rotateLeft((a), (s)) + (b)
#define MD5_STEP_H(a, b, c, d, k, s, i)                                   \
    (a) += loadLittleEndian(x + 4 * (k)) + md5Constants[(i)] + ((b) ^ (c) ^ (d));              \
    (a) = rotateLeft((a), (s)) + (b)
#define MD5_STEP_I(a, b, c, d, k, s, i)                                   \
    (a) += loadLittleEndian(x + 4 * (k)) + md5Constants[(i)] + ((c) ^ ((b) | ~(d)));           \
    (a) = rotateLeft((a), (s)) + (b)

void md5Compress(DigestContext& context)
{
    const uint8_t* x = context.block;
    uint32_t a = context.a;
    uint32_t b = context.b;
    uint32_t c = context.c;
    uint32_t d = context.d;

    MD5_STEP_F(a, b, c, d, 0, 7, 0);
    MD5_STEP_F(d, a, b, c, 1, 12, 1);
    MD5_STEP_F(c, d, a, b, 2, 17, 2);
    MD5_STEP_F(b, c, d, a, 3, 22, 3);
    MD5_STEP_F(a, b, c, d, 4, 7, 4);
    MD5_STEP_F(d, a, b, c, 5, 12, 5);
    MD5_STEP_F(c, d, a, b, 6, 17, 6);
    MD5_STEP_F(b, c, d, a, 7, 22, 7);
    MD5_STEP_F(a, b, c, d, 8, 7, 8);
    MD5_STEP_F(d, a, b, c, 9, 12, 9);
    MD5_STEP_F(c, d, a, b, 10, 17, 10);
    MD5_STEP_F(b, c, d, a, 11, 22, 11);
    MD5_STEP_F(a, b, c, d, 12, 7, 12);
    MD5_STEP_F(d, a, b, c, 13, 12, 13);
    MD5_STEP_F(c, d, a, b, 14, 17, 14);
    MD5_STEP_F(b, c, d, a, 15, 22, 15);

    MD5_STEP_G(a, b, c, d, 1, 5, 16);
    MD5_STEP_G(d, a, b, c, 6, 9, 17);
    MD5_STEP_G(c, d, a, b, 11, 14, 18);
    MD5_STEP_G(b, c, d, a, 0, 20, 19);
    MD5_STEP_G(a, b, c, d, 5, 5, 20);
    MD5_STEP_G(d, a, b, c, 10, 9, 21);
    MD5_STEP_G(c, d, a, b, 15, 14, 22);
    MD5_STEP_G(b, c, d, a, 4, 20, 23);
    MD5_STEP_G(a, b, c, d, 9, 5, 24);
    MD5_STEP_G(d, a, b, c, 14, 9, 25);
    MD5_STEP_G(c, d, a, b, 3, 14, 26);
    MD5_STEP_G(b, c, d, a, 8, 20, 27);
    MD5_STEP_G(a, b, c, d, 13, 5, 28);
    MD5_STEP_G(d, a, b, c, 2, 9, 29);
    MD5_STEP_G(c, d, a, b, 7, 14, 30);
    MD5_STEP_G(b, c, d, a, 12, 20, 31);

    MD5_STEP_H(a, b, c, d, 5, 4, 32);
    MD5_STEP_H(d, a, b, c, 8, 11, 33);
    MD5_STEP_H(c, d, a, b, 11, 16, 34);
    MD5_STEP_H(b, c, d, a, 14, 23, 35);
    MD5_STEP_H(a, b, c, d, 1, 4, 36);
    MD5_STEP_H(d, a, b, c, 4, 11, 37);
    MD5_STEP_H(c, d, a, b, 7, 16, 38);
    MD5_STEP_H(b, c, d, a, 10, 23, 39);
    MD5_STEP_H(a, b, c, d, 13, 4, 40);
    MD5_STEP_H(d, a, b, c, 0, 11, 41);
    MD5_STEP_H(c, d, a, b, 3, 16, 42);
    MD5_STEP_H(b, c, d, a, 6, 23, 43);
    MD5_STEP_H(a, b, c, d, 9, 4, 44);
    MD5_STEP_H(d, a, b, c, 12, 11, 45);
    MD5_STEP_H(c, d, a, b, 15, 16, 46);
    MD5_STEP_H(b, c, d, a, 2, 23, 47);

    MD5_STEP_I(a, b, c, d, 0, 6, 48);
    MD5_STEP_I(d, a, b, c, 7, 10, 49);
    MD5_STEP_I(c, d, a, b, 14, 15, 50);
    MD5_STEP_I(b, c, d, a, 5, 21, 51);
    MD5_STEP_I(a, b, c, d, 12, 6, 52);
    MD5_STEP_I(d, a, b, c, 3, 10, 53);
    MD5_STEP_I(c, d, a, b, 10, 15, 54);
    MD5_STEP_I(b, c, d, a, 1, 21, 55);
    MD5_STEP_I(a, b, c, d, 8, 6, 56);
    MD5_STEP_I(d, a, b, c, 15, 10, 57);
    MD5_STEP_I(c, d, a, b, 6, 15, 58);
    MD5_STEP_I(b, c, d, a, 13, 21, 59);
    MD5_STEP_I(a, b, c, d, 4, 6, 60);
    MD5_STEP_I(d, a, b, c, 11, 10, 61);
    MD5_STEP_I(c, d, a, b, 2, 15, 62);
    MD5_STEP_I(b, c, d, a, 9, 21, 63);

    context.a += a;
    context.b += b;
    context.c += c;
    context.d += d;
}

bool digestStream(FILE* stream, uint32_t length, uint32_t digest[4], const DigestProgress* progress)
{
    DigestContext context;
    context.a = 0x67452301;
    context.b = 0xefcdab89;
    context.c = 0x98badcfe;
    context.d = 0x10325476;

    // The copy of the next block from the stream's buffer needs nothing of the
    // compression before it, so the processor runs it while the compression's
    // long chain of dependent steps is still going.
    // The blocks go in steps, so that progress costs one test per step and
    // the inner loop stays as it is without it.
    lockDigestStream(stream);
    bool complete = true;
    const uint32_t stepBlocks = digestProgressStep / 64;
    for (uint32_t blocks = length / 64; complete && blocks > 0;) {
        const uint32_t step = blocks < stepBlocks ? blocks : stepBlocks;
        for (uint32_t left = step; left > 0; --left) {
            if (readDigestStream(context.block, 64, stream) != 64) {
                complete = false;
                break;
            }
            md5Compress(context);
        }
        blocks -= step;
        if (complete && progress != nullptr && step == stepBlocks)
            progress->read(progress->context, digestProgressStep);
    }

    const uint32_t remainder = length % 64;
    if (complete && remainder > 0 && readDigestStream(context.block, remainder, stream) != remainder)
        complete = false;
    unlockDigestStream(stream);

    // A stream shorter than its measured size has changed under us; its digest
    // would cover stale buffer bytes, so it is reported instead.
    if (!complete)
        return false;

    context.block[remainder] = 0x80;
    if (remainder >= 56) {
        memset(context.block + remainder + 1, 0, 63 - remainder);
        md5Compress(context);
        memset(context.block, 0, 56);
    } else {
        memset(context.block + remainder + 1, 0, 55 - remainder);
    }
    const uint64_t bitCount = static_cast<uint64_t>(length) * 8;
    for (int i = 0; i < 8; ++i)
        context.block[56 + i] = static_cast<uint8_t>(bitCount >> (8 * i));
    md5Compress(context);

    digest[0] = context.a;
    digest[1] = context.b;
    digest[2] = context.c;
    digest[3] = context.d;
    return true;
}

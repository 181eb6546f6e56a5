// The MD5 table computed on the x87 unit (this test's copy of the digest code
// is built with -mfpmath=387, as the shipped i686 module is) whatever
// precision and rounding the calling thread has set.
#include "md5.h"
#include "md5_reference.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint16_t x87ControlWord()
{
    uint16_t word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

void setX87ControlWord(uint16_t word)
{
    __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory");
}

// MXCSR without its sticky exception flags (bits 0-5), which any arithmetic sets.
uint32_t sseControl()
{
    uint32_t word;
    __asm__ __volatile__("stmxcsr %0" : "=m"(word));
    return word & ~0x3Fu;
}

void setSseControl(uint32_t word)
{
    __asm__ __volatile__("ldmxcsr %0" : : "m"(word) : "memory");
}

TEST(Md5OnTheX87, TableIsExactWhateverTheCallersPrecisionAndRounding)
{
    struct Case {
        const char* setting;
        uint16_t precisionAndRounding; // x87 bits 8-11
        uint32_t sseRounding;          // MXCSR bits 13-14
    };
    const Case cases[] = {
        {"24-bit precision, to nearest", 0x0000, 0x0000},
        {"24-bit precision, toward zero", 0x0C00, 0x6000},
        {"53-bit precision, upward", 0x0A00, 0x4000},
        {"64-bit precision, downward", 0x0700, 0x2000},
        {"64-bit precision, to nearest", 0x0300, 0x0000},
    };
    const uint16_t x87Default = x87ControlWord();
    const uint32_t sseDefault = sseControl();
    for (const Case& c : cases) {
        const uint16_t x87Caller = static_cast<uint16_t>((x87Default & ~0x0F00u) | c.precisionAndRounding);
        const uint32_t sseCaller = (sseDefault & ~0x6000u) | c.sseRounding;
        memset(md5Constants, 0, sizeof md5Constants);
        setX87ControlWord(x87Caller);
        setSseControl(sseCaller);
        fillMd5Constants();
        const uint16_t x87After = x87ControlWord();
        const uint32_t sseAfter = sseControl();
        setSseControl(sseDefault);
        setX87ControlWord(x87Default);

        int wrong = 0;
        while (wrong < 64 && md5Constants[wrong] == md5ReferenceConstants[wrong])
            ++wrong;
        EXPECT_EQ(wrong, 64) << c.setting << ": constant " << wrong + 1 << " differs first";
        EXPECT_EQ(x87After, x87Caller) << c.setting << ": the caller's x87 setting is not given back";
        EXPECT_EQ(sseAfter, sseCaller) << c.setting << ": the caller's SSE setting is not given back";
    }
}

}

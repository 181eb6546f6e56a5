/*
 * Turns the scrambled name list into the NUL-separated one that the protection pass walks, by XOR
 * with a key byte that depends on the position.
 */
#include "protection.h"

#include <cstring>

char tamperModuleNames[tamperListCapacity];

uint8_t tamperListKey(size_t i)
{
    // The cast does the modulo: for i = 2, 167 + 122 = 289 becomes 33.
    return static_cast<uint8_t>(tamperKeyStart + tamperKeyStep * i);
}

void unscrambleTamperList(const uint8_t* scrambled, size_t size, char* clear, size_t capacity)
{
    memset(clear, 0, capacity);
    if (capacity < 2)
        return;
    // Two bytes stay zero from the memset: one ends a name cut short, the other is the empty name
    // that stops the walk.
    const size_t usable = size < capacity - 2 ? size : capacity - 2;
    for (size_t i = 0; i < usable; ++i)
        clear[i] = static_cast<char>(scrambled[i] ^ tamperListKey(i));
}

void prepareProtectionData()
{
    unscrambleTamperList(scrambledTamperList, scrambledTamperListSize, tamperModuleNames, sizeof tamperModuleNames);
}

// The protection check: a pass ends the process when a debugger is attached
// or a known tampering module is loaded. The list of module names is held
// scrambled so that it does not show in the file as plain text.
#pragma once

#include <cstddef>
#include <cstdint>

// Generated per build of the module from the build settings.
extern const bool protectionEnabled;
extern const unsigned watchdogTimeoutMs;
extern const uint8_t scrambledTamperList[];
extern const size_t scrambledTamperListSize;

// The unscrambled list: names separated by NUL, an empty name ends it.
// Filled once at attach and only read afterwards.
constexpr size_t tamperListCapacity = 4096;
extern char tamperModuleNames[tamperListCapacity];

// The key byte for position i is tamperKeyStart + tamperKeyStep * i, modulo
// 256; scrambling and unscrambling are the same operation. The build reads
// these two lines when it scrambles the list.
constexpr uint8_t tamperKeyStart = 0xA7;
constexpr uint8_t tamperKeyStep = 61;
uint8_t tamperListKey(size_t i);

// Unscrambles size bytes into clear, which holds capacity bytes; the result
// always ends in two NULs, even when the data is cut short.
void unscrambleTamperList(const uint8_t* scrambled, size_t size, char* clear, size_t capacity);

void prepareProtectionData();
void runProtectionPass();

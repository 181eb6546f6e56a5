/*
 * Checks that the scrambled module list turns back into the configured names, shows none of them
 * in its stored bytes, and stays terminated in a short buffer. Expected names come from a text
 * separated by bars, actual ones from consecutive NUL-terminated strings; both become vectors to
 * be compared.
 */
#include "protection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> shippedNames()
{
    std::vector<std::string> names;
    std::string all = SHIPPED_TAMPER_NAMES;
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find('|', start);
        names.push_back(all.substr(start, end - start));
        // Adding 1 to npos would wrap to 0 and start over, so the last name moves start to the end
        // instead.
        start = end == std::string::npos ? all.size() : end + 1;
    }
    return names;
}

// An empty string ends the list: "a\0bc\0\0" gives "a" and "bc".
std::vector<std::string> namesIn(const char* list)
{
    std::vector<std::string> names;
    for (const char* name = list; *name != '\0'; name += names.back().size() + 1)
        names.emplace_back(name);
    return names;
}

TEST(TamperList, UnscramblesToTheConfiguredNames)
{
    // Has to run before tamperModuleNames is read.
    prepareProtectionData();
    EXPECT_EQ(namesIn(tamperModuleNames), shippedNames());
}

TEST(TamperList, NoNameAppearsInTheScrambledData)
{
    const std::string scrambled(reinterpret_cast<const char*>(scrambledTamperList), scrambledTamperListSize);
    for (const std::string& name : shippedNames()) {
        EXPECT_EQ(scrambled.find(name), std::string::npos) << name;
        EXPECT_EQ(scrambled.find(name.substr(0, 4)), std::string::npos) << name;
    }
}

// A list cut short by a small capacity still ends in two NULs, so a reader
// walking it stops inside the buffer.
TEST(TamperList, StaysTerminatedWhenCutShort)
{
    const size_t capacities[] = {2, 3, 7, 20};
    for (size_t capacity : capacities) {
        // The filler shows a write past capacity: with 7, bytes 5 and 6 must be NUL and byte 7
        // still 'x'.
        std::vector<char> clear(capacity + 8, 'x');
        unscrambleTamperList(scrambledTamperList, scrambledTamperListSize, clear.data(), capacity);
        EXPECT_EQ(clear[capacity - 1], '\0') << capacity;
        EXPECT_EQ(clear[capacity - 2], '\0') << capacity;
        EXPECT_EQ(clear[capacity], 'x') << capacity;
    }
}

}

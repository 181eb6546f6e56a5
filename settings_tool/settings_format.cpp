#include "settings.h"

#include <cstring>

#include "settings_fields.h"

struct WrapperSettings WrapperSettings;

namespace {

bool isLineBreak(unsigned char byte)
{
    return byte == '\r' || byte == '\n';
}

// Clamps the value characters in place and decodes them. A character that the
// end of the data cuts off counts as "0", as a line break in its place would.
int32_t takeValue(unsigned char* data, size_t size, size_t valueStart, const SettingsField& key)
{
    int32_t value = 0;
    for (size_t i = 0; i < valueWidth(key.form); ++i) {
        const size_t place = valueStart + i;
        unsigned char digit = '0';
        if (place < size) {
            const unsigned char highest = static_cast<unsigned char>(key.highest[i]);
            if (data[place] < '0')
                data[place] = '0';
            else if (data[place] > highest)
                data[place] = highest;
            digit = data[place];
        }
        value = value * 10 + (digit - '0');
    }
    return key.form == sampleCount ? value / 2 : value;
}

// Takes the value of a line that begins with key's key.
void readLine(unsigned char* data, size_t size, size_t lineStart, const SettingsField& key,
              struct WrapperSettings* record)
{
    const size_t keyLength = std::strlen(key.key);
    // A key that the end of the data cuts off does not match.
    if (size - lineStart < keyLength || !keyMatches(data + lineStart, key.key))
        return;
    record->*key.field = takeValue(data, size, lineStart + keyLength, key);
}

}  // namespace

int keyMatches(const unsigned char* data, const char* key)
{
    if (data == nullptr || key == nullptr)
        return 0;
    for (size_t i = 0; key[i] != '\0'; ++i) {
        if (data[i] != static_cast<unsigned char>(key[i]))
            return 0;
    }
    return 1;
}

void setDefaultSettings(struct WrapperSettings* record)
{
    for (const SettingsField& key : settingsFields) {
        if (key.field != &WrapperSettings::language)
            record->*key.field = key.defaultValue;
    }
}

void readSettingsData(unsigned char* data, size_t size, struct WrapperSettings* record)
{
    size_t position = 0;
    while (position < size) {
        const size_t lineStart = position;
        for (const SettingsField& key : settingsFields)
            readLine(data, size, lineStart, key, record);
        for (const SettingsField& key : olderSettingsKeys)
            readLine(data, size, lineStart, key, record);
        // The clamps above have turned a line break in a value place into "0",
        // so such a line runs on into the next one.
        while (position < size && !isLineBreak(data[position]))
            ++position;
        while (position < size && isLineBreak(data[position]))
            ++position;
    }

    if (record->textureMemoryMb > mostMemoryMb)
        record->textureMemoryMb = mostMemoryMb;
    if (record->textureMemoryMb < fewestMemoryMb)
        record->textureMemoryMb = fewestMemoryMb;
}

bool isUtf16Text(const unsigned char* data, size_t size)
{
    return size >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF));
}

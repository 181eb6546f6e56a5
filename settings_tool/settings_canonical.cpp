/*
 * Forms the settings file's text from a record and checks whether bytes have that text's shape.
 * Both walk settingsFields in order, so a line's place follows from the table alone. putValue must
 * write exactly valueWidth characters for each form: the static_assert compares only the table
 * with canonicalTextSize.
 */
#include "settings_canonical.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "settings_fields.h"

namespace {

constexpr size_t textSize()
{
    size_t size = 0;
    // char_traits::length counts at compile time; the 2 is CR LF, and the terminating NUL is left
    // out.
    for (const SettingsField& line : settingsFields)
        size += std::char_traits<char>::length(line.key) + valueWidth(line.form) + 2;
    return size;
}

// The buffer of formatCanonicalText is sized by canonicalTextSize.
static_assert(textSize() == canonicalTextSize, "settings fields and canonicalTextSize disagree");

// "0" plus the amount, as one byte; the arithmetic is widened so that no
// value, however odd, overflows (a selection of -1 gives "/").
char digitChar(int64_t amount)
{
    return static_cast<char>(static_cast<unsigned char>(static_cast<uint64_t>('0' + amount) & 0xFF));
}

char* putValue(char* out, SettingsValueForm form, int64_t value)
{
    switch (form) {
    case threeDigits:
        *out++ = digitChar(value / 100);
        *out++ = digitChar((value % 100) / 10);
        *out++ = digitChar(value % 10);
        break;
    case flagDigit:
        *out++ = value != 0 ? '1' : '0';
        break;
    // A selection of -1 gives "0/", since -1 / 10 is 0 and -1 % 10 is -1; the reader raises "/" to
    // "0".
    case twoDigits:
        *out++ = digitChar(value / 10);
        *out++ = digitChar(value % 10);
        break;
    // Index 3 is written as "6" and halved to 3 on reading.
    case sampleCount:
        *out++ = digitChar(2 * value);
        break;
    case plainDigit:
        *out++ = digitChar(value);
        break;
    }
    return out;
}

}  // namespace

void formatCanonicalText(const struct WrapperSettings& values, char (&text)[canonicalTextSize + 1])
{
    char* out = text;
    for (const SettingsField& line : settingsFields) {
        size_t keyLength = std::strlen(line.key);
        std::memcpy(out, line.key, keyLength);
        out = putValue(out + keyLength, line.form, values.*line.field);
        *out++ = '\r';
        *out++ = '\n';
    }
    *out = '\0';
}

bool isCanonicalText(const unsigned char* text, size_t size)
{
    // The exact size keeps every later access inside text, as the offsets below add up to
    // canonicalTextSize.
    if (text == nullptr || size != canonicalTextSize)
        return false;
    size_t at = 0;
    for (const SettingsField& line : settingsFields) {
        const size_t keyLength = std::strlen(line.key);
        if (std::memcmp(text + at, line.key, keyLength) != 0)
            return false;
        at += keyLength + valueWidth(line.form);
        if (text[at] != '\r' || text[at + 1] != '\n')
            return false;
        at += 2;
    }
    return true;
}

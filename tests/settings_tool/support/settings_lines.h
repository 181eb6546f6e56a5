// Reading one line of a saved settings file; portable.
#pragma once

#include <string>

// The value of the line that starts with key (such as "MEM:"), up to its
// CR LF; "<no line>" when no line starts with key.
inline std::string lineValue(const std::string& text, const std::string& key)
{
    size_t start = 0;
    if (text.compare(0, key.size(), key) == 0) {
        start = key.size();
    } else {
        const size_t line = text.find("\n" + key);
        if (line == std::string::npos)
            return "<no line>";
        start = line + 1 + key.size();
    }
    return text.substr(start, text.find("\r\n", start) - start);
}

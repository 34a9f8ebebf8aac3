#pragma once

#include <algorithm>
#include <string_view>

namespace tolvane {

// The letter in lower case when it is an ASCII capital; any other byte as it
// is, whatever the C locale (which Qt sets from the desktop's).
constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether two texts are the same but for the letter case of ASCII letters,
// as team names, file names and CSV headings are compared ("bears.DAT" is
// "Bears.dat").
inline bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

} // namespace tolvane

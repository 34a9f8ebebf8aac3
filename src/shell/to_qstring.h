#pragma once

#include <QString>
#include <string_view>

namespace tolvane {

// A text of the core (a message, a name, a number's text) as a window shows
// it. The core's texts are UTF-8.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tolvane

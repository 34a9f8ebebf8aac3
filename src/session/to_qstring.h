#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane {

// The one boundary between the core's text and the windows' text.
//
// The league's files are 8-bit text, and the core keeps their bytes as they
// are (names from Team.dat, messages that quote them, number texts). Those
// bytes are Latin-1: each byte is one character, and each character a window
// hands back (a typed name) becomes that byte again. Every place where core
// text meets Qt goes through these two functions, so a name shows the same
// in a window, a message and a printout, and is written back unchanged.

// A text of the core as a window, a message or a printout shows it.
inline QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A text from a window (a typed or picked name, a box's text) as the core
// reads it. A character that 8-bit text cannot hold becomes '?', so it can
// never match a team's name.
inline std::string toFileText(const QString& text)
{
    return text.toLatin1().toStdString();
}

// A folder or file name of the system (not file text) as a window shows it.
inline QString pathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A file name a window gives (a file dialog's answer) as the system takes it.
inline std::filesystem::path systemPath(const QString& path)
{
    return std::filesystem::path(path.toStdString());
}

} // namespace tolvane

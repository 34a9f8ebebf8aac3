#pragma once

#include "session/to_qstring.h"

#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvane::views {

// The message for team files that could not be read: the readers' own words
// (which name the file and what is wrong; the first of them and a count of the
// rest, see problemList), what the window does about it and what the user can
// do, under kLongestFileMessage characters in all.
QString unreadableFilesMessage(const QStringList& errors);

} // namespace tolvane::views

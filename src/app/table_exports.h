#pragma once

#include "core/league_tables.h"

#include <QList>
#include <QString>

#include <functional>
#include <string>

namespace tolvane {

// One table the program saves as comma-separated text for a spreadsheet.
struct TableExport {
    QString itemName; // objectName of its item under File, "Export as CSV"
    QString caption;  // the item's text
    QString title;    // names the file it proposes ("Overall Statistics.csv")
    std::function<std::string(const LeagueRecords&)> build;
};

// The Overall Statistics table, the standings of all divisions and the
// Tolvane Rating, in menu order.
const QList<TableExport>& tableExports();

// Reads the league folder's team files, asks where to save the table
// (proposing "<title>.csv" in the league folder) and writes it there through
// a temporary file renamed over any old one (see replaceOutputFile: a link at
// the chosen name is replaced, never written through). Files that cannot be read are
// named in a message and their teams' cells are left empty; a failed save
// says why and leaves an old file as it was.
void exportTable(const TableExport& table);

} // namespace tolvane

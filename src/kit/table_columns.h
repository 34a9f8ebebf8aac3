#pragma once

class QTableWidget;

namespace tolvane {

// Sizes every column of a table of one-line cells to the widest text it
// holds (its heading included), as the view's delegate measures it. Each
// distinct text in each font is measured once: a long table (a season of
// predictions) repeats a few names and numbers in every row, where sizing
// by contents lays out every cell. The columns stay resizable; the
// last one stretches if the table says so.
void fitColumnsToTexts(QTableWidget* table);

} // namespace tolvane

#include "kit/table_columns.h"

#include <QHash>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace tolvane {

void fitColumnsToTexts(QTableWidget* table)
{
    QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column) {
        // One cell of each text in each font: the delegate measures it as it
        // draws it, and its equals need no measuring.
        QHash<QString, int> rowOf;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* item = table->item(row, column);
            if (!item)
                continue;
            const QVariant font = item->data(Qt::FontRole);
            const QString key = (font.isValid() ? font.value<QFont>().key() : QString())
                + QLatin1Char('\n') + item->text();
            rowOf.insert(key, row); // the last row with the text: any one will do
        }
        // A cell is drawn inside the grid line at its right.
        const int grid = table->showGrid() ? 1 : 0;
        int widest = header->sectionSizeHint(column);
        for (const int row : std::as_const(rowOf))
            widest = std::max(
                widest, table->sizeHintForIndex(table->model()->index(row, column)).width() + grid);
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, widest);
    }
}

} // namespace tolvane

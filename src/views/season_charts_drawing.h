#pragma once

#include "core/season_charts.h"

#include "kit/report_printer.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace tolvane::charts {

// The charts of the Season Charts window and report, and the tables of the
// very numbers each one draws. Each series has a colour of a palette that
// stays distinct without colour vision (blue, orange, bluish green, reddish
// purple, vermilion) and, beside its colour, a line style, a marker shape or
// a fill pattern of its own, so that no series is told apart by colour alone.

// A chart's numbers as the table beside it shows them.
struct ChartTable {
    QStringList headings;
    QList<QStringList> rows;
};

// A team's points for and against in each game, as bars; the axis under
// them names each game and its result, so that it reads as the team's
// won-lost-tied strip. The team's two charts are drawn in `into` when given
// one (an empty chart, such as the one a chart view starts with), else in a
// new chart; each returns the chart drawn in.
QChart* teamPointsChart(const QString& team, const std::vector<ChartedGame>& games,
                        QChart* into = nullptr);
// The three running averages after each game, as lines with markers.
QChart* teamAveragesChart(const QString& team, const std::vector<ChartedGame>& games,
                          QChart* into = nullptr);
// Game, Week, Result, Points For, Points Against, the three averages, Corrected.
ChartTable teamTable(const std::vector<ChartedGame>& games);

// Each member's chance to win the division after each week, as lines; the
// first week of a clinch or an elimination marked.
QChart* raceChart(const DivisionRace& race);
// Week, then each member's chance ("62.5%", with "clinched" or "eliminated"
// when proved that week).
ChartTable raceTable(const DivisionRace& race);

// Winners picked right each week, by the predictions and by the two plain
// rules, as bars, and the same for the season so far, as lines.
QChart* predictionChart(const std::vector<PredictionWeek>& weeks);
// Week, Games, the three rights of the week, the three of the season so far.
ChartTable predictionTable(const std::vector<PredictionWeek>& weeks);

// The size, in points, every chart is drawn at when it is saved or printed,
// so that a saved file does not depend on the window's size.
inline constexpr QSizeF kChartPageSize{960, 640};

// Makes a chart (the caller of a maker owns what it returns).
using ChartMaker = std::function<QChart*()>;

// A chart as a report page: made when the page is painted, laid out at
// kChartPageSize and drawn as large as the page allows.
ReportDocument::Drawing chartDrawing(const ChartMaker& make);
// The charts drawn on their own, without a window, one below the other at
// kChartPageSize each.
QByteArray chartsPng(const QList<ChartMaker>& charts);
QByteArray chartsSvg(const QList<ChartMaker>& charts, const QString& title);

} // namespace tolvane::charts

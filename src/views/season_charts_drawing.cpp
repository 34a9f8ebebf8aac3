/*
 * Builds Qt charts and matching text tables from the season's numbers, and renders the charts to a
 * painter, a PNG or an SVG. A chart function starts from newChart, fills its series and attaches
 * them to axes; the table functions turn the same input into headings and rows. For output, a
 * ChartMaker is called for a new chart, which Stage lays out at kChartPageSize, paints and
 * destroys with its scene. A series' index picks its colour, pattern, line style and marker, so
 * matching series look alike across helpers. No chart or data is kept here between calls.
 */
#include "views/season_charts_drawing.h"

#include "league/roster.h"
#include "session/to_qstring.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace tolvane::charts {
namespace {

// Okabe and Ito's palette for colour vision deficiencies.
const std::array<QColor, 5> kColours = {QColor(0x00, 0x72, 0xB2), QColor(0xE6, 0x9F, 0x00),
                                        QColor(0x00, 0x9E, 0x73), QColor(0xCC, 0x79, 0xA7),
                                        QColor(0xD5, 0x5E, 0x00)};
// Line styles run in step with the five colours and the five marker shapes, so index 5 looks
// exactly like index 0. A chart can therefore tell at most five lines apart.
const std::array<Qt::PenStyle, 5> kLines = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                            Qt::DashDotLine, Qt::DashDotDotLine};
// With three patterns against five colours, the pairs start to repeat at index 15: index 3 is
// solid again, but in the fourth colour.
const std::array<Qt::BrushStyle, 3> kFills = {Qt::SolidPattern, Qt::BDiagPattern,
                                              Qt::DiagCrossPattern};

// The index wraps instead of running past the array: 6 gives the colour at 1.
QColor colour(std::size_t i)
{
    return kColours[i % kColours.size()];
}

// The chart to draw in (`into`, else a new one), with its title and the
// looks every chart shares.
QChart* newChart(const QString& title, QChart* into = nullptr)
{
    // A new chart has no parent, so the caller owns it until a scene or view takes it. Series and
    // axes already in `into` are not removed here; a caller that draws again in the same chart
    // must clear them first, or the new ones are added beside them.
    QChart* chart = into != nullptr ? into : new QChart;
    chart->setTitle(title);
    QFont font = chart->titleFont();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    chart->setTitleFont(font);
    // Stage paints a chart as soon as it is built, so an animation would be caught at its start
    // instead of showing the final values.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(6, 6, 6, 6));
    // Legend entries show the line's own marker or the scatter shape. The charts with bars change
    // this afterwards for their bars.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    return chart;
}

// Makes an empty set that the caller fills and hands to a bar series, which then owns it. Values
// must be appended in the order of the axis categories, since a bar finds its category by position
// alone.
QBarSet* barSet(const QString& name, std::size_t i)
{
    auto* set = new QBarSet(name);
    set->setColor(colour(i));
    set->setBorderColor(colour(i).darker(150));
    QBrush brush(colour(i), kFills[i % kFills.size()]);
    // The brush holds both colour and pattern and replaces the one setColor made, so it goes on
    // last. The pattern keeps the sets apart where colours can't, as in a grey print.
    set->setBrush(brush);
    return set;
}

// A marker of the given shape, drawn once as a small picture that every
// point of the line shows (cheaper than a second series of markers).
QImage markerImage(std::size_t i)
{
    constexpr int kSize = 11;
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting; the transparent rest
    // lets the line show around the shape.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour(i).darker(150), 1));
    painter.setBrush(colour(i));
    // One pixel is left free on every side so that the outline isn't cut off: the box is 9 by 9
    // from (1, 1), with its centre at (5.5, 5.5).
    const QRectF box(1, 1, kSize - 2, kSize - 2);
    const QPointF centre = box.center();
    switch (i % 5) {
    case 0:
        painter.drawEllipse(box);
        break;
    case 1:
        painter.drawRect(box.adjusted(1, 1, -1, -1));
        break;
    case 2:
        painter.drawPolygon(
            QPolygonF{QPointF(centre.x(), box.top()), box.bottomRight(), box.bottomLeft()});
        break;
    case 3:
        painter.drawPolygon(
            QPolygonF{QPointF(centre.x(), box.top()), QPointF(box.right(), centre.y()),
                      QPointF(centre.x(), box.bottom()), QPointF(box.left(), centre.y())});
        break;
    default:
        // The corners are given in crossing order, top left, top right, bottom left, bottom right,
        // so two edges cross in the middle. In the usual order round the box this would be a
        // second square.
        painter.drawPolygon(QPolygonF{box.topLeft(), box.topRight(), box.bottomLeft(),
                                      box.bottomRight()}); // an hourglass
        break;
    }
    return image;
}

// A line of its own colour and style with markers of its own shape.
QLineSeries* markedLine(QChart* chart, const QString& name, std::size_t i,
                        const QList<QPointF>& points, const QList<QAbstractAxis*>& axes)
{
    auto* line = new QLineSeries;
    line->setName(name);
    QPen pen(colour(i), 2.5, kLines[i % kLines.size()]);
    line->setPen(pen);
    line->append(points);
    line->setLightMarker(markerImage(i));
    // The same size as the picture from markerImage, so that it is shown unscaled; change both
    // together.
    line->setMarkerSize(11);
    // The series must be in the chart before an axis can be attached, and the axes passed in must
    // have been added to the chart by the caller. The chart owns the line from here on.
    chart->addSeries(line);
    for (QAbstractAxis* axis : axes)
        line->attachAxis(axis);
    return line;
}

// `ticks` counts both ends, so it is one more than the number of intervals: 0 to 100 with 6 ticks
// is labelled every 20. An axis switched to dynamic ticks afterwards ignores it and goes by its
// anchor and interval. `format` is in printf style, so a percent sign is written twice.
QValueAxis* valueAxis(const QString& title, double low, double high, int ticks, const char* format)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(low, high);
    axis->setTickCount(ticks);
    axis->setLabelFormat(QString::fromLatin1(format));
    return axis;
}

// A scale from 0 for whole numbers up to `most`, in steps of 1, 2 or 5
// times a power of ten, at most ten of them, each labelled.
QValueAxis* countAxis(const QString& title, int most)
{
    int step = 1;
    // Tries 1, 2, 5, 10, 20, 50 and so on, and stops at the first step of which ten reach `most`.
    // For 37, ten steps of 1 or 2 fall short (10 and 20), so the step is 5.
    for (int scale = 1;; scale *= 10) {
        const int steps[] = {scale, 2 * scale, 5 * scale};
        const auto fits = std::find_if(std::begin(steps), std::end(steps),
                                       [&](int candidate) { return most <= 10 * candidate; });
        if (fits != std::end(steps)) {
            step = *fits;
            break;
        }
    }
    // Rounds up to whole steps and adds one when `most` lies exactly on a step, so the highest
    // value stays below the top of the scale. With step 5, 37 gives 8 intervals (0 to 40) and 40
    // gives 9 (0 to 45). The minimum of 4 gives a usable scale for small values: 0 gives 0 to 4.
    const int intervals = std::max(4, (most + step - 1) / step + (most % step == 0 ? 1 : 0));
    return valueAxis(title, 0, intervals * step, intervals + 1, "%.0f");
}

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// A missing value is shown as a dash, so that it can't be mistaken for a real average of zero.
QString optionalNumber(const std::optional<double>& value, int decimals)
{
    return value ? number(*value, decimals) : QStringLiteral("-");
}

// The switch has no default, so that a compiler can warn when a result is added to GameResult;
// None leaves the switch and gives the dash.
QString resultText(GameResult result)
{
    switch (result) {
    case GameResult::Win:
        return QStringLiteral("Won");
    case GameResult::Loss:
        return QStringLiteral("Lost");
    case GameResult::Tie:
        return QStringLiteral("Tied");
    case GameResult::None:
        break;
    }
    return QStringLiteral("-");
}

QString weekText(const std::optional<int>& week)
{
    return week ? QString::number(*week) : QStringLiteral("-");
}

// Also labels the categories of the prediction chart, where an entry without a week needs a
// readable name instead of the dash of weekText.
QString predictionWeekText(const std::optional<int>& week)
{
    return week ? QString::number(*week) : QStringLiteral("No week");
}

// The chart laid out at the page size in a scene of its own.
class Stage {
public:
    explicit Stage(QChart* chart)
    {
        // The scene takes ownership, so the chart is deleted with the Stage. The chart handed in
        // must therefore be a new one that no view or other scene holds.
        scene_.addItem(chart);
        chart->setGeometry(QRectF(QPointF(0, 0), kChartPageSize));
        // The chart's layout places the legend; the legend's own layout then
        // places its entries in the room it got (or it would shorten them).
        chart->layout()->activate();
        chart->legend()->layout()->activate();
    }
    // Drawn undistorted, as large as the target allows, at its top centre.
    void draw(QPainter& painter, const QRectF& target)
    {
        // The smaller ratio wins, so the whole page fits. A target twice as wide as the page and
        // just as high gives scale 1, with half a page width left free on either side.
        const qreal scale = std::min(target.width() / kChartPageSize.width(),
                                     target.height() / kChartPageSize.height());
        const QSizeF size = kChartPageSize * scale;
        const QRectF drawn(target.left() + (target.width() - size.width()) / 2, target.top(),
                           size.width(), size.height());
        scene_.render(&painter, drawn, QRectF(QPointF(0, 0), kChartPageSize));
    }

private:
    QGraphicsScene scene_; // owns the chart
};

} // namespace

// Draws two bars a game, scored and allowed, over one category for that game. Without games the
// chart still has its axes, with points from 0 to 4. The chart returned is `into` when that was
// given.
QChart* teamPointsChart(const QString& team, const std::vector<ChartedGame>& games, QChart* into)
{
    QChart* chart = newChart(QStringLiteral("The %1: points in each game").arg(team), into);
    auto* bars = new QBarSeries;
    QBarSet* scored = barSet(QStringLiteral("Points scored"), 0);
    QBarSet* allowed = barSet(QStringLiteral("Points allowed"), 1);
    QStringList categories;
    int most = 0;
    for (const ChartedGame& game : games) {
        scored->append(game.pointsFor);
        allowed->append(game.pointsAgainst);
        // One maximum over both sets, because they share the points scale.
        most = std::max({most, game.pointsFor, game.pointsAgainst});
        // A bar category axis drops repeated labels, which would shift later bars away from their
        // names. The game number keeps the labels apart: two wins are "1 W" and "2 W", not "W"
        // twice.
        categories << QStringLiteral("%1 %2").arg(game.game).arg(
            toQString(resultLetter(game.result)));
    }
    bars->append(scored);
    bars->append(allowed);
    chart->addSeries(bars);
    auto* gamesAxis = new QBarCategoryAxis;
    gamesAxis->setTitleText(QStringLiteral("Game and result (W won, L lost, T tied)"));
    gamesAxis->append(categories);
    chart->addAxis(gamesAxis, Qt::AlignBottom);
    bars->attachAxis(gamesAxis);
    auto* points = countAxis(QStringLiteral("Points"), most);
    chart->addAxis(points, Qt::AlignLeft);
    bars->attachAxis(points);
    // A bar's legend entry is a filled box of its colour and pattern.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeRectangle);
    return chart;
}

// Draws the two rushing averages against the left scale and the completion percentage against the
// right one. A game without a value adds no point, so the line runs straight from the game before
// to the game after it.
QChart* teamAveragesChart(const QString& team, const std::vector<ChartedGame>& games, QChart* into)
{
    QChart* chart =
        newChart(QStringLiteral("The %1: running averages after each game").arg(team), into);
    QList<QPointF> gained;
    QList<QPointF> allowed;
    QList<QPointF> completion;
    double most = 0;
    for (const ChartedGame& game : games) {
        const double x = game.game;
        if (game.rushingGained) {
            gained << QPointF(x, *game.rushingGained);
            most = std::max(most, *game.rushingGained);
        }
        if (game.rushingAllowed) {
            allowed << QPointF(x, *game.rushingAllowed);
            most = std::max(most, *game.rushingAllowed);
        }
        if (game.completionPercent)
            completion << QPointF(x, *game.completionPercent);
    }
    // At least 1, so that without games the axis still has a width, from 0.5 to 1.5.
    const int count = std::max(1, static_cast<int>(games.size()));
    // The range relies on games being numbered from 1 without gaps, since points stand at the
    // game's number while the end comes from the count. The half game on either side keeps the
    // first and last markers off the edges.
    auto* gamesAxis = valueAxis(QStringLiteral("Game"), 0.5, count + 0.5, 2, "%d");
    gamesAxis->setTickType(QValueAxis::TicksDynamic);
    gamesAxis->setTickAnchor(1);
    // Labels whole games, about ten at most: 17 games give ceil(1.7) = 2, so counting from the
    // anchor at 1 the labels are 1, 3, 5 up to 17.
    gamesAxis->setTickInterval(count > 10 ? std::ceil(count / 10.0) : 1);
    chart->addAxis(gamesAxis, Qt::AlignBottom);
    // The top is an even number at least 1 above the highest average, and never below 8. An
    // average of 8.2 gives 2 * ceil(4.6) = 10, with 10 / 2 + 1 = 6 ticks, one every 2 yards; 5.3
    // stays at 8 with 5 ticks.
    const double yardsTop = std::max(8.0, 2 * std::ceil((most + 1) / 2));
    auto* yards = valueAxis(QStringLiteral("Rushing yards per carry"), 0, yardsTop,
                            static_cast<int>(yardsTop) / 2 + 1, "%.0f");
    chart->addAxis(yards, Qt::AlignLeft);
    auto* percent = valueAxis(QStringLiteral("Completion percentage"), 0, 100, 6, "%.0f%%");
    percent->setGridLineVisible(false); // the left scale's lines are the grid
    chart->addAxis(percent, Qt::AlignRight);
    markedLine(chart, QStringLiteral("Rushing yards per carry gained"), 0, gained,
               {gamesAxis, yards});
    markedLine(chart, QStringLiteral("Rushing yards per carry allowed"), 1, allowed,
               {gamesAxis, yards});
    markedLine(chart, QStringLiteral("Completion percentage (right scale)"), 2, completion,
               {gamesAxis, percent});
    return chart;
}

// The cells of a row must keep the order of the headings, as nothing but position ties them
// together. Where the averages chart leaves out a point, the cell holds a dash.
ChartTable teamTable(const std::vector<ChartedGame>& games)
{
    ChartTable table;
    table.headings = {QStringLiteral("Game"),
                      QStringLiteral("Week"),
                      QStringLiteral("Result"),
                      QStringLiteral("Points For"),
                      QStringLiteral("Points Against"),
                      QStringLiteral("Rushing Yards per Carry Gained"),
                      QStringLiteral("Rushing Yards per Carry Allowed"),
                      QStringLiteral("Completion %"),
                      QStringLiteral("Corrected")};
    for (const ChartedGame& game : games) {
        table.rows << QStringList{QString::number(game.game),
                                  weekText(game.week),
                                  resultText(game.result),
                                  QString::number(game.pointsFor),
                                  QString::number(game.pointsAgainst),
                                  optionalNumber(game.rushingGained, 2),
                                  optionalNumber(game.rushingAllowed, 2),
                                  optionalNumber(game.completionPercent, 1),
                                  game.corrected ? QStringLiteral("Yes") : QStringLiteral("No")};
    }
    return table;
}

QChart* raceChart(const DivisionRace& race)
{
    // Divisions are numbered from 1 but stored from 0, so the first is at index 0.
    const Division& division = divisions().at(static_cast<std::size_t>(race.division - 1));
    QChart* chart =
        newChart(QStringLiteral("%1: each team's chance to win the division after each week")
                     .arg(toQString(division.caption)));
    // Takes the first and last entries as the range, so the weeks must be in ascending order.
    // Without weeks the range starts at week 1.
    int first = race.weeks.empty() ? 1 : race.weeks.front().week;
    int last = race.weeks.empty() ? 1 : race.weeks.back().week;
    // A single week would leave its marker alone on a very narrow axis, so one more is added: week
    // 3 alone gives 2.5 to 4.5, and no weeks at all give 0.5 to 2.5.
    if (last == first)
        ++last;
    auto* weeks = valueAxis(QStringLiteral("Week"), first - 0.5, last + 0.5, 2, "%d");
    weeks->setTickType(QValueAxis::TicksDynamic);
    weeks->setTickAnchor(first);
    weeks->setTickInterval(1);
    chart->addAxis(weeks, Qt::AlignBottom);
    auto* chance =
        valueAxis(QStringLiteral("Chance to win the division (%)"), 0, 100, 11, "%.0f%%");
    chart->addAxis(chance, Qt::AlignLeft);
    auto* clinched = new QScatterSeries;
    clinched->setName(QStringLiteral("Clinched"));
    clinched->setMarkerShape(QScatterSeries::MarkerShapeStar);
    clinched->setMarkerSize(22);
    clinched->setColor(Qt::black);
    auto* eliminated = new QScatterSeries;
    eliminated->setName(QStringLiteral("Eliminated"));
    eliminated->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    eliminated->setMarkerSize(20);
    // A hollow ring, larger than the line's marker, so that the team's colour and shape still show
    // inside it.
    eliminated->setColor(Qt::transparent);
    eliminated->setBorderColor(Qt::black);
    eliminated->setPen(QPen(Qt::black, 2.5));
    // `place` is a team's position in division.members, and chance, clinched and eliminated are
    // indexed by it too. It also picks the line's look, so a team keeps its colour from one
    // drawing to the next as long as that order stands.
    for (std::size_t place = 0; place < division.members.size(); ++place) {
        QList<QPointF> points;
        for (const RaceWeek& week : race.weeks) {
            // Chances are fractions and the scale is in percent: 0.25 is drawn at 25.
            const QPointF point(week.week, week.chance[place] * 100.0);
            points << point;
            // The star goes on the one week recorded for the team, not on every week after it; the
            // ring below follows the same rule. The table differs, as it repeats the word for each
            // week that carries the mark.
            if (race.clinched[place] == week.week)
                clinched->append(point);
            if (race.eliminated[place] == week.week)
                eliminated->append(point);
        }
        markedLine(chart, toQString(division.members[place]), place, points, {weeks, chance});
    }
    // The two marks are added once they are filled and after the teams' lines, so the legend names
    // the teams first. They are added even when empty, which keeps both explained in the legend.
    for (QScatterSeries* marks : {clinched, eliminated}) {
        chart->addSeries(marks);
        marks->attachAxis(weeks);
        marks->attachAxis(chance);
    }
    return chart;
}

// One row a week and one column a team, in the order of division.members, so that headings and
// cells line up. The word beside a chance comes from that week's own mark.
ChartTable raceTable(const DivisionRace& race)
{
    const Division& division = divisions().at(static_cast<std::size_t>(race.division - 1));
    ChartTable table;
    table.headings << QStringLiteral("Week");
    for (std::string_view member : division.members)
        table.headings << toQString(member);
    for (const RaceWeek& week : race.weeks) {
        QStringList row{QString::number(week.week)};
        for (std::size_t place = 0; place < division.members.size(); ++place) {
            QString text = toQString(chanceText(week.chance[place]));
            if (week.mark[place] == OutlookMark::Clinched)
                text += QStringLiteral(" clinched");
            else if (week.mark[place] == OutlookMark::Eliminated)
                text += QStringLiteral(" eliminated");
            row << text;
        }
        table.rows << row;
    }
    return table;
}

// Bars show the winners picked right in one week against the left scale, lines the running count
// for the season against the right one. In names, seasonNames, sets, right, season and upToNow,
// index 0 is the predictions, 1 the home team rule and 2 the better percentage rule. Sharing the
// index gives a bar set and its season line the same colour.
QChart* predictionChart(const std::vector<PredictionWeek>& weeks)
{
    QChart* chart = newChart(QStringLiteral("The prediction record: winners picked right"));
    auto* bars = new QBarSeries;
    const QStringList names = {QStringLiteral("Predictions"), QStringLiteral("Home team rule"),
                               QStringLiteral("Better percentage rule")};
    const QStringList seasonNames = {QStringLiteral("Predictions, season"),
                                     QStringLiteral("Home team rule, season"),
                                     QStringLiteral("Better percentage rule, season")};
    std::array<QBarSet*, 3> sets{};
    for (std::size_t i = 0; i < sets.size(); ++i)
        sets[i] = barSet(names[static_cast<qsizetype>(i)], i);
    std::array<QList<QPointF>, 3> upToNow;
    QStringList categories;
    int mostInWeek = 0;
    int most = 0;
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        const PredictionWeek& week = weeks[i];
        // Repeated labels are dropped by the axis, so the input needs one entry a week and at most
        // one entry without a week.
        categories << predictionWeekText(week.week);
        const std::array<int, 3> right = {week.tally.winnersRight, week.tally.homeRuleRight,
                                          week.tally.recordRuleRight};
        const std::array<int, 3> season = {week.upToNow.winnersRight, week.upToNow.homeRuleRight,
                                           week.upToNow.recordRuleRight};
        for (std::size_t k = 0; k < 3; ++k) {
            sets[k]->append(right[k]);
            // The x value is the entry's position, not its week number, because a category axis
            // counts its categories from 0. If the first entry is week 3, its point is at 0, over
            // the middle of that week's bars.
            upToNow[k] << QPointF(static_cast<double>(i), season[k]);
            mostInWeek = std::max(mostInWeek, right[k]);
            most = std::max(most, season[k]);
        }
    }
    for (QBarSet* set : sets)
        bars->append(set);
    chart->addSeries(bars);
    auto* weeksAxis = new QBarCategoryAxis;
    weeksAxis->setTitleText(QStringLiteral("Week"));
    weeksAxis->append(categories);
    chart->addAxis(weeksAxis, Qt::AlignBottom);
    bars->attachAxis(weeksAxis);
    // Weekly and season counts get scales of their own, since on a shared one the weekly bars
    // would shrink as the season total grows.
    auto* weekAxis = countAxis(QStringLiteral("Right that week (bars)"), mostInWeek);
    chart->addAxis(weekAxis, Qt::AlignLeft);
    bars->attachAxis(weekAxis);
    auto* seasonAxis = countAxis(QStringLiteral("Right in the season so far (lines)"), most);
    // The two scales have different steps, so a second set of grid lines would fall between those
    // of the left scale and confuse both.
    seasonAxis->setGridLineVisible(false);
    chart->addAxis(seasonAxis, Qt::AlignRight);
    for (std::size_t k = 0; k < 3; ++k)
        markedLine(chart, seasonNames[static_cast<qsizetype>(k)], k, upToNow[k],
                   {weeksAxis, seasonAxis});
    // The bars' legend entries are filled boxes of their colour and pattern.
    for (QLegendMarker* marker : chart->legend()->markers(bars))
        marker->setShape(QLegend::MarkerShapeRectangle);
    return chart;
}

// In a row, `tally` fills the four cells for the week alone and `upToNow` the four for the season
// so far, in the same order as the headings.
ChartTable predictionTable(const std::vector<PredictionWeek>& weeks)
{
    ChartTable table;
    table.headings = {QStringLiteral("Week"),
                      QStringLiteral("Games"),
                      QStringLiteral("Predictions Right"),
                      QStringLiteral("Home Team Right"),
                      QStringLiteral("Better Percentage Right"),
                      QStringLiteral("Season Games"),
                      QStringLiteral("Season Predictions Right"),
                      QStringLiteral("Season Home Team Right"),
                      QStringLiteral("Season Better Percentage Right")};
    for (const PredictionWeek& week : weeks) {
        table.rows << QStringList{predictionWeekText(week.week),
                                  QString::number(week.tally.games),
                                  QString::number(week.tally.winnersRight),
                                  QString::number(week.tally.homeRuleRight),
                                  QString::number(week.tally.recordRuleRight),
                                  QString::number(week.upToNow.games),
                                  QString::number(week.upToNow.winnersRight),
                                  QString::number(week.upToNow.homeRuleRight),
                                  QString::number(week.upToNow.recordRuleRight)};
    }
    return table;
}

ReportDocument::Drawing chartDrawing(const ChartMaker& make)
{
    // The maker is copied into the drawing, which may run after this call has returned. Each run
    // builds its own chart and destroys it afterwards, so the same page can be painted more than
    // once.
    return [make](QPainter& painter, const QRectF& page) {
        Stage stage(make());
        stage.draw(painter, page);
    };
}

QByteArray chartsPng(const QList<ChartMaker>& charts)
{
    // Twice the points in pixels, so that the picture stays sharp when printed.
    constexpr qreal kScale = 2;
    // The charts are stacked from top to bottom, so the height grows with their number: two charts
    // make a picture 2 page widths by 4 page heights in pixels, the second starting 2 page heights
    // down. An empty list gives a null image, and the bytes come back empty.
    QImage image(QSize(qRound(kChartPageSize.width() * kScale),
                       qRound(kChartPageSize.height() * kScale * qreal(charts.size()))),
                 QImage::Format_RGB32);
    // A new image has undefined pixels, and this format has no transparency, so whatever the
    // charts leave uncovered must be painted first.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (qsizetype i = 0; i < charts.size(); ++i) {
        // One Stage for each pass, so a chart is freed before the next is built.
        Stage stage(charts[i]());
        stage.draw(painter,
                   QRectF(0, kChartPageSize.height() * kScale * qreal(i),
                          kChartPageSize.width() * kScale, kChartPageSize.height() * kScale));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray chartsSvg(const QList<ChartMaker>& charts, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setTitle(title);
    // The view box keeps the exact size in page units while the outer size is rounded to whole
    // numbers. Each target is thus exactly one page, Stage draws at scale 1, and the second chart
    // starts one page height down.
    const QSizeF size(kChartPageSize.width(), kChartPageSize.height() * qreal(charts.size()));
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    QPainter painter(&svg);
    for (qsizetype i = 0; i < charts.size(); ++i) {
        Stage stage(charts[i]());
        stage.draw(painter, QRectF(QPointF(0, kChartPageSize.height() * qreal(i)), kChartPageSize));
    }
    // The SVG generator writes its document to the buffer when painting ends, so the bytes are
    // complete only after this call.
    painter.end();
    return bytes;
}

} // namespace tolvane::charts

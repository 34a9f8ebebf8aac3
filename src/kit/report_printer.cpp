#include "kit/report_printer.h"

#include "core/pdf_date.h"
#include "kit/messages.h"
#include "league/text_file.h"
#include "session/to_qstring.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tolvane {

QStringList ReportDocument::texts() const
{
    QStringList result;
    result.reserve(lines.size());
    for (const ReportLine& line : lines)
        result << line.text;
    return result;
}

// ---------------------------------------------------------------------------
// Building a document

ReportPrinter::ReportPrinter(QString title, BuiltReport& report)
    : report_(report)
{
    document_.title = std::move(title);
}

ReportPrinter::~ReportPrinter()
{
    if (lineBegun_ || !document_.lines.isEmpty())
        endDoc();
}

void ReportPrinter::printItem(const QString& text)
{
    line_ += text;
    lineBegun_ = true;
}

void ReportPrinter::printItem(int16_t value)
{
    const int number = value; // widened, so that -32768 has a positive magnitude
    printItem(QString(number < 0 ? QLatin1Char('-') : QLatin1Char(' '))
              + QString::number(number < 0 ? -number : number) + QLatin1Char(' '));
}

void ReportPrinter::printTab(int column)
{
    const qsizetype position = std::max(column, 1) - 1; // characters before the column
    if (line_.size() <= position)
        line_ = line_.leftJustified(position, QLatin1Char(' '));
    else
        line_ += QLatin1Char(' ');
    lineBegun_ = true;
}

void ReportPrinter::printSpc(int count)
{
    line_ += QString(std::max(count, 0), QLatin1Char(' '));
    lineBegun_ = true;
}

void ReportPrinter::endLine()
{
    document_.lines.append({pointSize_, line_});
    line_.clear();
    lineBegun_ = false;
}

void ReportPrinter::endLine(const QString& text)
{
    printItem(text);
    endLine();
}

void ReportPrinter::endLine(int16_t value)
{
    printItem(value);
    endLine();
}

void ReportPrinter::fontSize(int points)
{
    pointSize_ = points;
}

void ReportPrinter::printDrawing(const ReportDocument::Drawing& drawing)
{
    document_.drawings.append(drawing);
}

void ReportPrinter::endDoc()
{
    if (lineBegun_)
        endLine();
    ReportDocument finished{document_.title, {}, {}};
    std::swap(finished.lines, document_.lines);
    std::swap(finished.drawings, document_.drawings);
    pointSize_ = kDefaultReportPointSize;
    if (finished.lines.isEmpty() && finished.drawings.isEmpty())
        return;
    report_.documents.append(std::move(finished));
}

// ---------------------------------------------------------------------------
// Painting

namespace {

// A fixed-pitch font, so that a column is one character cell on every line of
// the same size and the reports' columns line up.
QFont reportFont(int pointSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(font).fixedPitch())
        font = QFont(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setPointSize(std::max(pointSize, 1));
    return font;
}

// Width of one character cell of `font` on `printer`, in device pixels.
qreal cellWidth(const QFont& font, QPrinter& printer)
{
    return QFontMetricsF(font, &printer).horizontalAdvance(QLatin1Char('M'));
}

// The widest line of the document, in device pixels.
qreal widestLine(const ReportDocument& document, QPrinter& printer)
{
    qreal widest = 0;
    for (const ReportLine& line : document.lines) {
        qsizetype length = line.text.size();
        while (length > 0 && line.text.at(length - 1) == QLatin1Char(' '))
            --length;
        widest = std::max(widest, qreal(length) * cellWidth(reportFont(line.pointSize), printer));
    }
    return widest;
}

// Draws each word of a line in the cell of its first character, so that a
// column lands at the same place on every line whatever the font's spacing.
void drawLine(QPainter& painter, const QString& text, qreal cell, qreal baseline)
{
    qsizetype start = 0;
    while (start < text.size()) {
        if (text.at(start) == QLatin1Char(' ')) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char(' '))
            ++end;
        painter.drawText(QPointF(qreal(start) * cell, baseline), text.mid(start, end - start));
        start = end;
    }
}

// The PDF's bytes as they are saved: with SOURCE_DATE_EPOCH set, its creation
// date is that time instead of the clock's, so that the same report is the
// same file whenever it is made. Qt's PDF writer puts no other time and no
// document id into the file.
QByteArray settledPdf(const QByteArray& drawn)
{
    const std::optional<std::int64_t> epoch =
        sourceDateEpoch(qgetenv("SOURCE_DATE_EPOCH").constData());
    if (!epoch)
        return drawn;
    return QByteArray::fromStdString(withCreationDate(drawn.toStdString(), *epoch));
}

} // namespace

QStringList wrapReportLine(const QString& text, int columns)
{
    QString rest = text;
    while (rest.endsWith(QLatin1Char(' ')))
        rest.chop(1);
    columns = std::max(columns, 8);
    QStringList lines;
    while (rest.size() > columns) {
        // Break at the last blank that leaves something on the line.
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), columns);
        qsizetype indent = 0;
        while (indent < rest.size() && rest.at(indent) == QLatin1Char(' '))
            ++indent;
        if (cut <= indent)
            cut = columns; // one long word: broken where the line ends
        // The field being broken starts after the last gap of two blanks.
        const qsizetype gap = rest.lastIndexOf(QStringLiteral("  "), cut - 1);
        qsizetype hanging = indent;
        if (gap >= 0) {
            qsizetype start = gap;
            while (start < rest.size() && rest.at(start) == QLatin1Char(' '))
                ++start;
            if (start < cut)
                hanging = start;
        }
        // At least a short word's room is left after the hanging indent.
        if (hanging > columns - 16)
            hanging = std::min<qsizetype>(indent, columns / 2);
        QString line = rest.left(cut);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
        QString next = rest.mid(cut);
        while (next.startsWith(QLatin1Char(' ')))
            next.remove(0, 1);
        rest = QString(hanging, QLatin1Char(' ')) + next;
    }
    lines << rest;
    return lines;
}

void setUpReportPage(const ReportDocument& document, QPrinter& printer)
{
    printer.setDocName(document.title);
    printer.setFullPage(false);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const qreal portraitWidth = printer.pageRect(QPrinter::DevicePixel).width();
    if (!document.drawings.isEmpty() || widestLine(document, printer) > portraitWidth)
        printer.setPageOrientation(QPageLayout::Landscape);
}

bool renderReport(const ReportDocument& document, QPrinter& printer)
{
    setUpReportPage(document, printer);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    bool ok = true;
    qreal top = 0;
    for (const ReportLine& line : document.lines) {
        const QFont font = reportFont(line.pointSize);
        const QFontMetricsF metrics(font, &printer);
        const qreal cell = cellWidth(font, printer);
        const int columns = static_cast<int>(page.width() / cell);
        for (const QString& piece : wrapReportLine(line.text, columns)) {
            if (top > 0 && top + metrics.height() > page.height()) {
                if (!printer.newPage()) {
                    ok = false;
                    break;
                }
                top = 0;
            }
            painter.setFont(font);
            drawLine(painter, piece, cell, top + metrics.ascent());
            top += metrics.lineSpacing();
        }
        if (!ok)
            break;
    }
    for (const ReportDocument::Drawing& drawing : document.drawings) {
        if (top > 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        top = 1; // the next drawing starts a page
        painter.save();
        drawing(painter, QRectF(QPointF(0, 0), page.size()));
        painter.restore();
    }
    ok = painter.end() && ok;
    return ok && printer.printerState() != QPrinter::Error;
}

namespace {

// Whether the file the painter wrote ends as a whole PDF does ("%%EOF"): a
// disk that filled up while it wrote leaves a file cut short, and the painter
// does not always notice.
bool endsAsPdf(const std::filesystem::path& drawn)
{
    QFile file(QString::fromStdString(drawn.string()));
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    constexpr qint64 kTail = 32;
    if (!file.seek(std::max<qint64>(0, file.size() - kTail)))
        return false;
    return file.read(kTail).contains("%%EOF");
}

} // namespace

bool writeReportPdf(const ReportDocument& document, const std::filesystem::path& target,
                    QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString shownName = QDir::toNativeSeparators(pathText(target.filename()));

    // The painter writes the PDF in a scratch folder; its bytes then replace
    // the target as every file of the program is replaced, so that a failed
    // save never leaves half a PDF where the old one was, and a link planted
    // under the target's name is never written through.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(QStringLiteral("%1 could not be saved: no temporary file could be made (%2). "
                                   "The file was left as it was.")
                        .arg(shownName, scratch.errorString()));
    const QString drawn = scratch.filePath(QStringLiteral("report.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(drawn);
    QFile pdf(drawn);
    if (!renderReport(document, printer) || !endsAsPdf(systemPath(drawn))
        || !pdf.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 could not be saved: the report could not be drawn as a "
                                   "PDF. The file was left as it was.")
                        .arg(shownName));
    const QByteArray bytes = settledPdf(pdf.readAll());
    const Status written =
        replaceOutputFile(target, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written)
        return fail(toQString(written.error().message));
    return true;
}

void printOnDefaultPrinter(const ReportDocument& document)
{
    const QString title = document.title.isEmpty() ? QStringLiteral("Report") : document.title;
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (!printerInfo.isNull()) {
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        if (!renderReport(document, printer)) {
            Messages::show(QStringLiteral("The report \"%1\" could not be printed on the printer "
                                          "\"%2\". Check that the printer is ready, then print "
                                          "the report again.")
                               .arg(title, printerInfo.printerName()));
        }
        return;
    }

    // No printer: the report becomes a PDF file in the working directory.
    const QString fileName = title + QStringLiteral(".pdf");
    const QString filePath = QDir::current().absoluteFilePath(fileName);
    QString error;
    if (!writeReportPdf(document, systemPath(filePath), &error)) {
        Messages::show(QStringLiteral("No printer is installed, and the report \"%1\" could not "
                                      "be saved as the file \"%2\".\n%3")
                           .arg(title, QDir::toNativeSeparators(filePath), error));
        return;
    }
    Messages::show(QStringLiteral("No printer is installed. The report \"%1\" was saved as the "
                                  "file \"%2\" in the folder \"%3\".")
                       .arg(title, fileName, QDir::toNativeSeparators(QDir::currentPath())));
}

// ---------------------------------------------------------------------------
// Printing a built report

namespace {
DocumentPrinter* installedPrinter = nullptr; // nullptr: the default printer
}

DocumentPrinter* setDocumentPrinter(DocumentPrinter* printer)
{
    return std::exchange(installedPrinter, printer);
}

void showReportProblems(const BuiltReport& report)
{
    for (const QString& problem : report.problems)
        Messages::show(problem);
}

void printBuiltReport(const BuiltReport& report)
{
    showReportProblems(report);
    for (const ReportDocument& document : report.documents) {
        if (installedPrinter)
            installedPrinter->print(document);
        else
            printOnDefaultPrinter(document);
    }
}

} // namespace tolvane

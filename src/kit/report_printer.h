#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>

class QPainter;
class QPrinter;
class QRectF;

namespace tolvane {

// Lines before the first fontSize() of a document are printed at this size.
inline constexpr int kDefaultReportPointSize = 12;

// One printed line: its font size and its text, one character per column
// (column 1 is the first character).
struct ReportLine {
    int pointSize = kDefaultReportPointSize;
    QString text;
    bool operator==(const ReportLine&) const = default;
};

// A finished report: what one endDoc() sends to the printer as one job.
struct ReportDocument {
    QString title; // names the print job, and the PDF file when there is no printer
    QList<ReportLine> lines;
    // Drawings (a chart), each on a page of its own after the lines: each
    // paints itself into the page's rectangle, in the painter's coordinates,
    // as large as it fits without distortion.
    using Drawing = std::function<void(QPainter& painter, const QRectF& page)>;
    QList<Drawing> drawings{};

    QStringList texts() const;
};

// What building a report gives: the documents it ended, in order, and the
// problems met on the way (texts for the user, in the order met). Building
// only reads the league and shows nothing; the caller decides where the
// documents go and shows the problems (printBuiltReport does both).
struct BuiltReport {
    QList<ReportDocument> documents;
    QStringList problems;
};

// A line printer with column tabs. A report writes its lines top to bottom:
// each line is a sequence of printItem, printTab and printSpc closed by
// endLine; endDoc adds all lines since the previous endDoc to the report
// being built as one document.
class ReportPrinter {
public:
    // `title` names the documents this printer ends (e.g. "Overall
    // Statistics"); they are added to `report`, which outlives the printer.
    ReportPrinter(QString title, BuiltReport& report);
    // A document still begun is ended and added, so that nothing is left
    // half-built when a report stops early.
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    // Writes a text at the print position, unchanged.
    void printItem(const QString& text);
    // Writes an integer as a blank (a minus sign when negative), its digits
    // and one trailing blank: 9 -> " 9 ", -3 -> "-3 ".
    void printItem(int16_t value);
    // Moves the print position to `column` (1-based) of the current line. When
    // the line already reaches past that column, one blank is written instead,
    // so that the next item still stands apart from the one before.
    void printTab(int column);
    // Writes `count` blanks.
    void printSpc(int count);
    // Ends the line; alone on a line it gives an empty line.
    void endLine();
    void endLine(const QString& text);
    void endLine(int16_t value);
    // Lines ended after this are printed at `points` size.
    void fontSize(int points);
    // Adds a drawing to the document, printed on a page of its own after the
    // document's lines.
    void printDrawing(const ReportDocument::Drawing& drawing);
    // Ends the document (a begun line is ended first) and adds it to the
    // report, to be printed as one print job. The next line starts a new
    // document at the default size. A document without lines is not added.
    void endDoc();

    // The lines of the document begun so far.
    const QList<ReportLine>& pendingLines() const { return document_.lines; }

private:
    BuiltReport& report_;
    ReportDocument document_;
    QString line_;
    bool lineBegun_ = false;
    int pointSize_ = kDefaultReportPointSize;
};

// A printed line broken into lines of at most `columns` characters, so that
// no line runs past the page's edge: it breaks between words, and the lines
// after the first start under the column the broken field started in (or
// under the line's own indent), so that a table's last column stays one
// column. A line that fits is returned as it is.
QStringList wrapReportLine(const QString& text, int columns);

// Paints a document onto a printer (a real one or a PDF file): fixed-pitch
// font so that one column is one character cell at every size, page margins,
// a new page when a page is full, landscape when the widest line does not fit
// across a portrait page; a line wider than even that is wrapped
// (wrapReportLine), never cut. Returns false when the printer cannot be used.
bool renderReport(const ReportDocument& document, QPrinter& printer);

// The page renderReport paints on: the document's name, the margins, and the
// orientation (landscape when the widest line does not fit across a portrait
// page, or when the document has drawings, which are wider than high). A print preview sets
// its printer up with it before it shows.
void setUpReportPage(const ReportDocument& document, QPrinter& printer);

// Paints the document into a PDF file at `target`, replacing the file there
// only once the whole PDF is written, as every file the program makes for the
// user (see replaceOutputFile): a link at the target's name is replaced by
// the PDF, never written through. On failure returns false with the reason
// in `error`; an existing file is then left as it was.
bool writeReportPdf(const ReportDocument& document, const std::filesystem::path& target,
                    QString* error);

// The real output: the desktop's default printer, or, when there is none, a
// PDF named after the document ("Overall Statistics.pdf") in the working
// directory, replacing the one saved before (through writeReportPdf); the user
// is told its name. A failure is reported in a message box with its reason.
void printOnDefaultPrinter(const ReportDocument& document);

// Shows each of the report's problems in a message box, in order.
void showReportProblems(const BuiltReport& report);

// Prints a built report: its problems shown first (showReportProblems), then
// each document sent to the printer as one print job.
void printBuiltReport(const BuiltReport& report);

// Where printBuiltReport sends documents: the program prints them on the
// desktop's default printer (printOnDefaultPrinter); tests install one that
// keeps them. Only the printing of a built report goes through it: building
// a report never prints.
class DocumentPrinter {
public:
    virtual ~DocumentPrinter() = default;
    virtual void print(const ReportDocument& document) = 0;
};

// Replaces the printer printBuiltReport uses; nullptr restores the default
// printer. Returns the printer installed before (nullptr for the default one).
DocumentPrinter* setDocumentPrinter(DocumentPrinter* printer);

} // namespace tolvane

#pragma once

#include "kit/report_printer.h"

#include <QList>
#include <QString>

#include <filesystem>
#include <functional>

class QPrintPreviewDialog;
class QWidget;

namespace tolvane {
class LeagueSession;

// One report of the program. Printing, previewing and saving as PDF all take
// its lines from `build`, and paint them with renderReport, so the three
// never differ: the same lines, fonts, page breaks and orientation (a page
// too wide to stand upright is turned across the sheet).
struct ReportKind {
    QString itemName; // objectName of its item under File, "Print" ("overall2")
    QString caption;  // the item's text ("Overall Statistics")
    QString title;    // the document's title; names the PDF ("Overall Statistics.pdf")
    // Builds the report for the open league: its documents, and the files
    // it cannot read as problems to tell the user. It only reads and shows
    // nothing: a preview or a PDF leaves every file of the league as it was.
    std::function<BuiltReport(LeagueSession& league)> build;
    // Printing on paper, when it does more than `write`: the week's
    // predictions, once printed, are kept in the prediction record.
    std::function<void(LeagueSession& league)> printAndKeep;
};

// The program's reports, in the order of the Print menu. A new report is one
// more entry here.
const QList<ReportKind>& reportKinds();

// The report built for the league (see ReportKind::build): nothing printed,
// nothing shown.
BuiltReport buildReport(const ReportKind& report, LeagueSession& league);

// A print preview of the document: its pages painted by renderReport, from
// which the user can print it on any printer with the usual print dialog.
// The caller shows it.
QPrintPreviewDialog* makePrintPreview(const ReportDocument& document, QWidget* parent = nullptr);

// The report's item under "Print": builds the report for the league, shows
// its problems and sends it to the desktop's default printer (see
// printAndKeep).
void printReport(const ReportKind& report, LeagueSession& league);

// "Print Preview...": builds the report for the league, shows its problems
// and then its preview (a window of its own; the program goes on meanwhile).
void previewReport(const ReportKind& report, LeagueSession& league);

// "Save as PDF...": builds the report, shows its problems, asks where to
// save it (proposing "<title>.pdf" in the league folder) and writes it there;
// a failure says why.
void saveReportAsPdf(const ReportKind& report, LeagueSession& league);

} // namespace tolvane

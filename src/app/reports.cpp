/*
 * Keeps the table of the program's reports and the ways one leaves the program: paper, preview and
 * PDF. Each way starts from a ReportKind and the open league; preview and PDF call buildReport,
 * show its problems, then handle the built documents one by one. Printing does the same through
 * printBuiltReport, unless the report brings its own printing function.
 */
#include "app/reports.h"

#include "kit/file_dialogs.h"
#include "kit/messages.h"
#include "league/text_file.h"
#include "predict/commands.h"
#include "predict/season_outlook_window.h"
#include "predict/weekly_printout.h"
#include "session/league_session.h"
#include "session/to_qstring.h"
#include "views/overall_printout.h"
#include "views/rating_printout.h"
#include "views/season_charts_library.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace tolvane {
namespace {

// Owns a preview's printer; a child of the preview dialog.
class PrinterKeeper final : public QObject {
public:
    PrinterKeeper(std::unique_ptr<QPrinter> printer, QObject* owner)
        : QObject(owner)
        , printer_(std::move(printer))
    {
    }

private:
    // Freed with this object, which the dialog deletes as its child.
    std::unique_ptr<QPrinter> printer_;
};
} // namespace

// The list is made on the first call and the same one is returned afterwards, so references to its
// entries stay valid. The last field of an entry is printAndKeep: {} leaves it empty, and only
// "week" fills it.
const QList<ReportKind>& reportKinds()
{
    static const QList<ReportKind> kinds = {
        {QStringLiteral("overall2"),
         QStringLiteral("Overall Statistics"),
         QStringLiteral("Overall Statistics"),
         [](LeagueSession& league) { return views::buildOverallReport(league); },
         {}},
        {QStringLiteral("week"), QStringLiteral("This weeks Predictions"),
         predict::kWeeklyReportTitle,
         [](LeagueSession& league) { return predict::buildWeeklyReport(league).report; },
         predict::printWeeklyPredictions},
        {QStringLiteral("rate"),
         QStringLiteral("Tolvane Rating"),
         QStringLiteral("Tolvane Rating"),
         [](LeagueSession& league) { return views::buildRatingReport(league); },
         {}},
        {QStringLiteral("recordPrint"),
         QStringLiteral("Prediction Record"),
         QStringLiteral("Prediction Record"),
         [](LeagueSession& league) { return predict::buildPredictionRecord(league); },
         {}},
        {QStringLiteral("outlookPrint"),
         QStringLiteral("Season Outlook"),
         QStringLiteral("Season Outlook"),
         [](LeagueSession& league) { return predict::buildSeasonOutlook(league); },
         {}},
        {QStringLiteral("chartsPrint"),
         QStringLiteral("Season Charts"),
         QStringLiteral("Season Charts"),
         [](LeagueSession& league) { return views::buildSeasonChartsReport(league); },
         {}},
    };
    return kinds;
}

BuiltReport buildReport(const ReportKind& report, LeagueSession& league)
{
    return report.build(league);
}

QPrintPreviewDialog* makePrintPreview(const ReportDocument& document, QWidget* parent)
{
    // The preview's printer starts with the report's page, so that the
    // dialog shows the orientation the report prints in; it lives as long
    // as the dialog.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUpReportPage(document, *printer);
    // The dialog only borrows the printer, so the pointer is taken here, before the move below
    // empties `printer`.
    auto* dialog = new QPrintPreviewDialog(printer.get(), parent);
    // Made after the dialog's own children, so deleted after them.
    new PrinterKeeper(std::move(printer), dialog);
    dialog->setObjectName(QStringLiteral("PrintPreview"));
    dialog->setWindowTitle(QStringLiteral("Print Preview - %1").arg(document.title));
    // The lambda holds its own copy of the document, because the dialog asks for painting after
    // this function has returned, and may ask again, when the caller's document can be gone.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [document](QPrinter* target) { renderReport(document, *target); });
    return dialog;
}

void printReport(const ReportKind& report, LeagueSession& league)
{
    // An empty std::function tests false, so reports without their own printing take the common
    // way. The week's function gets the league and not a built report.
    if (report.printAndKeep)
        report.printAndKeep(league);
    else
        printBuiltReport(buildReport(report, league));
}

void previewReport(const ReportKind& report, LeagueSession& league)
{
    const BuiltReport built = buildReport(report, league);
    showReportProblems(built);
    // One preview for each document; open() returns at once, so several can be open together,
    // outliving `built`. Closing a dialog deletes it and, through PrinterKeeper, its printer.
    for (const ReportDocument& document : built.documents) {
        QPrintPreviewDialog* dialog = makePrintPreview(document, QApplication::activeWindow());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    }
}

void saveReportAsPdf(const ReportKind& report, LeagueSession& league)
{
    const std::filesystem::path& folder = league.folder();
    const BuiltReport built = buildReport(report, league);
    showReportProblems(built);
    for (const ReportDocument& document : built.documents) {
        const QString proposed =
            QDir(pathText(folder)).absoluteFilePath(document.title + QStringLiteral(".pdf"));
        QString chosen =
            FileDialogs::saveFileName(QStringLiteral("Save \"%1\" as PDF").arg(document.title),
                                      proposed, QStringLiteral("PDF documents (*.pdf)"));
        // Cancelling ends the whole save, not just this document: with three documents, a cancel
        // at the second keeps the first PDF and never asks about the third.
        if (chosen.isEmpty())
            return;
        // Only a name without a suffix gets one: "Outlook" becomes "Outlook.pdf", while
        // "Outlook.v2" stays as typed.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".pdf");
        QString error;
        // A failed write is told and the loop goes on to the next document.
        if (!writeReportPdf(document, systemPath(chosen), &error))
            Messages::show(error);
    }
}

} // namespace tolvane

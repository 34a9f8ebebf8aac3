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

// Keeps the documents a report ends while it lives.
class DocumentKeeper final : public ReportOutput {
public:
    DocumentKeeper()
        : previous_(setReportOutput(this))
    {
    }
    ~DocumentKeeper() override { setReportOutput(previous_); }
    DocumentKeeper(const DocumentKeeper&) = delete;
    DocumentKeeper& operator=(const DocumentKeeper&) = delete;

    void print(const ReportDocument& document) override { documents.append(document); }

    QList<ReportDocument> documents;

private:
    ReportOutput* previous_;
};

// Owns a preview's printer; a child of the preview dialog.
class PrinterKeeper final : public QObject {
public:
    PrinterKeeper(std::unique_ptr<QPrinter> printer, QObject* owner)
        : QObject(owner)
        , printer_(std::move(printer))
    {
    }

private:
    std::unique_ptr<QPrinter> printer_;
};
} // namespace

const QList<ReportKind>& reportKinds()
{
    static const QList<ReportKind> kinds = {
        {QStringLiteral("overall2"),
         QStringLiteral("Overall Statistics"),
         QStringLiteral("Overall Statistics"),
         [](LeagueSession& league) { views::printOverallReport(league); },
         {}},
        {QStringLiteral("week"), QStringLiteral("This weeks Predictions"),
         predict::kWeeklyReportTitle,
         [](LeagueSession& league) { predict::printWeeklyReport(league); },
         predict::printWeeklyPredictions},
        {QStringLiteral("rate"),
         QStringLiteral("Tolvane Rating"),
         QStringLiteral("Tolvane Rating"),
         [](LeagueSession& league) { views::printRatingReport(league); },
         {}},
        {QStringLiteral("recordPrint"),
         QStringLiteral("Prediction Record"),
         QStringLiteral("Prediction Record"),
         [](LeagueSession& league) { predict::printPredictionRecord(league); },
         {}},
        {QStringLiteral("outlookPrint"),
         QStringLiteral("Season Outlook"),
         QStringLiteral("Season Outlook"),
         [](LeagueSession& league) { predict::printSeasonOutlook(league); },
         {}},
        {QStringLiteral("chartsPrint"),
         QStringLiteral("Season Charts"),
         QStringLiteral("Season Charts"),
         [](LeagueSession& league) { views::printSeasonChartsReport(league); },
         {}},
    };
    return kinds;
}

QList<ReportDocument> buildReport(const ReportKind& report, LeagueSession& league)
{
    DocumentKeeper keeper;
    report.write(league);
    return keeper.documents;
}

QPrintPreviewDialog* makePrintPreview(const ReportDocument& document, QWidget* parent)
{
    // The preview's printer starts with the report's page, so that the
    // dialog shows the orientation the report prints in; it lives as long
    // as the dialog.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUpReportPage(document, *printer);
    auto* dialog = new QPrintPreviewDialog(printer.get(), parent);
    // Made after the dialog's own children, so deleted after them.
    new PrinterKeeper(std::move(printer), dialog);
    dialog->setObjectName(QStringLiteral("PrintPreview"));
    dialog->setWindowTitle(QStringLiteral("Print Preview - %1").arg(document.title));
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [document](QPrinter* target) { renderReport(document, *target); });
    return dialog;
}

void printReport(const ReportKind& report, LeagueSession& league)
{
    if (report.printAndKeep)
        report.printAndKeep(league);
    else
        report.write(league);
}

void previewReport(const ReportKind& report, LeagueSession& league)
{
    const QList<ReportDocument> documents = buildReport(report, league);
    for (const ReportDocument& document : documents) {
        QPrintPreviewDialog* dialog = makePrintPreview(document, QApplication::activeWindow());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    }
}

void saveReportAsPdf(const ReportKind& report, LeagueSession& league)
{
    const std::filesystem::path& folder = league.folder();
    const QList<ReportDocument> documents = buildReport(report, league);
    for (const ReportDocument& document : documents) {
        const QString proposed =
            QDir(pathText(folder)).absoluteFilePath(document.title + QStringLiteral(".pdf"));
        QString chosen =
            FileDialogs::saveFileName(QStringLiteral("Save \"%1\" as PDF").arg(document.title),
                                      proposed, QStringLiteral("PDF documents (*.pdf)"));
        if (chosen.isEmpty())
            return;
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".pdf");
        QString error;
        if (!writeReportPdf(document, systemPath(chosen), &error))
            Messages::show(error);
    }
}

} // namespace tolvane

#pragma once

#include "kit/report_printer.h"

#include <QList>
#include <QStringList>

namespace tolvane::testing {

// Stands in for the printer while it lives: keeps every document a built
// report sends to the printer (printBuiltReport), instead of printing it.
class ReportCapture final : public DocumentPrinter {
public:
    ReportCapture()
        : previous_(setDocumentPrinter(this))
    {
    }
    ~ReportCapture() override { setDocumentPrinter(previous_); }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    void print(const ReportDocument& document) override { documents_.append(document); }

    const QList<ReportDocument>& documents() const { return documents_; }
    void clear() { documents_.clear(); }
    // The lines of the only document printed; empty (and a test failure is
    // up to the caller) when there is not exactly one.
    QStringList onlyDocumentTexts() const
    {
        return documents_.size() == 1 ? documents_.front().texts() : QStringList{};
    }

private:
    DocumentPrinter* previous_;
    QList<ReportDocument> documents_;
};

} // namespace tolvane::testing

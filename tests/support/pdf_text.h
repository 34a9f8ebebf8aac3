#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tolvane::testing {

// Reads printed PDFs back with the poppler tools: the text laid out in
// character columns (pdftotext -layout) and the page count and size (pdfinfo).
namespace PdfText {

inline bool available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text, one entry per printed line; pages are separated by a
// form feed at the start of a page's first line.
inline QStringList lines(const QString& pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .split(QLatin1Char('\n'));
}

// Index of the first line that contains `text` (or, when `whole`, that is
// `text` apart from surrounding blanks and form feeds); -1 when none.
inline int find(const QStringList& lines, const QString& text, bool whole = false)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (whole ? line.trimmed() == text : line.contains(text))
            return i;
    }
    return -1;
}

struct Info {
    int pages = 0;
    double width = 0;  // points
    double height = 0; // points
};

inline Info info(const QString& pdf)
{
    const QString text = run(QStringLiteral("pdfinfo"), {pdf});
    Info result;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    if (pages.hasMatch())
        result.pages = pages.captured(1).toInt();
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(text);
    if (size.hasMatch()) {
        result.width = size.captured(1).toDouble();
        result.height = size.captured(2).toDouble();
    }
    return result;
}

} // namespace PdfText
} // namespace tolvane::testing

/*
 * Shows one built-in HTML document with a list of its headings and a search box. Row n of the list
 * and entry n of headingPositions_ describe the same section, so one index serves for the list,
 * the scrolling and the search. A search first looks for the text as typed and turns to
 * findQuestion, which ranks whole sections, only when that finds nothing. The browser's text
 * cursor remembers where a literal search goes on from, while a repeated question relies on
 * lastQuestion_ and lastSection_.
 */
#include "app/help_window.h"

#include "core/help_text.h"
#include "kit/placement.h"
#include "kit/windowregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {
namespace {

// A twip is 1/1440 inch, so the window is designed as 7.5 by about 5.8 inches.
constexpr double kWidthTwips = 10800;
constexpr double kHeightTwips = 8400;

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent)
    , contents_(new QListWidget(this))
    , search_(new QLineEdit(this))
    , found_(new QLabel(this))
    , browser_(new QTextBrowser(this))
{
    setWindowTitle(tr("Football Tolvane Help"));

    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setAccessibleName(tr("Help text"));
    // A followed link could load another document in place of this one, and the stored heading
    // positions would no longer fit.
    browser_->setOpenLinks(false);
    browser_->setHtml(QString::fromUtf8(builtInHelpHtml()));

    // The headings, found in the document itself, make the contents.
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        // The row and the position must be added together, as they are matched by index alone.
        // Headings of other levels stay part of the section they stand in.
        if (block.blockFormat().headingLevel() == 2) {
            contents_->addItem(block.text().trimmed());
            headingPositions_ << block.position();
        }
    }
    // Every heading whole, the longest included.
    contents_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width is measured from the rows, so this has to come after they are added. It allows for
    // the frame on both sides and a vertical scroll bar.
    contents_->setMinimumWidth(contents_->sizeHintForColumn(0) + 2 * contents_->frameWidth()
                               + contents_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    contents_->setObjectName(QStringLiteral("Contents"));
    contents_->setAccessibleName(tr("Contents"));
    connect(contents_, &QListWidget::currentRowChanged, this, &HelpWindow::showSection);

    auto* searchLabel = new QLabel(tr("&Search:"), this);
    searchLabel->setBuddy(search_);
    search_->setObjectName(QStringLiteral("Search"));
    search_->setAccessibleName(tr("Search the help"));
    search_->setClearButtonEnabled(true);
    search_->setPlaceholderText(tr("A word to find, then Enter"));
    connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::findTyped);
    auto* next = new QPushButton(tr("Find &Next"), this);
    next->setObjectName(QStringLiteral("FindNext"));
    connect(next, &QPushButton::clicked, this, &HelpWindow::findTyped);
    found_->setObjectName(QStringLiteral("Found"));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* contentsLabel = new QLabel(tr("C&ontents"), this);
    contentsLabel->setBuddy(contents_);
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(contentsLabel);
    leftLayout->addWidget(contents_);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 3);

    auto* top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(search_, 1);
    top->addWidget(next);
    top->addWidget(found_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    setOuterSizeTwips(this, kWidthTwips, kHeightTwips);
    placeBelowMain(this, 0);
    contents_->setFocus();
}

HelpWindow* HelpWindow::showHelp()
{
    return WindowRegistry::open<HelpWindow>();
}

QStringList HelpWindow::contents() const
{
    QStringList headings;
    for (int row = 0; row < contents_->count(); ++row)
        headings << contents_->item(row)->text();
    return headings;
}

void HelpWindow::showSection(int index)
{
    // The list reports row -1 when it has no current row, so an index outside the range is
    // ignored.
    if (index < 0 || index >= headingPositions_.size())
        return;
    // Changing the row emits currentRowChanged, which calls this method again. The inner call
    // finds the row already set, so the recursion ends there.
    if (contents_->currentRow() != index)
        contents_->setCurrentRow(index);
    QTextCursor cursor(browser_->document());
    cursor.setPosition(headingPositions_[index]);
    browser_->setTextCursor(cursor);
    // The heading at the top of the view, not merely somewhere in it.
    const QRect shown = browser_->cursorRect(cursor);
    QScrollBar* bar = browser_->verticalScrollBar();
    // The rectangle is relative to the visible area: with the bar at 400 and the heading 150
    // pixels down, the new value is 550. Near the document's end the bar stops at its maximum, and
    // the heading stays lower.
    bar->setValue(bar->value() + shown.top());
}

int HelpWindow::find(const QString& text)
{
    QList<QTextEdit::ExtraSelection> marks;
    if (!text.isEmpty()) {
        QTextCharFormat marked;
        marked.setBackground(QColor(0xFF, 0xE0, 0x60));
        // Each search starts at the end of the previous hit, so hits do not overlap: "aa" is found
        // twice in "aaaa".
        for (QTextCursor at = browser_->document()->find(text); !at.isNull();
             at = browser_->document()->find(text, at))
            marks.append({at, marked});
    }
    // Empty text comes this way too, since it leaves no marks.
    if (marks.isEmpty())
        return findQuestion(text);
    browser_->setExtraSelections(marks);
    // The last hit is still selected, and the search goes on from its end. With hits at 10, 50 and
    // 90 and the one at 50 selected, this finds 90; the next call finds nothing further and
    // returns to 10.
    QTextCursor next = browser_->document()->find(text, browser_->textCursor());
    if (next.isNull())
        next = marks.front().cursor;
    browser_->setTextCursor(next);
    browser_->ensureCursorVisible();
    found_->setText(marks.size() == 1 ? tr("1 place") : tr("%1 places").arg(marks.size()));
    return static_cast<int>(marks.size());
}

// The index must be valid, as it is not checked here. The text includes the heading itself, and
// the last section runs to the end of the document.
QString HelpWindow::sectionText(int index) const
{
    QTextCursor section(browser_->document());
    section.setPosition(headingPositions_[index]);
    if (index + 1 < headingPositions_.size())
        section.setPosition(headingPositions_[index + 1], QTextCursor::KeepAnchor);
    else
        section.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    return section.selectedText();
}

int HelpWindow::findQuestion(const QString& text)
{
    // Each word that matters, as the start of a word of the text.
    QList<QRegularExpression> words;
    // The stem "undo" gives \bundo\w*, which matches "undo" and "undoing" but not "redundo".
    // Escaping keeps punctuation in a stem literal, and the Unicode option lets accented letters
    // count as parts of words.
    for (const std::string& stem : questionStems(text.toStdString()))
        words << QRegularExpression(
            QStringLiteral("\\b%1\\w*")
                .arg(QRegularExpression::escape(QString::fromStdString(stem))),
            QRegularExpression::CaseInsensitiveOption
                | QRegularExpression::UseUnicodePropertiesOption);
    // The sections that hold every word, best first: those whose heading
    // holds them all, then by how often the words occur.
    QList<std::pair<int, int>> ranked; // score, section
    for (int index = 0; index < headingPositions_.size() && !words.isEmpty(); ++index) {
        const QString section = sectionText(index);
        const QString heading = contents_->item(index)->text();
        int score = 0;
        bool inHeading = true;
        for (const QRegularExpression& word : words) {
            int count = 0;
            for (auto it = word.globalMatch(section); it.hasNext(); it.next())
                ++count;
            // One missing word rules the section out, whatever the others scored.
            if (count == 0) {
                score = -1;
                break;
            }
            score += count;
            inHeading = inHeading && word.match(heading).hasMatch();
        }
        // Words found 3 and 2 times score 5, or 100005 if the heading holds both, which puts that
        // section ahead of one scoring 40 from its body alone.
        if (score > 0)
            ranked.append({score + (inHeading ? 100000 : 0), index});
    }
    // A stable sort keeps sections of equal score in document order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<int> sections;
    for (const auto& [score, index] : ranked)
        sections << index;
    QList<QTextEdit::ExtraSelection> marks;
    if (sections.isEmpty()) {
        browser_->setExtraSelections(marks);
        found_->setText(text.isEmpty() ? QString() : tr("Not found"));
        return 0;
    }
    // The same question again shows the next section, from the best again
    // after the last.
    int shown = sections.front();
    // With sections ranked 4, 1, 7, asking again after 4 shows 1, then 7, then 4. A last section
    // that is not in the list also leads back to the best.
    if (text == lastQuestion_) {
        const qsizetype was = sections.indexOf(lastSection_);
        if (was >= 0 && was + 1 < sections.size())
            shown = sections[was + 1];
    }
    lastQuestion_ = text;
    lastSection_ = shown;
    QTextCharFormat marked;
    marked.setBackground(QColor(0xFF, 0xE0, 0x60));
    for (const int index : sections) {
        // A section ends where the next heading starts. The searches below run on through the
        // document, so this limit is what stops them at the section's edge.
        const int end = index + 1 < headingPositions_.size()
            ? headingPositions_[index + 1]
            : browser_->document()->characterCount();
        for (const QRegularExpression& word : words) {
            for (QTextCursor place = browser_->document()->find(word, headingPositions_[index]);
                 !place.isNull() && place.selectionEnd() <= end;
                 place = browser_->document()->find(word, place))
                marks.append({place, marked});
        }
    }
    browser_->setExtraSelections(marks);
    // This also moves the text cursor to the heading, so a later literal search continues from
    // there.
    showSection(shown);
    found_->setText(sections.size() == 1 ? tr("1 section")
                                         : tr("%1 sections").arg(sections.size()));
    return static_cast<int>(sections.size());
}

void HelpWindow::findTyped()
{
    find(search_->text());
}

} // namespace tolvane

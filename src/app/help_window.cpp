#include "app/help_window.h"

#include "kit/placement.h"
#include "kit/windowregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tolvane {
namespace {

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
    browser_->setOpenLinks(false);
    browser_->setHtml(QString::fromUtf8(builtInHelpHtml()));

    // The headings, found in the document itself, make the contents.
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 2) {
            contents_->addItem(block.text().trimmed());
            headingPositions_ << block.position();
        }
    }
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
    if (index < 0 || index >= headingPositions_.size())
        return;
    if (contents_->currentRow() != index)
        contents_->setCurrentRow(index);
    QTextCursor cursor(browser_->document());
    cursor.setPosition(headingPositions_[index]);
    browser_->setTextCursor(cursor);
    // The heading at the top of the view, not merely somewhere in it.
    const QRect shown = browser_->cursorRect(cursor);
    QScrollBar* bar = browser_->verticalScrollBar();
    bar->setValue(bar->value() + shown.top());
}

int HelpWindow::find(const QString& text)
{
    QList<QTextEdit::ExtraSelection> marks;
    if (!text.isEmpty()) {
        QTextCharFormat marked;
        marked.setBackground(QColor(0xFF, 0xE0, 0x60));
        for (QTextCursor at = browser_->document()->find(text); !at.isNull();
             at = browser_->document()->find(text, at))
            marks.append({at, marked});
    }
    browser_->setExtraSelections(marks);
    if (marks.isEmpty()) {
        found_->setText(text.isEmpty() ? QString() : tr("Not found"));
        return 0;
    }
    QTextCursor next = browser_->document()->find(text, browser_->textCursor());
    if (next.isNull())
        next = marks.front().cursor;
    browser_->setTextCursor(next);
    browser_->ensureCursorVisible();
    found_->setText(marks.size() == 1 ? tr("1 place") : tr("%1 places").arg(marks.size()));
    return static_cast<int>(marks.size());
}

void HelpWindow::findTyped()
{
    find(search_->text());
}

} // namespace tolvane

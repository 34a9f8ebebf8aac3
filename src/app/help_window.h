#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace tolvane {

// The help text built into the program (made from the help document when
// the program is built), as an HTML document.
const char* builtInHelpHtml();

// Help, "Contents" (F1): the help document's text inside the program, with
// its headings as a table of contents and a search box. It needs no other
// application, so help shows on any desktop.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr auto kWindowName = "help"; // also its objectName

    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens the window, or brings the open one to the front.
    static HelpWindow* showHelp();

    // The headings of the table of contents, in order.
    QStringList contents() const;
    // Shows the section of heading `index` of contents().
    void showSection(int index);
    // Finds the next place after the current one that holds `text` (any
    // letter case), from the top again after the last; marks every place.
    // Returns how many places hold it. When no place holds the words as
    // typed, they are taken as a question: the next section that holds
    // every word that matters (any order, any ending: "how do I undo" finds
    // "undoing") is shown with its heading at the top and the words marked;
    // returns how many sections hold them.
    int find(const QString& text);

    QTextBrowser* browser() const { return browser_; }

private:
    void findTyped();
    int findQuestion(const QString& text);
    // The document's text from heading `index` up to the next heading.
    QString sectionText(int index) const;

    QListWidget* contents_;
    QLineEdit* search_;
    QLabel* found_;
    QTextBrowser* browser_;
    QList<int> headingPositions_;
    QString lastQuestion_; // the question last searched for, and the section shown
    int lastSection_ = -1;
};

} // namespace tolvane

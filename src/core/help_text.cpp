/*
 * Turns a help document in rich text into an HTML page, its plain text and a list of headings, and
 * cuts questions into word stems. The reader walks the document once: braces save and restore the
 * style, controls change it, and text gathers in styled runs until a paragraph ends. Only then is
 * the paragraph sorted as heading or body, since that depends on the runs it holds. The stems are
 * made apart from the reader; words to be compared with them need the same wordStem treatment.
 */
#include "core/help_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace tolvane {
namespace {

// Code page 1252 characters 0x80 to 0x9F as Unicode; the rest of the upper
// half is Latin-1.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The first byte tells the length and each later one carries six bits, so larger codes take more
// bytes. 0xE9 becomes C3 A9, and 0x2019 becomes E2 80 99.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t fromWindows1252(unsigned char byte)
{
    // Byte 0x92 is entry 0x12 of the table, 0x2019; a byte outside the range is its own code, as
    // 0xE9 is.
    if (byte >= 0x80 && byte < 0xA0)
        return kWindows1252[static_cast<std::size_t>(byte - 0x80)];
    return byte;
}

std::string escapeHtml(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The defaults hold for text before any control and again after \plain; 22 half points are 11
// point. The defaulted comparison takes in any field added later, so Paragraph::add will not merge
// runs that differ in it.
struct Style {
    bool bold = false;
    bool italic = false;
    bool fixed = false; // font 1: file names
    int halfPoints = 22;
    bool operator==(const Style&) const = default;
};

// One paragraph as it is read: runs of text, each in one style.
struct Run {
    Style style;
    std::string text; // UTF-8; "\n" is a line break
};

struct Paragraph {
    std::vector<Run> runs;
    bool centred = false;
    int indentTwips = 0;

    void add(const Style& style, std::string_view text)
    {
        // Text in an unchanged style joins the last run, so a sentence broken up by controls that
        // change nothing still gets one pair of tags.
        if (runs.empty() || !(runs.back().style == style))
            runs.push_back({style, {}});
        runs.back().text += text;
    }

    // Blanks and line breaks alone count as nothing, and endParagraph writes no output for such a
    // paragraph.
    bool empty() const
    {
        for (const Run& run : runs) {
            if (run.text.find_first_not_of(" \n") != std::string::npos)
                return false;
        }
        return true;
    }

    std::string plain() const
    {
        std::string text;
        for (const Run& run : runs)
            text += run.text;
        const auto first = text.find_first_not_of(' ');
        const auto last = text.find_last_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }

    // 1 for the title, 2 for a section heading, 0 for body text.
    int headingLevel() const
    {
        // The first run with something other than blanks decides, and later runs are not looked
        // at. Bold at 40 half points (20 point) or more makes a title, bold from 30 to 39 a
        // section heading.
        for (const Run& run : runs) {
            if (run.text.find_first_not_of(' ') == std::string::npos)
                continue;
            if (!run.style.bold || run.style.halfPoints < 30)
                return 0;
            return run.style.halfPoints >= 40 ? 1 : 2;
        }
        return 0;
    }
};

std::string paragraphHtml(const Paragraph& paragraph)
{
    std::string inner;
    for (const Run& run : paragraph.runs) {
        // Escaping comes first: done after the tags below are put in, it would turn them into
        // visible text.
        std::string text = escapeHtml(run.text);
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
            text.replace(at, 1, "<br>");
        // Bold outermost, then italic, then fixed-width innermost.
        if (run.style.bold)
            inner += "<b>";
        if (run.style.italic)
            inner += "<i>";
        if (run.style.fixed)
            inner += "<code>";
        inner += text;
        if (run.style.fixed)
            inner += "</code>";
        if (run.style.italic)
            inner += "</i>";
        if (run.style.bold)
            inner += "</b>";
    }
    std::string style;
    if (paragraph.centred)
        style += "text-align:center;";
    // An inch is 1440 twips and 96 CSS pixels, so 15 twips make one pixel: an indent of 720 gives
    // 48px. Zero and negative indents get no margin.
    if (paragraph.indentTwips > 0)
        style += "margin-left:" + std::to_string(paragraph.indentTwips / 15) + "px;";
    return "<p" + (style.empty() ? std::string() : " style=\"" + style + "\"") + ">" + inner
        + "</p>\n";
}

// Groups whose text is never shown.
bool isHiddenDestination(std::string_view word)
{
    return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info"
        || word == "pict" || word == "*";
}

} // namespace

namespace {

std::optional<int> hexDigit(char h)
{
    if (h >= '0' && h <= '9')
        return h - '0';
    if (h >= 'a' && h <= 'f')
        return h - 'a' + 10;
    if (h >= 'A' && h <= 'F')
        return h - 'A' + 10;
    return std::nullopt;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads a help document's rich text in one pass: groups keep the style (and
// whether their text is shown) of the group around them; paragraphs end at
// \par and become headings or paragraphs of the page.
class RtfReader {
public:
    explicit RtfReader(std::string_view rtf)
        : rtf_(rtf)
    {
    }

    Result<HelpText> read()
    {
        // Each branch has to move at_ forward, or the loop would not end. The methods called here
        // rely on at_ standing on the character just examined.
        while (at_ < rtf_.size()) {
            const char c = rtf_[at_];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                if (groups_.empty())
                    return Error{"The help document closes a group it never opened, at character "
                                 + std::to_string(at_ + 1) + "."};
                closeGroup();
            } else if (c == '\r' || c == '\n') {
                // Line ends in the source only wrap it; a break in the page comes from \line or
                // \par.
                ++at_;
            } else if (c != '\\') {
                readText();
            } else {
                readControl();
            }
        }
        // Checked before the last paragraph is closed, so a document cut short inside a group
        // gives an error rather than part of a page.
        if (!groups_.empty())
            return Error{"The help document ends inside a group that is never closed."};
        // Text after the last \par has no control to end it, so it is closed here.
        endParagraph();
        return page();
    }

private:
    struct GroupState {
        Style style;
        bool hidden = false;
    };

    void openGroup()
    {
        // state_ itself is left as it is, so the inner group inherits the style and the hidden
        // flag until closeGroup puts this copy back. Alignment and indent are not part of it: a
        // \qc inside a group lasts beyond the closing brace.
        groups_.push_back(state_);
        groupJustOpened_ = true;
        ++at_;
    }

    void closeGroup()
    {
        state_ = groups_.back();
        groups_.pop_back();
        groupJustOpened_ = false;
        ++at_;
    }

    // Plain text up to the next group or control, in Windows-1252.
    void readText()
    {
        const std::size_t end = rtf_.find_first_of("{}\\\r\n", at_);
        const std::string_view text =
            rtf_.substr(at_, (end == std::string_view::npos ? rtf_.size() : end) - at_);
        std::string utf8;
        for (const char byte : text)
            appendUtf8(utf8, fromWindows1252(static_cast<unsigned char>(byte)));
        addText(utf8);
        groupJustOpened_ = false;
        at_ += text.size();
    }

    // A control: \\ \{ \} \'hh, a control symbol, or a word with an optional number.
    void readControl()
    {
        ++at_;
        if (at_ >= rtf_.size())
            return;
        const char next = rtf_[at_];
        if (next == '\\' || next == '{' || next == '}') {
            addText(std::string(1, next));
            ++at_;
        } else if (next == '\'') {
            readHexCharacter();
        } else if (!isLetter(next)) {
            // A control symbol such as \~ (a fixed blank) or \- (a hyphenation point).
            if (next == '~')
                addText(" ");
            ++at_;
        } else {
            readControlWord();
        }
    }

    // \'hh: one Windows-1252 character by its code; a broken code is skipped.
    void readHexCharacter()
    {
        // at_ is on the quote mark, so the digits are one and two places further on. \'e9 gives 14
        // * 16 + 9 = 233, which is 0xE9.
        if (at_ + 2 < rtf_.size()) {
            const auto high = hexDigit(rtf_[at_ + 1]);
            const auto low = hexDigit(rtf_[at_ + 2]);
            if (high && low) {
                std::string utf8;
                appendUtf8(utf8, fromWindows1252(static_cast<unsigned char>(*high * 16 + *low)));
                addText(utf8);
                at_ += 3;
                return;
            }
        }
        ++at_;
    }

    void readControlWord()
    {
        // For "\fs40 Title" the word is fs, the number 40, and at_ ends on the T. With no digit or
        // minus sign after the word, number stays empty, which apply() tells apart from 0.
        std::size_t end = at_;
        while (end < rtf_.size() && rtf_[end] >= 'a' && rtf_[end] <= 'z')
            ++end;
        const std::string_view word = rtf_.substr(at_, end - at_);
        std::optional<int> number;
        std::size_t digits = end;
        if (digits < rtf_.size()
            && (rtf_[digits] == '-' || (rtf_[digits] >= '0' && rtf_[digits] <= '9'))) {
            std::size_t d = digits + (rtf_[digits] == '-' ? 1 : 0);
            int value = 0;
            // Stops once the value reaches a million, so it stays below ten million and cannot
            // overflow an int.
            while (d < rtf_.size() && rtf_[d] >= '0' && rtf_[d] <= '9' && value < 1000000) {
                value = value * 10 + (rtf_[d] - '0');
                ++d;
            }
            number = rtf_[digits] == '-' ? -value : value;
            digits = d;
        }
        at_ = digits;
        if (at_ < rtf_.size() && rtf_[at_] == ' ')
            ++at_; // the blank that ends a control word belongs to it
        // A destination word counts only near the start of its group, while the flag is set.
        // Hiding then lasts until closeGroup restores the outer state, nested groups included.
        if (groupJustOpened_ && isHiddenDestination(word))
            state_.hidden = true;
        groupJustOpened_ = false;
        apply(word, number);
    }

    // What a control word does to the paragraph or the style.
    void apply(std::string_view word, std::optional<int> number)
    {
        // Words not listed here have no effect. A bare \b switches bold on and \b0 switches it
        // off; \pard leaves the character style alone, as \plain leaves alignment and indent.
        if (word == "par") {
            endParagraph();
        } else if (word == "pard") {
            paragraph_.centred = false;
            paragraph_.indentTwips = 0;
        } else if (word == "b") {
            state_.style.bold = !number || *number != 0;
        } else if (word == "i") {
            state_.style.italic = !number || *number != 0;
        } else if (word == "fs" && number) {
            state_.style.halfPoints = *number;
        } else if (word == "f" && number) {
            state_.style.fixed = *number == 1;
        } else if (word == "qc") {
            paragraph_.centred = true;
        } else if (word == "ql") {
            paragraph_.centred = false;
        } else if (word == "li" && number) {
            paragraph_.indentTwips = *number;
        } else if (word == "line") {
            addText("\n");
        } else if (word == "tab") {
            addText("    ");
        } else if (word == "bullet") {
            addText("\u2022");
        } else if (word == "plain") {
            state_.style = Style{};
        }
    }

    void addText(std::string_view text)
    {
        // Text enters a paragraph only through this method, so this one test keeps font tables and
        // the like out of the page, the headings and the plain text.
        if (!state_.hidden)
            paragraph_.add(state_.style, text);
    }

    // The paragraph so far becomes a heading or a paragraph of the page; the
    // next one keeps its alignment and indent until \pard.
    void endParagraph()
    {
        if (!paragraph_.empty()) {
            const int level = paragraph_.headingLevel();
            const std::string text = paragraph_.plain();
            if (level > 0) {
                help_.headings.push_back({level, text});
                const std::string tag = level == 1 ? "h1" : "h2";
                body_ += "<" + tag + (paragraph_.centred ? " style=\"text-align:center;\"" : "")
                    + ">" + escapeHtml(text) + "</" + tag + ">\n";
            } else {
                body_ += paragraphHtml(paragraph_);
            }
            help_.plain += text + "\n";
        }
        const bool centred = paragraph_.centred;
        const int indent = paragraph_.indentTwips;
        paragraph_ = Paragraph{};
        paragraph_.centred = centred;
        paragraph_.indentTwips = indent;
    }

    HelpText page()
    {
        // The first heading of either level names the page.
        const std::string title =
            help_.headings.empty() ? std::string("Help") : help_.headings.front().title;
        help_.html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>"
            + escapeHtml(title) + "</title></head>\n<body>\n" + body_ + "</body></html>\n";
        // A member is not moved by a plain return, so the move is spelled out. It leaves help_
        // spent: a reader serves for one read().
        return std::move(help_);
    }

    // Only a view: the document must outlive the reader, which helpFromRtf makes and drops within
    // one call.
    std::string_view rtf_;
    std::size_t at_ = 0;
    HelpText help_;
    std::string body_;
    std::vector<GroupState> groups_;
    GroupState state_;
    Paragraph paragraph_;
    bool groupJustOpened_ = false;
};

} // namespace

Result<HelpText> helpFromRtf(std::string_view rtf)
{
    return RtfReader(rtf).read();
}

namespace {

// Words that ask rather than say what the question is about.
bool isQuestionWord(std::string_view word)
{
    static constexpr std::array<std::string_view, 49> kWords = {
        "a",      "about", "an",    "and",   "are",   "at",    "be",   "by",   "can", "could",
        "did",    "do",    "does",  "for",   "from",  "how",   "i",    "if",   "in",  "is",
        "it",     "its",   "me",    "mean",  "means", "meant", "my",   "of",   "on",  "or",
        "should", "so",    "that",  "the",   "there", "this",  "to",   "use",  "was", "we",
        "what",   "when",  "where", "which", "who",   "why",   "will", "with", "you",
    };
    // Whole words are compared as they stand, so the case must be lowered first, as questionStems
    // does.
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

bool endsWith(std::string_view word, std::string_view ending)
{
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

} // namespace

std::string wordStem(std::string_view word)
{
    std::string stem;
    stem.reserve(word.size());
    // The cast keeps a byte above 0x7F from reaching tolower as a negative number, for which its
    // result is undefined.
    for (const char c : word)
        stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // One ending is cut off; a stem keeps at least three letters. "es" only
    // where the plain word ends in s, x, z, o, ch or sh ("matches", "undoes").
    const auto cut = [&stem](std::string_view ending) {
        // "used" would need five letters to lose "ed" and has four, so it stays; "saving" and
        // "saved" both become "sav". A stem is meant for comparing, not for showing.
        if (!endsWith(stem, ending) || stem.size() < ending.size() + 3)
            return false;
        stem.resize(stem.size() - ending.size());
        return true;
    };
    if (cut("ing") || cut("ed"))
        return stem;
    // "games" passes through this block, since "gam" has none of these endings, and loses just its
    // s below. Cutting "es" there would part it from "game".
    if (endsWith(stem, "es")) {
        const std::string_view plain = std::string_view(stem).substr(0, stem.size() - 2);
        if ((endsWith(plain, "s") || endsWith(plain, "x") || endsWith(plain, "z")
             || endsWith(plain, "o") || endsWith(plain, "ch") || endsWith(plain, "sh"))
            && cut("es"))
            return stem;
    }
    if (!endsWith(stem, "ss"))
        cut("s");
    return stem;
}

std::vector<std::string> questionStems(std::string_view question)
{
    std::vector<std::string> words;
    std::string word;
    const auto endWord = [&] {
        // Two separators in a row give an empty word, which is skipped. A repeated word keeps its
        // first place.
        if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
        word.clear();
    };
    for (const char c : question) {
        // Letters and digits make words (bytes of UTF-8 letters too).
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else
            endWord();
    }
    endWord();
    std::vector<std::string> stems;
    const auto addStem = [&stems](const std::string& each) {
        std::string stem = wordStem(each);
        // Different words can share a stem, so stems are checked for repeats again: "game" and
        // "games" give one entry.
        if (std::find(stems.begin(), stems.end(), stem) == stems.end())
            stems.push_back(std::move(stem));
    };
    for (const std::string& each : words) {
        if (!isQuestionWord(each))
            addStem(each);
    }
    // A question made up of such words alone, as "Who are you?", would leave nothing to look for,
    // so its words are used after all. A question without letters or digits still gives an empty
    // list.
    if (stems.empty()) {
        for (const std::string& each : words)
            addStem(each);
    }
    return stems;
}

} // namespace tolvane

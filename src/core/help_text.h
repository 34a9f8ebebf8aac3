#pragma once

#include "league/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The help document is rich text (RTF) written with a small set of controls:
// paragraphs (\pard ... \par), bold (\b, \b0), italic (\i, \i0), font sizes
// (\fsN, half points), a second font for file names (\f1), centred lines
// (\qc), indents (\liN), line breaks (\line), bullets (\bullet), escaped
// characters (\\, \{, \}, \'hh in code page 1252). Those are turned into
// HTML for the program's Help window; everything else (the font and colour
// tables, spacing) is left out. The build makes the window's text from the
// same document that "Help me" opens, so the two always say the same.

struct HelpHeading {
    int level = 2;     // 1: the document's title, 2: a section
    std::string title; // as the document writes it
};

struct HelpText {
    std::string html;                  // a whole HTML document
    std::vector<HelpHeading> headings; // in document order
    std::string plain;                 // the text alone, one paragraph a line
};

// Converts the document. A paragraph whose text starts bold at a size of 15
// points or more is a heading (20 points or more: the title). Fails, naming
// the problem and its place, when a group is not closed or more groups close
// than open.
Result<HelpText> helpFromRtf(std::string_view rtf);

// Help search by question: the stems of the words that say what a question
// is about, in lower case, each once, in the question's order. Question
// words ("how", "do", "I", "what", "does", "the", "mean", ...) are left out,
// unless nothing else is left; endings such as "ing", "ed", "es" and "s" are
// cut off, so "how do I undo" and "undoing" both give {"undo"} and a stem
// finds every word that starts with it ("undo", "undone", "undoing").
std::vector<std::string> questionStems(std::string_view question);

// The stem of one word (see questionStems): lower case, ending cut off.
std::string wordStem(std::string_view word);

} // namespace tolvane

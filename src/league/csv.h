#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Comma-separated text as spreadsheets read it: records end with CR LF, fields
// are separated by commas, and a field holding a comma, a quote, a CR or a LF
// is enclosed in quotes with its quotes doubled.

// One field as written: `Bears` stays `Bears`, `a,b` becomes `"a,b"`,
// `say "hi"` becomes `"say ""hi"""`.
std::string csvField(std::string_view text);

// One record: the fields as csvField writes them, joined by commas, then CR LF.
std::string csvRecord(const std::vector<std::string>& fields);

// A number with exactly `decimals` places and a point as decimal separator,
// whatever the process's locale: 61.4 with 2 places is "61.40", 4 with 0
// places is "4", -0.004 with 2 places is "0.00". The value is rounded once,
// from its exact binary value, half to even.
std::string csvNumber(double value, int decimals);

struct CsvRow {
    int line = 0; // the line the record starts on, from 1
    std::vector<std::string> fields;
};

struct CsvProblem {
    int line = 0;        // the line the damaged record starts on
    std::string message; // what is wrong, naming the line
};

struct CsvDocument {
    std::vector<CsvRow> rows;         // every well-formed record, in file order
    std::vector<CsvProblem> problems; // damaged records, skipped
};

// Reads comma-separated text. Line ends may be CR LF, LF or CR; a quoted field
// may hold line ends. A record with a quote that is never closed, or with text
// after a closing quote, is reported (with its starting line) and skipped;
// reading goes on with the next record, so one damaged line never hides the
// rest. Empty lines are skipped. `fileName` names the file in messages:
//   `History.csv, line 7: a quoted field is not closed.`
//   `History.csv, line 7: text follows a closing quote.`
CsvDocument parseCsv(std::string_view text, std::string_view fileName);

} // namespace tolvane

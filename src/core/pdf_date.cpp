/*
 * Makes a PDF reproducible by overwriting its creation date and repairing the byte offsets that
 * the change of length moves. Text is parsed into seconds, the seconds become a UTC date, and the
 * date is spliced into the PDF held in memory. The checks on the PDF come before the first edit,
 * so an early return hands back the bytes as they came.
 */
#include "core/pdf_date.h"

#include <chrono>
#include <cstddef>
#include <string_view>

namespace tolvane {
namespace {

// 9999-12-31 23:59:59 UTC, the last time whose year fits the four digits of the date text.
constexpr std::int64_t kLastSecondOf9999 = 253402300799;
constexpr std::size_t kXrefEntrySize = 20; // "oooooooooo ggggg n \n"
constexpr std::size_t kXrefOffsetDigits = 10;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// `value` as `width` digits, with leading zeros.
std::string digits(std::int64_t value, std::size_t width)
{
    std::string text = std::to_string(value);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

// The number of digits from `at` on, its end in `end`; nullopt when none.
std::optional<std::int64_t> numberAt(const std::string& text, std::size_t at, std::size_t* end)
{
    // Stopping after 18 digits keeps the value within 64 bits; a longer run leaves `end` in the
    // middle of the digits.
    std::int64_t value = 0;
    std::size_t i = at;
    for (; i < text.size() && isDigit(text[i]) && i - at < 18; ++i)
        value = value * 10 + (text[i] - '0');
    if (i == at)
        return std::nullopt;
    *end = i;
    return value;
}

std::size_t skipBlanks(const std::string& text, std::size_t at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    return at;
}

} // namespace

std::optional<std::int64_t> sourceDateEpoch(const char* value)
{
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    const std::string text(value);
    std::size_t end = 0;
    const std::optional<std::int64_t> seconds = numberAt(text, 0, &end);
    // An `end` short of the text's end means other characters follow, as in "12x", or more than 18
    // digits. A sign or a blank in front already fails in numberAt.
    if (!seconds || end != text.size() || *seconds > kLastSecondOf9999)
        return std::nullopt;
    return seconds;
}

std::string pdfDate(std::int64_t epoch)
{
    using namespace std::chrono;
    const sys_seconds time{seconds{epoch}};
    // Rounding down, not towards zero, keeps the time of day from going negative before 1970.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    return "D:" + digits(int(date.year()), 4) + digits(unsigned(date.month()), 2)
        + digits(unsigned(date.day()), 2) + digits(clock.hours().count(), 2)
        + digits(clock.minutes().count(), 2) + digits(clock.seconds().count(), 2) + "Z";
}

std::string withCreationDate(std::string pdf, std::int64_t epoch)
{
    static constexpr std::string_view key = "/CreationDate (";
    const std::size_t keyAt = pdf.find(key);
    if (keyAt == std::string::npos)
        return pdf;
    const std::size_t dateAt = keyAt + key.size();
    const std::size_t dateEnd = pdf.find(')', dateAt);
    if (dateEnd == std::string::npos)
        return pdf;

    // The table's place, from the last "startxref" of the file.
    const std::size_t startxref = pdf.rfind("startxref");
    if (startxref == std::string::npos || startxref < dateEnd)
        return pdf;
    const std::size_t xrefNumberAt = skipBlanks(pdf, startxref + 9);
    std::size_t xrefNumberEnd = 0;
    const std::optional<std::int64_t> xref = numberAt(pdf, xrefNumberAt, &xrefNumberEnd);
    // The table has to lie behind the date, since its own place is moved by `shift` too.
    if (!xref || std::size_t(*xref) < dateEnd || pdf.compare(std::size_t(*xref), 4, "xref") != 0)
        return pdf;

    const std::string date = pdfDate(epoch);
    // A 23-character "D:20261004183005+02'00'" becomes 17 characters, so the shift is -6 and an
    // offset 0000001200 behind the date becomes 0000001194.
    const auto shift = std::int64_t(date.size()) - std::int64_t(dateEnd - dateAt);

    // Back to front, so that each edit leaves the places of the next one alone:
    // the table's place, its entries (the same length each), then the date.
    pdf.replace(xrefNumberAt, xrefNumberEnd - xrefNumberAt, std::to_string(*xref + shift));
    std::size_t at = skipBlanks(pdf, std::size_t(*xref) + 4);
    for (;;) { // subsections: "first count", then `count` entries
        std::size_t end = 0;
        // The word after the last subsection does not start with a digit, which ends the loop.
        if (!numberAt(pdf, at, &end) || pdf[end] != ' ')
            break;
        const std::optional<std::int64_t> count = numberAt(pdf, end + 1, &end);
        if (!count)
            break;
        at = skipBlanks(pdf, end);
        for (std::int64_t entry = 0; entry < *count && at + kXrefEntrySize <= pdf.size();
             ++entry, at += kXrefEntrySize) {
            std::size_t offsetEnd = 0;
            const std::optional<std::int64_t> offset = numberAt(pdf, at, &offsetEnd);
            // Only entries in use ("n") hold a byte offset. The object that contains the date
            // starts before it and keeps its offset.
            if (offset && offsetEnd == at + kXrefOffsetDigits && pdf[at + 17] == 'n'
                && std::size_t(*offset) > dateAt)
                pdf.replace(at, kXrefOffsetDigits, digits(*offset + shift, kXrefOffsetDigits));
        }
    }
    pdf.replace(dateAt, dateEnd - dateAt, date);
    return pdf;
}

} // namespace tolvane

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

// The reproducible-builds convention: the environment variable
// SOURCE_DATE_EPOCH, when set, is the time (seconds since 1970-01-01 UTC)
// that files made now should carry instead of the clock's.

// `value` as such a time: nullopt when it is unset (nullptr), empty, not a
// plain run of digits, or past the year 9999, so that a wrong value never
// changes what is written.
std::optional<std::int64_t> sourceDateEpoch(const char* value);

// "D:YYYYMMDDHHmmSSZ": a PDF date in UTC.
std::string pdfDate(std::int64_t epoch);

// The PDF with the creation date in its document information replaced by
// `epoch` in UTC, and the byte offsets of its cross-reference table moved by
// the change of length, so that the same report made at any time, in any time
// zone, is the same bytes. A PDF without a creation date or without a
// cross-reference table behind it is returned unchanged.
std::string withCreationDate(std::string pdf, std::int64_t epoch);

} // namespace tolvane

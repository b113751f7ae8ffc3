#pragma once

#include <QLatin1String>

// Texts the program shows on more than one page, each written once.
namespace inkhaven::ui::texts {

// An editable drop-down nothing was chosen in; stored like any other text.
inline constexpr QLatin1String select("<Select>");
// The caption of the plain error box.
inline constexpr QLatin1String error("Error");
// Delete on a page with no record.
inline constexpr QLatin1String recordEmpty("Record Empty!");
// Create New on a page whose records belong to a book, while there is no saved book.
inline constexpr QLatin1String noBookCreated("No book created!");
// A row or record the program looks for is not there (a config row, an idea looked up by its text).
inline constexpr QLatin1String notFound("Not found!");
// After "Copy record data to clipboard".
inline constexpr QLatin1String recordCopied("Record Copied to Clipboard!");
// A new record's code that another record of the book already has.
inline constexpr QLatin1String codeInUse("Code already in use! Please try another code!");
// The link label right after a link was removed.
inline constexpr QLatin1String noLink("No Link");

} // namespace inkhaven::ui::texts

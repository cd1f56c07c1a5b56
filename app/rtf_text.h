#pragma once
// A small RTF subset for the formatted help texts (the boot-mode descriptions): paragraphs and
// line breaks, bold, italic, underline, tabs, hexadecimal and Unicode characters, escaped
// braces and backslashes, groups. Destination groups (font and colour tables, \*...) are
// skipped; any other control word is ignored. Any input gives some text, never a failure.

#include <string>
#include <string_view>

namespace velin {

// Simple HTML for a rich text browser: every character outside printable ASCII is written as a
// numeric entity, so the result is pure ASCII whatever the input holds.
std::string RtfToHtml(std::string_view rtf);

// The text alone, Latin-1: '\n' for a paragraph or line break, '\t' for a tab; a character
// outside Latin-1 becomes '?'.
std::string RtfToPlainText(std::string_view rtf);

} // namespace velin

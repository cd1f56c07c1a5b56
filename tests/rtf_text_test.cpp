// The RTF subset of the help texts: what text and formatting come out, and that damaged input
// still gives text.

#include <gtest/gtest.h>

#include "app/rtf_text.h"

using namespace velin;

TEST(RtfText, PlainTextOfTheSubset)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}\f0 Hallo\par Welt})", "Hallo\nWelt"},
        {R"({\rtf1 a\tab b\line c})", "a\tb\nc"},
        {R"({\rtf1 f\'fcr Ger\'e4t})", "f\xFCr Ger\xE4t"},
        {R"({\rtf1 \{x\}\\})", "{x}\\"},
        {R"({\rtf1{\*\generator Writer;}{\colortbl;\red0\green0\blue0;}Text})", "Text"},
        {"{\\rtf1 zwei\r\nZeilen}", "zweiZeilen"},      // line ends in the source are no text
        {R"({\rtf1 \u8364?  \uc0\u223 x})", "?  \xDFx"}, // fallback dropped; outside Latin-1 is '?'
        {R"({\rtf1 \u-4064?})", "?"},                    // negative: 65536 - 4064, not Latin-1
        {R"({\rtf1\b fett\b0 , normal})", "fett, normal"},
        // Damaged input: unbalanced groups, a cut escape, a backslash at the end.
        {R"(}}a{{b)", "ab"},
        {R"({\rtf1 x\')", "x"},
        {"x\\", "x"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtfToPlainText(c.rtf), c.text) << c.rtf;
}

TEST(RtfText, HtmlCarriesFormattingAndIsPureAscii)
{
    const std::string html = RtfToHtml(R"({\rtf1 {\b fett}\par {\i kursiv \ul unter}\ulnone  <&> f\'fcr \u8364?})");
    EXPECT_NE(html.find("<b>fett</b><br>"), std::string::npos) << html;
    EXPECT_NE(html.find("<i>kursiv </i><i><u>unter</u></i>"), std::string::npos) << html;
    EXPECT_NE(html.find("&lt;&amp;&gt; f&#252;r &#8364;"), std::string::npos) << html;
    for (char c : html)
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << html;
}

// Trimming: typed blanks by default, any white space when asked, nothing else touched.

#include <gtest/gtest.h>

#include "app/text.h"

namespace {

using velin::kWhitespace;
using velin::Trim;
using velin::TrimEnd;

TEST(Text, TrimRemovesOnlyTheGivenCharactersAtTheEnds)
{
    struct Case {
        std::string_view text;
        std::string_view chars;
        std::string_view trimmed;
        std::string_view trimmedEnd;
    };
    // Blanks are space and tab only, so in " 12\r\n" the line end stops the trimming from the
    // right and just the leading space goes. The full white space set removes both ends.
    const Case cases[] = {
        {"", velin::kBlanks, "", ""},
        {" \t ", velin::kBlanks, "", ""},
        {" 12 ", velin::kBlanks, "12", " 12"},
        {"\t1 2\t", velin::kBlanks, "1 2", "\t1 2"},
        {" 12\r\n", velin::kBlanks, "12\r\n", " 12\r\n"},
        {" 12\r\n", kWhitespace, "12", " 12"},
        {"\v\fa b\n", kWhitespace, "a b", "\v\fa b"},
        {"x", kWhitespace, "x", "x"},
        {"  x y  ", " ", "x y", "  x y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Trim(c.text, c.chars), c.trimmed) << '"' << c.text << '"';
        EXPECT_EQ(TrimEnd(c.text, c.chars), c.trimmedEnd) << '"' << c.text << '"';
    }
}

TEST(Text, TrimIsAViewIntoTheText)
{
    const std::string text = "  Name ";
    const std::string_view t = Trim(text);
    // The view starts two bytes into the original buffer, so nothing is copied and the text must
    // outlive the result.
    EXPECT_EQ(t.data(), text.data() + 2);
    // Compiles only while Trim stays usable in constant expressions.
    static_assert(Trim("  a ") == "a");
}

} // namespace

// Numbers from outside: never an exception, always a range.

#include <gtest/gtest.h>

#include <climits>

#include "app/parse_number.h"

namespace {

using velin::ParseInt;

// The text must be a number from its first to its last character. Blanks, a lone sign, a second
// sign or trailing letters give nothing instead of a partial value.
TEST(ParseNumber, WholeTextInRangeOrNothing)
{
    struct Case {
        const char* text;
        int base;
        std::optional<std::int64_t> value;
    };
    // Base 0 reads "0x1F" as 31 but does not treat a leading 0 as octal: "017" is 17, not 15. Of
    // the two long rows of nines, the shorter fits 64 bits and fails on INT_MAX, while the longer
    // overflows even those.
    const Case cases[] = {
        {"42", 10, 42},        {"-7", 10, -7},         {"+3", 10, 3},
        {"0x1F", 0, 31},       {"017", 0, 17},         {"ff", 16, 255},
        {"", 10, {}},          {"-", 10, {}},          {"12a", 10, {}},
        {" 1", 10, {}},        {"--1", 10, {}},        {"99999999999", 10, {}},
        {"99999999999999999999999", 10, {}},           {"0x", 0, {}},
        {"-9223372036854775808", 10, {}}, // below the range asked for
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt(c.text, INT_MIN, INT_MAX, c.base), c.value) << c.text;
    // The lowest value has no positive counterpart in 64 bits, so it cannot be parsed as a
    // positive number and then negated. One above the highest value gives nothing instead of
    // wrapping round.
    EXPECT_EQ(ParseInt("-9223372036854775808", INT64_MIN, INT64_MAX), INT64_MIN);
    EXPECT_EQ(ParseInt("9223372036854775808", INT64_MIN, INT64_MAX), std::nullopt);
    EXPECT_EQ(ParseInt("10", 1, 9), std::nullopt);
}

TEST(ParseNumber, LeadingNumberAndDouble)
{
    // Unlike ParseInt, this skips leading blanks and ignores what follows the number.
    EXPECT_EQ(velin::ParseLeadingInt("  12 s", 0, 100), 12);
    EXPECT_EQ(velin::ParseLeadingInt("-5x", -10, 10), -5);
    EXPECT_EQ(velin::ParseLeadingInt("abc", 0, 10), std::nullopt);
    EXPECT_EQ(velin::ParseLeadingInt("99999999999999999999", 0, INT_MAX), std::nullopt);
    EXPECT_EQ(velin::ParseDouble("0.5", 0, 1), 0.5);
    // Comparisons with NaN are false, so a check for "below or above" alone would let it through.
    EXPECT_EQ(velin::ParseDouble("nan", 0, 1), std::nullopt);
    EXPECT_EQ(velin::ParseDouble("2", 0, 1), std::nullopt);
}

TEST(ParseNumber, HexBytesAndHexText)
{
    using Bytes = std::vector<std::uint8_t>;
    // The 0x is optional, a single digit is enough, and several blanks count as one gap. Empty
    // text is a valid empty list, whereas "100" is 256 and too large for a byte.
    EXPECT_EQ(velin::ParseHexBytes("04 0x1F a  ff"), (Bytes{0x04, 0x1F, 0x0A, 0xFF}));
    EXPECT_EQ(velin::ParseHexBytes(""), Bytes{});
    EXPECT_EQ(velin::ParseHexBytes("100"), std::nullopt);
    EXPECT_EQ(velin::ParseHexBytes("0x"), std::nullopt);
    EXPECT_EQ(velin::ParseHexBytes("g1"), std::nullopt);
    EXPECT_EQ(velin::ParseHexBytes("-1"), std::nullopt);
    EXPECT_EQ(velin::HexText(0x81), "0x81");
    // Two digits at least, filled with a 0; larger values keep all their digits.
    EXPECT_EQ(velin::HexText(5), "0x05");
    EXPECT_EQ(velin::HexText(0x1A2), "0x1A2");
}

} // namespace

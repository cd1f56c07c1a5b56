#pragma once
// Trimming of the blanks around a text, the one way for every reader of typed or read text.

#include <string_view>

namespace velin {

// Blanks inside a line as the operator types them.
inline constexpr std::string_view kBlanks = " \t";
// Any white space, line ends included.
inline constexpr std::string_view kWhitespace = " \t\n\v\f\r";

// The text without the given characters at its ends. A view into s: keep s alive while it is used.
constexpr std::string_view Trim(std::string_view s, std::string_view chars = kBlanks)
{
    const std::size_t b = s.find_first_not_of(chars);
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(chars) - b + 1);
}

// The text without the given characters at its end.
constexpr std::string_view TrimEnd(std::string_view s, std::string_view chars = kBlanks)
{
    const std::size_t e = s.find_last_not_of(chars);
    return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

} // namespace velin

/*
 * Puts a value in place of the first mark found in a text; a text without a mark comes back
 * unchanged.
 */
#include "download/download_texts.h"

namespace velin::str {
namespace {

std::string Replace(const std::string& pattern, const std::string& value, std::initializer_list<const char*> marks)
{
    for (const char* mark : marks) {
        const auto at = pattern.find(mark);
        if (at != std::string::npos)
            return pattern.substr(0, at) + value + pattern.substr(at + std::char_traits<char>::length(mark));
    }
    return pattern;
}

} // namespace

std::string Fill(const std::string& pattern, const std::string& value) { return Replace(pattern, value, {"%s"}); }

std::string Fill(const std::string& pattern, long long value)
{
    // Fill(" %ld bytes", 1200) gives " 1200 bytes"; a text with "%d" is served by the second mark.
    return Replace(pattern, std::to_string(value), {"%ld", "%d"});
}

} // namespace velin::str

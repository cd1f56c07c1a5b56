#include "res/strings.h"

#include <span>
#include <string_view>

namespace velin::str {

std::string L1(const char* utf8)
{
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p));
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            out.push_back(static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F)));
            ++p;
        } else {
            out.push_back('?'); // outside Latin-1: never in our own texts
        }
    }
    return out;
}

std::string Fill(const std::string& pattern, std::initializer_list<FillValue> values)
{
    static constexpr std::string_view kNumberMarks[] = {"%ld", "%d"};
    static constexpr std::string_view kTextMarks[] = {"%s"};
    std::string out = pattern;
    std::size_t from = 0;
    for (const FillValue& v : values) {
        std::size_t at = std::string::npos;
        std::size_t length = 0;
        for (const std::string_view mark : v.number ? std::span<const std::string_view>(kNumberMarks)
                                                    : std::span<const std::string_view>(kTextMarks)) {
            const std::size_t found = out.find(mark, from);
            if (found < at) {
                at = found;
                length = mark.size();
            }
        }
        if (at == std::string::npos)
            continue;
        out.replace(at, length, v.text);
        from = at + v.text.size();
    }
    return out;
}

} // namespace velin::str

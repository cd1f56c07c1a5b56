/*
 * Converts the UTF-8 literals of res/strings.h to Latin-1, one byte per character.
 */
#include "res/strings.h"

namespace velin::str {

std::string L1(const char* utf8)
{
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p));
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            // "ü" is C3 BC: 03 shifted left by 6 gives C0, and with 3C it makes FC.
            out.push_back(static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F)));
            ++p;
        } else {
            out.push_back('?'); // outside Latin-1: never in our own texts
        }
    }
    return out;
}

} // namespace velin::str

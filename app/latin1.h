#pragma once
// Letter case in Latin-1 texts, as the Windows ANSI code page folds it: A-Z and the accented
// capitals (except the multiplication sign) have lower-case partners.

#include <string>
#include <string_view>

namespace velin {

inline unsigned char FoldLatin1(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    return c;
}

inline std::string LowerLatin1(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(FoldLatin1(static_cast<unsigned char>(c)));
    return s;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldLatin1(static_cast<unsigned char>(a[i])) != FoldLatin1(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace velin

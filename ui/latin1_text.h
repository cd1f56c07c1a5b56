#pragma once
// Texts cross between Qt and the core as Latin-1 bytes.

#include <optional>
#include <string>

#include <QString>

#include "res/text.h"

namespace velin {

inline QString FromLatin1Bytes(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// A text of the program in the chosen language.
inline QString QText(const str::Text& text)
{
    return FromLatin1Bytes(text.get());
}

// The Latin-1 bytes of text, or nullopt when it holds a character outside Latin-1.
std::optional<std::string> Latin1Bytes(const QString& text);

} // namespace velin

/*
 * Narrows a QString to one byte per UTF-16 unit, giving up at the first unit above 0xFF.
 */
#include "ui/latin1_text.h"

namespace velin {

std::optional<std::string> Latin1Bytes(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        out.push_back(static_cast<char>(c.unicode()));
    }
    return out;
}

} // namespace velin

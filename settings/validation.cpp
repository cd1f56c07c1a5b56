/*
 * Reads a dialog field, checks it and returns the value, or nothing once the field has been
 * refused. The checks all start from Typed, and a refusal leaves the focus on the field, so a
 * caller only has to stop at the first empty result. Nothing is stored here.
 */
#include "settings/validation.h"

#include <algorithm>
#include <cstdio>

#include "app/parse_number.h"
#include "app/text.h"
#include "control/control_surface.h"
#include "control/ui_service.h"
#include "res/strings.h"

namespace velin {
namespace {

std::string NumberText(double v)
{
    char buf[32];
    // Six significant digits at most: 0.5 stays "0.5", 1000000 becomes "1e+06".
    std::snprintf(buf, sizeof buf, "%g", v);
    std::string s = buf;
    std::replace(s.begin(), s.end(), ',', '.'); // whatever the C locale in force says
    return s;
}

} // namespace

std::optional<std::string> FieldCheck::Typed(int id)
{
    std::optional<std::string> text = TypedTextOrRefuse(s_, ui_, id);
    if (!text)
        s_.SetFocus(id);
    return text;
}

void FieldCheck::Refuse(int id, const std::string& message)
{
    ui_.Message(message);
    s_.SetFocus(id);
}

std::optional<std::int64_t> FieldCheck::Integer(int id, std::int64_t lo, std::int64_t hi)
{
    const auto text = Typed(id);
    if (!text)
        return std::nullopt;
    const auto v = ParseInt(Trim(*text), lo, hi);
    if (!v)
        Refuse(id, str::Fill(str::IntegerBetween, {lo, hi}));
    return v;
}

std::optional<std::string> FieldCheck::Text(int id, std::size_t maxChars)
{
    auto text = Typed(id);
    if (text && text->size() > maxChars) {
        Refuse(id, str::Fill(str::TooManyCharacters, maxChars));
        return std::nullopt;
    }
    return text;
}

std::optional<double> FieldCheck::Number(int id, double lo, double hi)
{
    const auto text = Typed(id);
    if (!text)
        return std::nullopt;
    std::string t(Trim(*text));
    std::replace(t.begin(), t.end(), ',', '.');
    // Parsed with a very wide range first, so that "abc" gets the message asking for a number and
    // an out-of-range value the one naming the limits.
    const auto any = ParseDouble(t, -1e300, 1e300);
    if (!any) {
        Refuse(id, str::EnterNumber);
        return std::nullopt;
    }
    if (*any < lo || *any > hi) {
        Refuse(id, str::Fill(str::NumberBetween, {NumberText(lo), NumberText(hi)}));
        return std::nullopt;
    }
    return any;
}

std::optional<std::string> FieldCheck::DigitsText(int id, std::size_t maxChars, std::int64_t hi)
{
    auto text = Text(id, maxChars);
    // An empty field passes here, before ParseInt could refuse it.
    if (!text || text->empty())
        return text;
    if (!ParseInt(Trim(*text), 0, hi)) {
        Refuse(id, str::Fill(str::IntegerBetween, {0, hi}));
        return std::nullopt;
    }
    // The text goes back as typed: " 007" keeps its space and zeros.
    return text;
}

} // namespace velin

#pragma once
// The standard checks of a dialog's fields when its values are read: each refused value tells
// the operator with the standard German message and moves the focus to its control.

#include <cstdint>
#include <optional>
#include <string>

namespace velin {

class ControlSurface;
class UiService;

class FieldCheck {
public:
    FieldCheck(ControlSurface& s, UiService& ui) : s_(s), ui_(ui) {}

    // A whole number from lo to hi (spaces around it allowed).
    std::optional<std::int64_t> Integer(int id, std::int64_t lo, std::int64_t hi);
    // A text of at most maxChars characters.
    std::optional<std::string> Text(int id, std::size_t maxChars);
    // A number from lo to hi; a decimal comma counts as a point.
    std::optional<double> Number(int id, double lo, double hi);
    // A text of at most maxChars characters that is empty or a whole number from 0 to hi; the
    // text itself is what counts.
    std::optional<std::string> DigitsText(int id, std::size_t maxChars, std::int64_t hi);

private:
    std::optional<std::string> Typed(int id);
    void Refuse(int id, const std::string& message);

    ControlSurface& s_;
    UiService& ui_;
};

} // namespace velin

/*
 * Converts between speed-dial names and their numbers; ParseSpeedDialNumber decides what counts as
 * a speed-dial name, and both list functions skip the entries it refuses.
 */
#include "phonebook/speed_dial.h"

#include "app/parse_number.h"

namespace velin {

std::optional<int> ParseSpeedDialNumber(const std::string& name)
{
    const std::string head = name.substr(0, name.find(' '));
    if (head.size() < 2 || head[0] != '*')
        return std::nullopt;
    const std::string_view digits = std::string_view(head).substr(1);
    // Asks for a digit right behind the star, so "*-5" is refused before ParseLeadingInt sees it.
    if (digits[0] < '0' || digits[0] > '9')
        return std::nullopt;
    const auto n = ParseLeadingInt(digits, 0, 999999);
    if (!n)
        return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<int> FirstFreeSpeedDial(const PhoneBookList& list)
{
    // 101 places let the number itself be the index; place 0 stays unused.
    std::array<bool, 101> used{};
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const auto n = ParseSpeedDialNumber(list.at(i).name); n && *n >= 1 && *n <= 100)
            used[static_cast<std::size_t>(*n)] = true;
    for (int n = 1; n <= 100; ++n)
        if (!used[static_cast<std::size_t>(n)])
            return n;
    return std::nullopt;
}

std::string SpeedDialEntryName(int n, const std::string& name) { return "*" + std::to_string(n) + " " + name; }

std::array<std::string, 100> SpeedDialNames(const PhoneBookList& list)
{
    std::array<std::string, 100> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& name = list.at(i).name;
        const auto n = ParseSpeedDialNumber(name);
        // Numbers from 100 on have no place in the array. If two entries carry the same number,
        // the later one in the list wins.
        if (!n || *n > 99)
            continue;
        const std::size_t blank = name.find(' ');
        names[static_cast<std::size_t>(*n)] = blank == std::string::npos ? std::string() : name.substr(blank);
    }
    return names;
}

} // namespace velin

/*
 * Helpers for phone book entries with reserved names: they build the request for an entry, put
 * received lines into it, and turn names and TTL numbers into list positions and display texts.
 * They keep no state, so callers may use them in whatever order they need.
 */
#include "params/device_numbers.h"

#include <cstdio>

#include "app/latin1.h"
#include "res/strings.h"

namespace velin {

std::vector<std::uint8_t> FetchEntryData(const std::string& name)
{
    // The bound in the loop copies at most seven characters, to d[1] ... d[7], so d[8] stays zero.
    // "_inc1" fills five and leaves three zeros.
    std::vector<std::uint8_t> d(9, 0);
    d[0] = 0x69; // 'i'
    for (std::size_t i = 0; i < name.size() && i + 2 < d.size(); ++i)
        d[i + 1] = static_cast<std::uint8_t>(name[i]);
    return d;
}

void ApplyLine(PhoneBookEntry& entry, const PhoneBookLine& line, std::size_t maxChars)
{
    const std::string text = maxChars ? line.text.substr(0, maxChars) : line.text;
    if (line.kind == PhoneBookLine::kPrefix) {
        entry.prefix = text;
    } else if (line.IsNumber()) {
        entry.numbers[line.kind - 1] = text;
    } else {
        entry.prefix.clear();
        for (auto& n : entry.numbers)
            n.clear();
    }
}

int ReservedIndex(const std::string& name, const std::vector<std::string>& names)
{
    for (std::size_t k = 0; k < names.size(); ++k)
        if (EqualsIgnoringCase(name, names[k]))
            return static_cast<int>(k);
    return -1;
}

std::string DisplayNameOf(const std::string& configuration, const settings::ConfigTables& configs)
{
    if (configuration.empty())
        return {};
    // files and names are parallel lists: the position found in one is used in the other.
    for (std::size_t i = 0; i < configs.files.size(); ++i)
        if (EqualsIgnoringCase(configs.files[i], configuration))
            return configs.names[i];
    return configuration;
}

// Numbers from 5 on move up by one: 4 stays 4, 5 becomes 6 and 8 becomes 9.
int TtlPin(int n) { return n >= 5 ? n + 1 : n; }

std::string TtlItemText(int n)
{
    char text[64];
    std::snprintf(text, sizeof text, str::TtlItem.c_str(), n, TtlPin(n));
    return text;
}

} // namespace velin

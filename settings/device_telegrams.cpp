/*
 * Turns settings values into the bytes or text commands with which the codec is told to change
 * them. Nothing is sent or stored here: the functions return the data for a caller to send. A byte
 * sequence starts with its control code, and texts pass through PutText, which gives them a fixed
 * width.
 */
#include "settings/device_telegrams.h"

#include <algorithm>
#include <cmath>

namespace velin {
namespace {

// Appends exactly width bytes: longer text is cut without notice and shorter text is filled with
// zeros, so a text that fills its field has no terminating zero.
void PutText(std::vector<std::uint8_t>& data, const std::string& text, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        data.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

} // namespace

std::vector<std::uint8_t> PrefixData(const std::string& prefix)
{
    std::vector<std::uint8_t> data{72};
    PutText(data, prefix, 6);
    return data;
}

std::vector<std::uint8_t> ProtocolData(int protocol)
{
    return {83, static_cast<std::uint8_t>(protocol == 1 ? 1 : 0)};
}

int ChargeUnitOf(double factor)
{
    // Half a hundredth is added before cutting off, which rounds to the nearest unit: 0.12 gives
    // 12.5 and so 12.
    return static_cast<int>(std::floor((factor + 0.005) * 100));
}

std::vector<std::uint8_t> ChargesData(int unit, const std::string& currency)
{
    std::vector<std::uint8_t> data{81, static_cast<std::uint8_t>(unit & 0xFF), static_cast<std::uint8_t>((unit >> 8) & 0xFF)};
    PutText(data, currency, 3);
    data.push_back(0);
    return data;
}

std::vector<std::uint8_t> NumbersData(const std::array<std::string, 6>& numbers)
{
    std::vector<std::uint8_t> data{79};
    for (const std::string& n : numbers)
        PutText(data, n, 9);
    return data;
}

std::vector<std::uint8_t> StoreIntoSlotData(int slot, const std::string& name)
{
    // A name of 3 characters gives size 7: code, slot, the name and two zeros. One of 20 gives
    // size 15: its first 12 characters and one zero.
    const std::size_t size = std::min<std::size_t>(name.size(), 11) + 4;
    std::vector<std::uint8_t> data{5, static_cast<std::uint8_t>(slot)};
    PutText(data, name.substr(0, size - 3), size - 2);
    return data;
}

std::vector<std::uint8_t> StandardSlotData(int slot)
{
    return {18, static_cast<std::uint8_t>(slot)};
}

std::optional<std::string> LevelInCommand(int index)
{
    if (index < 0 || index > 3)
        return std::nullopt;
    return "SET_LEVEL_IN " + std::to_string(3 * index);
}

std::optional<std::string> LevelOutCommand(int index)
{
    if (index < 0 || index > 3)
        return std::nullopt;
    return "SET_LEVEL_OUT " + std::to_string(3 * index) + ",500";
}

} // namespace velin

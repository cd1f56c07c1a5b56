/*
 * Lets the simulated codec take backup settings and the "warm" command. The return value tells
 * whether the telegram or word was meant for the handler, not whether anything changed.
 */
#include "sim/backup_parameters.h"

#include "sim/device_model.h"

namespace velin::sim {

bool RespondBackupSetting(DeviceState& s, const TelegrammTyp& t, std::size_t L)
{
    if (L < 7 || t.bytes[6] != 106)
        return false;
    // A setting beyond the report, or a short telegram, changes nothing.
    if (L >= 9 && t.bytes[7] < s.backup.size())
        s.backup[t.bytes[7]] = t.bytes[8];
    return true;
}

bool RespondWarmReset(DeviceState& s, const std::string& word, std::vector<TelegrammTyp>& out)
{
    if (word != "warm")
        return false;
    // Only the counter changes; the settings in s.backup are kept.
    ++s.warmResets;
    const std::string text = "OK warm";
    out.push_back(MakeCodecTelegram(tt::Answer, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    return true;
}

} // namespace velin::sim

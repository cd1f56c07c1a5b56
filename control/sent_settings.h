#pragma once
// What a dialog just sent to the codec, noted in the codec status so that the next comparison
// is against it until the codec reports again. The frame implements it on its status record;
// the features that change device settings read the record const and note through this.

#include <array>
#include <cstdint>
#include <string>

#include "control/status_record.h"

namespace velin {

class SentSettings {
public:
    virtual void NoteExchangePrefix(const std::string& prefix) = 0;
    // currency: up to 3 characters; unit: price of one charge unit in hundredths.
    virtual void NoteCharges(const std::string& currency, int unit) = 0;
    virtual void NoteNumbers(const std::array<std::string, 6>& numbers) = 0;
    // The command-channel input and output levels as list indices.
    virtual void NoteCmdLevels(int in, int out) = 0;
    virtual void NoteLevelMonitoring(std::uint8_t seconds) = 0;
    // Parameter k (1 ... 101) of the codec's image.
    virtual void NoteParameter(int k, std::uint8_t value) = 0;
    virtual void NoteStandardSlot(std::uint8_t slot) = 0;
    // The three boot-mode bytes; the backup flags follow them as a report would set them.
    virtual void NoteBootModeBytes(std::uint8_t byte0, std::uint8_t byte1, std::uint8_t byte2) = 0;
    // One of the backup timings of the backup report (hours, seconds, delay, lock, attempts).
    virtual void NoteBackupSetting(std::uint8_t BackupParameterReport::*setting, std::uint8_t value) = 0;

protected:
    ~SentSettings() = default;
};

} // namespace velin

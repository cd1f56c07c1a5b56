#pragma once
// The boot mode: seven option bits in three bytes of the codec's parameters (parameters 7, 4
// and 23), their help texts from "BootModes.ftr", and the rules of the dialog "Boot Mode
// Auswahl" that keep exclusive options apart.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velin {

struct BackupParameterReport;
class ParamsDialogs;
class SentSettings;
class TelegramSender;

using BootModeBytes = std::array<std::uint8_t, 3>;

struct BootModeOption {
    int byteIndex = 0;        // 0 ... 2
    int bit = 0;              // 0 ... 7
    bool checked = false;
    std::string label;        // Latin-1, begins with a blank
    std::string description;  // an RTF document; empty without a help text
    BootModeBytes clearMask{0xFF, 0xFF, 0xFF}; // the bits kept in bytes 0 ... 2 when this option is checked
};

// The seven options in list order, unchecked, without descriptions.
std::vector<BootModeOption> MakeBootModeOptions();

// The help file, opened by its bare name in the program directory.
inline constexpr char kBootModesFile[] = "BootModes.ftr";
// A larger help file is not read (the dialog then has no help texts).
inline constexpr std::int64_t kBootModesFileMaxBytes = 1 << 20;

// Gives the options their descriptions from the help file's text: the RTF header, then one
// block per marker line "BootMode:B,N" (byte B 1 ... 3, bit N); a block for no option is dropped.
void ReadBootModeHelp(std::string_view fileText, std::vector<BootModeOption>& options);
// The same from a file; false (descriptions untouched) when it cannot be read, is not a regular
// file or is too large.
bool LoadBootModeHelp(const std::string& path, std::vector<BootModeOption>& options);

// The dialog's rules on the options and the three bytes.
class BootModeSelection {
public:
    // Sets the checks from the bytes and enforces the exclusions of the checked options in
    // list order; nothing is selected afterwards.
    BootModeSelection(const BootModeBytes& bytes, std::vector<BootModeOption> options);

    const std::vector<BootModeOption>& options() const { return options_; }
    const BootModeBytes& bytes() const { return bytes_; }
    int selected() const { return selected_; }

    // The operator ticks or clears an option's check box.
    void SetChecked(int index, bool checked);
    // The selection changes to index (-1: none): the checks go into the bytes, a checked selected
    // option clears what it excludes, and the checks follow the bytes again. Returns the
    // description to show (empty for none).
    const std::string& Select(int index);
    // OK: the checks into the bytes. Bits no option covers keep their value.
    BootModeBytes Accept();

private:
    void ChecksIntoBytes();
    void ChecksFromBytes();

    BootModeBytes bytes_;
    std::vector<BootModeOption> options_;
    int selected_ = -1;
};

// The bytes the backup-parameter report holds.
BootModeBytes BootModeBytesOf(const BackupParameterReport& report);
// OK of the dialog: the bytes are noted in the report, and parameters 7, 4 and 23 are set with 'j'.
void StoreBootModes(SentSettings& sent, TelegramSender& sender, const BootModeBytes& bytes);
// Menu command "Boot Modes" on the bytes of the report.
void OnBootModesCommand(const BackupParameterReport& report, SentSettings& sent, TelegramSender& sender,
                        ParamsDialogs& dialogs);

} // namespace velin

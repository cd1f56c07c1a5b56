/*
 * Turns the three boot mode bytes into check boxes and back, keeps conflicting options apart, and
 * writes the result to the codec. BootModeSelection holds both the bytes and the checks: each
 * selection change first writes the checks into the bytes, applies the selected option's mask,
 * then reads the checks back. The menu command builds the options, adds help texts if the file can
 * be read, runs the dialog on a copy of the bytes, and stores them only after OK.
 */
#include "params/boot_modes.h"

#include "app/file_reader.h"
#include "app/timing.h"
#include "control/status_decoder.h"
#include "control/sent_settings.h"
#include "control/status_record.h"
#include "control/telegram_sender.h"
#include "res/strings.h"
#include "params/params_dialogs.h"

namespace velin {

namespace {

// A mask with the listed bits cleared: Keep({2, 3, 6}) is 0xFF less 0x4C, that is 0xB3.
constexpr std::uint8_t Keep(std::initializer_list<int> bits)
{
    int mask = 0xFF;
    for (int b : bits)
        mask &= ~(1 << b);
    return static_cast<std::uint8_t>(mask);
}

constexpr char kMarker[] = "BootMode:";
constexpr std::uint8_t kSetParameter = 0x6A; // 'j'

// The option a marker line names, or -1: the character after the line's first ':' is the byte
// number 1 ... 3, the one two places further the bit.
int MarkedOption(std::string_view line, const std::vector<BootModeOption>& options)
{
    // "BootMode:2,0" has its colon at 8, so b is '2' and n is '0': byteIndex 1, bit 0, the second
    // option in the list.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon + 3 >= line.size())
        return -1;
    const char b = line[colon + 1];
    const char n = line[colon + 3];
    if (b < '1' || b > '3' || n < '0' || n > '7')
        return -1;
    for (std::size_t k = 0; k < options.size(); ++k)
        if (options[k].byteIndex == b - '1' && options[k].bit == n - '0')
            return static_cast<int>(k);
    return -1;
}

} // namespace

std::vector<BootModeOption> MakeBootModeOptions()
{
    // The default mask keeps every bit, so an option made without one excludes nothing.
    auto make = [](int byteIndex, int bit, const str::Text& text, BootModeBytes mask = {0xFF, 0xFF, 0xFF}) {
        BootModeOption o;
        o.byteIndex = byteIndex;
        o.bit = bit;
        o.label = str::Translate(text.context(), text.source());
        o.clearMask = mask;
        return o;
    };
    // The second and third options exclude each other: the mask of each clears the other's bit in
    // byte 1. Both also clear bits 3 and 6 of byte 1 and bits 0 and 2 of byte 2, which have no
    // check box here.
    return {
        make(0, 7, str::Tr("BootModes", " Ausgeben eines TTL-Signals für \"No Decoder Sync\"")),
        make(1, 0, str::Tr("BootModes", " ISDN Backup über Fehlersignal"), {0xFF, Keep({2, 3, 6}), Keep({0, 2})}),
        make(1, 2, str::Tr("BootModes", " Verbindungsaufbau über 8 TTL-Pins"), {0xFF, Keep({0, 3, 6}), Keep({0, 2})}),
        make(1, 1, str::Tr("BootModes", " Zugriffsschutz")),
        make(1, 5, str::Tr("BootModes", " An RS232C befindet sich das Keypad")),
        make(1, 7, str::Tr("BootModes", " Kein S0 Reset nach Verbindungsabbau")),
        make(2, 1, str::Tr("BootModes", " X.21 Leased Line mit ISDN-Backup")),
    };
}

void ReadBootModeHelp(std::string_view text, std::vector<BootModeOption>& options)
{
    std::string header;
    bool inHeader = true;
    int current = -1; // the option whose block is being read; -1 drops the lines
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a line break runs to the end of the text.
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const std::size_t marker = line.find(kMarker);
        if (marker == std::string_view::npos) {
            // Header lines are joined without breaks, while block lines keep theirs.
            if (inHeader)
                header.append(line);
            else if (current >= 0)
                options[static_cast<std::size_t>(current)].description.append(line).push_back('\n');
            continue;
        }
        // Text in front of the first marker still belongs to the header, which is then complete.
        if (inHeader) {
            header.append(line.substr(0, marker));
            inHeader = false;
        }
        // A new marker closes the block before it, even when the marker names no option. The last
        // block gets no closing here and ends as the file does.
        if (current >= 0)
            options[static_cast<std::size_t>(current)].description += "\\par}";
        current = MarkedOption(line, options);
        // Each description starts with its own copy of the header, so it can be shown alone.
        // Assigning drops an earlier block for the same option.
        if (current >= 0)
            options[static_cast<std::size_t>(current)].description = header;
    }
}

bool LoadBootModeHelp(const std::string& path, std::vector<BootModeOption>& options)
{
    const FileRead file = ReadOutsideFile(path, kBootModesFileMaxBytes);
    if (!file.ok())
        return false;
    ReadBootModeHelp(file.bytes, options);
    return true;
}

BootModeSelection::BootModeSelection(const BootModeBytes& bytes, std::vector<BootModeOption> options)
    : bytes_(bytes), options_(std::move(options))
{
    // Must come before the first Select, which writes the checks into the bytes and would
    // otherwise clear the options' bits.
    ChecksFromBytes();
    // The earlier option in the list wins. With 0x05 in byte 1, the option for bit 0 masks it to
    // 0x01; the one for bit 2 is then unchecked and excludes nothing.
    for (int k = 0; k < static_cast<int>(options_.size()); ++k)
        Select(k);
    Select(-1);
}

void BootModeSelection::SetChecked(int index, bool checked)
{
    // Changes only the check; the bytes follow at the next Select or Accept.
    if (index >= 0 && index < static_cast<int>(options_.size()))
        options_[static_cast<std::size_t>(index)].checked = checked;
}

const std::string& BootModeSelection::Select(int index)
{
    static const std::string none;
    // Ticks made since the last call have to reach the bytes first, or ChecksFromBytes would undo
    // them.
    ChecksIntoBytes();
    selected_ = index >= 0 && index < static_cast<int>(options_.size()) ? index : -1;
    if (selected_ < 0) {
        ChecksFromBytes();
        return none;
    }
    const BootModeOption& o = options_[static_cast<std::size_t>(selected_)];
    // Only a checked option excludes others; merely selecting one changes no bits.
    if (o.checked)
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            bytes_[i] &= o.clearMask[i];
    // Unticks the options whose bits the mask has just cleared.
    ChecksFromBytes();
    return o.description;
}

BootModeBytes BootModeSelection::Accept()
{
    ChecksIntoBytes();
    return bytes_;
}

void BootModeSelection::ChecksIntoBytes()
{
    for (const BootModeOption& o : options_) {
        const auto bit = static_cast<std::uint8_t>(1u << o.bit);
        std::uint8_t& b = bytes_[static_cast<std::size_t>(o.byteIndex)];
        // Touches the option's own bit alone, so the rest of the byte survives.
        b = o.checked ? static_cast<std::uint8_t>(b | bit) : static_cast<std::uint8_t>(b & ~bit);
    }
}

void BootModeSelection::ChecksFromBytes()
{
    for (BootModeOption& o : options_)
        o.checked = (bytes_[static_cast<std::size_t>(o.byteIndex)] >> o.bit) & 1;
}

BootModeBytes BootModeBytesOf(const BackupParameterReport& r)
{
    return {r.bootModeByte0, r.bootModeByte1, r.bootModeByte2};
}

void StoreBootModes(SentSettings& sent, TelegramSender& sender, const BootModeBytes& bytes)
{
    // The flags the other dialogs read follow the bytes, as a report would set them.
    sent.NoteBootModeBytes(bytes[0], bytes[1], bytes[2]);
    // The same pause goes with each of the three writes.
    const std::uint32_t pause = static_cast<std::uint32_t>(Times().bootModeWritePause);
    sender.SendControl(kSetParameter, 7, bytes[0], 0, pause);
    sender.SendControl(kSetParameter, 4, bytes[1], 0, pause);
    sender.SendControl(kSetParameter, 23, bytes[2], 0, pause);
}

void OnBootModesCommand(const BackupParameterReport& report, SentSettings& sent, TelegramSender& sender,
                        ParamsDialogs& dialogs)
{
    std::vector<BootModeOption> options = MakeBootModeOptions();
    // The result is not needed: without the file the descriptions stay empty and the dialog still
    // opens.
    LoadBootModeHelp(kBootModesFile, options);
    BootModeSelection selection(BootModeBytesOf(report), std::move(options));
    // Without OK nothing is noted or sent; the report's bytes were only copied.
    if (dialogs.RunBootModeDialog(selection))
        StoreBootModes(sent, sender, selection.Accept());
}

} // namespace velin

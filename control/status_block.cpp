/*
 * Turns status telegrams and extension reports into fields of the shared CodecStatus record and
 * reports back in a StatusBlockChange what the caller has to redraw. Callers first cut the
 * telegram to its real length with TelegramBytes, then hand the bytes to DecodeStatusBlock or
 * DecodeExtensionBlock. Both check length before they index, and the small decoders below rely on
 * that check. The unit address stored by status 56 decides which extension reports are accepted
 * later.
 */
#include "control/status_block.h"

#include <algorithm>

#include "control/parameter_report.h"

namespace velin {
namespace {

// A rate block of status 21 from 'at': four 3-byte rates in bit/s (least significant byte
// first), then the CMD coding.
void DecodeRates(StatusBytes b, std::size_t at, std::array<double, 4>& rates, int& cmdCoding)
{
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const std::size_t r = at + 3 * i;
        // Three bytes make at most 16777215, so the int sum cannot overflow; the factor turns
        // bit/s into kbit/s. Bytes 0x00 0xFA 0x00 give 64000 and are stored as 64.0.
        rates[i] = (b[r] | (b[r + 1] << 8) | (b[r + 2] << 16)) * 0.001;
    }
    cmdCoding = b[at + 12];
}

// previousDeviceFlags remembers the last type seen, so a repeated report of the same type leaves
// the software text and coding setting alone. On a new type the setting drops to 0, and the next
// non-zero one counts as a change again.
StatusBlockChange DecodeDeviceIdentity(CodecStatus& st, StatusBytes b)
{
    StatusBlockChange change{true};
    st.deviceFlags = DeviceFlagsFromTypeByte(b[12]);
    if (st.deviceFlags != st.previousDeviceFlags) {
        st.codecSoftware.clear();
        st.previousDeviceFlags = st.deviceFlags;
        st.codingSetting = 0;
        change.deviceTypeChanged = true;
    }
    st.versionIfeMajor = b[8];
    st.versionIfeMinor = b[9];
    const bool s0 = (st.deviceFlags & 0x28) != 0;
    st.versionS0Major = s0 ? b[13] : 0;
    st.versionS0Minor = s0 ? b[14] : 0;
    return change;
}

void DecodeDeviceState(CodecStatus& st, StatusBytes b)
{
    st.stateFlags = b[9];
    // Bit 0x02 means two things at once: no send sync, and an alarm even when byte 8 is zero.
    st.sendSync = (b[9] & 0x02) ? 0 : 1;
    st.alarm = b[8] != 0 || (b[9] & 0x02);
    st.loopMode = b[12];
    st.prefixText = b[18] == 0xFF ? std::string() : FieldText(b, 18, 7);
    st.outgoingSetUp = b[27];
    // A number above 10 becomes -1, which selects no configuration in the box.
    st.reportedConfiguration = b[29] <= 10 ? b[29] : -1;
}

// Status 80: six 9-byte number fields from byte 7.
void DecodeNumbers(CodecStatus& st, StatusBytes b)
{
    for (std::size_t k = 0; k < st.numbers.size(); ++k) {
        const std::size_t at = 7 + 9 * k;
        st.numbers[k] = b[at] == 0xFF ? std::string() : FieldText(b, at, 9);
    }
}

// One coding value of an extension report.
void SetCodingValue(CodecStatus& st, std::uint8_t code, std::uint8_t value, StatusBlockChange& change)
{
    switch (code) {
    case 11: st.sendSampleRate = value; break;
    case 13: st.sendMode = value; break;
    case 24:
        // The low five bits are the setting, so 0x2B is stored as 11. The flag is raised just for
        // a different value, which spares the panel a new layout on each repeated report.
        if (const std::uint8_t setting = value & 0x1F; setting != st.codingSetting) {
            st.codingSetting = setting;
            change.codingSettingChanged = true;
        }
        break;
    case 41: st.receiveSampleRate = value; break;
    case 43: st.receiveMode = value; break;
    default: break;
    }
    change.modesChanged = true;
}

} // namespace

// Must stay in step with the highest index the decoders read: status 80 ends at 7 + 6 * 9 = 61,
// status 54 at 7 + 5 * 13 = 72. The result 0 lets a telegram of any length pass the comparison.
std::size_t FixedStatusLength(std::uint8_t code)
{
    switch (code) {
    case 1: return 9;
    case 21: return 33;
    case 28: return 15;
    case 29: return 30;
    case 54:
    case 55: return 72;
    case 56: return 8;
    case 80: return 61;
    case 82: return 12;
    case 107: return 31;
    default: return 0;
    }
}

StatusBytes TelegramBytes(const TelegrammTyp& t)
{
    return StatusBytes(t.bytes.data(), std::min<std::size_t>(t.length(), t.bytes.size()));
}

StatusBlockChange DecodeStatusBlock(CodecStatus& st, StatusBytes b)
{
    // The order matters: byte 6 may be read only once seven bytes are known to exist. A status 21
    // of 32 bytes is dropped here with the record untouched.
    if (b.size() < 7 || b.size() < FixedStatusLength(b[6]))
        return {};
    switch (b[6]) {
    case 21:
        DecodeRates(b, 7, st.sendRates, st.sendCmdCoding);
        DecodeRates(b, 20, st.receiveRates, st.receiveCmdCoding);
        return {true};
    case 28: return DecodeDeviceIdentity(st, b);
    case 29:
        DecodeDeviceState(st, b);
        return {true, false, false, true};
    case 56:
        st.unitAddress = b[7];
        st.unitPresent = b[7] != 0 ? 1 : 0;
        return {true};
    case 80:
        DecodeNumbers(st, b);
        return {true};
    case 82: {
        const bool none = b[9] == 0xFF; // no charge set-up: unit price 0, no currency
        st.currency = none ? std::string() : FieldText(b, 9, 3);
        // Low byte first: bytes 5 and 1 give 5 + 256 = 261, a unit price of 2.61.
        st.chargeUnit = none ? 0 : b[7] + 256 * b[8];
        return {true};
    }
    case 107:
        if (const auto report = DecodeBackupParameterReport(b)) {
            st.backupReport = *report;
            return {true};
        }
        return {};
    default: return {};
    }
}

StatusBlockChange DecodeExtensionBlock(CodecStatus& st, StatusBytes b)
{
    if (b.size() < 8)
        return {}; // no unit address and report code
    const std::uint8_t a = b[6];
    // Addresses with all bits of 0x3C or of 0x03 set are refused first. The rest must equal the
    // stored unit address, unless that is 0xFF, which lets them all through.
    if ((a & 0x3C) == 0x3C || (a & 0x03) == 0x03 || (a != st.unitAddress && st.unitAddress != 0xFF))
        return {};
    StatusBlockChange change{true};
    switch (b[7]) {
    case 27: // (code, value) pairs from byte 9 until a code '9' or the end
        // The test on i + 1 keeps a last code without its value from being read: with 14 bytes the
        // pairs at 9 and 11 are taken and byte 13 is ignored.
        for (std::size_t i = 9; i + 1 < b.size() && b[i] != '9'; i += 2)
            SetCodingValue(st, b[i], b[i + 1], change);
        break;
    case 52:
        if (b.size() > 10) {
            st.receiveSync = (b[10] & 0x04) ? 0 : 1;
            change.modesChanged = true;
        }
        break;
    case 56:
        // Byte 109 is the furthest one read, so a shorter report leaves both software text and
        // version as they were.
        if (b.size() > 109) {
            st.codecSoftware = FieldText(b, 50, 10);
            st.codecUnitVersion = b[109];
        }
        break;
    case 80:
        if (b.size() > 10)
            st.extensionByte10 = b[10];
        break;
    default:
        if (b.size() > 8)
            SetCodingValue(st, b[7], b[8], change);
        break;
    }
    return change;
}

// Takes the values from a fresh CodecStatus, so the defaults are not repeated here. Identity,
// numbers, charges and codingSetting are kept.
void ForgetCodingValues(CodecStatus& st)
{
    // Kept values would be redrawn by the next channel report as if they were current.
    const CodecStatus start;
    st.sendSampleRate = start.sendSampleRate;
    st.receiveSampleRate = start.receiveSampleRate;
    st.sendMode = start.sendMode;
    st.receiveMode = start.receiveMode;
    st.sendSync = start.sendSync;
    st.receiveSync = start.receiveSync;
    st.noReceiveAudio = start.noReceiveAudio;
    st.sendRates = start.sendRates;
    st.receiveRates = start.receiveRates;
    st.sendCmdCoding = start.sendCmdCoding;
    st.receiveCmdCoding = start.receiveCmdCoding;
}

int DeviceFlagsFromTypeByte(std::uint8_t r)
{
    // With bit 0x10 set, bits 0x04, 0x20 and 0x40 are inverted: 0x10 gives 0x74. Otherwise the low
    // four bits remain with 0x04 inverted: 0x00 gives 0x04, and 0x04 gives 0.
    return (r & 0x10) ? (r ^ 0x64) : ((r ^ 0x04) & 0x0F);
}

std::string FieldText(StatusBytes b, std::size_t at, std::size_t maxChars)
{
    std::string s;
    // A field filled to maxChars needs no closing zero, and a start beyond the end gives an empty
    // text.
    for (std::size_t i = at; i < b.size() && s.size() < maxChars && b[i] != 0; ++i)
        s.push_back(static_cast<char>(b[i]));
    return s;
}

} // namespace velin

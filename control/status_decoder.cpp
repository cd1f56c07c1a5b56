#include "control/status_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "frame/main_frame.h"

namespace velin {
namespace {

constexpr std::size_t kParameterCount = 101;

// Status 1 and 3: the codec image takes the value and the parameter display follows.
void SetParameter(CMainFrame& frame, std::size_t number, std::uint8_t value)
{
    frame.status.codecImage.bytes[number] = value;
    frame.Notify([number, value](FrameObserver& o) { o.OnParameterReport(static_cast<int>(number), value); });
}

// Status 3, read as far as it goes: a report cut short still shows that the codec answers.
void DecodeParameterReport(CMainFrame& frame, StatusBytes b)
{
    frame.timers.statusRetryCounter = 0;
    frame.CodecReady(true);
    for (std::size_t n = 1; n <= kParameterCount && 6 + n < b.size(); ++n)
        SetParameter(frame, n, b[6 + n]);
    if (frame.call.connectRequested) {
        frame.call.connectRequested = 0;
        frame.call.callAttempt = 1;
    }
}

// Status 54 (slots 0 ... 4) and 55 (slots 5 ... 9): five 13-byte name fields from byte 7.
void DecodeSlotNames(CMainFrame& frame, StatusBytes b, int firstSlot)
{
    std::array<std::string, 5> names;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::size_t at = 7 + 13 * k;
        if (b[at] != 0xFF) // 0xFF: a free slot
            names[k] = FieldText(b, at, 12);
    }
    frame.Notify([firstSlot, &names](FrameObserver& o) { o.OnSlotNames(firstSlot, names); });
}

// Status 80: six 9-byte number fields from byte 7.
void DecodeNumbers(CMainFrame& frame, StatusBytes b)
{
    for (std::size_t k = 0; k < frame.status.numbers.size(); ++k) {
        const std::size_t at = 7 + 9 * k;
        frame.status.numbers[k] = b[at] == 0xFF ? std::string() : FieldText(b, at, 9);
    }
}

std::uint8_t FfAsZero(std::uint8_t v) { return v == 0xFF ? 0 : v; }

// Status 107: byte 7 + n carries device parameter n.
void DecodeBackupParameters(CMainFrame& frame, StatusBytes b)
{
    BackupParameterReport& r = frame.status.backupReport;
    r.bootModeByte0 = b[14];
    r.bootModeByte1 = FfAsZero(b[11]);
    r.bootModeByte2 = FfAsZero(b[30]);
    r.standardSlot = b[23];
    r.maxBackupHours = b[21];
    r.alarmCheckSeconds = b[22];
    r.isdnSetUpDelay = FfAsZero(b[9]);
    r.backupLockMinutes = b[10];
    r.maxBackupAttempts = b[12];
    r.inputLevelCode1 = InputLevelCode(b[7]);
    r.inputLevelCode2 = InputLevelCode(b[8]);
    UpdateBackupFlags(r);
}

// The length a status code with a fixed layout needs: one past its last byte. 0 = no fixed
// layout (read as far as it goes, or handed on whole).
std::size_t FixedLength(std::uint8_t code)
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

} // namespace

StatusBytes TelegramBytes(const TelegrammTyp& t)
{
    return StatusBytes(t.bytes.data(), std::min<std::size_t>(t.length(), t.bytes.size()));
}

void DecodeStatus(CMainFrame& frame, const TelegrammTyp& t)
{
    const StatusBytes b = TelegramBytes(t);
    if (b.size() < 7)
        return; // no status code: not a status telegram
    frame.timers.statusRequestPending = 0;
    const std::uint8_t code = b[6];
    if (b.size() < FixedLength(code))
        return;
    switch (code) {
    case 1: // one parameter: byte 7 = number, byte 8 = value
        if (b[7] >= 1 && b[7] <= kParameterCount)
            SetParameter(frame, b[7], b[8]);
        break;
    case 3: DecodeParameterReport(frame, b); break;
    case 13:
    case 68:
        if (const auto report = DecodeChannelReport(b))
            frame.Notify([&report](FrameObserver& o) { o.OnChannelReport(*report); });
        break;
    case 21:
        ShowRates(frame, Direction::Send, b.subspan<7, kRateBlockSize>());
        ShowRates(frame, Direction::Receive, b.subspan<20, kRateBlockSize>());
        break;
    case 28: DecodeDeviceIdentity(frame, b); break;
    case 29: DecodeDeviceState(frame, b); break;
    case 54: DecodeSlotNames(frame, b, 0); break;
    case 55: DecodeSlotNames(frame, b, 5); break;
    case 56:
        frame.status.unitAddress = b[7];
        frame.status.unitPresent = b[7] != 0 ? 1 : 0;
        break;
    case 80: DecodeNumbers(frame, b); break;
    case 82: DecodeChargesSetUp(frame, b); break;
    case 105:
        frame.Notify([b](FrameObserver& o) { o.OnPhoneBookLine(b); });
        break;
    case 107: DecodeBackupParameters(frame, b); break;
    case 113:
    case 115:
    case 117:
    case 118:
        frame.Notify([b](FrameObserver& o) { o.OnBackupTestReport(b); });
        break;
    default: break; // 27 and unknown codes
    }
}

void DecodeExtensionReport(CMainFrame& frame, const TelegrammTyp& t)
{
    const StatusBytes b = TelegramBytes(t);
    if (b.size() < 8)
        return; // no unit address and report code
    const std::uint8_t a = b[6];
    if ((a & 0x3C) == 0x3C || (a & 0x03) == 0x03 || (a != frame.status.unitAddress && frame.status.unitAddress != 0xFF))
        return;
    switch (b[7]) {
    case 27: // (code, value) pairs from byte 9 until a code '9' or the end
        for (std::size_t i = 9; i + 1 < b.size() && b[i] != '9'; i += 2)
            SetCodingParam(frame, b[i], b[i + 1]);
        break;
    case 52:
        if (b.size() > 10) {
            frame.status.receiveSync = (b[10] & 0x04) ? 0 : 1;
            UpdateModes(frame);
        }
        break;
    case 56:
        if (b.size() > 109) {
            frame.status.codecSoftware = FieldText(b, 50, 10);
            frame.status.codecUnitVersion = b[109];
        }
        break;
    case 80:
        if (b.size() > 10)
            frame.status.extensionByte10 = b[10];
        break;
    default:
        if (b.size() > 8)
            SetCodingParam(frame, b[7], b[8]);
        break;
    }
}

void UpdateBackupFlags(BackupParameterReport& r)
{
    r.accessProtection = (r.bootModeByte1 & 0x02) ? 1 : 0;
    r.ttlDialling = (r.bootModeByte1 & 0x04) ? 1 : 0;
    r.backupMode = ((r.bootModeByte1 & 0x01) || (r.bootModeByte0 & 0x44) || (r.bootModeByte2 & 0x02)) ? 1 : 0;
}

int InputLevelCode(std::uint8_t level)
{
    switch (level) {
    case 0: return 3;
    case 2: return 2;
    case 4: return 1;
    case 6: return 0;
    default: return -1;
    }
}

std::string FormatFixed(double value, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

std::string FieldText(StatusBytes b, std::size_t at, std::size_t maxChars)
{
    std::string s;
    for (std::size_t i = at; i < b.size() && s.size() < maxChars && b[i] != 0; ++i)
        s.push_back(static_cast<char>(b[i]));
    return s;
}

} // namespace velin

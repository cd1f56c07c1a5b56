#include "control/status_decoder.h"

#include <algorithm>
#include <array>

#include "control/backup_test_report.h"
#include "control/phone_book_report.h"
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
    if (b.size() < FixedStatusLength(code))
        return;
    const StatusBlockChange change = DecodeStatusBlock(frame.status, b);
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
    case 21: ShowRateReport(frame); break;
    case 28: ShowDeviceIdentity(frame, change.deviceTypeChanged); break;
    case 29: ActOnDeviceState(frame); break;
    case 54: DecodeSlotNames(frame, b, 0); break;
    case 55: DecodeSlotNames(frame, b, 5); break;
    case 82: UpdateCharges(frame, frame.connection.configurationCheck != 0); break;
    case 105:
        if (const auto line = DecodePhoneBookLine(b))
            frame.Notify([&line](FrameObserver& o) { o.OnPhoneBookLine(*line); });
        break;
    case 113:
    case 115:
    case 117:
    case 118:
        if (const auto report = DecodeBackupTestReport(b))
            frame.Notify([&report](FrameObserver& o) { o.OnBackupTestReport(*report); });
        break;
    default: break; // 56, 80, 107: the record only; 27 and unknown codes
    }
}

void DecodeExtensionReport(CMainFrame& frame, const TelegrammTyp& t)
{
    const StatusBlockChange change = DecodeExtensionBlock(frame.status, TelegramBytes(t));
    if (change.codingSettingChanged)
        LayoutPanel(frame);
    if (change.modesChanged)
        UpdateModes(frame);
}

} // namespace velin

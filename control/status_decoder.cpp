#include "control/status_decoder.h"

#include <algorithm>
#include <array>

#include "control/backup_test_report.h"
#include "control/phone_book_report.h"
#include "control/codec_connection.h"
#include "control/poll_cycle.h"
#include "control/status_host.h"

namespace velin {
namespace {

constexpr std::size_t kParameterCount = 101;

// Status 1 and 3: the codec image takes the value and the parameter display follows.
void SetParameter(StatusHost& host, std::size_t number, std::uint8_t value)
{
    host.codecStatus().codecImage.bytes[number] = value;
    host.NotifyObservers([number, value](FrameObserver& o) { o.OnParameterReport(static_cast<int>(number), value); });
}

// Status 3, read as far as it goes: a report cut short still shows that the codec answers.
void DecodeParameterReport(StatusHost& host, StatusBytes b)
{
    host.poll().ParameterReportComplete();
    host.connection().CodecReady(true);
    for (std::size_t n = 1; n <= kParameterCount && 6 + n < b.size(); ++n)
        SetParameter(host, n, b[6 + n]);
    host.callView().ConfirmConnectRequest();
}

// Status 54 (slots 0 ... 4) and 55 (slots 5 ... 9): five 13-byte name fields from byte 7.
void DecodeSlotNames(StatusHost& host, StatusBytes b, int firstSlot)
{
    std::array<std::string, 5> names;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::size_t at = 7 + 13 * k;
        if (b[at] != 0xFF) // 0xFF: a free slot
            names[k] = FieldText(b, at, 12);
    }
    host.NotifyObservers([firstSlot, &names](FrameObserver& o) { o.OnSlotNames(firstSlot, names); });
}

} // namespace

void DecodeStatus(StatusHost& host, const TelegrammTyp& t)
{
    const StatusBytes b = TelegramBytes(t);
    if (b.size() < 7)
        return; // no status code: not a status telegram
    host.poll().StatusReplyArrived();
    const std::uint8_t code = b[6];
    if (b.size() < FixedStatusLength(code))
        return;
    const StatusBlockChange change = DecodeStatusBlock(host.codecStatus(), b);
    switch (code) {
    case 1: // one parameter: byte 7 = number, byte 8 = value
        if (b[7] >= 1 && b[7] <= kParameterCount)
            SetParameter(host, b[7], b[8]);
        break;
    case 3: DecodeParameterReport(host, b); break;
    case 13:
    case 68:
        if (const auto report = DecodeChannelReport(b))
            host.NotifyObservers([&report](FrameObserver& o) { o.OnChannelReport(*report); });
        break;
    case 21: ShowRateReport(host); break;
    case 28: ShowDeviceIdentity(host, change.deviceTypeChanged); break;
    case 29: ActOnDeviceState(host); break;
    case 54: DecodeSlotNames(host, b, 0); break;
    case 55: DecodeSlotNames(host, b, 5); break;
    case 82: UpdateCharges(host, host.connection().ConfigurationCheckDue()); break;
    case 105:
        if (const auto line = DecodePhoneBookLine(b))
            host.NotifyObservers([&line](FrameObserver& o) { o.OnPhoneBookLine(*line); });
        break;
    case 113:
    case 115:
    case 117:
    case 118:
        if (const auto report = DecodeBackupTestReport(b))
            host.NotifyObservers([&report](FrameObserver& o) { o.OnBackupTestReport(*report); });
        break;
    default: break; // 56, 80, 107: the record only; 27 and unknown codes
    }
}

void DecodeExtensionReport(StatusHost& host, const TelegrammTyp& t)
{
    const StatusBlockChange change = DecodeExtensionBlock(host.codecStatus(), TelegramBytes(t));
    if (change.codingSettingChanged)
        LayoutPanel(host);
    if (change.modesChanged)
        UpdateModes(host);
}

} // namespace velin

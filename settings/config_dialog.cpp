/*
 * Edits how the program reaches its codec together with the codec's own settings. The constructor
 * copies the opening values from the status record and the profile into v_, Open shows them, and
 * the control events and Ok read them back. Ok writes only the profile; ApplyAfterOk, which must
 * follow a successful Ok, compares v_ with the status record and sends the codec what differs. The
 * Normal/Keypad button is the exception: it stores its settings and switches the codec at once,
 * while the dialog is still open. The flags changed_ and modeSwitched_ carry forward to
 * ApplyAfterOk whether to set the connection up again and whether to store the codec's
 * configuration.
 */
#include "settings/config_dialog.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/latin1.h"
#include "app/parse_number.h"
#include "app/settings.h"
#include "app/timing.h"
#include "calls/calls.h"
#include "control/config_slots.h"
#include "control/control_surface.h"
#include "app/app_context.h"
#include "control/codec_connection.h"
#include "control/frame_state.h"
#include "control/limited_wait.h"
#include "control/settings_effects.h"
#include "control/sent_settings.h"
#include "control/status_record.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "link/codec_link.h"
#include "sharing/network_sharing.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/device_telegrams.h"
#include "settings/validation.h"
#include "settings/settings_dialogs.h"

namespace velin {
namespace {

namespace c = ids::config;

// The charge unit travels in two bytes; a larger factor could not be sent as it stands.
constexpr double kMaxFactor = 655.35;

// Position of the first equal entry, or -1, which the lists take as no selection.
int IndexOf(const std::vector<std::string>& entries, const std::string& text)
{
    const auto it = std::find(entries.begin(), entries.end(), text);
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

void Fill(ControlSurface& s, int id, const std::vector<std::string>& entries)
{
    s.ClearItems(id);
    for (std::size_t i = 0; i < entries.size(); ++i)
        s.AddItem(id, entries[i], static_cast<int>(i));
}

// A list index as the list can show it: -1 for none of its entries.
int ListIndex(int index, std::size_t entries)
{
    return index >= 0 && index < static_cast<int>(entries) ? index : -1;
}

// The factor as the charge unit gives it: hundredths, without trailing zeros ("0.12", "3").
std::string FactorText(double factor)
{
    const long long hundredths = std::llround(factor * 100);
    std::string text = std::to_string(hundredths / 100);
    const long long rest = std::llabs(hundredths % 100);
    // The division drops the sign of values between -1 and 0: -50 hundredths gives "0", so the
    // minus is put back to reach "-0.5".
    if (hundredths < 0 && hundredths > -100)
        text = "-" + text;
    if (rest != 0) {
        text += '.';
        // The tens digit is written even when it is 0: 305 hundredths gives "3.05", while 350
        // gives "3.5".
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10)
            text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

// The window thread waits without processing window messages, so nothing the operator does
// comes between the steps of the switch.
void Block(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ReportFailedWrite(const ConfigDialogParts& parts)
{
    // There may be nothing to report; the operator then sees no message, though the write did
    // fail.
    if (const auto message = settings::WriteFailureToReport(parts.app.profile))
        parts.ui.Message(*message);
}

} // namespace

// The position in these lists is the value the dialog works with: the main level index goes to the
// codec as it is, and the command level index selects the text command. Reordering entries changes
// what is sent, and a new entry also needs the counts in Show, and for rate and parity those in
// Read, to be raised.
std::vector<std::string> RateEntries() { return {"9600", "19200", "38400"}; }
std::vector<std::string> ParityEntries() { return {"None", "Even", "Odd"}; }
std::vector<std::string> CmdLevelEntries() { return {"0 dBu", "3 dBu", "6 dBu", "9 dBu"}; }
std::vector<std::string> MainLevelInEntries()
{
    return {"-6 dBu", "-3,8 dBu", "0 dBu", "2,75 dBu", "6,0 dBu", "9,0 dBu", "12,0 dBu"};
}
std::vector<std::string> MainLevelOutEntries()
{
    return {"-20 dBu", "-3,8 dBu", "0 dBu", "2,75 dBu", "6,0 dBu", "9,0 dBu", "12,0 dBu"};
}

std::vector<std::string> PortEntries(const std::vector<std::string>& devicesFound)
{
    // The nine COM names come first whatever devices are found, so Show can look up their index in
    // a list built without devices. Devices "COM3" and "/dev/ttyUSB0" add only the second, as the
    // tenth entry.
    std::vector<std::string> ports;
    for (int n = 1; n <= 9; ++n)
        ports.push_back("COM" + std::to_string(n));
    for (const std::string& d : devicesFound)
        if (!d.empty() && std::find(ports.begin(), ports.end(), d) == ports.end())
            ports.push_back(d);
    return ports;
}

CConfigDialog::CConfigDialog(const ConfigDialogParts& parts) : p_(parts)
{
    const CodecStatus& st = p_.status;
    deviceFlags_ = st.deviceFlags;
    unitPresent_ = st.unitPresent;
    // The call control counts the protocols from 1, the dialog from 0; any other value leaves both
    // buttons unchecked.
    v_.protocol = p_.calls.IsdnProtocol() == 1 ? 0 : p_.calls.IsdnProtocol() == 2 ? 1 : -1;
    v_.mainLevelIn = st.codecImage.Get(36);
    v_.mainLevelOut = st.codecImage.Get(37);
    v_.cmdLevelIn = st.backupReport.inputLevelCode1;
    v_.cmdLevelOut = st.backupReport.inputLevelCode2;
    v_.prefix = st.prefixText;
    v_.numbers = st.numbers;
    v_.currency = st.currency;
    // The codec's charge unit is in hundredths: 12 becomes the factor 0.12.
    v_.factor = st.chargeUnit * 0.01;
    v_.monitorSeconds = st.extensionByte10;

    const Profile& p = p_.app.profile;
    v_.port = settings::DialogCodecPort(p);
    v_.rate = p.ReadString(settings::kPorts, settings::kCodecRate, "9600");
    v_.parity = static_cast<int>(settings::ParityChoiceOf(settings::CodecParity(p)));
    v_.network = settings::Network(p);
    v_.server = settings::Server(p);
    v_.address = settings::Address(p);

    const bool odd = v_.parity == static_cast<int>(settings::ParityChoice::Odd);
    const bool none = v_.parity == static_cast<int>(settings::ParityChoice::None);
    // Only two line settings count as a mode: 9600 with odd parity is Keypad, 19200 with none is
    // Normal. Anything else, such as 38400, shows neither.
    v_.mode = v_.rate == "9600" && odd ? 1 : v_.rate == "19200" && none ? 0 : -1;
}

void CConfigDialog::Open(ControlSurface& s, const std::vector<std::string>& devicesFound)
{
    Fill(s, c::Port, PortEntries(devicesFound));
    Fill(s, c::Rate, RateEntries());
    Fill(s, c::Parity, ParityEntries());
    Fill(s, c::CmdLevelIn, CmdLevelEntries());
    Fill(s, c::CmdLevelOut, CmdLevelEntries());
    Fill(s, c::MainLevelIn, MainLevelInEntries());
    Fill(s, c::MainLevelOut, MainLevelOutEntries());
    s.SetText(c::Instance, std::to_string(p_.app.instanceNumber));
    // Show has to come before OnNetworkRule, which reads the network controls back into v_ and
    // would otherwise overwrite the opening values with those of unfilled controls.
    Show(s);
    EnableByDeviceType(s);
    OnNetworkRule(s);
}

void CConfigDialog::Show(ControlSurface& s) const
{
    // A port outside COM1 to COM9 has no index here and is shown by its text alone, so the text
    // has to be set after the index.
    s.SetCurrentIndex(c::Port, IndexOf(PortEntries({}), v_.port));
    s.SetText(c::Port, v_.port); // a typed path or a device found shows as it stands
    s.SetCurrentIndex(c::Rate, IndexOf(RateEntries(), v_.rate));
    s.SetCurrentIndex(c::Parity, ListIndex(v_.parity, 3));
    s.SetChecked(c::Normal, v_.mode == 0);
    s.SetChecked(c::Keypad, v_.mode == 1);
    s.SetCurrentIndex(c::CmdLevelIn, ListIndex(v_.cmdLevelIn, 4));
    s.SetCurrentIndex(c::CmdLevelOut, ListIndex(v_.cmdLevelOut, 4));
    s.SetCurrentIndex(c::MainLevelIn, ListIndex(v_.mainLevelIn, 7));
    s.SetCurrentIndex(c::MainLevelOut, ListIndex(v_.mainLevelOut, 7));
    s.SetText(c::Monitor, std::to_string(v_.monitorSeconds));
    s.SetText(c::Currency, v_.currency);
    s.SetText(c::Factor, FactorText(v_.factor));
    s.SetChecked(c::Network, v_.network);
    s.SetChecked(c::Server, v_.server);
    s.SetText(c::Address, v_.address);
    s.SetText(c::Prefix, v_.prefix);
    for (std::size_t k = 0; k < v_.numbers.size(); ++k)
        s.SetText(c::Numbers[k], v_.numbers[k]);
    s.SetChecked(c::Dss1, v_.protocol == 0);
    s.SetChecked(c::Tr6, v_.protocol == 1);
}

void CConfigDialog::EnableByDeviceType(ControlSurface& s) const
{
    const int f = deviceFlags_;
    // Either of these two bits opens the ISDN controls; ApplyAfterOk tests the same bits before it
    // sends numbers, charges or protocol.
    const bool isdn = (f & 0x08) || (f & 0x20);
    const auto enable = [&s](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            s.SetEnabled(id, on);
    };
    enable({c::PrefixLabel, c::Prefix}, true);
    enable({c::NumberGroup, c::ProtocolGroup, c::Dss1, c::Tr6, c::ChargesGroup, c::CurrencyLabel, c::Currency,
            c::FactorLabel, c::Factor},
           isdn);
    for (int k = 0; k < 6; ++k)
        enable({c::NumberLabels[k], c::Numbers[k]}, isdn);
    enable({c::CmdGroup, c::CmdLevelInLabel, c::CmdLevelIn, c::CmdLevelOutLabel, c::CmdLevelOut},
           (f & 0x04) && ((f & 0x01) || isdn));

    // The first row that matches: no type bits, bit 0x10, bit 0x02, any other.
    const bool unit = unitPresent_ != 0;
    // Without any of the listed types all three stay enabled. Otherwise the input level is off and
    // the output level depends on the unit being present, as does monitoring unless bit 0x10 is
    // set. Flags 0x12 without a unit match the 0x10 row first, so monitoring stays on.
    bool mainOut = true, mainIn = true, monitor = true;
    if (f == 0 || (f & 0x10) || (f & 0x02)) {
        mainOut = unit;
        mainIn = false;
        monitor = (f != 0 && (f & 0x10)) ? true : unit;
    }
    enable({c::MainGroup, c::MainLevelOutLabel, c::MainLevelOut}, mainOut);
    enable({c::MainLevelInLabel, c::MainLevelIn}, mainIn);
    enable({c::MonitorLabel, c::Monitor, c::MonitorUnit}, monitor);
}

void CConfigDialog::ReadNetwork(const ControlSurface& s)
{
    v_.network = s.IsChecked(c::Network);
    v_.server = s.IsChecked(c::Server);
    // An address the control cannot deliver as text leaves the previous one in place.
    if (const auto address = s.TypedText(c::Address))
        v_.address = *address;
}

void CConfigDialog::OnNetworkRule(ControlSurface& s)
{
    // Open ends with this call too, so changed_ is already true when the dialog appears; a
    // completed mode switch sets it back to false.
    changed_ = true;
    ReadNetwork(s);
    s.SetEnabled(c::Server, v_.network);
    // The codec hangs on a local port unless this station is a network client: without network or
    // as server the serial controls are open, and only a client can enter an address.
    const bool serial = v_.network ? v_.server : true;
    for (int id : {c::ComGroup, c::PortLabel, c::RateLabel, c::ParityLabel, c::Port, c::Rate, c::Parity, c::Normal,
                   c::Keypad})
        s.SetEnabled(id, serial);
    s.SetEnabled(c::Address, !serial);
}

void CConfigDialog::OnPortSelection(ControlSurface& s)
{
    // Empty or undeliverable text keeps the last port without a message here; ReadPort does the
    // refusing when the value is needed.
    if (const auto port = s.TypedText(c::Port); port && !port->empty())
        v_.port = *port;
    changed_ = true;
}

void CConfigDialog::Refuse(ControlSurface& s, int id, const std::string& message)
{
    // The message comes first, so that the focus ends up on the refused control once the box is
    // gone.
    p_.ui.Message(message);
    s.SetFocus(id);
}

bool CConfigDialog::ReadPort(ControlSurface& s)
{
    const auto port = s.TypedText(c::Port);
    if (!port) {
        Refuse(s, c::Port, str::PortNameNotLatin1);
        return false;
    }
    // An emptied port box is no error: the port before it stays.
    if (!port->empty())
        v_.port = *port;
    return true;
}

bool CConfigDialog::Read(ControlSurface& s)
{
    if (!ReadPort(s))
        return false;
    // A rate the list does not hold (set by hand in the file) stays as it was.
    if (const int r = s.CurrentIndex(c::Rate); r >= 0 && r < 3)
        v_.rate = RateEntries()[static_cast<std::size_t>(r)];
    if (const int p = s.CurrentIndex(c::Parity); p >= 0 && p < 3)
        v_.parity = p;
    // No selection comes back as -1 and is kept; ApplyAfterOk sends neither a command nor a
    // parameter for it.
    v_.cmdLevelIn = s.CurrentIndex(c::CmdLevelIn);
    v_.cmdLevelOut = s.CurrentIndex(c::CmdLevelOut);
    v_.mainLevelIn = s.CurrentIndex(c::MainLevelIn);
    v_.mainLevelOut = s.CurrentIndex(c::MainLevelOut);

    FieldCheck check(s, p_.ui);
    // Each check yields no value when it refuses the input. The upper limit of 255 seconds lets
    // the value fit the single byte it is sent in.
    const auto monitor = check.Integer(c::Monitor, 5, 255);
    const auto currency = check.Text(c::Currency, 3);
    const auto factor = check.Number(c::Factor, 0, kMaxFactor);
    if (!monitor || !currency || !factor)
        return false;
    ReadNetwork(s);
    const auto prefix = check.DigitsText(c::Prefix, 5, 99999);
    if (!prefix)
        return false;
    std::array<std::string, 6> numbers;
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        const auto n = check.DigitsText(c::Numbers[k], 8, 99999999);
        if (!n)
            return false;
        numbers[k] = *n;
    }
    // The checked fields are collected in locals and reach v_ together, so a refused number leaves
    // none of them half taken over. Port, line, levels and network values are already in v_ by
    // then.
    v_.monitorSeconds = static_cast<int>(*monitor);
    v_.currency = *currency;
    v_.factor = *factor;
    v_.prefix = *prefix;
    v_.numbers = numbers;
    v_.protocol = s.IsChecked(c::Dss1) ? 0 : s.IsChecked(c::Tr6) ? 1 : -1;
    return true;
}

bool CConfigDialog::WritePorts(bool withLine)
{
    Profile& p = p_.app.profile;
    // The chain stops at the first write that fails, and the entries after it are not attempted.
    bool ok = p.WriteString(settings::kPorts, settings::kCodecPort, v_.port) &&
              settings::SetNetwork(p, v_.network) && settings::SetServer(p, v_.server) &&
              settings::SetAddress(p, v_.address);
    if (ok && withLine)
        ok = p.WriteString(settings::kPorts, settings::kCodecRate, v_.rate) &&
             settings::SetCodecParity(p, settings::ParityValue(static_cast<settings::ParityChoice>(v_.parity)));
    if (!ok)
        ReportFailedWrite(p_);
    return ok;
}

void CConfigDialog::OnModeButton(ControlSurface& s, int mode)
{
    // A click on the active mode, or an unknown one, switches nothing; the buttons are set back to
    // v_.mode because the click may have altered them.
    if (mode == v_.mode || (mode != 0 && mode != 1)) {
        s.SetChecked(c::Normal, v_.mode == 0);
        s.SetChecked(c::Keypad, v_.mode == 1);
        return;
    }
    p_.wait.ShowWait(str::ModeSwitchWait, Times().modeSwitchLimit);
    ReadPort(s); // a name that cannot be stored keeps the one before
    ReadNetwork(s);
    // Written without rate and parity, because the codec still runs on the old line settings and
    // the switch telegram has to reach it over them. A failed write is reported but does not end
    // the switch.
    WritePorts(false);
    p_.effects.SetUpConnection();
    Block(Times().modeSwitchWait);

    // From here v_ holds the new line settings, while the connection stays on the old ones until
    // the second set-up below.
    v_.rate = mode == 0 ? "19200" : "9600";
    v_.parity = static_cast<int>(mode == 0 ? settings::ParityChoice::None : settings::ParityChoice::Odd);
    p_.sender.SendControl(106, 19, mode == 0 ? 13 : 44, 0, 0);
    Block(Times().modeSwitchWait);

    // Only after the telegram has gone out and the pause has passed does the profile get the new
    // line settings; stored earlier, they could be used for a connection the codec does not yet
    // answer.
    Profile& p = p_.app.profile;
    if (!p.WriteString(settings::kPorts, settings::kCodecRate, v_.rate) ||
        !settings::SetCodecParity(p, mode == 0 ? 0 : 1))
        ReportFailedWrite(p_);
    p_.effects.SetUpConnection();
    Block(Times().modeSwitchWait);

    v_.mode = mode;
    s.SetCurrentIndex(c::Rate, IndexOf(RateEntries(), v_.rate));
    s.SetCurrentIndex(c::Parity, v_.parity);
    s.SetChecked(c::Normal, v_.mode == 0);
    s.SetChecked(c::Keypad, v_.mode == 1);
    p_.wait.CloseWait();
    // The connection was just set up with the port, network and line values at hand, so OK need
    // not do it again unless another control changes.
    changed_ = false;
    modeSwitched_ = true;
}

bool CConfigDialog::Ok(ControlSurface& s)
{
    // Nothing is written before every control has passed its check; a failed write also returns
    // false and keeps the dialog open.
    return Read(s) && WritePorts(true);
}

void CConfigDialog::ApplyAfterOk()
{
    const CodecStatus& st = p_.status;
    const Timing& t = Times();
    // The wait for the queue marker is for an operator who saw the codec connected; the new
    // link reports it again only with its first answered telegram.
    const bool wasConnected = p_.connection.PcConnected();
    // The connection comes first, because the telegrams below are to go over the newly chosen port
    // or server.
    if (!p_.link() || changed_)
        p_.effects.SetUpConnection();

    if (!EqualsIgnoringCase(v_.prefix, st.prefixText))
        p_.sender.SendControlRaw(PrefixData(v_.prefix), t.settingSendPause);
    // Noted even when nothing was sent, since the comparison ignores case and the text may still
    // differ in it.
    p_.sent.NoteExchangePrefix(v_.prefix);

    if ((deviceFlags_ & 0x08) || (deviceFlags_ & 0x20)) {
        // The protocol is left alone when the codec has reported none or neither button is
        // checked.
        if (p_.calls.IsdnProtocol() > 0 && v_.protocol >= 0) {
            // Back to the call control's count: index 0 (DSS1) becomes 1, index 1 (1TR6) becomes
            // 2.
            const int chosen = v_.protocol + 1;
            if (chosen != p_.calls.IsdnProtocol())
                p_.sender.SendControlRaw(ProtocolData(chosen), t.settingSendPause);
            p_.calls.SetIsdnProtocol(static_cast<std::uint8_t>(chosen));
        }
        // Compared as whole hundredths, not as doubles: 0.12 gives 12 again, so an untouched
        // factor causes no telegram through rounding.
        const int unit = ChargeUnitOf(v_.factor);
        if (v_.currency != st.currency || unit != st.chargeUnit) {
            p_.sent.NoteCharges(v_.currency, unit);
            p_.sender.SendControlRaw(ChargesData(unit, v_.currency), t.chargesSendPause);
            p_.effects.RefreshCharges();
        }
        if (v_.numbers != st.numbers) {
            p_.sender.SendControlRaw(NumbersData(v_.numbers), t.numbersSendPause);
            p_.sent.NoteNumbers(v_.numbers);
        }
    }

    const BackupParameterReport& backup = st.backupReport;
    // A change in one command level sends both, input first.
    if ((deviceFlags_ & 0x04) &&
        (v_.cmdLevelIn != backup.inputLevelCode1 || v_.cmdLevelOut != backup.inputLevelCode2)) {
        p_.sent.NoteCmdLevels(v_.cmdLevelIn, v_.cmdLevelOut);
        // These are text commands that go straight to the link, so without a link they are
        // skipped. An index outside 0 to 3 yields no command.
        if (CodecLink* link = p_.link()) {
            if (const auto in = LevelInCommand(v_.cmdLevelIn))
                link->SendCommand(*in, t.settingSendPause);
            if (const auto out = LevelOutCommand(v_.cmdLevelOut))
                link->SendCommand(*out, 0);
        }
    }

    if (v_.monitorSeconds != st.extensionByte10) {
        p_.sender.SendExtension(70, static_cast<std::uint8_t>(v_.monitorSeconds), 0);
        p_.sent.NoteLevelMonitoring(static_cast<std::uint8_t>(v_.monitorSeconds));
    }

    // Parameter 36 is the input level and 37 the output level, with the list index as value.
    // Choosing "0 dBu" for the input sends 1, 36, 2, 0. Without a selection, or when the codec's
    // image already holds the index, nothing goes out.
    for (const auto& [index, parameter] : {std::pair{v_.mainLevelIn, 36}, std::pair{v_.mainLevelOut, 37}}) {
        if (index >= 0 && index != st.codecImage.Get(parameter)) {
            p_.sent.NoteParameter(parameter, static_cast<std::uint8_t>(index));
            p_.sender.SendControl(1, static_cast<std::uint8_t>(parameter), static_cast<std::uint8_t>(index), 0,
                          t.settingSendPause);
        }
    }

    // After a mode switch the configuration is stored in the codec's standard slot under the name
    // that slot already has. configSlots must be set by then. This comes after the settings above,
    // so the stored configuration can include them.
    if (modeSwitched_) {
        int slot = backup.standardSlot;
        bool setStandard = false;
        // Slots run from 0 to 9, which also bounds the index into the names. A standard slot of 12
        // is replaced by 0: the configuration is stored there first, then slot 0 is made the
        // standard.
        if (slot > 9) {
            p_.sent.NoteStandardSlot(0);
            slot = 0;
            setStandard = true;
        }
        p_.sender.SendControlRaw(StoreIntoSlotData(slot, p_.configSlots->names[static_cast<std::size_t>(slot)]),
                         t.slotStoreSendPause);
        if (setStandard)
            p_.sender.SendControlRaw(StandardSlotData(slot), t.settingSendPause);
    }

    // A new set-up may have dropped the connection for the moment, so having been connected before
    // is enough to show the wait.
    if (wasConnected || p_.connection.PcConnected())
        p_.wait.ShowWait(str::WritingData, t.writingDataLimit);
    // The marker has to stay last, behind all settings sent above, or it would come back before
    // they are through.
    if (CodecLink* link = p_.link())
        link->SendQueueMarker();
}

void CConfigDialog::AfterClose()
{
    // In the server role sharing must be set. The list is loaded after Cancel as well, since this
    // runs however the dialog closed.
    if (p_.connection.Role() == NetworkRole::Server)
        p_.sharing->LoadAccessListAtStart();
    p_.effects.LayOutWindow();
}

void RunConfigurationDialog(const ConfigDialogParts& parts)
{
    // The dialog object outlives its window, so ApplyAfterOk works on the values and flags that Ok
    // left in it.
    CConfigDialog dialog(parts);
    if (parts.dialogs.RunConfigurationDialog(dialog))
        dialog.ApplyAfterOk();
}

void RunConfigurationCommand(const ConfigDialogParts& parts)
{
    CConfigDialog dialog(parts);
    if (parts.dialogs.RunConfigurationDialog(dialog))
        dialog.ApplyAfterOk();
    // Runs after ApplyAfterOk, so the role it tests is that of the connection as newly set up.
    dialog.AfterClose();
}

} // namespace velin

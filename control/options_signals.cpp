/*
 * Turns clicks on the panel's switches into control telegrams, and the codec's reports back into
 * check marks and enabled states. Options and sources are sent as code 1 with a parameter number
 * and value, and OnParameter maps the same numbers back to the controls. The click handlers leave
 * the check marks alone. Enabling comes from the remote lock, the sender's coding and its audio
 * rate, combined with the device flags.
 */
#include "control/options_signals.h"

#include "res/ids.h"

namespace velin {

void OptionsSignals::OnOption(int id)
{
    // An id that is neither OptionCmd nor OptionLsd falls through to parameter 50, so callers must
    // pass only the three option ids.
    const std::uint8_t parameter = id == ids::OptionCmd ? 23 : id == ids::OptionLsd ? 27 : 50;
    sender_.SendControl(1, parameter, surface_.IsChecked(id) ? 1 : 0, 0);
}

void OptionsSignals::OnSource(int id)
{
    switch (id) {
    case ids::MpegSourceAnalog: // "Analog"
        sender_.SendControl(1, 63, 0, 0);
        break;
    case ids::MpegSourceHandset:
        // Choosing the handset here writes 3 to both source parameters, 63 and 66, so the CMD
        // source moves to the handset as well.
        sender_.SendControl(1, 63, 3, 0);
        sender_.SendControl(1, 66, 3, 0);
        break;
    case ids::CmdSourceNormal:
        sender_.SendControl(1, 66, 0, 0);
        break;
    case ids::CmdSourceAnalog:
        sender_.SendControl(1, 66, 2, 0);
        sender_.SendControl(1, 65, 2, 0);
        break;
    case ids::CmdSourceHandset:
        sender_.SendControl(1, 66, 3, 0);
        break;
    default:
        break;
    }
}

void OptionsSignals::OnSignal(int k)
{
    if (k < 1 || k > 8)
        return;
    // Output k is bit k - 1: k = 3 gives 4 and k = 8 gives 128, so the mask always fits the one
    // byte sent below.
    const int bit = 1 << (k - 1);
    if (surface_.IsChecked(ids::SignalFirst + k - 1))
        signalMask |= bit;
    else
        signalMask &= ~bit;
    // The telegram carries the state of all eight outputs, so signalMask must stay in step with
    // the panel or a click would change other outputs too.
    sender_.SendControl(26, 16, static_cast<std::uint8_t>(signalMask), 0);
    sender_.SendControl(27, 0, 0, 0);
    shutdown_.RestartShutdownCountdown();
}

void OptionsSignals::OnParameter(int k, std::uint8_t value)
{
    ControlSurface& s = surface_;
    switch (k) {
    case 23: s.SetChecked(ids::OptionCmd, value != 0); break;
    case 27: s.SetChecked(ids::OptionLsd, value != 0); break;
    case 50: s.SetChecked(ids::OptionAddData, value != 0); break;
    // A value other than 0 or 3 clears both marks.
    case 63:
        s.SetChecked(ids::MpegSourceAnalog, value == 0);
        s.SetChecked(ids::MpegSourceHandset, value == 3);
        break;
    case 66:
        s.SetChecked(ids::CmdSourceNormal, value == 0);
        s.SetChecked(ids::CmdSourceAnalog, value == 2);
        s.SetChecked(ids::CmdSourceHandset, value == 3);
        // That device type has no analog CMD source.
        if (value == 2 && (status_.deviceFlags & 0x10))
            sender_.SendControl(1, 66, 0, 0);
        break;
    case 69:
        // remoteLock starts at -1, which no byte equals, so the first report always sets the
        // enabled states; later repeats of the same value are skipped.
        if (value != remoteLock) {
            remoteLock = value;
            EnableRemote(value == 0);
        }
        break;
    default:
        break;
    }
}

void OptionsSignals::SetCmdSourceEnabled(bool e)
{
    ControlSurface& s = surface_;
    s.SetEnabled(ids::CmdSourceGroup, e);
    s.SetEnabled(ids::CmdSourceHandset, e);
    s.SetEnabled(ids::CmdSourceNormal, e);
    // Flag 0x10 keeps the analog source disabled even when the rest of the group is enabled.
    s.SetEnabled(ids::CmdSourceAnalog, e && !(status_.deviceFlags & 0x10));
}

void OptionsSignals::EnableRemote(bool e)
{
    ControlSurface& s = surface_;
    for (int id : {ids::OptionsGroup, ids::OptionCmd, ids::OptionLsd, ids::OptionAddData, ids::RemoteGroup})
        s.SetEnabled(id, e);
    for (int id = ids::SignalFirst; id <= ids::SignalLast; ++id)
        s.SetEnabled(id, e);
    // OnSenderCoding sets the same CMD group, so whichever of the two ran last decides its state.
    SetCmdSourceEnabled(e);
}

void OptionsSignals::OnSenderCoding(bool audioOff) { SetCmdSourceEnabled(!audioOff); }

void OptionsSignals::OnSenderAudioRate(double kbits)
{
    const int f = status_.deviceFlags;
    // Flags 0, 0x14 and 0x08 allow the MPEG source; 0x10 alone lacks 0x04, and 0x0A is ruled out
    // by 0x02.
    const bool allowed = f == 0 || ((f & 0x10) && (f & 0x04)) || (!(f & 0x10) && !(f & 0x02) && (f & 0x08));
    const bool e = kbits != 0 && allowed;
    ControlSurface& s = surface_;
    for (int id : {ids::MpegSourceGroup, ids::MpegSourceHandset, ids::MpegSourceAnalog})
        s.SetEnabled(id, e);
}

} // namespace velin

#pragma once
// What the main frame tells the subsystems that take over part of its reports. A subsystem
// overrides the calls it cares for and registers with CMainFrame::AddObserver; the frame calls
// every registered observer, in the order they registered. The frame routes; the observers act.

#include <array>
#include <cstdint>
#include <string>

#include "control/backup_test_report.h"
#include "control/call_record.h"
#include "control/channel_report.h"
#include "control/phone_book_report.h"
#include "link/telegram.h"

namespace velin {

class FrameObserver {
public:
    virtual ~FrameObserver() = default;

    // ---- Reports from the codec
    // A text telegram ('0', 'p' or 'r').
    virtual void OnTextTelegram(const TelegrammTyp&) {}
    // One parameter of a complete or single parameter report, after the codec image took it.
    virtual void OnParameterReport(int /*number*/, std::uint8_t /*value*/) {}
    // Status 13 and 68 with a valid channel, decoded.
    virtual void OnChannelReport(const ChannelReport&) {}
    // Status 21, send block: the CMD coding is "Audio aus" or not; the audio rate in kBit/s.
    virtual void OnSenderCoding(bool /*audioOff*/) {}
    virtual void OnSenderAudioRate(double /*kbits*/) {}
    // Status 29 byte 12.
    virtual void OnLoopMode(int /*loopMode*/) {}
    // The first device state after the link came up: time to check the codec's slots.
    virtual void OnConfigurationCheck(bool /*adoptDeviceNames*/) {}
    // Status 54 (first slot 0) and 55 (first slot 5): five slot names.
    virtual void OnSlotNames(int /*firstSlot*/, const std::array<std::string, 5>& /*names*/) {}
    // Status 105, decoded: a line of the device phone book.
    virtual void OnPhoneBookLine(const PhoneBookLine&) {}
    // Status 113, 115, 117, 118, decoded.
    virtual void OnBackupTestReport(const BackupTestReport&) {}

    // ---- The frame's own events
    // A telegram from the link (or the sharing server) was handled: the records may have changed.
    virtual void OnTelegramHandled() {}
    // The wait dialog reached its limit: pending fetches are abandoned.
    virtual void OnWaitLimitPassed() {}
    // The operator chose a configuration in the configuration box.
    virtual void OnConfigurationChosen() {}
    // True while the observer writes to the codec: the poll cycle then holds back its traffic.
    virtual bool HoldsBackPolling() const { return false; }

    // ---- Network sharing
    // A telegram for the sharing server's client: everything from the codec, and now and then
    // the link state while the client polls through the server.
    virtual void OnTelegramForClient(const TelegrammTyp&) {}
    // An information message for the network peer (the configuration that runs).
    virtual void OnMessageForPeer(const TelegrammTyp&) {}
    // True while a sharing server has admitted a client; the frame then does not poll.
    virtual bool HoldsClient() const { return false; }

    // ---- Station events: what an unattended server logs and a station's monitoring counts
    // The codec link came up (the codec answers) or was lost.
    virtual void OnLinkStateChanged(bool /*up*/) {}
    // The first channel left idle: a call begins.
    virtual void OnCallStarted(bool /*incoming*/, const std::string& /*partner*/) {}
    // The last channel went idle again: the call as the call log records it (also when the
    // call log is off).
    virtual void OnCallFinished(const CallRecord&) {}
    // The sharing server admitted a client (its name from the access list), the client left,
    // or a client was refused.
    virtual void OnClientAdmitted(const std::string& /*name*/, const std::string& /*address*/) {}
    virtual void OnClientLeft(const std::string& /*name*/, const std::string& /*address*/) {}
    virtual void OnClientRefused(const std::string& /*address*/, const std::string& /*reason*/) {}
};

} // namespace velin

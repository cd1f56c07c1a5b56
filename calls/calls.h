#pragma once
// Calls: the partner list, dialling and hanging up, the codec's channel reports with their
// causes, and the incoming-call dialog. The codec places and answers the calls; this follows
// its reports and tells it which numbers to dial.

#include <cstdint>
#include <string>

#include "app/app_context.h"
#include "control/call_panel.h"
#include "control/call_view.h"
#include "control/channel_board.h"
#include "control/configuration_switch.h"
#include "control/control_surface.h"
#include "control/current_link.h"
#include "control/frame_observer.h"
#include "control/codec_connection.h"
#include "control/frame_state.h"
#include "control/limited_wait.h"
#include "control/poll_restart.h"
#include "control/set_up_direction.h"
#include "control/shutdown_countdown.h"
#include "control/status_record.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "phonebook/partner_choice.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_book_cache.h"

namespace velin {

class CallControl : public FrameObserver, public PartnerChoice, public CallView {
public:
    // What the call handling works with: the records it reads and the parts it asks, the
    // set-up direction among them. The call record is its own.
    struct Parts {
        AppContext& app;
        const CodecStatus& status;
        const CodecConnection& connection;
        ControlSurface& surface;
        MessageBoxes& boxes; // the incoming-call dialog
        TelegramSender& sender;
        LimitedWait& wait;
        ConfigurationSwitch& configurations;
        CallPanel& panel;
        ShutdownCountdown& shutdown;
        PollRestart& poll;
        const CurrentLink& links;
        SetUpDirection& direction;
    };
    explicit CallControl(const Parts& parts);
    ~CallControl() override;

    // Fills the partner name and the six number slots from an entry, pre-selects its
    // configuration and sends the numbers (the partner list and the phone book dialog).
    void SelectPartner(const PhoneBookEntry& entry) override;
    void TakePartnerNumbers(const std::string& name, const PhoneBookEntry& entry) override;
    // The PreLoad rule for a configuration file name.
    void PreselectConfiguration(const std::string& configurationFile);
    // One number telegram per slot; nothing behind a gap.
    void SendPartnerNumbers() override;

    // "&Verbinden" (32772), "&Trennen" (32774) and the partner list's notifications.
    void Connect();
    void HangUp();
    void OnPartnerListDropDown();
    void OnPartnerListSelection();
    bool ConnectEnabled() const;
    bool HangUpEnabled() const;
    bool PartnerListEnabled() const;
    // The PC phone book behind the partner list; the phone book dialog borrows its list.
    PhoneBookCache& PhoneBook() override { return phoneBook_; }

    // Ends an open incoming-call dialog as "Ignorieren".
    void CloseIncomingDialog();

    void OnChannelReport(const ChannelReport& report) override;
    // Choosing a configuration drops the partner: "&Verbinden" waits for a new one.
    void OnConfigurationChosen() override;

    // The call record, to read (the channels are CallView's): the call log and the tests read it.
    const CallState& State() const { return call_; }
    // The number slot the dial telegram of slot k carries; "" past the slots.
    const std::string& NumberSlot(std::size_t k) const;
    // 1 DSS1, 2 1TR6; 0 until the codec reports it. The settings dialog may choose it.
    std::uint8_t IsdnProtocol() const { return call_.isdnProtocol; }
    void SetIsdnProtocol(std::uint8_t protocol) { call_.isdnProtocol = protocol; }
    // Extended/CloseConnOnExit, as the settings last gave it: only 1 hangs up when closing.
    int CloseConnOnExit() const { return call_.closeConnOnExit; }
    void SetCloseConnOnExit(int value) { call_.closeConnOnExit = value; }
    bool HangsUpOnClose() const { return board_.CallActive() && call_.closeConnOnExit == 1; }

    // CallView
    int ChannelState(int channel) const override;
    const std::array<int, 6>& ChannelCharges() const override { return board_.charges(); }
    bool CallActive() const override { return board_.CallActive(); }
    void ConfirmConnectRequest() override;
    bool TakeLedChange(int channel) override;

    // The cause table (control/channel_report.h).
    static std::string CauseText(int cause);

private:
    // Once per call, when channel 1 becomes connected: the phone book is read for it.
    void NamePartner(const std::string& number);
    void OpenIncomingDialog(const std::string& number);
    void ShowSetUpWait();
    void RestartCountdown();
    // Adds a text without an entry to the partner list and selects it, unless the list is open.
    void ShowInPartnerList(const std::string& text);
    std::string PhoneBookFile() const;

    Parts p_;
    CallState call_;
    ChannelBoard board_;
    // The PC phone book: the entries behind the partner list's items, and the lookup of partners.
    PhoneBookCache phoneBook_;
};

} // namespace velin

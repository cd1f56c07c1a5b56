// The routing table: every command, notification and timer of the main frame and its handler.
// The subsystems expose the handlers; only this file says which id reaches which.
#include "frame/main_frame.h"

#include "calls/call_log.h"
#include "calls/calls.h"
#include "calls/desktop_alerts.h"
#include "control/config_slots.h"
#include "control/configuration_switch.h"
#include "control/options_signals.h"
#include "control/poll_cycle.h"
#include "control/system_panel.h"
#include "control/telegram_dispatch.h"
#include "phonebook/call_buttons.h"
#include "download/download_command.h"
#include "phonebook/device_phone_book.h"
#include "phonebook/pc_phone_book_command.h"
#include "phonebook/phone_book_print.h"
#include "sharing/network_sharing.h"
#include "params/backup_parameters.h"
#include "params/number_sets.h"
#include "params/backup_test.h"
#include "params/boot_modes.h"
#include "frame/settings_parts.h"
#include "settings/config_dialog.h"
#include "settings/program_config_dialog.h"
#include "res/ids.h"

namespace velin {

// Each entry ties a route kind and an id to an action and an enabling condition. The lambdas hold
// the frame's address and follow a subsystem's pointer only when they run, so registering needs no
// subsystem yet; a route that fires before MakeSubsystems has filled its pointer would dereference
// null.
void CMainFrame::RegisterRoutes()
{
    using K = RouteKind;
    // An empty function stands for a command without a condition. Calling an empty std::function
    // throws std::bad_function_call, so it has to be tested before it is called.
    auto always = std::function<bool()>();

    // Notifications: telegrams from the link, and the link's beep, both posted from its threads.
    AddRoute(K::Command, ids::NotifyTelegrams, {[this] { OnTelegram(*this); }, always});
    AddRoute(K::Command, ids::NotifyBeep, {[this] { ui_.Beep(); }, always});
    AddRoute(K::Command, ids::NotifyServerMessages, {[this] { sharing_->OnServerMessages(); }, always});

    // The status panel's own controls.
    AddRoute(K::Command, ids::ExpandCheck, {[this] { Expand(); }, always});
    // The combo borrows the partner list's condition, so a configuration can be chosen exactly
    // when a partner can.
    AddRoute(K::Command, ids::ConfigurationCombo,
             {[this] { configurations_->OnComboSelection(); }, [this] { return calls_->PartnerListEnabled(); }});
    // The index is captured by value, so each button keeps its own number; a reference to i would
    // dangle once the loop has ended.
    for (int i = 0; i < settings::kConfigCount; ++i)
        AddRoute(K::Command, ids::AnswerAsButtons[i], {[this, i] { configurations_->OnAnswerAsButton(i); }, always});
    for (int id : {ids::OptionCmd, ids::OptionLsd, ids::OptionAddData})
        AddRoute(K::Command, id, {[this, id] { options_->OnOption(id); }, always});
    for (int id : {ids::MpegSourceAnalog, ids::MpegSourceHandset, ids::CmdSourceNormal, ids::CmdSourceAnalog,
                   ids::CmdSourceHandset})
        AddRoute(K::Command, id, {[this, id] { options_->OnSource(id); }, always});
    // The signals count from 1 but their ids from SignalFirst, so k = 3 is registered at
    // SignalFirst + 2 and calls OnSignal(3). The eight ids must stay consecutive in this order.
    for (int k = 1; k <= 8; ++k)
        AddRoute(K::Command, ids::SignalFirst + k - 1, {[this, k] { options_->OnSignal(k); }, always});

    // Calls.
    AddRoute(K::Command, ids::CmdConnect, {[this] { calls_->Connect(); }, [this] { return calls_->ConnectEnabled(); }});
    AddRoute(K::Command, ids::CmdHangUp, {[this] { calls_->HangUp(); }, [this] { return calls_->HangUpEnabled(); }});
    AddRoute(K::Command, ids::PartnerList,
             {[this] { calls_->OnPartnerListSelection(); }, [this] { return calls_->PartnerListEnabled(); }});
    AddRoute(K::Command, ids::PartnerListDropDown,
             {[this] { calls_->OnPartnerListDropDown(); }, [this] { return calls_->PartnerListEnabled(); }});

    // Menus.
    AddRoute(K::Command, ids::CmdSystemPanel,
             {[this] { systemPanel_->OpenPanel([this] { return link(); }); },
              [this] { return systemPanel_->MenuEnabled(app_.fullMenu); }});
    // The parts are put together anew at each command, so the dialog gets the subsystems as they
    // are then. The raw pointers only lend; the frame keeps ownership.
    AddRoute(K::Command, ids::CmdPcPhoneBook, {[this] {
                  OpenPcPhoneBook({.countdown = *this,
                                   .dialogs = phoneBookDialogs(),
                                   .app = app_,
                                   .status = status_,
                                   .calls = *calls_,
                                   .configurations = *configurations_,
                                   .configSlots = configSlots_.get(),
                                   .callButtons = callButtons_.get(),
                                   .devicePhoneBook = devicePhoneBook_.get()});
              },
              always});
    // The device phone book and the speed dial list share one handler, and the view passed in
    // tells them apart.
    AddRoute(K::Command, ids::CmdDevicePhoneBook,
             {[this] { devicePhoneBook_->OnPhoneBookCommand(PhoneBookView::Device); }, always});
    AddRoute(K::Command, ids::CmdSpeedDial, {[this] { devicePhoneBook_->OnPhoneBookCommand(PhoneBookView::SpeedDial); }, always});
    AddRoute(K::Command, ids::CmdMakeln, {[this] { devicePhoneBook_->EditMakeln(); }, always});
    AddRoute(K::Command, ids::CmdPrint, {[this] { PrintPhoneBooks(phoneBookDialogs(), *this, app_, configSlots_.get(), devicePhoneBook_.get()); }, always});
    AddRoute(K::Command, ids::CmdTcpIpAddresses,
             {[this] { sharing_->OnAccessListCommand(); }, [this] { return sharing_->AccessListMenuEnabled(); }});
    AddRoute(K::Command, ids::CmdAccessNumbers,
             {[this] { accessNumbers_->Fetch(); }, [this] { return accessNumbers_->MenuEnabled(); }});
    AddRoute(K::Command, ids::CmdTtlDialling,
             {[this] { ttlNumbers_->Fetch(); }, [this] { return ttlNumbers_->MenuEnabled(); }});
    AddRoute(K::Command, ids::CmdBackupParameters,
             {[this] { backupParameters_->Fetch(); }, [this] { return backupParameters_->MenuEnabled(); }});
    // The report handed over is the same record that NoteBootModeBytes updates.
    AddRoute(K::Command, ids::CmdBootModes, {[this] { OnBootModesCommand(status_.backupReport, *this, *this, paramsDialogs()); }, always});
    AddRoute(K::Command, ids::CmdBackupTest, {[this] { backupTest_->OnMenuCommand(); }, always});
    AddRoute(K::Command, ids::CmdRequestAllRpkData, {[this] { backupTest_->OnRequestAll(); }, always});
    // The timer reuses the id of the command above. The route kind keeps the two apart: the
    // command runs OnRequestAll, the timer OnFirstRequestTimer.
    AddRoute(K::Timer, ids::CmdRequestAllRpkData, {[this] { backupTest_->OnFirstRequestTimer(); }, always});
    // The condition reads fullMenu each time it is asked, so a later change of the setting counts
    // without registering the route again.
    AddRoute(K::Command, ids::CmdConfiguration,
             {[this] { RunConfigurationCommand(ConfigDialogPartsOf(*this)); }, [this] { return app_.fullMenu != 0; }});
    AddRoute(K::Command, ids::CmdRozadedizConfig,
             {[this] { RunProgramConfigDialog(ProgramConfigPartsOf(*this)); }, [this] { return app_.fullMenu != 0; }});
    // The frame goes in both as the source of the links and as the lender of the serial line,
    // which TakeBackSerialLine puts back to normal use afterwards.
    AddRoute(K::Command, ids::CmdSoftwareDownload,
             {[this] {
                  OpenDownloadDialog({.links = *this, .loan = *this, .boxes = ui_, .dialogs = downloadDialogs(),
                                      .status = status_, .connection = connection_});
              },
              [this] { return DownloadMenuEnabled(connection_); }});
    AddRoute(K::Command, ids::CmdHelp, {[this] { window_.OpenHelp(); }, always});
    AddRoute(K::Command, ids::CmdAbout, {[this] { window_.OpenAbout(); }, always});

    // Timers.
    AddRoute(K::Timer, ids::TimerPoll, {[this] { poll_.OnTimer(); }, always});
    // Three separate timers drive the one shut-down object: the shut-down itself, the countdown's
    // steps and the alert.
    AddRoute(K::Timer, ids::TimerShutdown, {[this] { shutdown_.OnShutdown(); }, always});
    AddRoute(K::Timer, ids::TimerCountdown, {[this] { shutdown_.OnCountdownStep(); }, always});
    AddRoute(K::Timer, ids::TimerCaptionAlert, {[this] { shutdown_.OnAlertTick(); }, always});
}

// The subsystems, each registered for the reports it takes over.
void CMainFrame::MakeSubsystems()
{
    // The order of creation follows the dependencies: whatever is dereferenced in a constructor
    // call must have been made further up. The call handling does not exist yet at this point, so
    // its state is passed as a lambda that follows calls_ later; it must not be called before
    // calls_ is set.
    configurations_ = std::make_unique<ConfigurationSwitch>(ConfigurationSwitch::Parts{
        app_, surface_, ui_, *this, *this, *this, *this, *this, connection_, status_,
        [this] { return calls_->CallActive(); }});
    configSlots_ = std::make_unique<ConfigurationSlots>(
        ConfigurationSlots::Parts{app_, ui_, window_, *this, *this, *configurations_});
    options_ = std::make_unique<OptionsSignals>(*this, surface_, status_, *this);
    systemPanel_ = std::make_unique<CSystemPanel>(ui_);
    // The frame itself fills most of these roles, for instance restarting the poll cycle and the
    // shut-down countdown or redrawing the LEDs. The configurations are passed by reference and so
    // have to be made first.
    calls_ = std::make_unique<CallControl>(CallControl::Parts{
        .app = app_, .status = status_, .connection = connection_,
        .surface = surface_, .boxes = ui_, .sender = *this, .wait = *this, .configurations = *configurations_,
        .panel = *this, .shutdown = *this, .poll = *this, .links = *this, .direction = *this});
    // The log takes the state of the call handling right here, not through a lambda, so calls_
    // must already be set.
    callLog_ = std::make_unique<CallLog>(app_, calls_->State(), status_, ui_, CallLog::WallClock{}, this);
    alerts_ = std::make_unique<DesktopAlerts>(app_, connection_, *calls_, status_);
    // The order of registration is a rule of its own and differs from the order of creation: the
    // call log and the alerts are made after the call handling because they need it, yet are
    // registered ahead of it.
    AddObserver(*configSlots_);
    AddObserver(*options_);
    AddObserver(*systemPanel_);
    AddObserver(*callLog_); // before the call handling: it may pump events in the incoming-call dialog
    AddObserver(*alerts_); // before the call handling too: it tells of a call before it clears it
    AddObserver(*calls_);
    // The link is passed as a function, so each use asks the frame for the current one instead of
    // holding on to a pointer taken now.
    devicePhoneBook_ = std::make_unique<DevicePhoneBook>(DevicePhoneBookParts{.sender = *this,
                                                                             .wait = *this,
                                                                             .ui = ui_,
                                                                             .window = window_,
                                                                             .countdown = *this,
                                                                             .dialogs = phoneBookDialogs(),
                                                                             .partners = *calls_,
                                                                             .link = [this] { return link(); },
                                                                             .configurations = *configurations_,
                                                                             .configSlots = configSlots_.get()});
    // Device phone book lines take this callback, while the other takers are added as sinks below.
    phoneBookLines_.SetDevicePhoneBook([this](const PhoneBookLine& line) { devicePhoneBook_->OnLine(line); });
    AddObserver(phoneBookLines_);
    // One set of parts serves both number sets and the backup parameters. It dereferences the
    // device phone book, which therefore has to be made before it.
    const DeviceParameterParts parameterParts{.app = app_,
                                              .status = status_,
                                              .sent = *this,
                                              .configurations = *configurations_,
                                              .sender = *this,
                                              .wait = *this,
                                              .dialogs = paramsDialogs(),
                                              .links = *this,
                                              .devicePhoneBook = *devicePhoneBook_};
    // Both number sets are the same class and differ only in the kind given here.
    accessNumbers_ = std::make_unique<NumberSetStore>(parameterParts, NumberSetStore::Kind::Access, configSlots_.get());
    ttlNumbers_ = std::make_unique<NumberSetStore>(parameterParts, NumberSetStore::Kind::Ttl, configSlots_.get());
    // The backup parameters send the level alarm with the backup test's parameters.
    backupTest_ = std::make_unique<BackupTest>(*this, *this, ui_, paramsDialogs());
    // The backup test is dereferenced here and so is made first, although it is registered as the
    // last observer.
    backupParameters_ = std::make_unique<BackupParameters>(parameterParts, *backupTest_, ui_);
    // The number sets and the backup parameters are connected twice: as sinks they get phone book
    // lines, as observers the reports. Dropping either call would cut off one of the two ways in.
    phoneBookLines_.AddSink(*accessNumbers_);
    phoneBookLines_.AddSink(*ttlNumbers_);
    phoneBookLines_.AddSink(*backupParameters_);
    AddObserver(*accessNumbers_);
    AddObserver(*ttlNumbers_);
    AddObserver(*backupParameters_);
    AddObserver(*devicePhoneBook_);
    // The call buttons are added as a sink only, not as an observer. They borrow the configuration
    // slots and the device phone book, so both must exist by now.
    callButtons_ = std::make_unique<CallButtons>(*this, phoneBookDialogs(), *configurations_, configSlots_.get(), devicePhoneBook_.get());
    phoneBookLines_.AddSink(*callButtons_);
    // Dispatch takes over ownership of the telegram and moves it on into DispatchTelegram with
    // this frame, so the caller's pointer is empty afterwards.
    sharing_ = std::make_unique<NetworkSharing>(NetworkSharing::Parts{
        .app = app_, .connection = connection_, .ui = ui_, .wait = *this, .surface = surface_,
        .accessListDialogs = accessListDialogs(), .links = *this, .post = post_,
        .dispatch = [this](std::unique_ptr<TelegrammTyp> t) { DispatchTelegram(*this, std::move(t)); },
        .events = this});
    AddObserver(*sharing_);
    AddObserver(*backupTest_);
}

} // namespace velin

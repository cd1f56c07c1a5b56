#include "frame/main_frame.h"
#include "calls/call_log.h"
#include "calls/desktop_alerts.h"
#include "phonebook/call_buttons.h"
#include "phonebook/device_phone_book.h"

#include <algorithm>
#include <climits>

#include "app/timing.h"
#include "calls/calls.h"
#include "control/configuration_switch.h"
#include "control/options_signals.h"
#include "control/poll_cycle.h"
#include "link/client_link.h"
#include "control/status_decoder.h"
#include "control/system_panel.h"
#include "control/config_slots.h"
#include "frame/settings_parts.h"
#include "settings/config_dialog.h"
#include "settings/settings_dialogs.h"
#include "net/access_list_dialogs.h"
#include "sharing/network_sharing.h"
#include "download/download_dialogs.h"
#include "params/backup_parameters.h"
#include "params/params_dialogs.h"
#include "phonebook/phone_book_dialogs.h"
#include "params/number_sets.h"
#include "params/backup_test.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {
namespace {

// The first of a run of failed settings writes is shown; the ones after it would say the same.
void ReportFailedWrite(Profile& profile, UiService& ui)
{
    if (const auto message = settings::WriteFailureToReport(profile))
        ui.Message(*message);
}

// The runners of a frame without a window: every dialog answers as cancelled.
struct QuietDialogs : PhoneBookDialogs, ParamsDialogs, SettingsDialogs, DownloadDialogs, AccessListDialogs {};

DialogRunners WithQuietFallbacks(DialogRunners d)
{
    static QuietDialogs quiet;
    if (!d.phoneBook)
        d.phoneBook = &quiet;
    if (!d.params)
        d.params = &quiet;
    if (!d.settings)
        d.settings = &quiet;
    if (!d.download)
        d.download = &quiet;
    if (!d.accessList)
        d.accessList = &quiet;
    return d;
}

} // namespace

CMainFrame::CMainFrame(AppContext& app, ControlSurface& surface, UiService& ui, FrameWindow& window,
                       const Clock& clock, std::function<void(int)> post, DialogRunners dialogs,
                       FrameOptions options)
    : app_(app), surface_(surface), ui_(ui), dialogs_(WithQuietFallbacks(dialogs)), window_(window), clock_(clock),
      post_(std::move(post)),
      connection_(ui, window, surface, post_, std::move(options.makeLink),
                  [this](bool up) {
                      if (up)
                          poll_.Restart();
                      else
                          ForgetCodingReports(*this);
                      // Only real transitions: the start, which is down until the codec
                      // answers, tells nothing.
                      if (linkReported_ != up) {
                          linkReported_ = up;
                          Notify([up](FrameObserver& o) { o.OnLinkStateChanged(up); });
                      }
                  }),
      shutdown_(ui, window)
{
    const Profile& p = app_.profile;
    // The frame keeps these as the numbers they are: any value but 0 switches a feature on,
    // while closing hangs up only for CloseConnOnExit = 1.
    shutdown_.ChangeSetting({p.ReadInt(settings::kShutDown, settings::kEnabled, 0) != 0,
                             std::clamp<std::int64_t>(settings::ShutDownTimeMs(p), 0, INT_MAX)});
    MakeSubsystems();
    RegisterRoutes();
}

CMainFrame::~CMainFrame()
{
    observers_.clear();
    systemPanel_.reset(); // its window goes before the link it talks through
    if (sharing_)
        sharing_->Stop(); // the network peer is told before the link goes
    connection_.DropLink(); // clears its queues and closes the port
}

CMainFrame::InitialGeometry CMainFrame::CreationGeometry(const Profile& profile, int baseUnitX, int baseUnitY,
                                                        int borderWidth, int screenWidth, int screenHeight)
{
    InitialGeometry g;
    g.title = settings::Title(profile);
    g.width = std::min(baseUnitX * 220 / 4 + 2 * borderWidth, screenWidth);
    const bool expanded = profile.ReadInt(settings::kSettings, settings::kExpand, 0) != 0;
    g.height = std::min(baseUnitY * (expanded ? 265 : 65) / 8, screenHeight);
    g.left = settings::MainX(profile);
    g.top = settings::MainY(profile);
    return g;
}

int CMainFrame::MenuVariant(int lvSwitch, int rpkSwitch)
{
    if (rpkSwitch)
        return 214;
    if (lvSwitch)
        return 212;
    return 2;
}

bool CMainFrame::OnCreate()
{
    poll_.Arm();
    status_.chargeUnit = settings::ChargeUnit(app_.profile);

    // The configuration names are in place before anything below can wait with the event loop
    // running (a message, a dialog, the client's connect): the codec's first device report
    // compares its slots with them, and an empty list would ask to overwrite every slot.
    configurations_->ReloadTables();
    for (int n = 0; n < settings::kConfigCount; ++n)
        surface_.SetText(ids::AnswerAsButtons[n], configurations_->Tables().names[n]);
    configurations_->FillConfigurationBox();

    connection_.ShowDisconnected();
    ConnectionSetUp();

    for (int n = 1; n <= settings::kTtlCount; ++n)
        surface_.SetText(ids::SignalFirst + n - 1, settings::TtlName(app_.profile, n));
    options_->EnableRemote(false);

    surface_.SetChecked(ids::ExpandCheck, app_.profile.ReadInt(settings::kSettings, settings::kExpand, 0) != 0);
    Expand();

    // The reduced menu drops the phone book and system menus; a menu variant replaces it whole.
    const int variant = MenuVariant(app_.lvSwitch, app_.rpkSwitch);
    window_.SetMenu(variant, app_.fullMenu == 0 && variant == 2);

    // A server that listens loads its access list now, after the link set-up and whatever
    // configuration dialog that set-up needed.
    if (connection_.Role() == NetworkRole::Server) {
        if (link() && sharing_->network())
            sharing_->LoadAccessListAtStart();
        Expand();
    }

    window_.SetTitle(settings::Title(app_.profile));
    window_.RefreshCaption();
    shutdown_.Restart();
    surface_.SetPanelEnabled(true);
    return true;
}

void CMainFrame::OpenSerialPort(const std::string& port, char parity)
{
    const std::string failure = connection_.OpenSerialPort(port, parity);
    if (failure.empty())
        return;
    CloseLink();
    connection_.SetPcConnected(false);
    ui_.Message(failure);
    RunConfigurationDialog(ConfigDialogPartsOf(*this));
}

void CMainFrame::CloseLink()
{
    if (sharing_)
        sharing_->Stop();
    connection_.CloseLink();
}

void CMainFrame::ConnectionSetUp()
{
    const Profile& p = app_.profile;
    connection_.ReadSettings(p);
    CloseLink();
    const std::string port = settings::CodecPort(p);
    const char parity = settings::ParityLetter(settings::CodecParity(p));

    // Not connected until the link says so. Set before the waits below (the server's access-list
    // dialogs, the client's connect wait), during which the link may already come up.
    connection_.SetPcConnected(false);

    if (connection_.Role() == NetworkRole::Local) {
        OpenSerialPort(port, parity);
        return;
    }
    if (connection_.Role() == NetworkRole::Server) {
        // A server keeps its own serial link; its client is served through the sharing.
        if (!sharing_->StartServer()) {
            CloseLink();
            connection_.SetPcConnected(false);
            ui_.Message(sharing_->ServerFailureText());
            RunConfigurationDialog(ConfigDialogPartsOf(*this));
            return;
        }
        OpenSerialPort(port, parity);
        return;
    }
    // The client's link asks the sharing for its endpoint at each use: it is there from the
    // connect wait on, and gone once the sharing stops.
    connection_.UseLink(std::make_unique<ClientLink>([this] { return sharing_ ? sharing_->clientEndpoint() : nullptr; }));
    if (!sharing_->StartClient()) {
        connection_.DropLink(); // never opened: nothing to wait for
        connection_.SetPcConnected(false);
        ui_.Message(str::ServerUnreachable);
        RunConfigurationDialog(ConfigDialogPartsOf(*this));
        return;
    }
}

void CMainFrame::Expand()
{
    const Rect f = window_.FrameRect();
    const Rect panel = window_.ControlRect(ids::PanelFrame);
    int height = 0;
    if (surface_.IsChecked(ids::ExpandCheck)) {
        height = panel.bottom - f.top;
        if (!app_.profile.WriteInt(settings::kSettings, settings::kExpand, 1))
            ReportFailedWrite(app_.profile, ui_);
    } else {
        height = panel.top - f.top;
        if (!app_.profile.WriteInt(settings::kSettings, settings::kExpand, 0))
            ReportFailedWrite(app_.profile, ui_);
    }
    const bool network = connection_.Role() != NetworkRole::Local;
    window_.ShowNetworkBar(network);
    if (network)
        height += 20;
    const int width = panel.right - f.left + 2 * window_.BorderWidth();
    window_.MoveFrame(f.left, f.top, width, height);
    shutdown_.Restart();
}

void CMainFrame::OnClose()
{
    // The download worker writes through the link: it stops first, and the download command
    // closes the window once the worker has left the boot loader and restored the port.
    if (connection_.DownloadActive()) {
        connection_.CloseAfterDownload();
        downloadDialogs().StopDownload();
        return;
    }
    if (calls_->HangsUpOnClose()) {
        calls_->HangUp();
        ui_.PumpFor(Times().closeHangUpWait);
    }
    if (!window_.IsMinimised()) {
        const Rect f = window_.FrameRect();
        if (!settings::SetMainPosition(app_.profile, f.left, f.top))
            ReportFailedWrite(app_.profile, ui_);
    }
    connection_.MarkClosing();
    CloseLink();
    ui_.CloseWindow();
}

void CMainFrame::SendControl(std::uint8_t code, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint32_t pause)
{
    CodecLink* const l = link();
    if (!l)
        return;
    if (code == 6) {
        // The dial number of slot a travels as text: 6, a, its characters, two zero bytes.
        std::vector<std::uint8_t> data = {6, a};
        const std::string& number = calls_->NumberSlot(a);
        data.insert(data.end(), number.begin(), number.end());
        data.push_back(0);
        data.push_back(0);
        l->SendControlTelegram(data, pause);
        return;
    }
    const std::uint8_t data[] = {code, a, b, c};
    l->SendControlTelegram(data, pause);
}

void CMainFrame::SendControlRaw(std::span<const std::uint8_t> data, std::uint32_t pause)
{
    if (CodecLink* l = link())
        l->SendControlTelegram(data, pause);
}

void CMainFrame::SendExtension(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    CodecLink* l = link();
    if (!l)
        return;
    const std::uint8_t data[] = {a, b, c};
    l->SendExtensionTelegram(status_.unitAddress, data, 0);
}

void CMainFrame::ShowWait(const std::string& text, int limitMs)
{
    poll_.WaitShown(clock_.Now(), limitMs);
    ui_.ShowWait(text, limitMs);
}

void CMainFrame::CloseWait()
{
    poll_.WaitClosed();
    ui_.CloseWait();
}

void CMainFrame::SignalOutputsReset() { options_->signalMask = 0; }

void CMainFrame::AddObserver(FrameObserver& observer)
{
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end())
        observers_.push_back(&observer);
}

void CMainFrame::RemoveObserver(FrameObserver& observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

bool CMainFrame::AnyObserverHoldsClient() const
{
    return std::any_of(observers_.begin(), observers_.end(), [](const FrameObserver* o) { return o->HoldsClient(); });
}

bool CMainFrame::AnyObserverHoldsBackPolling() const
{
    return std::any_of(observers_.begin(), observers_.end(), [](const FrameObserver* o) { return o->HoldsBackPolling(); });
}

void CMainFrame::AddRoute(RouteKind kind, int id, Route route)
{
    routes_[{kind, id}] = std::move(route);
}

bool CMainFrame::HasHandler(int id) const
{
    return routes_.count({RouteKind::Command, id}) != 0;
}

void CMainFrame::OnCommand(int id)
{
    auto it = routes_.find({RouteKind::Command, id});
    if (it == routes_.end() || !it->second.handler)
        return;
    if (it->second.enabled && !it->second.enabled())
        return;
    it->second.handler();
}

void CMainFrame::OnTimer(int id)
{
    auto it = routes_.find({RouteKind::Timer, id});
    if (it != routes_.end() && it->second.handler)
        it->second.handler();
}

bool CMainFrame::OnUpdateCommand(int id) const
{
    auto it = routes_.find({RouteKind::Command, id});
    if (it == routes_.end() || !it->second.handler)
        return false;
    return !it->second.enabled || it->second.enabled();
}

} // namespace velin

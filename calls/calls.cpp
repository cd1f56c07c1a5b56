// Calls: choosing the partner, sending the numbers, dialling and hanging up, and the enabling
// of the call controls. The codec's channel reports are in call_reports.cpp.
#include "calls/calls.h"

#include <algorithm>

#include "app/latin1.h"
#include "app/timing.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {
namespace {

// Longer names do not fit the partner list's line: such an entry is not taken.
constexpr std::size_t kMaxPartnerName = 21;

} // namespace

CallControl::CallControl(const Parts& parts) : p_(parts)
{
    call_.closeConnOnExit = p_.app.profile.ReadInt(settings::kExtended, settings::kCloseConnOnExit, 0);
}

CallControl::~CallControl() = default;

std::string CallControl::PhoneBookFile() const
{
    return PhoneBookPath(p_.app.profile, p_.app.programDirectory);
}

void CallControl::TakePartnerNumbers(const std::string& name, const PhoneBookEntry& entry)
{
    for (std::string& slot : call_.numberSlots)
        slot.clear();
    call_.partnerName = name;
    for (std::size_t k = 0; k < entry.numbers.size(); ++k)
        if (!entry.numbers[k].empty())
            call_.numberSlots[k] = entry.prefix + entry.numbers[k];
}

void CallControl::SelectPartner(const PhoneBookEntry& entry)
{
    if (entry.name.size() > kMaxPartnerName) {
        for (std::string& slot : call_.numberSlots)
            slot.clear();
        return;
    }
    // Copied first: the entry may live in a list that the steps below reload.
    const std::string configuration = entry.configuration;
    TakePartnerNumbers(entry.name, entry);
    if (!configuration.empty())
        PreselectConfiguration(configuration);
    SendPartnerNumbers();
}

void CallControl::PreselectConfiguration(const std::string& configurationFile)
{
    for (int i = 0; i < settings::kConfigCount; ++i) {
        const std::string& file = p_.configurations.Tables().files[static_cast<std::size_t>(i)];
        if (file.empty() || !EqualsIgnoringCase(file, configurationFile))
            continue;
        if (p_.app.profile.ReadInt(settings::kSettings, settings::kPreLoad, 0) != 0)
            p_.configurations.LoadConfiguration(i, p_.configurations.loadingMode);
        else
            p_.configurations.RequestConfiguration(i);
        return;
    }
    p_.configurations.RequestConfiguration(-1);
}

void CallControl::ShowInPartnerList(const std::string& text)
{
    ControlSurface& s = p_.surface;
    if (s.IsDroppedDown(ids::PartnerList))
        return;
    s.SetCurrentIndex(ids::PartnerList, s.AddItem(ids::PartnerList, text, -1));
}

void CallControl::SendPartnerNumbers()
{
    CallState& call = call_;
    if (call.numberSlots[0].empty())
        return;
    ShowInPartnerList(call.partnerName);
    p_.panel.SetLineStateText(str::CallConnectHint);
    // The codec dials every number it holds: behind the first empty slot it must hold none.
    bool gap = false;
    for (std::size_t k = 0; k < call.numberSlots.size(); ++k) {
        gap = gap || call.numberSlots[k].empty();
        if (gap)
            call.numberSlots[k].clear();
        p_.sender.SendControl(6, static_cast<std::uint8_t>(k), 0, 0);
    }
    if (!p_.poll.StatusRequestPending())
        p_.panel.RedrawChangedLeds();
}

void CallControl::Connect()
{
    p_.shutdown.StopShutdownCountdown();
    SendPartnerNumbers();
    const int requested = p_.configurations.Requested();
    if (requested >= 0 && requested != p_.configurations.Current())
        p_.configurations.LoadConfiguration(requested, p_.configurations.loadingMode);
    call_.connectRequested = 1;
    call_.callAttempt = 0;
    p_.sender.SendControl(7, 0, 0, 0);
    p_.direction.MarkSetUpDirection(true);
    p_.panel.SetLineStateText(str::CallSettingUp);
}

void CallControl::HangUp()
{
    p_.shutdown.RestartShutdownCountdown();
    p_.wait.ShowWait(str::CallHangingUp, Times().hangUpWaitLimit);
    p_.sender.SendControl(8, 0, 0, 0);
}

void CallControl::OnPartnerListDropDown()
{
    p_.shutdown.RestartShutdownCountdown();
    phoneBook_.List(PhoneBookFile()).FillComboBox(p_.surface, ids::PartnerList, PhoneBookView::Partners,
                                                  p_.configurations.Tables());
}

void CallControl::OnPartnerListSelection()
{
    ControlSurface& s = p_.surface;
    const int item = s.CurrentIndex(ids::PartnerList);
    if (item < 0)
        return;
    // Items this side added (partner names, callers) carry no entry.
    const int entry = s.ItemData(ids::PartnerList, item);
    const PhoneBookList& list = phoneBook_.Current();
    if (entry < 0 || static_cast<std::size_t>(entry) >= list.size())
        return;
    // The list may have been read again or changed by the phone book dialog since the fill: an
    // item whose entry no longer shows as it does is not taken.
    const auto index = static_cast<std::size_t>(entry);
    if (list.DisplayText(index, PhoneBookView::Partners, p_.configurations.Tables()) !=
        s.ItemText(ids::PartnerList, item))
        return;
    SelectPartner(list.at(index));
}

void CallControl::OnConfigurationChosen()
{
    call_.numberSlots[0].clear();
    p_.surface.SetCurrentIndex(ids::PartnerList, -1);
}

bool CallControl::ConnectEnabled() const
{
    return !call_.numberSlots[0].empty() && board_.channelState(0) == 0;
}

bool CallControl::HangUpEnabled() const
{
    for (int c = 0; c < 6; ++c)
        if (board_.channelState(c) != 0)
            return true;
    return false;
}

const std::string& CallControl::NumberSlot(std::size_t k) const
{
    static const std::string none;
    return k < call_.numberSlots.size() ? call_.numberSlots[k] : none;
}

int CallControl::ChannelState(int channel) const { return board_.channelState(channel); }

void CallControl::ConfirmConnectRequest()
{
    if (!call_.connectRequested)
        return;
    call_.connectRequested = 0;
    call_.callAttempt = 1;
}

bool CallControl::TakeLedChange(int channel)
{
    const auto c = static_cast<std::size_t>(channel);
    if (board_.channelState(channel) == call_.shownChannelState[c])
        return false;
    call_.shownChannelState[c] = board_.channelState(channel);
    return true;
}

bool CallControl::PartnerListEnabled() const
{
    if (HangUpEnabled() || !p_.links.link())
        return false;
    // A client of a sharing server can only call while its server is reachable.
    return !(p_.connection.Role() == NetworkRole::Client && !p_.connection.PcConnected());
}

} // namespace velin

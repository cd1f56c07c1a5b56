#include "control/configuration_switch.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/latin1.h"
#include "app/timing.h"
#include "frame/main_frame.h"
#include "control/status_decoder.h"
#include "control/telegram_dispatch.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

std::string ConfigurationSwitch::FilePath(int index) const
{
    if (index < 0 || index > 10)
        return {};
    const std::string& file = frame_.configState.configTables.files[static_cast<std::size_t>(index)];
    if (file.find('/') != std::string::npos)
        return file;
    return frame_.app().programDirectory + "/" + file;
}

std::string ConfigurationSwitch::NameForFile(const std::string& file) const
{
    const std::string wanted = LowerLatin1(file);
    for (int i = 0; i < 10; ++i)
        if (!frame_.configState.configTables.files[static_cast<std::size_t>(i)].empty() &&
            LowerLatin1(frame_.configState.configTables.files[static_cast<std::size_t>(i)]) == wanted)
            return frame_.configState.configTables.names[static_cast<std::size_t>(i)];
    return {};
}

void ConfigurationSwitch::FillConfigurationBox()
{
    ControlSurface& s = frame_.surface();
    s.ClearItems(ids::ConfigurationCombo);
    for (int i = 0; i < 10; ++i) {
        const std::string& name = frame_.configState.configTables.names[static_cast<std::size_t>(i)];
        if (!name.empty())
            s.AddItem(ids::ConfigurationCombo, name, i);
    }
    // A refill (after the settings dialog, after adopting slot names) keeps showing what runs.
    ShowCurrentConfiguration();
}

void ConfigurationSwitch::ShowCurrentConfiguration()
{
    ShowConfigurationByName(frame_, frame_.configState.currentConfiguration);
}

bool ConfigurationSwitch::LoadConfiguration(int index, LoadingMode mode)
{
    if (frame_.configState.slotsAligned)
        mode = LoadingMode::Slot;
    loadingMode = mode;
    if (index < 0 || index > 10)
        return false;
    if (index == frame_.configState.currentConfiguration)
        return true;
    const std::string path = mode == LoadingMode::File ? FilePath(index) : std::string();
    if (!frame_.connection.codecReady) {
        frame_.ShowWait(str::ConfigSwitchNoCodec,
                        Times().configRefusedLimit);
        return false;
    }
    if (frame_.call.callActive) {
        frame_.ShowWait(str::ConfigSwitchDuringCall,
                        Times().configRefusedLimit);
        return false;
    }
    const std::string& name = frame_.configState.configTables.names[static_cast<std::size_t>(index)];
    if (mode == LoadingMode::File && !ReadConfigurationFile(path, fileImage)) {
        frame_.ui().Message(str::Fill(str::ConfigFileNotFound, name));
        ShowCurrentConfiguration();
        return false;
    }
    frame_.configState.currentConfiguration = index;
    frame_.configState.requestedConfiguration = index;
    // The network peer is told of every switch.
    frame_.Notify([index](FrameObserver& o) { o.OnMessageForPeer(ConfigurationNumberMessage(index)); });
    frame_.ShowWait(str::Fill(str::ConfigReloading, name),
                    Times().configReloadLimit);
    frame_.surface().SetPanelEnabled(false);

    if (mode == LoadingMode::Slot) {
        if (CodecLink* link = frame_.link())
            link->SendCommand("load /" + std::to_string(index), static_cast<std::uint32_t>(Times().slotLoadPause));
        ShowCurrentConfiguration();
        return true;
    }

    // The codec keeps its serial speed whatever the file says.
    if (fileImage.Get(79) == 0)
        fileImage.Set(79, 3);
    if (const int code = BaudRateCode(frame_.connection.baudRate); code >= 0)
        fileImage.Set(12, static_cast<std::uint8_t>(code));

    std::vector<int> differing;
    for (int k = 1; k <= frame_.status.codecImage.length; ++k)
        if (fileImage.Get(k) != frame_.status.codecImage.Get(k))
            differing.push_back(k);
    if (differing.empty())
        return true;
    if (differing.size() <= 3) {
        for (int k : differing)
            frame_.SendControl(1, static_cast<std::uint8_t>(k), fileImage.Get(k), 0);
    } else {
        std::vector<std::uint8_t> block;
        block.push_back(3);
        for (int k = 1; k <= frame_.status.codecImage.length + 1; ++k)
            block.push_back(fileImage.Get(k));
        frame_.SendControlRaw(block);
    }
    frame_.ui().PumpFor(Times().configLoadWait);
    ShowCurrentConfiguration();
    return true;
}

void ConfigurationSwitch::OnComboSelection()
{
    ControlSurface& s = frame_.surface();
    const int item = s.CurrentIndex(ids::ConfigurationCombo);
    if (item < 0)
        return;
    LoadConfiguration(s.ItemData(ids::ConfigurationCombo, item), LoadingMode::File);
    frame_.StartShutdownTimer(frame_.timers.shutdownTime);
    frame_.Notify([](FrameObserver& o) { o.OnConfigurationChosen(); });
}

void ConfigurationSwitch::OnAnswerAsButton(int index)
{
    // Only the first eight buttons have an action.
    if (index < 0 || index > 7)
        return;
    LoadConfiguration(index, LoadingMode::File);
    frame_.StartShutdownTimer(frame_.timers.shutdownTime);
}

} // namespace velin

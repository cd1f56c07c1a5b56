#include "control/configuration_switch.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/latin1.h"
#include "app/timing.h"
#include "control/telegram_dispatch.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

void SelectConfigurationByName(ControlSurface& s, const settings::ConfigTables& tables, int index)
{
    int selected = -1;
    if (index >= 0 && index < static_cast<int>(tables.names.size())) {
        // An empty name would match any item: it selects none.
        const std::string name = LowerLatin1(tables.names[static_cast<std::size_t>(index)]);
        for (int k = 0; !name.empty() && k < s.ItemCount(ids::ConfigurationCombo); ++k) {
            if (LowerLatin1(s.ItemText(ids::ConfigurationCombo, k)).starts_with(name)) {
                selected = k;
                break;
            }
        }
    }
    s.SetCurrentIndex(ids::ConfigurationCombo, selected);
}

ConfigurationSwitch::ConfigurationSwitch(const Parts& parts) : p_(parts)
{
    state_.useCfgsOnVelin = p_.app.profile.ReadInt(settings::kExtended, settings::kUseCfgsOnVelin, 0);
}

void ConfigurationSwitch::ReloadTables()
{
    state_.configTables = settings::LoadConfigTables(p_.app.profile);
}

void ConfigurationSwitch::TakeRunningConfiguration(int index)
{
    state_.currentConfiguration = index >= 0 && index <= 10 ? index : -1;
}

std::string ConfigurationSwitch::FilePath(int index) const
{
    if (index < 0 || index > 10)
        return {};
    const std::string& file = state_.configTables.files[static_cast<std::size_t>(index)];
    if (file.find('/') != std::string::npos)
        return file;
    return p_.app.programDirectory + "/" + file;
}

std::string ConfigurationSwitch::NameForFile(const std::string& file) const
{
    const std::string wanted = LowerLatin1(file);
    for (int i = 0; i < 10; ++i)
        if (!state_.configTables.files[static_cast<std::size_t>(i)].empty() &&
            LowerLatin1(state_.configTables.files[static_cast<std::size_t>(i)]) == wanted)
            return state_.configTables.names[static_cast<std::size_t>(i)];
    return {};
}

void ConfigurationSwitch::FillConfigurationBox()
{
    ControlSurface& s = p_.surface;
    s.ClearItems(ids::ConfigurationCombo);
    for (int i = 0; i < 10; ++i) {
        const std::string& name = state_.configTables.names[static_cast<std::size_t>(i)];
        if (!name.empty())
            s.AddItem(ids::ConfigurationCombo, name, i);
    }
    // A refill (after the settings dialog, after adopting slot names) keeps showing what runs.
    ShowCurrentConfiguration();
}

void ConfigurationSwitch::ShowCurrentConfiguration()
{
    SelectConfigurationByName(p_.surface, state_.configTables, state_.currentConfiguration);
}

bool ConfigurationSwitch::LoadConfiguration(int index, LoadingMode mode)
{
    if (state_.slotsAligned)
        mode = LoadingMode::Slot;
    loadingMode = mode;
    if (index < 0 || index > 10)
        return false;
    if (index == state_.currentConfiguration)
        return true;
    const std::string path = mode == LoadingMode::File ? FilePath(index) : std::string();
    if (!p_.connection.IsCodecReady()) {
        p_.wait.ShowWait(str::ConfigSwitchNoCodec,
                        Times().configRefusedLimit);
        return false;
    }
    if (p_.callActive && p_.callActive()) {
        p_.wait.ShowWait(str::ConfigSwitchDuringCall,
                        Times().configRefusedLimit);
        return false;
    }
    const std::string& name = state_.configTables.names[static_cast<std::size_t>(index)];
    if (mode == LoadingMode::File && !ReadConfigurationFile(path, fileImage)) {
        p_.ui.Message(str::Fill(str::ConfigFileNotFound, name));
        ShowCurrentConfiguration();
        return false;
    }
    state_.currentConfiguration = index;
    state_.requestedConfiguration = index;
    // The network peer is told of every switch.
    p_.observers.Broadcast([index](FrameObserver& o) { o.OnMessageForPeer(ConfigurationNumberMessage(index)); });
    p_.wait.ShowWait(str::Fill(str::ConfigReloading, name),
                    Times().configReloadLimit);
    p_.surface.SetPanelEnabled(false);

    if (mode == LoadingMode::Slot) {
        p_.commands.SendCommand("load /" + std::to_string(index), static_cast<std::uint32_t>(Times().slotLoadPause));
        ShowCurrentConfiguration();
        return true;
    }

    // The codec keeps its serial speed whatever the file says.
    if (fileImage.Get(79) == 0)
        fileImage.Set(79, 3);
    if (const int code = BaudRateCode(p_.connection.BaudRate()); code >= 0)
        fileImage.Set(12, static_cast<std::uint8_t>(code));

    std::vector<int> differing;
    for (int k = 1; k <= p_.status.codecImage.length; ++k)
        if (fileImage.Get(k) != p_.status.codecImage.Get(k))
            differing.push_back(k);
    if (differing.empty())
        return true;
    if (differing.size() <= 3) {
        for (int k : differing)
            p_.sender.SendControl(1, static_cast<std::uint8_t>(k), fileImage.Get(k), 0);
    } else {
        std::vector<std::uint8_t> block;
        block.push_back(3);
        for (int k = 1; k <= p_.status.codecImage.length + 1; ++k)
            block.push_back(fileImage.Get(k));
        p_.sender.SendControlRaw(block);
    }
    p_.ui.PumpFor(Times().configLoadWait);
    ShowCurrentConfiguration();
    return true;
}

void ConfigurationSwitch::OnComboSelection()
{
    ControlSurface& s = p_.surface;
    const int item = s.CurrentIndex(ids::ConfigurationCombo);
    if (item < 0)
        return;
    LoadConfiguration(s.ItemData(ids::ConfigurationCombo, item), LoadingMode::File);
    p_.shutdown.RestartShutdownCountdown();
    p_.observers.Broadcast([](FrameObserver& o) { o.OnConfigurationChosen(); });
}

void ConfigurationSwitch::OnAnswerAsButton(int index)
{
    // Only the first eight buttons have an action.
    if (index < 0 || index > 7)
        return;
    LoadConfiguration(index, LoadingMode::File);
    p_.shutdown.RestartShutdownCountdown();
}

} // namespace velin

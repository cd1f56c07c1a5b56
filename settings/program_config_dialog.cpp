/*
 * Carries the program's own settings from the profile and the running frame objects into a set of
 * dialog values and, after OK, back out again. The constructor fills v_, Show writes v_ to the
 * controls, Take reads them back unchecked before a file dialog, and Read replaces v_ only when
 * its checks pass. Ok has to succeed before ApplyAfterOk, which stores the values and passes them
 * to the running objects. Until then typed values live only in v_ and the controls, but a
 * configuration file picked from another directory is copied at once.
 */
#include "settings/program_config_dialog.h"

#include <filesystem>

#include "app/file_reader.h"
#include "app/file_writer.h"
#include "app/latin1.h"
#include "calls/calls.h"
#include "app/settings.h"
#include "app/timing.h"
#include "control/config_slots.h"
#include "control/configuration_switch.h"
#include "control/control_surface.h"
#include "calls/desktop_alerts.h"
#include "app/app_context.h"
#include "control/codec_connection.h"
#include "control/frame_state.h"
#include "control/shutdown_countdown.h"
#include "control/status_record.h"
#include "control/telegram_sender.h"
#include "control/ui_service.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/validation.h"
#include "settings/settings_dialogs.h"

namespace velin {
namespace {

namespace pc = ids::progconfig;
namespace fs = std::filesystem;

// The largest configuration file copied; a real one is 129 bytes.
constexpr std::int64_t kMaxConfigurationCopy = 1024 * 1024;

// Copies source over target; a failed copy leaves a file of that name as it was. Only a regular
// file is copied: reading a pipe or a device could block for good.
void CopyReplacing(const std::string& source, const std::string& target)
{
    const FileRead file = ReadOutsideFile(source, kMaxConfigurationCopy);
    if (file.ok())
        ReplaceFile(target, file.bytes);
}

} // namespace

// An index other than 1 and 2 counts as automatic, so 0 and -1 both give nothing.
std::optional<Language> LanguageOfChoice(int index)
{
    switch (index) {
    case 1: return Language::German;
    case 2: return Language::English;
    default: return std::nullopt;
    }
}

// Must stay the inverse of LanguageOfChoice: English gives 2 and comes back as English, nothing
// gives 0 and comes back as nothing.
int ChoiceOfLanguage(std::optional<Language> language)
{
    if (!language)
        return 0;
    return *language == Language::English ? 2 : 1;
}

// Show, Take and Read all loop over this one list, so a new entry is shown and read without
// further code; the constructor and ApplyAfterOk still name each id themselves.
const std::vector<ExtendedSwitch>& ExtendedSwitches()
{
    static const std::vector<ExtendedSwitch> switches = {
        {pc::CloseConnOnExit, str::SwitchCloseConnOnExit},
        {pc::UseCfgsOnVelin, str::SwitchUseCfgsOnVelin},
        {pc::CallLog, str::SwitchCallLog},
        {pc::Notify, str::SwitchNotify},
    };
    return switches;
}

std::string AdoptConfigurationFile(const std::string& chosenPath, const std::string& programDirectory)
{
    // "/home/a/x.cfg" splits into the name "x.cfg" and the directory "/home/a"; a path ending in a
    // slash leaves an empty name and is turned away below.
    const auto slash = chosenPath.rfind('/');
    const std::string name = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return {};
    const std::string dir = slash == std::string::npos ? std::string() : chosenPath.substr(0, slash);
    if (slash == std::string::npos || EqualsIgnoringCase(dir, programDirectory))
        return name;
    const fs::path source(chosenPath);
    const fs::path target = fs::path(programDirectory) / name;
    // The overloads with an error code do not throw. If the comparison itself fails, equivalent
    // gives false and the copy is tried.
    std::error_code ec;
    // The same file under another spelling of its directory (a link, "./"): nothing to copy.
    if (fs::exists(target, ec) && fs::equivalent(source, target, ec))
        return name;
    CopyReplacing(chosenPath, target.string());
    return name;
}

// p_ keeps references and pointers, so the parts must outlive the dialog. configurations is used
// here without a null check and has to be set.
CVedevazirConfigDialog::CVedevazirConfigDialog(const ProgramConfigParts& parts) : p_(parts)
{
    const Profile& p = p_.app.profile;
    for (int n = 1; n <= settings::kConfigCount; ++n) {
        // Configurations are numbered from 1 in the profile and from 0 in the arrays:
        // configuration 1 is names[0].
        v_.names[static_cast<std::size_t>(n - 1)] = settings::CfgName(p, n);
        v_.files[static_cast<std::size_t>(n - 1)] = settings::CfgFile(p, n);
    }
    const int slot = p_.status.backupReport.standardSlot;
    // A reported slot above 9 has no button and becomes -1, so Show checks none of the ten.
    v_.standardSlot = slot <= 9 ? slot : -1;
    for (int k = 1; k <= settings::kTtlCount; ++k)
        v_.signalNames[static_cast<std::size_t>(k - 1)] = settings::TtlName(p, k);
    v_.phoneBook = settings::TelBook(p);
    const ShutdownSetting shutdown = p_.countdown.CurrentShutdownSetting();
    v_.autoExit = shutdown.enabled;
    // Whole seconds only: 90500 ms is shown as 90.
    v_.idleSeconds = static_cast<int>(shutdown.timeMs / 1000);
    v_.extended[pc::CloseConnOnExit] = p_.calls.CloseConnOnExit() != 0;
    v_.extended[pc::UseCfgsOnVelin] = p_.configurations->AdoptsCodecSlotNames();
    v_.extended[pc::CallLog] = settings::CallLogEnabled(p);
    v_.extended[pc::Notify] = settings::NotifyEnabled(p);
    v_.title = settings::Title(p);
    v_.language = ParseLanguage(settings::LanguageSetting(p));
    openedLanguage_ = v_.language;
    networkMode_ = p_.connection.Role() != NetworkRole::Local;
}

// An id without an entry counts as switched off; find keeps the lookup from adding one.
bool CVedevazirConfigDialog::Extended(int id) const
{
    const auto it = v_.extended.find(id);
    return it != v_.extended.end() && it->second;
}

void CVedevazirConfigDialog::Open(ControlSurface& s) const
{
    Show(s);
}

void CVedevazirConfigDialog::Show(ControlSurface& s) const
{
    for (std::size_t k = 0; k < 10; ++k) {
        s.SetChecked(pc::StandardSlots[k], v_.standardSlot == static_cast<int>(k));
        s.SetText(pc::Names[k], v_.names[k]);
        s.SetText(pc::Files[k], v_.files[k]);
    }
    s.SetChecked(pc::AlignNow, v_.alignNow);
    for (std::size_t k = 0; k < v_.signalNames.size(); ++k)
        s.SetText(pc::SignalNames + static_cast<int>(k), v_.signalNames[k]);
    s.SetText(pc::PhoneBookFile, v_.phoneBook);
    s.SetChecked(pc::AutoExit, v_.autoExit);
    s.SetText(pc::IdleTime, std::to_string(v_.idleSeconds));
    for (const ExtendedSwitch& e : ExtendedSwitches())
        s.SetChecked(e.id, Extended(e.id));
    s.SetText(pc::Title, v_.title);
    // Show runs again after each browse, so without clearing first the three entries would pile
    // up.
    s.ClearItems(pc::Language);
    // The order must match the indexes in LanguageOfChoice and ChoiceOfLanguage.
    for (const str::Text* t : {&str::LanguageAutomatic, &str::LanguageGerman, &str::LanguageEnglish})
        s.AddItem(pc::Language, *t, 0);
    s.SetCurrentIndex(pc::Language, ChoiceOfLanguage(v_.language));
    s.SetText(pc::LanguageNote, str::LanguageNextStart);
}

void CVedevazirConfigDialog::Take(const ControlSurface& s)
{
    // A control that yields no text leaves the earlier value in place instead of emptying it.
    const auto take = [&s](int id, std::string& into) {
        if (const auto text = s.TypedText(id))
            into = *text;
    };
    // Reset first, so that no checked button means -1 and not the slot held before.
    v_.standardSlot = -1;
    for (std::size_t k = 0; k < 10; ++k) {
        if (s.IsChecked(pc::StandardSlots[k]))
            v_.standardSlot = static_cast<int>(k);
        take(pc::Names[k], v_.names[k]);
        take(pc::Files[k], v_.files[k]);
    }
    v_.alignNow = s.IsChecked(pc::AlignNow);
    for (std::size_t k = 0; k < v_.signalNames.size(); ++k)
        take(pc::SignalNames + static_cast<int>(k), v_.signalNames[k]);
    take(pc::PhoneBookFile, v_.phoneBook);
    v_.autoExit = s.IsChecked(pc::AutoExit);
    for (const ExtendedSwitch& e : ExtendedSwitches())
        v_.extended[e.id] = s.IsChecked(e.id);
    take(pc::Title, v_.title);
    v_.language = LanguageOfChoice(s.CurrentIndex(pc::Language));
}

void CVedevazirConfigDialog::OnBrowseConfiguration(ControlSurface& s, int row)
{
    if (row < 0 || row >= 10)
        return;
    // The typed entries have to be in v_ before Show rewrites the controls, or browsing would
    // discard them.
    Take(s);
    const auto chosen = p_.dialogs.ChooseFileToOpen("cfg", str::ConfigFileFilter);
    if (chosen) {
        // The copy into the program directory happens here and not at OK, so cancelling the dialog
        // afterwards does not undo it.
        const std::string name = AdoptConfigurationFile(*chosen, p_.app.programDirectory);
        if (!name.empty())
            v_.files[static_cast<std::size_t>(row)] = name;
    }
    Show(s);
}

void CVedevazirConfigDialog::OnBrowsePhoneBook(ControlSurface& s)
{
    // Only a hint: the file dialog opens all the same.
    if (networkMode_)
        p_.ui.Message(str::PhoneBookNetworkHint);
    Take(s);
    // The phone book keeps its full path and is not copied, unlike a configuration file, which is
    // reduced to its name.
    if (const auto chosen = p_.dialogs.ChooseFileToOpen("nrs", str::PhoneBookFileFilter))
        v_.phoneBook = *chosen;
    Show(s);
}

bool CVedevazirConfigDialog::Read(ControlSurface& s)
{
    FieldCheck check(s, p_.ui);
    // Filled as a copy, so a refusal halfway through leaves v_ untouched. FieldCheck has already
    // moved the focus when a check comes back empty, so returning false is enough.
    ProgramConfigValues v = v_;
    v.standardSlot = -1;
    for (std::size_t k = 0; k < 10; ++k) {
        if (s.IsChecked(pc::StandardSlots[k]))
            v.standardSlot = static_cast<int>(k);
        const auto name = check.Text(pc::Names[k], 12);
        if (!name)
            return false;
        v.names[k] = *name;
        // npos sets no length limit, as no text can be longer.
        const auto file = check.Text(pc::Files[k], std::string::npos);
        if (!file)
            return false;
        v.files[k] = *file;
    }
    v.alignNow = s.IsChecked(pc::AlignNow);
    for (std::size_t k = 0; k < v.signalNames.size(); ++k) {
        const auto name = check.Text(pc::SignalNames + static_cast<int>(k), std::string::npos);
        if (!name)
            return false;
        v.signalNames[k] = *name;
    }
    const auto phoneBook = check.Text(pc::PhoneBookFile, std::string::npos);
    if (!phoneBook)
        return false;
    v.phoneBook = *phoneBook;
    v.autoExit = s.IsChecked(pc::AutoExit);
    // Checked even when the automatic exit is off: 4 or 601 keeps the dialog open either way.
    const auto idle = check.Integer(pc::IdleTime, 5, 600);
    if (!idle)
        return false;
    v.idleSeconds = static_cast<int>(*idle);
    for (const ExtendedSwitch& e : ExtendedSwitches())
        v.extended[e.id] = s.IsChecked(e.id);
    const auto title = check.Text(pc::Title, std::string::npos);
    if (!title)
        return false;
    v.title = *title;
    v.language = LanguageOfChoice(s.CurrentIndex(pc::Language));
    v_ = v;
    return true;
}

bool CVedevazirConfigDialog::Ok(ControlSurface& s)
{
    return Read(s);
}

void CVedevazirConfigDialog::ApplyAfterOk()
{
    Profile& p = p_.app.profile;
    bool written = true;
    // The setter runs before its result reaches the lambda, so one failed write does not keep the
    // later ones from being tried.
    const auto write = [&written](bool ok) { written = written && ok; };

    const bool useCfgs = Extended(pc::UseCfgsOnVelin);
    // Compared before the next line overwrites the running value.
    const bool useChanged = useCfgs != (p_.configurations->AdoptsCodecSlotNames());
    p_.configurations->SetAdoptsCodecSlotNames(useCfgs);
    write(settings::SetUseCfgsOnVelin(p, useCfgs));

    for (int k = 1; k <= settings::kTtlCount; ++k)
        write(settings::SetTtlName(p, k, v_.signalNames[static_cast<std::size_t>(k - 1)]));

    // With the codec's slot names adopted, the names and files typed in the dialog are not stored.
    if (!useCfgs) {
        for (int n = 1; n <= settings::kConfigCount; ++n) {
            write(settings::SetCfgName(p, n, v_.names[static_cast<std::size_t>(n - 1)]));
            write(settings::SetCfgFile(p, n, v_.files[static_cast<std::size_t>(n - 1)]));
        }
        // Comes after the writes and before the button captions, which are taken from the reloaded
        // tables.
        p_.configurations->ReloadTables();
        for (int n = 0; n < settings::kConfigCount; ++n)
            p_.surface.SetText(ids::AnswerAsButtons[n], p_.configurations->Tables().names[static_cast<std::size_t>(n)]);
        // Reached only when the switch went from on to off, and ahead of the alignment call
        // further down.
        if (useChanged)
            p_.configSlots->answered = false;
    }

    write(settings::SetTelBook(p, v_.phoneBook));

    for (int k = 1; k <= settings::kTtlCount; ++k)
        p_.surface.SetText(ids::SignalFirst + k - 1, settings::TtlName(p, k));

    p_.configurations->FillConfigurationBox();

    // Seconds to milliseconds, widened before multiplying: 60 becomes 60000.
    p_.countdown.ChangeShutdownSetting({v_.autoExit, static_cast<std::int64_t>(v_.idleSeconds) * 1000});
    write(settings::SetShutDownEnabled(p, v_.autoExit));
    write(settings::SetShutDownSeconds(p, v_.idleSeconds));

    p_.calls.SetCloseConnOnExit(Extended(pc::CloseConnOnExit) ? 1 : 0);
    write(settings::SetCloseConnOnExit(p, Extended(pc::CloseConnOnExit)));
    write(settings::SetCallLogEnabled(p, Extended(pc::CallLog)));
    write(settings::SetNotifyEnabled(p, Extended(pc::Notify)));
    // Follows the write of the notify switch, so that a reload can find the new value in the
    // profile.
    if (p_.alerts)
        p_.alerts->Reload();

    write(settings::SetTitle(p, v_.title));
    // Read once at start-up: the new choice takes effect at the next start.
    if (v_.language != openedLanguage_) {
        // Automatic is stored by removing the setting, not by writing a code for it.
        write(v_.language ? settings::SetLanguageSetting(p, LanguageCode(*v_.language)) : settings::RemoveLanguageSetting(p));
        openedLanguage_ = v_.language;
    }
    // However many writes failed, at most one message appears, after all the settings have been
    // tried.
    if (!written)
        if (const auto message = settings::WriteFailureToReport(p))
            p_.ui.Message(*message);

    // A countdown already running would otherwise go on after the automatic exit was switched off.
    if (!p_.countdown.CurrentShutdownSetting().enabled)
        p_.countdown.StopShutdownCountdown();

    p_.configSlots->AlignConfigurationSlots(v_.alignNow, useCfgs);

    if (v_.standardSlot != p_.status.backupReport.standardSlot) {
        // Slot 3 is sent as 3, and no button (-1) as 0xFF.
        const std::uint8_t slot = v_.standardSlot < 0 ? 0xFF : static_cast<std::uint8_t>(v_.standardSlot);
        p_.sender.SendControl(18, slot, 0, 0, static_cast<std::uint32_t>(Times().standardSlotPause));
    }
}

void RunProgramConfigDialog(const ProgramConfigParts& parts)
{
    CVedevazirConfigDialog dialog(parts);
    // On cancel the dialog object goes out of scope with its values and nothing is applied.
    if (parts.dialogs.RunProgramConfigDialog(dialog))
        dialog.ApplyAfterOk();
}

} // namespace velin

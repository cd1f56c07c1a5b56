#include "params/backup_parameters_dialog.h"

#include "app/parse_number.h"
#include "app/text.h"
#include "control/control_surface.h"
#include "control/ui_service.h"
#include "phonebook/phone_book_dialogs.h"
#include "phonebook/phone_book_dialog.h"
#include "res/ids.h"
#include "res/strings.h"

namespace velin {

namespace {

constexpr std::size_t kTextLimit = 20;
// The index is the mode: Open checks the button at data_.mode, and OnOk stores the index of the
// checked one.
constexpr int kRadios[3] = {ids::BackupTtlRadio, ids::Backup2MbitRadio, ids::BackupX21Radio};
// Prefix first, then the six numbers; OnOk counts on this order when it takes texts[0] as the
// prefix and texts[k + 1] as number k.
constexpr int kTextIds[7] = {ids::EditorPrefix,     ids::EditorNumbers[0], ids::EditorNumbers[1], ids::EditorNumbers[2],
                             ids::EditorNumbers[3], ids::EditorNumbers[4], ids::EditorNumbers[5]};

// One row ties a control to its member and upper limit, the lower one being 0. A further number
// field needs a row here, and Open, EnableDependants and OnOk pick it up.
struct ValueField {
    int id;
    int BackupDialogData::* value;
    int hi;
};
// In the order OK takes them.
constexpr ValueField kValues[] = {
    {ids::BackupMaxTime, &BackupDialogData::maxBackupHours, 255},
    {ids::BackupAlarmInterval, &BackupDialogData::alarmCheckSeconds, 255},
    {ids::BackupSetUpDelay, &BackupDialogData::isdnSetUpDelay, 10},
    {ids::BackupLockTime, &BackupDialogData::lockMinutes, 255},
    {ids::BackupMaxAttempts, &BackupDialogData::maxAttempts, 255},
};

} // namespace

std::string IntegerRangeMessage(int lo, int hi)
{
    return str::Fill(str::IntegerBetween, {lo, hi});
}

BackupParametersDialog::BackupParametersDialog(ControlSurface& surface, UiService& ui, PhoneBookDialogs& phoneBook,
                                               BackupDialogData& data)
    : surface_(surface), ui_(ui), phoneBook_(phoneBook), data_(data)
{
}

// EnableDependants comes last because it reads the backup check box set at the top. A mode of -1
// leaves the three radio buttons unchecked.
void BackupParametersDialog::Open()
{
    surface_.SetChecked(ids::BackupMode, data_.backupOn);
    for (int m = 0; m < 3; ++m)
        surface_.SetChecked(kRadios[m], data_.mode == m);
    for (const ValueField& f : kValues)
        surface_.SetText(f.id, std::to_string(data_.*f.value));
    surface_.SetChecked(ids::BackupLevelAlarm, data_.levelAlarm);
    surface_.SetText(ids::EditorPrefix, data_.entry.prefix);
    for (std::size_t k = 0; k < 6; ++k)
        surface_.SetText(ids::EditorNumbers[k], data_.entry.numbers[k]);
    EnableDependants();
}

// Disabling a field does not exempt it: OnOk checks its text even when the backup is off.
void BackupParametersDialog::EnableDependants()
{
    const bool on = surface_.IsChecked(ids::BackupMode);
    for (const ValueField& f : kValues)
        surface_.SetEnabled(f.id, on);
    for (int id : kTextIds)
        surface_.SetEnabled(id, on);
    surface_.SetEnabled(ids::BackupLevelAlarm, on);
}

void BackupParametersDialog::OnBackupCheck() { EnableDependants(); }

void BackupParametersDialog::OnPhoneBook()
{
    PhoneBookDialogSetup setup;
    setup.view = PhoneBookView::Picker;
    setup.configs = data_.configs;
    setup.path = data_.phoneBookPath;
    PhoneBookDialogResult result;
    if (!phoneBook_.RunPhoneBookDialog(setup, result))
        return;
    surface_.SetText(ids::EditorPrefix, result.chosen.prefix);
    for (std::size_t k = 0; k < 6; ++k)
        surface_.SetText(ids::EditorNumbers[k], result.chosen.numbers[k]);
}

bool BackupParametersDialog::OnOk()
{
    int values[std::size(kValues)] = {};
    for (std::size_t i = 0; i < std::size(kValues); ++i) {
        const std::string text(Trim(surface_.Text(kValues[i].id)));
        // As a byte first, then the field's own range.
        const auto byte = ParseInt(text, 0, 255);
        if (!byte) {
            ui_.Message(IntegerRangeMessage(0, 255));
            return false;
        }
        if (*byte > kValues[i].hi) {
            ui_.Message(IntegerRangeMessage(0, kValues[i].hi));
            return false;
        }
        values[i] = static_cast<int>(*byte);
    }
    std::string texts[7];
    for (std::size_t i = 0; i < 7; ++i) {
        const auto text = TypedTextOrRefuse(surface_, ui_, kTextIds[i]);
        if (!text)
            return false;
        if (text->size() > kTextLimit) {
            ui_.Message(str::Fill(str::TooManyCharacters, kTextLimit));
            return false;
        }
        texts[i] = *text;
    }
    data_.backupOn = surface_.IsChecked(ids::BackupMode);
    data_.mode = -1;
    for (int m = 0; m < 3; ++m)
        if (surface_.IsChecked(kRadios[m]))
            data_.mode = m;
    for (std::size_t i = 0; i < std::size(kValues); ++i)
        data_.*kValues[i].value = values[i];
    data_.levelAlarm = surface_.IsChecked(ids::BackupLevelAlarm);
    data_.entry.prefix = texts[0];
    for (std::size_t k = 0; k < 6; ++k)
        data_.entry.numbers[k] = texts[k + 1];
    return true;
}

} // namespace velin

/*
 * Runs the two configuration dialogs on logic objects the caller owns and reports whether they
 * were accepted. It also lets the operator pick an existing file, whose path is handed back as
 * Latin-1 bytes.
 */
#include "ui/qt_settings_dialogs.h"

#include <QFileDialog>

#include "control/ui_service.h"
#include "res/strings.h"
#include "ui/config_dialog.h"
#include "ui/latin1_text.h"
#include "ui/program_config_dialog.h"

namespace velin {

bool QtSettingsDialogs::RunConfigurationDialog(CConfigDialog& logic)
{
    ConfigurationWindow dialog(logic, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtSettingsDialogs::RunProgramConfigDialog(CVedevazirConfigDialog& logic)
{
    ProgramConfigurationWindow dialog(logic, window_);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> QtSettingsDialogs::ChooseFileToOpen(const std::string& suffix, const std::string& filter)
{
    QFileDialog dialog(window_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QString::fromLatin1(suffix));
    // The filter holds its entries separated by two semicolons: "A (*.a);;B (*.b)" becomes two
    // name filters.
    dialog.setNameFilters(QString::fromLatin1(filter).split(QStringLiteral(";;")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A path Latin-1 cannot hold could not be stored in the settings file as it is.
    const std::optional<std::string> path = Latin1Bytes(dialog.selectedFiles().front());
    // The operator sees a message here, but the caller gets the same empty value as after a
    // cancel.
    if (!path)
        ui_.Message(str::TextNotLatin1);
    return path;
}

} // namespace velin

#pragma once
// The dialog "Software Download" (template 129): file name, board, start and abort, three
// progress bars, the CRC-error count and the message list. DownloadDialogLogic holds its rules;
// the dialog stays open while a worker runs (Escape and the close box are ignored then).

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "download/download_dialog_logic.h"
#include "ui/qt_surface.h"

class QListWidget;
class QProgressBar;

namespace velin {

class CCodecLink;

class DownloadDialog : public QDialog, public DownloadDialogView {
    Q_OBJECT
public:
    DownloadDialog(UiService& ui, CCodecLink& link, const DownloadDevice& device, QWidget* parent = nullptr,
                   DownloadWorker worker = RunBoardDownload);
    ~DownloadDialog() override;

    // Test hook: takes the place of the file dialog (Qt filter, default suffix -> chosen path).
    std::function<std::optional<QString>(const QString& filter, const QString& suffix)> chooseFileHook;

    void SetBarPosition(int bar, int percent) override;
    std::optional<std::string> ChooseFile(const BrowseFilter& filter) override;
    void MessageAdded() override;
    void WorkerEnded() override;
    // Stops a running worker without questions and closes once it has ended (at once without one).
    void CloseWhenStopped();

    DownloadDialogLogic& logic() { return *logic_; }
    // "Name|*.a;*.b|All Files (*.*)|*.*||" as a Qt name filter list.
    static QString QtFilter(const std::string& filter);

    void reject() override;
    void accept() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    UiService& ui_;
    QtSurface surface_;
    std::array<QProgressBar*, 3> bars_{};
    QListWidget* messages_ = nullptr;
    std::unique_ptr<DownloadDialogLogic> logic_;
    bool closeWhenStopped_ = false;
};

} // namespace velin

#pragma once
// The rules of the "Software Download" dialog: board selection, "Durchsuchen", "Start Download"
// on a worker thread, "Abbruch Download" and the common end. The widget shows the controls
// (addressed by id) and forwards the operator's clicks; the worker's reports reach the dialog's
// thread as queued calls (questions and message boxes as blocking ones).

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "download/download_job.h"
#include "download/image_files.h"

#include <QObject>

namespace velin {

class ControlSurface;
class UiService;

// What the logic needs from the widget besides its controls.
class DownloadDialogView {
public:
    virtual ~DownloadDialogView() = default;
    virtual void SetBarPosition(int bar, int percent) = 0; // bar 0 ... 2, clipped to 0 ... 100
    // The open-file dialog; the chosen path (Latin-1) or nullopt.
    virtual std::optional<std::string> ChooseFile(const BrowseFilter& filter) = 0;
    // A line was appended to the message list.
    virtual void MessageAdded() {}
    // The worker has ended and its end steps are done.
    virtual void WorkerEnded() {}
};

// Runs one board's download; the default runs the program's own.
// It queues telegrams through the link and reaches the line itself through line.
using DownloadWorker = std::function<bool(Board, CodecLink&, CodecLine&, const std::string& baseName,
                                          const DownloadDevice&, DownloadReporter&)>;
bool RunBoardDownload(Board board, CodecLink& link, CodecLine& line, const std::string& baseName,
                      const DownloadDevice& device, DownloadReporter& reporter);

class DownloadDialogLogic {
public:
    // Made on the dialog's thread, which then serves the worker's reports.
    DownloadDialogLogic(ControlSurface& surface, DownloadDialogView& view, UiService& ui, CodecLink& link,
                        CodecLine& line, const DownloadDevice& device, DownloadWorker worker = RunBoardDownload);
    // A worker still running is stopped and waited for.
    ~DownloadDialogLogic();
    DownloadDialogLogic(const DownloadDialogLogic&) = delete;
    DownloadDialogLogic& operator=(const DownloadDialogLogic&) = delete;

    void OnInit();
    void OnBoardSelected();
    void OnBrowse();
    void OnStart();
    void OnAbort();
    // The program closes: the worker stops as on "Abbruch Download" and asks nothing more.
    void StopForClose();
    // The dialog may close: no worker runs.
    bool CanClose() const { return !worker_.joinable(); }
    bool WorkerRunning() const { return worker_.joinable(); }
    Board SelectedBoard() const;

private:
    class Reporter;
    void WorkerEnded();
    void AddMessage(const std::string& text);

    ControlSurface& surface_;
    DownloadDialogView& view_;
    UiService& ui_;
    CodecLink& link_;
    CodecLine& line_;
    DownloadDevice device_;
    DownloadWorker run_;
    // The queued calls go to it: those still waiting when it is deleted are dropped.
    std::unique_ptr<QObject> receiver_;
    std::unique_ptr<Reporter> reporter_;
    std::jthread worker_; // a stop request is the operator's abort or the dialog's close
    std::atomic<bool> finished_{false};
    std::atomic<bool> closing_{false}; // the logic goes away: questions are not asked any more
};

} // namespace velin

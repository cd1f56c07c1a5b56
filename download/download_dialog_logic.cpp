#include "download/download_dialog_logic.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include "control/control_surface.h"
#include "control/ui_service.h"
#include "download/board_download.h"
#include "res/strings.h"
#include "download/ife_boot.h"
#include "link/codec_line.h"
#include "link/codec_link_interface.h"
#include "res/ids.h"

namespace velin {
namespace {

constexpr int kYes = 6;
constexpr int kNo = 7;

} // namespace

bool RunBoardDownload(Board board, CodecLink& link, CodecLine& line, const std::string& baseName,
                      const DownloadDevice& device, DownloadReporter& reporter)
{
    switch (board) {
    case Board::Ife:
        return BootAndFlash(line, baseName, device, reporter);
    case Board::S0:
        return DownloadS0(link, line, baseName, reporter);
    default:
        return DownloadCodecSet(link, line, baseName, device, FilterOf(board), reporter);
    }
}

// Runs on the worker thread; every call reaches the controls on the dialog's thread.
class DownloadDialogLogic::Reporter : public DownloadReporter {
public:
    explicit Reporter(DownloadDialogLogic& d) : d_(d) {}

    void Message(const std::string& text) override
    {
        Queue([this, text] { d_.AddMessage(text); });
    }
    void Progress(int bar, int percent) override
    {
        Queue([this, bar, percent] { d_.view_.SetBarPosition(bar, percent); });
    }
    void CrcErrors(int count) override
    {
        Queue([this, count] { d_.surface_.SetText(ids::DownloadCrc, std::to_string(count)); });
    }
    // Set by the worker thread when it starts; asked from it only.
    void Watch(std::stop_token stop) { stop_ = std::move(stop); }
    bool Running() const override { return !stop_.stop_requested(); }
    bool Ask(const std::string& question) override
    {
        bool yes = false;
        Block([&] {
            yes = d_.ui_.FreeButtonBox(str::ResetQuestionTitle, question, {{kYes, str::Yes}, {kNo, str::No}}, kYes, kNo) ==
                  kYes;
        });
        return yes;
    }
    void Alert(const std::string& text) override
    {
        Block([&] { d_.ui_.Message(text); });
    }

private:
    template <typename F>
    void Queue(F f)
    {
        QMetaObject::invokeMethod(d_.receiver_.get(), std::move(f), Qt::QueuedConnection);
    }
    // Waits for the dialog's thread; once the dialog goes away nothing is shown any more.
    template <typename F>
    void Block(F f)
    {
        // Looked at here to spare the wait, and again on the dialog's thread, because closing may
        // begin between the two.
        if (d_.closing_.load())
            return;
        // f may be captured by reference because the worker stands still until the call is done.
        // Calling this from the dialog's own thread would deadlock.
        QMetaObject::invokeMethod(
            d_.receiver_.get(),
            [this, &f] {
                if (!d_.closing_.load())
                    f();
            },
            Qt::BlockingQueuedConnection);
    }

    DownloadDialogLogic& d_;
    std::stop_token stop_;
};

DownloadDialogLogic::DownloadDialogLogic(ControlSurface& surface, DownloadDialogView& view, UiService& ui,
                                         CodecLink& link, CodecLine& line, const DownloadDevice& device,
                                         DownloadWorker worker)
    : surface_(surface), view_(view), ui_(ui), link_(link), line_(line), device_(device), run_(std::move(worker)),
      receiver_(std::make_unique<QObject>()), reporter_(std::make_unique<Reporter>(*this))
{
}

DownloadDialogLogic::~DownloadDialogLogic()
{
    closing_ = true;
    worker_.request_stop();
    // The worker may be waiting for a blocking call: serve it until the worker has ended. The
    // loop sleeps between events; the timer only bounds how late the end is noticed.
    while (worker_.joinable() && !finished_.load()) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (worker_.joinable())
        worker_.join();
}

Board DownloadDialogLogic::SelectedBoard() const
{
    // The index is also the Board value: button 3 checked gives Board::Decoder.
    for (int i = 0; i < 5; ++i)
        if (surface_.IsChecked(ids::DownloadBoards[i]))
            return static_cast<Board>(i);
    return Board::Ife;
}

void DownloadDialogLogic::OnInit()
{
    surface_.SetChecked(ids::DownloadBoards[0], true);
    surface_.SetText(ids::DownloadCrc, "0");
    surface_.SetEnabled(ids::DownloadAbort, false);
    for (int bar = 0; bar < 3; ++bar)
        view_.SetBarPosition(bar, 0);
    OnBoardSelected();
}

void DownloadDialogLogic::OnBoardSelected()
{
    Board board = SelectedBoard();
    if (board == Board::S0 && !HasS0Interface(device_)) {
        ui_.Message(str::NoS0Hardware);
        board = Board::Ife;
    }
    // Written for all five, so a refused S0 choice also moves the mark back to the first button.
    for (int i = 0; i < 5; ++i)
        surface_.SetChecked(ids::DownloadBoards[i], i == static_cast<int>(board));
    surface_.SetText(ids::DownloadFileName, DefaultBaseName(board, device_));
    const auto labels = BarLabels(board);
    for (int i = 0; i < 3; ++i)
        surface_.SetText(ids::DownloadBarLabels[i], labels[static_cast<std::size_t>(i)]);
}

void DownloadDialogLogic::OnBrowse()
{
    const auto path = view_.ChooseFile(BrowseFilterOf(SelectedBoard()));
    if (path)
        surface_.SetText(ids::DownloadFileName, BaseNameFromPath(*path));
}

void DownloadDialogLogic::OnStart()
{
    if (worker_.joinable())
        return;
    const auto base = TypedTextOrRefuse(surface_, ui_, ids::DownloadFileName);
    if (!base)
        return;
    const Board board = SelectedBoard();
    surface_.SetText(ids::DownloadCrc, "0");
    for (int bar = 0; bar < 3; ++bar)
        view_.SetBarPosition(bar, 0);
    surface_.ClearItems(ids::DownloadMessages);

    finished_ = false;
    surface_.SetEnabled(ids::DownloadStart, false);
    surface_.SetEnabled(ids::DialogOk, false);
    surface_.SetEnabled(ids::DownloadAbort, true);
    line_.PurgePort();
    worker_ = std::jthread([this, board, base = *base](std::stop_token stop) {
        reporter_->Watch(std::move(stop));
        run_(board, link_, line_, base, device_, *reporter_);
        // The common end: the codec's receiver finds the next start byte again.
        for (int i = 0; i < 256; ++i)
            line_.WriteByte(0x05);
        finished_ = true;
        QMetaObject::invokeMethod(receiver_.get(), [this] { WorkerEnded(); }, Qt::QueuedConnection);
    });
}

void DownloadDialogLogic::OnAbort() { worker_.request_stop(); }

void DownloadDialogLogic::StopForClose()
{
    closing_ = true;
    worker_.request_stop();
}

void DownloadDialogLogic::WorkerEnded()
{
    if (worker_.joinable())
        worker_.join();
    surface_.SetEnabled(ids::DownloadStart, true);
    surface_.SetEnabled(ids::DialogOk, true);
    surface_.SetEnabled(ids::DownloadAbort, false);
    view_.WorkerEnded();
}

void DownloadDialogLogic::AddMessage(const std::string& text)
{
    surface_.AddItem(ids::DownloadMessages, text, 0);
    view_.MessageAdded();
}

} // namespace velin

/*
 * Builds the download dialog's controls in code and hands DownloadDialogLogic what it works with:
 * a surface over this window, this dialog as its view, the link and the worker. Clicks go to the
 * logic, which reaches back through the view methods to move the bars, ask for a file, scroll the
 * messages and report that the worker has ended. OK, Escape and the close box each ask the logic's
 * CanClose first, so the window stays until it allows the close.
 */
#include "ui/download_dialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "res/labels.h"
#include "control/ui_service.h"
#include "link/codec_link.h"
#include "res/ids.h"
#include "res/strings.h"
#include "ui/latin1_text.h"

namespace velin {
namespace {

QString Id(int id) { return QString::number(id); }

// The fourth line from the end goes to the top, as far as the list can scroll: the last four
// lines are always in view.
constexpr int kLinesInView = 4;

} // namespace

DownloadDialog::DownloadDialog(UiService& ui, CCodecLink& link, const DownloadDevice& device, QWidget* parent,
                               DownloadWorker worker)
    : QDialog(parent), ui_(ui), surface_(this)
{
    setObjectName(Id(ids::DownloadDialog));
    setWindowTitle(FromLatin1Bytes(str::DownloadTitle));

    auto* fileGroup = new QGroupBox(FromLatin1Bytes(str::DownloadFileGroup), this);
    auto* fileRow = new QHBoxLayout(fileGroup);
    auto* fileName = new QLineEdit(fileGroup);
    fileName->setObjectName(Id(ids::DownloadFileName));
    fileName->setAccessibleName(FromLatin1Bytes(str::DownloadFileGroup));
    auto* browse = new QPushButton(FromLatin1Bytes(str::BrowseButton), fileGroup);
    browse->setObjectName(Id(ids::DownloadBrowse));
    browse->setAutoDefault(false);
    fileRow->addWidget(fileName, 1);
    fileRow->addWidget(browse);

    auto* boardGroup = new QGroupBox(QStringLiteral("Board"), this);
    auto* boardRow = new QHBoxLayout(boardGroup);
    auto* radios = new QButtonGroup(this);
    const char* boardNames[5] = {"IFE", "Codec", "Encoder", "Decoder", "S0"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(boardNames[i]), boardGroup);
        r->setObjectName(Id(ids::DownloadBoards[i]));
        r->setAccessibleName(r->text());
        radios->addButton(r, i);
        boardRow->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] { logic_->OnBoardSelected(); });
    }

    auto* start = new QPushButton(FromLatin1Bytes(str::DownloadStartButton), this);
    start->setObjectName(Id(ids::DownloadStart));
    // Enter starts the download. The other push buttons give up autoDefault, which buttons in a
    // dialog otherwise have, so that focus on one of them does not make it the default.
    start->setDefault(true);
    auto* abort = new QPushButton(FromLatin1Bytes(str::DownloadAbortButton), this);
    abort->setObjectName(Id(ids::DownloadAbort));
    abort->setAutoDefault(false);
    abort->setEnabled(false);

    auto* barGrid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(Id(ids::DownloadBarLabels[i]));
        auto* bar = new QProgressBar(this);
        bar->setObjectName(Id(ids::DownloadBars[i]));
        bar->setRange(0, 100);
        bar->setValue(0);
        label->setBuddy(bar);
        barGrid->addWidget(label, i, 0);
        barGrid->addWidget(bar, i, 1);
        bars_[static_cast<std::size_t>(i)] = bar;
    }
    auto* crcLabel = new QLabel(QStringLiteral("CRC Errors"), this);
    auto* crc = new QLineEdit(QStringLiteral("0"), this);
    crc->setObjectName(Id(ids::DownloadCrc));
    crc->setReadOnly(true);
    crc->setAccessibleName(crcLabel->text());
    crcLabel->setBuddy(crc);
    barGrid->addWidget(crcLabel, 3, 0);
    barGrid->addWidget(crc, 3, 1);

    messages_ = new QListWidget(this);
    messages_->setObjectName(Id(ids::DownloadMessages));
    messages_->setAccessibleName(FromLatin1Bytes(str::DownloadMessagesName));
    auto* ok = new QPushButton(QText(label::Ok), this);
    ok->setObjectName(Id(ids::DialogOk));
    ok->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(fileGroup, 1);
    auto* actions = new QVBoxLayout;
    actions->addWidget(start);
    actions->addWidget(abort);
    top->addLayout(actions);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(boardGroup);
    layout->addLayout(barGrid);
    layout->addWidget(messages_, 1);
    layout->addLayout(bottom);
    resize(520, 420);

    // The controls the logic works on all exist by now. OnInit comes last, once the logic is
    // stored and the buttons are connected, so whatever it calls back finds logic_ and bars_ set.
    logic_ = std::make_unique<DownloadDialogLogic>(surface_, *this, ui, link, link, device, std::move(worker));
    connect(browse, &QPushButton::clicked, this, [this] { logic_->OnBrowse(); });
    connect(start, &QPushButton::clicked, this, [this] { logic_->OnStart(); });
    connect(abort, &QPushButton::clicked, this, [this] { logic_->OnAbort(); });
    connect(ok, &QPushButton::clicked, this, &DownloadDialog::accept);
    logic_->OnInit();
}

// The logic goes first: it waits for a running worker, which still reports to the controls.
DownloadDialog::~DownloadDialog() { logic_.reset(); }

void DownloadDialog::SetBarPosition(int bar, int percent)
{
    // A bar number outside 0 to 2 is ignored. The percentage is clamped because QProgressBar
    // ignores a value outside its range: 104 shows as 100 instead of leaving the bar where it was.
    if (bar >= 0 && bar < 3)
        bars_[static_cast<std::size_t>(bar)]->setValue(std::clamp(percent, 0, 100));
}

QString DownloadDialog::QtFilter(const std::string& filter)
{
    // Names and patterns alternate, and the empty parts left by the closing bars are dropped.
    // "Name|*.a;*.b|All Files (*.*)|*.*||" gives four parts and so "Name (*.a *.b);;All Files
    // (*.*)". A last name without patterns is left out.
    const QStringList parts = QString::fromLatin1(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that already shows its patterns keeps them as they stand.
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> DownloadDialog::ChooseFile(const BrowseFilter& filter)
{
    const QString qtFilter = QtFilter(filter.filter);
    const QString suffix = QString::fromLatin1(filter.defaultExtension);
    std::optional<QString> chosen;
    if (chooseFileHook) {
        chosen = chooseFileHook(qtFilter, suffix);
    } else {
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(qtFilter);
        dialog.setDefaultSuffix(suffix);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    if (!chosen)
        return std::nullopt;
    // The path must fit Latin-1, the form in which texts reach the core. If it does not, the user
    // gets a message and the caller an empty result, the same as for a cancelled choice.
    const auto bytes = Latin1Bytes(*chosen);
    if (!bytes)
        ui_.Message(str::TextNotLatin1);
    return bytes;
}

void DownloadDialog::MessageAdded()
{
    const int count = messages_->count();
    if (count == 0)
        return;
    // With 10 lines, item 6 goes to the top and items 6 to 9 show; with four or fewer it is item
    // 0.
    messages_->scrollToItem(messages_->item(std::max(0, count - kLinesInView)), QAbstractItemView::PositionAtTop);
}

// The end of a worker closes the dialog only if CloseWhenStopped asked for it; after an ordinary
// run the window stays open.
void DownloadDialog::WorkerEnded()
{
    // Also reached from the logic's destructor, which serves the worker's last calls: the
    // logic is already gone then, and so is the need to close.
    if (closeWhenStopped_ && logic_)
        reject();
}

void DownloadDialog::CloseWhenStopped()
{
    // Set before the stop, so that a worker ending during StopForClose already finds it. If none
    // is running any more, the check below closes at once; otherwise WorkerEnded does it later.
    closeWhenStopped_ = true;
    logic_->StopForClose();
    if (logic_->CanClose())
        reject();
}

void DownloadDialog::reject()
{
    // QDialog sends Escape here. logic_ is used unchecked, so this must not be called once the
    // destructor has reset it; WorkerEnded tests for that.
    if (logic_->CanClose())
        QDialog::reject();
}

void DownloadDialog::accept()
{
    if (logic_->CanClose())
        QDialog::accept();
}

void DownloadDialog::closeEvent(QCloseEvent* event)
{
    // Refused ahead of QDialog's own handling: ignoring the event is what keeps the window open.
    if (!logic_->CanClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace velin

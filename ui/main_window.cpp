#include "ui/main_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "app/timing.h"
#include "ui/about_box.h"
#include "ui/latin1_text.h"
#include "control/system_panel.h"
#include "res/ids.h"
#include "res/menus.h"
#include "ui/caption_bar.h"
#include "ui/caption_rules.h"
#include "ui/desktop_notifier.h"
#include "calls/desktop_alerts.h"
#include "ui/help_window.h"
#include "ui/qt_surface.h"
#include "ui/qt_access_list_dialogs.h"
#include "ui/qt_download_dialogs.h"
#include "ui/qt_params_dialogs.h"
#include "ui/qt_phone_book_dialogs.h"
#include "ui/qt_settings_dialogs.h"
#include "ui/qt_ui_service.h"
#include "ui/status_bars.h"
#include "ui/status_panel.h"
#include "ui/system_panel_dialog.h"
#include "ui/ui_resources.h"

namespace velin {

namespace {

Rect ToRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// A stored position from a screen that is no longer there would put the frameless window out
// of reach, caption and all: then the window starts at the primary screen's top left instead.
QPoint ReachablePosition(QPoint stored, int width, int captionHeight)
{
    const QRect caption(stored, QSize(std::max(width, 1), std::max(captionHeight, 1)));
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        if (screen->availableGeometry().intersects(caption))
            return stored;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        return primary->availableGeometry().topLeft();
    return stored;
}

} // namespace

MainWindow::MainWindow(AppContext& app, const Clock* clock, MessageBoxes* boxes, DialogRunners dialogs)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), app_(app), clock_(clock ? *clock : steadyClock_)
{
    InitUiResources();
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/images/app_icon.png")));

    caption_ = new CaptionBar(this);
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    menuBar_->setNativeMenuBar(false);
    menuBar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The panel keeps its own size; the window shows as much of it as its height allows.
    panelArea_ = new QWidget(this);
    panelArea_->setObjectName(QStringLiteral("panelArea"));
    panelArea_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    panelArea_->setMinimumSize(0, 0);
    panel_ = new StatusPanel(panelArea_);
    networkBar_ = new NetworkStatusBar(this);
    networkBar_->hide();
    statusBar_ = new MainStatusBar(this);
    statusBar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(menuBar_);
    layout->addWidget(panelArea_, 1);
    layout->addWidget(networkBar_);
    layout->addWidget(statusBar_);

    ensurePolished();
    panel_->SetBarAllowance(statusBar_->sizeHint().height());

    surface_ = std::make_unique<QtSurface>(panel_, std::vector<QWidget*>{statusBar_, networkBar_});
    surface_->SetRepaintHook([this](int id) {
        if (id == ids::PanePcLink || id == ids::PaneLineState || id == ids::PaneNetwork)
            RefreshStatusBars();
    });
    ui_ = std::make_unique<QtUiService>(this, app_.profile, clock_, boxes);
    if (!dialogs.phoneBook)
        dialogs.phoneBook = (phoneBookDialogs_ = std::make_unique<QtPhoneBookDialogs>(this, *ui_)).get();
    if (!dialogs.params)
        dialogs.params = (paramsDialogs_ = std::make_unique<QtParamsDialogs>(this, *ui_, *dialogs.phoneBook)).get();
    if (!dialogs.settings)
        dialogs.settings = (settingsDialogs_ = std::make_unique<QtSettingsDialogs>(this, *ui_)).get();
    if (!dialogs.download)
        dialogs.download = (downloadDialogs_ = std::make_unique<QtDownloadDialogs>(this, *ui_)).get();
    if (!dialogs.accessList)
        dialogs.accessList = (accessListDialogs_ = std::make_unique<QtAccessListDialogs>(this)).get();

    // The link calls this from its threads: hand the id to the GUI thread as a queued call.
    const QPointer<MainWindow> guard(this);
    auto post = [this, guard](int id) {
        QMetaObject::invokeMethod(
            this,
            [guard, id] {
                if (guard && guard->frame_)
                    guard->frame_->OnCommand(id);
            },
            Qt::QueuedConnection);
    };
    frame_ = std::make_unique<CMainFrame>(app_, *surface_, *ui_, *this, clock_, post, dialogs);
    frame_->systemPanel().SetViewFactory(SystemPanelDialogFactory(this));
    notifier_ = std::make_unique<DesktopNotifier>();
    frame_->alerts().SetSink(notifier_.get());

    ui_->SetTimerHandler([this](int id) {
        if (frame_)
            frame_->OnTimer(id);
    });
    ui_->SetCloseHandler([this] { CloseForGood(); });

    // The window starts with the template's menu, as frames do; OnCreate may replace it. Its
    // height stays what it is now, so that the panel does not move when the menu changes.
    SetMenu(2, false);
    menuBar_->setFixedHeight(menuBar_->sizeHint().height());

    connect(panel_, &StatusPanel::command, this, [this](int id) {
        if (!frame_)
            return;
        frame_->OnCommand(id);
        RefreshIdle();
    });
    connect(caption_, &CaptionBar::minimiseRequested, this, &QWidget::showMinimized);
    connect(caption_, &CaptionBar::closeRequested, this, &QWidget::close);

    idleTimer_.setInterval(Times().idleRefresh);
    connect(&idleTimer_, &QTimer::timeout, this, &MainWindow::RefreshIdle);
}

MainWindow::~MainWindow()
{
    // The frame goes first: it closes the link, whose threads post to this window.
    if (frame_)
        frame_->alerts().SetSink(nullptr);
    frame_.reset();
    notifier_.reset();
    accessListDialogs_.reset();
    downloadDialogs_.reset();
    settingsDialogs_.reset();
    paramsDialogs_.reset();
    phoneBookDialogs_.reset();
    ui_.reset();
}

bool MainWindow::Create()
{
    const QFontMetrics fm(font());
    const int baseX = fm.averageCharWidth();
    const int baseY = fm.height();
    QRect screenRect(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen())
        screenRect = s->geometry();
    const CMainFrame::InitialGeometry g = CMainFrame::CreationGeometry(app_.profile, baseX, baseY, BorderWidth(),
                                                                        screenRect.width(), screenRect.height());
    SetTitle(g.title);
    const QPoint at = ReachablePosition(QPoint(g.left, g.top), g.width, caption_->sizeHint().height());
    MoveFrame(at.x(), at.y(), g.width, g.height);
    // Shown before OnCreate: a message or dialog of the link set-up stands over the window
    // it belongs to, not over an empty desktop.
    show();
    const bool ok = frame_->OnCreate();
    RefreshIdle();
    idleTimer_.start();
    return ok;
}

HelpWindow* MainWindow::Help() const
{
    return help_;
}

QAction* MainWindow::MenuAction(int id) const
{
    const QString name = QString::number(id);
    for (const QPointer<QMenu>& menu : menus_) {
        if (!menu)
            continue;
        for (QAction* a : menu->actions())
            if (a->objectName() == name)
                return a;
    }
    return nullptr;
}

void MainWindow::UpdateMenu(QMenu* menu)
{
    if (!frame_ || !menu)
        return;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        a->setEnabled(frame_->OnUpdateCommand(a->data().toInt()));
    }
}

void MainWindow::RefreshIdle()
{
    if (!frame_)
        return;
    RefreshStatusBars();
    for (int id : StatusPanel::IdleUpdatedControls())
        surface_->SetEnabled(id, frame_->OnUpdateCommand(id));
}

Rect MainWindow::FrameRect() const
{
    return ToRect(frameGeometry());
}

Rect MainWindow::ControlRect(int id) const
{
    QWidget* w = surface_->Find(id);
    if (!w)
        return {};
    LayOutNow();
    return ToRect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

void MainWindow::LayOutNow() const
{
    // Geometry is needed before the window is first shown, when Qt would lay out only later;
    // polishing first gives the sizes the shown window will have. The panel takes the size its
    // contents ask for (the captions of the settings may have changed it).
    ensurePolished();
    panel_->resize(panel_->sizeHint());
    panel_->layout()->activate();
    layout()->activate();
    layout()->setGeometry(rect());
}

int MainWindow::BorderWidth() const
{
    // Frameless: the window's edge is its content's edge.
    return 0;
}

void MainWindow::MoveFrame(int left, int top, int width, int height)
{
    setFixedSize(std::max(width, 1), std::max(height, 1));
    move(left, top);
    LayOutNow();
}

bool MainWindow::IsMinimised() const
{
    return isMinimized();
}

void MainWindow::ShowNetworkBar(bool on)
{
    networkBar_->setVisible(on);
    LayOutNow();
}

void MainWindow::SetMenu(int variant, bool reduced)
{
    menuBar_->clear();
    for (QPointer<QMenu>& menu : menus_)
        if (menu)
            menu->deleteLater();
    menus_.clear();
    menuVariant_ = variant;
    menuReduced_ = reduced;

    for (const menus::Popup& popup : menus::MenuFor(variant, reduced)) {
        QMenu* menu = menuBar_->addMenu(FromLatin1Bytes(popup.text));
        menu->setObjectName(AccessibleText(FromLatin1Bytes(popup.text)));
        menus_.emplace_back(menu);
        for (const menus::MenuItem& item : popup.items) {
            if (item.separator()) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(FromLatin1Bytes(item.text));
            a->setObjectName(QString::number(item.id));
            a->setData(item.id);
            a->setEnabled(!item.greyed && frame_ && frame_->OnUpdateCommand(item.id));
            const int id = item.id;
            connect(a, &QAction::triggered, this, [this, id] {
                if (frame_)
                    frame_->OnCommand(id);
            });
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    }
    menuBar_->update();
}

void MainWindow::SetTitle(const std::string& title)
{
    const QString t = FromLatin1Bytes(title);
    caption_->SetTitle(t);
    setWindowTitle(PlainCaptionTitle(t));
}

void MainWindow::RefreshCaption()
{
    if (frame_)
        caption_->SetCountdown(frame_->shutdown().CaptionRemaining(), frame_->shutdown().Time());
}

void MainWindow::RefreshStatusBars()
{
    if (!frame_)
        return;
    statusBar_->SetLineState(FromLatin1Bytes(frame_->connection().LineStateText()));
    statusBar_->SetPcLink(FromLatin1Bytes(frame_->connection().PcLinkText()));
    networkBar_->SetNetworkText(FromLatin1Bytes(frame_->connection().NetworkText()));
}

void MainWindow::SetWindowEnabled(bool on)
{
    setEnabled(on);
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // A close request goes through the frame, which stores the position, may hang up first and
    // then closes the window for good.
    if (!closingForGood_ && frame_ && !inOnClose_) {
        inOnClose_ = true;
        frame_->OnClose();
        inOnClose_ = false;
    }
    if (!closingForGood_) {
        e->ignore();
        return;
    }
    idleTimer_.stop();
    if (help_)
        help_->close();
    e->accept();
    emit closed();
}

void MainWindow::CloseForGood()
{
    if (closingForGood_)
        return;
    closingForGood_ = true;
    // Inside closeEvent the pending event is accepted on return; otherwise close now.
    if (!inOnClose_)
        close();
}

void MainWindow::OpenHelp()
{
    if (!help_)
        help_ = new HelpWindow(this); // a window of its own, owned by this one
    help_->Open(QFile::decodeName(QByteArray::fromStdString(app_.helpPath)));
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::OpenAbout()
{
    AboutBoxValues values;
    values.deviceFlags = frame_->status().deviceFlags;
    values.versionIfeMajor = frame_->status().versionIfeMajor;
    values.versionIfeMinor = frame_->status().versionIfeMinor;
    values.versionS0Major = frame_->status().versionS0Major;
    values.versionS0Minor = frame_->status().versionS0Minor;
    values.codecSoftware = frame_->status().codecSoftware;
    CAboutBox box(values, this);
    box.exec();
}

} // namespace velin

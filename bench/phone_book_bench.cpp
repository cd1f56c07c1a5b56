// The PC phone book at scale: the program's main window on the simulator with a phone book of
// 100,000 partners (or the count given). Prints the load and sort time of the file, the time the
// "Telefonbuch" dialog takes from the menu command until it is painted, the partner drop-down's
// opening (first, and again with the file unchanged), and the program's resident memory with the
// dialog open. Goals: the dialog open in under 300 ms, resident memory under 80 MB.
//
//   build/bench/bench_phone_book [entries]     (default 100000; QT_QPA_PLATFORM=offscreen without a display)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

#include "app/app_context.h"
#include "app/parse_number.h"
#include "phonebook/phone_book.h"
#include "res/ids.h"
#include "settings/settings_dialogs.h"
#include "sim/codec_sim.h"
#include "ui/main_window.h"
#include "ui/qt_message_boxes.h"
#include "ui/qt_surface.h"
#include "ui/qt_ui_service.h"

using namespace velin;
using BenchClock = std::chrono::steady_clock;

namespace {

double Ms(BenchClock::time_point since) { return std::chrono::duration<double, std::milli>(BenchClock::now() - since).count(); }

// A field of /proc/self/status in MB (VmRSS, VmHWM).
double StatusMb(const std::string& field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return ParseLeadingInt(line.substr(field.size() + 1), 0, 1 << 30).value_or(0) / 1024.0;
    return 0;
}

// Records in no order, with names of 5 to 20 Latin-1 letters (umlauts, both cases, repeats).
void WritePhoneBook(const std::string& path, int count)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xE4\xF6\xFC\xC4\xD6\xDC\xDF ";
    std::mt19937 random(19);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string record(kPhoneBookRecordSize, '\0');
    for (int i = 0; i < count; ++i) {
        std::fill(record.begin(), record.end(), '\0');
        const std::string prefix = "0" + std::to_string(random() % 9000 + 100);
        const std::string number = std::to_string(random() % 9000000 + 1000000);
        std::string name;
        const int length = 5 + static_cast<int>(random() % 16);
        for (int k = 0; k < length; ++k)
            name += kLetters[random() % (sizeof kLetters - 1)];
        record.replace(0, prefix.size(), prefix);
        record.replace(21, number.size(), number);
        record.replace(147, name.size(), name);
        out.write(record.data(), static_cast<std::streamsize>(record.size()));
    }
}

// Qt's boxes, with the messages dropped: nothing waits for a click.
class SilentMessages : public QtMessageBoxes {
public:
    SilentMessages() : QtMessageBoxes(nullptr) {}
    void Message(const std::string&) override {}
};

bool Pump(QtUiService& ui, const std::function<bool()>& pred, int ms) { return ui.PumpUntil(pred, ms); }

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? static_cast<int>(ParseLeadingInt(argv[1], 1, 10'000'000).value_or(100'000)) : 100'000;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    AppContext app;
    app.programDirectory = dir.path().toStdString();
    app.settingsPath = app.programDirectory + "/rozadediz.ini";
    app.profile.SetPath(app.settingsPath);
    const std::string path = app.programDirectory + "/velin.nrs";
    WritePhoneBook(path, count);
    // A phone book as the operator has it, not written in the last seconds: a file that fresh
    // would be read again on every use, as its time may not show a change made just after.
    const auto written = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, written - std::chrono::hours(1));

    auto start = BenchClock::now();
    sim::CodecSimulator codec;
    std::string error;
    if (!codec.Start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", error.c_str());
        return 1;
    }
    codec.InstallDeviceModel();
    app.profile.WriteString("Ports", "Codec1Port", codec.SlavePath());
    const double before = StatusMb("VmRSS");
    {
        SilentMessages boxes;
        SettingsDialogs cancelledSettings; // a missing port does not open the configuration
        MainWindow window(app, nullptr, &boxes, DialogRunners{.settings = &cancelledSettings});
        if (!window.Create())
            return 1;
        window.show();
        if (!Pump(window.Ui(), [&] { return window.Frame().connection().IsCodecReady() == 1; }, 10000)) {
            std::fprintf(stderr, "the program did not reach the simulator\n");
            return 1;
        }
        std::printf("program connected to the simulator: resident %.1f MB\n", StatusMb("VmRSS"));

        // The partner drop-down, as the operator opens it: the fill and the popup's layout.
        auto* partner = qobject_cast<QComboBox*>(window.Surface().Find(ids::PartnerList));
        for (const char* which : {"first", "again"}) {
            start = BenchClock::now();
            partner->showPopup();
            QApplication::processEvents();
            std::printf("partner drop-down (%s): %d items, open %.1f ms, resident %.1f MB\n", which, partner->count(),
                        Ms(start), StatusMb("VmRSS"));
            partner->hidePopup();
            QApplication::processEvents();
        }

        start = BenchClock::now();
        window.Frame().OnCommand(ids::PartnerListDropDown);
        std::printf("partner list fill (the drop-down's notification alone): %.1f ms\n", Ms(start));

        // "PC" of the phone book menu until the dialog is painted; then it is cancelled.
        double openMs = 0, rss = 0;
        int items = 0;
        start = BenchClock::now();
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            dialog->repaint();
            openMs = Ms(start);
            if (auto* list = dialog->findChild<QListView*>(QString::number(ids::PhoneBookEntries)))
                items = list->model()->rowCount();
            rss = StatusMb("VmRSS");
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        window.Frame().OnCommand(ids::CmdPcPhoneBook);
        std::printf("phone book dialog: %d items, open %.1f ms (goal < 300 ms)\n", items, openMs);
        std::printf("resident memory with the dialog open: %.1f MB (before the window %.1f MB; goal < 80 MB)\n", rss,
                    before);
    }
    std::printf("peak resident memory: %.1f MB\n", StatusMb("VmHWM"));
    start = BenchClock::now();
    {
        PhoneBookList list;
        list.Load(path);
        std::printf("phone book file alone: %d entries, load and sort %.1f ms\n", static_cast<int>(list.size()), Ms(start));
    }
    codec.Stop();
    return 0;
}

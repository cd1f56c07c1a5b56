// A write that fails (a full disk, a file size limit) leaves every file the program writes as
// it was, byte for byte, and says so where the file has a message; no temporary file is left.
// The failure is RLIMIT_FSIZE with SIGXFSZ ignored, which binds every user.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

#include "app/file_writer.h"
#include "app/profile.h"
#include "net/access_list.h"
#include "sharing/network_sharing.h"
#include "phonebook/phone_book.h"
#include "res/ids.h"
#include "res/strings.h"
#include "settings/program_config_dialog.h"
#include "support/frame_fixture.h"
#include "support/sim_fixture.h"

namespace velin {
namespace {

// While it lives, no file of this process (and of a child started meanwhile) grows beyond
// bytes: such a write fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_DFL;
};

constexpr rlim_t kLimit = 16;  // every new contents below is longer

std::string Slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

void Put(const QString& path, const std::string& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

QStringList Leftovers(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).filter(".tmp-");
}

const std::string kIni =
    "[Settings]\nMainX=10\nMainY=20\n; a note of the operator\nkein Schl\xFCssel\n"
    "[Ports]\nCodec1Port=COM2:\nCodec1Rate=19200\n[Extended]\nCallLog=1\n[Fremd]\nKey=Value\n";

struct WriterCase {
    const char* name;
    const char* file;
    // Writes new contents to dir/file; false when it reported the failure.
    std::function<bool(const QString& dir, std::string& error)> write;
    bool givesReason = true;  // the phone book and the copy fail silently, as described
};

TEST(FailedWrite, EveryWriterKeepsTheOldFileWhole)
{
    const std::string oldBytes = kIni;
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath("telos.cfg");
    const std::string cfg(129, '\xCF');
    Put(source, cfg);
    const WriterCase cases[] = {
        {"settings", "rozadediz.ini",
         [](const QString& dir, std::string& error) {
             Profile p(dir.toStdString() + "/rozadediz.ini");
             const bool ok = p.WriteInt("Settings", "MainY", 0);
             error = p.lastError();
             return ok;
         }},
        {"phone book", "velin.nrs",
         [](const QString& dir, std::string&) {
             PhoneBookList list;
             auto e = std::make_unique<PhoneBookEntry>();
             e->name = "Neuer Partner";
             e->numbers[0] = "0301234567";
             list.Append(std::move(e));
             return list.Save(dir.toStdString() + "/velin.nrs");
         },
         false},
        {"IP.ADR", "IP.ADR",
         [](const QString& dir, std::string& error) {
             CAccessList list;
             CIPAdresse a;
             a.SetOctets(192, 168, 1, 20);
             a.name = "Regie 2";
             a.permitted = 1;
             list.Insert(a);
             const IoResult saved = list.Save(dir.toStdString() + "/IP.ADR");
             error = saved.reason();
             return saved.ok();
         }},
        {"configuration copy", "telos.cfg",
         [&](const QString& dir, std::string&) {
             EXPECT_EQ(AdoptConfigurationFile(source.toStdString(), dir.toStdString()), "telos.cfg");
             return Slurp(dir + "/telos.cfg") == cfg;
         },
         false},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(c.file);
        Put(path, oldBytes);
        std::string error;
        bool ok = false;
        {
            FileSizeLimit limit(kLimit);
            ok = c.write(dir.path(), error);
        }
        EXPECT_FALSE(ok);
        if (c.givesReason) {
            EXPECT_FALSE(error.empty());
        }
        EXPECT_EQ(Slurp(path), oldBytes);
        EXPECT_TRUE(Leftovers(dir.path()).isEmpty()) << Leftovers(dir.path()).join(' ').toStdString();
        // Without the limit the same write goes through, so the failure was the limit's.
        EXPECT_TRUE(c.write(dir.path(), error)) << error;
        EXPECT_NE(Slurp(path), oldBytes);
    }
}

TEST(FailedWrite, ReplacingKeepsTheModeAndWritesThroughALinkToTheFile)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.nrs");
    Put(real, "old");
    ::chmod(real.toLocal8Bit().constData(), 0640);
    ASSERT_EQ(::symlink("real.nrs", dir.filePath("link.nrs").toLocal8Bit().constData()), 0);
    const IoResult replaced = ReplaceFile(dir.filePath("link.nrs").toStdString(), "new contents");
    ASSERT_TRUE(replaced.ok()) << replaced.reason();
    EXPECT_EQ(Slurp(real), "new contents");
    EXPECT_TRUE(QFileInfo(dir.filePath("link.nrs")).isSymLink());
    struct stat st {};
    ASSERT_EQ(::stat(real.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Something that is not a regular file is never replaced.
    ASSERT_EQ(::mkfifo(dir.filePath("fifo").toLocal8Bit().constData(), 0644), 0);
    const IoResult refused = ReplaceFile(dir.filePath("fifo").toStdString(), "x");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason(), str::FileReasonNotRegular);
    EXPECT_FALSE(QFileInfo(dir.filePath("fifo")).isFile());
}

// The operator hears of it: the settings' and the access list's own messages.
class FailedWriteMessages : public testing::FrameFixture {
protected:
    class AcceptingUi : public testing::ScriptedUi {
    public:
        bool RunAccessListDialog(CAccessList&) override { return true; }
    };
    void SetUp() override
    {
        FrameFixture::SetUp();
        Put(QString::fromStdString(app.settingsPath), kIni);
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir.path());  // IP.ADR lies in the current directory
        Put(dir.filePath(kAccessListFile), std::string(2, '\0'));
        frame = std::make_unique<CMainFrame>(app, surface, acceptingUi, window, clock, posts.Callback(),
                                             acceptingUi.Runners());
    }
    void TearDown() override
    {
        frame.reset();
        QDir::setCurrent(previous_);
        FrameFixture::TearDown();
    }
    AcceptingUi acceptingUi;
    QString previous_;
};

TEST_F(FailedWriteMessages, SettingsAndAccessListSayTheyWereNotSaved)
{
    {
        FileSizeLimit limit(kLimit);
        surface.SetChecked(ids::ExpandCheck, true);
        frame->Expand();
        CIPAdresse a;
        a.SetOctets(10, 0, 0, 1);
        a.name = "Studio";
        frame->sharing().accessList.Insert(a);
        frame->sharing().OnAccessListCommand();
    }
    ASSERT_EQ(acceptingUi.messages.size(), 2u);
    const std::string settingsHead = str::SettingsWriteFailed.substr(0, str::SettingsWriteFailed.find('\n'));
    EXPECT_EQ(acceptingUi.messages[0].rfind(settingsHead, 0), 0u) << acceptingUi.messages[0];
    EXPECT_NE(acceptingUi.messages[0].find(app.settingsPath), std::string::npos);
    EXPECT_EQ(acceptingUi.messages[1].rfind(str::AccessListSaveFailed, 0), 0u) << acceptingUi.messages[1];
    EXPECT_EQ(Slurp(QString::fromStdString(app.settingsPath)), kIni);
    EXPECT_EQ(Slurp(dir.filePath(kAccessListFile)), std::string(2, '\0'));
}

// The program itself, started on a settings file it cannot grow: the INI keeps every line.
class FullDiskProgram : public test::SimFixture {};

// True once the program holds the port: opening it is refused, or (for root) TIOCEXCL is set.
bool PortHeld(const std::string& port)
{
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY;
    int excl = 0;
    const bool held = ::ioctl(fd, TIOCGEXCL, &excl) == 0 && excl == 1;
    ::close(fd);
    return held;
}

TEST_F(FullDiskProgram, SettingsFileKeepsItsSectionsAndUnknownLines)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("studio.ini");
    const std::string ini = "[Settings]\nMainX=10\nMainY=20\nExpand=0\n; a note of the operator\nkein Schl\xFCssel\n"
                            "[Ports]\nCodec1Port=" + slave + "\nCodec1Rate=9600\nCodec1Parity=1\n"
                            "[Extended]\nCallLog=0\nCloseConnOnExit=0\n[Fremd]\nKey=Value\n";
    Put(settings, ini);
    std::unique_ptr<test::ChildProcess> program;
    {
        FileSizeLimit limit(64);  // below the INI's size: no rewrite of it can be complete
        program = std::make_unique<test::ChildProcess>(
            std::vector<std::string>{test::BuildPath("rozadediz"), settings.toStdString()},
            test::ProcessOptions{{"QT_QPA_PLATFORM=offscreen", "ROZADEDIZ_HOME=" + dir.path().toStdString(),
                                  "XDG_CONFIG_HOME=" + dir.filePath("config").toStdString()}});
    }
    ASSERT_TRUE(program->started());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!PortHeld(slave) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(PortHeld(slave)) << "the program never took the port: " << program->Stderr();
    program->Signal(SIGTERM);  // the close writes the window's position
    EXPECT_EQ(program->Wait(15000), 0) << program->Stderr();
    EXPECT_EQ(Slurp(settings), ini);
    EXPECT_TRUE(Leftovers(dir.path()).isEmpty()) << Leftovers(dir.path()).join(' ').toStdString();
}

} // namespace
} // namespace velin

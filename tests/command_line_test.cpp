// Start-up: the command line, the program directory, the further instances.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "app/app_context.h"
#include "app/command_line.h"
#include "app/instances.h"
#include "app/program_paths.h"
#include "support/sim_fixture.h"

namespace {

using namespace velin;
using ArgLists = std::vector<std::vector<std::string>>;

// No test creates these paths, so the expected results are worked out from the text alone.
const std::string kProg = "/opt/prog";
const std::string kDefault = "/home/op/.config/rozadediz/rozadediz.ini";

TEST(CommandLine, ChoosesSettingsInstanceAndMenu)
{
    // One row holds the arguments and all that follows from them: the settings file, the menu and
    // switch flags, this instance's number, the total, and an argument list for each further
    // instance to start.
    struct Case {
        std::vector<std::string> args;
        std::string settings;
        int fullMenu, lv, rpk, number, count;
        ArgLists start;
    };
    // Arguments without a switch are joined by blanks into one file name. A bare name goes into
    // the program directory and one with a slash stays as written; after "x|" even a bare name
    // stays as written, and the full menu is off. /A3 makes this instance 1 of 3 and lists the
    // starts of 2 and 3. "/i2 3" is instance 2 of 3 with a file ending in _2, and it lists no
    // starts. /LV and /lv count, but the mixed /Lv does not.
    const Case cases[] = {
        {{}, kDefault, 1, 0, 0, 1, 1, {}},
        {{"   "}, kDefault, 1, 0, 0, 1, 1, {}},
        {{"setup.ini"}, kProg + "/setup.ini", 1, 0, 0, 1, 1, {}},
        {{"my", "setup.ini"}, kProg + "/my setup.ini", 1, 0, 0, 1, 1, {}},
        {{"/home/op/a.ini"}, "/home/op/a.ini", 1, 0, 0, 1, 1, {}},
        {{"sub/a.ini"}, "sub/a.ini", 1, 0, 0, 1, 1, {}},
        {{"x|/home/op/a.ini"}, "/home/op/a.ini", 0, 0, 0, 1, 1, {}},
        {{"x|setup.ini"}, "setup.ini", 0, 0, 0, 1, 1, {}},
        {{"x|"}, kDefault, 0, 0, 0, 1, 1, {}},  // names no file: the default rather than nothing
        {{"/A3"}, kProg + "/rozadediz.ini", 1, 0, 0, 1, 3, {{"/i2", "3"}, {"/i3", "3"}}},
        {{"/a1"}, kProg + "/rozadediz.ini", 1, 0, 0, 1, 1, {}},
        {{"/A"}, kProg + "/rozadediz.ini", 1, 0, 0, 1, 1, {}},
        {{"/A0"}, kProg + "/rozadediz.ini", 1, 0, 0, 1, 1, {}},
        {{"/i2", "3"}, kProg + "/rozadediz_2.ini", 1, 0, 0, 2, 3, {}},
        {{"/i2 3"}, kProg + "/rozadediz_2.ini", 1, 0, 0, 2, 3, {}},
        {{"/I3"}, kProg + "/rozadediz_3.ini", 1, 0, 0, 3, 1, {}},
        {{"/i9", "8"}, kProg + "/rozadediz_9.ini", 1, 0, 0, 9, 8, {}},
        {{"/i1"}, kProg + "/rozadediz.ini", 1, 0, 0, 1, 1, {}},
        {{"/i0"}, kProg + "/rozadediz.ini", 1, 0, 0, 1, 1, {}},
        {{"/I"}, kProg + "/rozadediz.ini", 1, 0, 0, 1, 1, {}},
        {{"/i2", "/LV"}, kProg + "/rozadediz_2.ini", 1, 1, 0, 2, 1, {}},
        {{"/LV", "/RPKBT"}, kDefault, 1, 1, 1, 1, 1, {}},
        {{"/rpkbt"}, kDefault, 1, 0, 1, 1, 1, {}},
        {{"/Lv"}, kDefault, 1, 0, 0, 1, 1, {}},  // the switches are case-sensitive
        {{"/A2", "/lv"}, kProg + "/rozadediz.ini", 1, 1, 0, 1, 2, {{"/i2", "2"}}},
        {{"/x"}, kDefault, 1, 0, 0, 1, 1, {}},
        {{"/"}, kDefault, 1, 0, 0, 1, 1, {}},
        // A path is no switch: the first switch decides, the path is not used.
        {{"/home/op/a.ini", "/LV"}, kDefault, 1, 1, 0, 1, 1, {}},
        {{"/home/LV/a.ini"}, "/home/LV/a.ini", 1, 0, 0, 1, 1, {}},
    };
    for (const Case& c : cases) {
        // The brackets keep the argument limits visible in a failure message: "/i2" and "3" show
        // as [/i2][3], the single argument as [/i2 3].
        std::string shown;
        for (const std::string& a : c.args)
            shown += "[" + a + "]";
        const StartOptions o = ParseCommandLine(c.args, kProg, kDefault);
        EXPECT_EQ(o.settingsPath, c.settings) << shown;
        EXPECT_EQ(o.fullMenu, c.fullMenu) << shown;
        EXPECT_EQ(o.lvSwitch, c.lv) << shown;
        EXPECT_EQ(o.rpkSwitch, c.rpk) << shown;
        EXPECT_EQ(o.instanceNumber, c.number) << shown;
        EXPECT_EQ(o.instanceCount, c.count) << shown;
        EXPECT_EQ(o.instancesToStart, c.start) << shown;
    }
}

TEST(CommandLine, SettingsPathSurvivesTheChangeOfDirectory)
{
    struct Case { const char* path; const char* resolved; };
    // An absolute path stays. A relative path with a folder in it belongs to the directory the
    // program was started from, and a bare name to the configuration folder. After this step the
    // program can change its directory without losing the file.
    const Case cases[] = {
        {"/home/op/a.ini", "/home/op/a.ini"},
        {"/opt/prog/setup.ini", "/opt/prog/setup.ini"},
        {"sub/a.ini", "/home/op/work/sub/a.ini"},
        {"studio.ini", "/home/op/.config/rozadediz/studio.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveSettingsPath(c.path, "/home/op/work", "/home/op/.config/rozadediz"), c.resolved) << c.path;
}

// One call of the launcher, with the fields in the order of its parameters. The comparison lets
// whole lists of calls be checked at once, order included.
struct Recorded {
    std::string program;
    std::vector<std::string> args;
    std::string dir;
    bool operator==(const Recorded&) const = default;
};

TEST(Instances, EachListIsStartedAndAFailureStopsNothing)
{
    std::vector<Recorded> calls;
    // The call is stored before the answer is worked out, so the size is 1 at the first call,
    // which fails, and 2 at the second, which succeeds. Both calls must appear in the list,
    // although the first one failed.
    const Launcher failFirst = [&](const std::string& p, const std::vector<std::string>& a, const std::string& d) {
        calls.push_back({p, a, d});
        return calls.size() > 1;
    };
    const StartOptions o = ParseCommandLine({"/A3"}, kProg, kDefault);
    EXPECT_EQ(StartInstances("/opt/prog/rozadediz", o.instancesToStart, kProg, failFirst), 1);
    const std::vector<Recorded> expected = {{"/opt/prog/rozadediz", {"/i2", "3"}, kProg},
                                            {"/opt/prog/rozadediz", {"/i3", "3"}, kProg}};
    EXPECT_EQ(calls, expected);
}

TEST(Instances, DetachedStartRunsInTheGivenDirectory)
{
    QTemporaryDir dir;
    // The shell may print the resolved directory, so symbolic links in the temporary path are
    // resolved before the comparison.
    const std::string where = QFileInfo(dir.path()).canonicalFilePath().toStdString();
    // The argument after the script becomes the shell's $0, so "/i2" arrives as $1. The script
    // writes its directory and that argument, which shows that both were passed on.
    ASSERT_TRUE(LaunchDetached("/bin/sh", {"-c", "pwd > started.txt; echo \"$1\" >> started.txt", "sh", "/i2"}, where));
    const QString out = dir.filePath("started.txt");
    QElapsedTimer t;
    t.start();
    QByteArray text;
    // The start does not wait for the child, so the file is polled for up to 10 s. Two line ends
    // mark it as complete; a file that merely exists could still be half written.
    while (t.elapsed() < 10000) {
        QFile f(out);
        if (f.open(QIODevice::ReadOnly) && (text = f.readAll()).count('\n') == 2)
            break;
        QThread::msleep(20);
    }
    EXPECT_EQ(text.toStdString(), where + "\n/i2\n");
    EXPECT_FALSE(LaunchDetached(dir.filePath("no-such-program").toStdString(), {}, where));
}

// Sets environment variables for one test and puts them back.
class ScopedEnv {
public:
    // The old value is copied before the change, because the pointer from getenv may no longer be
    // valid after setenv. A variable that did not exist is stored as no value, which differs from
    // an empty one.
    void Set(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        ::setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name)
    {
        // Going through Set stores the old value; only then is the variable removed.
        Set(name, "");
        ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // Restored in reverse, so that after several changes to one name the oldest value is
        // written last and stays.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first, it->second->c_str(), 1);
            else
                ::unsetenv(it->first);
        }
    }

private:
    // The names are kept as pointers and not copied, so they must outlive this object; the tests
    // pass string literals.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class ProgramDirectoryTest : public ::testing::Test {
protected:
    std::string P(const char* rel) const { return dir.filePath(rel).toStdString(); }
    // Makes the folders above the file as needed and replaces old content. A failed open is
    // recorded as a test failure but leaves only this helper, not the test that called it.
    void Put(const char* rel, const std::string& text) const
    {
        QDir().mkpath(QFileInfo(dir.filePath(rel)).absolutePath());
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.c_str());
    }
    std::string Get(const char* rel) const
    {
        QFile f(dir.filePath(rel));
        // The marker text tells a missing file from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : "<missing>";
    }
    QTemporaryDir dir;
};

TEST_F(ProgramDirectoryTest, OverrideThenWritableExecutableDirectoryThenUserDirectory)
{
    // The first argument overrides the others. The folder does not exist beforehand, so the next
    // check shows that choosing it also creates it.
    EXPECT_EQ(ChooseProgramDirectory(P("home"), P("bin"), P("user"), ""), P("home"));
    EXPECT_TRUE(QFileInfo(dir.filePath("home")).isDir());

    // A build tree or portable folder.
    QDir().mkpath(dir.filePath("portable"));
    EXPECT_EQ(ChooseProgramDirectory("", P("portable"), P("user"), ""), P("portable"));

    // An installed program keeps its files out of bin, even in a writable prefix; the user's
    // directory is seeded with what it lacks and keeps what the operator changed.
    Put("prefix/share/rozadediz/velin.cfg", "shipped");
    Put("prefix/share/rozadediz/help/KestroD.html", "<html/>");
    Put("prefix/share/rozadediz/IP.ADR", "shipped");
    Put("user/IP.ADR", "mine");
    QDir().mkpath(dir.filePath("prefix/bin"));
    // The share directory is found relative to bin, as its neighbour under the same prefix, and
    // comes first in the list.
    const std::string share = ShareDirectories(P("prefix/bin")).front();
    EXPECT_EQ(share, P("prefix/share/rozadediz"));
    // The bin folder is writable here just like the portable one, so the share directory makes the
    // difference: with it the program counts as installed and uses the user's directory.
    EXPECT_EQ(ChooseProgramDirectory("", P("prefix/bin"), P("user"), share), P("user"));
    EXPECT_EQ(Get("user/velin.cfg"), "shipped");
    EXPECT_EQ(Get("user/help/KestroD.html"), "<html/>");
    EXPECT_EQ(Get("user/IP.ADR"), "mine");
    EXPECT_EQ(FindHelpPath(P("user"), P("prefix/bin")), P("user/help/KestroD.html"));
    // The result is the number of files copied. The earlier choice has already filled the
    // directory, so a second pass finds nothing to do.
    EXPECT_EQ(SeedDirectory(share, P("user")), 0);  // nothing missing any more

    // Root can write in spite of the permission bits, so the locked folder would not be locked for
    // it. The permissions are put back afterwards to let the temporary directory be removed.
    if (::geteuid() != 0) {
        QDir().mkpath(dir.filePath("locked"));
        ::chmod(P("locked").c_str(), 0555);
        EXPECT_EQ(ChooseProgramDirectory("", P("locked"), P("user"), ""), P("user"));
        ::chmod(P("locked").c_str(), 0755);
    }
}

TEST_F(ProgramDirectoryTest, SeededCopiesAreWritableAndHelpIsFoundInTheSourceTree)
{
    Put("share/velin.cfg", "shipped");
    ::chmod(P("share/velin.cfg").c_str(), 0444);
    EXPECT_EQ(SeedDirectory(P("share"), P("user")), 1);
    // The shipped file is read-only here. A copy that kept this mode could not be changed by the
    // operator.
    EXPECT_TRUE(QFileInfo(dir.filePath("user/velin.cfg")).isWritable());

    // Run from build/tests: the guide of the source tree above it.
    Put("src/res/help/KestroD.html", "<html/>");
    QDir().mkpath(dir.filePath("src/build/tests"));
    // The search climbs from src/build/tests to src and finds res/help there, because the user's
    // directory has no guide yet.
    EXPECT_EQ(FindHelpPath(P("user"), P("src/build/tests")), P("src/res/help/KestroD.html"));
    // Nowhere at all: the program directory's path, which the help window reports as missing.
    EXPECT_EQ(FindHelpPath(P("user"), P("elsewhere")), P("user/help/KestroD.html"));

    // In English the English guide where there is one, else the German guide; German never takes the English one.
    Put("src/res/help/KestroE.html", "<html lang=en/>");
    EXPECT_EQ(FindHelpPath(P("user"), P("src/build/tests"), Language::English), P("src/res/help/KestroE.html"));
    EXPECT_EQ(FindHelpPath(P("user"), P("src/build/tests"), Language::German), P("src/res/help/KestroD.html"));
    Put("user/help/KestroD.html", "<html/>");
    // The language goes before the place: the English guide in the source tree is preferred to the
    // German one in the user's directory. Once the user's directory has an English guide too, that
    // one is taken.
    EXPECT_EQ(FindHelpPath(P("user"), P("src/build/tests"), Language::English), P("src/res/help/KestroE.html"));
    Put("user/help/KestroE.html", "<html lang=en/>");
    EXPECT_EQ(FindHelpPath(P("user"), P("src/build/tests"), Language::English), P("user/help/KestroE.html"));
    EXPECT_EQ(FindHelpPath(P("user"), P("elsewhere"), Language::German), P("user/help/KestroD.html"));
    QFile::remove(dir.filePath("user/help/KestroE.html"));
    QFile::remove(dir.filePath("src/res/help/KestroE.html"));
    // With both English guides removed, the search falls back to German and again takes the user's
    // directory before the source tree.
    EXPECT_EQ(FindHelpPath(P("user"), P("src/build/tests"), Language::English), P("user/help/KestroD.html"));
}

TEST_F(ProgramDirectoryTest, InstalledProgramUsesTheUsersDataDirectory)
{
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", P("data"));
    // Points to a folder that does not exist, so a copy of the program installed on the test
    // machine cannot supply files. The override is removed for a similar reason: it would win over
    // the data directory.
    env.Set("XDG_DATA_DIRS", P("none"));
    env.Unset("ROZADEDIZ_HOME");
    Put("prefix/share/rozadediz/velin.cfg", "shipped");
    QDir().mkpath(dir.filePath("prefix/bin"));

    EXPECT_EQ(ProgramDirectory(P("prefix/bin")), P("data/rozadediz"));
    EXPECT_EQ(Get("data/rozadediz/velin.cfg"), "shipped");
    // Next start: the operator's change stays.
    Put("data/rozadediz/velin.cfg", "mine");
    EXPECT_EQ(ProgramDirectory(P("prefix/bin")), P("data/rozadediz"));
    EXPECT_EQ(Get("data/rozadediz/velin.cfg"), "mine");
}

TEST_F(ProgramDirectoryTest, StartUpChoosesFilesChangesDirectoryAndStartsInstances)
{
    // The current directory belongs to the whole process and start-up changes it, so it is noted
    // here and put back at the end for the tests that follow.
    const QString launchedFrom = QDir::currentPath();
    ScopedEnv env;
    env.Set("ROZADEDIZ_HOME", P("home"));
    env.Set("XDG_CONFIG_HOME", P("config"));
    QDir().mkpath(dir.filePath("work/sub"));

    struct Case {
        std::vector<std::string> args;
        std::string settings;
        int number, count, fullMenu;
        ArgLists started;
    };
    // A switch such as /A3 puts the settings into the program directory; without arguments they go
    // into the configuration folder. A relative path is taken from the directory of the start, and
    // the bare name after "x|" from the configuration folder. Instance 3 of 3 starts no others, so
    // the instances do not multiply.
    const Case cases[] = {
        {{"/A3"}, P("home/rozadediz.ini"), 1, 3, 1, {{"/i2", "3"}, {"/i3", "3"}}},
        {{"/i3", "3"}, P("home/rozadediz_3.ini"), 3, 3, 1, {}},
        {{}, P("config/rozadediz/rozadediz.ini"), 1, 1, 1, {}},
        {{"sub/a.ini"}, P("work/sub/a.ini"), 1, 1, 1, {}},
        {{"x|studio.ini"}, P("config/rozadediz/studio.ini"), 1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        // The previous case ended in the program directory, so each case goes back first.
        // Otherwise sub/a.ini would be looked for under home instead of work.
        QDir::setCurrent(dir.filePath("work"));
        std::vector<std::string> argv = {"rozadediz"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // These pointers lead into the strings of argv, which must not be changed or enlarged once
        // they are collected. They are writable, as in a real main.
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());

        std::vector<Recorded> calls;
        AppContext ctx;
        const StartupResult r = InitApplication(static_cast<int>(raw.size()), raw.data(), ctx,
            [&](const std::string& p, const std::vector<std::string>& a, const std::string& d) {
                calls.push_back({p, a, d});
                return true;
            });
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(ctx.programDirectory, P("home"));
        EXPECT_EQ(ctx.settingsPath, c.settings);
        EXPECT_EQ(ctx.profile.path(), c.settings);
        EXPECT_EQ(ctx.instanceNumber, c.number);
        EXPECT_EQ(ctx.instanceCount, c.count);
        EXPECT_EQ(ctx.fullMenu, c.fullMenu);
        EXPECT_EQ(QDir::currentPath().toStdString(), P("home"));
        std::vector<Recorded> expected;
        // Each further instance runs the same executable, in the program directory, with its own
        // argument list. The order of the calls counts as well.
        for (const auto& a : c.started)
            expected.push_back({ExecutablePath(), a, P("home")});
        EXPECT_EQ(calls, expected);
    }
    QDir::setCurrent(launchedFrom);
}

TEST(CommandLine, HelpVersionAndUnknownOptionsAreNoSettingsFiles)
{
    struct Case {
        std::vector<std::string> args;
        InfoRequest::Kind kind;
        std::string option;
    };
    // Help wins over version, and version over an unknown option, wherever they stand. If only
    // unknown options remain, the first one is reported. A single dash makes no option, except for
    // -h.
    const Case cases[] = {
        {{}, InfoRequest::None, ""},
        {{"setup.ini", "/A3"}, InfoRequest::None, ""},
        {{"-x.ini"}, InfoRequest::None, ""},  // one dash: a file name like any other
        {{"--help"}, InfoRequest::Help, ""},
        {{"/A3", "-h"}, InfoRequest::Help, ""},
        {{"--version"}, InfoRequest::Version, ""},
        {{"--version", "--help"}, InfoRequest::Help, ""},
        {{"--verbose", "--version"}, InfoRequest::Version, ""},
        {{"a.ini", "--verbose", "--x"}, InfoRequest::Unknown, "--verbose"},
    };
    for (const Case& c : cases) {
        const InfoRequest r = FindInfoRequest(c.args);
        EXPECT_EQ(r.kind, c.kind) << testing::PrintToString(c.args);
        EXPECT_EQ(r.option, c.option) << testing::PrintToString(c.args);
    }
}

// The program prints and ends without a window and without touching any settings file.
TEST_F(ProgramDirectoryTest, HelpAndVersionPrintAndEnd)
{
    QDir().mkpath(dir.filePath("home"));
    QDir().mkpath(dir.filePath("config"));
    // The platform name does not exist and there is no display, so a program that tried to set up
    // its window system would fail. Exit code 0 therefore shows that the answer comes before that
    // step.
    const test::ProcessOptions env{{"ROZADEDIZ_HOME=" + P("home"), "XDG_CONFIG_HOME=" + P("config"),
                                    "QT_QPA_PLATFORM=none-such", "DISPLAY="}};
    const std::string program = test::BuildPath("rozadediz");
    for (const char* option : {"--help", "-h"}) {
        const test::RunResult r = test::RunProgram({program, option}, env, 10000);
        EXPECT_EQ(r.code, 0) << option << r.err;
        EXPECT_EQ(r.out, UsageText()) << option;
    }
    const test::RunResult version = test::RunProgram({program, "--version"}, env, 10000);
    EXPECT_EQ(version.code, 0) << version.err;
    // The name, two numbers with a dot between them and one line end are the whole output; the
    // numbers themselves are left open so that a new version does not break the test.
    EXPECT_TRUE(QString::fromStdString(version.out).contains(QRegularExpression("^rozadediz \\d+\\.\\d+\n$")))
        << version.out;

    // For the unknown option a platform that works without a display is chosen. The exit code must
    // be 2 and not 0, and the error output has to name the option and contain the usage text.
    const test::ProcessOptions offscreen{{"ROZADEDIZ_HOME=" + P("home"), "XDG_CONFIG_HOME=" + P("config"),
                                          "QT_QPA_PLATFORM=offscreen"}};
    const test::RunResult unknown = test::RunProgram({program, "--verbose"}, offscreen, 10000);
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("--verbose"), std::string::npos) << unknown.err;
    EXPECT_NE(unknown.err.find(UsageText()), std::string::npos) << unknown.err;

    // Both folders were made empty above, so a settings file written by one of these runs would
    // show up here.
    EXPECT_TRUE(QDir(dir.filePath("home")).isEmpty());
    EXPECT_TRUE(QDir(dir.filePath("config")).isEmpty());
}

TEST_F(ProgramDirectoryTest, SettingsFileInAFolderThatDoesNotExistIsRefused)
{
    const QString launchedFrom = QDir::currentPath();
    ScopedEnv env;
    env.Set("ROZADEDIZ_HOME", P("home"));
    env.Set("XDG_CONFIG_HOME", P("config"));
    // A regular file in the place of a folder: nothing can be created below it, so this case fails
    // for a different reason than a missing folder.
    Put("work/plain", "");
    QDir::setCurrent(dir.filePath("work"));

    struct Case {
        std::vector<std::string> args;
        bool ok;
        // The folder that has to exist afterwards exactly when the start succeeds; null leaves the
        // check out.
        const char* folderMade;
    };
    const Case cases[] = {
        {{"nowhere/a.ini"}, false, "work/nowhere"},
        {{P("x/y/a.ini")}, false, "x"},
        {{"plain/a.ini"}, false, nullptr},  // below a regular file
        {{"x|" + P("x/a.ini")}, false, "x"},
        {{}, true, "config/rozadediz"},      // the default profile's folder is made
        {{"x|studio.ini"}, true, "config/rozadediz"},
    };
    for (const Case& c : cases) {
        // Removes what an earlier case made, so that an existing folder shows the work of the
        // current case alone.
        QDir(dir.filePath("config")).removeRecursively();
        std::vector<std::string> argv = {"rozadediz"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::vector<char*> raw;
        for (std::string& a : argv)
            raw.push_back(a.data());
        AppContext ctx;
        const StartupResult r = InitApplication(static_cast<int>(raw.size()), raw.data(), ctx,
                                                [](const std::string&, const std::vector<std::string>&,
                                                   const std::string&) { return true; });
        EXPECT_EQ(r.ok, c.ok) << testing::PrintToString(c.args) << r.message;
        if (c.folderMade) {
            // One comparison covers both outcomes: an accepted start must have made the folder, a
            // refused one must not leave a new folder behind.
            EXPECT_EQ(QFileInfo(dir.filePath(c.folderMade)).isDir(), c.ok) << c.folderMade;
        }
        if (!c.ok) {
            // The settings path is filled in even when the start is refused. Its folder must
            // appear in the message, so that the user sees which one is missing.
            const std::string folder = QFileInfo(QString::fromStdString(ctx.settingsPath)).absolutePath().toStdString();
            EXPECT_NE(r.message.find(folder), std::string::npos) << r.message;
        }
    }
    QDir::setCurrent(launchedFrom);
}

} // namespace

// The settings file: reading and writing key by key with the private-profile rules, on real
// files in a temporary directory.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <optional>
#include <random>

#include "app/profile.h"
#include "res/strings.h"

namespace {

using velin::Profile;

std::string Slurp(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

void Spit(const std::string& path, const std::string& bytes)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string ToCrlf(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

class ProfileTest : public ::testing::Test {
protected:
    std::string Path(const char* name = "s.ini") const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

const std::string kSample =
    "; written by hand\n"
    "[Ports]\n"
    "Codec1Port = COM2  \n"
    "codec1rate=19200\n"
    "Codec1Parity=3\n"
    "Neg=-42\n"
    "Plus=+7\n"
    "Trail=12abc\n"
    "Text=abc\n"
    "Empty=\n"
    "Sign=-\n"
    "Big=99999999999\n"
    "Small=-99999999999\n"
    "Spaces=  a b  \n"
    "Dup=first\n"
    "Dup=second\n"
    ";Hidden=1\n"
    "[ports]\n"
    "Codec1Rate=4800\n"
    "Only=second section\n"
    "[ Extended ]\n"
    "UseCfgsOnVelin=1\n"
    "[\xC4rger]\n"  // Latin-1 "Ärger"
    "Wort=\xE4\xF6\xFC \n"
    "[Other]\n"
    "=novalue\n"
    "NoEquals\n";

TEST_F(ProfileTest, ReadsWithPrivateProfileRules)
{
    struct IntCase { const char* section; const char* key; int def; int expected; };
    const IntCase ints[] = {
        {"Ports", "Codec1Rate", 9600, 19200},   // key case ignored; the first [Ports] wins
        {"PORTS", "codec1parity", 1, 3},
        {"Ports", "Neg", 0, -42},
        {"Ports", "Plus", 0, 7},
        {"Ports", "Trail", 0, 12},               // leading number only
        {"Ports", "Text", 5, 5},                 // not a number: the default
        {"Ports", "Empty", 5, 5},
        {"Ports", "Sign", 5, 5},
        {"Ports", "Codec1Port", 5, 5},
        {"Ports", "Big", 0, INT_MAX},            // saturates, never wraps
        {"Ports", "Small", 0, INT_MIN},
        {"Ports", "Hidden", 5, 5},               // a comment is no key
        {"Ports", "Only", 5, 5},                 // a second section of the same name is not read
        {"Ports", "Missing", 8, 8},
        {"Nowhere", "Codec1Rate", 8, 8},
        {"extended", "UseCfgsOnVelin", 0, 1},    // spaces inside the brackets
    };
    struct StringCase { const char* section; const char* key; const char* expected; };
    const StringCase strings[] = {
        {"Ports", "Codec1Port", "COM2"},         // spaces around '=' and at the end trimmed
        {"Ports", "Spaces", "a b"},
        {"Ports", "Empty", ""},                  // present but empty: empty, not the default
        {"Ports", "Dup", "first"},
        {"Ports", "Missing", "def"},
        {"\xE4rger", "wort", "\xE4\xF6\xFC"},    // Latin-1 letters fold too
        {"Other", "NoEquals", "def"},
        {"Other", "", "def"},
    };

    for (const std::string& content : {kSample, ToCrlf(kSample)}) {
        Spit(Path(), content);
        const Profile p(Path());
        for (const IntCase& c : ints)
            EXPECT_EQ(p.ReadInt(c.section, c.key, c.def), c.expected) << c.section << "/" << c.key;
        for (const StringCase& c : strings)
            EXPECT_EQ(p.ReadString(c.section, c.key, "def"), c.expected) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileTest, WritesReplaceOrAddOneLineAndKeepTheRest)
{
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nullopt: no file yet
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    const Case cases[] = {
        {"creates the file", std::nullopt, "Ports", "Codec1Port", "COM3", "[Ports]\nCodec1Port=COM3\n"},
        {"replaces in place, keeps CRLF and the key's spelling",
         "[Ports]\r\ncodec1port = COM1\r\nX=1\r\n", "Ports", "Codec1Port", "COM4",
         "[Ports]\r\ncodec1port=COM4\r\nX=1\r\n"},
        {"new key goes to the end of its section", "[A]\nx=1\n\n[B]\ny=2\n", "a", "z", "3",
         "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        {"section header as last line without newline", "[A]", "A", "k", "v", "[A]\nk=v"},
        {"new section at the end", "junk line\n[A]\nx=1", "B", "k", "v", "junk line\n[A]\nx=1\n\n[B]\nk=v\n"},
        {"new section after a blank line", "[A]\r\nx=1\r\n\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
        {"other lines survive byte for byte",
         "; c\n[Other]\nfoo = bar ; x\n\xFF\xFE garbage\n[Ports]\nCodec1Rate=9600\n\n", "Ports", "Codec1Rate",
         "19200", "; c\n[Other]\nfoo = bar ; x\n\xFF\xFE garbage\n[Ports]\nCodec1Rate=19200\n\n"},
        {"the first of two sections is written", "[S]\na=1\n[s]\na=2\n", "S", "a", "9", "[S]\na=9\n[s]\na=2\n"},
        {"a commented key is left alone", "[S]\n;a=1\n", "S", "a", "2", "[S]\n;a=1\na=2\n"},
        {"a line break in the value cannot start a line", "[S]\n", "S", "a", "x\n[Evil]\r\ny=1",
         "[S]\na=x [Evil]  y=1\n"},
    };
    for (const Case& c : cases) {
        QFile::remove(QString::fromStdString(Path()));
        if (c.before)
            Spit(Path(), *c.before);
        Profile p(Path());
        EXPECT_TRUE(p.WriteString(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(Slurp(Path()), c.after) << c.name;
    }

    // Integers go out as decimal text and read back.
    Profile p(Path());
    ASSERT_TRUE(p.WriteInt("N", "v", -17));
    EXPECT_EQ(p.ReadInt("N", "v", 0), -17);
    EXPECT_EQ(p.ReadString("N", "v", ""), "-17");
}

TEST_F(ProfileTest, RemovingAKeyTakesOnlyItsLine)
{
    struct Case {
        const char* name;
        std::optional<std::string> before;
        std::optional<std::string> after; // nullopt: still no file
    };
    const Case cases[] = {
        {"no file stays no file", std::nullopt, std::nullopt},
        {"its line and line end go, CRLF kept", "[Extended]\r\nCallLog=1\r\nlanguage = en\r\nNotify=0\r\n",
         "[Extended]\r\nCallLog=1\r\nNotify=0\r\n"},
        {"last line without a line end", "[Extended]\nLanguage=de", "[Extended]\n"},
        {"the same key of another section stays", "[Other]\nLanguage=x\n[Extended]\nLanguage=en\n",
         "[Other]\nLanguage=x\n[Extended]\n"},
        {"a commented key stays", "[Extended]\n;Language=en\n", "[Extended]\n;Language=en\n"},
    };
    for (const Case& c : cases) {
        QFile::remove(QString::fromStdString(Path()));
        if (c.before)
            Spit(Path(), *c.before);
        Profile p(Path());
        EXPECT_TRUE(p.RemoveKey("Extended", "Language")) << c.name;
        EXPECT_EQ(QFile::exists(QString::fromStdString(Path())), c.after.has_value()) << c.name;
        if (c.after)
            EXPECT_EQ(Slurp(Path()), *c.after) << c.name;
        EXPECT_EQ(p.ReadString("Extended", "Language", "-"), "-") << c.name;
    }

    // A read-only file keeps its key and says why.
    Spit(Path(), "[Extended]\nLanguage=en\n");
    ::chmod(Path().c_str(), 0444);
    Profile p(Path());
    EXPECT_FALSE(p.RemoveKey("Extended", "Language"));
    EXPECT_EQ(p.lastError(), velin::str::SettingsReasonReadOnly);
    EXPECT_EQ(Slurp(Path()), "[Extended]\nLanguage=en\n");
    ::chmod(Path().c_str(), 0644);
}

TEST_F(ProfileTest, RefusesNamesThatWouldNotReadBack)
{
    Profile p(Path());
    EXPECT_FALSE(p.WriteString("S", "a=b", "1"));
    EXPECT_FALSE(p.WriteString("S", "", "1"));
    EXPECT_FALSE(p.WriteString("S", "a\nb", "1"));
    EXPECT_FALSE(p.WriteString("x]y", "a", "1"));
    EXPECT_FALSE(p.WriteString("", "a", "1"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path())));
    EXPECT_FALSE(Profile().WriteString("S", "a", "1"));  // no path chosen
}

TEST_F(ProfileTest, DamagedFilesReadAsFarAsTheyGo)
{
    // Random bytes, NULs and line breaks included: reads give defaults or whatever they find,
    // and a write keeps every byte of the old content.
    std::mt19937 rng(7);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage)
        c = static_cast<char>(rng() & 0xFF);
    Spit(Path(), garbage);
    Profile p(Path());
    EXPECT_EQ(p.ReadInt("Ports", "Codec1Rate", 9600), 9600);
    EXPECT_EQ(p.ReadString("Settings", "TITLE", "t"), "t");
    ASSERT_TRUE(p.WriteInt("Ports", "Codec1Rate", 19200));
    EXPECT_EQ(Slurp(Path()).substr(0, garbage.size()), garbage);
    EXPECT_EQ(p.ReadInt("Ports", "Codec1Rate", 9600), 19200);

    // A NUL byte ends a value.
    const char withNul[] = "[Ports]\nCodec1Port=CO\0M2\nCodec1Rate=1\0" "9200\n";
    Spit(Path(), std::string(withNul, sizeof withNul - 1));
    EXPECT_EQ(p.ReadString("Ports", "Codec1Port", ""), "CO");
    EXPECT_EQ(p.ReadInt("Ports", "Codec1Rate", 0), 1);

    // A line of 100 kB, text and digits.
    Spit(Path(), "[Settings]\nTITLE=" + std::string(100000, 'x') + "\nChargeUnit=" + std::string(100000, '7') +
                     "\nExpand=1\n");
    EXPECT_EQ(p.ReadString("Settings", "TITLE", "").size(), 100000u);
    EXPECT_EQ(p.ReadInt("Settings", "ChargeUnit", 12), INT_MAX);
    EXPECT_EQ(p.ReadInt("Settings", "Expand", 0), 1);

    // No sections at all; an empty file.
    Spit(Path(), "Codec1Rate=19200\nTITLE=x\n");
    EXPECT_EQ(p.ReadInt("Ports", "Codec1Rate", 9600), 9600);
    Spit(Path(), "");
    EXPECT_EQ(p.ReadInt("Ports", "Codec1Rate", 9600), 9600);

    // A directory where the file should be.
    const Profile onDir(dir.path().toStdString());
    EXPECT_EQ(onDir.ReadInt("Ports", "Codec1Rate", 9600), 9600);
    EXPECT_FALSE(Profile(dir.path().toStdString()).WriteInt("Ports", "Codec1Rate", 1));
}

TEST_F(ProfileTest, EveryWriteReachesTheFileAndEveryReadSeesTheFile)
{
    QDir().mkpath(dir.filePath("deep/er"));
    const std::string path = dir.filePath("deep/er/s.ini").toStdString();
    Profile mine(path);
    Profile other(path);  // another instance, or the operator's editor
    ASSERT_TRUE(mine.WriteString("Settings", "TITLE", "Studio 1"));
    EXPECT_EQ(other.ReadString("Settings", "TITLE", ""), "Studio 1");
    Spit(path, "[Settings]\nTITLE=Studio 2\n");
    EXPECT_EQ(mine.ReadString("Settings", "TITLE", ""), "Studio 2");

    // The replacement leaves no temporary file behind.
    ASSERT_TRUE(mine.WriteInt("Settings", "Expand", 1));
    EXPECT_EQ(QDir(dir.filePath("deep/er")).entryList(QDir::Files | QDir::Hidden), QStringList{"s.ini"});
}

// Runs check here, or as user nobody when this process is root, whom permissions do not bind.
bool AsOrdinaryUser(const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFile)
{
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    const std::string before = "[Ports]\nCodec1Port=COM1\n";

    // Directory not writable: no temporary file can be made.
    const QString sub = dir.filePath("ro");
    QDir().mkpath(sub);
    const std::string inRo = (sub + "/s.ini").toStdString();
    Spit(inRo, before);
    ::chmod(inRo.c_str(), 0666);
    ::chmod(sub.toLocal8Bit().constData(), 0555);
    EXPECT_TRUE(AsOrdinaryUser([&] {
        Profile p(inRo);
        return !p.WriteString("Ports", "Codec1Port", "COM2") && !p.lastError().empty();
    }));
    EXPECT_EQ(Slurp(inRo), before);
    ::chmod(sub.toLocal8Bit().constData(), 0755);

    // File not readable: it must not be replaced by one holding only the new key.
    Spit(Path(), before);
    ::chmod(Path().c_str(), 0222);
    EXPECT_TRUE(AsOrdinaryUser([&] {
        Profile p(Path());
        return p.State() == Profile::FileState::Unreadable && p.ReadString("Ports", "Codec1Port", "d") == "d" &&
               !p.WriteString("Ports", "Codec1Rate", "19200") && p.lastError() == p.readError();
    }));
    ::chmod(Path().c_str(), 0644);
    EXPECT_EQ(Slurp(Path()), before);
}

void SetMtime(const std::string& path, time_t sec, long nsec)
{
    const timespec times[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

int Mode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Root may write any file; a file without a write bit is still left alone.
TEST_F(ProfileTest, ReadOnlyFileIsReadButNeverReplaced)
{
    const std::string before = "[Settings]\nTITLE=Studio\n";
    Spit(Path(), before);
    ::chmod(Path().c_str(), 0444);
    Profile p(Path());
    EXPECT_EQ(p.State(), Profile::FileState::ReadOnly);
    EXPECT_EQ(p.ReadString("Settings", "TITLE", ""), "Studio");
    EXPECT_FALSE(p.WriteString("Settings", "TITLE", "Other"));
    EXPECT_EQ(p.lastError(), velin::str::SettingsReasonReadOnly);
    EXPECT_EQ(Slurp(Path()), before);
    EXPECT_EQ(Mode(Path()), 0444);

    ::chmod(Path().c_str(), 0644);  // the operator allows it again
    EXPECT_TRUE(p.WriteString("Settings", "TITLE", "Other"));
    EXPECT_EQ(p.State(), Profile::FileState::Ok);
    EXPECT_TRUE(p.lastError().empty());
}

// A FIFO would block the start, /dev/zero would never end: neither is read nor replaced.
TEST_F(ProfileTest, OnlyRegularFilesUpToTheLimitAreRead)
{
    const std::string fifo = Path("fifo.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string zero = Path("zero.ini");
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    const std::string large = Path("large.ini");
    const std::string key = "[Settings]\nTITLE=Big\n";
    Spit(large, std::string(Profile::kMaxFileSize - key.size(), ';') + "\n" + key);
    const std::string full = Path("full.ini");
    Spit(full, std::string(Profile::kMaxFileSize - key.size() - 1, ';') + "\n" + key);

    struct Case { std::string path; Profile::FileState state; const char* title; };
    const Case cases[] = {
        {fifo, Profile::FileState::NotRegular, "def"},
        {zero, Profile::FileState::NotRegular, "def"},
        {dir.path().toStdString(), Profile::FileState::NotRegular, "def"},
        {large, Profile::FileState::TooLarge, "def"},
        {full, Profile::FileState::Ok, "Big"},
    };
    for (const Case& c : cases) {
        Profile p(c.path);
        EXPECT_EQ(p.State(), c.state) << c.path;
        EXPECT_EQ(p.ReadString("Settings", "TITLE", "def"), c.title) << c.path;
        if (c.state == Profile::FileState::Ok)
            continue;
        EXPECT_FALSE(p.WriteString("Settings", "TITLE", "x")) << c.path;
        EXPECT_EQ(p.lastError(), p.readError()) << c.path;
        EXPECT_FALSE(p.readError().empty()) << c.path;
    }
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat(zero.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(QFileInfo(QString::fromStdString(large)).size(), Profile::kMaxFileSize + 1);

    // A link to a regular file is read and written through; the link stays.
    const std::string target = Path("target.ini");
    Spit(target, "[Settings]\nTITLE=Linked\n");
    const std::string link = Path("link.ini");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    Profile linked(link);
    EXPECT_EQ(linked.ReadString("Settings", "TITLE", ""), "Linked");
    ASSERT_TRUE(linked.WriteString("Settings", "TITLE", "Changed"));
    EXPECT_EQ(Slurp(target), "[Settings]\nTITLE=Changed\n");
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// The text is read once; a change of inode, size or modification time (to the nanosecond)
// makes the next read read the file again.
TEST_F(ProfileTest, FileIsReadAgainOnlyWhenItChanged)
{
    Spit(Path(), "[S]\nk=1\n");
    SetMtime(Path(), 1'600'000'000, 500);
    Profile p(Path());
    EXPECT_EQ(p.ReadString("S", "k", ""), "1");

    // Same inode, size and time: the remembered text is used.
    Spit(Path(), "[S]\nk=2\n");
    SetMtime(Path(), 1'600'000'000, 500);
    EXPECT_EQ(p.ReadString("S", "k", ""), "1");
    SetMtime(Path(), 1'600'000'000, 501);
    EXPECT_EQ(p.ReadString("S", "k", ""), "2");

    // Another instance replaces the file: a new inode, even with size and time alike.
    Profile other(Path());
    ASSERT_TRUE(other.WriteString("S", "k", "3"));
    SetMtime(Path(), 1'600'000'000, 501);
    EXPECT_EQ(p.ReadString("S", "k", ""), "3");

    // Two changes of the same size within one tick of the file system's clock.
    Spit(Path(), "[S]\nk=4\n");
    EXPECT_EQ(p.ReadString("S", "k", ""), "4");
    Spit(Path(), "[S]\nk=5\n");
    EXPECT_EQ(p.ReadString("S", "k", ""), "5");

    // Gone, then back.
    QFile::remove(QString::fromStdString(Path()));
    EXPECT_EQ(p.ReadString("S", "k", "gone"), "gone");
    EXPECT_EQ(p.State(), Profile::FileState::Missing);
    Spit(Path(), "[S]\nk=6\n");
    EXPECT_EQ(p.ReadString("S", "k", ""), "6");
}

} // namespace

// Sections, keys and defaults of the settings file, and the rules built on them.

#include <gtest/gtest.h>

#include <QFile>
#include <sys/stat.h>
#include <QTemporaryDir>

#include <functional>

#include "app/settings.h"
#include "res/strings.h"

namespace {

using namespace velin;
namespace s = velin::settings;

class SettingsTest : public ::testing::Test {
protected:
    // Replaces the whole file; closing it in the destructor of QFile writes it out before the
    // caller reads. The tests go on using the same Profile, so it has to notice a file changed
    // behind its back. A failed ASSERT leaves this helper but not the calling test.
    void WriteFile(const std::string& text)
    {
        QFile f(QString::fromStdString(profile.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    // Must stay above profile: members are initialised in the order of their declaration, and the
    // path of the profile is taken from this directory.
    QTemporaryDir dir;
    Profile profile{dir.filePath("rozadediz.ini").toStdString()};
};

// Network and Server are flags like any other: only 1 turns them on, for the frame and the link.
TEST_F(SettingsTest, NetworkRoleReadsBothFlagsOnlyWhenOne)
{
    struct Case {
        const char* text;
        NetworkRole role;
    };
    // Network decides first: with Network=2 the role is Local even though Server is 1. Server then
    // separates the two network roles, and its 2 counts as off, which gives Client.
    const Case cases[] = {
        {"", NetworkRole::Local},
        {"[Ports]\nNetwork=2\nServer=1\n", NetworkRole::Local},
        {"[Ports]\nNetwork=1\n", NetworkRole::Client},
        {"[Ports]\nNetwork=1\nServer=2\n", NetworkRole::Client},
        {"[Ports]\nNetwork=1\nServer=1\n", NetworkRole::Server},
    };
    for (const auto& c : cases) {
        WriteFile(c.text);
        EXPECT_EQ(s::Role(profile), c.role) << c.text;
    }
}

TEST_F(SettingsTest, MissingFileGivesEveryDefault)
{
    EXPECT_EQ(s::CodecPort(profile), "COM1:");
    // The same stored port has two forms: the one to open ends in a colon, the one shown in the
    // dialog does not.
    EXPECT_EQ(s::DialogCodecPort(profile), "COM1");
    EXPECT_EQ(s::CodecRate(profile), 9600);
    EXPECT_EQ(s::ParityLetter(s::CodecParity(profile)), 'O');
    EXPECT_FALSE(s::Network(profile));
    EXPECT_FALSE(s::Server(profile));
    EXPECT_EQ(s::Address(profile), "");
    EXPECT_EQ(s::Title(profile), "VELIN Rozadediz");
    EXPECT_EQ(s::TelBook(profile), "velin.nrs");
    EXPECT_EQ(s::ChargeUnit(profile), 12);
    EXPECT_FALSE(s::Expand(profile));
    EXPECT_EQ(s::MainX(profile), 0);
    EXPECT_EQ(s::MainY(profile), 0);
    EXPECT_FALSE(s::PreLoad(profile));
    EXPECT_FALSE(s::UseCfgsOnVelin(profile));
    EXPECT_FALSE(s::CloseConnOnExit(profile));
    EXPECT_FALSE(s::ShutDownEnabled(profile));
    // The file holds seconds and the getter returns milliseconds, so the default of 60 s reads as
    // 60000.
    EXPECT_EQ(s::ShutDownTimeMs(profile), 60000);

    const s::ConfigTables t = s::LoadConfigTables(profile);
    const char* names[] = {"VELIN", "PKI-Telefon", "MusicTaxi", "CDQ1000-7kHz", "Telos",
                           "CDQPrima", "Glennsound", "VELIN+Cmd", "Fixed", "Distribution"};
    const char* files[] = {"velin.cfg", "pki_7tel.cfg", "musictax.cfg", "cdq10_7k.cfg", "telos.cfg",
                           "cdqprima.cfg", "Glennsou.cfg", "Velincmd.cfg", "fixed.cfg", "Distri_6.cfg"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t.names[i], names[i]);
        EXPECT_EQ(t.files[i], files[i]);
    }
    // The tables have an eleventh entry after the ten configurations, and it stays empty.
    EXPECT_EQ(t.names[10], "");
    EXPECT_EQ(t.files[10], "");
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(s::TtlName(profile, n), "Signal " + std::to_string(n));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(profile.path())));  // reading creates nothing
}

TEST_F(SettingsTest, PortGetsItsColonUnlessItIsADevicePath)
{
    struct Case { const char* stored; const char* opened; };
    // Blanks around the stored name are dropped before the colon is added, and a colon already
    // there is not doubled: " COM3 " opens as "COM3:". Paths starting with a slash pass unchanged.
    const Case cases[] = {
        {"COM2", "COM2:"}, {"COM2:", "COM2:"}, {" COM3 ", "COM3:"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"/tmp/demo/codec", "/tmp/demo/codec"},
        {"", "COM1:"},  // an empty value would open ":"
    };
    for (const Case& c : cases) {
        WriteFile(std::string("[Ports]\nCodec1Port=") + c.stored + "\n");
        EXPECT_EQ(s::CodecPort(profile), c.opened) << c.stored;
    }
    WriteFile("[Ports]\nCodec1Port=COM2\n");
    EXPECT_EQ(s::DialogCodecPort(profile), "COM2");
}

TEST_F(SettingsTest, ParityOnTheLineAndInTheDialog)
{
    struct Case { int stored; char letter; s::ParityChoice shown; };
    // The line knows four letters, the dialog three choices. 3 is sent as M yet shown as None;
    // values outside the known ones, here 4 and -1, fall back to N and None.
    const Case cases[] = {
        {0, 'N', s::ParityChoice::None}, {1, 'O', s::ParityChoice::Odd}, {2, 'E', s::ParityChoice::Even},
        {3, 'M', s::ParityChoice::None}, {4, 'N', s::ParityChoice::None}, {-1, 'N', s::ParityChoice::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s::ParityLetter(c.stored), c.letter) << c.stored;
        EXPECT_EQ(s::ParityChoiceOf(c.stored), c.shown) << c.stored;
    }
    // The way back from the choice to the stored number. Together with the table above it keeps 0,
    // 1 and 2 unchanged when they are loaded and saved again.
    EXPECT_EQ(s::ParityValue(s::ParityChoice::None), 0);
    EXPECT_EQ(s::ParityValue(s::ParityChoice::Even), 2);
    EXPECT_EQ(s::ParityValue(s::ParityChoice::Odd), 1);

    // Mark parity is shown as None, and saving the dialog then stores 0.
    WriteFile("[Ports]\nCodec1Parity=3\n");
    EXPECT_EQ(s::ParityLetter(s::CodecParity(profile)), 'M');
    // Does what opening the dialog and pressing OK does: 3 becomes the choice None, and None is
    // stored as 0.
    ASSERT_TRUE(s::SetCodecParity(profile, s::ParityValue(s::ParityChoiceOf(s::CodecParity(profile)))));
    EXPECT_EQ(s::CodecParity(profile), 0);
}

TEST_F(SettingsTest, ValuesConvertAsTheFrameUsesThem)
{
    ASSERT_TRUE(s::SetCodecRate(profile, 19200));
    EXPECT_EQ(profile.ReadString("Ports", "Codec1Rate", ""), "19200");  // stored as text
    EXPECT_EQ(s::CodecRate(profile), 19200);

    struct Case { const char* stored; int ms; };
    // Below a second the default, above a day a day: a timer of ms + one countdown step must
    // neither overflow nor close the program at once.
    const Case times[] = {{"90", 90000},          {"1", 1000},           {"86400", 86400000},
                          {"86401", 86400000},    {"99999999", 86400000}, {"2147483648", 86400000},
                          {"0", 60000},           {"-5", 60000},         {"-99999999999", 60000},
                          {"abc", 60000}};
    // "86401" is cut to 86400 s, which is 86400000 ms. "2147483648" is one more than a 32-bit int
    // can hold and must still end at the upper limit; if it wrapped to a negative number, it would
    // wrongly give the default of 60000. Text that is no number gives the default too.
    for (const Case& c : times) {
        WriteFile(std::string("[ShutDown]\nTime=") + c.stored + "\n");
        EXPECT_EQ(s::ShutDownTimeMs(profile), c.ms) << c.stored;
    }

    // One configuration changed, the rest keep their defaults.
    WriteFile("[config]\ncfgname3=Mine\nCfgFile3=mine.cfg\n");
    // The file spells the section and one key in lower case, so the lookup must ignore case for
    // both.
    const s::ConfigTables t = s::LoadConfigTables(profile);
    EXPECT_EQ(t.names[2], "Mine");
    EXPECT_EQ(t.files[2], "mine.cfg");
    EXPECT_EQ(t.names[3], "CDQ1000-7kHz");
    // Configurations are numbered 1 to 10 and signals 1 to 8. Numbers outside read as empty, and
    // the setter refuses them with false, so no key such as CfgName11 comes into being.
    EXPECT_EQ(s::CfgName(profile, 0), "");
    EXPECT_EQ(s::CfgName(profile, 11), "");
    EXPECT_FALSE(s::SetCfgName(profile, 11, "x"));
    EXPECT_EQ(s::TtlName(profile, 9), "");
}

TEST_F(SettingsTest, WritersUseTheFilesOwnSpelling)
{
    // Other tools and older files read these names; a typo would lose the setting.
    struct Case {
        // Each row writes through the typed setter and reads the raw section and key back. A
        // setter that fills two keys, as SetMainPosition does, needs one row for each of them.
        std::function<bool(Profile&)> write;
        const char* section;
        const char* key;
        const char* stored;
    };
    const Case cases[] = {
        {[](Profile& p) { return s::SetExpand(p, true); }, "Settings", "Expand", "1"},
        {[](Profile& p) { return s::SetMainPosition(p, -5, 40); }, "Settings", "MainX", "-5"},
        {[](Profile& p) { return s::SetMainPosition(p, -5, 40); }, "Settings", "MainY", "40"},
        {[](Profile& p) { return s::SetTitle(p, "Studio|B"); }, "Settings", "TITLE", "Studio|B"},
        {[](Profile& p) { return s::SetTelBook(p, "b.nrs"); }, "Settings", "TelBook", "b.nrs"},
        {[](Profile& p) { return s::SetCfgName(p, 10, "D"); }, "CONFIG", "CfgName10", "D"},
        {[](Profile& p) { return s::SetCfgFile(p, 1, "a.cfg"); }, "CONFIG", "CfgFile1", "a.cfg"},
        {[](Profile& p) { return s::SetTtlName(p, 8, "Rot"); }, "TTL01", "TTLName8", "Rot"},
        {[](Profile& p) { return s::SetCodecPort(p, "COM2"); }, "Ports", "Codec1Port", "COM2"},
        {[](Profile& p) { return s::SetNetwork(p, true); }, "Ports", "Network", "1"},
        {[](Profile& p) { return s::SetServer(p, false); }, "Ports", "Server", "0"},
        {[](Profile& p) { return s::SetAddress(p, "10.0.0.2"); }, "Ports", "Address", "10.0.0.2"},
        {[](Profile& p) { return s::SetUseCfgsOnVelin(p, true); }, "Extended", "UseCfgsOnVelin", "1"},
        {[](Profile& p) { return s::SetCloseConnOnExit(p, true); }, "Extended", "CloseConnOnExit", "1"},
        {[](Profile& p) { return s::SetShutDownEnabled(p, true); }, "ShutDown", "Enabled", "1"},
        {[](Profile& p) { return s::SetShutDownSeconds(p, 90); }, "ShutDown", "Time", "90"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.write(profile)) << c.key;
        EXPECT_EQ(profile.ReadString(c.section, c.key, "<none>"), c.stored) << c.key;
    }
    // All rows wrote to the same file, so reading early and late ones back shows that no write
    // dropped the keys of another.
    EXPECT_TRUE(s::Expand(profile));
    EXPECT_EQ(s::Title(profile), "Studio|B");
    EXPECT_EQ(s::ShutDownTimeMs(profile), 90000);
}

// A file the program may not save to is named once at start-up, and the writes after that stay
// quiet; an ordinary file, or none yet, needs no word.
TEST_F(SettingsTest, StartUpSaysOnceThatSettingsCannotBeSaved)
{
    // No file exists yet, and that is no reason for a notice, since the first write can create it.
    EXPECT_FALSE(s::StartUpNotice(profile));
    WriteFile("[Settings]\nTITLE=Studio\n");
    EXPECT_FALSE(s::StartUpNotice(profile));

    ::chmod(profile.path().c_str(), 0444);
    const auto readOnly = s::StartUpNotice(profile);
    ASSERT_TRUE(readOnly);
    EXPECT_NE(readOnly->find(profile.path()), std::string::npos);
    // A file that cannot be written is still read, so the stored title holds and not the default.
    EXPECT_EQ(s::Title(profile), "Studio");
    EXPECT_FALSE(s::SetTitle(profile, "Other"));
    // The write has just failed, but the start-up notice has already told the user, so there is
    // nothing more to report.
    EXPECT_FALSE(s::WriteFailureToReport(profile));
    ::chmod(profile.path().c_str(), 0644);

    // A second Profile, so that its notice does not depend on the one already given for the first.
    // A pipe exists under its path but is no regular file, and opening it could block.
    Profile fifo(dir.filePath("fifo.ini").toStdString());
    ASSERT_EQ(::mkfifo(fifo.path().c_str(), 0644), 0);
    const auto unusable = s::StartUpNotice(fifo);
    ASSERT_TRUE(unusable);
    EXPECT_NE(unusable->find(fifo.path()), std::string::npos);
    EXPECT_NE(unusable->find(velin::str::SettingsReasonNotRegular), std::string::npos);
    // Nothing is read from the pipe, so the title is the default.
    EXPECT_EQ(s::Title(fifo), "VELIN Rozadediz");
    EXPECT_FALSE(s::SetTitle(fifo, "Other"));
    EXPECT_FALSE(s::WriteFailureToReport(fifo));
}

} // namespace

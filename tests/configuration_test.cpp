/*
 * Drives the configuration switch, the slot alignment and the options controls through a frame
 * without a real codec, and checks the telegrams that come out. The fixtures build on each other:
 * the basic one brings up a ready codec with a known parameter image, and those for slots and
 * options add a pointer into the same frame. A test usually writes configuration files or feeds in
 * telegrams, triggers one action, then takes the sent telegrams with Flush, which also empties the
 * queue for the next step. Expected differences therefore depend on the codec image set up
 * beforehand, and a forgotten Flush would mix the telegrams of two steps.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "control/configuration_switch.h"
#include "control/options_signals.h"
#include "control/telegram_dispatch.h"
#include "control/config_slots.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "support/call_states.h"

using namespace velin;
using namespace velin::testing;
using velin::testing::FrameFixture;

namespace {

// Binary mode keeps the bytes exact on every platform; an empty vector leaves an empty file, and
// an existing file is replaced.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Starts each test with a ready codec, an empty send queue and no configuration file written by
// the fixture, so a test that needs a file must call WriteConfig first.
class ConfigTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The link has to be replaced before CreateFrame, and the codec reported ready after it,
        // because the frame does not exist earlier.
        UseFakeLink(); // only what the frame sends matters here
        CreateFrame();
        frame->connection().CodecReady(1);
        configs = &frame->configurations();
        // The codec runs a configuration whose parameters are all 0 except the serial speed.
        frame->codecStatus().codecImage.Set(12, 4);
        // Parameter 79 gets a value other than 0 so that a test can tell the codec's value from a
        // file's 0.
        frame->codecStatus().codecImage.Set(79, 3);
        // Drops whatever start-up has queued, so that later counts hold only the test's own
        // telegrams.
        Flush();
    }
    // A configuration file in the marked format with parameters 1 ... 101 as in the codec image
    // but for the given changes.
    void WriteConfig(const std::string& name, std::map<int, int> changes)
    {
        // One mark byte and 128 image bytes. Parameter k lies at file offset 1 + k, so parameter 5
        // is byte 6; offset 1 belongs to index 0 and stays 0.
        std::vector<std::uint8_t> bytes(1 + 128, 0);
        bytes[0] = 0xCF;
        for (int k = 1; k <= 101; ++k)
            bytes[1 + k] = frame->status().codecImage.Get(k);
        // Applied after the copy, so only parameters named here can differ from the codec image as
        // it stands at the time of the call. Keys must stay within 0 ... 127, as the index is not
        // checked.
        for (auto [k, v] : changes)
            bytes[1 + k] = static_cast<std::uint8_t>(v);
        WriteFile(app.programDirectory + "/" + name, bytes);
    }

    // Owned by the frame; valid only after SetUp has created it.
    ConfigurationSwitch* configs = nullptr;
};

} // namespace

// Set returns 0 when it stores and 1 when it refuses the index, while Get answers 0 for an index
// outside the range instead of failing.
TEST(ParameterImage, BoundsAndFileFormats)
{
    ParameterImage image;
    EXPECT_EQ(image.Set(101, 7), 0);
    EXPECT_EQ(image.Get(101), 7);
    EXPECT_EQ(image.Set(102, 7), 1); // beyond the length
    EXPECT_EQ(image.Set(-1, 7), 1);
    EXPECT_EQ(image.Get(200), 0);

    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/a.cfg";
    struct Case {
        std::vector<std::uint8_t> file;
        int firstIndex;
    };
    // The mark 0xCF is not part of the image: the byte after it lands at index 0. Without the mark
    // the first byte is itself index 0, so the 10 lands at index 1.
    for (const Case& c : {Case{{0xCF, 10, 20, 30}, 0}, Case{{0x00, 10, 20, 30}, 1}}) {
        WriteFile(path, c.file);
        ParameterImage img;
        // Neither file reaches index 4: the marked one ends at index 2, the unmarked one at index
        // 3. A reader that cleared the image first would lose the 99.
        img.bytes[4] = 99;
        ASSERT_TRUE(ReadConfigurationFile(path, img));
        EXPECT_EQ(img.bytes[c.firstIndex], 10);
        EXPECT_EQ(img.bytes[c.firstIndex + 1], 20);
        EXPECT_EQ(img.bytes[c.firstIndex + 2], 30);
        EXPECT_EQ(img.bytes[4], c.firstIndex == 1 ? 99 : 99); // the rest stays as it was
    }
    // Empty and long files: nothing past the end, nothing past 128 bytes.
    WriteFile(path, {});
    // An empty file still counts as read; only a path that cannot be read as a file gives false.
    ParameterImage empty;
    EXPECT_TRUE(ReadConfigurationFile(path, empty));
    WriteFile(path, std::vector<std::uint8_t>(400, 0x11));
    ParameterImage big;
    EXPECT_TRUE(ReadConfigurationFile(path, big));
    // The unmarked file fills the image up to its last checked index 128, although it holds 400
    // bytes.
    EXPECT_EQ(big.bytes[128], 0x11);
    EXPECT_FALSE(ReadConfigurationFile(path + ".missing", big));
    EXPECT_FALSE(ReadConfigurationFile(dir.path().toStdString(), big)); // a directory is no file
}

// Configuration 0 is already running, so loading it succeeds at once, without the wait window and
// without needing a file.
TEST_F(ConfigTest, ChoosingTheCurrentConfigurationSendsNothing)
{
    frame->configurations().TakeRunningConfiguration(0);
    EXPECT_TRUE(configs->LoadConfiguration(0, LoadingMode::File));
    EXPECT_EQ(ui.waitShows, 0);
    EXPECT_TRUE(Flush().empty());
}

// Pins the limit between the two ways of sending: three differing parameters go as three
// telegrams, four go as one block.
TEST_F(ConfigTest, FewDifferencesGoSinglyManyAsOneBlock)
{
    std::vector<TelegrammTyp> toPeer;
    // The hook must be set before the load, since the peer's message is handed over during it and
    // does not appear in Flush.
    hooks.onMessageForPeer = [&](const TelegrammTyp& m) { toPeer.push_back(m); };
    WriteConfig("velin.cfg", {{5, 1}, {6, 2}, {90, 3}});
    ASSERT_TRUE(configs->LoadConfiguration(0, LoadingMode::File));
    ASSERT_EQ(toPeer.size(), 1u); // the network peer learns of the switch
    EXPECT_EQ(toPeer[0].kind, 2);
    EXPECT_EQ(toPeer[0].bytes[0], 2);
    EXPECT_EQ(toPeer[0].bytes[1], 0);
    auto sent = Flush();
    ASSERT_EQ(sent.size(), 3u);
    // A single change is {1, parameter, value, 0}, so {1, 90, 3, 0} sets parameter 90 to 3. The
    // telegrams follow the parameter numbers upwards.
    EXPECT_EQ(Data(sent[0]), (std::vector<int>{1, 5, 1, 0}));
    EXPECT_EQ(Data(sent[2]), (std::vector<int>{1, 90, 3, 0}));
    EXPECT_EQ(frame->configurations().Current(), 0);
    EXPECT_EQ(ui.waitText, str::L1("Bitte Warten!\nCodec wird umgeladen.\n\nKonfiguration: VELIN"));
    EXPECT_EQ(ui.waitLimit, Times().configReloadLimit);
    // The panel is still disabled when the load returns; the load itself does not enable it again.
    EXPECT_FALSE(surface.panelEnabled);
    // The wait runs by pumping the user interface, so events are handled while LoadConfiguration
    // is still on the stack.
    EXPECT_GE(ui.pumped, Times().configLoadWait);

    WriteConfig("pki_7tel.cfg", {{5, 1}, {6, 2}, {7, 3}, {8, 4}});
    ASSERT_TRUE(configs->LoadConfiguration(1, LoadingMode::File));
    sent = Flush();
    ASSERT_EQ(sent.size(), 1u);
    // Six header bytes, then 103 data bytes. Data byte 0 is the code 3 and parameter k is data
    // byte k, which puts parameter 8 at bytes[6 + 8].
    EXPECT_EQ(sent[0].length(), 6 + 103);
    EXPECT_EQ(sent[0].bytes[6], 3);
    EXPECT_EQ(sent[0].bytes[6 + 8], 4); // parameter 8
}

// Two parameters are not taken from the file: 12 follows the speed of the serial link and 79
// follows the codec. Taking the file's speed would leave both ends of the line at different rates.
TEST_F(ConfigTest, SerialSpeedAndParameter79AreKept)
{
    frame->connection().SetBaudRate(19200);
    WriteConfig("velin.cfg", {{12, 4}, {79, 0}});
    ASSERT_TRUE(configs->LoadConfiguration(0, LoadingMode::File));
    EXPECT_EQ(configs->fileImage.Get(12), 5);
    EXPECT_EQ(configs->fileImage.Get(79), 3);
    const auto sent = Flush();
    ASSERT_EQ(sent.size(), 1u);
    // The link's 19200 is coded as 5. The file and the codec image both hold 4 at parameter 12, so
    // the one telegram comes from the replaced value; parameter 79 was put back to 3 and no longer
    // differs.
    EXPECT_EQ(Data(sent[0]), (std::vector<int>{1, 12, 5, 0}));
}

// Each failing load must return false, leave the current configuration at -1 and send nothing,
// which the single Flush at the end checks for all of them together.
TEST_F(ConfigTest, RefusalsAndAMissingFileChangeNothing)
{
    struct Case {
        int ready, call;
        const char* text;
    };
    // One condition fails per case: first the codec is not ready, then it is ready but a channel
    // is connected. Both refusals use the wait window with its own shorter-lived text, not a
    // message box.
    for (const Case& c : {Case{0, 0, "Konfigurationsänderung nicht möglich. Keine Verbindung zum Codec"},
                          Case{1, 1, "Konfigurationsänderung während einer Verbindung nicht möglich"}}) {
        frame->connection().CodecReady(c.ready);
        ReportChannel(frame->calls(), 0, c.call ? ChannelState::Connected : ChannelState::Idle);
        EXPECT_FALSE(configs->LoadConfiguration(2, LoadingMode::File));
        EXPECT_EQ(ui.waitText, str::L1(c.text));
        EXPECT_EQ(ui.waitLimit, Times().configRefusedLimit);
    }
    // Both conditions are restored here, so the next failure can only come from the file.
    frame->connection().CodecReady(1);
    ReportChannel(frame->calls(), 0, ChannelState::Idle);
    EXPECT_FALSE(configs->LoadConfiguration(2, LoadingMode::File)); // musictax.cfg does not exist
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Konfigurationsdatei: MusicTaxi nicht gefunden!");
    EXPECT_EQ(frame->configurations().Current(), -1);
    // The number 11 lies beyond the ten configurations and is refused.
    EXPECT_FALSE(configs->LoadConfiguration(11, LoadingMode::File));
    // A configuration without a file name is missing too, never a stale image sent to the codec.
    {
        settings::ConfigTables tables = frame->configurations().Tables();
        tables.files[5] = "";
        frame->configurations().SetTables(tables);
    }
    // The message names the configuration from the table of names, so it stays readable when there
    // is no file name to show.
    EXPECT_FALSE(configs->LoadConfiguration(5, LoadingMode::File));
    EXPECT_EQ(ui.messages.back(), "Konfigurationsdatei: CDQPrima nicht gefunden!");
    EXPECT_TRUE(Flush().empty());
}

// Row and configuration number part here: row 2 stands for configuration 3. A load that used the
// row as the number would pick configuration 2.
TEST_F(ConfigTest, ComboBoxWithAnEmptyNameLoadsByItemData)
{
    {
        settings::ConfigTables tables = frame->configurations().Tables();
        tables.names[2] = "";
        frame->configurations().SetTables(tables);
    }
    // Changing the tables does not refill the box, so it is filled again before the count.
    configs->FillConfigurationBox();
    ASSERT_EQ(surface.ItemCount(ids::ConfigurationCombo), 9);
    WriteConfig("cdq10_7k.cfg", {{9, 9}});
    surface.SetCurrentIndex(ids::ConfigurationCombo, 2);
    // Selecting a row on the test surface does not run the handler; the command does.
    frame->OnCommand(ids::ConfigurationCombo);
    EXPECT_EQ(frame->configurations().Current(), 3);
    EXPECT_EQ(surface.CurrentIndex(ids::ConfigurationCombo), 2);
}

// The table says "telos" while the box still holds "Telos" from its earlier filling, so an exact
// comparison would find no row.
TEST_F(ConfigTest, ShowCurrentConfigurationMatchesTheNamePrefixWithoutCase)
{
    {
        settings::ConfigTables tables = frame->configurations().Tables();
        tables.names[4] = "telos";
        frame->configurations().SetTables(tables);
    }
    frame->configurations().TakeRunningConfiguration(4);
    configs->ShowCurrentConfiguration();
    EXPECT_EQ(surface.ItemText(ids::ConfigurationCombo, surface.CurrentIndex(ids::ConfigurationCombo)), "Telos");
    // With no running configuration the selection is cleared; the previous row must not stay
    // selected.
    frame->configurations().TakeRunningConfiguration(-1);
    configs->ShowCurrentConfiguration();
    EXPECT_EQ(surface.CurrentIndex(ids::ConfigurationCombo), -1);
    EXPECT_EQ(configs->NameForFile("VELIN.CFG"), "VELIN");
}

// No file is written here: in slot mode the codec loads from its own memory, and the text command
// carries only the slot number.
TEST_F(ConfigTest, SlotModeLoadsTheDeviceSlotByTextCommand)
{
    ASSERT_TRUE(configs->LoadConfiguration(0, LoadingMode::Slot));
    const auto sent = Flush();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type(), tt::Text);
    EXPECT_EQ(TelegramText(sent[0]), "load /0");
}

namespace {

// Builds a slot report: one code byte and five fields of 13 bytes, so name n starts at data byte 1
// + 13n, the fourth at 40. Shorter names are padded with zeros, longer ones cut at 13 bytes
// without a closing zero. The entry "\xFF" stands for a field that starts with the byte 0xFF.
TelegrammTyp SlotTelegram(std::uint8_t code, const std::vector<std::string>& names)
{
    std::vector<std::uint8_t> data(1 + 5 * 13, 0);
    data[0] = code;
    for (std::size_t n = 0; n < names.size() && n < 5; ++n) {
        if (names[n] == "\xFF") {
            data[1 + n * 13] = 0xFF;
            continue;
        }
        for (std::size_t i = 0; i < names[n].size() && i < 13; ++i)
            data[1 + n * 13 + i] = static_cast<std::uint8_t>(names[n][i]);
    }
    return MakeCodecTelegram(tt::Control, data);
}

class SlotTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        configSlots = &frame->configSlots();
    }
    // Code 54 carries slots 0 ... 4 and code 55 slots 5 ... 9, so both are needed for a full list
    // of names.
    void ReportSlots(const std::vector<std::string>& first, const std::vector<std::string>& second)
    {
        DispatchByType(*frame, SlotTelegram(54, first));
        DispatchByType(*frame, SlotTelegram(55, second));
    }
    ConfigurationSlots* configSlots = nullptr;
};

} // namespace

// A field starting with 0xFF gives an empty name, and a name that fills its field must not run
// into the next one.
TEST_F(SlotTest, NamesAreReadWithinTheirFields)
{
    ReportSlots({"a", "b", "\xFF", "dddddddddddddddd", "e"}, {"f", "g", "\xFF", "i", "j"});
    EXPECT_EQ(configSlots->names[2], "");
    EXPECT_EQ(configSlots->names[7], "");
    EXPECT_EQ(configSlots->names[3], "dddddddddddd"); // 12 characters: the 13th byte ends the name
    EXPECT_EQ(configSlots->names[9], "j");
    // A telegram cut short is not taken at all.
    auto t = SlotTelegram(54, {"x", "y", "z", "u", "v"});
    // The length 7 + 26 = 33 covers the header, the code and only two names. Slot 0 would still be
    // complete, yet it keeps "a", because the telegram is refused as a whole.
    t.bytes[4] = 7 + 13 * 2;
    DispatchByType(*frame, t);
    EXPECT_EQ(configSlots->names[0], "a");
}

// "PKI-TELEFON" differs from the table's name only in case, so nothing needs storing and no
// question appears.
TEST_F(SlotTest, NamesEqualButForCaseAreAligned)
{
    ReportSlots({"velin", "PKI-TELEFON", "MusicTaxi", "CDQ1000-7kHz", "Telos"},
                {"CDQPrima", "Glennsound", "VELIN+Cmd", "Fixed", "distribution"});
    configSlots->AlignConfigurationSlots(false, false);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(frame->configurations().SlotsAligned());
    // Aligned: loads go through the device slots.
    EXPECT_TRUE(configs->LoadConfiguration(3, LoadingMode::File));
    // The load asked for file mode and no file exists for configuration 3; it succeeds because
    // alignment switches it to slot mode.
    EXPECT_EQ(configs->loadingMode, LoadingMode::Slot);
}

// The second argument takes the device's names over into the box instead of storing the operator's
// configurations in the device.
TEST_F(SlotTest, AdoptingTheDeviceNamesStoresNothing)
{
    ReportSlots({"Eins", "Zwei", "", "Vier", "Fünf"}, {"Sechs", "", "", "", ""});
    configSlots->AlignConfigurationSlots(false, true);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(frame->configurations().SlotsAligned());
    EXPECT_EQ(surface.ItemText(ids::ConfigurationCombo, 0), "Eins");
    EXPECT_EQ(surface.ItemCount(ids::ConfigurationCombo), 5);
    EXPECT_TRUE(Flush().empty());
    // The operator's names stay in the settings file.
    EXPECT_EQ(app.profile.ReadString("CONFIG", "CfgName1", "VELIN"), "VELIN");
}

// After a No the same call stays silent; the first argument set to true asks again. The slots
// remain unaligned throughout.
TEST_F(SlotTest, NoSuppressesTheQuestionUntilForced)
{
    ReportSlots({"", "", "", "", ""}, {"", "", "", "", ""});
    ui.answerYes = false;
    configSlots->AlignConfigurationSlots(false, false);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_FALSE(frame->configurations().SlotsAligned());
    configSlots->AlignConfigurationSlots(false, false);
    EXPECT_EQ(ui.questions.size(), 1u);
    configSlots->AlignConfigurationSlots(true, false);
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_TRUE(Flush().empty());
}

// Storing covers the configurations whose files exist, and takes place inside pumped waits during
// which polling is held back.
TEST_F(SlotTest, YesStoresEveryLoadableConfigurationThenReturnsToTheActiveSlot)
{
    ReportSlots({"", "", "", "", ""}, {"", "", "", "", ""});
    WriteConfig("velin.cfg", {{5, 1}});
    WriteConfig("pki_7tel.cfg", {{5, 2}});
    bool markSeen = false;
    // Sampled while the alignment is waiting, as the hold is already released when the call
    // returns.
    ui.onPump = [&](int) { markSeen = markSeen || frame->poll().HeldBack() == 1; };
    configSlots->AlignConfigurationSlots(false, false);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_TRUE(markSeen);
    EXPECT_EQ(frame->poll().HeldBack(), 0);
    EXPECT_TRUE(window.windowEnabled);
    EXPECT_TRUE(configSlots->answered);

    std::vector<std::vector<int>> stores;
    std::vector<std::string> texts;
    for (const auto& t : Flush()) {
        // Sorts by kind: text commands would show a load of the active slot, and code 5 marks a
        // store. Other telegrams, such as parameter changes, are passed over.
        if (t.type() == tt::Text)
            texts.push_back(TelegramText(t));
        else if (t.bytes[6] == 5)
            stores.push_back(Data(t));
    }
    ASSERT_EQ(stores.size(), 2u); // the eight configurations without a file are skipped
    // A store is the code 5, the slot number and a name field of 13 bytes: 1 + 1 + 13 = 15.
    // "PKI-Telefon" takes the first 11 bytes of that field.
    EXPECT_EQ(stores[0].size(), 15u);
    EXPECT_EQ(stores[1][1], 1);
    EXPECT_EQ(std::string(stores[1].begin() + 2, stores[1].begin() + 13).c_str(), std::string("PKI-Telefon"));
    EXPECT_EQ(texts, std::vector<std::string>{}); // the active configuration was none
}

// The waits let link events in, so a returning codec can reach the alignment while it is still
// running. A second run would ask and store again and could leave polling held back.
TEST_F(SlotTest, ALinkThatDropsAndReturnsDuringTheAlignmentStartsNoSecondOne)
{
    ReportSlots({"", "", "", "", ""}, {"", "", "", "", ""});
    WriteConfig("velin.cfg", {{5, 1}});
    int pumps = 0;
    ui.onPump = [&](int) {
        // Acts on the first pump only; otherwise each later wait would drop the link again.
        if (++pumps != 1)
            return;
        // Inside the first wait: the link goes down and up, and the codec reports its state.
        frame->connection().SetPcConnected(false);
        frame->connection().SetPcConnected(true);
        std::vector<std::uint8_t> state(24, 0);
        state[0] = 29;
        DispatchByType(*frame, MakeCodecTelegram(tt::Control, state));
    };
    configSlots->AlignConfigurationSlots(false, false);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(frame->poll().HeldBack(), 0);
    int stores = 0;
    for (const auto& t : Flush())
        stores += t.type() == tt::Control && t.bytes[6] == 5;
    EXPECT_EQ(stores, 1);
}

// The switch outranks even the forced call, which would otherwise ask.
TEST_F(SlotTest, NothingWithTheLvSwitch)
{
    app.lvSwitch = 1;
    configSlots->AlignConfigurationSlots(true, false);
    EXPECT_TRUE(ui.questions.empty());
}

namespace {

class OptionsTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        options = &frame->options();
    }
    // Signals count from 1, their control ids from SignalFirst, hence k - 1. The box is set before
    // the command, as a real click would do.
    void ClickSignal(int k, bool checked)
    {
        surface.SetChecked(ids::SignalFirst + k - 1, checked);
        frame->OnCommand(ids::SignalFirst + k - 1);
    }
    OptionsSignals* options = nullptr;
};

} // namespace

// Signal k adds bit k - 1 to the mask: signal 3 gives 4, then signal 1 gives 4 + 1 = 5. Every
// click sends the mask with code 26 first and the request with code 27 after it.
TEST_F(OptionsTest, SignalsSendTheMaskThenTheirRequest)
{
    ClickSignal(3, true);
    ClickSignal(1, true);
    const auto sent = Flush();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(Data(sent[0]), (std::vector<int>{26, 16, 4, 0}));
    EXPECT_EQ(Data(sent[1]), (std::vector<int>{27, 0, 0, 0}));
    EXPECT_EQ(Data(sent[2]), (std::vector<int>{26, 16, 5, 0}));
    // The poll cycle's reset step clears the mask; the boxes stay checked.
    frame->options().signalMask = 0;
    // Only bit 1 is sent, although boxes 1 and 3 are still checked: the mask grows from signalMask
    // and is not rebuilt from the boxes.
    ClickSignal(2, true);
    EXPECT_EQ(Data(Flush()[0]), (std::vector<int>{26, 16, 2, 0}));
}

// Some sources set a second parameter too, and the order counts: the handset for MPEG sends 63,
// then 66. The cases share one frame, and Flush after each click keeps them apart.
TEST_F(OptionsTest, ClicksSendTheirParameters)
{
    struct Case {
        int id;
        bool checked;
        std::vector<std::vector<int>> sent;
    };
    const Case cases[] = {
        {ids::OptionCmd, true, {{1, 23, 1, 0}}},
        {ids::OptionLsd, false, {{1, 27, 0, 0}}},
        {ids::OptionAddData, true, {{1, 50, 1, 0}}},
        {ids::MpegSourceAnalog, true, {{1, 63, 0, 0}}},
        {ids::MpegSourceHandset, true, {{1, 63, 3, 0}, {1, 66, 3, 0}}},
        {ids::CmdSourceNormal, true, {{1, 66, 0, 0}}},
        {ids::CmdSourceAnalog, true, {{1, 66, 2, 0}, {1, 65, 2, 0}}},
        {ids::CmdSourceHandset, true, {{1, 66, 3, 0}}},
    };
    for (const auto& c : cases) {
        surface.SetChecked(c.id, c.checked);
        frame->OnCommand(c.id);
        std::vector<std::vector<int>> got;
        for (const auto& t : Flush())
            got.push_back(Data(t));
        EXPECT_EQ(got, c.sent) << c.id;
    }
}

// The reverse direction: a reported parameter updates the controls. Value 1 of parameter 63
// selects neither of the two sources, and any nonzero value tested for 23 shows as checked.
TEST_F(OptionsTest, ParameterDisplay)
{
    options->OnParameter(63, 1);
    EXPECT_FALSE(surface.IsChecked(ids::MpegSourceAnalog));
    EXPECT_FALSE(surface.IsChecked(ids::MpegSourceHandset));
    options->OnParameter(23, 2);
    EXPECT_TRUE(surface.IsChecked(ids::OptionCmd));

    frame->codecStatus().deviceFlags = 0x10;
    options->OnParameter(66, 2);
    EXPECT_TRUE(surface.IsChecked(ids::CmdSourceAnalog));
    const auto sent = Flush();
    ASSERT_EQ(sent.size(), 1u);
    // With flags 0x10 the reported source 2 is displayed, but the frame answers by setting
    // parameter 66 back to 0. The display follows once the codec reports that 0.
    EXPECT_EQ(Data(sent[0]), (std::vector<int>{1, 66, 0, 0}));
    options->OnParameter(66, 0);
    EXPECT_TRUE(surface.IsChecked(ids::CmdSourceNormal));
    EXPECT_FALSE(surface.IsChecked(ids::CmdSourceAnalog));

    // Parameter 69: the enabling changes once per new value.
    options->OnParameter(69, 0);
    EXPECT_TRUE(surface.IsEnabled(ids::RemoteGroup));
    EXPECT_FALSE(surface.IsEnabled(ids::CmdSourceAnalog)); // no analog CMD source on this device
    // Disabled by hand to make a repeated enabling visible: the same value 0 must leave it alone,
    // and only a new value may change it.
    surface.SetEnabled(ids::RemoteGroup, false);
    options->OnParameter(69, 0);
    EXPECT_FALSE(surface.IsEnabled(ids::RemoteGroup));
    options->OnParameter(69, 1);
    EXPECT_FALSE(surface.IsEnabled(ids::SignalFirst));
}

// A rate of 0 disables the group whatever the device. At rate 64, flag 0x10 alone disables it but
// 0x14 does not, and 0x08 enables it until 0x02 is added, giving 0x0A.
TEST_F(OptionsTest, MpegSourceFollowsTheAudioRateAndDeviceType)
{
    struct Case {
        int flags;
        double rate;
        bool enabled;
    };
    for (const Case& c : {Case{0, 64, true}, Case{0, 0, false}, Case{0x14, 64, true}, Case{0x10, 64, false},
                          Case{0x08, 64, true}, Case{0x0A, 64, false}}) {
        frame->codecStatus().deviceFlags = c.flags;
        options->OnSenderAudioRate(c.rate);
        EXPECT_EQ(surface.IsEnabled(ids::MpegSourceGroup), c.enabled) << c.flags << " " << c.rate;
    }
}

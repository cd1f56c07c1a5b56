// Status telegrams and extension reports decoded into the frame's status record and the
// status panel, on the recording surface (no link needed).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>

#include "control/config_slots.h"
#include "control/status_decoder.h"
#include "control/telegram_dispatch.h"
#include "res/ids.h"
#include "support/frame_fixture.h"
#include "support/call_states.h"

using namespace velin;
using namespace velin::testing;
using velin::testing::FakeClock;
using velin::testing::FakeWindow;
using velin::testing::FrameFixture;
using velin::testing::HookObserver;
using velin::testing::RecordingSurface;
using velin::testing::ScriptedUi;

namespace {

using Bytes = std::initializer_list<std::pair<int, int>>; // (telegram byte number, value)

// A telegram as the codec sends it (header 3, 0, 7, 0), with bytes set by their byte number.
TelegrammTyp Codec(std::uint8_t type, int length, Bytes at = {})
{
    TelegrammTyp t;
    t.bytes[0] = 3;
    t.bytes[2] = 7;
    // Byte 4 is the length the decoders go by, header included.
    t.bytes[4] = static_cast<std::uint8_t>(length);
    t.bytes[5] = type;
    // Entries past the length are written too. Tests use that to place bytes behind the end that a
    // decoder must not read.
    for (auto [i, v] : at)
        t.bytes[i] = static_cast<std::uint8_t>(v);
    return t;
}

TelegrammTyp Status(std::uint8_t code, int length, Bytes at = {})
{
    TelegrammTyp t = Codec(tt::Control, length, at);
    // Set after the entries, so the code wins over an entry for byte 6.
    t.bytes[6] = code;
    return t;
}

TelegrammTyp Ext(std::uint8_t unit, std::uint8_t code, int length, Bytes at = {})
{
    TelegrammTyp t = Codec(tt::ExtensionReport, length, at);
    // Here byte 6 names the unit and the report code moves to byte 7, so the values of an
    // extension report start at byte 8.
    t.bytes[6] = unit;
    t.bytes[7] = code;
    return t;
}

// Puts a text into the telegram from byte 'at' on (no terminator).
void Put(TelegrammTyp& t, int at, const std::string& s)
{
    // There is no check against a field's end: a longer text runs on into the next field, which
    // some tests use on purpose.
    for (std::size_t i = 0; i < s.size(); ++i)
        t.bytes[at + i] = static_cast<std::uint8_t>(s[i]);
}

// Runs telegrams through DispatchByType into a real frame whose panel is a recording surface.
// Tests look at both ends: the status record in the frame and the texts, visibility and repaints
// on the surface.
class StatusTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        MakeFrame();
    }
    // Goes straight to the decoders by telegram type; the tests on link state use DispatchTelegram
    // instead.
    void Dispatch(const TelegrammTyp& t) { DispatchByType(*frame, t); }
    // The first channel decides whether a call exists for the panel; its report goes to the call
    // handling directly, without a telegram.
    void Connected(bool on) { ReportChannel(frame->calls(), 0, on ? ChannelState::Connected : ChannelState::Idle); }
    const std::string& Text(int id) { return surface.Get(id).text; }
    bool Visible(int id) { return surface.Get(id).visible; }
};

// ---- Rates and CMD coding (status 21)

TEST_F(StatusTest, RateBlocksShowKilobitsPerSecond)
{
    struct Case {
        int b0, b1, b2;
        const char* text;
    };
    // The three bytes are bit/s, lowest first: 0x00, 0xF4, 0x01 is 128000. One decimal is shown:
    // the largest value, 16777215, gives 16777.2, and 150 gives 0.1, because the double for 0.15
    // lies slightly below it.
    const Case cases[] = {
        {0x00, 0xF4, 0x01, "128.0 kBit/s"}, {0x00, 0x00, 0x00, "0.0 kBit/s"}, {0x00, 0xFA, 0x00, "64.0 kBit/s"},
        {0x50, 0xC3, 0x00, "50.0 kBit/s"},  {0xFF, 0xFF, 0xFF, "16777.2 kBit/s"}, {0x96, 0x00, 0x00, "0.1 kBit/s"},
    };
    // Without a call the receive audio field would show 0.0 whatever the report says.
    Connected(true);
    for (const Case& c : cases) {
        // Each rate of both blocks carries the same value: total, audio, (hidden), LSD.
        TelegrammTyp t = Status(21, 33);
        // The sending rates start at byte 7 and the receiving ones at byte 20, three bytes apart.
        // The third rate of each block is filled as well but has no control to check.
        for (int block : {7, 20})
            for (int i = 0; i < 4; ++i) {
                t.bytes[block + 3 * i] = c.b0;
                t.bytes[block + 3 * i + 1] = c.b1;
                t.bytes[block + 3 * i + 2] = c.b2;
            }
        Dispatch(t);
        for (int id : {ids::SendDataRate, ids::SendAudio, ids::SendLsd, ids::ReceiveDataRate, ids::ReceiveAudio,
                       ids::ReceiveLsd})
            EXPECT_EQ(Text(id), c.text) << "control " << id;
    }
}

TEST_F(StatusTest, ReceiveAudioCountsOnlyWhileChannelOneIsConnected)
{
    // Bytes 23 to 25 hold the receiving audio rate, 0x01F400 = 128000 bit/s.
    const TelegrammTyp t = Status(21, 33, {{23, 0x00}, {24, 0xF4}, {25, 0x01}});
    frame->codecStatus().receiveSync = 1;

    Connected(false);
    Dispatch(t);
    EXPECT_EQ(Text(ids::ReceiveAudio), "0.0 kBit/s");
    EXPECT_EQ(frame->status().noReceiveAudio, 1);
    // The sync text is worked out from the record by this call, after the rates report has settled
    // noReceiveAudio.
    UpdateModes(*frame);
    EXPECT_EQ(Text(ids::ReceiveSync), "???");

    Connected(true);
    Dispatch(t);
    EXPECT_EQ(Text(ids::ReceiveAudio), "128.0 kBit/s");
    EXPECT_EQ(frame->status().noReceiveAudio, 0);
    UpdateModes(*frame);
    EXPECT_EQ(Text(ids::ReceiveSync), "Ja");
}

TEST_F(StatusTest, SenderAudioRateAndCodingGoToTheSourceControls)
{
    std::vector<double> rates;
    std::vector<bool> audioOff;
    // Each report must call both hooks once, so the vectors compared below also catch extra calls.
    hooks.onSenderAudioRate = [&](double kbits) { rates.push_back(kbits); };
    hooks.onSenderCoding = [&](bool off) { audioOff.push_back(off); };
    Connected(false); // the sender's rate counts without a call too
    // Sends 0x00FA00 = 64000 bit/s with coding 31, which means audio off. The receive block
    // carries another rate and a coding that means audio on, so mixing up the blocks would show.
    Dispatch(Status(21, 33, {{10, 0x00}, {11, 0xFA}, {12, 0x00}, {19, 31}, {23, 0x00}, {24, 0xF4}, {25, 0x01}, {32, 4}}));
    // A report with zero rates still passes on 0.0, and coding 6 turns audio on again.
    Dispatch(Status(21, 33, {{19, 6}}));
    EXPECT_EQ(rates, (std::vector<double>{64.0, 0.0}));
    EXPECT_EQ(audioOff, (std::vector<bool>{true, false})); // the receive block's coding is only shown
}

TEST_F(StatusTest, CmdCodingTable)
{
    const std::map<int, std::string> named = {
        {0, "Audio aus"},           {7, "Audio aus"},           {31, "Audio aus"},
        {1, "GSM (PKI 16 kBit/s)"}, {4, "A-Law (64 kBit/s)"},   {5, "U-Law (64 kBit/s)"},
        {6, "G722 M1 (64 kBit/s)"}, {18, "A-Law (56 kBit/s)"},  {19, "U-Law (56 kBit/s)"},
        {20, "A-Law (48 kBit/s)"},  {21, "U-Law (48 kBit/s)"},  {24, "G722 M2 (56 kBit/s)"},
        {25, "G722 M3 (48 kBit/s)"}, {29, "G728 (16 kBit/s)"},
    };
    for (int v = 0; v < 256; ++v) {
        const auto it = named.find(v);
        const std::string expected = it == named.end() ? "???" : it->second;
        Dispatch(Status(21, 33, {{19, v}, {32, v}}));
        // Stops at the first wrong code instead of repeating the failure for the rest of the
        // range.
        ASSERT_EQ(Text(ids::SendCmd), expected) << v;
        ASSERT_EQ(Text(ids::ReceiveCmd), expected) << v;
    }
}

// ---- Modes, sample rates, sync (extension reports and UpdateModes)

TEST_F(StatusTest, ModesAndSampleRatesTable)
{
    struct Case {
        int value;
        const char* sendMode;
        const char* receiveMode;
        const char* rate;
    };
    // The two directions have different tables: 4 and 5 name the left and right mono channel for
    // sending and have no text for receiving. Sample rates end at 2.
    const Case cases[] = {
        {0, "Stereo", "Stereo", "32kHz"}, {1, "Joint Stereo", "Joint Stereo", "44.1kHz"},
        {2, "Dual", "Dual", "48kHz"},     {3, "Mono", "Mono", "???"},
        {4, "Mono L", "???", "???"},      {5, "Mono R", "???", "???"},
        {6, "???", "???", "???"},         {255, "???", "???", "???"},
    };
    // With no known unit address the reports from unit 0x81 get through.
    frame->codecStatus().unitAddress = 0xFF;
    Connected(true);
    for (const Case& c : cases) {
        // 11 and 13 carry the sending sample rate and mode, 41 and 43 the receiving ones; each has
        // its value in byte 8.
        for (int code : {11, 13, 41, 43})
            Dispatch(Ext(0x81, code, 9, {{8, c.value}}));
        EXPECT_EQ(Text(ids::SendMode), c.sendMode) << c.value;
        EXPECT_EQ(Text(ids::ReceiveMode), c.receiveMode) << c.value;
        EXPECT_EQ(Text(ids::SendSampleRate), c.rate) << c.value;
        EXPECT_EQ(Text(ids::ReceiveSampleRate), c.rate) << c.value;
    }
    // Without a call nothing of the coding is known.
    Connected(false);
    frame->codecStatus().noReceiveAudio = 0;
    UpdateModes(*frame);
    for (int id : {ids::SendMode, ids::ReceiveMode, ids::SendSampleRate, ids::ReceiveSampleRate})
        EXPECT_EQ(Text(id), "???") << id;
    EXPECT_EQ(Text(ids::SendSync), "Nein");
    EXPECT_EQ(Text(ids::ReceiveSync), "Nein");
}

TEST_F(StatusTest, SyncTexts)
{
    struct Case {
        bool connected;
        int sendSync, receiveSync, noReceiveAudio;
        const char* send;
        const char* receive;
    };
    const Case cases[] = {
        {true, 1, 1, 0, "Ja", "Ja"},      {true, 0, 0, 0, "Nein", "Nein"}, {true, 1, 1, 1, "Ja", "???"},
        {false, 1, 1, 0, "Nein", "Nein"}, {false, 1, 1, 1, "Nein", "???"},
    };
    for (const Case& c : cases) {
        Connected(c.connected);
        // The fields are set after the channel report, so what UpdateModes reads is exactly the
        // case's values.
        frame->codecStatus().sendSync = c.sendSync;
        frame->codecStatus().receiveSync = c.receiveSync;
        frame->codecStatus().noReceiveAudio = c.noReceiveAudio;
        UpdateModes(*frame);
        EXPECT_EQ(Text(ids::SendSync), c.send);
        EXPECT_EQ(Text(ids::ReceiveSync), c.receive);
    }
}

TEST_F(StatusTest, ExtensionReport52SetsReceiveSyncAndShowsIt)
{
    frame->codecStatus().unitAddress = 0x81;
    Connected(true);
    frame->codecStatus().noReceiveAudio = 0;
    // Bit 0x04 of byte 10 means no sync, so 0x00 turns receiveSync on and 0x04 turns it off.
    Dispatch(Ext(0x81, 52, 11, {{10, 0x00}}));
    EXPECT_EQ(frame->status().receiveSync, 1);
    EXPECT_EQ(Text(ids::ReceiveSync), "Ja");
    Dispatch(Ext(0x81, 52, 11, {{10, 0x04}}));
    EXPECT_EQ(frame->status().receiveSync, 0);
    EXPECT_EQ(Text(ids::ReceiveSync), "Nein");
}

// ---- Extension reports: unit filter, list report, fixed reports

TEST_F(StatusTest, ExtensionReportsForOtherUnitsAreIgnored)
{
    struct Case {
        int unitAddress, a;
        bool taken;
    };
    // With a known unit the address must match exactly. With 0xFF other units are taken too, but
    // not 0x3C, 0x03, 0x7D or 0xFF. A match does not help 0x3C, while 0x00 is taken when it is the
    // known address.
    const Case cases[] = {
        {0xFF, 0x3C, false}, {0xFF, 0x03, false}, {0xFF, 0x7D, false}, {0xFF, 0xFF, false},
        {0x3C, 0x3C, false}, {0xFF, 0x81, true},  {0xFF, 0x42, true},  {0x81, 0x81, true},
        {0x81, 0x82, false}, {0x81, 0x41, false}, {0x00, 0x00, true},
    };
    for (const Case& c : cases) {
        frame->codecStatus().unitAddress = static_cast<std::uint8_t>(c.unitAddress);
        // 0xFF is a value the report does not carry, so a refused report shows as an unchanged
        // field.
        frame->codecStatus().sendMode = 0xFF;
        Dispatch(Ext(static_cast<std::uint8_t>(c.a), 13, 9, {{8, 2}}));
        EXPECT_EQ(frame->status().sendMode, c.taken ? 2 : 0xFF) << "unit " << c.unitAddress << " a " << c.a;
    }
}

TEST_F(StatusTest, ListReportStopsAtNineOrAtTheEnd)
{
    // Lets reports from unit 0x81 through, as no unit is known.
    frame->codecStatus().unitAddress = 0xFF;
    // Pairs from byte 9: (11, 2), (13, 3), '9', then (41, 1) that must not be taken.
    Dispatch(Ext(0x81, 27, 20, {{9, 11}, {10, 2}, {11, 13}, {12, 3}, {13, '9'}, {14, 0}, {15, 41}, {16, 1}}));
    EXPECT_EQ(frame->status().sendSampleRate, 2);
    EXPECT_EQ(frame->status().sendMode, 3);
    // Still the default: the pair for code 41 lies behind the '9'.
    EXPECT_EQ(frame->status().receiveSampleRate, 0xFF);

    // The end of the telegram ends the list: the pair behind L and a half pair are not read.
    for (int length : {13, 14}) {
        // Both fields are reset so that the second length cannot pass on the results of the first.
        frame->codecStatus().receiveMode = frame->codecStatus().receiveSampleRate = 0xFF;
        // Length 13 ends after the pair (43, 2). Length 14 adds the code 43 in byte 13, but its
        // value 3 in byte 14 lies behind the end. Reading it would turn the receive mode into 3.
        Dispatch(Ext(0x81, 27, length, {{9, 41}, {10, 1}, {11, 43}, {12, 2}, {13, 43}, {14, 3}}));
        EXPECT_EQ(frame->status().receiveSampleRate, 1) << length;
        EXPECT_EQ(frame->status().receiveMode, 2) << length;
    }
}

TEST_F(StatusTest, CodingSettingChangesTheLayoutOnlyWhenItChanges)
{
    frame->codecStatus().unitAddress = 0xFF;
    // The upper three bits of the byte are dropped, so 0xEC and the plain 12 sent next are the
    // same setting.
    Dispatch(Ext(0x81, 24, 9, {{8, 0xEC}})); // 0xEC & 0x1F = 12: receive rows hidden
    EXPECT_EQ(frame->status().codingSetting, 12);
    EXPECT_FALSE(Visible(ids::ReceiveDataRate));
    surface.SetVisible(ids::ReceiveDataRate, true); // someone else showed it: an unchanged value keeps it
    Dispatch(Ext(0x81, 24, 9, {{8, 12}}));
    EXPECT_TRUE(Visible(ids::ReceiveDataRate));
    // 17 is one past the settings that hide the receive rows, and being a new value it triggers
    // the layout.
    Dispatch(Ext(0x81, 24, 9, {{8, 17}}));
    EXPECT_TRUE(Visible(ids::ReceiveDataRate));
    EXPECT_EQ(frame->status().codingSetting, 17);
}

TEST_F(StatusTest, CodecSoftwareVersionAndByte10Reports)
{
    frame->codecStatus().unitAddress = 0x81;
    // Byte 109 is the last one the layout needs, hence the length of 110; the text field runs from
    // byte 50 to 59.
    TelegrammTyp sw = Ext(0x81, 56, 110, {{109, 0x23}});
    Put(sw, 50, "CODEC V2.1X"); // eleven characters: the field holds ten
    Dispatch(sw);
    EXPECT_EQ(frame->status().codecSoftware, "CODEC V2.1");
    EXPECT_EQ(frame->status().codecUnitVersion, 0x23);

    TelegrammTyp shortName = Ext(0x81, 56, 110, {{109, 7}});
    // The zero after the third letter ends the text, and nothing of the longer name before it
    // remains.
    Put(shortName, 50, "MP2");
    Dispatch(shortName);
    EXPECT_EQ(frame->status().codecSoftware, "MP2");

    Dispatch(Ext(0x81, 80, 11, {{10, 9}}));
    EXPECT_EQ(frame->status().extensionByte10, 9);
}

// ---- Link state versus codec status 0 and 1 (through DispatchTelegram)

TEST_F(StatusTest, LinkStateFromTheLinkAndSingleParameterFromTheCodec)
{
    std::vector<std::pair<int, int>> parameters;
    // Records number and value together, so a dropped report shows as a missing entry.
    hooks.onParameterReport = [&](int n, std::uint8_t v) { parameters.emplace_back(n, v); };

    // DispatchTelegram takes over the telegram, so each call gets one of its own from the heap.
    DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(MakeLinkStateTelegram(1)));
    EXPECT_EQ(frame->connection().PcConnected(), 1);
    EXPECT_EQ(frame->connection().PcLinkText(), "PC verbunden");

    // A codec status 1 carries one parameter: byte 7 = number, byte 8 = value.
    DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(Status(1, 9, {{7, 23}, {8, 1}})));
    // The image is indexed by the parameter number itself, so entry 0 belongs to no parameter.
    EXPECT_EQ(frame->status().codecImage.bytes[23], 1);
    EXPECT_EQ(parameters, (std::vector<std::pair<int, int>>{{23, 1}}));
    // A codec status 0 is no link-state report either.
    DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(Status(0, 9)));
    // Seven bytes are just enough for the code, so this status has neither number nor value.
    DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(Status(0, 7)));
    EXPECT_EQ(frame->connection().PcConnected(), 1);

    DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(MakeLinkStateTelegram(0)));
    EXPECT_EQ(frame->connection().PcConnected(), 0);
    EXPECT_EQ(frame->connection().PcLinkText(), "PC nicht verbunden");

    // Parameter numbers outside 1 ... 101 are dropped.
    for (int n : {0, 102, 255})
        DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(Status(1, 9, {{7, n}, {8, 5}})));
    EXPECT_EQ(parameters.size(), 1u);
    // Number 0 would have written its 5 here.
    EXPECT_EQ(frame->status().codecImage.bytes[0], 0);
}

// ---- Complete parameter report (status 3)

TEST_F(StatusTest, CompleteParameterReportMakesTheCodecReady)
{
    std::vector<int> numbers;
    hooks.onParameterReport = [&](int n, std::uint8_t v) {
        // The vector records the order of the calls: the checks below want 101 of them, from 1 up
        // to 101.
        numbers.push_back(n);
        EXPECT_EQ(v, static_cast<std::uint8_t>(n + 100));
    };
    // Any non-zero count will do: a complete report has to bring it back to 0.
    frame->poll().SetRetryCount(1);
    frame->connection().CodecReady(false);
    // With the codec not ready the request is held back; the report below has to clear it and
    // start the attempt.
    frame->calls().Connect(); // "&Verbinden" waits for the next complete report

    // Seven bytes up to the code and 101 parameters make 108; parameter n sits in byte 6 + n.
    TelegrammTyp t = Status(3, 108);
    for (int n = 1; n <= 101; ++n)
        t.bytes[6 + n] = static_cast<std::uint8_t>(n + 100);
    Dispatch(t);
    EXPECT_EQ(frame->poll().RetryCount(), 0);
    EXPECT_EQ(frame->connection().IsCodecReady(), 1);
    EXPECT_TRUE(surface.panelEnabled);
    ASSERT_EQ(numbers.size(), 101u);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 101);
    EXPECT_EQ(frame->status().codecImage.bytes[101], 201);
    EXPECT_EQ(frame->calls().State().connectRequested, 0);
    // The held request has turned into a call attempt: connectRequested is back to 0 and
    // callAttempt is 1.
    EXPECT_EQ(frame->calls().State().callAttempt, 1);

    // A second report without a pending request leaves the call attempt as it is.
    ReportChannel(frame->calls(), 0, ChannelState::Idle); // ends the attempt
    Dispatch(t);
    EXPECT_EQ(frame->calls().State().callAttempt, 0);
}

TEST_F(StatusTest, ParameterReportCutShortIsReadAsFarAsItGoes)
{
    // 0xAA marks entries the short report must not touch; it differs from the 1 the telegram
    // carries.
    frame->codecStatus().codecImage.bytes.fill(0xAA);
    TelegrammTyp t = Status(3, 17); // parameters 1 ... 10
    // Ones are also written from byte 17 to 39, behind the end. A decoder that read on would put
    // them into parameters 11 and up.
    for (int i = 7; i < 40; ++i)
        t.bytes[i] = 1;
    Dispatch(t);
    // A shortened report is enough to make the codec ready.
    EXPECT_EQ(frame->connection().IsCodecReady(), 1);
    // Parameters 1 to 10 come from bytes 7 to 16; from 11 on the preset value must still be there.
    for (int n = 1; n <= 101; ++n)
        ASSERT_EQ(frame->status().codecImage.bytes[n], n <= 10 ? 1 : 0xAA) << n;
}

// ---- Device identity (status 28) and panel layout

TEST_F(StatusTest, DeviceIdentity)
{
    struct Case {
        int typeByte, flags;
        bool s0;
    };
    // Bit 0x04 is inverted, and when bit 0x10 is set the bits 0x60 are inverted as well: 0x14
    // gives 0x70 and 0xF0 gives 0x94. The cases with S0 have at least one bit of 0x68 in the
    // resulting flags, those without have none.
    const Case cases[] = {
        {0x14, 0x70, true}, {0x0A, 0x0E, true},  {0x00, 0x04, false}, {0x04, 0x00, false},
        {0x10, 0x74, true}, {0x16, 0x72, true},  {0x0C, 0x08, true},  {0xF0, 0x94, false},
    };
    for (const Case& c : cases) {
        // Consecutive cases differ in their flags, so each dispatch is a change of type and has to
        // clear this name again.
        frame->codecStatus().codecSoftware = "OLD";
        Dispatch(Status(28, 15, {{8, 0x03}, {9, 0x1A}, {12, c.typeByte}, {13, 0x01}, {14, 0x02}}));
        EXPECT_EQ(frame->status().deviceFlags, c.flags) << c.typeByte;
        EXPECT_EQ(frame->status().versionIfeMajor, 0x03);
        EXPECT_EQ(frame->status().versionIfeMinor, 0x1A);
        // The telegram carries version 1.2 in each case; without S0 it is read as 0.0.
        EXPECT_EQ(frame->status().versionS0Major, c.s0 ? 1 : 0) << c.typeByte;
        EXPECT_EQ(frame->status().versionS0Minor, c.s0 ? 2 : 0) << c.typeByte;
        // The charges are shown together with their label, and just for types with S0.
        EXPECT_EQ(Visible(ids::Charges), c.s0) << c.typeByte;
        EXPECT_EQ(Visible(ids::ChargesLabel), c.s0) << c.typeByte;
        EXPECT_EQ(frame->status().codecSoftware, "") << "a new device type forgets the codec software";
    }
}

TEST_F(StatusTest, SameDeviceTypeKeepsCodecSoftwareAndLayout)
{
    const TelegrammTyp t = Status(28, 15, {{12, 0x14}});
    Dispatch(t);
    frame->codecStatus().codecSoftware = "MP2";
    frame->codecStatus().codingSetting = 12;
    // The count after the first report is the reference: that one painted the lamps because the
    // type was new.
    const int ledPaints = surface.Get(ids::LedFirst).repaints;
    Dispatch(t);
    EXPECT_EQ(frame->status().codecSoftware, "MP2");
    // A new type would have reset this to 0.
    EXPECT_EQ(frame->status().codingSetting, 12);
    EXPECT_EQ(surface.Get(ids::LedFirst).repaints, ledPaints);
}

TEST_F(StatusTest, NewDeviceTypeRepaintsAllLedsWithTheGreyChannels)
{
    Dispatch(Status(28, 15, {{12, 0x14}})); // 0x70: bit 0x10, channels 5 and 6 do not exist
    // Indexes 4 and 5 are channels 5 and 6. The other four are repainted as well, though their
    // look does not depend on the type here.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(surface.Get(ids::LedFirst + i).repaints, 1) << i;
        EXPECT_EQ(surface.Get(ids::LedFirst + i).grey, i >= 4) << i;
    }
    // 0x0A gives flags 0x0E without bit 0x10, so the last two channels exist again. A second
    // repaint is needed for them to lose the grey.
    Dispatch(Status(28, 15, {{12, 0x0A}}));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(surface.Get(ids::LedFirst + i).repaints, 2) << i;
        EXPECT_FALSE(surface.Get(ids::LedFirst + i).grey) << i;
    }
}

TEST_F(StatusTest, LayoutPanelVisibilityTable)
{
    // Written as plain control numbers, so the test does not depend on how the layout names or
    // groups its controls.
    const std::vector<int> sendGroup = {1194, 1060, 1195, 1061, 1196, 1062, 1198, 1082};
    const std::vector<int> receiveGroup = {1201, 1064, 1202, 1065, 1203, 1066, 1204, 1067, 1206, 1093};
    const std::vector<int> cmdRows = {1081, 1199, 1200, 1092};
    struct Case {
        int flags, coding;
        bool send, receive, cmd;
    };
    // Bit 0x04 shows the coding rows. Flags 0x08 and 0x0C show the sending rows, while 0x0E, with
    // bit 0x02 added, hides them. Settings 11 and 16 hide the receiving rows, their neighbours 10
    // and 17 show them.
    const Case cases[] = {
        {0x00, 0, false, true, false}, {0x08, 0, true, true, false},  {0x0C, 0, true, true, true},
        {0x0E, 0, false, true, true},  {0x70, 0, false, true, false}, {0x74, 0, false, true, true},
        {0x08, 10, true, true, false}, {0x08, 11, true, false, false}, {0x08, 16, true, false, false},
        {0x08, 17, true, true, false}, {0x20, 13, true, false, false},
    };
    for (const Case& c : cases) {
        // The flags are put into the record as they are, without the inversion that a type byte in
        // a telegram goes through.
        frame->codecStatus().deviceFlags = c.flags;
        frame->codecStatus().codingSetting = static_cast<std::uint8_t>(c.coding);
        // Works from the record alone and has to show rows again that an earlier case hid, as the
        // surface is shared by the cases.
        LayoutPanel(*frame);
        for (int id : sendGroup)
            EXPECT_EQ(Visible(id), c.send) << "flags " << c.flags << " coding " << c.coding << " id " << id;
        for (int id : receiveGroup)
            EXPECT_EQ(Visible(id), c.receive) << "flags " << c.flags << " coding " << c.coding << " id " << id;
        for (int id : cmdRows)
            EXPECT_EQ(Visible(id), c.cmd) << "flags " << c.flags << " coding " << c.coding << " id " << id;
        // The send sync row and the charges are not the layout's business.
        EXPECT_TRUE(Visible(ids::SendSync));
        EXPECT_TRUE(Visible(ids::Charges));
    }
}

TEST_F(StatusTest, RefreshLedsDrawsOnlyChangedChannels)
{
    // Bit 0x10 makes channels 5 and 6 grey, which concerns the report for index 4 below.
    frame->codecStatus().deviceFlags = 0x70;
    ReportChannel(frame->calls(), 0, ChannelState::Connected);
    ReportChannel(frame->calls(), 1, ChannelState::SettingUp);
    ReportChannel(frame->calls(), 4, ChannelState::SettingUp);
    RefreshLeds(*frame);
    // One repaint for each channel that had a report: indexes 0, 1 and 4.
    const int painted[] = {1, 1, 0, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(surface.Get(ids::LedFirst + i).repaints, painted[i]) << i;
        // The change marks are gone after drawing. TakeLedChange also removes a mark as it reads
        // it, so this check cannot be repeated for the same change.
        EXPECT_FALSE(frame->calls().TakeLedChange(i)) << i;
    }
    EXPECT_EQ(surface.Get(ids::LedFirst).led, 2);
    // A channel that does not exist for this type is still painted when its state changes, in
    // grey.
    EXPECT_TRUE(surface.Get(ids::LedFirst + 4).grey);
    EXPECT_EQ(Text(ids::SendSync), "Nein"); // UpdateModes ran: channel 1 connected, no send sync
    RefreshLeds(*frame);
    // With no marks left, the second call paints nothing.
    EXPECT_EQ(surface.Get(ids::LedFirst).repaints, 1);
}

// ---- Device state (status 29)

TEST_F(StatusTest, DeviceStateAlertTimer)
{
    struct Case {
        int byte8, byte9;
        bool alert;
        int sendSync;
    };
    // The alert runs when byte 8 is not 0 or bit 0x02 of byte 9 is set; that same bit alone
    // decides send sync. 0xFD has the other seven bits and raises nothing.
    const Case cases[] = {
        {0, 0x00, false, 1}, {0, 0x02, true, 0}, {1, 0x00, true, 1}, {5, 0x02, true, 0}, {0, 0xFD, false, 1},
    };
    for (const Case& c : cases) {
        // The cases run on one frame, so a quiet report after an alert, as in the last case, has
        // to stop the running timer.
        Dispatch(Status(29, 30, {{8, c.byte8}, {9, c.byte9}}));
        EXPECT_EQ(ui.TimerRunning(ids::TimerCaptionAlert), c.alert) << c.byte8 << " " << c.byte9;
        if (c.alert) {
            // Looked up only while the alert runs, since operator[] on the map would otherwise
            // create an entry.
            EXPECT_EQ(ui.timers[ids::TimerCaptionAlert], Times().alertPeriod);
        }
        EXPECT_EQ(frame->status().sendSync, c.sendSync);
        EXPECT_EQ(frame->status().stateFlags, c.byte9);
    }
}

TEST_F(StatusTest, DeviceStateFields)
{
    std::vector<int> loops;
    hooks.onLoopMode = [&](int m) { loops.push_back(m); };
    // Byte 27 is set although it is 0, because it is the value the check on outgoingSetUp reads.
    TelegrammTyp t = Status(29, 30, {{12, 2}, {27, 0}});
    Put(t, 18, "0049891"); // seven characters, no terminator
    // The prefix field is bytes 18 to 24. With no zero at its end, a decoder that looked for a
    // terminator would take this digit too.
    t.bytes[25] = '9';     // beyond the field
    Dispatch(t);
    EXPECT_EQ(frame->status().loopMode, 2);
    EXPECT_EQ(loops, std::vector<int>{2});
    EXPECT_EQ(frame->status().prefixText, "0049891");
    EXPECT_EQ(frame->status().outgoingSetUp, 0);

    // 0xFF in the first byte empties the field, so the '1' behind it does not count.
    TelegrammTyp empty = Status(29, 30, {{18, 0xFF}, {19, '1'}, {27, 1}});
    Dispatch(empty);
    EXPECT_EQ(frame->status().prefixText, "");
    EXPECT_EQ(frame->status().outgoingSetUp, 1);
}

TEST_F(StatusTest, FirstDeviceStateAfterLinkUpChecksTheSlotsOnce)
{
    std::vector<std::pair<bool, bool>> aligns;
    // The hook delivers just the adopt flag; the first half of each pair is a constant.
    hooks.onConfigurationCheck = [&](bool adopt) { aligns.emplace_back(false, adopt); };
    frame->configurations().SetAdoptsCodecSlotNames(true);
    frame->connection().SetPcConnected(true); // sets the configuration-check flag
    Dispatch(Status(29, 30));
    // The second report finds the check already done: one beep and one call of the hook are
    // allowed in all.
    Dispatch(Status(29, 30));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(frame->connection().ConfigurationCheckDue(), 0);
    EXPECT_EQ(aligns, (std::vector<std::pair<bool, bool>>{{false, true}}));
}

TEST_F(StatusTest, AlignedSlotsShowTheRunningConfiguration)
{
    // The box names configurations as they were when it was filled; a name is found by its
    // beginning, letter case aside.
    {
        settings::ConfigTables tables = frame->configurations().Tables();
        // The position in this table is the configuration number. "telos" is number 3 but stands
        // third in the box, at index 2, so number and index must not be confused.
        tables.names = {"VELIN", "PKI-Telefon", "", "telos", "", "", "", "", "", "", ""};
        frame->configurations().SetTables(tables);
    }
    for (const char* item : {"VELIN", "PKI-Telefon", "Telos"})
        surface.AddItem(ids::ConfigurationCombo, item, 0);

    struct Case {
        bool aligned;
        int byte29, current, selected;
    };
    // A number up to 10 becomes the current configuration even without a name, but then no item is
    // selected. 11 and 255 give -1 for both. With slots not aligned the report is passed over and
    // both presets stay.
    const Case cases[] = {
        {true, 3, 3, 2},   {true, 0, 0, 0},  {true, 11, -1, -1}, {true, 2, 2, -1}, // 2: no name, no item
        {true, 10, 10, -1}, {true, 255, -1, -1}, {false, 1, 7, 5},
    };
    for (const Case& c : cases) {
        frame->configurations().SetSlotsAligned(c.aligned);
        // 7 here and 5 in the next line are values that no aligned case expects, so a missing
        // update cannot pass for a right one.
        frame->configurations().TakeRunningConfiguration(7);
        surface.SetCurrentIndex(ids::ConfigurationCombo, 5);
        Dispatch(Status(29, 30, {{29, c.byte29}}));
        EXPECT_EQ(frame->configurations().Current(), c.current) << c.byte29;
        EXPECT_EQ(surface.CurrentIndex(ids::ConfigurationCombo), c.selected) << c.byte29;
    }
}

// ---- Charges (status 82, UpdateCharges)

TEST_F(StatusTest, ChargesSetUpAndTotal)
{
    // The unit comes low byte first, then three bytes for the currency.
    Dispatch(Status(82, 12, {{7, 12}, {8, 0}, {9, 'E'}, {10, 'U'}, {11, 'R'}}));
    EXPECT_EQ(frame->status().chargeUnit, 12);
    EXPECT_EQ(frame->status().currency, "EUR");
    // No units have been charged and no call exists, so the report must not even touch the field.
    EXPECT_FALSE(surface.Has(ids::Charges)) << "nothing to show yet";

    // The last argument is the channel's charge units: 25 at 12 hundredths make 3.00. The channel
    // need not be connected for them to count.
    ReportChannel(frame->calls(), 2, ChannelState::Other, 25);
    UpdateCharges(*frame, false);
    EXPECT_EQ(Text(ids::Charges), "3.00 EUR");

    // 0x2710 is 10000, so the same 25 units now make 2500.00. The text changes without a call of
    // UpdateCharges from here: the report itself brings it up to date.
    Dispatch(Status(82, 12, {{7, 0x10}, {8, 0x27}, {9, 'D'}, {10, 'M'}, {11, 0}}));
    EXPECT_EQ(frame->status().chargeUnit, 10000);
    EXPECT_EQ(frame->status().currency, "DM");
    EXPECT_EQ(Text(ids::Charges), "2500.00 DM");
}

TEST_F(StatusTest, ChargesTextRules)
{
    struct Case {
        int chargeUnit, units;
        bool connected, force;
        const char* text; // nullptr: left as it was
    };
    const Case cases[] = {
        {12, 25, false, false, "3.00 EUR"}, {12, 0, false, false, nullptr}, {12, 0, true, false, "0.00 EUR"},
        {12, 0, false, true, "0.00 EUR"},   {1, 1, false, false, "0.01 EUR"}, {0, 99, false, false, nullptr},
        {65535, 2000000000, false, false, "1310700000000.00 EUR"},
    };
    frame->codecStatus().currency = "EUR";
    for (const Case& c : cases) {
        frame->codecStatus().chargeUnit = c.chargeUnit;
        ReportChannel(frame->calls(), 0, c.connected ? ChannelState::Connected : ChannelState::Idle, c.units);
        // A marker that shows whether the field was written: with a unit of 0, or with no units,
        // no call and no force, it has to survive.
        surface.SetText(ids::Charges, "before");
        UpdateCharges(*frame, c.force);
        EXPECT_EQ(Text(ids::Charges), c.text ? c.text : "before") << c.chargeUnit << " x " << c.units;
    }
}

TEST_F(StatusTest, NoChargeSetUpMeansNoPriceAndNoCurrency)
{
    // Without this mark a charge of 0 outside a call would leave the field untouched.
    frame->connection().MarkConfigurationCheck(); // right after link-up the charges are shown even when 0
    // 0xFF as first currency byte voids the whole setup: the unit, 12 + 256 = 268, is dropped
    // along with the letters behind it.
    Dispatch(Status(82, 12, {{7, 12}, {8, 1}, {9, 0xFF}, {10, 'X'}, {11, 'Y'}}));
    EXPECT_EQ(frame->status().chargeUnit, 0);
    EXPECT_EQ(frame->status().currency, "");
    // The blank before the missing currency remains.
    EXPECT_EQ(Text(ids::Charges), "0.00 ");
}

// ---- Unit address, numbers, backup parameters

TEST_F(StatusTest, UnitAddress)
{
    Dispatch(Status(56, 8, {{7, 0x42}}));
    EXPECT_EQ(frame->status().unitAddress, 0x42);
    EXPECT_EQ(frame->status().unitPresent, 1);
    // Address 0 is stored like any other but means that no unit is present.
    Dispatch(Status(56, 8, {{7, 0}}));
    EXPECT_EQ(frame->status().unitAddress, 0);
    EXPECT_EQ(frame->status().unitPresent, 0);
}

TEST_F(StatusTest, NumberFields)
{
    // Presets for each field, so the empty ones below show that an empty field overwrites the old
    // number.
    frame->codecStatus().numbers = {"a", "b", "c", "d", "e", "f"};
    // Six fields of nine bytes follow the code, from 7 to 60, which makes the length 61.
    TelegrammTyp t = Status(80, 61);
    Put(t, 7, "0891234");
    // First byte of the second field. Emptying it this way makes the "99" behind it irrelevant.
    t.bytes[16] = 0xFF;
    Put(t, 17, "99");
    // Bytes 25 to 33 leave no room for a zero, so the number has to end with the field and not run
    // on into the next one.
    Put(t, 25, "123456789"); // fills the field: nine characters
    Put(t, 34, "98765");
    t.bytes[36] = 0;         // ends the text early
    // field 5 (byte 43) stays all zeros: empty
    Put(t, 52, "777777777");
    Dispatch(t);
    EXPECT_EQ(frame->status().numbers, (std::array<std::string, 6>{"0891234", "", "123456789", "98", "", "777777777"}));
}

TEST_F(StatusTest, BackupParameterReport)
{
    TelegrammTyp t = Status(107, 31);
    for (int i = 7; i < 31; ++i)
        t.bytes[i] = static_cast<std::uint8_t>(i); // byte n carries n unless set below
    // Bytes 7 and 8 are input levels and go through InputLevelCode: 2 becomes 2 and 6 becomes 0.
    t.bytes[7] = 2;
    t.bytes[8] = 6;
    t.bytes[11] = 0x05;
    t.bytes[14] = 0x04;
    t.bytes[30] = 0x02;
    Dispatch(t);
    // A reference into the frame's record, so after the second dispatch it shows the new values
    // without being fetched again.
    const BackupParameterReport& r = frame->status().backupReport;
    EXPECT_EQ(r.bootModeByte0, 0x04);
    EXPECT_EQ(r.bootModeByte1, 0x05);
    EXPECT_EQ(r.bootModeByte2, 0x02);
    EXPECT_EQ(r.standardSlot, 23);
    EXPECT_EQ(r.maxBackupHours, 21);
    EXPECT_EQ(r.alarmCheckSeconds, 22);
    EXPECT_EQ(r.isdnSetUpDelay, 9);
    EXPECT_EQ(r.backupLockMinutes, 10);
    EXPECT_EQ(r.maxBackupAttempts, 12);
    EXPECT_EQ(r.inputLevelCode1, 2);
    EXPECT_EQ(r.inputLevelCode2, 0);

    // 0xFF in bytes 9, 11 and 30 means 0; elsewhere it is a value.
    for (int i = 7; i < 31; ++i)
        t.bytes[i] = 0xFF;
    Dispatch(t);
    EXPECT_EQ(r.isdnSetUpDelay, 0);
    EXPECT_EQ(r.bootModeByte1, 0);
    EXPECT_EQ(r.bootModeByte2, 0);
    EXPECT_EQ(r.bootModeByte0, 0xFF);
    EXPECT_EQ(r.backupLockMinutes, 0xFF);
    // A level outside the table has no code and gives -1.
    EXPECT_EQ(r.inputLevelCode1, -1);
}

TEST_F(StatusTest, BackupParameterDerivedFlags)
{
    struct Case {
        int a, b, c;
        int accessProtection, backupMode, ttlDialling;
    };
    // Access protection is bit 0x02 of byte 11 and TTL dialling its bit 0x04. Backup mode comes
    // from any of three places: bit 0x01 of byte 11, bits 0x44 of byte 14, or bit 0x02 of byte 30.
    // The case with 0x3B, 0xF8 and 0xFD sets the other bits and yields nothing.
    const Case cases[] = {
        {0x00, 0x00, 0x00, 0, 0, 0}, {0x00, 0x01, 0x00, 0, 1, 0}, {0x00, 0x02, 0x00, 1, 0, 0},
        {0x00, 0x04, 0x00, 0, 0, 1}, {0x04, 0x00, 0x00, 0, 1, 0}, {0x40, 0x00, 0x00, 0, 1, 0},
        {0x3B, 0xF8, 0xFD, 0, 0, 0}, {0x00, 0x00, 0x02, 0, 1, 0}, {0x00, 0xFF, 0xFF, 0, 0, 0}, // 0xFF read as 0
        {0x44, 0x07, 0x02, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Byte 11 in the middle, between 14 and 30: the case's a, b and c follow the order of the
        // boot mode bytes, not that of the telegram.
        Dispatch(Status(107, 31, {{14, c.a}, {11, c.b}, {30, c.c}}));
        const BackupParameterReport& r = frame->status().backupReport;
        EXPECT_EQ(r.accessProtection, c.accessProtection) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(r.backupMode, c.backupMode) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(r.ttlDialling, c.ttlDialling) << c.a << " " << c.b << " " << c.c;
    }
    // The even levels 0 to 6 map backwards to 3 to 0; odd and higher levels give -1.
    for (auto [level, code] : std::vector<std::pair<int, int>>{{0, 3}, {2, 2}, {4, 1}, {6, 0}, {1, -1}, {8, -1}, {255, -1}})
        EXPECT_EQ(InputLevelCode(static_cast<std::uint8_t>(level)), code) << level;
}

// ---- Routes to other subsystems

TEST_F(StatusTest, ReportsForOtherSubsystemsReachTheObservers)
{
    // One list for all the hooks, so the comparison at the end also checks the order and that no
    // report reaches two of them.
    std::vector<std::string> got;
    hooks.onChannelReport = [&got](const ChannelReport& r) { got.push_back(std::string("channel ") + (r.oldFormat ? "13" : "68")); };
    hooks.onPhoneBookLine = [&got](const PhoneBookLine& l) { got.push_back("book " + std::to_string(l.kind)); };
    hooks.onBackupTestReport = [&got](const BackupTestReport& r) { got.push_back("test " + std::to_string(int(r.kind))); };
    hooks.onTextTelegram = [&](const TelegrammTyp& t) { got.push_back("text " + TelegramText(t)); };
    hooks.onSlotNames = [&](int first, const std::array<std::string, 5>& names) {
        std::string s = "slots " + std::to_string(first);
        for (const auto& n : names)
            s += "|" + n;
        got.push_back(s);
    };

    // Twenty bytes are enough for each of these reports to be passed on, with its fields mostly
    // zero.
    for (int code : {13, 68, 105, 113, 115, 117, 118})
        Dispatch(Status(static_cast<std::uint8_t>(code), 20));
    // Three of these five types leave a text entry in the expected list; the unknown type 'z' has
    // to pass without any effect.
    for (std::uint8_t type : {tt::Line, tt::Text, tt::Answer, tt::Ack, std::uint8_t('z')}) {
        TelegrammTyp t = Codec(type, 9);
        // Nine bytes in all: the text takes 6 to 8 and ends with the telegram, not with a zero.
        Put(t, 6, "OK!");
        Dispatch(t);
    }
    // Five names of thirteen bytes from byte 7 on, at 7, 20, 33, 46 and 59, up to a length of 72.
    // The 55 report covers the slots from 5 on.
    TelegrammTyp names = Status(55, 72);
    Put(names, 7, "Konfiguration"); // 13 characters: the 13th byte ends the name
    Put(names, 20, "Telos");
    names.bytes[33] = 0xFF;
    Put(names, 34, "XX");
    Put(names, 59, "Fixed");
    Dispatch(names);

    EXPECT_EQ(got, (std::vector<std::string>{"channel 13", "channel 68", "book 0", "test 113",
                                             "test 115", "test 117", "test 118", "text OK!", "text OK!",
                                             "text OK!", "slots 5|Konfiguratio|Telos|||Fixed"}));
}

TEST_F(StatusTest, EveryStatusTelegramClearsTheRequestPendingFlag)
{
    // An unhandled code, and reports too short for their layout, count as well: the flag is about
    // an answer having come, not about its content.
    for (const TelegrammTyp& t : {Status(27, 8), Status(200, 7), Status(21, 10), Status(3, 7)}) {
        frame->poll().SetStatusRequestPending(1);
        Dispatch(t);
        EXPECT_EQ(frame->poll().StatusRequestPending(), 0) << int(t.bytes[6]);
    }
    // Neither an extension report nor a telegram without a status code counts.
    for (const TelegrammTyp& t : {Ext(0x81, 11, 9), Codec(tt::Control, 6)}) {
        // The flag is set anew before each telegram, so one result cannot carry over to the next.
        frame->poll().SetStatusRequestPending(1);
        Dispatch(t);
        EXPECT_EQ(frame->poll().StatusRequestPending(), 1);
    }
}

TEST_F(StatusTest, ShortFixedLayoutsAreIgnoredWhole)
{
    // A known address that the extension reports below match, so their length is the one reason
    // left to drop them. It also shows that the short unit report changed nothing.
    frame->codecStatus().unitAddress = 0x81;
    // From here on each telegram is one byte shorter than its layout needs, and most carry a value
    // that would show if they were read in part.
    Dispatch(Status(56, 7));
    Dispatch(Status(28, 14, {{12, 0x14}}));
    Dispatch(Status(29, 29, {{8, 1}}));
    Dispatch(Status(82, 11, {{7, 50}}));
    Dispatch(Status(21, 32, {{7, 0x10}}));
    Dispatch(Status(1, 8, {{7, 5}}));
    Dispatch(Ext(0x81, 56, 109, {{50, 'A'}}));
    Dispatch(Ext(0x81, 52, 10));
    Dispatch(Ext(0x81, 13, 8));
    EXPECT_EQ(frame->status().unitAddress, 0x81);
    EXPECT_EQ(frame->status().deviceFlags, 0);
    EXPECT_FALSE(ui.TimerRunning(ids::TimerCaptionAlert));
    // 12 is the preset of the record, not something this test has sent.
    EXPECT_EQ(frame->status().chargeUnit, 12);
    // The surface knows a control once something has written to it, so the rates were not written
    // at all.
    EXPECT_FALSE(surface.Has(ids::SendDataRate));
    EXPECT_EQ(frame->status().codecImage.bytes[5], 0);
    EXPECT_EQ(frame->status().codecSoftware, "");
    EXPECT_EQ(frame->status().receiveSync, 0);
    EXPECT_EQ(frame->status().sendMode, 0xFF);
}

// ---- No decoder reads past L: decoding must not depend on the bytes behind the telegram.

// A frame of its own, preset so that every decoder has something to do, with an observer that logs.
struct Rig {
    explicit Rig(AppContext& app) : frame(app, surface, ui, window, clock, [](int) {})
    {
        // A connected call with charge units makes the rates, mode and charges code take its
        // longer path.
        ReportChannel(frame.calls(), 0, ChannelState::Connected, 3);
        ReportChannel(frame.calls(), 1, ChannelState::SettingUp);
        frame.codecStatus().unitAddress = 0xFF;
        // Both are set alike, so they describe a settled device type; an identity report with
        // another type then counts as a change.
        frame.codecStatus().deviceFlags = frame.codecStatus().previousDeviceFlags = 0x0C;
        frame.connection().MarkConfigurationCheck();
        // Needed for a reported configuration to be taken over and selected in the box.
        frame.configurations().SetSlotsAligned(true);
        frame.calls().Connect();
        {
            settings::ConfigTables tables = frame.configurations().Tables();
            // Ten different names, one per item of the box below, so a wrong configuration number
            // selects a different item and shows in the snapshot.
            tables.names = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", ""};
            frame.configurations().SetTables(tables);
        }
        for (int n = 0; n < 10; ++n)
            surface.AddItem(ids::ConfigurationCombo, frame.configurations().Tables().names[n], n);
        // The hooks write each field of a report into the log, because values handed to observers
        // leave no trace in the record or on the surface.
        hooks.onChannelReport = [this](const ChannelReport& r) {
            // -1 stands for an optional field that the report did not have, which keeps it apart
            // from a reported 0.
            log.push_back("channel " + std::to_string(r.oldFormat) + " " + std::to_string(r.channel) + " " +
                          std::to_string(r.stateCode) + " " + std::to_string(r.cause) + " " + r.number + "|" +
                          std::to_string(r.chargeUnits.value_or(-1)) + " " + std::to_string(r.isdnProtocol.value_or(-1)));
        };
        hooks.onPhoneBookLine = [this](const PhoneBookLine& l) {
            log.push_back("book " + std::to_string(l.kind) + " " + std::to_string(l.slotByte) + " " + l.name + "|" + l.text);
        };
        hooks.onBackupTestReport = [this](const BackupTestReport& r) {
            const BackupTestParameters& p = r.parameters;
            // Joins the three bytes, highest first, into one number for the log.
            auto BackupTimeSeconds = [](const BackupTime& t) { return (t[0] << 16) | (t[1] << 8) | t[2]; };
            log.push_back("test " + std::to_string(int(r.kind)) + " " + std::to_string(r.value) + " " +
                          std::to_string(BackupTimeSeconds(r.time)) + " " + std::to_string(BackupTimeSeconds(p.time)) +
                          " " + std::to_string(p.everyNthDay) + " " + std::to_string(p.tries) + " " +
                          std::to_string(p.minutesBetween) + " " + std::to_string(p.extraFlag));
        };
        hooks.onParameterReport = [this](int n, std::uint8_t v) { log.push_back("param " + std::to_string(n) + "=" + std::to_string(v)); };
        hooks.onLoopMode = [this](int m) { log.push_back("loop " + std::to_string(m)); };
        hooks.onConfigurationCheck = [this](bool a) { log.push_back("align " + std::to_string(a)); };
        // The slots' own alignment would ask and store: the log stands in for it.
        frame.RemoveObserver(frame.configSlots());
        // The log is attached after the setup above, so it starts empty and holds just what the
        // decoded telegram causes.
        frame.AddObserver(hooks);
        hooks.onSlotNames = [this](int first, const std::array<std::string, 5>& names) {
            std::string s = "slots " + std::to_string(first);
            for (const auto& n : names)
                s += "|" + n;
            log.push_back(s);
        };
    }

    // Puts the record, the frame's states, the panel, the timers and the log into one text. A
    // value missing here would not be noticed if it depended on the tail.
    std::string Snapshot() const
    {
        std::ostringstream o;
        // The const reference picks the reading accessors, so taking the snapshot cannot change
        // the frame.
        const CMainFrame& f = frame;
        // The unary plus turns byte-sized fields into int; without it the stream would print them
        // as characters.
        o << f.status().deviceFlags << ' ' << f.status().previousDeviceFlags << ' ' << +f.status().versionIfeMajor << ' ' << +f.status().versionIfeMinor
          << ' ' << +f.status().versionS0Major << ' ' << +f.status().versionS0Minor << ' ' << f.status().codecSoftware << '|' << +f.status().codecUnitVersion
          << ' ' << +f.status().extensionByte10 << ' ' << +f.status().unitAddress << ' ' << f.status().unitPresent << ' ' << +f.status().sendSampleRate
          << ' ' << +f.status().receiveSampleRate << ' ' << +f.status().sendMode << ' ' << +f.status().receiveMode << ' ' << +f.status().codingSetting
          << ' ' << f.status().sendSync << ' ' << f.status().receiveSync << ' ' << f.status().noReceiveAudio << ' ' << +f.status().stateFlags << ' '
          << +f.status().loopMode << ' ' << f.status().prefixText << '|' << f.status().outgoingSetUp << ' ' << f.status().chargeUnit << ' ' << f.status().currency
          << '|' << f.configurations().Current() << ' ' << f.connection().IsCodecReady() << ' ' << f.poll().RetryCount() << ' '
          << f.calls().State().connectRequested << ' ' << f.calls().State().callAttempt << ' ' << f.connection().ConfigurationCheckDue() << ' ';
        for (const auto& n : f.status().numbers)
            o << n << '|';
        for (int v : f.status().codecImage.bytes)
            o << v << ',';
        const BackupParameterReport& r = f.status().backupReport;
        o << +r.bootModeByte0 << ' ' << +r.bootModeByte1 << ' ' << +r.bootModeByte2 << ' ' << +r.standardSlot << ' '
          << +r.maxBackupHours << ' ' << +r.alarmCheckSeconds << ' ' << +r.isdnSetUpDelay << ' ' << +r.backupLockMinutes << ' '
          << +r.maxBackupAttempts << ' ' << r.inputLevelCode1 << ' ' << r.inputLevelCode2 << ' ' << r.accessProtection << r.backupMode
          << r.ttlDialling << '\n';
        // Covers the range of the panel's control numbers. Has comes first so that controls nobody
        // has touched stay out.
        for (int id = 1000; id < 1400; ++id) {
            if (!surface.Has(id))
                continue;
            // Repaint counts belong to it too: an extra repaint is a difference even when the
            // result looks the same.
            const auto& c = surface.Get(id);
            o << id << ':' << c.text << '|' << c.enabled << c.visible << c.checked << ' ' << c.current << ' '
              << c.repaints << ' ' << c.led << c.grey << '\n';
        }
        for (const auto& [id, period] : ui.timers)
            o << "timer " << id << '=' << period << '\n';
        o << "beeps " << ui.beeps << '\n';
        for (const auto& line : log)
            o << line << '\n';
        return o.str();
    }

    RecordingSurface surface;
    ScriptedUi ui;
    FakeWindow window;
    FakeClock clock;
    // Declared after the four doubles it is built from, so they exist before it and outlive it.
    CMainFrame frame;
    HookObserver hooks;
    std::vector<std::string> log;
};

// The same telegram with three different fillings behind byte L-1.
std::string DecodeWithTail(AppContext& app, const TelegrammTyp& base, int fill)
{
    TelegrammTyp t = base;
    // Starts at the first byte that no longer belongs to the telegram and runs to the end of the
    // buffer; the telegram itself and its length stay as they are.
    for (std::size_t i = t.length(); i < t.bytes.size(); ++i)
        t.bytes[i] = static_cast<std::uint8_t>(fill == 0 ? 0x00 : fill == 1 ? 0xFF : (i * 37 + 11) & 0xFF);
    // A new frame for each decoding, so nothing is left over from the previous one; app is shared
    // by them.
    Rig rig(app);
    DispatchByType(rig.frame, t);
    return rig.Snapshot();
}

// Decodes each code at each length with three fillings behind the end and wants the same snapshot.
// A decoder that checks its length wrongly differs at the lengths where the field it reads is cut
// off.
TEST_F(StatusTest, NoDecoderLooksBehindTheTelegram)
{
    // Includes codes without a layout of their own, such as 200, and the neighbours of handled
    // ones.
    const int statusCodes[] = {0, 1, 2, 3, 13, 21, 27, 28, 29, 54, 55, 56, 68, 80, 82, 105, 107, 113, 115, 117, 118, 200};
    const int reportCodes[] = {11, 13, 24, 27, 41, 43, 52, 56, 80, 99};
    auto body = [](TelegrammTyp& t, std::size_t from) {
        // Fills up to byte 119 whatever the length is; DecodeWithTail overwrites the part behind
        // the end. Every fifth byte is 0xFF, which many fields treat as "not set", the others stay
        // below 0x80.
        for (std::size_t i = from; i < 120; ++i)
            t.bytes[i] = static_cast<std::uint8_t>(i % 5 == 0 ? 0xFF : (i * 7 + 3) & 0x7F);
    };
    // Extension reports: the odd bytes are coding codes, so a list report acts on every pair.
    auto listBody = [](TelegrammTyp& t) {
        const std::uint8_t codes[] = {11, 13, 41, 43, 24};
        // List pairs start at byte 9, so codes belong on odd bytes: byte 9 gets 24, byte 11 gets
        // 11, byte 13 gets 13. None of them is '9', so the list runs on to the end of the
        // telegram. Even bytes get values up to 31.
        for (std::size_t i = 8; i < 120; ++i)
            t.bytes[i] = static_cast<std::uint8_t>(i % 2 ? codes[(i / 2) % 5] : (i * 7 + 3) & 0x1F);
    };
    // From a telegram that ends before its code up to one longer than the largest layout here, 110
    // bytes, so each field is cut at each possible place.
    for (int length = 6; length <= 120; ++length) {
        std::vector<TelegrammTyp> telegrams;
        for (int code : statusCodes) {
            TelegrammTyp t = Status(static_cast<std::uint8_t>(code), length);
            // Starts behind the status code, which has to stay.
            body(t, 7);
            telegrams.push_back(t);
        }
        for (int code : reportCodes) {
            TelegrammTyp t = Ext(0x81, static_cast<std::uint8_t>(code), length);
            // Starts at byte 8, leaving the unit address and the report code in place.
            listBody(t);
            telegrams.push_back(t);
        }
        for (const TelegrammTyp& t : telegrams) {
            // The run with zeros is the reference for the other two.
            const std::string zeros = DecodeWithTail(app, t, 0);
            for (int fill : {1, 2})
                ASSERT_EQ(DecodeWithTail(app, t, fill), zeros)
                    << "type " << int(t.type()) << " code " << int(t.bytes[t.type() == tt::Control ? 6 : 7])
                    << " length " << length;
        }
    }
}

} // namespace

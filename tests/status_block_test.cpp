// The status block decoded into CodecStatus without a frame, the presenter's panel texts, the
// line state followed from channel reports, and velinctl's status query on top of them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "control/channel_board.h"
#include "control/status_block.h"
#include "control/status_presenter.h"
#include "control/status_query.h"
#include "link/telegram.h"
#include "res/strings.h"

namespace velin {
namespace {

// Bytes 0 ... length-1 of a report: byte 6 the code, the given bytes set, the rest zero.
std::vector<std::uint8_t> Report(int code, int length, const std::map<int, int>& at = {})
{
    // With fewer than seven bytes there is no room for the code, which is how the "no code" case
    // gets a report without one.
    std::vector<std::uint8_t> b(static_cast<std::size_t>(length), 0);
    if (length > 6)
        b[6] = static_cast<std::uint8_t>(code);
    // Entries at or past the length are dropped, so one map serves a full and a shortened report:
    // with length 32, the entry for byte 32 vanishes. Entries are written after the code, so an
    // entry for byte 6 replaces it.
    for (const auto& [i, v] : at)
        if (i < length)
            b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
    return b;
}

StatusBytes Span(const std::vector<std::uint8_t>& b) { return StatusBytes(b.data(), b.size()); }

// A rate block's rate in bit/s, least significant byte first, from byte 'at'.
void PutRate(std::map<int, int>& m, int at, int bits)
{
    // 128000 is 0x01F400 and becomes the bytes 0x00, 0xF4, 0x01. Bits above the 24th are lost.
    m[at] = bits & 0xFF;
    m[at + 1] = (bits >> 8) & 0xFF;
    m[at + 2] = (bits >> 16) & 0xFF;
}

// Decodes one report per case into a fresh record and checks both the change flags and the fields,
// then decodes several identity reports into one record to see what a repeated or a new device
// type does.
TEST(StatusBlock, EachCodeFillsTheRecordAndSaysWhatChanged)
{
    // Two blocks of thirteen bytes: sending from byte 7, receiving from byte 20. Each has four
    // rates of three bytes and then a coding byte, at 19 and 32. Bytes 13 to 15 are left out, so
    // the third sending rate reads as 0.
    std::map<int, int> rates;
    PutRate(rates, 7, 128000);
    PutRate(rates, 10, 64000);
    PutRate(rates, 16, 9600);
    rates[19] = 4;
    PutRate(rates, 20, 192000);
    PutRate(rates, 23, 56000);
    // The value equals the filler. The entry marks byte 32 as the last one the layout needs, which
    // makes 33 the shortest complete length.
    rates[32] = 0;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool decoded, deviceTypeChanged, modesChanged;
        // Looks at the record after decoding. Fields a case does not name are not checked.
        std::function<bool(const CodecStatus&)> holds;
    } cases[] = {
        {"rates", Report(21, 33, rates), true, false, false,
         [](const CodecStatus& st) {
             // Rates are kept in kbit/s: 9600 bit/s becomes 9.6. A coding of 0 is a reported
             // value, unlike the -1 of a record that has had no rates report.
             return st.sendRates == std::array<double, 4>{128, 64, 0, 9.6} && st.receiveRates[0] == 192 &&
                    st.receiveRates[1] == 56 && st.sendCmdCoding == 4 && st.receiveCmdCoding == 0;
         }},
        {"rates cut short", Report(21, 32, rates), false, false, false,
         [](const CodecStatus& st) { return st.sendRates[0] == 0 && st.sendCmdCoding == -1; }},
        {"identity with S0", Report(28, 15, {{8, 3}, {9, 0x1A}, {12, 0x0C}, {13, 2}, {14, 5}}), true, true, false,
         [](const CodecStatus& st) {
             // Byte 12 is not stored as it comes: 0x0C gives the flags 0x08 and, in the next case,
             // 0x05 gives 0x01, so bit 0x04 is inverted. The S0 version in bytes 13 and 14 counts
             // for the first type and is left at 0 for the second.
             return st.deviceFlags == 0x08 && st.previousDeviceFlags == 0x08 && st.versionIfeMajor == 3 &&
                    st.versionIfeMinor == 0x1A && st.versionS0Major == 2 && st.versionS0Minor == 5;
         }},
        {"identity without S0", Report(28, 15, {{12, 0x05}, {13, 2}, {14, 5}}), true, true, false,
         [](const CodecStatus& st) { return st.deviceFlags == 0x01 && st.versionS0Major == 0 && st.versionS0Minor == 0; }},
        {"device state", Report(29, 30, {{8, 0}, {9, 0x02}, {12, 3}, {18, '0'}, {19, '9'}, {27, 0}, {29, 4}}), true,
         false, true,
         [](const CodecStatus& st) {
             // Bit 0x02 of byte 9 alone raises the alarm and takes away send sync, since byte 8 is
             // 0. The prefix ends at the zero in byte 20.
             return st.stateFlags == 2 && st.sendSync == 0 && st.alarm && st.loopMode == 3 && st.prefixText == "09" &&
                    st.outgoingSetUp == 0 && st.reportedConfiguration == 4;
         }},
        {"device state, quiet", Report(29, 30, {{18, 0xFF}, {27, 1}, {29, 11}}), true, false, true,
         [](const CodecStatus& st) {
             // 0xFF in the first byte of the prefix makes it empty, and configuration 11 lies past
             // the last slot, 10, so it is recorded as -1.
             return st.sendSync == 1 && !st.alarm && st.prefixText.empty() && st.reportedConfiguration == -1;
         }},
        {"unit", Report(56, 8, {{7, 0x83}}), true, false, false,
         [](const CodecStatus& st) { return st.unitAddress == 0x83 && st.unitPresent == 1; }},
        {"numbers", Report(80, 61, {{7, '1'}, {8, '2'}, {16, 0xFF}, {25, '3'}}), true, false, false,
         [](const CodecStatus& st) { return st.numbers[0] == "12" && st.numbers[1].empty() && st.numbers[2] == "3"; }},
        {"charges", Report(82, 12, {{7, 0x2C}, {8, 1}, {9, 'E'}, {10, 'U'}, {11, 'R'}}), true, false, false,
         [](const CodecStatus& st) { return st.chargeUnit == 300 && st.currency == "EUR"; }},
        {"no charges", Report(82, 12, {{7, 5}, {9, 0xFF}}), true, false, false,
         [](const CodecStatus& st) { return st.chargeUnit == 0 && st.currency.empty(); }},
        {"backup parameters", Report(107, 31, {{23, 4}}), true, false, false,
         [](const CodecStatus& st) { return st.backupReport.standardSlot == 4; }},
        {"channel report: not the block", Report(68, 43), false, false, false, [](const CodecStatus&) { return true; }},
        {"no code", Report(0, 6), false, false, false, [](const CodecStatus&) { return true; }},
    };
    // Each case starts from a default record, so a value found afterwards comes from this report
    // or is a default.
    for (const Case& c : cases) {
        CodecStatus st;
        // The result tells the caller which follow-up work is due; the decoder itself touches
        // nothing but the record.
        const StatusBlockChange change = DecodeStatusBlock(st, Span(c.bytes));
        EXPECT_EQ(change.decoded, c.decoded) << c.what;
        EXPECT_EQ(change.deviceTypeChanged, c.deviceTypeChanged) << c.what;
        EXPECT_EQ(change.modesChanged, c.modesChanged) << c.what;
        EXPECT_TRUE(c.holds(st)) << c.what;
    }

    // The same device type again changes no layout and keeps the codec software.
    CodecStatus st;
    // Type byte 0x0C becomes flags 0x08, which differ from those of a default record, so this
    // first report sets the type that the next one repeats.
    const auto identity = Report(28, 15, {{12, 0x0C}});
    DecodeStatusBlock(st, Span(identity));
    // Both values are set by hand after the first identity report, because a change of type clears
    // them.
    st.codecSoftware = "V2.1";
    st.codingSetting = 12;
    EXPECT_FALSE(DecodeStatusBlock(st, Span(identity)).deviceTypeChanged);
    EXPECT_EQ(st.codecSoftware, "V2.1");
    EXPECT_EQ(st.codingSetting, 12);
    // 0x05 becomes flags 0x01 instead of 0x08: a new type, after which software name and coding
    // setting start afresh. The temporary report lives until the end of the full expression, long
    // enough for decoding.
    EXPECT_TRUE(DecodeStatusBlock(st, Span(Report(28, 15, {{12, 0x05}}))).deviceTypeChanged);
    EXPECT_EQ(st.codecSoftware, "");
    EXPECT_EQ(st.codingSetting, 0);
}

TEST(StatusBlock, ExtensionReportsForTheUnitOnly)
{
    // Byte 6 the unit address, byte 7 the report code.
    auto ext = [](int unit, int code, int length, std::map<int, int> at = {}) {
        // The map is passed by value, so these entries stay local. Report writes the code 0 into
        // byte 6 first and the unit address then replaces it.
        at[6] = unit;
        at[7] = code;
        return Report(0, length, at);
    };
    struct Case {
        const char* what;
        // Set in the record before decoding, because it decides whether a report is taken; 0xFF
        // stands for no known unit.
        std::uint8_t unitAddress;
        std::vector<std::uint8_t> bytes;
        bool decoded, codingSettingChanged, modesChanged;
        std::function<bool(const CodecStatus&)> holds;
    } cases[] = {
        {"sample rate", 0x81, ext(0x81, 11, 9, {{8, 2}}), true, false, true,
         [](const CodecStatus& st) { return st.sendSampleRate == 2; }},
        {"another unit", 0x81, ext(0x82, 11, 9, {{8, 2}}), false, false, false,
         [](const CodecStatus& st) { return st.sendSampleRate == 0xFF; }},
        {"any unit while none is known", 0xFF, ext(0x82, 43, 9, {{8, 1}}), true, false, true,
         [](const CodecStatus& st) { return st.receiveMode == 1; }},
        {"reserved address bits", 0xFF, ext(0x3C, 11, 9, {{8, 2}}), false, false, false,
         [](const CodecStatus& st) { return st.sendSampleRate == 0xFF; }},
        {"list until '9'", 0x81, ext(0x81, 27, 16, {{9, 13}, {10, 4}, {11, 24}, {12, 0x2C}, {13, '9'}, {14, 41}, {15, 1}}),
         true, true, true,
         [](const CodecStatus& st) { return st.sendMode == 4 && st.codingSetting == 12 && st.receiveSampleRate == 0xFF; }},
        {"empty list", 0x81, ext(0x81, 27, 9), true, false, false, [](const CodecStatus&) { return true; }},
        {"receive sync", 0x81, ext(0x81, 52, 11, {{10, 0x04}}), true, false, true,
         [](const CodecStatus& st) { return st.receiveSync == 0; }},
        {"receive sync cut short", 0x81, ext(0x81, 52, 10), true, false, false,
         [](const CodecStatus& st) { return st.receiveSync == 0; }},
        {"codec software", 0x81, ext(0x81, 56, 110, {{50, 'V'}, {51, '2'}, {109, 7}}), true, false, false,
         [](const CodecStatus& st) { return st.codecSoftware == "V2" && st.codecUnitVersion == 7; }},
        {"byte 10", 0x81, ext(0x81, 80, 11, {{10, 9}}), true, false, false,
         [](const CodecStatus& st) { return st.extensionByte10 == 9; }},
        {"no code", 0x81, Report(0, 7, {{6, 0x81}}), false, false, false, [](const CodecStatus&) { return true; }},
    };
    // modesChanged means that a mode field was read, not that it differs: the "receive sync" case
    // leaves receiveSync at its default 0 and still reports a change. A report with a known code
    // but too few bytes counts as decoded and changes nothing.
    for (const Case& c : cases) {
        CodecStatus st;
        st.unitAddress = c.unitAddress;
        const StatusBlockChange change = DecodeExtensionBlock(st, Span(c.bytes));
        EXPECT_EQ(change.decoded, c.decoded) << c.what;
        EXPECT_EQ(change.codingSettingChanged, c.codingSettingChanged) << c.what;
        EXPECT_EQ(change.modesChanged, c.modesChanged) << c.what;
        EXPECT_TRUE(c.holds(st)) << c.what;
    }
}

// The presenter functions are called directly on a hand-filled record, with the connected flag
// passed in, so no channel or telegram is involved.
TEST(StatusPresenter, ModesChargesAndCmdFromTheRecord)
{
    CodecStatus st;
    st.sendSync = st.receiveSync = 1;
    st.noReceiveAudio = 0;
    st.sendMode = 4;
    st.receiveMode = 1;
    // Taken before the sample rates are set: the default value has no text of its own.
    EXPECT_EQ(ModeTextsOf(st, true).sendSampleRate, "???") << "not reported yet";
    st.sendSampleRate = 2;
    st.receiveSampleRate = 1;
    const ModeTexts on = ModeTextsOf(st, true);
    EXPECT_EQ(on.sendSync, "Ja");
    EXPECT_EQ(on.receiveSync, "Ja");
    EXPECT_EQ(on.sendMode, "Mono L");
    EXPECT_EQ(on.receiveMode, "Joint Stereo");
    EXPECT_EQ(on.sendSampleRate, "48kHz");
    EXPECT_EQ(on.receiveSampleRate, "44.1kHz");
    // Without a call nothing of it counts; receive sync says "???" while no audio comes.
    const ModeTexts off = ModeTextsOf(st, false);
    EXPECT_EQ(off.sendSync, "Nein");
    EXPECT_EQ(off.receiveSync, "Nein");
    EXPECT_EQ(off.sendMode, "???");
    EXPECT_EQ(off.receiveSampleRate, "???");
    // Lack of audio outranks both the connection and receiveSync, which is still 1 here.
    st.noReceiveAudio = 1;
    EXPECT_EQ(ModeTextsOf(st, true).receiveSync, "???");
    EXPECT_EQ(ModeTextsOf(st, false).receiveSync, "???");

    // Index 1 of the receiving rates is the audio rate; without a call it is shown as 0 while the
    // record keeps it.
    st.receiveRates[1] = 64;
    EXPECT_EQ(ShownReceiveAudio(st, true), 64);
    EXPECT_EQ(ShownReceiveAudio(st, false), 0);
    EXPECT_EQ(CmdFieldText(-1), "");
    EXPECT_EQ(CmdFieldText(7), "Audio aus");
    EXPECT_EQ(CmdFieldText(29), "G728 (16 kBit/s)");

    // The charge unit is in hundredths of the currency: 3 + 2 units at 12 make 60, shown as 0.60.
    st.chargeUnit = 12;
    st.currency = "EUR";
    struct Case {
        std::array<int, 6> units;
        bool connected, force;
        // No value means that the shown text is to be left alone. That happens with no units
        // charged, no call and no force.
        std::optional<std::string> text;
    } cases[] = {
        {{}, false, false, std::nullopt},
        {{}, true, false, "0.00 EUR"},
        {{}, false, true, "0.00 EUR"},
        {{3, 0, 0, 0, 0, 2}, false, false, "0.60 EUR"},
        {{100000, 0, 0, 0, 0, 0}, false, false, "12000.00 EUR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChargesText(st, c.units, c.connected, c.force), c.text) << c.units[0] << c.connected << c.force;
    st.chargeUnit = 1;
    st.currency.clear();
    // The blank between amount and currency stays even when the currency is empty.
    EXPECT_EQ(ChargesText(st, {1, 0, 0, 0, 0, 0}, false, false), "0.01 ");
}

ChannelReport Channel(int channel, ChannelState state, int cause = 0, bool oldFormat = false)
{
    // The charge units are left unset, which the board treats differently from zero: it keeps the
    // total it had.
    ChannelReport r;
    r.channel = channel;
    r.state = state;
    r.cause = cause;
    r.oldFormat = oldFormat;
    return r;
}

// Feeds each list of reports in order to a fresh board. The line state depends on that order,
// since a failing second channel is shown while a call exists and passed over without one.
TEST(ChannelBoard, LineStateFollowsTheReportsAsTheCallHandlingShowsIt)
{
    using S = ChannelState;
    struct Case {
        const char* what;
        std::vector<ChannelReport> reports;
        std::string lineState;
        // State codes of the first two channels: 0 idle, 1 setting up, 2 connected. An incoming
        // call leaves 0; ChannelState::NotReady and ChannelState::Other leave the code as it was.
        std::array<int, 2> states;
    } cases[] = {
        {"nothing yet", {}, "", {0, 0}},
        {"setting up", {Channel(0, S::SettingUp)}, str::CallSettingUp, {1, 0}},
        {"connected", {Channel(0, S::SettingUp), Channel(0, S::Connected)}, str::CallConnected, {2, 0}},
        {"channel 1 ends", {Channel(0, S::Connected), Channel(0, S::Idle, 21)}, str::CallNotConnected, {0, 0}},
        {"channel 2 fails during the call", {Channel(0, S::Connected), Channel(1, S::Idle, 21)}, str::CauseBusy, {2, 0}},
        {"a failure without a call", {Channel(1, S::Idle, 21)}, "", {0, 0}},
        {"a cause without a text", {Channel(0, S::Connected), Channel(1, S::Idle, 30)}, str::CallConnected, {2, 0}},
        {"old format: the cause, then channel 1 ends",
         {Channel(0, S::Connected, 0, true), Channel(0, S::Idle, 21, true)}, str::CallNotConnected, {0, 0}},
        {"old format: channel 2 fails", {Channel(0, S::Connected, 0, true), Channel(1, S::Idle, 44, true)},
         str::CauseNotReady, {2, 0}},
        {"ISDN not ready keeps the channels", {Channel(0, S::Connected), Channel(0, S::NotReady)}, str::CallIsdnNotReady,
         {2, 0}},
        {"old format says nothing of it", {Channel(0, S::NotReady, 0, true), Channel(1, S::Incoming, 0, true)}, "",
         {0, 0}},
        {"incoming", {Channel(0, S::Incoming)}, str::CallIncoming, {0, 0}},
        {"other codes leave it", {Channel(1, S::SettingUp), Channel(1, S::Other)}, str::CallSettingUp, {0, 1}},
    };
    for (const Case& c : cases) {
        ChannelBoard board;
        for (const ChannelReport& r : c.reports)
            board.Take(r);
        EXPECT_EQ(board.lineState(), c.lineState) << c.what;
        EXPECT_EQ(board.channelState(0), c.states[0]) << c.what;
        EXPECT_EQ(board.channelState(1), c.states[1]) << c.what;
        // For the first channel, connected is the same as state code 2; setting up does not count.
        EXPECT_EQ(board.Channel1Connected(), c.states[0] == 2) << c.what;
    }
    ChannelBoard board;
    // Channels count from 0, so this one fills the third entry of the charges.
    ChannelReport charged = Channel(2, S::Connected);
    charged.chargeUnits = 7;
    board.Take(charged);
    board.Take(Channel(2, S::Idle)); // a report without charge units keeps them
    EXPECT_EQ(board.charges(), (std::array<int, 6>{0, 0, 7, 0, 0, 0}));
}

TelegrammTyp Control(const std::vector<std::uint8_t>& b)
{
    // Report numbers its bytes from the start of the telegram, while MakeCodecTelegram gets the
    // part from the code on. The six bytes before it are cut off, so b must have at least six.
    return MakeCodecTelegram(tt::Control, std::span<const std::uint8_t>(b).subspan(6));
}

// One query object takes telegrams one after another and is asked for a snapshot in between, so
// each stage builds on the previous one.
TEST(StatusQueryDecoding, TheSnapshotShowsWhatThePanelWouldShow)
{
    std::map<int, int> rates;
    PutRate(rates, 7, 128000);
    rates[19] = 6;
    PutRate(rates, 23, 64000);
    rates[32] = 0;
    StatusQuery q;
    // Fills in the coding texts at once: 6 in byte 19 and 0 in byte 32. Mode texts wait for a
    // device state report.
    q.Take(Control(Report(21, 33, rates)));
    StatusSnapshot s = q.Snapshot(true);
    EXPECT_TRUE(s.reported);
    EXPECT_EQ(s.sendCmd, "G722 M1 (64 kBit/s)");
    EXPECT_EQ(s.receiveCmd, "Audio aus");
    EXPECT_EQ(s.sendMode, "") << "no mode texts before the device state";
    EXPECT_EQ(s.charges, "");
    EXPECT_EQ(s.lineState, "");

    // Byte 9 without bit 0x02 means the sender is in sync, which the snapshot shows as a plain
    // flag even without a call.
    q.Take(Control(Report(29, 30, {{9, 0}})));
    // A unit of 10 hundredths; the zero in byte 11 ends the currency after two letters.
    q.Take(Control(Report(82, 12, {{7, 10}, {9, 'D'}, {10, 'M'}, {11, 0}})));
    s = q.Snapshot(true);
    EXPECT_EQ(s.sendMode, "???") << "no call: modes unknown";
    EXPECT_EQ(s.charges, "") << "nothing charged, no call";
    EXPECT_TRUE(s.sendSync);

    // Channel 1 connects with 5 charge units (new format, long enough for them).
    q.Take(Control(Report(68, 43, {{7, 0}, {8, 4}, {13, 5}})));
    q.Take(Control(Report(21, 33, rates)));
    // Rates and device state are sent again so that the texts are worked out with the call in
    // place.
    q.Take(Control(Report(29, 30, {{9, 0}})));
    s = q.Snapshot(true);
    EXPECT_EQ(s.lineState, str::CallConnected);
    EXPECT_EQ(s.channels[0].state, ChannelState::Connected);
    EXPECT_EQ(s.channels[0].chargeUnits, 5);
    // 5 units at 10 hundredths are 50, hence 0.50.
    EXPECT_EQ(s.charges, "0.50 DM");
    EXPECT_EQ(s.sendMode, "???") << "mode byte not reported yet";
    EXPECT_EQ(s.sendSampleRate, "???");
    EXPECT_EQ(s.receiveRates[1], 64);
    // The text is Latin-1, where 0xFC is the u with two dots. The escape ends before the 'h',
    // which is not a hexadecimal digit.
    EXPECT_NE(StatusText(s).find("Geb\xFChren: 0.50 DM"), std::string::npos);
}

} // namespace
} // namespace velin

// The channel report decoded once: every state code of both formats, the fields each format
// carries, and one reading of a report by the call handling, the call log and the desktop
// alerts alike.
#include <QFile>
#include <gtest/gtest.h>

#include "app/settings.h"
#include "control/channel_report.h"
#include "calls/calls.h"
#include "calls/desktop_alerts.h"
#include "frame/main_frame.h"
#include "control/status_query.h"
#include "control/telegram_dispatch.h"
#include "support/frame_fixture.h"

namespace velin {
namespace {

using namespace velin::testing;

// A channel report's data bytes (from byte 6): status code, channel, state, cause; the rest zero.
std::vector<std::uint8_t> Report(std::uint8_t code, int channel, int state, int cause = 0, std::size_t size = 43)
{
    // At least four bytes are made so that the four writes stay inside the vector; the last resize
    // then cuts to the wanted size. Size 3 thus gives code, channel and state.
    std::vector<std::uint8_t> d(std::max<std::size_t>(size, 4), 0);
    d[0] = code;
    d[1] = static_cast<std::uint8_t>(channel);
    d[2] = static_cast<std::uint8_t>(state);
    d[3] = static_cast<std::uint8_t>(cause);
    d.resize(size); // shorter reports end early
    return d;
}

std::optional<ChannelReport> Decode(const std::vector<std::uint8_t>& data)
{
    return DecodeChannelReport(MakeCodecTelegram(tt::Control, data));
}

TEST(ChannelReport, EveryStateCodeOfBothFormatsHasOneMeaning)
{
    // States the old format's meanings a second time, apart from the decoder, so that a change to
    // either one shows up as a difference.
    auto oldMeaning = [](int code) {
        if (code <= 1)
            return ChannelState::Idle;
        if (code == 13)
            return ChannelState::Connected;
        for (int incoming : {16, 17, 19, 20})
            if (code == incoming)
                return ChannelState::Incoming;
        for (int ignored : {14, 18, 22, 24, 32})
            if (code == ignored)
                return ChannelState::Other;
        return ChannelState::SettingUp; // 2-12, 15, 21, 23, 25-31, 33 and above
    };
    // The index is the state code, 0 to 4. From 5 on the array must not be read, and the new
    // format means Other.
    const ChannelState newMeaning[] = {ChannelState::NotReady, ChannelState::Idle, ChannelState::SettingUp,
                                       ChannelState::Incoming, ChannelState::Connected};
    for (int code = 0; code < 256; ++code) {
        const auto fresh = Decode(Report(68, 0, code));
        // The old reports use channel 5, the highest there is, so the loop also checks that the
        // channel is taken from the report and is not left at 0.
        const auto old = Decode(Report(13, 5, code, 0, 30));
        ASSERT_TRUE(fresh && old) << code;
        EXPECT_EQ(fresh->state, code < 5 ? newMeaning[code] : ChannelState::Other) << "status 68, state " << code;
        EXPECT_EQ(old->state, oldMeaning(code)) << "status 13, state " << code;
        EXPECT_EQ(fresh->stateCode, code);
        EXPECT_FALSE(fresh->oldFormat);
        EXPECT_TRUE(old->oldFormat);
        EXPECT_EQ(old->channel, 5);
    }
}

TEST(ChannelReport, FieldsOfEachFormatAndReportsThatAreNone)
{
    // 50 bytes leave room for the long number: it starts at index 18 and its 28 digits end before
    // index 46. Just the 25 digits of the field are taken.
    std::vector<std::uint8_t> fresh = Report(68, 2, 4, 16, 50);
    const std::string longNumber = "0301234567890123456789012345"; // 28 digits: 25 are taken
    std::copy(longNumber.begin(), longNumber.end(), fresh.begin() + (24 - 6));
    fresh[11 - 6] = 2;
    fresh[13 - 6] = 0x2C;
    fresh[14 - 6] = 0x01;
    const auto r = Decode(fresh);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->channel, 2);
    EXPECT_EQ(r->cause, 16);
    EXPECT_EQ(r->number, longNumber.substr(0, 25));
    // Low byte first: 0x2C is 44 and 0x01 counts 256, together 300.
    EXPECT_EQ(r->chargeUnits, 300);
    EXPECT_EQ(r->isdnProtocol, 2);

    std::vector<std::uint8_t> old = Report(13, 0, 13, 0, 30);
    std::copy_n("0345", 4, old.begin() + (11 - 6));
    const auto o = Decode(old);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->number, "0345");
    EXPECT_FALSE(o->chargeUnits) << "the old format counts no charges";

    // Eight data bytes end at byte 13, so the low charge byte is there and the high one at 14 is
    // not. Half a value counts as no value, and the number, due at byte 24, is empty.
    const auto shortNew = Decode(Report(68, 0, 4, 0, 8)); // bytes 6-13: no charge bytes
    ASSERT_TRUE(shortNew);
    EXPECT_FALSE(shortNew->chargeUnits);
    EXPECT_EQ(shortNew->number, "");

    EXPECT_FALSE(Decode(Report(68, 6, 4))) << "no channel 7";
    EXPECT_FALSE(Decode(Report(68, 0, 4, 0, 3))) << "no cause byte";
    EXPECT_FALSE(Decode(Report(21, 0, 4))) << "not a channel report";
    EXPECT_FALSE(DecodeChannelReport(MakeCodecTelegram(tt::Text, Report(68, 0, 4))));
}

// "ISDN nicht bereit" (status 68, state 0) names no channel state: the frame keeps channel 1
// connected, so the call log does not end the call and the alerts tell of no ended call.
class OneReadingTest : public FrameFixture {
protected:
    // Goes through the frame's full dispatch and not just the status decoder, so that the call
    // handling, the call log and the alerts all get the same telegram.
    void Dispatch(const std::vector<std::uint8_t>& data)
    {
        DispatchTelegram(*frame, std::make_unique<TelegrammTyp>(MakeCodecTelegram(tt::Control, data)));
    }
    std::string LogPath() const { return app.programDirectory + "/calls.csv"; }
    // The file's existence serves as the sign of an ended call, so no call may have been logged in
    // this directory before.
    bool Logged() const { return QFile::exists(QString::fromStdString(LogPath())); }

    class Sink : public AlertSink {
    public:
        void Notify(const std::string& title, const std::string&) override { told.push_back(title); }
        void ShowTray(bool) override {}
        void SetTrayState(TrayState) override {}
        std::vector<std::string> told;
    } sink;
};

TEST_F(OneReadingTest, IsdnNotReadyLeavesTheCallAsItWasEverywhere)
{
    // Both settings are switched on before the frame is made, and the sink is set before the first
    // report, so nothing told during the call is missed.
    settings::SetCallLogEnabled(app.profile, true);
    settings::SetNotifyEnabled(app.profile, true);
    MakeFrame();
    frame->alerts().SetSink(&sink);
    Dispatch(Report(68, 0, 2));
    Dispatch(Report(68, 0, 4));
    ASSERT_EQ(frame->calls().ChannelState(0), 2);

    Dispatch(Report(68, 0, 0, 34));
    EXPECT_EQ(frame->calls().ChannelState(0), 2);
    EXPECT_EQ(frame->connection().LineStateText(), "ISDN nicht bereit");
    EXPECT_FALSE(Logged()) << "the call has not ended";
    EXPECT_TRUE(sink.told.empty()) << ::testing::PrintToString(sink.told);

    // Same channel and same cause 34 as the report before, with state 1 in place of 0: the state
    // alone makes the difference between a call that goes on and one that has ended.
    Dispatch(Report(68, 0, 1, 34));
    EXPECT_EQ(frame->calls().ChannelState(0), 0);
    EXPECT_TRUE(Logged()) << "the idle report ends it";
    // The comparison takes in the whole list, so it also shows that neither setting up nor
    // connecting was told to the operator.
    EXPECT_EQ(sink.told, std::vector<std::string>{"Verbindung beendet"});
}

TEST(ChannelReport, TheStatusQueryReadsItAsTheFrameDoes)
{
    StatusQuery query;
    // One query takes a new report for channel index 0 and an old one for index 1 and keeps both
    // in the same snapshot. Index 2 got none and must read as unreported, not as idle.
    query.Take(MakeCodecTelegram(tt::Control, Report(68, 0, 0)));
    query.Take(MakeCodecTelegram(tt::Control, Report(13, 1, 17, 0, 30)));
    StatusSnapshot s = query.Snapshot(true);
    s.sendSync = true;
    EXPECT_EQ(s.channels[0].state, ChannelState::NotReady);
    EXPECT_EQ(s.channels[1].state, ChannelState::Incoming);
    EXPECT_FALSE(s.channels[2].reported);
    EXPECT_EQ(StatusReasonOf(s, false, "p").token, "isdn_not_ready");
}

} // namespace
} // namespace velin

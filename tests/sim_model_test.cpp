// The simulator's device model against a real link on its pseudo-terminal: every answer is
// decoded by the program's own decoders into a main frame, so byte positions, lengths and
// values are checked the way the program reads them.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <set>

#include "app/device_type.h"
#include "app/parse_number.h"
#include "control/configuration_switch.h"
#include "control/status_decoder.h"
#include "link/codec_link.h"
#include "control/config_slots.h"
#include "res/ids.h"
#include "sim/device_model.h"
#include "sim/device_types.h"
#include "support/frame_fixture.h"
#include "support/sim_fixture.h"

using namespace velin;
using velin::sim::DeviceState;

namespace {

// Joins two halves that do not know each other: link holds the pseudo-terminal's slave end and
// carries real telegrams to the simulated codec, while frame has no port and learns a value only
// when Decode hands it a telegram. A test therefore changes the model, asks through the link,
// decodes the answer and compares what the frame or its surface then shows.
class ModelTest : public velin::testing::FrameFixture {
protected:
    void SetUp() override
    {
        // The order matters: the simulator has to run before a model can be installed in it, and
        // its slave path must exist before the link can open it.
        FrameFixture::SetUp();
        StartSim();
        model = &sim->InstallDeviceModel();
        MakeFrame(); // no port of its own: the test's link talks to the codec
        link = std::make_unique<CCodecLink>();
        link->SetNotifyId(ids::NotifyTelegrams);
        // The callback runs when the link posts a notification and wakes the wait in Exchange. It
        // carries no telegram; those are fetched from the link afterwards.
        link->SetOwner([this](int) {
            std::lock_guard lock(m_);
            cv_.notify_all();
        });
        ASSERT_EQ(link->Open(sim->SlavePath()), 1) << link->lastOpenErrorText();
        link->Configure(9600, 'N');
        // The model reports changes on its own only to a program that holds the port.
        for (int i = 0; i < 200 && !sim->SlaveOpen(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The wait above gives up after 200 rounds of 5 ms, about one second, so this check
        // separates a port seen as open from a loop that ran out.
        ASSERT_TRUE(sim->SlaveOpen());
    }
    void TearDown() override
    {
        // The link goes first because its callback uses m_ and cv_. Both are declared after link,
        // so left to the destructor they would be destroyed before it.
        link.reset();
        FrameFixture::TearDown();
    }

    // Everything the codec sends after `send` up to its answer to a closing [27] request. The
    // line keeps the order, so by then every earlier answer and report has come in.
    std::vector<TelegrammTyp> Exchange(const std::function<void()>& send)
    {
        send();
        // This request is the end marker. A test must not send control request 27 through send
        // itself, because its answer would end the exchange early and leave the marker's own
        // answer for the next one.
        link->SendControlTelegram(std::vector<std::uint8_t>{27, 0, 0, 0});
        std::vector<TelegrammTyp> got;
        // One deadline covers the whole exchange; it is not extended when a telegram arrives.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (;;) {
            std::unique_ptr<TelegrammTyp> t;
            while (link->FetchReceived(t)) {
                if (t->type() == tt::Control && t->length() == 7)
                    continue; // the link's own link-state telegram
                // Byte 6 of a control telegram holds its code. The type is tested as well, so
                // extension report 27 does not count as the closing answer and is collected like
                // other telegrams. The closing answer itself is left out of the result.
                if (t->type() == tt::Control && t->bytes[6] == 27)
                    return got;
                got.push_back(*t);
            }
            // The deadline is looked at after the queue has been emptied, so telegrams that are
            // already in still count. On a timeout the test is marked as failed, but the caller
            // gets what has come so far.
            if (std::chrono::steady_clock::now() >= until) {
                ADD_FAILURE() << "no answer to the closing request";
                return got;
            }
            // The queue is drained without this lock, so a notification can fall between the last
            // fetch and the wait and wake nobody. The 20 ms limit makes the loop look again in
            // that case.
            std::unique_lock lock(m_);
            cv_.wait_for(lock, std::chrono::milliseconds(20)); // woken by the link's post
        }
    }
    // Decodes every status telegram with this code (or extension report, when extension) that
    // the exchange brought; false when none came.
    bool Decode(const std::vector<TelegrammTyp>& got, std::uint8_t code, bool extension = false)
    {
        // The two kinds of telegram keep their code in different places: a status in byte 6, an
        // extension report in byte 7. Hence the length check before byte 7 is read. Matches are
        // decoded in order of arrival, so a report pushed by a change comes before the answer to a
        // later request.
        bool any = false;
        for (const auto& t : got) {
            if (!extension && t.type() == tt::Control && t.bytes[6] == code) {
                DecodeStatus(*frame, t);
                any = true;
            } else if (extension && t.type() == tt::ExtensionReport && t.length() > 7 && t.bytes[7] == code) {
                DecodeExtensionReport(*frame, t);
                any = true;
            }
        }
        return any;
    }
    // The answer's code is passed separately because it can differ from the request's: [4] is
    // answered by status 3, and [53] by 54 and 55.
    bool AskStatus(std::vector<std::uint8_t> request, std::uint8_t answerCode)
    {
        return Decode(Exchange([&] { link->SendControlTelegram(request); }), answerCode);
    }
    // As with the control requests, the report may have another code, for example 52 for request
    // 47. The default unit 0x81 is 129, the address the model reports at the start; after a change
    // of address the new one has to be passed.
    bool AskExtension(std::uint8_t code, std::uint8_t reportCode, std::uint8_t unit = 0x81)
    {
        const std::uint8_t data[] = {code, 0, 0};
        return Decode(Exchange([&] { link->SendExtensionTelegram(unit, data); }), reportCode, true);
    }
    // The text answer (type 'r') to a text command, or "" when none came.
    std::string AskText(const std::string& text)
    {
        // The exchange is read to its end before the first answer is picked out, so nothing of it
        // is left for the next call. Other telegrams that came with it are dropped without being
        // decoded.
        for (const auto& t : Exchange([&] { link->SendCommand(text); }))
            if (t.type() == tt::Answer)
                return TelegramText(t);
        return {};
    }
    std::array<std::uint8_t, 102> CodecImage() const
    {
        // Parameters count from 1, so the array has 102 places and index k is parameter k. Place 0
        // stays 0, which a comparison with a model image relies on.
        std::array<std::uint8_t, 102> a{};
        for (int k = 1; k <= 101; ++k)
            a[static_cast<std::size_t>(k)] = frame->status().codecImage.Get(k);
        return a;
    }

    // Points to the model that InstallDeviceModel returned; the fixture does not own it. After
    // sending telegrams, run an exchange before reading the state here, otherwise the codec may
    // not have worked them off yet.
    sim::DeviceModel* model = nullptr;
    std::unique_ptr<CCodecLink> link;

private:
    // Guards no data of its own; it serves the wait on cv_ and the notification.
    std::mutex m_;
    std::condition_variable cv_;
};

// Pads a bare code to the four bytes of a control request, so Req(4) is {4, 0, 0, 0}.
std::vector<std::uint8_t> Req(std::uint8_t code) { return {code, 0, 0, 0}; }

} // namespace

TEST_F(ModelTest, EveryPollRequestGetsAnAnswerThatTheProgramDecodes)
{
    model->Change([](DeviceState& s) { s.extensionByte10 = 9; }); // not the program's start value

    ASSERT_TRUE(AskStatus(Req(4), 3));
    EXPECT_EQ(frame->connection().IsCodecReady(), 1);
    // Compares the whole image at once, so a single parameter decoded at a wrong position shows
    // up.
    EXPECT_EQ(CodecImage(), sim::DefaultModelImage());
    EXPECT_EQ(frame->status().codecImage.Get(12), 4);
    EXPECT_TRUE(surface.IsEnabled(ids::RemoteGroup)); // parameter 69 = 0

    ASSERT_TRUE(AskStatus(Req(56), 56));
    EXPECT_EQ(frame->status().unitAddress, 129);
    EXPECT_EQ(frame->status().unitPresent, 1);

    ASSERT_TRUE(AskStatus(Req(82), 82));
    EXPECT_EQ(frame->status().chargeUnit, 12);
    EXPECT_EQ(frame->status().currency, "EUR");

    ASSERT_TRUE(AskStatus(Req(28), 28));
    EXPECT_EQ(frame->status().deviceFlags, 0x0C);
    EXPECT_EQ(frame->status().versionIfeMajor, 0x03);
    EXPECT_EQ(frame->status().versionIfeMinor, 0x1A);
    EXPECT_EQ(frame->status().versionS0Major, 0x01); // 0x0C has the S0 bit 0x08
    EXPECT_EQ(frame->status().versionS0Minor, 0x05);

    ASSERT_TRUE(AskStatus(Req(21), 21));
    EXPECT_EQ(surface.Text(ids::SendDataRate), "128.0 kBit/s");
    EXPECT_EQ(surface.Text(ids::ReceiveDataRate), "128.0 kBit/s");
    // The send figures add up to the data rate: 105.6 audio, 6.4 LSD and 16 for the CMD coding
    // make 128.0 kBit/s.
    EXPECT_EQ(surface.Text(ids::SendAudio), "105.6 kBit/s");
    EXPECT_EQ(surface.Text(ids::ReceiveAudio), "0.0 kBit/s"); // no call on channel 1
    EXPECT_EQ(surface.Text(ids::SendLsd), "6.4 kBit/s");
    EXPECT_EQ(surface.Text(ids::SendCmd), "G728 (16 kBit/s)");
    EXPECT_EQ(surface.Text(ids::ReceiveCmd), "G728 (16 kBit/s)");

    // The slot names come on [53]: status 54 and then 55.
    const auto slotReports = Exchange([&] { link->SendControlTelegram(Req(53)); });
    // Exactly two telegrams are required before they are indexed, and their order is part of the
    // check. The ten names are split between them: further down, slot 4 comes with 54 and slots 7
    // and 9 with 55.
    ASSERT_EQ(slotReports.size(), 2u);
    EXPECT_EQ(slotReports[0].bytes[6], 54);
    EXPECT_EQ(slotReports[1].bytes[6], 55);
    Decode(slotReports, 54);
    Decode(slotReports, 55);
    const auto names = sim::DefaultSlotNames();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frame->configSlots().names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(i)]);

    ASSERT_TRUE(AskStatus(Req(80), 80));
    EXPECT_EQ(frame->status().numbers[0], "4711001");
    EXPECT_EQ(frame->status().numbers[5], "4711006");

    ASSERT_TRUE(AskStatus(Req(107), 107));
    EXPECT_EQ(frame->status().backupReport.inputLevelCode1, 3);
    EXPECT_EQ(frame->status().backupReport.isdnSetUpDelay, 5);
    EXPECT_EQ(frame->status().backupReport.backupLockMinutes, 10);
    EXPECT_EQ(frame->status().backupReport.maxBackupAttempts, 3);
    EXPECT_EQ(frame->status().backupReport.maxBackupHours, 2);
    EXPECT_EQ(frame->status().backupReport.alarmCheckSeconds, 30);

    frame->configurations().SetSlotsAligned(true); // so that the running slot reaches currentConfiguration
    ASSERT_TRUE(AskStatus(Req(29), 29));
    EXPECT_EQ(frame->status().sendSync, 1);
    EXPECT_EQ(frame->status().loopMode, 0);
    EXPECT_EQ(frame->status().prefixText, "");
    EXPECT_EQ(frame->status().outgoingSetUp, 1);
    EXPECT_EQ(frame->configurations().Current(), 0);
    // Send synchronisation is on here, so the caption must not flash. The "sync send off" case
    // below checks the opposite.
    EXPECT_FALSE(ui.TimerRunning(ids::TimerCaptionAlert));

    // Shares its number with the closing request of Exchange, but comes back as an extension
    // report and is therefore not taken for the end.
    ASSERT_TRUE(AskExtension(27, 27));
    EXPECT_EQ(frame->status().sendSampleRate, 2);
    EXPECT_EQ(frame->status().sendMode, 1);
    EXPECT_EQ(frame->status().receiveSampleRate, 2);
    EXPECT_EQ(frame->status().receiveMode, 1);
    EXPECT_EQ(frame->status().codingSetting, 0);

    ASSERT_TRUE(AskExtension(56, 56));
    EXPECT_EQ(frame->status().codecSoftware, "MPG 4.21");
    EXPECT_EQ(frame->status().codecUnitVersion, 0x42);

    // Cleared first, so that the 1 expected below can come only from report 52 and not from an
    // earlier value.
    frame->codecStatus().receiveSync = 0;
    ASSERT_TRUE(AskExtension(47, 52)); // the receive synchronisation comes back as report 52
    EXPECT_EQ(frame->status().receiveSync, 1);

    ASSERT_TRUE(AskExtension(80, 80));
    EXPECT_EQ(frame->status().extensionByte10, 9);
}

TEST_F(ModelTest, CommandsChangeWhatTheNextReportSays)
{
    // One row is a simulator command, the request that fetches the matching report, and the check
    // of what the frame made of it. The rows share one model and run in order, so a setting stays
    // in force for the rows after it.
    struct Case {
        const char* command;
        std::function<bool()> ask;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"type 0x14", [&] { return AskStatus(Req(28), 28); }, [&] { EXPECT_EQ(frame->status().deviceFlags, 0x70); }},
        {"versions 04.02 02.00", [&] { return AskStatus(Req(28), 28); },
         [&] { EXPECT_EQ(frame->status().versionIfeMajor * 256 + frame->status().versionIfeMinor, 0x0402); }},
        {"rates 64000 56000 0 128k 112k 6400", [&] { return AskStatus(Req(21), 21); },
         [&] {
             // The arguments are data, audio and LSD rate for sending, then the same for
             // receiving. 64000 and 128k use both spellings: the k multiplies by 1000, giving 64.0
             // and 128.0 kBit/s. The fifth value, 112k, is not checked.
             EXPECT_EQ(surface.Text(ids::SendDataRate), "64.0 kBit/s");
             EXPECT_EQ(surface.Text(ids::SendAudio), "56.0 kBit/s");
             EXPECT_EQ(surface.Text(ids::SendLsd), "0.0 kBit/s");
             EXPECT_EQ(surface.Text(ids::ReceiveDataRate), "128.0 kBit/s");
             EXPECT_EQ(surface.Text(ids::ReceiveLsd), "6.4 kBit/s");
         }},
        {"coding send 4", [&] { return AskStatus(Req(21), 21); },
         [&] { EXPECT_EQ(surface.Text(ids::SendCmd), "A-Law (64 kBit/s)"); }},
        {"coding receive 0", [&] { return AskStatus(Req(21), 21); },
         [&] { EXPECT_EQ(surface.Text(ids::ReceiveCmd), "Audio aus"); }},
        {"chargeunit 25 CHF", [&] { return AskStatus(Req(82), 82); },
         [&] {
             EXPECT_EQ(frame->status().chargeUnit, 25);
             EXPECT_EQ(frame->status().currency, "CHF");
         }},
        {"chargeunit none", [&] { return AskStatus(Req(82), 82); },
         [&] {
             // "none" has to clear both values; the row before left 25 and CHF, so stale contents
             // would be noticed.
             EXPECT_EQ(frame->status().chargeUnit, 0);
             EXPECT_EQ(frame->status().currency, "");
         }},
        {"sync send off", [&] { return AskStatus(Req(29), 29); },
         [&] {
             EXPECT_EQ(frame->status().sendSync, 0);
             EXPECT_TRUE(ui.TimerRunning(ids::TimerCaptionAlert)); // the caption flashes
         }},
        {"sync receive off", [&] { return AskExtension(47, 52); }, [&] { EXPECT_EQ(frame->status().receiveSync, 0); }},
        {"loop remote", [&] { return AskStatus(Req(29), 29); }, [&] { EXPECT_EQ(frame->status().loopMode, 2); }},
        {"audio send 0 3", [&] { return AskExtension(27, 27); },
         [&] {
             EXPECT_EQ(frame->status().sendSampleRate, 0);
             EXPECT_EQ(frame->status().sendMode, 3);
         }},
        {"coding setting 12", [&] { return AskExtension(27, 27); }, [&] { EXPECT_EQ(frame->status().codingSetting, 12); }},
        {"software CODEC-X 7", [&] { return AskExtension(56, 56); },
         [&] {
             EXPECT_EQ(frame->status().codecSoftware, "CODEC-X");
             EXPECT_EQ(frame->status().codecUnitVersion, 7);
         }},
        {"param 23 0", [&] { return AskStatus(Req(4), 3); }, [&] { EXPECT_EQ(frame->status().codecImage.Get(23), 0); }},
        {"slot 7 Studio B", [&] { return AskStatus(Req(53), 55); },
         [&] { EXPECT_EQ(frame->configSlots().names[7], "Studio B"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // rfind with position 0 looks at the start of the text alone: it gives 0 when the reply
        // begins with "error" and npos otherwise.
        EXPECT_EQ(sim->Command(c.command).rfind("error", 0), std::string::npos);
        // Must pass before the check, which would otherwise look at values from an earlier report.
        // A failure here ends the test, so the remaining rows are not run.
        ASSERT_TRUE(c.ask());
        c.check();
    }
}

TEST_F(ModelTest, AnotherUnitAddressMovesTheExtensionReports)
{
    ASSERT_EQ(sim->Command("unit 0x82"), "unit 0x82");
    ASSERT_TRUE(AskStatus(Req(56), 56));
    EXPECT_EQ(frame->status().unitAddress, 0x82);
    // False here means silence, not a hang: Exchange still had to receive the closing answer, or
    // it would have reported a failure itself.
    EXPECT_FALSE(AskExtension(56, 56, 0x81)); // the old address: acknowledged, not answered
    ASSERT_TRUE(AskExtension(56, 56, 0x82));
    EXPECT_EQ(frame->status().codecSoftware, "MPG 4.21");
}

TEST_F(ModelTest, ParameterSettingsChangeTheNextCompleteReport)
{
    // The telegram [1, n, v, 0] sets parameter n to v; here parameter 23 becomes 0.
    link->SendControlTelegram(std::vector<std::uint8_t>{1, 23, 0, 0});
    link->SendControlTelegram(std::vector<std::uint8_t>{1, 101, 0xAB, 0});
    link->SendControlTelegram(std::vector<std::uint8_t>{1, 0, 9, 0});   // no parameter 0
    link->SendControlTelegram(std::vector<std::uint8_t>{1, 102, 9, 0}); // nor 102
    ASSERT_TRUE(AskStatus(Req(4), 3));
    // Numbers 0 and 102 have no place of their own in this comparison. What it shows is that the
    // refused settings did not land on one of the parameters 1 to 101.
    auto expected = sim::DefaultModelImage();
    expected[23] = 0;
    expected[101] = 0xAB;
    EXPECT_EQ(CodecImage(), expected);

    // The block of a configuration load: parameters 1 ... 101 and one byte more.
    std::vector<std::uint8_t> block{3};
    // Parameter k gets 200 - k, from 199 down to 99, and the extra byte is 98. All fit into a byte
    // and no two are equal, so a block read one position off fails.
    for (int k = 1; k <= 102; ++k)
        block.push_back(static_cast<std::uint8_t>(200 - k));
    link->SendControlTelegram(block);
    ASSERT_TRUE(AskStatus(Req(4), 3));
    for (int k = 1; k <= 101; ++k)
        EXPECT_EQ(frame->status().codecImage.Get(k), 200 - k) << k;

    // A block cut short sets what it carries.
    link->SendControlTelegram(std::vector<std::uint8_t>{3, 7, 8});
    ASSERT_TRUE(AskStatus(Req(4), 3));
    EXPECT_EQ(frame->status().codecImage.Get(1), 7);
    EXPECT_EQ(frame->status().codecImage.Get(2), 8);
    // 197 is 200 - 3 from the full block before: the short block ended after parameter 2 and left
    // the rest as it was.
    EXPECT_EQ(frame->status().codecImage.Get(3), 197);

    const std::string state = sim->Command("state");
    EXPECT_NE(state.find("parameters differing from default: 1=7 2=8 3=197"), std::string::npos) << state;
}

TEST_F(ModelTest, LoadSwitchesTheRunningSlotAndStoreKeepsTheRunningImage)
{
    // A copy, not a reference, so it keeps the slots as they were while the commands below change
    // the model.
    const DeviceState before = model->state();
    EXPECT_EQ(AskText("load /3"), "OK load /3 CDQ1000-7kHz");
    ASSERT_TRUE(AskStatus(Req(4), 3));
    for (int k = 1; k <= 101; ++k)
        EXPECT_EQ(frame->status().codecImage.Get(k), before.configSlots[3].image[static_cast<std::size_t>(k)]) << k;
    frame->configurations().SetSlotsAligned(true);
    ASSERT_TRUE(AskStatus(Req(29), 29));
    EXPECT_EQ(frame->configurations().Current(), 3);

    // Change the running image, store it as slot 4 (reported at once), load slot 0, then 4.
    link->SendControlTelegram(std::vector<std::uint8_t>{1, 50, 1, 0});
    // No request for the names is sent; status 54 has to come from storing alone.
    ASSERT_TRUE(Decode(Exchange([&] { link->SendControlTelegram(StoreConfigurationData(4, "Studio")); }), 54));
    EXPECT_EQ(frame->configSlots().names[4], "Studio");
    EXPECT_EQ(frame->configSlots().names[3], "CDQ1000-7kHz");
    // Loading slot 0 in between brings parameter 50 back to 0. Without that step the 1 expected
    // after "load /4" would already be in the running image and prove nothing.
    EXPECT_EQ(AskText("load /0"), "OK load /0 VELIN");
    ASSERT_TRUE(AskStatus(Req(4), 3));
    EXPECT_EQ(frame->status().codecImage.Get(50), 0);
    EXPECT_EQ(AskText("load /4"), "OK load /4 Studio");
    ASSERT_TRUE(AskStatus(Req(4), 3));
    EXPECT_EQ(frame->status().codecImage.Get(50), 1);
    // Parameter 1 still has slot 3's value, because slot 3 was running when slot 4 was stored: the
    // store took the running image, not just the changed parameter.
    EXPECT_EQ(frame->status().codecImage.Get(1), before.configSlots[3].image[1]);

    // A long name keeps 12 characters; a free slot and a slot beyond 9 are not loaded.
    ASSERT_TRUE(Decode(Exchange([&] { link->SendControlTelegram(StoreConfigurationData(9, "ABCDEFGHIJKLMNOP")); }), 55));
    EXPECT_EQ(frame->configSlots().names[9], "ABCDEFGHIJKL");
    EXPECT_EQ(sim->Command("slot 5"), "slot 5 free");
    // The three texts fail for different reasons: slot 5 is free, 12 is out of range and x is no
    // number.
    for (const char* bad : {"load /5", "load /12", "load /x"})
        EXPECT_EQ(AskText(bad).rfind("ERROR", 0), 0u) << bad;
    // The refused loads must leave slot 4 running, the last one loaded with success.
    EXPECT_EQ(model->state().runningSlot, 4);
}

TEST_F(ModelTest, BypassSetsTheLoopModeOfTheDeviceState)
{
    const struct {
        const char* command;
        int mode;
    } cases[] = {{"bypass local", 1}, {"bypass remote", 2}, {"bypass off", 0}};
    // "off" comes last on purpose of the check: the mode starts at 0, so it says something only
    // after another mode was set.
    for (const auto& c : cases) {
        EXPECT_EQ(AskText(c.command), std::string("OK ") + c.command);
        ASSERT_TRUE(AskStatus(Req(29), 29));
        EXPECT_EQ(frame->status().loopMode, c.mode) << c.command;
    }
    // Other texts keep the simulator's plain answer.
    EXPECT_EQ(AskText("SET_LEVEL_IN 3"), "OK SET_LEVEL_IN 3");
}

TEST_F(ModelTest, SignalOutputsAreKeptAndShownInTheState)
{
    link->SendControlTelegram(std::vector<std::uint8_t>{26, 16, 5, 0});
    link->SendControlTelegram(std::vector<std::uint8_t>{26, 17, 0xFF, 0}); // another sub-code: not the outputs
    // Sends nothing but the closing request. Its answer shows that both telegrams before it have
    // been handled, so the model can be read directly.
    Exchange([] {});
    EXPECT_EQ(model->state().signalMask, 5);
    const std::string state = sim->Command("state");
    EXPECT_NE(state.find("signals 0x05"), std::string::npos) << state;
    EXPECT_NE(state.find("received "), std::string::npos) << state; // the simulator's part stays
}

TEST_F(ModelTest, RequestsItDoesNotKnowAreOnlyAcknowledged)
{
    // An unknown control code, an empty control telegram, an unknown extension code:
    // acknowledged, no answer, and the codec goes on answering.
    link->SendControlTelegram(std::vector<std::uint8_t>{0xEE, 0, 0, 0});
    // An empty control telegram has no code byte to read, so it is built by hand and sent as a
    // whole telegram.
    link->SendTelegram(MakeControlTelegram({}).telegram());
    const std::uint8_t ext[] = {99, 0, 0};
    link->SendExtensionTelegram(0x81, ext);
    const auto got = Exchange([] {});
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(got.empty()) << DescribeTelegram(got.front());
    // Three telegrams from above and the closing request make four.
    EXPECT_EQ(sim->counters().acknowledged, 4u); // and the closing request

}

TEST_F(ModelTest, CommandsRefuseBadArgumentsAndHelpListsThem)
{
    // The lines fail in different ways. 99999999999999 fits 64 bits but not 32,
    // 99999999999999999999 does not fit 64 either, and 1e999 is beyond a double. "nan" and "inf"
    // are words that strtod would accept as numbers. A slot name of 13 characters is refused here,
    // while storing one over the link shortens it to 12.
    const char* bad[] = {"type 300", "type x", "type 99999999999999", "type 99999999999999999999", "type -1",
                         "type 0x", "rates 1 2 3", "rates 1 2 3 4 5 99999999", "rates 1e999 1 2 3 4 5",
                         "rates 1e999k 1 2 3 4 5", "rates nank 1 2 3 4 5", "rates infk 1 2 3 4 5",
                         "rates -1 1 2 3 4 5", "rates 16778k 1 2 3 4 5", "coding up 3", "coding send -1",
                         "coding send 256", "audio send 1", "audio send 99999999999999999999 1", "sync maybe",
                         "charges 70000", "charges 1 7", "charges x", "chargeunit 5 EURO", "chargeunit -5",
                         "param 0 1", "param 102", "param 5 256", "param 5 1.5", "slot 10 X",
                         "slot 1 ThirteenChars", "slot -1 X", "running 11", "running 1e1", "loop far", "unit 256",
                         "unit 0x1FF", "software", "software ElevenChars", "versions 3", "versions 3.1G",
                         "versions 1FF.01", "versions 03.-1"};
    for (const char* line : bad)
        EXPECT_EQ(sim->Command(line).rfind("error: ", 0), 0u) << line;
    // Compared with a freshly built model, so this has to stand before "running 2" below, which
    // does change the state.
    EXPECT_EQ(model->StateText(), sim::DeviceModel().StateText()) << "a refused command changed the model";

    EXPECT_EQ(sim->Command("type"),
              "type 0x08: VELIN ISDN (isdn; ISDN S0, 6 B channels, S0 board, CMD channel; device flags 0x0C)");
    EXPECT_EQ(sim->Command("param 12"), "param 12 4");
    EXPECT_EQ(sim->Command("running 2"), "running 2 \"MusicTaxi\"");
    EXPECT_EQ(sim->Command("loop"), "loop off");
    const std::string help = sim->Help();
    // The line break and two spaces in front and the space behind pin down a whole command name;
    // "types" cannot stand in for a missing "type".
    for (const char* name : {"type", "types", "versions", "rates", "coding", "audio", "sync", "charges", "chargeunit",
                             "param", "slot", "running", "loop", "unit", "software"})
        EXPECT_NE(help.find(std::string("\n  ") + name + " "), std::string::npos) << name;
}

// The simulator's own table of device types against the program's reading of the type byte:
// each type's flags, name, S0 version, charges and CMD rows as the program shows them.
TEST_F(ModelTest, TheProgramReadsEveryDeviceTypeAsTheTableDescribesIt)
{
    std::set<std::string> keys;
    std::set<int> bytes;
    for (const sim::DeviceType& type : sim::DeviceTypes()) {
        SCOPED_TRACE(type.key);
        // insert reports false in second when the value was there already, which is how a
        // duplicate key or type byte shows.
        EXPECT_TRUE(keys.insert(type.key).second) << "key twice";
        EXPECT_TRUE(bytes.insert(type.typeByte).second) << "type byte twice";
        const std::string reply = sim->Command(std::string("type ") + type.key);
        EXPECT_EQ(reply.rfind("type " + HexText(type.typeByte) + ": " + type.name + " (", 0), 0u) << reply;

        const auto got = Exchange([&] { link->SendControlTelegram(Req(28)); });
        ASSERT_TRUE(Decode(got, 28));
        EXPECT_EQ(frame->status().deviceFlags, type.flags);
        EXPECT_EQ(DeviceTypeName(frame->status().deviceFlags), type.name);
        // The version is put together as major * 256 + minor, so 1 and 5 give 0x0105. Without an
        // S0 board 0 is expected, which also shows that the previous type's version does not
        // linger in the frame.
        EXPECT_EQ(frame->status().versionS0Major * 256 + frame->status().versionS0Minor, type.s0Board ? 0x0105 : 0);
        EXPECT_EQ(surface.Get(ids::Charges).visible, type.s0Board);
        EXPECT_EQ(surface.Get(ids::SendCmd).visible, type.cmdChannel);
        EXPECT_EQ(surface.Get(ids::ReceiveCmd).visible, type.cmdChannel);
        // A device without an S0 board leaves the S0 version bytes empty.
        const TelegrammTyp& report = got.back();
        // The change of type may push a status 28 of its own, so the last telegram is taken as the
        // answer to the request. Decode has succeeded, so got is not empty. The sum of two bytes
        // is 0 only when both are.
        EXPECT_EQ(report.bytes[13] + report.bytes[14] != 0, type.s0Board);
    }
    EXPECT_NE(keys.count("i2"), 0u);

    // Every device type appears in the list; a byte of no type is still sent as it is.
    const std::string list = sim->Command("types");
    // The bracket and the semicolon enclose the key, so a key that is part of a longer one is not
    // found by mistake.
    for (const sim::DeviceType& type : sim::DeviceTypes())
        EXPECT_NE(list.find(std::string("(") + type.key + ";"), std::string::npos) << type.key;
    EXPECT_EQ(sim->Command("type 0x55"), "type 0x55: no VELIN device type has this byte");
    ASSERT_TRUE(AskStatus(Req(28), 28));
    EXPECT_EQ(frame->status().deviceFlags, DeviceFlagsFromTypeByte(0x55));
}

TEST_F(ModelTest, ChargesGoOnlyToTheBChannelsTheDeviceTypeHas)
{
    ASSERT_EQ(sim->Command("type i2").rfind("type 0x14", 0), 0u);
    Exchange([] {}); // the status 28 pushed by the change
    // Type i2 has four B channels, so 5 is the first number refused and 4, tried next, the last
    // accepted. The error names the range for the current type.
    EXPECT_EQ(sim->Command("charges 5 5"), "error: charges UNITS [CHANNEL], UNITS 0 ... 65535, CHANNEL 1 ... 4");
    EXPECT_EQ(sim->Command("charges 5 4"), "charges 5 on channel 4");
    ASSERT_EQ(sim->Command("type 2mbit").rfind("type 0x00", 0), 0u);
    EXPECT_EQ(sim->Command("charges 5"), "error: a VELIN 2MBit on 2 Mbit/s has no B channels");
    // A byte of no known type keeps all six.
    sim->Command("type 0x55");
    EXPECT_EQ(sim->Command("charges 5 6"), "charges 5 on channel 6");
}

TEST_F(ModelTest, ChargesGoOutInAChannelReport)
{
    // The channel report's layout: byte 7 channel, 8 state, 11 ISDN protocol, 13-14 units.
    EXPECT_EQ(sim->Command("charges 300 2"), "charges 300 on channel 2");
    // The empty exchange collects what the command made the codec send on its own; just one
    // telegram is expected.
    const auto got = Exchange([] {});
    ASSERT_EQ(got.size(), 1u);
    const TelegrammTyp* t = &got[0];
    EXPECT_EQ(t->bytes[6], 68);
    ASSERT_GE(t->length(), 49);
    // The command counts channels from 1, the telegram and channelCharges from 0, so channel 2
    // appears as 1.
    EXPECT_EQ(t->bytes[7], 1);
    EXPECT_EQ(t->bytes[8], 1); // idle
    EXPECT_EQ(t->bytes[11], 1);
    // The units come low byte first: 300 is 44 in byte 13 and 1 in byte 14, as 44 + 256 * 1.
    EXPECT_EQ(t->bytes[13] + 256 * t->bytes[14], 300);
    EXPECT_EQ(model->state().channelCharges[1], 300);
}

TEST(VelinSimModel, TheProcessPlaysTheDeviceModelUnlessBare)
{
    using namespace velin::test;
    // Runs the real program twice, once with the model and once with --bare, and sends the same
    // request to both.
    for (bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "bare" : "model");
        ProcessOptions options;
        options.pipeStdin = true;
        std::vector<std::string> argv{BuildPath("velin-sim")};
        if (bare)
            argv.push_back("--bare");
        ChildProcess p(argv, options);
        const std::string first = p.ReadLine(5000);
        ASSERT_EQ(first.rfind("velin-sim: slave /dev/", 0), 0u) << first;
        // What follows the prefix in the first output line is the path of the port to open.
        const int fd = OpenRawPort(first.substr(std::string("velin-sim: slave ").size()));
        ASSERT_GE(fd, 0);
        const std::uint8_t req[] = {56, 0, 0, 0};
        ASSERT_TRUE(WritePort(fd, EncodeWire(MakeControlTelegram(req))));
        const auto ack = EncodeWire(MakeCodecTelegram(tt::Ack, std::vector<std::uint8_t>{1}));
        // The expected bytes start with the acknowledgement, which comes in both runs; the model
        // adds its status 56 with address 0x81. In the bare run the read below asks for one byte
        // more than the acknowledgement and waits up to 300 ms, so an unexpected answer would make
        // the comparison fail.
        std::vector<std::uint8_t> want = ack;
        if (!bare) {
            const auto report = EncodeWire(MakeCodecTelegram(tt::Control, std::vector<std::uint8_t>{56, 0x81}));
            want.insert(want.end(), report.begin(), report.end());
        }
        // Bare, nothing follows the acknowledgement.
        EXPECT_EQ(ReadPort(fd, want.size() + (bare ? 1 : 0), bare ? 300 : 2000), want);
        close(fd);
        // SIGTERM has to lead to an orderly end: exit code 0 within three seconds.
        p.Signal(SIGTERM);
        EXPECT_EQ(p.Wait(3000), 0);
    }
}

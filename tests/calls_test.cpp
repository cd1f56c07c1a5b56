// Calls on the frame logic: partner selection and the numbers sent, dialling and hanging up,
// the channel reports of both formats with their causes, and the incoming-call dialog. The
// frame's link talks to the simulator, which records what the codec would receive.
#include <gtest/gtest.h>

#include "calls/calls.h"
#include "control/status_decoder.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "support/phone_book_file.h"
#include "support/call_states.h"

namespace velin::testing {
namespace {

enum class Format { New, Old };

// The data bytes expected for one number: code 6, the slot counted from 0, the digits as
// characters and two zero bytes. Slot 0 with "0345" gives 6, 0, '0', '3', '4', '5', 0, 0; an empty
// number shrinks to 6, slot, 0, 0.
std::vector<int> NumberTelegram(int slot, const std::string& digits)
{
    std::vector<int> d = {6, slot};
    d.insert(d.end(), digits.begin(), digits.end());
    d.push_back(0);
    d.push_back(0);
    return d;
}

class CallsTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        StartSim();
        CreateFrame();
        ASSERT_NE(frame->link(), nullptr);
        // Takes away whatever went out while the frame was created, so that the counts in the
        // tests hold just the telegrams a test causes itself.
        Flush();
    }

    // A channel report as the codec sends it; the number is the partner's.
    void Report(Format format, int channel, int state, int cause = 0, const std::string& number = {},
                int charges = 0, int protocol = 1)
    {
        // Positions are written as telegram byte minus 6, because the data begin at byte 6. The
        // number starts at index 18 of 43 or at index 5 of 30, which leaves 25 bytes either way; a
        // test must not pass a longer one.
        std::vector<std::uint8_t> d(format == Format::New ? 43 : 30, 0);
        d[0] = format == Format::New ? 68 : 13;
        d[1] = static_cast<std::uint8_t>(channel);
        d[2] = static_cast<std::uint8_t>(state);
        d[3] = static_cast<std::uint8_t>(cause);
        const std::size_t at = format == Format::New ? 24 - 6 : 11 - 6;
        std::copy(number.begin(), number.end(), d.begin() + static_cast<std::ptrdiff_t>(at));
        // Charges travel low byte first: 300 units would be 0x2C, then 0x01. The old format's
        // digits already begin at index 5, where the new one keeps the protocol, so writing these
        // fields there would overwrite the number.
        if (format == Format::New) {
            d[11 - 6] = static_cast<std::uint8_t>(protocol);
            d[13 - 6] = static_cast<std::uint8_t>(charges & 0xFF);
            d[14 - 6] = static_cast<std::uint8_t>(charges >> 8);
        }
        // The report goes straight into the decoder and not over the link, so its effects are
        // there when this returns and no test has to wait for them.
        DecodeStatus(*frame, MakeCodecTelegram(tt::Control, d));
    }

    // Empties the record as it reads it: a call returns what was sent since the last Flush or
    // SentData. A test that needs the same telegrams twice must keep the result.
    std::vector<std::vector<int>> SentData()
    {
        std::vector<std::vector<int>> out;
        for (const TelegrammTyp& t : Flush())
            out.push_back(Data(t));
        return out;
    }

    std::string PhoneBook() const { return app.programDirectory + "/velin.nrs"; }
    const std::string& LineState() const { return frame->connection().LineStateText(); }
    int IncomingBoxes() const
    {
        return static_cast<int>(std::count(ui.messages.begin(), ui.messages.end(), IncomingText));
    }

    std::string IncomingText = "Ankommender Ruf von 0345.";
};

TEST_F(CallsTest, NumbersStopAtTheFirstGapAndThePrefixGoesBeforeEachNumber)
{
    PhoneBookEntry e;
    e.name = "Berlin";
    e.prefix = "03";
    e.numbers = {"45", "46", "", "48", "", ""};
    // Numbers are taken up to the first empty one: "45" and "46" become "0345" and "0346", while
    // "48" behind the gap is dropped although it is filled in.
    frame->calls().SelectPartner(e);

    EXPECT_EQ(frame->calls().State().numberSlots[0], "0345");
    EXPECT_EQ(frame->calls().State().numberSlots[1], "0346");
    EXPECT_EQ(frame->calls().State().numberSlots[3], "") << "number 4 lies behind the gap";
    // All six slots are sent, the unused ones as empty numbers, so a number left in them by an
    // earlier partner is overwritten too.
    const std::vector<std::vector<int>> expected = {NumberTelegram(0, "0345"), NumberTelegram(1, "0346"),
                                                    NumberTelegram(2, ""),     NumberTelegram(3, ""),
                                                    NumberTelegram(4, ""),     NumberTelegram(5, "")};
    EXPECT_EQ(SentData(), expected);
    EXPECT_EQ(frame->calls().State().partnerName, "Berlin");
    EXPECT_EQ(LineState(), str::CallConnectHint);
    const int item = surface.CurrentIndex(ids::PartnerList);
    ASSERT_GE(item, 0);
    EXPECT_EQ(surface.ItemText(ids::PartnerList, item), "Berlin");
    EXPECT_EQ(surface.ItemData(ids::PartnerList, item), -1);
}

TEST_F(CallsTest, ANameLongerThanTwentyOneCharactersIsNotTaken)
{
    PhoneBookEntry e;
    e.numbers[0] = "45";
    e.name = std::string(22, 'x');
    // The leftover in slot 2 shows what a refusal does: the earlier numbers are cleared as well,
    // and nothing is sent to the codec. A refused partner therefore never leaves the previous one
    // ready to be dialled.
    TakePartner(frame->calls(), "", {"", "", "old"});
    frame->calls().SelectPartner(e);
    for (const std::string& slot : frame->calls().State().numberSlots)
        EXPECT_EQ(slot, "");
    EXPECT_TRUE(SentData().empty());

    e.name = std::string(21, 'x');
    frame->calls().SelectPartner(e);
    EXPECT_EQ(frame->calls().State().numberSlots[0], "45");
    EXPECT_EQ(SentData().size(), 6u);
}

TEST_F(CallsTest, ThePartnerListFillsFromThePhoneBookAndItsSelectionDials)
{
    // Zürich is written first, yet Berlin is item 0: the list does not follow the order of the
    // file. The drop-down command fills it, so it has to come before a selection.
    WritePhoneBook(PhoneBook(), {{str::L1("Zürich"), "0041", {"1"}, ""}, {"Berlin", "03", {"45", "46"}, ""}});
    frame->OnCommand(ids::PartnerListDropDown);
    ASSERT_EQ(surface.ItemCount(ids::PartnerList), 2);
    EXPECT_EQ(surface.ItemText(ids::PartnerList, 0), "Berlin");
    surface.SetCurrentIndex(ids::PartnerList, 0);
    frame->OnCommand(ids::PartnerList);
    EXPECT_EQ(frame->calls().State().numberSlots[0], "0345");
    EXPECT_EQ(frame->calls().State().numberSlots[1], "0346");
    EXPECT_EQ(SentData().size(), 6u);

    // An item this side added (the partner's name) carries no entry: nothing happens.
    surface.SetCurrentIndex(ids::PartnerList, surface.ItemCount(ids::PartnerList) - 1);
    frame->OnCommand(ids::PartnerList);
    EXPECT_TRUE(SentData().empty());
}

TEST_F(CallsTest, APartnerItemWhoseEntryMovedSinceTheFillIsNotTaken)
{
    WritePhoneBook(PhoneBook(), {{str::L1("Zürich"), "0041", {"1"}, ""}, {"Berlin", "03", {"45"}, ""}});
    frame->OnCommand(ids::PartnerListDropDown);
    ASSERT_EQ(surface.ItemText(ids::PartnerList, 0), "Berlin");
    // The phone book dialog deletes Berlin from the list the items point into.
    PhoneBookList& list = frame->calls().PhoneBook().Borrow(PhoneBook());
    // Zürich moves up to index 0, the place Berlin's item still refers to. Going by the index
    // alone would now dial Zürich, so the handler has to notice that the entry behind the item has
    // changed.
    list.Remove(0);
    frame->calls().PhoneBook().GiveBack(true);
    surface.SetCurrentIndex(ids::PartnerList, 0);
    frame->OnCommand(ids::PartnerList);
    EXPECT_TRUE(SentData().empty()) << "Berlin's item must not dial Zürich";
    EXPECT_EQ(frame->calls().State().numberSlots[0], "");

    // Filled afresh, the items point to their entries again.
    frame->OnCommand(ids::PartnerListDropDown);
    surface.SetCurrentIndex(ids::PartnerList, 0);
    frame->OnCommand(ids::PartnerList);
    // Berlin is back because the removal changed the borrowed list and not the file written at the
    // start; filling the list again brings its entry in from there.
    EXPECT_EQ(frame->calls().State().numberSlots[0], "0345");
}

TEST_F(CallsTest, ConnectSendsTheNumbersThenDialsAndHangUpWaitsForTheCodec)
{
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdConnect)) << "no number yet";
    // TakePartner sets the partner without sending anything. The seven telegrams counted below,
    // six numbers and then the dial command with code 7, therefore all come from the connect
    // command.
    TakePartner(frame->calls(), "Berlin", {"0345"});
    ASSERT_TRUE(frame->OnUpdateCommand(ids::CmdConnect));
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdHangUp));
    frame->OnCommand(ids::CmdConnect);
    auto sent = SentData();
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent[0], NumberTelegram(0, "0345"));
    EXPECT_EQ(sent[6], (std::vector<int>{7, 0, 0, 0}));
    EXPECT_EQ(frame->calls().State().connectRequested, 1);
    EXPECT_EQ(LineState(), str::CallSettingUp);

    // One channel that is not idle is enough: index 1 is setting up while index 0 has not been
    // reported at all. Hanging up becomes possible and both lists are locked.
    Report(Format::New, 1, 2);
    EXPECT_TRUE(frame->OnUpdateCommand(ids::CmdHangUp)) << "a channel is not idle";
    EXPECT_FALSE(frame->OnUpdateCommand(ids::PartnerList));
    EXPECT_FALSE(frame->OnUpdateCommand(ids::ConfigurationCombo));
    // Hanging up is a request: code 8 goes out and the wait dialog opens, but the channel keeps
    // state 1 until the idle report below arrives. That report is what unlocks the partner list
    // again.
    frame->OnCommand(ids::CmdHangUp);
    EXPECT_EQ(SentData(), (std::vector<std::vector<int>>{{8, 0, 0, 0}}));
    EXPECT_EQ(ui.waitText, str::CallHangingUp);
    EXPECT_EQ(ui.waitLimit, Times().hangUpWaitLimit);
    EXPECT_EQ(frame->calls().ChannelState(1), 1) << "only the codec's report changes a channel";
    Report(Format::New, 1, 1, 16);
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdHangUp));
    EXPECT_TRUE(frame->OnUpdateCommand(ids::PartnerList));
}

TEST_F(CallsTest, PartnerAndConfigurationListsNeedALink)
{
    // SetUp has already made a frame with a link, so that one is dropped and the port changed
    // before the next is created. The configuration dialog answers false, and creation ends
    // without a link.
    frame.reset();
    app.profile.WriteString("Ports", "Codec1Port", app.programDirectory + "/no-such-port");
    ui.onConfigDialog = [] { return false; };
    CreateFrame();
    ASSERT_EQ(frame->link(), nullptr);
    EXPECT_FALSE(frame->OnUpdateCommand(ids::PartnerList));
    EXPECT_FALSE(frame->OnUpdateCommand(ids::ConfigurationCombo));
}

struct CauseCase {
    Format format;
    int channel;
    int cause;
    std::string text; // the line state after the idle report
};

class CallCauseTest : public CallsTest, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(CallCauseTest, IdleReportWhileACallIsActive)
{
    const CauseCase& c = GetParam();
    Report(c.format, 0, 2); // channel 1 setting up: the call is active
    Report(c.format, 1, 2);
    ASSERT_TRUE(frame->calls().CallActive());
    // The set-up reports have left "Verbindung wird aufgebaut" in the line state. On channel index
    // 1 a cause with a text replaces it and a cause without one leaves it standing, which is how
    // the cases tell the two apart.
    Report(c.format, c.channel, 1, c.cause);
    EXPECT_EQ(LineState(), c.text);
    EXPECT_EQ(frame->calls().ChannelState(c.channel), 0);
}

// Index 1 can show its cause because the call goes on and nothing writes over the text; index 0
// ends the call, and the text for that wins. 20 and 21 are the two sides of the limit, and 47 is a
// gap between the known causes 46 and 48.
INSTANTIATE_TEST_SUITE_P(
    Causes, CallCauseTest,
    ::testing::Values(
        // Channel 1 ends the call first: its own cause is not shown.
        CauseCase{Format::New, 0, 44, "Nicht verbunden"},
        // The old format shows it, and "Nicht verbunden" replaces it in the same report.
        CauseCase{Format::Old, 0, 44, "Nicht verbunden"},
        CauseCase{Format::New, 1, 44, "Partner nicht bereit"},
        CauseCase{Format::Old, 1, 44, "Partner nicht bereit"},
        CauseCase{Format::New, 1, 21, "Belegt"},
        CauseCase{Format::New, 1, 72, str::L1("Gestört")},
        // 20 and below end a call in order; causes outside the table say nothing either.
        CauseCase{Format::New, 1, 20, "Verbindung wird aufgebaut"},
        CauseCase{Format::Old, 1, 16, "Verbindung wird aufgebaut"},
        CauseCase{Format::New, 1, 0, "Verbindung wird aufgebaut"},
        CauseCase{Format::New, 1, 47, "Verbindung wird aufgebaut"}));

TEST(CallCauseTable, EveryCauseAboveTwentyInTheTableHasItsTextAndNoOtherHasOne)
{
    const std::map<int, std::string> table = {
        {21, "Belegt"}, {22, str::L1("Ungültiges wählen")}, {23, "Fehler in Nummer"}, {41, "Kein Zugriff"},
        {42, str::L1("Nummer geändert")}, {43, "Partner nicht erreichbar"}, {44, "Partner nicht bereit"},
        {45, "Controlled not ready"}, {46, str::L1("Gestört")}, {48, "Illegal feature"},
        {49, str::L1("Verbindung gestört")}, {51, "Call operator"}, {52, "Wrong user class"}, {61, "Belegt"},
        {71, "Belegt"}, {72, str::L1("Gestört")}};
    // Runs through each value a cause byte can hold. A number missing from the table, such as 20
    // or 47, must give an empty string and not some default text.
    for (int cause = 0; cause < 256; ++cause) {
        const auto it = table.find(cause);
        EXPECT_EQ(CallControl::CauseText(cause), it == table.end() ? std::string() : it->second) << cause;
    }
}

TEST_F(CallsTest, NewFormatStatesDriveTextsLedsAndTheWaitDialog)
{
    Report(Format::New, 0, 0);
    EXPECT_EQ(LineState(), "ISDN nicht bereit");
    Report(Format::New, 0, 2);
    EXPECT_EQ(frame->calls().ChannelState(0), 1);
    EXPECT_EQ(surface.Get(ids::LedFirst).led, 1);
    EXPECT_EQ(frame->calls().State().callAttempt, 1);
    EXPECT_EQ(ui.waitText, str::CallSettingUp);
    EXPECT_EQ(ui.waitLimit, Times().setUpWaitLimit);
    // Charges are kept per channel and added up for the display: 3 units here and 5 on the next
    // channel make 8, times 12 cents gives 0.96. The displayed text ends in a blank, which the
    // comparison includes.
    Report(Format::New, 0, 4, 0, "0345", 3, 2);
    EXPECT_EQ(LineState(), "Verbunden");
    EXPECT_EQ(frame->calls().ChannelState(0), 2);
    EXPECT_EQ(surface.Get(ids::LedFirst).led, 2);
    EXPECT_EQ(frame->calls().State().callAttempt, 0);
    EXPECT_EQ(frame->poll().Position(), 100) << "the poll cycle starts again";
    Report(Format::New, 1, 4, 0, "0346", 5, 2);
    EXPECT_EQ(frame->calls().ChannelCharges()[0], 3);
    EXPECT_EQ(frame->calls().ChannelCharges()[1], 5);
    EXPECT_EQ(frame->calls().State().isdnProtocol, 2);
    EXPECT_EQ(surface.Text(ids::Charges), "0.96 ") << "8 units at 12 cents";
    Report(Format::New, 6, 1); // no such channel
    EXPECT_EQ(frame->calls().ChannelState(1), 2);
    // Channel index 1 was last reported connected and nothing has changed that, yet the call
    // counts as over: the idle report of the first channel ends it.
    Report(Format::New, 0, 1, 16);
    EXPECT_FALSE(frame->calls().CallActive());
    EXPECT_EQ(LineState(), "Nicht verbunden");
}

TEST_F(CallsTest, OldFormatStatesAndTheLvSwitchWithoutWaitDialog)
{
    // The switch has to be set before the report, since the report is what would open the dialog.
    // Code 5 means setting up, as 2 does in the new format, 17 an incoming call, as 3 does, and 13
    // connected, as 4 does.
    app.lvSwitch = 1;
    Report(Format::Old, 0, 5);
    EXPECT_EQ(frame->calls().ChannelState(0), 1);
    EXPECT_TRUE(frame->calls().CallActive());
    EXPECT_EQ(ui.waitShows, 0) << "/LV shows no wait dialog";
    Report(Format::Old, 0, 14); // ignored
    EXPECT_EQ(frame->calls().ChannelState(0), 1);
    Report(Format::Old, 0, 17);
    EXPECT_EQ(frame->status().outgoingSetUp, 0);
    Report(Format::Old, 0, 13, 0, "0345");
    EXPECT_EQ(frame->calls().ChannelState(0), 2);
    EXPECT_EQ(LineState(), "Verbunden");
}

TEST_F(CallsTest, TheConnectedPartnerIsNamedFromThePhoneBook)
{
    // The blanks around the name are cut off on the way to partnerName. The entry is found by
    // prefix and number together, "03" and "45" matching the reported "0345".
    WritePhoneBook(PhoneBook(), {{"  Berlin  ", "03", {"45"}, ""}});
    Report(Format::New, 0, 2); // this side dials
    Report(Format::New, 0, 4, 0, "0345");
    EXPECT_EQ(frame->calls().State().partnerName, "Berlin");
    EXPECT_EQ(surface.ItemText(ids::PartnerList, surface.CurrentIndex(ids::PartnerList)), "Berlin");
    Report(Format::New, 0, 1, 16);

    // An incoming call from a number the book does not know: the number, after "Anruf von: ".
    TakePartner(frame->calls(), "", {});
    ui.freeButtonResult = 5;
    Report(Format::New, 0, 3, 0, "0777");
    Report(Format::New, 0, 4, 0, "0777");
    EXPECT_EQ(frame->calls().State().partnerName, "0777");
    EXPECT_EQ(surface.ItemText(ids::PartnerList, surface.CurrentIndex(ids::PartnerList)), "Anruf von: 0777");

    // While the list is dropped down nothing is added to it.
    Report(Format::New, 0, 1, 16);
    const int items = surface.ItemCount(ids::PartnerList);
    surface.droppedDown = ids::PartnerList;
    Report(Format::New, 0, 3, 0, "0778");
    Report(Format::New, 0, 4, 0, "0778");
    EXPECT_EQ(surface.ItemCount(ids::PartnerList), items);
}

// The codec repeats "connected" every second while it counts charges: the partner is named when
// the call becomes connected, not again on each repeat (a changed phone book shows it).
TEST_F(CallsTest, RepeatedConnectedReportsDoNotLookThePartnerUpAgain)
{
    for (Format format : {Format::New, Format::Old}) {
        SCOPED_TRACE(format == Format::New ? "status 68" : "status 13");
        WritePhoneBook(PhoneBook(), {{"Berlin", "03", {"45"}, ""}});
        Report(format, 0, 2);
        Report(format, 0, format == Format::New ? 4 : 13, 0, "0345");
        EXPECT_EQ(frame->calls().State().partnerName, "Berlin");
        const int items = surface.ItemCount(ids::PartnerList);

        // The same number now belongs to Hamburg, so a second lookup during the call would show
        // itself by a changed name. Berlin has to stay until an idle report ends the call and the
        // next one connects.
        WritePhoneBook(PhoneBook(), {{"Hamburg", "03", {"45"}, ""}});
        for (int units = 1; units <= 3; ++units)
            Report(format, 0, format == Format::New ? 4 : 13, 0, "0345", units);
        EXPECT_EQ(frame->calls().State().partnerName, "Berlin") << "looked up again";
        EXPECT_EQ(surface.ItemCount(ids::PartnerList), items) << "added to the partner list again";
        // The units rise 1, 2, 3 and the last value counts; they are not summed to 6. The old
        // report has no charge field, so the count is 0 there.
        EXPECT_EQ(frame->calls().ChannelCharges()[0], format == Format::New ? 3 : 0) << "the charges still count";

        // The next call names its partner afresh.
        Report(format, 0, 1, 16);
        Report(format, 0, 2);
        Report(format, 0, format == Format::New ? 4 : 13, 0, "0345");
        EXPECT_EQ(frame->calls().State().partnerName, "Hamburg");
        Report(format, 0, 1, 16);
    }
}

TEST_F(CallsTest, AnsweredIncomingCallsSendTheirUnitNineAnswer)
{
    WritePhoneBook(PhoneBook(), {{"Berlin", "03", {"45"}, ""}});
    std::string title;
    // The button decides the answer: 1 sends 0xC2 and 2 sends 0xC3, each as a single Unit9
    // telegram. Flush is read directly here because the telegram's type is checked along with its
    // data.
    ui.onFreeButton = [&](const std::string& t, const std::string&) {
        title = t;
        return 1;
    };
    Report(Format::New, 0, 3, 0, "9345"); // the first digit does not count for a caller
    EXPECT_EQ(title, "Ankommender Ruf");
    EXPECT_EQ(ui.messages.back(), "Ankommender Ruf von Berlin.");
    EXPECT_EQ(LineState(), "Einkommender Ruf");
    EXPECT_EQ(frame->status().outgoingSetUp, 0);
    auto sent = Flush();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type(), tt::Unit9);
    EXPECT_EQ(Data(sent[0]), (std::vector<int>{0xC2}));
    EXPECT_EQ(frame->calls().State().incomingDialogOpen, 0);

    ui.onFreeButton = [](const std::string&, const std::string&) { return 2; };
    // No idle report is needed between the two calls: the answer has set incomingDialogOpen back
    // to 0, so this report opens the dialog again.
    Report(Format::New, 0, 3, 0, "0777");
    sent = Flush();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Data(sent[0]), (std::vector<int>{0xC3}));

    // On another channel the report only sets the text.
    const std::size_t boxes = ui.messages.size();
    Report(Format::New, 1, 3, 0, "0777");
    EXPECT_EQ(ui.messages.size(), boxes);
}

TEST_F(CallsTest, IgnoredCallKeepsTheDialogClosedUntilTheCallerHangsUp)
{
    ui.freeButtonResult = 5;
    Report(Format::New, 0, 3, 0, "0345");
    EXPECT_EQ(IncomingBoxes(), 1);
    // The box is gone by now, but the flag stays at 1 and marks the call as already shown. That
    // keeps the repeated report from opening a second box; the idle report resets it for the next
    // call.
    EXPECT_EQ(frame->calls().State().incomingDialogOpen, 1);
    Report(Format::New, 0, 3, 0, "0345"); // the codec reports the same call again
    EXPECT_EQ(IncomingBoxes(), 1);
    EXPECT_TRUE(Flush().empty()) << "Ignorieren answers nothing";

    Report(Format::New, 0, 1, 16); // the caller hangs up
    EXPECT_EQ(frame->calls().State().incomingDialogOpen, 0);
    ASSERT_FALSE(ui.endedBoxes.empty());
    // The idle report ends the dialog by its title with result 5, the value Ignorieren also gives,
    // so a box closed this way sends no answer.
    EXPECT_EQ(ui.endedBoxes.back(), (std::pair<std::string, int>{"Ankommender Ruf", 5}));
    Report(Format::New, 0, 3, 0, "0345");
    EXPECT_EQ(IncomingBoxes(), 2) << "the next call opens the dialog again";
}

TEST_F(CallsTest, ReportsDuringTheOpenDialogNeitherStackItNorWaitAndConnectedClosesIt)
{
    bool ended = false;
    int nested = 0;
    ui.onEndFreeButton = [&](const std::string& title, int) {
        ended = title == "Ankommender Ruf";
        return ended;
    };
    // The dialog's own loop dispatches the codec's reports while the operator decides.
    ui.onFreeButton = [&](const std::string&, const std::string&) {
        // Runs inside the handling of the first report. The repeated incoming report opens
        // nothing, and the connected report asks for the dialog to end, which makes the result 5.
        // Had nothing asked for it, the 1 would send an answer and the check for no telegrams
        // would fail.
        ++nested;
        Report(Format::New, 0, 3, 0, "0345");
        Report(Format::New, 0, 4, 0, "0345"); // answered at another desk: connected
        return ended ? 5 : 1;
    };
    Report(Format::New, 0, 3, 0, "0345");
    EXPECT_EQ(nested, 1) << "never stacked";
    EXPECT_TRUE(ended);
    EXPECT_EQ(frame->calls().State().incomingDialogOpen, 0);
    EXPECT_EQ(frame->calls().ChannelState(0), 2);
    EXPECT_TRUE(Flush().empty()) << "a dialog closed from outside answers nothing";
}

TEST_F(CallsTest, PreselectedConfigurationIsLoadedByConnectOrAtOnceWithPreLoad)
{
    {
        settings::ConfigTables tables = frame->configurations().Tables();
        tables.files[2] = "Stereo.cfg";
        frame->configurations().SetTables(tables);
    }
    PhoneBookEntry e;
    e.name = "Wien";
    e.numbers[0] = "1";
    e.configuration = "STEREO.CFG";
    frame->calls().SelectPartner(e);
    // The name matches without regard to case: "STEREO.CFG" finds "Stereo.cfg" at index 2. A name
    // that no entry has gives -1, so the request of the partner before does not linger.
    EXPECT_EQ(frame->configurations().Requested(), 2);
    e.configuration = "other.cfg";
    frame->calls().SelectPartner(e);
    EXPECT_EQ(frame->configurations().Requested(), -1);

    // With PreLoad the configuration loads at once: without a ready codec it is refused.
    app.profile.WriteInt("Settings", "PreLoad", 1);
    e.configuration = "stereo.cfg";
    // Emptied first, so that the text found afterwards comes from this selection. PreLoad takes
    // effect although it was written after the frame was created.
    ui.waitText.clear();
    frame->calls().SelectPartner(e);
    EXPECT_NE(ui.waitText.find("Keine Verbindung zum Codec"), std::string::npos);
}

TEST_F(CallsTest, ChoosingAConfigurationDropsThePartner)
{
    TakePartner(frame->calls(), "", {"1", "2"});
    surface.AddItem(ids::PartnerList, "Berlin", -1);
    surface.SetCurrentIndex(ids::PartnerList, 0);
    // Numbers and list selection are dropped together. Connect needs a number, so it is
    // unavailable until a partner is chosen again.
    frame->calls().OnConfigurationChosen();
    EXPECT_EQ(frame->calls().State().numberSlots[0], "");
    EXPECT_EQ(surface.CurrentIndex(ids::PartnerList), -1);
    EXPECT_FALSE(frame->OnUpdateCommand(ids::CmdConnect));
}

TEST_F(CallsTest, ClosingHangsUpAnActiveCallOnlyWithCloseConnOnExit)
{
    ReportChannel(frame->calls(), 0, ChannelState::Connected);
    frame->calls().SetCloseConnOnExit(1);
    std::vector<std::vector<int>> sent;
    // The hang-up telegram is collected while OnClose is still pumping. The first batch that is
    // not empty is kept, so later telegrams neither join nor replace it.
    ui.onPump = [&](int) {
        if (sent.empty())
            sent = SentData();
    };
    frame->OnClose();
    EXPECT_EQ(sent, (std::vector<std::vector<int>>{{8, 0, 0, 0}}));
    EXPECT_EQ(ui.waitText, str::CallHangingUp);
}

} // namespace
} // namespace velin::testing

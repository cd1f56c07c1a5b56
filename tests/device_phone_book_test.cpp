// The codec's own phone book end to end: the frame's logic on the test doubles, its real link on
// the simulator's pseudo-terminal, and the simulator's phone book answering 'l', 'i', 'm', '<'
// and '='. The phone book dialog runs as its logic on a recording surface.

#include <gtest/gtest.h>

#include "calls/calls.h"
#include "control/config_slots.h"
#include "phonebook/call_button_choice.h"
#include "phonebook/call_buttons.h"
#include "phonebook/device_phone_book.h"
#include "phonebook/phone_book_dialog.h"
#include "phonebook/speed_dial.h"
#include "res/ids.h"
#include "res/strings.h"
#include "sim/device_model.h"
#include "support/frame_fixture.h"

using namespace velin;

namespace {

// The six zeros stand for the telegram bytes before the data, so the first head value lands at
// byte 6. In Bytes({0x69, 7, 11}, ...) byte 7 is 7, byte 8 is 11 and the text begins at byte 9.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> head, const std::string& tail = {})
{
    std::vector<std::uint8_t> b(6, 0);
    for (int v : head)
        b.push_back(static_cast<std::uint8_t>(v));
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

// A status-105 telegram's bytes through the frame's router, decoded as the frame decodes them.
void RouteLine(CMainFrame& frame, const std::vector<std::uint8_t>& b)
{
    const auto line = DecodePhoneBookLine(StatusBytes(b.data(), b.size()));
    // ASSERT_TRUE leaves only this helper, not the test that called it. A line that does not
    // decode is reported as a failure and not routed, and the caller's own checks still run.
    ASSERT_TRUE(line.has_value());
    frame.phoneBookLines().Route(*line);
}

// The data bytes of a telegram as text from byte 7 on, zeros as '|'.
std::string Tail(const std::vector<int>& data)
{
    std::string s;
    // data[0] is telegram byte 6, the operation, so the text starts at index 1. Zeros stay visible
    // because their place and number belong to the layout: {'<', 0, '0', '0', '4', '1', 0, 0}
    // gives "|0041||".
    for (std::size_t i = 1; i < data.size(); ++i)
        s.push_back(data[i] == 0 ? '|' : static_cast<char>(data[i]));
    return s;
}

// Puts the frame, its link and the simulator's device model together, so that a test can check
// both ends of an operation: Sent() gives the telegrams that reached the codec, ModelEntry() what
// the phone book holds afterwards.
class FrameSimDeviceBook : public velin::testing::FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Set before the link's threads start, which read the table: a wait that never ends costs 1 s.
        Timing t = Times();
        t.deviceEntryWait = 1000;
        UseTimes(t);
        StartSim();
        model = &sim->InstallDeviceModel();
        CreateFrame();
        // Waits inside the frame's code run the posted messages through these two hooks. Without
        // them, lines arriving from the link would not be handled while a fetch waits for them.
        ui.onPumpUntil = [this](const std::function<bool()>& pred, int ms) { return posts.RunUntil(*frame, pred, ms); };
        // The predicate is never true, so this pump runs for its whole time.
        ui.onPump = [this](int ms) { posts.RunUntil(*frame, [] { return false; }, ms); };
        // Slots count from 1 and this array from 0: "Musik" is slot 2 and "Sprache" slot 3. The
        // seven empty names leave slots 4 to 10 without a configuration.
        frame->configSlots().names = {"VELIN", "Musik", "Sprache", "", "", "", "", "", "", ""};
        settings::ConfigTables configs = frame->configurations().Tables();
        // The PC's configuration list is separate from the codec's slots. It gets only "VELIN" and
        // "Musik", so "Sprache" can be shown for a slot but has no row here.
        configs.names[0] = "VELIN";
        configs.files[0] = "velin.cfg";
        configs.names[1] = "Musik";
        configs.files[1] = "musik.cfg";
        frame->configurations().SetTables(configs);
        frame->configurations().TakeRunningConfiguration(1);
        book = &frame->devicePhoneBook();
        // Drops the telegrams sent during start-up, so that the first Sent() of a test returns
        // only what the test caused.
        Flush();
    }

    // Control telegrams the codec received, without the flush markers.
    std::vector<std::vector<int>> Sent()
    {
        // Each call takes what came in since the previous one. Some tests therefore call Sent()
        // and ignore the result, either to let queued writes go out before looking at the model or
        // to start counting afresh.
        std::vector<std::vector<int>> out;
        for (const TelegrammTyp& t : Flush())
            out.push_back(Data(t));
        return out;
    }

    sim::PhoneBookModelEntry ModelEntry(const std::string& name) const
    {
        // The state is kept in a local because Find returns a pointer into it; the entry is copied
        // out before the local goes away.
        const sim::DeviceState s = model->state();
        const sim::PhoneBookModelEntry* e = s.phoneBook.Find(name);
        // An unknown name gives a default entry, not a failure. Where an empty field is the
        // expected result, ModelHas tells a missing entry from an empty one.
        return e ? *e : sim::PhoneBookModelEntry{};
    }
    bool ModelHas(const std::string& name) const { return model->state().phoneBook.Find(name) != nullptr; }

    // Neither pointer owns anything: the model is reached through sim and the book through the
    // frame, so both are valid only as long as those two live.
    sim::DeviceModel* model = nullptr;
    DevicePhoneBook* book = nullptr;
};

TEST_F(FrameSimDeviceBook, ListLinesAreReadWithinTheTelegram)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        // The strings below are built with an explicit length because a plain literal would end at
        // its first zero: std::string("Wien\0", 5) keeps the terminator as the fifth character.
        std::string name, configuration;
    } cases[] = {
        {Bytes({0x69, 7, 11}, std::string("Wien\0", 5)), "Wien", ""},      // byte 8 = 11: no slot
        {Bytes({0x69, 7, 3}, std::string("Graz\0", 5)), "Graz", "Sprache"}, // slot 2
        {Bytes({0x69, 7, 0}, "Linz"), "Linz", ""},                         // no terminator
    };
    for (const Case& c : cases) {
        // Cleared for every case, since a routed list line is appended and the checks look at
        // index 0 of a list of one.
        book->list.Clear();
        RouteLine(*frame, c.bytes);
        ASSERT_EQ(book->list.size(), 1u) << c.name;
        EXPECT_EQ(book->list.at(0).name, c.name);
        EXPECT_EQ(book->list.at(0).configuration, c.configuration) << c.name;
    }
    // A field line whose name runs to the telegram's end has no text.
    const auto field = Bytes({0x69, 0, 2}, "Salzburg");
    RouteLine(*frame, field);
    EXPECT_EQ(book->detail.name, "Salzburg");
    EXPECT_EQ(book->detail.prefix, "");
    EXPECT_EQ(book->detail.slot, 2);
}

// Follows a rename from the command through the list, the dialog and the editor to the codec. The
// name is the key on the device, so a rename is a delete of the old entry followed by a complete
// store under the new name.
TEST_F(FrameSimDeviceBook, RenamingSpeedDialEntryDeletesTheMarkerAndStoresTheNewName)
{
    model->Change([](sim::DeviceState& d) {
        d.phoneBook.entries.push_back({"*5 Bern", "0041", {"31555", "", "", "", "", ""}, 0});
    });
    velin::testing::RecordingSurface dialogSurface;
    // Stands in for the modal dialog: it runs the dialog's logic on the recording surface and
    // hands back the result as if the operator had confirmed with OK.
    ui.onPhoneBookDialog = [&](const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result) {
        EXPECT_EQ(setup.view, PhoneBookView::SpeedDial);
        EXPECT_FALSE(setup.callButtons);
        EntryEditorRunner editor = [](const EntryEditorInput& in) -> std::optional<EntryEditorResult> {
            EXPECT_EQ(in.entry.name, "Bern"); // shown without its marker
            EXPECT_EQ(in.entry.numbers[0], "31555");
            EntryEditorResult r;
            r.entry = in.entry;
            // Only the bare name is changed here. The marker "*5 " is put back by the code under
            // test, as the name "*5 Basel" in the last write shows.
            r.entry.name = "Basel";
            return r;
        };
        PhoneBookDialog dialog(dialogSurface, ui, setup, editor);
        dialog.Open();
        const int box = ids::PhoneBookEntries;
        int item = -1;
        for (int i = 0; i < dialogSurface.ItemCount(box); ++i)
            if (dialogSurface.ItemText(box, i) == "Kw Nr. 5 : Bern")
                item = i;
        // A non-fatal check, because ASSERT_GE returns without a value and cannot be used in a
        // lambda that returns bool.
        EXPECT_GE(item, 0);
        // The selection has to come before OnEdit, which works on the current item, and OnOk has
        // to come last so that the result contains the edit.
        dialogSurface.SetCurrentIndex(box, item);
        dialog.OnEdit();
        dialog.OnOk();
        result = std::move(dialog.result());
        return true;
    };
    frame->OnCommand(ids::CmdSpeedDial);
    EXPECT_EQ(ui.waitText, str::DeviceListWait);
    // The command only asks for the list; the dialog opens once the last line has arrived, so the
    // test keeps running posted messages until the hook has been called.
    ASSERT_TRUE(posts.RunUntil(*frame, [&] { return ui.phoneBookDialogs == 1; }, 5000));

    std::vector<std::vector<int>> writes;
    for (auto& d : Sent())
        if (d[0] == 'm' || d[0] == '<' || d[0] == '=')
            writes.push_back(d);
    // One delete, seven field telegrams for the prefix and six numbers, and one closing '=' with
    // the name: 1 + 7 + 1 = 9.
    ASSERT_EQ(writes.size(), 9u);
    EXPECT_TRUE(posts.RunUntil(*frame, [&] { return ModelHas("*5 Basel"); }, 3000));
    // The delete carries "*5" without " Bern"; the number alone identifies a speed dial entry.
    EXPECT_EQ(writes[0], (std::vector<int>{'m', '*', '5', 0}));
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(writes[1 + k][0], '<');
    // After the operation come field index 0, the prefix text and two zeros.
    EXPECT_EQ(Tail(writes[1]), "|0041||");
    // The first '|' is the slot byte 0: the entry has no configuration.
    EXPECT_EQ(Tail(writes[8]), "|*5 Basel||");

    EXPECT_TRUE(ModelHas("*5 Basel"));
    EXPECT_FALSE(ModelHas("*5 Bern"));
    EXPECT_EQ(ModelEntry("*5 Basel").numbers[0], "31555");
    EXPECT_TRUE(book->list.empty());
    // Handed over for dialling; the queue marker's echo closes the wait.
    EXPECT_EQ(frame->calls().State().partnerName, "*5 Basel");
    // Slot 0 names no configuration, so handing the entry over for dialling must not request one.
    EXPECT_EQ(frame->configurations().Requested(), -1);
    EXPECT_TRUE(posts.RunUntil(*frame, [&] { return !ui.waitShown; }, 3000));
}

// A name is cut down to its marker only if a digit follows the asterisk directly: "*12 Wien" goes
// out as "*12", while "*abc" and a lone "*" are sent whole, as is "Bern".
TEST_F(FrameSimDeviceBook, DeleteSendsTheMarkerOnlyForAsteriskAndDigit)
{
    const std::pair<std::string, std::string> cases[] = {
        {"*abc", "*abc"}, {"*12 Wien", "*12"}, {"*", "*"}, {"Bern", "Bern"}, {"*0 Genf", "*0"}};
    for (const auto& [name, sent] : cases)
        book->DeleteDeviceEntry(name);
    const auto got = Sent();
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(Tail(got[i]), cases[i].second + "|");
}

// An entry refers to its configuration by slot number, so the slot must contain that configuration
// before the entry is written. The table covers when the extra telegram is needed.
TEST_F(FrameSimDeviceBook, StoringAnEntryStoresTheConfigurationIntoTheSlotOnlyWhenNeeded)
{
    struct Case {
        int slot;
        std::string configuration;
        bool force;
        bool stored; // a store-configuration telegram goes first
    } cases[] = {
        {1, "VELIN", false, false}, // the slot holds it already
        {1, "velin", false, true},  // ... but not in this spelling
        {2, "Musik", false, false},
        {3, "Musik", false, true},  // another name in the slot
        {0, "Musik", true, false},  // no slot to store into
        {4, "", true, false},       // nothing to store
        {1, "VELIN", true, true},
        {5, "musik.cfg", true, true}, // a configuration file name is found too
    };
    PhoneBookEntry e;
    e.prefix = "030";
    e.numbers[0] = "123";
    for (const Case& c : cases) {
        EXPECT_TRUE(book->StoreDeviceEntry("Test", e, c.slot, c.configuration, c.force));
        const auto got = Sent();
        // Eight telegrams make up the entry itself, seven fields and the closing '='; the ninth is
        // the configuration, which goes first.
        ASSERT_EQ(got.size(), c.stored ? 9u : 8u) << c.slot << " " << c.configuration;
        if (c.stored) {
            EXPECT_EQ(got[0][0], 5);
            // The telegram counts slots from 0, so slot 3 is sent as 2.
            EXPECT_EQ(got[0][1], c.slot - 1);
            EXPECT_EQ(got[0].size(), 15u);
        }
        // The slot in the closing telegram counts from 1, with 0 for none. Tail shows that 0 as
        // '|', so slot 0 gives "|Test||" and slot 3 gives a byte 3 before "Test||".
        EXPECT_EQ(Tail(got.back()), std::string(1, static_cast<char>(c.slot ? c.slot : '|')) + "Test||");
        EXPECT_FALSE(book->busy);
    }
    EXPECT_EQ(ModelEntry("Test").prefix, "030");

    // Not in the configuration list: the message, and nothing is written.
    EXPECT_FALSE(book->StoreDeviceEntry("Test2", e, 3, "Unbekannt", true));
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].substr(0, 34), "Das Konfigurationsfile Unbekannt i");
    EXPECT_FALSE(book->busy);
}

// Both waits for the device must end by themselves when it stays silent: the list wait through the
// poll timer, the entry wait through its own time limit.
TEST_F(FrameSimDeviceBook, ListThatNeverEndsOpensNoDialogAndLateLinesNeitherDo)
{
    sim::Faults f = sim->faults();
    f.silent = true;
    sim->SetFaults(f);
    frame->OnCommand(ids::CmdDevicePhoneBook);
    EXPECT_TRUE(ui.waitShown);
    // One millisecond past the limit on the test's clock, so the next timer tick finds the wait
    // expired without any real delay.
    clock.now += Times().deviceEntryWait + 1;
    frame->OnTimer(ids::TimerPoll);
    EXPECT_FALSE(ui.waitShown);
    EXPECT_FALSE(book->openWhenComplete);
    // Byte 7 = 8 marks the end of the list. With openWhenComplete already cleared, it must not
    // open the dialog the operator is no longer waiting for.
    const auto end = Bytes({0x69, 8, 0, 0});
    RouteLine(*frame, end);
    EXPECT_EQ(ui.phoneBookDialogs, 0);

    // An entry whose fields never come: what arrived, here nothing.
    const SlottedPhoneBookEntry got = book->FetchDeviceEntry("Hamburg");
    EXPECT_EQ(got.name, "");
    EXPECT_EQ(got.numbers[0], "");
    EXPECT_FALSE(ui.waitShown);
    // If the timeout left the window disabled, the operator could not go on working.
    EXPECT_TRUE(window.windowEnabled);
}

// Names are matched without regard to case and come back in the device's spelling. An unknown name
// is no error but an entry with an empty name, which callers have to check.
TEST_F(FrameSimDeviceBook, FetchedEntryAndUnknownName)
{
    const SlottedPhoneBookEntry studio = book->FetchDeviceEntry("studio berlin");
    EXPECT_EQ(studio.name, "Studio Berlin");
    EXPECT_EQ(studio.prefix, "030");
    EXPECT_EQ(studio.numbers[1], "4712");
    EXPECT_EQ(studio.configuration, "Musik");
    EXPECT_EQ(studio.slot, 2);
    const SlottedPhoneBookEntry none = book->FetchDeviceEntry("Niemand");
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(none.prefix, "");
}

TEST_F(FrameSimDeviceBook, PcEntryStoredAsSpeedDialZero)
{
    PhoneBookEntry genf;
    genf.name = "Genf";
    genf.prefix = "0041";
    genf.numbers[0] = "22";
    genf.configuration = "musik.cfg";
    // The menu id minus SpeedDialMenuFirst is the speed dial number, so this choice is number 0.
    // Zero is worth testing because it is a valid number and not "nothing chosen".
    ui.popupChoice = ids::SpeedDialMenuFirst + 0;
    ui.onCallButtonDialog = [](CallButtonChoice& c) {
        EXPECT_EQ(c.form, CallButtonChoice::SpeedDial);
        EXPECT_EQ(c.name, "Genf");
        EXPECT_EQ(c.configuration, "Musik"); // the display name
        EXPECT_TRUE(c.checksActive);
        c.slot = 0;
        c.configuration.clear();
        return true;
    };
    book->StoreAsSpeedDial(&genf, frame->configurations().Tables());
    Sent();

    ASSERT_EQ(ui.popupMenus.size(), 1u);
    const auto& menu = ui.popupMenus[0];
    // Ten submenus of ten numbers each; the last item of the last one is 9 * 10 + 9 = 99.
    ASSERT_EQ(menu.size(), 10u);
    EXPECT_EQ(menu[1].text, "Nr 10 - 19");
    ASSERT_EQ(menu[0].items.size(), 10u);
    // A free number shows only its digits and the colon, a taken one also the name without the
    // marker.
    EXPECT_EQ(menu[0].items[0].label, "0 :");
    EXPECT_EQ(menu[0].items[1].label, "1 : Bern");
    EXPECT_EQ(menu[1].items[2].label, "12 : Wien");
    EXPECT_EQ(menu[9].items[9].id, ids::SpeedDialMenuFirst + 99);

    EXPECT_EQ(ModelEntry("*0 Genf").numbers[0], "22");
    ASSERT_FALSE(book->list.empty());
    // A stored entry is also appended to the list in memory, so the list need not be read again.
    const PhoneBookEntry& added = book->list.at(book->list.size() - 1);
    EXPECT_EQ(SpeedDialText(added.name), "Kw Nr. 0 : Genf");

    // No entry selected: the menu shows, nothing is stored.
    ui.callButtonDialogs = 0;
    // popupChoice still selects number 0, so it is the missing entry alone that prevents the
    // store.
    book->StoreAsSpeedDial(nullptr, frame->configurations().Tables());
    EXPECT_EQ(ui.callButtonDialogs, 0);
}

TEST_F(FrameSimDeviceBook, MakelnNumberIsWrittenOnlyWhenChanged)
{
    std::string typed = "40999";
    ui.onEntryEditor = [&](const EntryEditorInput& in, EntryEditorResult& r) {
        EXPECT_TRUE(in.makeln);
        EXPECT_EQ(in.entry.prefix, "0");
        r.entry = in.entry;
        r.entry.numbers[0] = typed;
        return true;
    };
    // Gives number 3 a value first; otherwise the later check that it became empty would pass even
    // if the store left it alone.
    model->Change([](sim::DeviceState& d) { d.phoneBook.Find("M0")->numbers[2] = "7"; });
    frame->OnCommand(ids::CmdMakeln);
    Sent();
    const sim::PhoneBookModelEntry m0 = ModelEntry("M0");
    EXPECT_EQ(m0.numbers[0], "40999");
    EXPECT_EQ(m0.numbers[2], ""); // numbers 2 ... 6 go empty
    EXPECT_EQ(m0.slotByte, 0);

    Sent();
    typed = "40999";
    frame->OnCommand(ids::CmdMakeln);
    // Reading the entry for comparison sends telegrams as well, so the test looks only for '=',
    // the one that completes a store.
    for (const auto& d : Sent())
        EXPECT_NE(d[0], '=');
}

// The codec reports its call buttons as phone book lines with the names "1 key1", "2 key2" and so
// on. They go to the button table, whatever the case of the letters, and must not touch the entry
// being fetched.
TEST_F(FrameSimDeviceBook, CallButtonLinesFillTheButtonsOnly)
{
    const std::string longText(25, '9');
    struct Case {
        std::vector<std::uint8_t> bytes;
        int button;
        std::string prefix, number1, configuration;
        int slot;
    } cases[] = {
        {Bytes({0x69, 0, 3}, std::string("2 KEY2\0", 7) + "0211" + std::string(1, '\0')), 1, "0211", "", "Sprache", 3},
        {Bytes({0x69, 1, 3}, std::string("2 key2\0", 7) + longText + std::string(1, '\0')), 1, "0211",
         longText.substr(0, 20), "Sprache", 3},
        {Bytes({0x69, 1, 12}, std::string("3 key3\0", 7) + "5" + std::string(1, '\0')), 2, "", "5", "", 0},
    };
    // The order of the cases matters: the second sends only number 1 and still expects the prefix
    // "0211" left by the first. Its 25 digits are cut to 20, and slot byte 12 in the third counts
    // as no slot.
    for (const Case& c : cases) {
        RouteLine(*frame, c.bytes);
        const PhoneBookEntry& e = frame->callButtons().entries[c.button];
        EXPECT_EQ(e.name, "Call Button " + std::to_string(c.button + 1));
        EXPECT_EQ(e.prefix, c.prefix);
        EXPECT_EQ(e.numbers[0], c.number1);
        EXPECT_EQ(e.configuration, c.configuration);
        EXPECT_EQ(frame->callButtons().buttonSlots[c.button], c.slot);
    }
    EXPECT_EQ(book->detail.name, ""); // never the detail entry
    // Byte 7 = 0xFF reports that the button has no entry, which empties the copy.
    const auto none = Bytes({0x69, 0xFF, 0}, std::string("2 key2\0", 7));
    RouteLine(*frame, none);
    EXPECT_EQ(frame->callButtons().entries[1].name, "");
    EXPECT_EQ(frame->callButtons().entries[1].prefix, "");

    // The poll cycle's fetch fills button 1 from the codec.
    frame->poll().MoveTo(11);
    frame->OnTimer(ids::TimerPoll);
    ASSERT_TRUE(posts.RunUntil(*frame, [&] { return frame->callButtons().entries[0].numbers[5].empty() &&
                                                    frame->callButtons().entries[0].numbers[0] == "301234"; }, 3000));
    EXPECT_EQ(frame->callButtons().buttonSlots[0], 1);
    EXPECT_EQ(frame->callButtons().entries[0].configuration, "VELIN");
}

TEST_F(FrameSimDeviceBook, StoringACallButton)
{
    PhoneBookEntry partner;
    partner.name = "K\xF6ln";
    partner.prefix = "0221";
    partner.numbers[0] = "42";
    partner.configuration = "velin.cfg";
    ui.onCallButtonDialog = [](CallButtonChoice& c) {
        EXPECT_EQ(c.form, CallButtonChoice::CallButton);
        EXPECT_EQ(c.configuration, "VELIN");
        EXPECT_EQ(c.instruction, str::SlotInstruction);
        EXPECT_EQ(c.entry.numbers[0], "42");
        c.slot = 1;
        c.mustStore = false;
        return true;
    };
    // OnStore counts buttons from 1, the tables from 0: button 2 is entries[1] here and "2 key2"
    // on the device.
    frame->callButtons().OnStore(2, &partner, frame->configurations().Tables());
    const auto got = Sent();
    ASSERT_EQ(got.size(), 8u);
    // The closing telegram for a button is four bytes long and carries no name, unlike that of an
    // ordinary entry.
    EXPECT_EQ(got.back(), (std::vector<int>{0x3D, 1, 1, 0}));
    EXPECT_EQ(ModelEntry("2 key2").numbers[0], "42");
    EXPECT_EQ(ModelEntry("2 key2").slotByte, 1);
    // The frame's copy keeps the partner's name, while the device knows the entry under its key
    // name.
    EXPECT_EQ(frame->callButtons().entries[1].name, "K\xF6ln");

    // Must store a configuration the list does not have: the copy is kept, the codec not written.
    partner.numbers[0] = "43";
    // StoreCallButton takes the index from 0, so this is the first button, not OnStore's "no
    // button".
    EXPECT_FALSE(frame->callButtons().StoreCallButton(0, partner, 4, "Fremd", true));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(frame->callButtons().entries[0].numbers[0], "43");
    EXPECT_EQ(frame->callButtons().buttonSlots[0], 4);
    EXPECT_FALSE(book->busy);
    // No button or no entry: nothing happens.
    ui.callButtonDialogs = 0;
    frame->callButtons().OnStore(0, &partner, frame->configurations().Tables());
    frame->callButtons().OnStore(1, nullptr, frame->configurations().Tables());
    EXPECT_EQ(ui.callButtonDialogs, 0);
}

TEST_F(FrameSimDeviceBook, PcPhoneBookDialogCarriesTheCallButtonAndSpeedDialFunctions)
{
    frame->codecStatus().deviceFlags = 0x10;
    PhoneBookEntry partner;
    partner.name = "Genf";
    ui.onPhoneBookDialog = [&](const PhoneBookDialogSetup& setup, PhoneBookDialogResult&) {
        EXPECT_TRUE(setup.callButtons);
        EXPECT_TRUE(setup.storeCallButton && setup.viewCallButton && setup.storeSpeedDial);
        // The checks above do not stop the hook, and calling an empty std::function throws, hence
        // the tests before each call.
        if (setup.viewCallButton)
            setup.viewCallButton(1);
        if (setup.storeSpeedDial)
            setup.storeSpeedDial(&partner);
        return false;
    };
    ui.onEntryEditor = [](const EntryEditorInput& in, EntryEditorResult&) {
        EXPECT_TRUE(in.readOnly);
        return false;
    };
    frame->OnCommand(ids::CmdPcPhoneBook);
    EXPECT_EQ(ui.entryEditors, 1);
    EXPECT_EQ(ui.popupMenus.size(), 1u); // after reading the device's list
    EXPECT_FALSE(book->list.empty());
}

// A poll telegram between the field telegrams of an entry would disturb the write, so busy
// suspends polling. Clearing the flag is enough: the next tick sends again without another MoveTo.
TEST_F(FrameSimDeviceBook, WritingHoldsBackThePolling)
{
    book->busy = true;
    frame->poll().MoveTo(1);
    frame->OnTimer(ids::TimerPoll);
    EXPECT_TRUE(Sent().empty());
    book->busy = false;
    frame->OnTimer(ids::TimerPoll);
    EXPECT_FALSE(Sent().empty());
}

// The number must directly follow the asterisk, so "* 5 Bern" has none. Leading zeros are dropped:
// "*007 Agent" is 7.
TEST(SpeedDial, NumbersAndFirstFree)
{
    const std::pair<std::string, std::optional<int>> names[] = {
        {"*5 Bern", 5}, {"*0 Genf", 0}, {"*12", 12}, {"*abc", std::nullopt}, {"*", std::nullopt},
        {"Bern", std::nullopt}, {"* 5 Bern", std::nullopt}, {"*007 Agent", 7}};
    for (const auto& [name, n] : names)
        EXPECT_EQ(ParseSpeedDialNumber(name), n) << name;

    PhoneBookList list;
    const auto named = [](int n) {
        auto e = std::make_unique<PhoneBookEntry>();
        e->name = SpeedDialEntryName(n, "X");
        return e;
    };
    // The search starts at 1; number 0 is never offered, not even when it is the only one left, as
    // the last check shows.
    EXPECT_EQ(FirstFreeSpeedDial(list), 1);
    for (int n : {1, 2, 4})
        list.Append(named(n));
    EXPECT_EQ(FirstFreeSpeedDial(list), 3);
    // Adds 4 a second time; duplicates must not disturb the search.
    for (int n = 3; n <= 100; ++n)
        list.Append(named(n));
    EXPECT_EQ(FirstFreeSpeedDial(list), std::nullopt);
}

// Display names are searched through the whole table before any file name, both without regard to
// case. "velin.cfg" therefore gives 1, the row displaying that name, although row 0 has it as its
// file. -1 means not found.
TEST(ConfigurationLookup, DisplayNameFirstThenFileName)
{
    settings::ConfigTables t;
    t.names[0] = "VELIN";
    t.files[0] = "velin.cfg";
    t.names[1] = "velin.cfg"; // a display name that looks like another's file
    t.files[1] = "other.cfg";
    t.names[2] = "Musik";
    t.files[2] = "musik.cfg";
    EXPECT_EQ(ResolveConfiguration(t, "musik"), 2);
    EXPECT_EQ(ResolveConfiguration(t, "MUSIK.CFG"), 2);
    EXPECT_EQ(ResolveConfiguration(t, "velin.cfg"), 1);
    EXPECT_EQ(ResolveConfiguration(t, "Jazz"), -1);
    EXPECT_EQ(ResolveConfiguration(t, ""), -1);
}

} // namespace

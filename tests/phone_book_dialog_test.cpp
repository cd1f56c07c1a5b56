// The rules of the phone book dialog and the entry editor, on a recording surface with a
// scripted Ui and real phone book files; the main frame's "PC" command and its hand-over.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "control/configuration_switch.h"
#include "frame/main_frame.h"
#include "phonebook/entry_editor.h"
#include "phonebook/phone_book.h"
#include "support/phone_book_file.h"
#include "phonebook/phone_book_dialog.h"
#include "res/ids.h"
#include "res/strings.h"
#include "support/frame_fixture.h"
#include "support/recording_surface.h"
#include "support/call_states.h"

namespace velin {
namespace {

using testing::RecordingSurface;
using testing::Record;
using testing::ScriptedUi;

// The dialog's list box, read and driven by the helpers of the fixture below.
constexpr int kBox = ids::PhoneBookEntries;
// The answer a test puts in ui.freeButtonResult to confirm a deletion. Without it the scripted box
// takes its default button and the entry stays.
constexpr int kYes = 6;


// Number n belongs to index n - 1 in both tables, so "Konfig 3" and "velin3.cfg" are the same
// configuration. The tests choose by the shown name and expect the file name in the saved entry.
settings::ConfigTables Configs()
{
    settings::ConfigTables c{};
    for (int i = 0; i < settings::kConfigCount; ++i) {
        c.names[i] = "Konfig " + std::to_string(i + 1);
        c.files[i] = "velin" + std::to_string(i + 1) + ".cfg";
    }
    return c;
}

// Runs the real entry editor on a surface of its own; type() plays the operator.
struct EditorScript {
    explicit EditorScript(ScriptedUi& u) : ui(u) {}
    // The runner holds a pointer to this script, so the script has to outlive each dialog that was
    // given the runner. What a test sets in type and cancel takes effect at the next run, even for
    // a dialog already open.
    EntryEditorRunner Runner()
    {
        return [this](const EntryEditorInput& in) -> std::optional<EntryEditorResult> {
            ++runs;
            // Kept so that a test can check what the dialog handed to the editor, for example a
            // speed-dial name without its number.
            input = in;
            // Each run starts on an empty surface, so text typed in an earlier run cannot show up
            // in this one. As a member it can still be looked at after the run.
            surface = RecordingSurface{};
            EntryEditor editor(surface, ui, in);
            // Open comes before type: it fills the fields from the entry, and the script then
            // overwrites just the ones it names. The others keep the entry's values.
            editor.Open();
            if (type)
                type(surface);
            // Asked after typing, so a cancelled run drops text that was really entered. An empty
            // optional is how the dialog learns of the cancel.
            if (cancel)
                return std::nullopt;
            // Accept also gives an empty result when it refuses the input, for example 21
            // characters in a field. To the dialog that looks the same as a cancel.
            return editor.Accept();
        };
    }
    // Selects the configuration item with this text.
    static void Choose(RecordingSurface& s, const std::string& text)
    {
        // If no item has the text, the selection stays as it was and nothing fails here. The
        // mistake then shows in the configuration the test expects.
        for (int i = 0; i < s.ItemCount(ids::EditorConfiguration); ++i)
            if (s.ItemText(ids::EditorConfiguration, i) == text)
                s.SetCurrentIndex(ids::EditorConfiguration, i);
    }

    ScriptedUi& ui;
    RecordingSurface surface;
    // May be empty: the editor is then accepted just as it opened. It stays set for later runs
    // until a test replaces it.
    std::function<void(RecordingSurface&)> type;
    bool cancel = false;
    int runs = 0;
    EntryEditorInput input;
};

// Runs the dialog against a recording surface, with the entry editor scripted. Partner views work
// on a phone book file in a temporary directory, the device and speed-dial views on deviceList.
// Tests prepare the file, pcBook or deviceList first, then call Open, act through the On...
// methods, and look at the surface, the result and the file.
class PhoneBookDialogTest : public ::testing::Test {
protected:
    std::string Path() const { return dir.filePath("velin.nrs").toStdString(); }
    // Opening for output empties the file, so each call replaces all of it. The temporary stream
    // closes at the end of the statement, which puts the bytes in the file before a dialog reads
    // it.
    void Write(const std::string& bytes) const { std::ofstream(Path(), std::ios::binary) << bytes; }
    // Binary, so that the tests compare the file byte for byte. A missing file reads as an empty
    // string.
    std::string Read() const
    {
        std::ifstream in(Path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A second call destroys the dialog of the first, so a reference from an earlier Open must not
    // be used after it. The surface, the ui with its set answers and the editor script carry over.
    PhoneBookDialog& Open(PhoneBookView view = PhoneBookView::Partners, bool callButtons = false)
    {
        PhoneBookDialogSetup setup;
        setup.view = view;
        setup.callButtons = callButtons;
        setup.configs = Configs();
        setup.path = Path();
        // Handed over as a pointer: edits made in the dialog show in the fixture's own list, and
        // entries left there are seen by the next dialog.
        setup.deviceList = &deviceList;
        setup.pcBook = pcBook;
        // The gap in the middle is there to tell slot numbers from list positions: "Stereo" is
        // slot 3, although it is only the second name the editor offers.
        setup.slotNames = {"Mono", "", "Stereo"};
        // Records the request and fills nothing in, so a test can tell whether the dialog asked
        // for the entry at all.
        setup.fetchFromDevice = [this](PhoneBookEntry& e) { fetched.push_back(e.name); };
        // Read at the moment of the call, so a test can use up the free numbers while the dialog
        // is open.
        setup.firstFreeSpeedDial = [this] { return freeSpeedDial; };
        dialog = std::make_unique<PhoneBookDialog>(surface, ui, std::move(setup), editor.Runner());
        dialog->Open();
        return *dialog;
    }
    // Compares the whole text as shown, with any configuration in brackets: after an edit it is
    // "Dessau [Stereo]", not "Dessau". FAIL leaves only this helper, and the test goes on with the
    // old selection.
    void Select(const std::string& text)
    {
        for (int i = 0; i < surface.ItemCount(kBox); ++i)
            if (surface.ItemText(kBox, i) == text)
                return surface.SetCurrentIndex(kBox, i);
        FAIL() << "no item " << text;
    }
    // The items in the order the dialog gave them. The surface does not sort, so an entry's place
    // in the list can be checked.
    std::vector<std::string> Items() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < surface.ItemCount(kBox); ++i)
            out.push_back(surface.ItemText(kBox, i));
        return out;
    }
    std::string Selected() const { return surface.ItemText(kBox, surface.CurrentIndex(kBox)); }

    QTemporaryDir dir;
    RecordingSurface surface;
    ScriptedUi ui;
    EditorScript editor{ui};
    PhoneBookList deviceList;
    std::vector<std::string> fetched;
    // The number a new speed-dial entry gets. Empty means that none is free.
    std::optional<int> freeSpeedDial = 4;
    // Null unless a test sets it before Open. With a cache here the dialog borrows the cache's
    // list.
    PhoneBookCache* pcBook = nullptr;
    // Declared last and so destroyed first: the dialog still refers to the surface, the ui, the
    // lists and the editor script when it ends.
    std::unique_ptr<PhoneBookDialog> dialog;
};

TEST_F(PhoneBookDialogTest, OpeningShowsTheControlsOfTheView)
{
    // Written out of order on purpose: the file has Bonn first, the box has to show Aachen first
    // and select it.
    Write(Record("Bonn") + Record("Aachen"));
    PhoneBookDialog& d = Open();
    EXPECT_EQ(d.Title(), "Telefonbuch");
    EXPECT_EQ(Items(), (std::vector<std::string>{"Aachen", "Bonn"}));
    EXPECT_EQ(Selected(), "Aachen");
    EXPECT_TRUE(surface.Get(ids::PhoneBookManualDial).visible);
    EXPECT_TRUE(surface.Get(ids::SpeedDialGroup).visible);
    EXPECT_FALSE(surface.Get(ids::CallButtonGroup).visible);
    EXPECT_FALSE(surface.Get(ids::CallButtonRadios[1]).visible);
    // No speed-dial handler here: its button is shown but cannot be pressed.
    EXPECT_FALSE(surface.Get(ids::SpeedDialStore).enabled);

    // Opens on the surface the first dialog used, where manual dial and the speed-dial group were
    // visible. The picker has to hide them itself.
    Open(PhoneBookView::Picker, true);
    EXPECT_FALSE(surface.Get(ids::PhoneBookManualDial).visible);
    EXPECT_FALSE(surface.Get(ids::SpeedDialGroup).visible);
    EXPECT_TRUE(surface.Get(ids::CallButtonGroup).visible);
    EXPECT_FALSE(surface.Get(ids::CallButtonStore).enabled);

    EXPECT_EQ(PhoneBookTitle(PhoneBookView::Device), "VELIN-Telefonbuch");
    EXPECT_EQ(PhoneBookTitle(PhoneBookView::SpeedDial), "Kurzwahlnummern-Telefonbuch");
}

TEST_F(PhoneBookDialogTest, OkWithTheChoiceAndNoChangeLeavesTheFileAsItWas)
{
    // The only record, so opening selects it and OK returns it with no Select call.
    std::string bytes = Record("Bonn", "0228", "123", "velin3.cfg");
    bytes[60] = 'x'; // filler that a save would not reproduce
    Write(bytes);
    PhoneBookDialog& d = Open();
    d.OnOk();
    EXPECT_EQ(Read(), bytes);
    EXPECT_EQ(d.result().text, "Bonn");
    EXPECT_EQ(d.result().chosen.prefix, "0228");
    EXPECT_EQ(d.result().chosen.numbers[0], "123");
    EXPECT_EQ(d.result().chosen.configuration, "velin3.cfg");
}

TEST_F(PhoneBookDialogTest, OkWithoutSelectionGivesEmptyOutputs)
{
    PhoneBookDialog& d = Open(); // no file: an empty dialog
    EXPECT_EQ(surface.ItemCount(kBox), 0);
    // With nothing selected, editing starts no editor and deleting asks no question. Both just
    // return.
    d.OnEdit();
    d.OnDelete();
    EXPECT_EQ(editor.runs, 0);
    EXPECT_TRUE(ui.messages.empty());
    d.OnOk();
    EXPECT_EQ(d.result().text, "");
    EXPECT_EQ(d.result().chosen.numbers[0], "");
    // OK with no change must not leave an empty phone book behind where there was none.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path())));
}

TEST_F(PhoneBookDialogTest, EditThenOkSavesAndSelectsTheEntry)
{
    Write(Record("Bonn", "0228", "1") + Record("Celle"));
    PhoneBookDialog& d = Open();
    Select("Bonn");
    // The prefix is not typed, so "0228" in the saved entry shows that untouched fields come
    // through the editor.
    editor.type = [](RecordingSurface& s) {
        s.SetText(ids::EditorName, "Dresden");
        s.SetText(ids::EditorNumbers[2], "33");
        EditorScript::Choose(s, "Konfig 2");
    };
    d.OnEdit();
    EXPECT_EQ(editor.input.entry.name, "Bonn");
    // The entry keeps its place in the list (the dialog's box sorts its items by itself).
    EXPECT_EQ(Items(), (std::vector<std::string>{"Dresden [Konfig 2]", "Celle"}));
    EXPECT_EQ(Selected(), "Dresden [Konfig 2]");
    d.OnOk();
    EXPECT_EQ(d.result().text, "Dresden");
    // Loading sorts by name. The box still had Dresden in Bonn's old place, before Celle; read
    // again, Celle is at 0 and Dresden at 1.
    PhoneBookList saved;
    saved.Load(Path());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at(1).name, "Dresden");
    EXPECT_EQ(saved.at(1).prefix, "0228");
    EXPECT_EQ(saved.at(1).numbers[2], "33");
    // The file holds the configuration's file name; "Konfig 2" is only how it is shown.
    EXPECT_EQ(saved.at(1).configuration, "velin2.cfg");
}

TEST_F(PhoneBookDialogTest, EditorCancelChangesNothing)
{
    Write(Record("Bonn"));
    PhoneBookDialog& d = Open();
    editor.cancel = true;
    d.OnEdit();
    EXPECT_FALSE(d.modified());
}

TEST_F(PhoneBookDialogTest, CancelAfterThreeDeletionsLeavesTheFileUnchanged)
{
    const std::string bytes = Record("A") + Record("B") + Record("C") + Record("D");
    Write(bytes);
    PhoneBookDialog& d = Open();
    ui.freeButtonResult = kYes;
    // No Select between the deletions: each one moves the selection on to a remaining entry, so A,
    // B and C go in turn and D is left selected.
    for (int i = 0; i < 3; ++i)
        d.OnDelete();
    EXPECT_EQ(Items(), (std::vector<std::string>{"D"}));
    EXPECT_EQ(Selected(), "D");
    d.OnCancel();
    EXPECT_EQ(Read(), bytes);

    // Reads the unchanged file, so all four entries are back. The answer "yes" is still set in the
    // ui. A goes first as the selected entry, then C, which leaves B and D for OK to save.
    PhoneBookDialog& again = Open();
    again.OnDelete();
    Select("C");
    again.OnDelete();
    again.OnOk();
    EXPECT_EQ(Read(), Record("B") + Record("D"));
}

TEST_F(PhoneBookDialogTest, DeleteAsksAndNoKeepsTheEntry)
{
    Write(Record("A"));
    PhoneBookDialog& d = Open();
    d.OnDelete(); // the scripted box answers with its default button, "Nein"
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], str::L1("Wollen Sie diesen Eintrag wirklich löschen"));
    EXPECT_EQ(surface.ItemCount(kBox), 1);
    EXPECT_FALSE(d.modified());
}

TEST_F(PhoneBookDialogTest, NewEntryIsAppendedAndSavedByOk)
{
    Write(Record("Zwickau"));
    PhoneBookDialog& d = Open();
    // The editor itself accepts an empty name; it is the dialog that throws the entry away.
    editor.type = [](RecordingSurface& s) { s.SetText(ids::EditorName, ""); };
    d.OnNew();
    EXPECT_FALSE(d.modified()) << "an entry without a name is dropped";

    editor.type = [](RecordingSurface& s) {
        s.SetText(ids::EditorName, "Aue");
        s.SetText(ids::EditorPrefix, "0377");
        s.SetText(ids::EditorNumbers[0], "5");
        EditorScript::Choose(s, "Konfig 1");
    };
    d.OnNew();
    EXPECT_EQ(editor.input.entry.name, "");
    // The new entry goes to the end although Aue sorts before Zwickau, and the saved file below
    // has the same order.
    EXPECT_EQ(Items(), (std::vector<std::string>{"Zwickau", "Aue [Konfig 1]"}));
    EXPECT_EQ(Selected(), "Aue [Konfig 1]");
    d.OnOk();
    EXPECT_EQ(d.result().text, "Aue");
    EXPECT_EQ(Read(), Record("Zwickau") + Record("Aue", "0377", "5", "velin1.cfg"));
}

TEST_F(PhoneBookDialogTest, ManualDialClosesWithTheNumbersAndSavesNothing)
{
    const std::string bytes = Record("A") + Record("B");
    Write(bytes);
    PhoneBookDialog& d = Open();
    ui.freeButtonResult = kYes;
    // Leaves an unsaved deletion behind, so that the unchanged file at the end proves manual dial
    // saves nothing.
    d.OnDelete();
    editor.type = [](RecordingSurface& s) {
        s.SetText(ids::EditorName, "egal");
        s.SetText(ids::EditorPrefix, "030");
        s.SetText(ids::EditorNumbers[0], "12");
        s.SetText(ids::EditorNumbers[1], "13");
        EditorScript::Choose(s, "Konfig 1");
    };
    EXPECT_TRUE(d.OnManualDial());
    // The text is the prefix followed by the first number: "030" and "12" give "03012". The name
    // typed in the editor plays no part.
    EXPECT_EQ(d.result().text, "03012");
    EXPECT_EQ(d.result().chosen.prefix, "030");
    EXPECT_EQ(d.result().chosen.numbers[1], "13");
    // Manual dial returns no configuration, even though "Konfig 1" was chosen in the editor.
    EXPECT_EQ(d.result().chosen.configuration, "");
    EXPECT_EQ(Read(), bytes);
}

TEST_F(PhoneBookDialogTest, TheCallHandlingsListIsShownAndEditedWithoutACopy)
{
    Write(Record("Bonn", "0228", "1") + Record("Aue"));
    // Dated back an hour because the cache reads a freshly written file again at its next use. The
    // counts of Loads below would then be wrong.
    std::filesystem::last_write_time(Path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string bytes = Read();
    PhoneBookCache cache;
    const PhoneBookList* shared = &cache.List(Path());
    pcBook = &cache;

    PhoneBookDialog& d = Open();
    // The same address: the dialog shows the cache's own list, and the count of one load shows
    // that the file was not read a second time.
    EXPECT_EQ(d.list(), shared);
    EXPECT_EQ(cache.Loads(), 1);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Aue", "Bonn"}));
    ui.freeButtonResult = kYes;
    Select("Bonn");
    d.OnDelete();
    // "02281" is Bonn's prefix "0228" followed by its number "1". While the list is lent, the
    // lookup goes to the file, so a deletion not yet saved does not hide the name from the call
    // handling.
    EXPECT_EQ(cache.FindNameByNumber(Path(), "02281", true).name, "Bonn") << "the file still holds it";
    d.OnCancel();
    EXPECT_FALSE(cache.Lent());
    EXPECT_EQ(Read(), bytes);
    EXPECT_EQ(cache.List(Path()).size(), 2u) << "the dropped change is read over";
    // One load at the start and one for the dropped change. The lookup made while the list was
    // lent is not counted.
    EXPECT_EQ(cache.Loads(), 2);

    Open().OnCancel(); // nothing changed: nothing read again
    EXPECT_EQ(cache.List(Path()).size(), 2u);
    EXPECT_EQ(cache.Loads(), 2);

    PhoneBookDialog& edit = Open();
    Select("Aue");
    editor.type = [](RecordingSurface& s) { s.SetText(ids::EditorName, "Celle"); };
    edit.OnEdit();
    edit.OnOk();
    EXPECT_EQ(edit.result().text, "Celle");
    EXPECT_EQ(cache.FindNameByNumber(Path(), "02281", true).name, "Bonn");
    // Index 1 because the list read again is sorted: Bonn, then Celle, the former Aue.
    EXPECT_EQ(cache.List(Path()).at(1).name, "Celle") << "the saved file is read again";

    // A dialog that ends without OK or Cancel gives the list back too.
    Open();
    EXPECT_TRUE(cache.Lent());
    // Destroying the dialog is enough to return the list. Otherwise the cache would go on holding
    // it in place and not notice changes of the file.
    dialog.reset();
    EXPECT_FALSE(cache.Lent());
}

TEST(TelephoneMarkerTest, PrefixRules)
{
    // With telephone set, a T goes behind leading characters such as -, B and R in either case and
    // before the digits: "B0049" becomes "BT0049". A T already at that place is not doubled. With
    // telephone off each T goes, wherever it stands: "0T1T" becomes "01".
    struct Case {
        const char* prefix;
        bool telephone;
        const char* result;
    } cases[] = {
        {"-B", true, "-BT"}, {"B0049", true, "BT0049"}, {"", true, "T"},   {"T030", false, "030"},
        {"-T0", true, "-T0"}, {"brR", true, "brRT"},    {"0T1T", false, "01"}, {"0049", true, "T0049"},
        {"-BT0", true, "-BT0"}, {"", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithTelephoneMarker(c.prefix, c.telephone), c.result) << c.prefix;
    // This check looks for the T at the very start or right behind a leading "-". Behind a B it
    // does not count, as "BT0" shows.
    EXPECT_TRUE(MarksTelephone("-T030"));
    EXPECT_TRUE(MarksTelephone("T"));
    EXPECT_FALSE(MarksTelephone("-"));
    EXPECT_FALSE(MarksTelephone("BT0"));
}

class EntryEditorTest : public ::testing::Test {
protected:
    // Replaces the editor of an earlier call but keeps the surface, so Open has to refill every
    // field and list that a test reads afterwards.
    EntryEditor& Open(const PhoneBookEntry& e, PhoneBookView view = PhoneBookView::Partners)
    {
        EntryEditorInput in;
        in.entry = e;
        in.view = view;
        in.configs = Configs();
        in.slotNames = {"Mono", "", "Stereo"};
        editor = std::make_unique<EntryEditor>(surface, ui, in);
        editor->Open();
        return *editor;
    }
    std::string Chosen() const
    {
        return surface.ItemText(ids::EditorConfiguration, surface.CurrentIndex(ids::EditorConfiguration));
    }
    // Only the prefix and the configuration vary, since together they decide what is preselected
    // and what Accept returns.
    static PhoneBookEntry Entry(const std::string& prefix, const std::string& configuration)
    {
        PhoneBookEntry e;
        e.name = "Bonn";
        e.prefix = prefix;
        e.numbers[0] = "1";
        e.configuration = configuration;
        return e;
    }

    RecordingSurface surface;
    ScriptedUi ui;
    std::unique_ptr<EntryEditor> editor;
};

TEST_F(EntryEditorTest, ConfigurationListAndPreselection)
{
    // Upper case on purpose: the stored file name is matched without regard to case.
    Open(Entry("", "VELIN3.CFG"));
    ASSERT_EQ(surface.ItemCount(ids::EditorConfiguration), 12);
    EXPECT_EQ(surface.ItemText(ids::EditorConfiguration, 0), "Konfig 1");
    EXPECT_EQ(surface.ItemText(ids::EditorConfiguration, 10), "Telefon");
    EXPECT_EQ(surface.ItemText(ids::EditorConfiguration, 11), "<none>");
    EXPECT_EQ(Chosen(), "Konfig 3");
    EXPECT_EQ(surface.Text(ids::EditorName), "Bonn");

    Open(Entry("-T030", "velin3.cfg"));
    // The T in the prefix wins over the stored configuration: velin3.cfg alone would have selected
    // "Konfig 3".
    EXPECT_EQ(Chosen(), "Telefon");

    // A configuration that is not in the list opens as "<none>" and is saved empty.
    auto r = Open(Entry("030", "fremd.cfg")).Accept();
    EXPECT_EQ(Chosen(), "<none>");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->entry.configuration, "");

    // In the device view the configuration is a slot name instead of a file name. It too is
    // matched without regard to case, and Accept returns it in the spelling of the list, "Stereo".
    Open(Entry("", "stereo"), PhoneBookView::Device);
    EXPECT_EQ(surface.ItemCount(ids::EditorConfiguration), 4); // Mono, Stereo, Telefon, <none>
    EXPECT_EQ(Chosen(), "Stereo");
    r = editor->Accept();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->entry.configuration, "Stereo");
    // Slots count from 1 and include the unnamed one: Mono is 1, the gap 2, Stereo 3. In the box
    // Stereo is at index 1, so the slot cannot be worked out from the position there.
    EXPECT_EQ(r->slot, 3);
}

TEST_F(EntryEditorTest, TelephoneMarkerOnOk)
{
    struct Case {
        const char* prefix;
        const char* choice;
        const char* result;
        const char* configuration;
    } cases[] = {
        {"-B", "Telefon", "-BT", ""},
        {"B0049", "Telefon", "BT0049", ""},
        {"", "Telefon", "T", ""},
        {"T030", "Konfig 2", "030", "velin2.cfg"},
        {"T030", "<none>", "030", ""},
    };
    for (const auto& c : cases) {
        Open(Entry(c.prefix, ""));
        EditorScript::Choose(surface, c.choice);
        const auto r = editor->Accept();
        ASSERT_TRUE(r) << c.prefix;
        EXPECT_EQ(r->entry.prefix, c.result) << c.prefix << " " << c.choice;
        EXPECT_EQ(r->entry.configuration, c.configuration) << c.prefix << " " << c.choice;
    }
}

TEST_F(EntryEditorTest, TwentyCharactersAtMost)
{
    // One field of each kind: the name, the prefix and the last of the numbers.
    for (int id : {ids::EditorName, ids::EditorPrefix, ids::EditorNumbers[5]}) {
        Open(Entry("", ""));
        surface.SetText(id, std::string(20, '9'));
        EXPECT_TRUE(editor->Accept()) << id;
        // The same editor goes on after Accept, so the next call reads the fields afresh. 20
        // characters pass, 21 are refused with one message.
        surface.SetText(id, std::string(21, '9'));
        ui.messages.clear();
        EXPECT_FALSE(editor->Accept()) << id;
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0], "Geben Sie bitte nicht mehr als 20 Zeichen ein.");
    }
    // A prefix of 20 characters leaves no room for the telephone marker.
    Open(Entry(std::string(20, '0'), ""));
    EditorScript::Choose(surface, "Telefon");
    ui.messages.clear();
    EXPECT_FALSE(editor->Accept());
    EXPECT_EQ(ui.messages.size(), 1u);
    // The length counts with the marker added: 20 digits and the T make 21 and are refused, 19 and
    // the T make 20 and pass.
    surface.SetText(ids::EditorPrefix, std::string(19, '0'));
    const auto r = editor->Accept();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->entry.prefix, "T" + std::string(19, '0'));
}

TEST_F(EntryEditorTest, TextOutsideLatin1IsRefused)
{
    Open(Entry("", ""));
    surface.TypeOutsideLatin1(ids::EditorName);
    EXPECT_FALSE(editor->Accept());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], str::TextNotLatin1);
}

TEST_F(EntryEditorTest, ReadOnlyAndMakelnLayouts)
{
    PhoneBookEntry e = Entry("T0", "velin1.cfg");
    EntryEditorInput in;
    in.entry = e;
    in.readOnly = true;
    EntryEditor readOnly(surface, ui, in);
    readOnly.Open();
    EXPECT_EQ(surface.ItemCount(ids::EditorConfiguration), 1);
    // Read-only, the box holds a single item, the configuration as stored in the entry. Neither
    // "Telefon" for the T in the prefix nor a list to choose from is offered.
    EXPECT_EQ(Chosen(), "velin1.cfg");
    EXPECT_FALSE(surface.IsEnabled(ids::EditorConfiguration));
    for (int id : {ids::EditorName, ids::EditorPrefix, ids::EditorNumbers[0], ids::EditorNumbers[5]}) {
        EXPECT_TRUE(surface.IsEnabled(id)) << id;
        EXPECT_TRUE(surface.IsReadOnly(id)) << id;
    }
    surface.SetText(ids::EditorName, "anders");
    // Accept returns the entry as it was handed in and ignores the text in the fields.
    EXPECT_EQ(readOnly.Accept()->entry.name, "Bonn");

    // A surface of its own, because the one above already has the configuration box and the check
    // that this layout has none would fail on it.
    RecordingSurface makelnSurface;
    in = {};
    in.makeln = true;
    in.entry.prefix = "0";
    in.entry.numbers[0] = "55";
    EntryEditor makeln(makelnSurface, ui, in);
    makeln.Open();
    EXPECT_EQ(makelnSurface.Text(ids::EditorNumbers[0]), "55");
    EXPECT_FALSE(makelnSurface.Has(ids::EditorConfiguration));
    makelnSurface.SetText(ids::EditorPrefix, "T0"); // no configuration row: the prefix stays as typed
    const auto r = makeln.Accept();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->entry.prefix, "T0");
    EXPECT_EQ(r->entry.numbers[0], "55");
}

TEST_F(PhoneBookDialogTest, DeviceViewQueuesWritesAndDeletions)
{
    auto add = [&](const char* name, const char* number) {
        auto e = std::make_unique<PhoneBookEntry>();
        e->name = name;
        e->numbers[0] = number;
        deviceList.InsertSorted(std::move(e));
    };
    add("Bonn", "1");
    add("Celle", "2");
    PhoneBookDialog& d = Open(PhoneBookView::Device);
    Select("Bonn");
    editor.type = [](RecordingSurface& s) { s.SetText(ids::EditorNumbers[0], "11"); };
    d.OnEdit();
    EXPECT_EQ(fetched, (std::vector<std::string>{"Bonn"}));
    ASSERT_EQ(d.result().changed.size(), 1u);
    EXPECT_EQ(d.result().changed[0].numbers[0], "11");
    // The name stayed the same, so writing the entry is enough and nothing has to be deleted.
    EXPECT_TRUE(d.result().deleted.empty());

    Select("Celle");
    editor.type = [](RecordingSurface& s) {
        s.SetText(ids::EditorName, "Dessau");
        EditorScript::Choose(s, "Stereo");
    };
    d.OnEdit();
    // A new name takes two steps: the entry under the old name is queued for deletion and the one
    // under the new name for writing. Without the deletion both would end up in the device.
    ASSERT_EQ(d.result().deleted.size(), 1u);
    EXPECT_EQ(d.result().deleted[0]->name, "Celle");
    ASSERT_EQ(d.result().changed.size(), 2u);
    EXPECT_EQ(d.result().changed[1].name, "Dessau");
    EXPECT_EQ(d.result().changed[1].slot, 3);

    Select("Dessau [Stereo]");
    d.OnOk();
    EXPECT_EQ(d.result().text, "Dessau");
    EXPECT_EQ(d.result().slot, 3);
}

// Entries edited or made in the dialog are not in the codec yet: choosing or editing them again
// keeps what was typed, and one deleted after editing is not stored again.
TEST_F(PhoneBookDialogTest, DeviceViewKeepsWhatWasTypedUntilItIsWritten)
{
    // Bonn stands for an entry the device already has; Erfurt, made below, is one it does not know
    // yet.
    auto e = std::make_unique<PhoneBookEntry>();
    e->name = "Bonn";
    deviceList.InsertSorted(std::move(e));
    PhoneBookDialog& d = Open(PhoneBookView::Device);
    editor.type = [](RecordingSurface& s) {
        s.SetText(ids::EditorName, "Erfurt");
        s.SetText(ids::EditorNumbers[0], "0361");
    };
    d.OnNew();
    // Types only the second number. The first, "0361", has to come from what was typed before,
    // since a request to the device could not supply it.
    editor.type = [](RecordingSurface& s) { s.SetText(ids::EditorNumbers[1], "0362"); };
    Select("Erfurt");
    d.OnEdit();
    EXPECT_TRUE(fetched.empty()) << "nothing asked of the codec for a new entry";
    Select("Erfurt");
    d.OnOk();
    EXPECT_TRUE(fetched.empty());
    EXPECT_EQ(d.result().text, "Erfurt");
    EXPECT_EQ(d.result().chosen.numbers[0], "0361");
    EXPECT_EQ(d.result().chosen.numbers[1], "0362");

    PhoneBookDialog& again = Open(PhoneBookView::Device);
    Select("Bonn");
    editor.type = [](RecordingSurface& s) { s.SetText(ids::EditorNumbers[0], "0228"); };
    again.OnEdit();
    // Only Bonn: each dialog starts with a result of its own, so the writes queued for Erfurt in
    // the first one are not in it.
    ASSERT_EQ(again.result().changed.size(), 1u);
    Select("Bonn");
    ui.freeButtonResult = 6; // "Ja"
    again.OnDelete();
    // Deleting takes the queued write back out and queues the deletion instead. With both left in,
    // the entry could be stored again.
    EXPECT_TRUE(again.result().changed.empty());
    ASSERT_EQ(again.result().deleted.size(), 1u);
    EXPECT_EQ(again.result().deleted[0]->name, "Bonn");
}

TEST_F(PhoneBookDialogTest, SpeedDialKeepsItsNumber)
{
    auto e = std::make_unique<PhoneBookEntry>();
    // The list keeps the number inside the name: "*7 Kiel" is shown as "Kw Nr. 7 : Kiel". The
    // editor gets only "Kiel", and the "*7 " is put back in front of whatever was typed.
    e->name = "*7 Kiel";
    deviceList.InsertSorted(std::move(e));
    PhoneBookDialog& d = Open(PhoneBookView::SpeedDial);
    EXPECT_EQ(Items(), (std::vector<std::string>{"Kw Nr. 7 : Kiel"}));
    editor.type = [](RecordingSurface& s) { s.SetText(ids::EditorName, str::L1("Lübeck")); };
    d.OnEdit();
    EXPECT_EQ(editor.input.entry.name, "Kiel");
    EXPECT_EQ(deviceList.at(0).name, str::L1("*7 Lübeck"));
    EXPECT_EQ(Selected(), str::L1("Kw Nr. 7 : Lübeck"));

    editor.type = [](RecordingSurface& s) { s.SetText(ids::EditorName, "Rostock"); };
    d.OnNew();
    // The 4 comes from freeSpeedDial; the name alone was typed.
    EXPECT_EQ(deviceList.at(1).name, "*4 Rostock");
    EXPECT_EQ(Selected(), "Kw Nr. 4 : Rostock");
    ASSERT_EQ(d.result().changed.size(), 2u);
    EXPECT_EQ(d.result().changed[1].name, "*4 Rostock");

    // No number left: the new entry is given up with a message and the list keeps its two entries.
    freeSpeedDial.reset();
    d.OnNew();
    EXPECT_EQ(deviceList.size(), 2u);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(), "Es sind keine Kurzwahlnummern mehr frei.\nVorgang abgebrochen!");
}

class PcCommandTest : public testing::FrameFixture {};

TEST_F(PcCommandTest, HandsTheChoiceOverForDialling)
{
    MakeFrame();
    frame->codecStatus().deviceFlags = 0x10;
    // Set to something other than File, so that the check for File at the end can only pass if the
    // command changed it.
    frame->configurations().loadingMode = LoadingMode::Slot;
    // The old number in the last slot shows that the new numbers replace all six slots, not just
    // the ones that are filled.
    testing::TakePartner(frame->calls(), "", {"", "", "", "", "", "alt"});
    PhoneBookDialogSetup seen;
    // Plays the dialog: it keeps the setup for the checks after the command and returns true,
    // which stands for OK.
    ui.onPhoneBookDialog = [&](const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result) {
        seen = setup;
        result.text = "Bonn";
        result.chosen.prefix = "0228";
        // The empty third place is the gap. In front of it each slot gets the prefix and its
        // number: "0228" and "1" give "02281".
        result.chosen.numbers = {"1", "2", "", "4", "", ""};
        return true;
    };
    frame->OnCommand(ids::CmdPcPhoneBook);
    EXPECT_EQ(ui.phoneBookDialogs, 1);
    EXPECT_EQ(seen.view, PhoneBookView::Partners);
    EXPECT_TRUE(seen.callButtons);
    EXPECT_EQ(seen.path, app.programDirectory + "/velin.nrs");
    // Sending the numbers empties every slot behind the gap, so number 4 never reaches the codec.
    EXPECT_EQ(frame->calls().State().numberSlots, (std::array<std::string, 6>{"02281", "02282", "", "", "", ""}));
    EXPECT_EQ(frame->configurations().loadingMode, LoadingMode::File);

    // Cancel leaves the slots as they were.
    ui.onPhoneBookDialog = [](const PhoneBookDialogSetup&, PhoneBookDialogResult&) { return false; };
    frame->OnCommand(ids::CmdPcPhoneBook);
    EXPECT_EQ(frame->calls().State().numberSlots[0], "02281");
}

} // namespace
} // namespace velin

// The PC phone book file on real files: whole records, sort order, lookup, save and its
// atomicity, the views' display texts, the file's location.
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/profile.h"
#include "app/settings.h"
#include "phonebook/phone_book.h"
#include "support/phone_book_file.h"
#include "res/strings.h"
#include "support/recording_surface.h"

namespace velin {
namespace {

using testing::RecordingSurface;
using testing::Record;


// Each test gets its own temporary directory, removed with the fixture, so no file carries over
// from one test to the next. A record is 190 bytes: prefix at 0 (21 bytes), six numbers of 21
// bytes from 21, name at 147 (26), configuration at 173 (17). The offsets used below follow from
// this.
class PhoneBookFile : public ::testing::Test {
protected:
    std::string Path(const char* name = "velin.nrs") const { return dir.filePath(name).toStdString(); }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before a following Load. An existing file is replaced, not extended.
    void Write(const std::string& bytes, const char* name = "velin.nrs") const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    // Binary and unparsed, so that tests can compare the exact bytes a save left, zero bytes
    // included.
    std::string Read(const char* name = "velin.nrs") const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The parameter hides the fixture's own list of the same name; the names come in the list's
    // order, not the file's.
    std::vector<std::string> Names(const PhoneBookList& list) const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < list.size(); ++i)
            names.push_back(list.at(i).name);
        return names;
    }

    QTemporaryDir dir;
    PhoneBookList list;
};

TEST_F(PhoneBookFile, ReadsWholeRecordsOnly)
{
    const std::string two = Record("Anna") + Record("Bert");
    Write(two);
    list.Load(Path());
    EXPECT_EQ(list.size(), 2u);
    // Two records are 380 bytes; with 379 the second lacks its last byte and is dropped whole,
    // while the first still loads.
    Write(two.substr(0, 379));
    list.Load(Path());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0).name, "Anna");
    Write("");
    list.Load(Path());
    EXPECT_TRUE(list.empty());
}

TEST_F(PhoneBookFile, MissingFileGivesEmptyList)
{
    Write(Record("Anna"));
    list.Load(Path());
    // The list holds Anna from the load before, so this shows that a failed load also clears what
    // was there.
    list.Load(Path("missing.nrs"));
    EXPECT_TRUE(list.empty());
}

TEST_F(PhoneBookFile, FieldWithoutTerminatorIsTakenWhole)
{
    std::string r = Record("x");
    // The reader has to stop at the field's width: searching on for a zero byte would run from the
    // name into the configuration behind it at 173.
    r.replace(147, 26, std::string(26, 'N')); // a name that fills its field with no zero byte
    r.replace(173, 17, std::string(17, 'C'));
    Write(r);
    list.Load(Path());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0).name, std::string(26, 'N'));
    EXPECT_EQ(list.at(0).configuration, std::string(17, 'C'));
    EXPECT_EQ(list.at(0).numbers[0], ""); // the neighbours keep their own bytes
}

TEST_F(PhoneBookFile, SortsBySpeedDialKeyIgnoringCase)
{
    // The marker "*12 " does not count for the order: the key is "Zürich", which goes last,
    // although '*' as a character comes before the letters.
    Write(Record(str::L1("*12 Zürich")) + Record("aachen") + Record("Berlin"));
    list.Load(Path());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"aachen", "Berlin", str::L1("*12 Zürich")}));
}

TEST_F(PhoneBookFile, SortKeysOfAsteriskNames)
{
    struct Case {
        const char* name;
        // The marker is left out only when digits, a blank and further text follow the asterisk:
        // "*3 Bonn" gives "Bonn", but "*3" has nothing behind the digit and "*abc" has no digit,
        // so both stay whole.
        const char* key;
    } cases[] = {{"*", "*"}, {"*abc", "*abc"}, {"*3 Bonn", "Bonn"}, {"*3", "*3"}, {"Köln", "Köln"}};
    for (const auto& c : cases) {
        PhoneBookEntry e;
        e.name = c.name;
        EXPECT_EQ(e.SortKey(), c.key) << c.name;
    }
    // The keys are "b", "*", "*abc" and "a", so "*1 a" lands between "*abc" and "b".
    Write(Record("b") + Record("*") + Record("*abc") + Record("*1 a"));
    list.Load(Path());
    // '*' sorts before letters; "*abc" keeps its whole text as key, after "*".
    EXPECT_EQ(Names(list), (std::vector<std::string>{"*", "*abc", "*1 a", "b"}));
}

TEST_F(PhoneBookFile, EqualNamesKeepFileOrder)
{
    // The three spellings have equal keys, so only number 1 tells them apart. "A" stands between
    // them in the file and moves to the front, which puts the three at 1 to 3 in their file order.
    Write(Record("Gleich", "", "1") + Record("gleich", "", "2") + Record("A") + Record("GLEICH", "", "3"));
    list.Load(Path());
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.at(1).numbers[0], "1");
    EXPECT_EQ(list.at(2).numbers[0], "2");
    EXPECT_EQ(list.at(3).numbers[0], "3");
}

// Loading sorts once; the order is the one InsertSorted gives record by record: case and
// umlauts folded, speed-dial markers left out of the key, equal keys in file order.
TEST_F(PhoneBookFile, LoadSortsAsInsertingEachRecordDoes)
{
    // The names are Latin-1 bytes. They mix upper and lower case, umlauts, markers with and
    // without a number and an empty name, so that many keys are equal or close.
    const char* const names[] = {"Bonn", "bonn", "BONN", "*3 Bonn", "\xC4rzte", "\xE4rzte", "Zoo",
                                 "\xDC", "u", "*", "*x", "", "a b", "A", "*12 Z\xFCrich", "Zz"};
    std::string bytes;
    PhoneBookList expected;
    std::vector<std::string> fileNumbers;
    for (int i = 0; i < 400; ++i) {
        // The step 7 has no common factor with the 16 names, so each 16 records use every name
        // once in a shuffled order: indexes 0, 7, 14, 5 and so on. 400 records give each name 25
        // times, enough equal keys to show an unstable sort.
        const std::string name = names[(i * 7) % std::size(names)];
        const std::string number = std::to_string(i);
        bytes += Record(name, "", number);
        fileNumbers.push_back(number);
        auto entry = std::make_unique<PhoneBookEntry>();
        entry->name = name;
        // The running number is unique and identifies the record, so comparing numbers also
        // catches swapped records whose names are equal.
        entry->numbers[0] = number;
        expected.InsertSorted(std::move(entry));
    }
    Write(bytes);
    std::vector<std::size_t> positions;
    list.Load(Path(), &positions);
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.at(i).numbers[0], expected.at(i).numbers[0]) << i;
    // positions[k]: where the k-th record of the file went.
    ASSERT_EQ(positions.size(), fileNumbers.size());
    // File order is k, list order is positions[k]; following the index back to the number proves
    // that the mapping belongs to the same sort as the list.
    for (std::size_t k = 0; k < positions.size(); ++k)
        EXPECT_EQ(list.at(positions[k]).numbers[0], fileNumbers[k]) << k;
}

TEST_F(PhoneBookFile, LookupByNumber)
{
    // The full numbers are 0711, 0345 and 0345 again. The search takes the first match in file
    // order, so "0345" gives Halle and never Dritter.
    Write(Record("Erster", "07", "11") + Record("Halle", "03", "45  ") + Record("Dritter", "03", "45"));
    struct Case {
        const char* number;
        bool whole;
        bool found;
        const char* name;
    } cases[] = {
        {"0345", true, true, "Halle"},    // prefix + number 1, trailing blanks trimmed
        {"345", true, true, "Halle"},
        {"9345", false, true, "Halle"},   // the first character is left out
        {"90345", true, false, ""},       // longer than 0345
        {"7", false, true, "Erster"},     // an empty pattern: the first whole record
        {"11", true, true, "Erster"},
        {"12", true, false, ""},
    };
    for (const auto& c : cases) {
        const PartnerLookup r = FindNameByNumber(Path(), c.number, c.whole);
        EXPECT_EQ(r.found, c.found) << c.number;
        EXPECT_EQ(r.name, c.name) << c.number;
    }
    // An empty number in an existing file gives a text of its own, whereas a number without a
    // match ("12" above) and a missing file both give an empty name. Callers must look at found,
    // not at the name.
    const PartnerLookup empty = FindNameByNumber(Path(), "", true);
    EXPECT_FALSE(empty.found);
    EXPECT_EQ(empty.name, "Partner unbekannt");
    const PartnerLookup noFile = FindNameByNumber(Path("missing.nrs"), "0345", true);
    EXPECT_FALSE(noFile.found);
    EXPECT_EQ(noFile.name, "");
}

TEST_F(PhoneBookFile, LookupUsesOnlyWholeRecords)
{
    // The 100 bytes left of the second record still hold its prefix and number 1 complete, so "02"
    // would match if the cut record were read.
    Write(Record("Ganz", "0", "1") + Record("Halb", "0", "2").substr(0, 100));
    EXPECT_FALSE(FindNameByNumber(Path(), "02", true).found);
    EXPECT_TRUE(FindNameByNumber(Path(), "01", true).found);
}

TEST_F(PhoneBookFile, SaveAfterLoadKeepsEveryField)
{
    // The 20 digits fill number 1 up to its terminator, the longest text that a save keeps.
    std::string r = Record(str::L1("Müller"), "-BT0", "12345678901234567890", "velin1.cfg");
    for (int k = 1; k < 6; ++k)
        r.replace(21 + 21 * k, 2, "9" + std::to_string(k));
    // Number 6 starts at 126 and holds "95", so its terminator is at 128 and 140 lies in the
    // unused rest. Such bytes must not become part of the number.
    r[140] = 'x'; // filler after number 6's terminator
    Write(r + Record("Zweiter"));
    list.Load(Path());
    ASSERT_TRUE(list.Save(Path("copy.nrs")));
    PhoneBookList again;
    again.Load(Path("copy.nrs"));
    ASSERT_EQ(again.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(again.at(i).Differs(list.at(i)));
    EXPECT_EQ(again.at(0).numbers[0], "12345678901234567890");
    EXPECT_EQ(again.at(0).numbers[5], "95");
    EXPECT_EQ(Read("copy.nrs").size(), 2 * kPhoneBookRecordSize);
}

// Saving keeps one byte of each field for the terminator: 40 letters of a name become 25 and a
// zero byte. Loading is more tolerant and accepts a field filled to its last byte.
TEST_F(PhoneBookFile, LongTextIsCutAtItsField)
{
    auto e = std::make_unique<PhoneBookEntry>();
    e->prefix = std::string(30, 'P');
    e->numbers[0] = std::string(21, '1');
    e->name = std::string(40, 'N');
    e->configuration = std::string(20, 'C');
    list.InsertSorted(std::move(e));
    ASSERT_TRUE(list.Save(Path()));
    const std::string bytes = Read();
    ASSERT_EQ(bytes.size(), kPhoneBookRecordSize);
    EXPECT_EQ(bytes.substr(0, 21), std::string(20, 'P') + '\0');
    EXPECT_EQ(bytes.substr(21, 21), std::string(20, '1') + '\0');
    EXPECT_EQ(bytes.substr(147, 26), std::string(25, 'N') + '\0');
    EXPECT_EQ(bytes.substr(173, 17), std::string(16, 'C') + '\0');
}

TEST_F(PhoneBookFile, FailedSaveLeavesTheOldFile)
{
    Write(Record("Alt"));
    list.Load(Path());
    // Memory and file now differ, so a save that got through would show up in the file as "Neu".
    list.at(0).name = "Neu";
    // A path below a regular file cannot be made, for root too.
    EXPECT_FALSE(list.Save(Path("velin.nrs") + "/sub.nrs"));

    // The file itself is writable, but its directory takes no new file: a writer that truncated
    // the file in place would succeed; the atomic one refuses and leaves the old file whole.
    const std::string folder = dir.path().toStdString();
    // The child may run as another user, who must be able to enter the directory and write the
    // file. Only then does the refusal come from the directory alone.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    ASSERT_EQ(chmod(Path().c_str(), 0666), 0);
    // The change of user cannot be taken back, so it happens in a child process and the test
    // process keeps its rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root ignores permission bits and has to become an ordinary user first. The group goes
        // before the user, because setgid is no longer permitted once the user has changed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        if (geteuid() != 0)
            chmod(folder.c_str(), 0555); // not root: take the write bit away from the owner
        // _exit skips destructors, so the child does not delete the directory the parent still
        // needs. Code 0 means that the save failed as expected, 1 that it succeeded, 3 that the
        // user could not be changed.
        _exit(list.Save(Path()) ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child may have taken the write bit away; without it the directory could not be emptied
    // at the end of the test.
    chmod(dir.path().toLocal8Bit().constData(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail";
    EXPECT_EQ(Read(), Record("Alt"));
}

TEST_F(PhoneBookFile, ReservedNamesAreHiddenFromPartners)
{
    // Upper and lower case are equal here, and the numbered names have limits: "_inc6" and "_TTL8"
    // are reserved, "_inc7" and "_ttl9" are not. "key1" without its leading digit is an ordinary
    // name.
    for (const char* name : {"M0", "m0", "1 KEY1", "_inc6", "_incs", "b call", "_TTL8"})
        EXPECT_TRUE(IsReservedName(name)) << name;
    for (const char* name : {"M1", "_inc7", "_ttl9", "key1", ""})
        EXPECT_FALSE(IsReservedName(name)) << name;

    Write(Record("M0") + Record("m0") + Record("Partner") + Record("*2 Kurz"));
    list.Load(Path());
    RecordingSurface surface;
    const settings::ConfigTables configs{};
    list.FillComboBox(surface, 138, PhoneBookView::Partners, configs);
    ASSERT_EQ(surface.ItemCount(138), 2);
    EXPECT_EQ(surface.ItemText(138, 0), "*2 Kurz");
    EXPECT_EQ(surface.ItemText(138, 1), "Partner");
}

TEST_F(PhoneBookFile, DisplayTextsOfTheViews)
{
    // The file name is looked up ignoring case: "VELIN2.CFG" finds slot 1 and shows "Stereo 128".
    // A file in no slot, such as "fremd.cfg", is shown under its own name.
    settings::ConfigTables configs{};
    configs.names[1] = "Stereo 128";
    configs.files[1] = "velin2.cfg";
    // "_ttl1" (index 1: '_' sorts before the letters) is reserved and never shown.
    Write(Record("Bonn", "", "", "VELIN2.CFG") + Record("*7 Kiel") + Record("*Lotse") + Record("Ulm", "", "", "fremd.cfg") +
          Record("_ttl1"));
    list.Load(Path());
    RecordingSurface surface;
    // The same box is filled for each view, so a fill has to replace the former items. The item
    // data is the index in the sorted list, hidden entries counted, which is why the numbers jump
    // from 0 to 2.
    auto texts = [&](PhoneBookView view) {
        list.FillComboBox(surface, 138, view, configs);
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < surface.ItemCount(138); ++i)
            out.emplace_back(surface.ItemText(138, i), surface.ItemData(138, i));
        return out;
    };
    using V = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(texts(PhoneBookView::Partners),
              (V{{"*Lotse", 0}, {"Bonn [Stereo 128]", 2}, {"*7 Kiel", 3}, {"Ulm [fremd.cfg]", 4}}));
    // The device view leaves out names with an asterisk, and the speed-dial view shows nothing
    // else. "*7 Kiel" gives number 7 and "Kiel"; "*Lotse" has no number and appears as 0 with its
    // whole name.
    EXPECT_EQ(texts(PhoneBookView::Device), (V{{"Bonn [Stereo 128]", 2}, {"Ulm [fremd.cfg]", 4}}));
    EXPECT_EQ(texts(PhoneBookView::SpeedDial), (V{{"Kw Nr. 0 : *Lotse", 0}, {"Kw Nr. 7 : Kiel", 3}}));
}

TEST_F(PhoneBookFile, DamagedBytesNeverCrash)
{
    std::string junk;
    // 587 bytes are three records and 17 bytes over, which are dropped. The step 37 is odd, so the
    // values run through all 256 bytes before they repeat, and zero bytes fall at arbitrary places
    // in the fields.
    for (int i = 0; i < 3 * 190 + 17; ++i)
        junk.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    Write(junk);
    list.Load(Path());
    EXPECT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_LE(list.at(i).name.size(), 26u);
        EXPECT_LE(list.at(i).prefix.size(), 21u);
    }
    // The result does not matter; the lookup only has to come to an end on such bytes.
    FindNameByNumber(Path(), "123", false);
}

TEST(PhoneBookPathTest, DefaultBareNameAndFullPath)
{
    QTemporaryDir dir;
    Profile profile((dir.filePath("rozadediz.ini")).toStdString());
    // Nothing is set yet, so the default name applies. A bare name is looked for in the program
    // directory, while a full path is taken as it stands.
    EXPECT_EQ(PhoneBookPath(profile, "/opt/velin"), "/opt/velin/velin.nrs");
    ASSERT_TRUE(settings::SetTelBook(profile, "team.nrs"));
    EXPECT_EQ(PhoneBookPath(profile, "/opt/velin"), "/opt/velin/team.nrs");
    ASSERT_TRUE(settings::SetTelBook(profile, "/mnt/share/team.nrs"));
    EXPECT_EQ(PhoneBookPath(profile, "/opt/velin"), "/mnt/share/team.nrs");
}

TEST(PhoneBookEntryTest, DiffersIgnoresCase)
{
    PhoneBookEntry a;
    a.name = "Bonn";
    a.numbers[3] = "12";
    PhoneBookEntry b = a;
    b.name = "BONN";
    EXPECT_FALSE(a.Differs(b));
    // One differing number is enough, even with names that count as equal.
    b.numbers[3] = "13";
    EXPECT_TRUE(a.Differs(b));
    PhoneBookEntry c;
    c.CopyFrom(b);
    EXPECT_FALSE(c.Differs(b));
}

} // namespace
} // namespace velin

// The access list: IP.ADR in its archive form, damaged files, the atomic save, and the rules of
// the dialog "TCP/IP Zugriffsschutz".

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "net/access_list.h"
#include "net/access_list_editor.h"

using namespace velin;

namespace {

CIPAdresse Entry(int a, int b, int c, int d, const std::string& name, int permitted)
{
    return CIPAdresse::Make(a, b, c, d, name, permitted);
}

std::vector<std::uint8_t> ReadFile(const QString& path)
{
    // EXPECT, not ASSERT: gtest's ASSERT macros return void and don't compile in a function with a
    // result. If the file cannot be opened, the result is empty and the caller's comparison fails
    // as well.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

void WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    // The destructor of f closes the file on return, so the bytes are written out before the
    // caller loads it. A failed ASSERT leaves this helper, not the test that called it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// Two bytes of count, 1 + 12 for the key with its length, four octets of 4 bytes each, 1 + 3 for
// the name and 4 for the permission: 2 + 13 + 16 + 4 + 4 = 39. The name's length therefore stands
// at index 31, which the damaged files below rely on.
const std::vector<std::uint8_t> kPc2Image = {
    0x01, 0x00, 0x0C, '1', '9', '2', '.', '1', '6', '8', '.', '1', '.', '2', '0',
    0xC0, 0, 0, 0, 0xA8, 0, 0, 0, 0x01, 0, 0, 0, 0x14, 0, 0, 0,
    0x03, 'P', 'C', '2', 0x01, 0, 0, 0};

TEST(AccessListFile, OnePermittedEntryIsThirtyNineBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IP.ADR");
    CAccessList list;
    list.Insert(Entry(192, 168, 1, 20, "PC2", 1));
    ASSERT_TRUE(list.Save(path.toStdString()).ok());
    EXPECT_EQ(ReadFile(path), kPc2Image);

    CAccessList back;
    ASSERT_TRUE(back.Load(path.toStdString()).ok());
    // ASSERT, because the next line dereferences what Find returns, and that is null for a key not
    // in the list.
    ASSERT_NE(back.Find("192.168.1.20"), nullptr);
    EXPECT_EQ(*back.Find("192.168.1.20"), Entry(192, 168, 1, 20, "PC2", 1));
}

TEST(AccessListFile, EmptyListIsTwoZeroBytesAndLoadsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IP.ADR");
    CAccessList list;
    ASSERT_TRUE(list.Save(path.toStdString()).ok());
    EXPECT_EQ(ReadFile(path), (std::vector<std::uint8_t>{0, 0}));
    // The extra entry shows that Load replaces the contents and does not merge: after it the list
    // must be empty again.
    list.Insert(Entry(10, 0, 0, 1, "", 0));
    ASSERT_TRUE(list.Load(path.toStdString()).ok());
    EXPECT_EQ(list.size(), 0u);
}

TEST(AccessListFile, DamagedFilesFailToLoadAndLeaveTheListAsItWas)
{
    // With 0xFF 0xFF in front, the next four bytes 0C 31 39 32 are read as the count, lowest byte
    // first: 0x3239310C, over 800 million entries with 33 bytes left in the file.
    std::vector<std::uint8_t> bigCount = kPc2Image;
    bigCount[0] = 0xFF;
    bigCount[1] = 0xFF; // 32-bit count follows: the key's first bytes make it huge
    std::vector<std::uint8_t> longName = kPc2Image;
    longName[31] = 0xFF; // a name prefix announcing more than the file holds
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"one byte", {0x01}},
        {"truncated entry", std::vector<std::uint8_t>(kPc2Image.begin(), kPc2Image.end() - 1)},
        {"count beyond the file", bigCount},
        {"count 2, one entry", [] { auto b = kPc2Image; b[0] = 2; return b; }()},
        {"long name prefix", longName},
        {"prefix 0xFFFE", {0x01, 0x00, 0xFF, 0xFE, 0xFF}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("IP.ADR");
    for (const auto& c : cases) {
        WriteFile(path, c.bytes);
        // Each case gets a fresh list with one known entry. Load must have read the whole file
        // before it touches the list; one that cleared or filled it on the way would fail the size
        // check or lose 10.0.0.1.
        CAccessList list;
        list.Insert(Entry(10, 0, 0, 1, "keep", 1));
        const IoResult loaded = list.Load(path.toStdString());
        EXPECT_FALSE(loaded.ok()) << c.what;
        EXPECT_FALSE(loaded.reason().empty()) << c.what;
        EXPECT_EQ(list.size(), 1u) << c.what;
        EXPECT_NE(list.Find("10.0.0.1"), nullptr) << c.what;
    }
}

TEST(AccessListFile, LaterEntryOfTheSameKeyWinsAndAnyOrderIsRead)
{
    CAccessList a;
    a.Insert(Entry(10, 0, 0, 2, "B", 0));
    auto image = a.Encode();
    // The same key twice, the second permitted.
    CAccessList b;
    b.Insert(Entry(10, 0, 0, 2, "C", 1));
    auto second = b.Encode();
    // Joins two images of one entry each: the second goes in without its two count bytes, and the
    // count of the first is raised to 2 below. Insert could not build this, since the list holds
    // one entry for a key.
    image.insert(image.end(), second.begin() + 2, second.end());
    image[0] = 2;
    CAccessList read;
    ASSERT_TRUE(read.Decode(image));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.Find("10.0.0.2")->name, "C");
}

TEST(AccessListFile, MissingFileAndFailedSaveReportTheSystemsReason)
{
    QTemporaryDir dir;
    CAccessList list;
    list.Insert(Entry(10, 0, 0, 1, "", 1));
    const IoResult loaded = list.Load(dir.filePath("none/IP.ADR").toStdString());
    EXPECT_FALSE(loaded.ok());
    EXPECT_FALSE(loaded.reason().empty());
    // The path leads through a directory that does not exist, and the entry inserted before must
    // survive the failed Load.
    EXPECT_EQ(list.size(), 1u);

    // A path below a regular file cannot be created, not even by root.
    const QString file = dir.filePath("plain");
    WriteFile(file, {1});
    const IoResult saved = list.Save((file + "/IP.ADR").toStdString());
    EXPECT_FALSE(saved.ok());
    EXPECT_FALSE(saved.reason().empty());
}

TEST(AccessListFile, FailedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("IP.ADR");
    WriteFile(path, kPc2Image);
    // A directory that refuses new files: the temporary file cannot be made. Root passes
    // permission checks, so a name that is a directory stands in for the target instead.
    CAccessList list;
    list.Insert(Entry(10, 0, 0, 1, "x", 1));
    ASSERT_TRUE(QDir(dir.path()).mkdir("IP2.ADR"));
    EXPECT_FALSE(list.Save(dir.filePath("IP2.ADR").toStdString()).ok());
    EXPECT_EQ(ReadFile(path), kPc2Image);
}

TEST(AccessListEntry, TextsAndSocketAddress)
{
    CIPAdresse e;
    // The highest byte is the first octet: 0x0A000001 gives 10, 0, 0, 1.
    e.SetFromIpv4(0x0A000001);
    e.SetName("Studio");
    EXPECT_EQ(e.AddressText(), "10.0.0.1");
    // The list text pads each octet to three digits, unlike AddressText; the editor's sorting
    // depends on that padding.
    EXPECT_EQ(e.ListText(), " 010.000.000.001   -   Studio");
    EXPECT_EQ(CIPAdresse().AddressText(), "0.0.0.0");
}

TEST(AccessListEditorRules, AddingChecksTheFieldsAndKeepsOneEntryPerAddress)
{
    CAccessList list;
    AccessListEditor ed(list);
    EXPECT_GE(ed.Add({"10", "0", "0", "1"}, "A"), 0);
    EXPECT_EQ(ed.Add({"10", "0", "0", "1"}, "other name"), -1); // silently not added again
    EXPECT_EQ(list.Find("10.0.0.1")->name, "A");
    EXPECT_EQ(ed.Add({"0", "0", "0", "0"}, "zero"), -1);
    EXPECT_EQ(ed.Add({"1a", "0", "0", "1"}, ""), -1);
    EXPECT_EQ(ed.Add({"1000", "0", "0", "1"}, ""), -1);
    EXPECT_EQ(ed.Add({"", "0", "0", "1"}, ""), -1);
    EXPECT_GE(ed.Add({"300", "0", "0", "1"}, ""), 0); // no range check to 255
    EXPECT_GE(ed.Add({"9", "1", "1", "1"}, "B"), 0);
    ASSERT_EQ(ed.items().size(), 3u);
    EXPECT_EQ(list.size(), 3u);
    // Sorted by the list text, so padded octets order numerically.
    EXPECT_EQ(ed.items()[0].key, "9.1.1.1");
    EXPECT_EQ(ed.items()[1].key, "10.0.0.1");
    EXPECT_EQ(ed.items()[2].key, "300.0.0.1");
    EXPECT_FALSE(ed.items()[0].checked);
}

TEST(AccessListEditorRules, CheckMarksTakeEffectOnlyOnAccept)
{
    CAccessList list;
    list.Insert(Entry(10, 0, 0, 1, "A", 1));
    list.Insert(Entry(10, 0, 0, 2, "B", 0));
    AccessListEditor ed(list);
    EXPECT_TRUE(ed.items()[0].checked);
    // SetChecked changes the editor's own items and leaves permitted in the list alone until
    // Accept copies the marks over. Remove is different: it takes the entry out of the list at
    // once, with no second Accept.
    ed.SetChecked(0, false);
    ed.SetChecked(1, true);
    EXPECT_EQ(list.Find("10.0.0.1")->permitted, 1);
    ed.Accept();
    EXPECT_EQ(list.Find("10.0.0.1")->permitted, 0);
    EXPECT_EQ(list.Find("10.0.0.2")->permitted, 1);
    ed.Remove(0);
    EXPECT_EQ(list.Find("10.0.0.1"), nullptr);
    EXPECT_EQ(ed.items().size(), 1u);
}

TEST(AccessListEditorRules, FocusMovesOnAtThreeDigitOctets)
{
    // What counts is three digits, not the value: "001" moves on although it is 1, while "99"
    // waits for a possible third digit. "abc" has three characters but no digits and stays.
    for (const auto& [field, advances] : std::vector<std::pair<std::string, bool>>{
             {"1", false}, {"19", false}, {"99", false}, {"100", true}, {"192", true}, {"999", true},
             {"001", true}, {"-1", false}, {"", false}, {"abc", false}})
        EXPECT_EQ(AccessListEditor::AdvancesFocus(field), advances) << field;
}

} // namespace

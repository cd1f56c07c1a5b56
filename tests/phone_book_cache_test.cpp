// The PC phone book kept by the call handling, on real files: read once, read again exactly when
// the file changed (contents of the same size, a file put in its place, removed, created, another
// path) or was fresh when read; the lookup goes in file order as the file lookup does. A list lent
// to the phone book dialog stays in place until it comes back.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/timing.h"
#include "phonebook/phone_book_cache.h"
#include "res/strings.h"
#include "support/phone_book_file.h"

namespace velin {
namespace {

namespace fs = std::filesystem;
using testing::Record;

class PhoneBookCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string Path(const char* name = "velin.nrs") const { return dir.filePath(name).toStdString(); }
    // Writes the file and dates it back beyond the window in which its times may not tell a change.
    void Write(const std::string& bytes, const char* name = "velin.nrs") const
    {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
        fs::last_write_time(Path(name), fs::file_time_type::clock::now() - std::chrono::hours(1) - std::chrono::seconds(age++));
    }
    std::string Lookup(const std::string& number, bool whole = true, const char* name = "velin.nrs")
    {
        return cache.FindNameByNumber(Path(name), number, whole).name;
    }

    QTemporaryDir dir;
    PhoneBookCache cache;
    mutable int age = 0;
};

TEST_F(PhoneBookCacheTest, ReadsTheFileOnlyWhenItChanged)
{
    Write(Record("Berlin", "03", "45") + Record("Wien", "0043", "1"));
    EXPECT_EQ(Lookup("0345"), "Berlin");
    EXPECT_EQ(cache.Loads(), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Lookup("00431"), "Wien");
        EXPECT_EQ(cache.List(Path()).size(), 2u);
    }
    EXPECT_EQ(cache.Loads(), 1) << "nothing changed: no file read";

    struct Change {
        const char* what;
        std::function<void()> make;
        const char* berlinNow; // the name 0345 then finds
    } changes[] = {
        {"same size, other name", [&] { Write(Record("Bremen", "03", "45") + Record("Wien", "0043", "1")); }, "Bremen"},
        {"put in its place", [&] {
             Write(Record("Bochum", "03", "45"), "new.nrs");
             fs::rename(Path("new.nrs"), Path());
         }, "Bochum"},
        {"removed", [&] { fs::remove(Path()); }, ""},
        {"created again", [&] { Write(Record("Bonn", "03", "45")); }, "Bonn"},
    };
    int loads = cache.Loads();
    for (const Change& c : changes) {
        c.make();
        EXPECT_EQ(Lookup("0345"), c.berlinNow) << c.what;
        EXPECT_EQ(cache.Loads(), ++loads) << c.what;
        EXPECT_EQ(Lookup("0345"), c.berlinNow) << c.what;
        EXPECT_EQ(cache.Loads(), loads) << c.what << ": read once";
    }

    Write(Record("Dresden", "03", "45"), "other.nrs");
    EXPECT_EQ(Lookup("0345", true, "other.nrs"), "Dresden");
    EXPECT_EQ(cache.Loads(), ++loads) << "another path is another file";
}

TEST_F(PhoneBookCacheTest, AFreshFileIsReadAgainAtItsNextUse)
{
    std::ofstream(Path(), std::ios::binary) << Record("Berlin", "03", "45");
    EXPECT_EQ(Lookup("0345"), "Berlin");
    EXPECT_EQ(Lookup("0345"), "Berlin");
    EXPECT_EQ(cache.Loads(), 2) << "written just now: a change within the same file time would not show";
    fs::last_write_time(Path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    Lookup("0345");
    Lookup("0345");
    EXPECT_EQ(cache.Loads(), 3);
}

TEST_F(PhoneBookCacheTest, LookupGoesInFileOrderOverTheSortedList)
{
    // Both match 45; the file's first record wins although it sorts after the other.
    Write(Record("Zwickau", "03", "45") + Record("Aachen", "", "45") + Record("Kiel", "0431", "9"));
    EXPECT_EQ(cache.List(Path()).at(0).name, "Aachen");
    const struct {
        const char* number;
        bool whole;
        bool found;
        const char* name;
    } cases[] = {
        {"45", true, true, "Zwickau"},   {"0345", true, true, "Zwickau"}, {"90345", true, false, ""},
        {"90345", false, true, "Zwickau"}, {"x9", false, true, "Kiel"},   {"7", false, true, "Zwickau"},
        {"", true, false, str::PartnerUnknown.c_str()},
    };
    for (const auto& c : cases) {
        const PartnerLookup cached = cache.FindNameByNumber(Path(), c.number, c.whole);
        const PartnerLookup file = FindNameByNumber(Path(), c.number, c.whole);
        EXPECT_EQ(cached.found, c.found) << c.number;
        EXPECT_EQ(cached.name, c.name) << c.number;
        EXPECT_EQ(file.found, cached.found) << c.number;
        EXPECT_EQ(file.name, cached.name) << c.number;
    }
    EXPECT_EQ(cache.Loads(), 1);
}

TEST_F(PhoneBookCacheTest, MissingFileIsEmptyAndNotLookedForAgainUntilItAppears)
{
    EXPECT_FALSE(cache.FindNameByNumber(Path(), "0345", true).found);
    EXPECT_TRUE(cache.List(Path()).empty());
    EXPECT_EQ(cache.Loads(), 1);
    Write(Record("Berlin", "03", "45"));
    EXPECT_EQ(Lookup("0345"), "Berlin");
    EXPECT_EQ(cache.Loads(), 2);
}

TEST_F(PhoneBookCacheTest, ALentListStaysInPlaceAndLookupsReadTheFileMeanwhile)
{
    Write(Record("Berlin", "03", "45") + Record("Wien", "0043", "1"));
    const PhoneBookList* kept = &cache.List(Path());
    PhoneBookList& lent = cache.Borrow(Path());
    EXPECT_EQ(&lent, kept);
    EXPECT_TRUE(cache.Lent());
    EXPECT_EQ(cache.Loads(), 1) << "lent as read, no copy";

    // The borrower changes the list; the file changes too: neither moves the lent list.
    lent.Remove(0);
    Write(Record("Bremen", "03", "45"));
    EXPECT_EQ(Lookup("0345"), "Bremen") << "the file, not the changed list";
    EXPECT_EQ(&cache.List(Path()), &lent);
    ASSERT_EQ(lent.size(), 1u);
    EXPECT_EQ(lent.at(0).name, "Wien");
    EXPECT_EQ(cache.Loads(), 1);

    cache.GiveBack(true);
    EXPECT_FALSE(cache.Lent());
    EXPECT_EQ(Lookup("0345"), "Bremen");
    EXPECT_EQ(cache.Loads(), 2);

    // Given back unchanged with the file as it was: nothing is read again.
    cache.Borrow(Path());
    cache.GiveBack(false);
    EXPECT_EQ(Lookup("0345"), "Bremen");
    EXPECT_EQ(cache.Loads(), 2);

    // Changed and given back: read again although the file did not change.
    cache.Borrow(Path()).Remove(0);
    cache.GiveBack(true);
    EXPECT_EQ(cache.List(Path()).size(), 1u);
    EXPECT_EQ(cache.Loads(), 3);
}

} // namespace
} // namespace velin

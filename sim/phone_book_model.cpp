/*
 * Keeps a codec's phone book in memory and answers the control telegrams that read or change it.
 * RespondPhoneBook chooses the action by byte 6 and appends its answers to out. An entry is
 * written in two stages: '<' telegrams fill the pending fields one at a time, then '=' copies them
 * into the named entry and clears them, so the fields must arrive before the '='. Lookups ignore
 * letter case, and new entries go to the end of the list.
 */
#include "sim/phone_book_model.h"

#include <algorithm>
#include <cctype>

namespace velin::sim {

namespace {

constexpr std::uint8_t kLine = 0x69;

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A zero-terminated text from pos within the telegram's L bytes; pos moves past the zero.
std::string Text(const TelegrammTyp& t, std::size_t L, std::size_t& pos)
{
    std::string s;
    // A text without its zero ends at L; pos then stands one past L.
    while (pos < L && t.bytes[pos] != 0)
        s.push_back(static_cast<char>(t.bytes[pos++]));
    ++pos;
    return s;
}

// A null text leaves the second field out, while an empty one still writes its zero.
void Line(std::vector<TelegrammTyp>& out, std::uint8_t kind, std::uint8_t slotByte, const std::string& name,
          const std::string* text)
{
    std::vector<std::uint8_t> d{kLine, kind, slotByte};
    d.insert(d.end(), name.begin(), name.end());
    d.push_back(0);
    if (text) {
        d.insert(d.end(), text->begin(), text->end());
        d.push_back(0);
    }
    out.push_back(MakeCodecTelegram(tt::Control, d));
}

PhoneBookModelEntry Entry(std::string name, std::string prefix, std::string number1, std::uint8_t slotByte = 0)
{
    PhoneBookModelEntry e;
    e.name = std::move(name);
    e.prefix = std::move(prefix);
    e.numbers[0] = std::move(number1);
    e.slotByte = slotByte;
    return e;
}

} // namespace

PhoneBookModel::PhoneBookModel()
{
    // The names of the three key entries must match those the '=' case builds for call buttons, or
    // a button would get a second entry.
    entries.push_back(Entry("1 key1", "0", "301234", 1));
    entries.push_back(Entry("2 key2", "", ""));
    entries.push_back(Entry("3 key3", "", ""));
    entries.push_back(Entry("M0", "0", "40123"));
    for (const char* n : {"_inc1", "_inc2", "_inc3", "_inc4", "_inc5", "_inc6", "_incS"})
        entries.push_back(Entry(n, "", ""));
    for (int k = 1; k <= 8; ++k)
        entries.push_back(Entry("_ttl" + std::to_string(k), "", ""));
    entries.push_back(Entry("b call", "", ""));
    PhoneBookModelEntry studio = Entry("Studio Berlin", "030", "4711", 2);
    studio.numbers[1] = "4712";
    entries.push_back(studio);
    entries.push_back(Entry("Hamburg", "040", "555"));
    entries.push_back(Entry("*1 Bern", "0041", "31123", 1));
    entries.push_back(Entry("*2 Z\xFCrich", "0041", "44123"));
    entries.push_back(Entry("*12 Wien", "0043", "1123"));
}

PhoneBookModelEntry* PhoneBookModel::Find(const std::string& name)
{
    for (auto& e : entries)
        if (SameName(e.name, name))
            return &e;
    return nullptr;
}

const PhoneBookModelEntry* PhoneBookModel::Find(const std::string& name) const
{
    return const_cast<PhoneBookModel*>(this)->Find(name);
}

PhoneBookModelEntry& PhoneBookModel::Put(const std::string& name)
{
    if (PhoneBookModelEntry* e = Find(name))
        return *e;
    entries.push_back(PhoneBookModelEntry{name, {}, {}, 0});
    return entries.back();
}

bool PhoneBookModel::Delete(const std::string& name)
{
    // A star word without a blank is matched against the first word of each entry: "*1" deletes
    // "*1 Bern" but not "*12 Wien". Other names are compared whole.
    const bool marker = name.size() > 1 && name[0] == '*' && name.find(' ') == std::string::npos;
    const auto gone = std::find_if(entries.begin(), entries.end(), [&](const PhoneBookModelEntry& e) {
        return marker ? e.name.substr(0, e.name.find(' ')) == name : SameName(e.name, name);
    });
    if (gone == entries.end())
        return false;
    entries.erase(gone);
    return true;
}

// True means the telegram was handled, even if it was ignored or needs no answer; false leaves out
// untouched.
bool RespondPhoneBook(PhoneBookModel& book, const TelegrammTyp& t, std::size_t L, std::vector<TelegrammTyp>& out)
{
    if (L < 7)
        return false;
    std::size_t pos = 7;
    switch (t.bytes[6]) {
    case 0x6C: // 'l'
        for (const auto& e : book.entries)
            Line(out, 7, e.slotByte, e.name, nullptr);
        Line(out, 8, 0, std::string(), nullptr);
        return true;
    case 0x69: { // 'i'
        const std::string name = Text(t, L, pos);
        const PhoneBookModelEntry* e = book.Find(name);
        if (!e) {
            Line(out, 0xFF, 0, name, nullptr);
            return true;
        }
        Line(out, 0, e->slotByte, e->name, &e->prefix);
        for (std::uint8_t k = 1; k <= 6; ++k)
            Line(out, k, e->slotByte, e->name, &e->numbers[k - 1]);
        return true;
    }
    case 0x6D: { // 'm'
        book.Delete(Text(t, L, pos));
        return true;
    }
    case 0x3C: { // '<'
        // Byte 7 selects the field, 0 for the prefix and 1 ... 6 for the numbers; a larger one
        // would index past those fields.
        if (L < 8 || t.bytes[7] > 6)
            return true;
        pos = 8;
        book.pending[t.bytes[7]] = Text(t, L, pos);
        return true;
    }
    case 0x3D: { // '=': slot, then a name, or a call button's number 0 ... 2 alone
        if (L < 9)
            return true;
        const std::uint8_t slotByte = t.bytes[7] <= 10 ? t.bytes[7] : 0;
        std::string name;
        // A one-letter name with its zero has the same length, so the value decides: 1 gives "2
        // key2".
        if (L == 10 && t.bytes[8] <= 2) {
            name = std::to_string(t.bytes[8] + 1) + " key" + std::to_string(t.bytes[8] + 1);
        } else {
            pos = 8;
            name = Text(t, L, pos);
        }
        if (name.empty())
            return true;
        PhoneBookModelEntry& e = book.Put(name);
        e.prefix = book.pending[0];
        for (int k = 0; k < 6; ++k)
            e.numbers[k] = book.pending[k + 1];
        e.slotByte = slotByte;
        // Without this, fields not sent for the next entry would inherit the values of this one.
        book.pending = {};
        return true;
    }
    default:
        return false;
    }
}

std::string DescribePhoneBook(const PhoneBookModel& book)
{
    std::string s;
    for (const auto& e : book.entries) {
        s += e.name + " | " + e.prefix + " |";
        for (const auto& n : e.numbers)
            if (!n.empty())
                s += " " + n;
        // The slot byte is one above the slot number, as 0 means no slot: 2 prints as slot 1.
        s += e.slotByte ? " | slot " + std::to_string(e.slotByte - 1) : std::string(" | -");
        s += "\n";
    }
    return s;
}

} // namespace velin::sim

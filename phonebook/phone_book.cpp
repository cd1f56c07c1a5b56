#include "phonebook/phone_book.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/file_reader.h"
#include "app/file_writer.h"
#include "app/latin1.h"
#include "app/parse_number.h"
#include "app/text.h"
#include "control/control_surface.h"
#include "res/strings.h"

namespace velin {

namespace {

// Field widths of one record, in file order: prefix, numbers 1 ... 6, name, configuration.
constexpr std::array<std::size_t, 9> kFieldWidths = {21, 21, 21, 21, 21, 21, 21, 26, 17};
// Seven fields of 21 bytes make 147, and 26 for the name and 17 for the configuration bring the
// record to 190.
static_assert(kFieldWidths[0] * 7 + kFieldWidths[7] + kFieldWidths[8] == kPhoneBookRecordSize);

// The order must match kFieldWidths, because DecodeRecord and EncodeRecord pair field and width by
// index. Swapping two members here would change the meaning of existing files.
std::array<std::string*, 9> Fields(PhoneBookEntry& e)
{
    return {&e.prefix, &e.numbers[0], &e.numbers[1], &e.numbers[2], &e.numbers[3],
            &e.numbers[4], &e.numbers[5], &e.name, &e.configuration};
}

std::array<const std::string*, 9> Fields(const PhoneBookEntry& e)
{
    return {&e.prefix, &e.numbers[0], &e.numbers[1], &e.numbers[2], &e.numbers[3],
            &e.numbers[4], &e.numbers[5], &e.name, &e.configuration};
}

// A field's text: up to its first zero byte, or the whole field when it has none.
std::string FieldText(const char* field, std::size_t width)
{
    // The search stops at the field's end, so a field without a terminator cannot run into the
    // next one.
    const char* end = std::find(field, field + width, '\0');
    return std::string(field, end);
}

std::unique_ptr<PhoneBookEntry> DecodeRecord(const char* record)
{
    // The offset grows by the full width, whatever the text's length: number 1 starts at byte 21,
    // the name at 147 and the configuration at 173.
    auto entry = std::make_unique<PhoneBookEntry>();
    std::size_t offset = 0;
    auto fields = Fields(*entry);
    for (std::size_t f = 0; f < kFieldWidths.size(); ++f) {
        *fields[f] = FieldText(record + offset, kFieldWidths[f]);
        offset += kFieldWidths[f];
    }
    return entry;
}

// One record; a text too long for its field is cut so that its terminator still fits.
std::array<char, kPhoneBookRecordSize> EncodeRecord(const PhoneBookEntry& entry)
{
    // Zero-filling the record supplies both the padding and the terminator of each text, since
    // only the characters themselves are copied below.
    std::array<char, kPhoneBookRecordSize> record{};
    std::size_t offset = 0;
    auto fields = Fields(entry);
    for (std::size_t f = 0; f < kFieldWidths.size(); ++f) {
        const std::string& text = *fields[f];
        // One byte stays reserved for the terminator: a name of 30 characters is cut to 25 in its
        // field of 26.
        const std::size_t n = std::min(text.size(), kFieldWidths[f] - 1);
        std::copy_n(text.data(), n, record.data() + offset);
        offset += kFieldWidths[f];
    }
    return record;
}

// Latin-1 comparison with the case folded; negative, zero or positive.
int CompareFolded(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps characters above 0x7F, such as umlauts, from becoming negative where char
        // is signed.
        const int ca = FoldLatin1(static_cast<unsigned char>(a[i]));
        const int cb = FoldLatin1(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    // When one text is the beginning of the other, the shorter sorts first: "Anna" comes before
    // "Annabel".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// A lone "*" is an ordinary name; at least one character must follow it, though not necessarily a
// digit.
bool IsSpeedDialName(const std::string& name) { return name.size() > 1 && name[0] == '*'; }

// The configuration's display name: CfgName of the configuration whose CfgFile it is, else the
// text itself.
} // namespace

std::string ConfigurationDisplayName(const std::string& configuration, const settings::ConfigTables& configs)
{
    // The first matching file wins if several configurations name the same one.
    for (int i = 0; i < settings::kConfigCount; ++i)
        if (EqualsIgnoringCase(configs.files[i], configuration))
            return configs.names[i];
    return configuration;
}

// Copies the nine text fields only. A derived entry such as SlottedPhoneBookEntry keeps its slot,
// which the caller sets separately.
void PhoneBookEntry::CopyFrom(const PhoneBookEntry& other)
{
    prefix = other.prefix;
    numbers = other.numbers;
    name = other.name;
    configuration = other.configuration;
}

bool PhoneBookEntry::Differs(const PhoneBookEntry& other) const
{
    // Both arrays come from Fields, so equal indices mean the same field. "Anna" and "anna" count
    // as equal here, so a change of case alone is no difference.
    auto mine = Fields(*this);
    auto theirs = Fields(other);
    for (std::size_t f = 0; f < mine.size(); ++f)
        if (!EqualsIgnoringCase(*mine[f], *theirs[f]))
            return true;
    return false;
}

std::string PhoneBookEntry::SortKey() const
{
    if (!IsSpeedDialName(name))
        return name;
    const std::size_t blank = name.find(' ');
    // A marker without a blank, as in "*12", cannot be split off, so the whole name including the
    // star serves as the key.
    return blank == std::string::npos ? name : name.substr(blank + 1);
}

bool IsReservedName(const std::string& name)
{
    static const char* const kReserved[] = {"1 key1", "2 key2", "3 key3", "_inc1", "_inc2", "_inc3", "_inc4",
                                            "_inc5",  "_inc6",  "_incS",  "b call", "_ttl1", "_ttl2", "_ttl3",
                                            "_ttl4",  "_ttl5",  "_ttl6",  "_ttl7",  "_ttl8", "M0"};
    static_assert(std::size(kReserved) == 20);
    return std::any_of(std::begin(kReserved), std::end(kReserved),
                       [&](const char* r) { return EqualsIgnoringCase(name, r); });
}

std::string PhoneBookPath(const Profile& profile, const std::string& programDirectory)
{
    std::string value = settings::TelBook(profile);
    if (value.empty())
        value = settings::kDefaultTelBook;
    // A value with a slash is taken as a path of its own. A bare "book.nrs" with the program
    // directory "/opt/velin" becomes "/opt/velin/book.nrs".
    if (value.find('/') != std::string::npos)
        return value;
    return programDirectory + "/" + value;
}

void PhoneBookList::Load(const std::string& path, std::vector<std::size_t>* filePositions)
{
    Clear();
    if (filePositions)
        filePositions->clear();
    const FileRead file = ReadOutsideFile(path, kMaxPhoneBookFile);
    if (!file.ok())
        return;
    // Whole records only: a record cut short by the end of the file is dropped.
    for (std::size_t at = 0; at + kPhoneBookRecordSize <= file.bytes.size(); at += kPhoneBookRecordSize)
        entries_.push_back(DecodeRecord(file.bytes.data() + at));
    SortOnce(filePositions);
}

void PhoneBookList::SortOnce(std::vector<std::size_t>* filePositions)
{
    // One folded key per entry, then one stable sort: the order InsertSorted gives entry by entry.
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_)
        keys.push_back(LowerLatin1(entry->SortKey()));
    std::vector<std::size_t> order(entries_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::unique_ptr<PhoneBookEntry>> sorted;
    sorted.reserve(entries_.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
    if (filePositions) {
        filePositions->assign(order.size(), 0);
        for (std::size_t pos = 0; pos < order.size(); ++pos)
            (*filePositions)[order[pos]] = pos;
    }
}

bool PhoneBookList::Save(const std::string& path) const
{
    std::string bytes;
    bytes.reserve(entries_.size() * kPhoneBookRecordSize);
    for (const auto& entry : entries_) {
        const auto record = EncodeRecord(*entry);
        bytes.append(record.data(), record.size());
    }
    return ReplaceFile(path, bytes).ok();
}

std::size_t PhoneBookList::InsertSorted(std::unique_ptr<PhoneBookEntry> entry)
{
    // The key is taken before the entry is moved into the list, after which the parameter is null.
    const std::string key = entry->SortKey();
    // The binary search needs a list already ordered by the same folded key. Append can break that
    // order; Load restores it by clearing the list and inserting afresh.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), key,
                               [](const std::string& k, const std::unique_ptr<PhoneBookEntry>& e) {
                                   // upper_bound stops at the first entry greater than the key, so
                                   // a new entry lands behind those with an equal key.
                                   return CompareFolded(k, e->SortKey()) < 0;
                               });
    it = entries_.insert(it, std::move(entry));
    return static_cast<std::size_t>(it - entries_.begin());
}

std::size_t PhoneBookList::Append(std::unique_ptr<PhoneBookEntry> entry)
{
    entries_.push_back(std::move(entry));
    return entries_.size() - 1;
}

void PhoneBookList::Clear() { entries_.clear(); }

// Ownership passes to the caller, and null comes back for an index out of range. Later entries
// move down by one, so indices stored elsewhere, such as combo box item data, must be renewed.
std::unique_ptr<PhoneBookEntry> PhoneBookList::Remove(std::size_t i)
{
    if (i >= entries_.size())
        return nullptr;
    std::unique_ptr<PhoneBookEntry> entry = std::move(entries_[i]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    return entry;
}

// "*12 Zürich" becomes "Kw Nr. 12 : Zürich". The name must not be empty, because substr(1) throws
// on an empty text; DisplayText ensures this by asking Shows first.
std::string SpeedDialText(const std::string& name)
{
    const int n = static_cast<int>(ParseLeadingInt(std::string_view(name).substr(1), 0, 9999).value_or(0));
    const std::size_t blank = name.find(' ');
    const std::string rest = blank == std::string::npos ? name : name.substr(blank + 1);
    return "Kw Nr. " + std::to_string(n) + " : " + rest;
}

std::string ConfigurationSuffix(const std::string& configuration, const settings::ConfigTables& configs)
{
    // Returning early keeps an empty configuration from producing empty brackets or matching a
    // configuration without a file name.
    if (configuration.empty())
        return {};
    return " [" + ConfigurationDisplayName(configuration, configs) + "]";
}

std::string PhoneBookList::DisplayText(std::size_t i, PhoneBookView view, const settings::ConfigTables& configs) const
{
    // Shows reads the entry through the checked at, so an index out of range throws rather than
    // giving an empty text.
    if (!Shows(i, view))
        return {};
    const PhoneBookEntry& e = at(i);
    const std::string text = view == PhoneBookView::SpeedDial ? SpeedDialText(e.name) : e.name;
    return text + ConfigurationSuffix(e.configuration, configs);
}

void PhoneBookList::FillComboBox(ControlSurface& surface, int id, PhoneBookView view,
                                 const settings::ConfigTables& configs) const
{
    std::vector<ControlSurface::ListItem> items;
    items.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Shows(i, view))
            items.push_back({DisplayText(i, view, configs), static_cast<int>(i)});
    surface.SetItems(id, items);
}

// Reserved names are ruled out first, for every view. The Device and SpeedDial views then split
// the remaining entries between them without overlap, while Picker and Partners show both kinds.
bool PhoneBookList::Shows(std::size_t i, PhoneBookView view) const
{
    const std::string& name = at(i).name;
    if (IsReservedName(name))
        return false;
    if (view == PhoneBookView::Device)
        return !IsSpeedDialName(name);
    if (view == PhoneBookView::SpeedDial)
        return IsSpeedDialName(name);
    return true;
}

PartnerLookup FindNameByNumber(const std::string& path, const std::string& number, bool wholeNumber)
{
    if (number.empty())
        return {false, str::PartnerUnknown};
    const FileRead file = ReadOutsideFile(path, kMaxPhoneBookFile);
    if (!file.ok())
        return {};
    const std::string pattern = LookupPattern(number, wholeNumber);
    for (std::size_t at = 0; at + kPhoneBookRecordSize <= file.bytes.size(); at += kPhoneBookRecordSize) {
        const auto entry = DecodeRecord(file.bytes.data() + at);
        if (MatchesNumber(*entry, pattern))
            return {true, entry->name};
    }
    return {};
}

std::string LookupPattern(const std::string& number, bool wholeNumber)
{
    return wholeNumber || number.empty() ? number : number.substr(1);
}

bool MatchesNumber(const PhoneBookEntry& entry, std::string_view pattern)
{
    const std::string dialled = entry.prefix + entry.numbers[0];
    return TrimEnd(dialled, kWhitespace).ends_with(pattern);
}

} // namespace velin

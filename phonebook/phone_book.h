#pragma once
// The PC phone book: entries of a partner (prefix, six numbers, name, configuration), the sorted
// list that owns them (it also holds the codec's own phone book), the ".nrs" file of fixed
// 190-byte records, the lookup of a partner by number, and the display texts of the views.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"

namespace velin {

class ControlSurface;

// Which entries a list view shows and how; the values are shared with the phone book dialog.
enum class PhoneBookView { Picker = 2, Partners = 4, Device = 5, SpeedDial = 6 };

class PhoneBookEntry {
public:
    virtual ~PhoneBookEntry() = default;

    std::string prefix;                 // up to 20 characters; may carry dial-mode markers
    std::array<std::string, 6> numbers; // B channels 1 ... 6, up to 20 characters each
    std::string name;                   // up to 25 characters (speed-dial marker included)
    std::string configuration;          // configuration file name (PC) or slot name (device)

    void CopyFrom(const PhoneBookEntry& other);
    // True as soon as one of the nine fields differs, compared without regard to case.
    bool Differs(const PhoneBookEntry& other) const;
    // The name without a speed-dial marker ("*12 Zürich" -> "Zürich").
    std::string SortKey() const;
};

// An entry exchanged with the codec: slot 0 = no configuration, 1 ... 10 = device slot 0 ... 9.
class SlottedPhoneBookEntry : public PhoneBookEntry {
public:
    int slot = 0;
};

// One of the twenty names that carry device settings ("1 key1", "_inc1", "b call", "M0", ...),
// compared without regard to case.
bool IsReservedName(const std::string& name);

// Where the phone book file lies: TelBook from the settings (a bare name in the program
// directory), else "velin.nrs" in the program directory. Worked out afresh for every use.
std::string PhoneBookPath(const Profile& profile, const std::string& programDirectory);

// The record layout of the file.
inline constexpr std::size_t kPhoneBookRecordSize = 190;
// The largest phone book file read: room for over 350,000 entries.
inline constexpr std::int64_t kMaxPhoneBookFile = 64 * 1024 * 1024;

class PhoneBookList {
public:
    PhoneBookList() = default;
    PhoneBookList(const PhoneBookList&) = delete;
    PhoneBookList& operator=(const PhoneBookList&) = delete;

    // Empties the list, then reads every whole record of the file (a missing file, or one that is
    // not a regular file up to kMaxPhoneBookFile: empty list) and sorts them once as InsertSorted
    // would. filePositions, when given, gets the list index of each record in file order (the
    // lookup goes in file order).
    void Load(const std::string& path, std::vector<std::size_t>* filePositions = nullptr);
    // Writes one record per entry, atomically; false when the file could not be written (the old
    // file is then left as it was). Texts longer than their field are cut.
    bool Save(const std::string& path) const;
    // Takes the entry and puts it before the first entry with a greater sort key (case folded);
    // equal keys keep their order of insertion. Returns its index.
    std::size_t InsertSorted(std::unique_ptr<PhoneBookEntry> entry);
    // Takes the entry and puts it at the end, unsorted (the next Load sorts it). Returns its index.
    std::size_t Append(std::unique_ptr<PhoneBookEntry> entry);
    void Clear();

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    PhoneBookEntry& at(std::size_t i) { return *entries_.at(i); }
    const PhoneBookEntry& at(std::size_t i) const { return *entries_.at(i); }
    // Takes entry i out of the list and gives it back.
    std::unique_ptr<PhoneBookEntry> Remove(std::size_t i);

    // The display text of entry i in a view, or "" when the view hides it; " [name]" is added for
    // an entry with a configuration (its display name from the configuration list).
    // Whether the view shows entry i (never a reserved name).
    bool Shows(std::size_t i, PhoneBookView view) const;
    std::string DisplayText(std::size_t i, PhoneBookView view, const settings::ConfigTables& configs) const;
    // Empties the combo box id and adds every entry the view shows, in list order, with the
    // entry's index in the list as the item's data.
    void FillComboBox(ControlSurface& surface, int id, PhoneBookView view, const settings::ConfigTables& configs) const;

private:
    void SortOnce(std::vector<std::size_t>* filePositions);

    std::vector<std::unique_ptr<PhoneBookEntry>> entries_;
};

// "Kw Nr. N : name" for a speed-dial name "*N name" (N 0 without digits; the whole name without a blank).
std::string SpeedDialText(const std::string& name);
// " [display name]" for a configuration file name (its CfgName, else the text itself); "" for none.
std::string ConfigurationSuffix(const std::string& configuration, const settings::ConfigTables& configs);
// The display name of a configuration file name: its CfgName, else the text itself.
std::string ConfigurationDisplayName(const std::string& configuration, const settings::ConfigTables& configs);

// The partner lookup: reads the file itself. wholeNumber is true when this side dialled, false
// for an incoming call (the number's first character is then left out of the pattern).
struct PartnerLookup {
    bool found = false;
    std::string name; // "Partner unbekannt" for an empty number
};
PartnerLookup FindNameByNumber(const std::string& path, const std::string& number, bool wholeNumber);
// The lookup's rule, for a list in memory: the pattern of a number, and whether an entry's
// prefix + number 1 (trailing white space removed) ends with it.
std::string LookupPattern(const std::string& number, bool wholeNumber);
bool MatchesNumber(const PhoneBookEntry& entry, std::string_view pattern);

} // namespace velin

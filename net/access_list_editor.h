#pragma once
// The rules of the dialog "TCP/IP Zugriffsschutz", on the frame's access list itself: the
// caller decides what becomes of the result (OK saves, cancel reloads from the file).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "net/access_list.h"

namespace velin {

class AccessListEditor {
public:
    struct Item {
        std::string key;  // address text
        std::string text; // list text
        bool checked = false;
    };

    explicit AccessListEditor(CAccessList& list);

    // The list's items, sorted by their list text.
    const std::vector<Item>& items() const { return items_; }

    // An octet field holds an integer of at most three characters; nothing checks it to 255.
    static std::optional<int> ReadOctet(const std::string& field);
    // After a change in an octet field: whether the focus moves on to the next field (a value
    // of 100 ... 999, or three digits).
    static bool AdvancesFocus(const std::string& field);

    // "Hinzufügen": the index of the new item, or -1 when the fields do not read, all four
    // octets are 0, or the address is in the list already.
    int Add(const std::array<std::string, 4>& octetFields, const std::string& name);
    // "Entfernen".
    void Remove(int index);
    void SetChecked(int index, bool checked);
    // OK: every item's check mark becomes its entry's permitted flag.
    void Accept();

private:
    CAccessList& list_;
    std::vector<Item> items_;
};

} // namespace velin

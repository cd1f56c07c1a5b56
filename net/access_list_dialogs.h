#pragma once
// The sharing's dialog as the logic runs it. The widgets implement it; tests script it. It
// answers "cancelled" unless overridden.

namespace velin {

class CAccessList;

class AccessListDialogs {
public:
    virtual ~AccessListDialogs() = default;

    // The dialog "TCP/IP Zugriffsschutz" on the list itself; true when it was closed with OK.
    virtual bool RunAccessListDialog(CAccessList&) { return false; }
};

} // namespace velin

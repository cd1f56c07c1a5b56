#pragma once
// The main window's menu resources 2, 212 and 214 as data: top-level popups with their
// entries (command id, German text with '&' mnemonic, separators, the resource's greyed flag).
// Texts are Latin-1, as everywhere in the core. Header-only: res/ holds no compiled sources.

#include <algorithm>
#include <string>
#include <vector>

#include "res/ids.h"
#include "res/strings.h"

namespace velin::menus {

struct MenuItem {
    int id = 0;              // 0 for a separator
    std::string text;        // empty for a separator
    bool greyed = false;     // as the resource has it; the window's enabling rules decide when the menu opens
    bool separator() const { return id == 0; }
};

struct Popup {
    std::string text;
    std::vector<MenuItem> items;
};

using Menu = std::vector<Popup>;

namespace detail {

inline MenuItem Item(int id, const char* utf8, bool greyed = false)
{
    return {id, str::L1(utf8), greyed};
}

inline MenuItem Separator()
{
    return {};
}

inline Popup PhoneBook()
{
    return {"Telefon&buch",
            {Item(ids::CmdPcPhoneBook, "PC"), Item(ids::CmdDevicePhoneBook, "VELIN"),
             Item(ids::CmdSpeedDial, "Kurzwahl"), Item(ids::CmdMakeln, "Makeln, Rufweiterleitungsnr.", true),
             Separator(), Item(ids::CmdPrint, "Drucken")}};
}

inline Popup Help()
{
    return {"&Hilfe", {Item(ids::CmdHelp, "Hilfe"), Separator(), Item(ids::CmdAbout, "&Über Velin Rozadediz")}};
}

inline Menu Variant2()
{
    return {PhoneBook(),
            {"&System",
             {Item(ids::CmdRozadedizConfig, "&Rozadediz Konfig."), Item(ids::CmdConfiguration, "&Konfiguration"),
              Item(ids::CmdAccessNumbers, "&Zugriffsnummern"), Item(ids::CmdBackupParameters, "&Backup Parameter"),
              Item(ids::CmdTtlDialling, "&TTL Nummernwahl"), Item(ids::CmdTcpIpAddresses, "TCP/IP Adressen"),
              Item(ids::CmdBootModes, "Boot Modes"), Separator(), Item(ids::CmdSystemPanel, "System &Panel"),
              Item(ids::CmdSoftwareDownload, "Software Download")}},
            Help()};
}

inline Menu Variant212()
{
    return {PhoneBook(),
            {"&System",
             {Item(ids::CmdRozadedizConfig, "&Rozadediz Konfig."), Item(ids::CmdConfiguration, "&Konfiguration"),
              Separator(), Item(ids::CmdSystemPanel, "System &Panel"),
              Item(ids::CmdSoftwareDownload, "Software Download")}},
            Help()};
}

inline Menu Variant214()
{
    return {PhoneBook(),
            {"&System",
             {Item(ids::CmdRozadedizConfig, "&Rozadediz Konfig."), Item(ids::CmdConfiguration, "&Konfiguration"),
              Item(ids::CmdBackupParameters, "&Backup Parameter"), Item(ids::CmdBackupTest, "Backup Test Parameter"),
              Item(ids::CmdBootModes, "Boot Modes"), Separator(), Item(ids::CmdSystemPanel, "System &Panel"),
              Item(ids::CmdSoftwareDownload, "Software Download")}},
            Help()};
}

} // namespace detail

// Variant 2 (default), 212 (/LV) or 214 (/RPKBT); any other number gives variant 2.
inline const Menu& MenuResource(int variant)
{
    static const Menu v2 = detail::Variant2();
    static const Menu v212 = detail::Variant212();
    static const Menu v214 = detail::Variant214();
    switch (variant) {
    case 212:
        return v212;
    case 214:
        return v214;
    default:
        return v2;
    }
}

// The menu for a window: reduced drops the first two top-level entries.
inline Menu MenuFor(int variant, bool reduced)
{
    Menu menu = MenuResource(variant);
    if (reduced)
        menu.erase(menu.begin(), menu.begin() + std::min<std::size_t>(2, menu.size()));
    return menu;
}

} // namespace velin::menus

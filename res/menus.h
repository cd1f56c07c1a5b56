#pragma once
// The main window's menu resources 2, 212 and 214 as data: top-level popups with their
// entries (command id, German text with '&' mnemonic, separators, the resource's greyed flag),
// in the chosen language. Texts are Latin-1, as everywhere in the core. Header-only: res/ holds no compiled sources.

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

using str::Tr;

// Menus are built anew for each window, in the language chosen by then.
inline std::string Now(const str::Text& text) { return str::Translate(text.context(), text.source()); }

inline MenuItem Item(int id, const str::Text& text, bool greyed = false)
{
    return {id, Now(text), greyed};
}

inline MenuItem Separator()
{
    return {};
}

inline Popup PhoneBook()
{
    return {Now(Tr("Menu", "Telefon&buch")),
            {Item(ids::CmdPcPhoneBook, Tr("Menu", "PC")), Item(ids::CmdDevicePhoneBook, Tr("Menu", "VELIN")),
             Item(ids::CmdSpeedDial, Tr("Menu", "Kurzwahl")), Item(ids::CmdMakeln, Tr("Menu", "Makeln, Rufweiterleitungsnr."), true),
             Separator(), Item(ids::CmdPrint, Tr("Menu", "Drucken"))}};
}

inline Popup Help()
{
    return {Now(Tr("Menu", "&Hilfe")), {Item(ids::CmdHelp, Tr("Menu", "Hilfe")), Separator(), Item(ids::CmdAbout, Tr("Menu", "&Über Velin Rozadediz"))}};
}

inline Menu Variant2()
{
    return {PhoneBook(),
            {Now(Tr("Menu", "&System")),
             {Item(ids::CmdRozadedizConfig, Tr("Menu", "&Rozadediz Konfig.")), Item(ids::CmdConfiguration, Tr("Menu", "&Konfiguration")),
              Item(ids::CmdAccessNumbers, Tr("Menu", "&Zugriffsnummern")), Item(ids::CmdBackupParameters, Tr("Menu", "&Backup Parameter")),
              Item(ids::CmdTtlDialling, Tr("Menu", "&TTL Nummernwahl")), Item(ids::CmdTcpIpAddresses, Tr("Menu", "TCP/IP Adressen")),
              Item(ids::CmdBootModes, Tr("Menu", "Boot Modes")), Separator(), Item(ids::CmdSystemPanel, Tr("Menu", "System &Panel")),
              Item(ids::CmdSoftwareDownload, Tr("Menu", "Software Download"))}},
            Help()};
}

inline Menu Variant212()
{
    return {PhoneBook(),
            {Now(Tr("Menu", "&System")),
             {Item(ids::CmdRozadedizConfig, Tr("Menu", "&Rozadediz Konfig.")), Item(ids::CmdConfiguration, Tr("Menu", "&Konfiguration")),
              Separator(), Item(ids::CmdSystemPanel, Tr("Menu", "System &Panel")),
              Item(ids::CmdSoftwareDownload, Tr("Menu", "Software Download"))}},
            Help()};
}

inline Menu Variant214()
{
    return {PhoneBook(),
            {Now(Tr("Menu", "&System")),
             {Item(ids::CmdRozadedizConfig, Tr("Menu", "&Rozadediz Konfig.")), Item(ids::CmdConfiguration, Tr("Menu", "&Konfiguration")),
              Item(ids::CmdBackupParameters, Tr("Menu", "&Backup Parameter")), Item(ids::CmdBackupTest, Tr("Menu", "Backup Test Parameter")),
              Item(ids::CmdBootModes, Tr("Menu", "Boot Modes")), Separator(), Item(ids::CmdSystemPanel, Tr("Menu", "System &Panel")),
              Item(ids::CmdSoftwareDownload, Tr("Menu", "Software Download"))}},
            Help()};
}

} // namespace detail

// Variant 2 (default), 212 (/LV) or 214 (/RPKBT); any other number gives variant 2.
inline Menu MenuResource(int variant)
{
    switch (variant) {
    case 212:
        return detail::Variant212();
    case 214:
        return detail::Variant214();
    default:
        return detail::Variant2();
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

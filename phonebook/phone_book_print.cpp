/*
 * Prints the slot names, then the device's speed dials, its other entries and the PC phone book,
 * as one document of text lines. The device list gives only names and configurations at first; the
 * numbers are fetched entry by entry while the lines are written. Polling is held back from the
 * moment a print target exists until the last page has ended. If the device list can't be read,
 * the printout stops after the slot names, without the PC section.
 */
#include "phonebook/phone_book_print.h"

#include <cstdio>
#include <vector>

#include "app/app_context.h"
#include "app/parse_number.h"
#include "control/config_slots.h"
#include "control/poll_hold.h"
#include "control/print_target.h"
#include "phonebook/device_phone_book.h"
#include "phonebook/phone_book.h"
#include "phonebook/phone_book_dialogs.h"
#include "res/strings.h"

namespace velin {

namespace {

using Font = PrintTarget::Font;

std::string Format(const char* format, auto... args)
{
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n < 0)
        return {};
    // snprintf returns the length the whole text would need, so a 300-character result gives n =
    // 300 while the buffer holds 255 and the terminator. The limit keeps the copy inside the
    // buffer; longer text is cut.
    return std::string(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
}

// Heading lines of a section: blank, heading, blank, column header, blank.
void SectionHead(PrintTarget& t, const std::string& heading, const std::string& columns)
{
    t.Line(" ", Font::Text);
    t.Line(heading, Font::Heading);
    t.Line(" ", Font::Text);
    t.Line(columns, Font::Text);
    t.Line(" ", Font::Text);
}

std::string Numbers(const PhoneBookEntry& e) { return "   " + e.prefix + " " + e.numbers[0]; }

} // namespace

std::string FormatSpeedDialLine(int number, const std::string& name, const std::string& configuration)
{
    // The format must take an int and then two strings, as nothing checks a runtime format against
    // its arguments.
    return Format(str::PrintSpeedDialLine.c_str(), number, name.c_str(), configuration.c_str());
}

std::string FormatPhoneBookLine(const std::string& name, const std::string& configuration)
{
    return Format(str::PrintBookLine.c_str(), name.c_str(), configuration.c_str());
}

void PrintPhoneBooks(PhoneBookDialogs& dialogs, PollHold& poll, const AppContext& app, const ConfigurationSlots* configSlots,
                     DevicePhoneBook* devicePhoneBook)
{
    if (!devicePhoneBook)
        return;
    std::unique_ptr<PrintTarget> target = dialogs.StartPrint(str::PrintDocumentName);
    // Returning here is only right before HoldBack(true); a later return would leave polling held
    // back.
    if (!target)
        return;
    PrintTarget& t = *target;
    poll.HoldBack(true);

    t.Line(str::PrintStoredConfigurations, Font::Heading);
    t.Line(" ", Font::Text);
    for (int slot = 0; slot < 10; ++slot)
        t.Line(" " + std::to_string(slot) + " : " + (configSlots ? configSlots->names[slot] : std::string()),
               Font::Text);
    t.NewSection();

    DevicePhoneBook& book = *devicePhoneBook;
    if (book.ReadDevicePhoneBook()) {
        // Names and configurations first: fetching the fields runs the event loop.
        std::vector<PhoneBookEntry> device;
        // The loops below walk these copies, so a change to book.list during a fetch can't upset
        // them.
        for (std::size_t i = 0; i < book.list.size(); ++i)
            device.push_back(book.list.at(i));

        SectionHead(t, str::PrintSpeedDialHeading, str::PrintSpeedDialColumns);
        for (const PhoneBookEntry& e : device) {
            if (e.name.size() < 2 || e.name[0] != '*')
                continue;
            // "*12 Bern" gives n = 12 and, from the text after the first blank, rest = "Bern".
            // Without a parsed number n is 0, without a blank rest is empty.
            const int n = static_cast<int>(ParseLeadingInt(std::string_view(e.name).substr(1), 0, 999999).value_or(0));
            const std::size_t blank = e.name.find(' ');
            const std::string rest = blank == std::string::npos ? std::string() : e.name.substr(blank + 1);
            const std::string line = FormatSpeedDialLine(n, rest, e.configuration);
            t.Line(line + Numbers(book.FetchDeviceEntry(e.name)), Font::Text);
        }
        t.NewSection();

        SectionHead(t, str::PrintDeviceHeading, str::PrintBookColumns);
        for (const PhoneBookEntry& e : device) {
            if (IsReservedName(e.name) || (!e.name.empty() && e.name[0] == '*'))
                continue;
            const std::string line = FormatPhoneBookLine(e.name, e.configuration);
            t.Line(line + Numbers(book.FetchDeviceEntry(e.name)), Font::Text);
        }
        t.NewSection();

        SectionHead(t, str::PrintPcHeading, str::PrintBookColumns);
        PhoneBookList pc;
        pc.Load(PhoneBookPath(app.profile, app.programDirectory));
        for (std::size_t i = 0; i < pc.size(); ++i)
            t.Line(FormatPhoneBookLine(pc.at(i).name, pc.at(i).configuration) + Numbers(pc.at(i)), Font::Text);
        // Empties the device list that was read for this printout.
        book.list.Clear();
    }

    const bool ended = t.EndPage();
    poll.HoldBack(false);
    // EndDocument receives true when EndPage returned false.
    t.EndDocument(!ended);
}

} // namespace velin

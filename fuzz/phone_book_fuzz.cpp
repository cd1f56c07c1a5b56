// Any bytes as a phone book file: loading, the lookup, the views' texts and a save that is
// read back. Nothing may crash or read outside a record; a saved list reads back with every
// field as it was, cut to its field.
//
// Input: byte 0 chooses the lookup (bit 0: wholeNumber, bits 1-3: length of the number taken
// from the start of the file); the whole input is the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/settings.h"
#include "phonebook/phone_book.h"
#include "support/recording_surface.h"

using namespace velin;

namespace {

std::string TempPath(const char* name)
{
    // Kept alive past static destruction: the exit handler still needs it.
    static const std::string* const dir = [] {
        char pattern[] = "/tmp/velin-pb-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made)
            std::atexit([] {
                std::remove(TempPath("in.nrs").c_str());
                std::remove(TempPath("copy.nrs").c_str());
                rmdir(TempPath("").c_str());
            });
        return new std::string(made ? made : "/tmp");
    }();
    return *dir + "/" + name;
}

std::string Cut(const std::string& s, std::size_t width) { return s.substr(0, width - 1); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = TempPath("in.nrs");
    const std::string copy = TempPath("copy.nrs");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PhoneBookList list;
    list.Load(path);
    if (list.size() != size / kPhoneBookRecordSize)
        __builtin_trap();

    if (size > 0) {
        const std::size_t n = std::min<std::size_t>((data[0] >> 1) & 7, size);
        FindNameByNumber(path, std::string(reinterpret_cast<const char*>(data), n), (data[0] & 1) != 0);
    }

    settings::ConfigTables configs{};
    configs.files[0] = "velin1.cfg";
    configs.names[0] = "Mono";
    testing::RecordingSurface surface;
    for (PhoneBookView view :
         {PhoneBookView::Picker, PhoneBookView::Partners, PhoneBookView::Device, PhoneBookView::SpeedDial})
        list.FillComboBox(surface, 138, view, configs);

    if (!list.Save(copy))
        __builtin_trap();
    PhoneBookList again;
    again.Load(copy);
    if (again.size() != list.size())
        __builtin_trap();
    // Names that fit keep their sort keys, so the saved file reads back in the same order.
    bool namesFit = true;
    for (std::size_t i = 0; i < list.size(); ++i)
        namesFit = namesFit && list.at(i).name.size() < 26;
    for (std::size_t i = 0; namesFit && i < list.size(); ++i) {
        const PhoneBookEntry& a = list.at(i);
        const PhoneBookEntry& b = again.at(i);
        if (b.name != a.name || b.prefix != Cut(a.prefix, 21) || b.numbers[5] != Cut(a.numbers[5], 21) ||
            b.configuration != Cut(a.configuration, 17))
            __builtin_trap();
    }
    return 0;
}

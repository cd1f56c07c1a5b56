// "BootModes.ftr" and the RTF subset: any input gives descriptions that convert to text no
// longer than themselves and to HTML of printable ASCII, and the dialog's rules keep their
// bytes and checks in step.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/rtf_text.h"
#include "params/boot_modes.h"

using namespace velin;

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckConversions(std::string_view rtf)
{
    Require(RtfToPlainText(rtf).size() <= rtf.size());
    for (char c : RtfToHtml(rtf))
        Require(c == '\t' || (c >= 0x20 && c < 0x7F));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckConversions(text);

    auto options = MakeBootModeOptions();
    ReadBootModeHelp(text, options);
    for (const auto& o : options)
        CheckConversions(o.description);

    const BootModeBytes bytes{size > 0 ? data[0] : std::uint8_t(0), size > 1 ? data[1] : std::uint8_t(0),
                              size > 2 ? data[2] : std::uint8_t(0)};
    BootModeSelection selection(bytes, std::move(options));
    for (std::size_t k = 3; k < size && k < 40; ++k) {
        const int index = data[k] % 8 - 1; // -1 = none
        if (data[k] & 0x80)
            selection.SetChecked(index, !selection.options()[static_cast<std::size_t>(index < 0 ? 0 : index)].checked);
        else
            selection.Select(index);
    }
    const BootModeBytes out = selection.Accept();
    for (const auto& o : selection.options())
        Require(((out[static_cast<std::size_t>(o.byteIndex)] >> o.bit) & 1) == (o.checked ? 1 : 0));
    return 0;
}

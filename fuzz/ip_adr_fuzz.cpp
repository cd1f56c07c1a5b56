// IP.ADR as the access list decodes it: any input either fails and leaves the list untouched,
// or decodes to a list whose saved image decodes to the same list again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/access_list.h"

using namespace velin;

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CAccessList list;
    CIPAdresse keep;
    keep.SetOctets(10, 0, 0, 1);
    list.Insert(keep);
    if (!list.Decode({data, size})) {
        Require(list.size() == 1 && list.Find("10.0.0.1") != nullptr);
        return 0;
    }
    Require(list.size() <= size / 22);
    const auto image = list.Encode();
    CAccessList again;
    Require(again.Decode(image));
    Require(again.entries() == list.entries());
    return 0;
}

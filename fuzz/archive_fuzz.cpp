// The archive decoder: DeserializeMsg from an ArchiveReader over the input, message
// after message, as the network sharing reads a stream. Decoding must stay inside the input,
// allocate no more than the string bound allows, and every decoded message must encode and
// decode again to the same fields.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/telegram.h"
#include "net/archive.h"
#include "net/msg.h"

using namespace velin;

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

void DecodeStream(const std::uint8_t* data, std::size_t size, std::size_t maxString)
{
    ArchiveReader ar({data, size}, maxString);
    for (int messages = 0; messages < 64; ++messages) {
        const std::size_t before = ar.position();
        TelegrammTyp t;
        if (!DeserializeMsg(ar, t)) {
            Require(ar.status() != ArchiveReader::Status::Ok);
            break;
        }
        Require(ar.position() > before && ar.position() <= size);
        Require(t.text.size() <= maxString);

        ArchiveWriter w;
        SerializeMsg(w, t);
        ArchiveReader again(w.Bytes(), maxString);
        TelegrammTyp u;
        Require(DeserializeMsg(again, u));
        Require(again.position() == w.Bytes().size());
        Require(u.text == t.text && u.closeFlag == t.closeFlag && u.kind == t.kind && u.pause == t.pause);
        Require(u.bytes == t.bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DecodeStream(data, size, 65536);
    // A tight bound, as a reader that expects short texts would set it.
    DecodeStream(data, size, 254);
    return 0;
}

// The network message reader as a connection feeds it: the input is split into packets at
// places the input itself chooses, and every message the reader yields must equal what a
// reader given the whole input at once yields. The buffer never holds more than one longest
// message beside the packet just appended, and a format error is final.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "net/message_stream.h"

using namespace velin;

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

struct Outcome {
    std::vector<std::unique_ptr<TelegrammTyp>> messages;
    bool error = false;
};

void Drain(MessageReader& r, Outcome& o)
{
    for (;;) {
        std::unique_ptr<TelegrammTyp> m;
        const auto res = r.Next(m);
        if (res == MessageReader::Result::NeedMore)
            return;
        if (res == MessageReader::Result::FormatError) {
            o.error = true;
            Require(r.Next(m) == MessageReader::Result::FormatError);
            return;
        }
        Require(m && m->text.size() <= kMaxMessageText);
        o.messages.push_back(std::move(m));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the packet size; the rest is the stream.
    const std::size_t packet = 1 + data[0] * 7u;
    const std::uint8_t* stream = data + 1;
    const std::size_t n = size - 1;

    Outcome whole;
    MessageReader a;
    a.Append({stream, n});
    Drain(a, whole);

    Outcome split;
    MessageReader b;
    for (std::size_t at = 0; at < n && !split.error; at += packet) {
        const std::size_t len = std::min(packet, n - at);
        b.Append({stream + at, len});
        Drain(b, split);
        Require(b.Buffered() < kMaxMessageText + 318);
    }

    Require(whole.error == split.error);
    Require(whole.messages.size() == split.messages.size());
    for (std::size_t i = 0; i < whole.messages.size(); ++i) {
        const TelegrammTyp& x = *whole.messages[i];
        const TelegrammTyp& y = *split.messages[i];
        Require(x.text == y.text && x.closeFlag == y.closeFlag && x.kind == y.kind && x.pause == y.pause &&
                x.bytes == y.bytes);
        Require(EncodeMessage(x).size() == 310 + (x.text.size() < 255 ? 1 : x.text.size() < 0xFFFE ? 3 : 7) + x.text.size());
    }
    return 0;
}

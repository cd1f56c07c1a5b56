// The receive path: a byte stream through TelegramAssembler, the parser the link's receive thread
// and the simulator use, on a clock the input advances. Opcodes in the input:
//   F0 n       advance the clock by n * 32 ms (deadlines are 2000 ms)
//   F1 t n ... a telegram of type t with the next n bytes as data, framed with a valid checksum
//   F2 b       the byte b itself (so F0 ... F2 can reach the parser too)
//   other      the byte itself
// Whatever comes out must lie inside the telegram buffer, and a framed telegram that starts
// while the parser is idle must come out whole and unchanged; an acknowledgement's status is
// never read from beyond its length.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "link/crc16.h"
#include "link/telegram.h"
#include "link/telegram_assembler.h"

using namespace velin;

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

void Inspect(const TelegrammTyp& t)
{
    const std::size_t L = t.length();
    Require(L >= 3);
    Require(L + 2 <= kTelegramBufferSize);
    volatile std::uint16_t crc = Crc16X25(t.telegram());
    volatile std::uint16_t sent = static_cast<std::uint16_t>(t.bytes[L] | (t.bytes[L + 1] << 8));
    (void)crc;
    (void)sent;
    const TelegrammTyp copy(t);
    Require(std::equal(t.bytes.begin(), t.bytes.begin() + static_cast<std::ptrdiff_t>(L + 2), copy.bytes.begin()));
    // An acknowledgement's status is byte 6, inside the telegram, or there is none.
    if (const auto status = AcknowledgementStatus(t))
        Require(t.type() == tt::Ack && L >= 7 && *status == t.bytes[6]);
    else
        Require(t.type() != tt::Ack || L < 7);
    volatile std::size_t n = DescribeTelegram(t).size() + TelegramText(t).size();
    (void)n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TelegramAssembler assembler(2000, 2000);
    std::int64_t now = 0;
    TelegrammTyp last;
    auto feed = [&](std::uint8_t b) {
        const auto r = assembler.Feed(b, now);
        if (r == TelegramAssembler::Result::Complete) {
            last = assembler.Take();
            Inspect(last);
        }
        return r;
    };

    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t op = data[i++];
        if (op == 0xF0 && i < size) {
            now += data[i++] * 32;
            assembler.Expire(now);
        } else if (op == 0xF1 && i + 1 < size) {
            const std::uint8_t type = data[i++];
            std::size_t n = data[i++] % 250;
            n = std::min(n, size - i);
            const TelegrammTyp t = MakeCodecTelegram(type, {data + i, n});
            i += n;
            const std::vector<std::uint8_t> wire = EncodeWire(t);
            const bool idle = assembler.Idle();
            TelegramAssembler::Result r = TelegramAssembler::Result::None;
            for (std::size_t k = 0; k < wire.size(); ++k) {
                r = feed(wire[k]);
                if (idle && k + 1 < wire.size())
                    Require(r == TelegramAssembler::Result::None);
            }
            if (idle) {
                Require(r == TelegramAssembler::Result::Complete);
                Require(std::equal(wire.begin() + 1, wire.end(), last.bytes.begin()));
                Require(Crc16X25(last.telegram()) == (last.bytes[last.length()] | (last.bytes[last.length() + 1] << 8)));
            }
        } else if (op == 0xF2 && i < size) {
            feed(data[i++]);
        } else {
            feed(op);
        }
        if (auto d = assembler.Deadline())
            Require(*d <= now + 2000);
    }
    return 0;
}

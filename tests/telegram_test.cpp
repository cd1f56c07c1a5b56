/*
 * Exercises the telegram path in both directions: builders lay out unit, length, type and data,
 * EncodeWire adds a start byte and checksum, and the assembler turns a timed byte stream back into
 * telegrams. A second group sends the same structure through the archive writer and reader, which
 * store it whole, with pause, kind and text, instead of as wire bytes. The expected sizes and
 * offsets are written as plain numbers, so a change of layout shows up here first. The tests share
 * no state; the assembler test alone depends on the order of its steps, because it feeds one
 * object throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/crc16.h"
#include "link/telegram.h"
#include "link/telegram_assembler.h"
#include "net/archive.h"
#include "net/msg.h"

using namespace velin;

namespace {
// Takes ints so that byte literals need no casts; a value above 255 would be reduced to its low
// eight bits without an error.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> v) { return {v.begin(), v.end()}; }
} // namespace

TEST(Checksum, X25CheckValue)
{
    const std::string digits = "123456789";
    EXPECT_EQ(Crc16X25({reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()}), 0x906E);
}

TEST(Telegram, TextCommandWarmOnTheWire)
{
    const auto wire = EncodeWire(MakeTextCommand("WARM"));
    // Byte 4 is the length L, counted from the unit byte to the last data byte: 6 header bytes, 4
    // letters and the terminator make 0x0B.
    const auto body = Bytes({0x07, 0x00, 0x03, 0x00, 0x0B, 0x70, 0x57, 0x41, 0x52, 0x4D, 0x00});
    // Start byte, L = 11 body bytes and two checksum bytes: 1 + 11 + 2 = 14.
    ASSERT_EQ(wire.size(), 14u);
    EXPECT_EQ(wire[0], 0xFE);
    EXPECT_EQ(std::vector<std::uint8_t>(wire.begin() + 1, wire.begin() + 12), body);
    // The checksum covers the body without the start byte and goes out low byte first.
    const std::uint16_t crc = Crc16X25(body);
    EXPECT_EQ(wire[12], crc & 0xFF);
    EXPECT_EQ(wire[13], crc >> 8);
}

TEST(Telegram, ComposedLengthsAreCut)
{
    const std::vector<std::uint8_t> many(250, 0x11);
    struct Case {
        const char* name;
        TelegrammTyp t;
        int length;
        std::uint8_t unit;
        std::uint8_t type;
    };
    // L is 6 header bytes plus data, so four data bytes give 10. These builders stop at L = 200,
    // which leaves 194 bytes for data; in the extension telegram the leading 0x20 takes one of
    // them.
    const Case cases[] = {
        {"control 4", MakeControlTelegram(Bytes({4, 0, 0, 0})), 10, 7, tt::Control},
        {"control cut", MakeControlTelegram(many), 200, 7, tt::Control},
        {"extension cut", MakeExtensionTelegram(0x20, many), 200, 7, tt::Extension},
        {"unit9 cut", MakeUnit9Telegram(many), 200, 9, tt::Unit9},
        {"text 200", MakeTextCommand(std::string(200, 'a')), 200, 7, tt::Text},
        {"link state", MakeLinkStateTelegram(1), 7, 7, tt::Control},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.t.length(), c.length);
        EXPECT_EQ(c.t.bytes[0], c.unit);
        EXPECT_EQ(c.t.bytes[2], 3);
        EXPECT_EQ(c.t.type(), c.type);
    }
    EXPECT_EQ(EncodeWire(cases[0].t).size(), 13u);
    // A 200-character text keeps 193 characters and its terminator.
    const TelegrammTyp& text = cases[4].t;
    EXPECT_EQ(text.bytes[6 + 192], 'a');
    EXPECT_EQ(text.bytes[6 + 193], 0);
    EXPECT_EQ(cases[2].t.bytes[6], 0x20);
}

TEST(Telegram, CopyCarriesTelegramChecksumAndPause)
{
    // Three data bytes give L = 9, so the checksum sits at bytes 9 and 10, that is at L and L + 1.
    // The copy must reach that far and leave what follows at zero.
    TelegrammTyp t = MakeControlTelegram(Bytes({1, 2, 3}), 250);
    t.bytes[9] = 0xAA; // checksum bytes of a received telegram
    t.bytes[10] = 0xBB;
    t.bytes[11] = 0xCC; // beyond L + 1: not copied
    t.text = "x";
    const TelegrammTyp c(t);
    EXPECT_EQ(c.pause, 250u);
    EXPECT_EQ(c.bytes[9], 0xAA);
    EXPECT_EQ(c.bytes[10], 0xBB);
    EXPECT_EQ(c.bytes[11], 0);
    EXPECT_EQ(c.text, "x");
}

TEST(Archive, TelegramSerializeRoundTripAndSizes)
{
    TelegrammTyp t = MakeControlTelegram(Bytes({9, 8, 7}), 2000);
    t.bytes[299] = 0x5A;
    t.kind = 1;
    ArchiveWriter w;
    SerializeMsg(w, t);
    // 2 leading bytes, 1 byte of text length, 8 bytes for kind and pause, and 300 telegram bytes:
    // 311 with an empty text.
    EXPECT_EQ(w.Bytes().size(), 311u);

    TelegrammTyp back;
    ArchiveReader r(w.Bytes());
    ASSERT_TRUE(DeserializeMsg(r, back));
    EXPECT_EQ(back.pause, 2000u);
    EXPECT_EQ(back.bytes, t.bytes);
    EXPECT_EQ(back.kind, 1);

    // The lengths sit on both sides of the switch from a one-byte prefix to 0xFF plus two bytes,
    // and beyond what two bytes can hold, where 0xFF 0xFF 0xFF is followed by four. For 255 the
    // image is 310 + 3 + 255 = 568 bytes.
    for (std::size_t n : {254u, 255u, 70000u}) {
        SCOPED_TRACE(n);
        TelegrammTyp m;
        m.text.assign(n, 'q');
        ArchiveWriter wm;
        SerializeMsg(wm, m);
        const std::size_t prefix = n < 255 ? 1 : n < 65534 ? 3 : 7;
        EXPECT_EQ(wm.Bytes().size(), 310 + prefix + n);
        EXPECT_EQ(wm.Bytes()[2], n < 255 ? n : 0xFF);
        TelegrammTyp mb;
        ArchiveReader rm(wm.Bytes(), 1 << 20);
        ASSERT_TRUE(DeserializeMsg(rm, mb));
        EXPECT_EQ(mb.text.size(), n);
    }
}

TEST(Archive, ConfigurationNumberMessageImage)
{
    TelegrammTyp m;
    m.kind = 2;
    m.bytes[0] = 2;
    m.bytes[1] = 3;
    ArchiveWriter w;
    SerializeMsg(w, m);
    // The zero at offset 2 is the empty text's length, the 2 at offset 3 is the low byte of kind,
    // and the telegram bytes begin at offset 11. A longer text would move everything behind it.
    const auto head = Bytes({0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 3});
    EXPECT_EQ(std::vector<std::uint8_t>(w.Bytes().begin(), w.Bytes().begin() + 13), head);
}

TEST(Archive, PartialAndMalformedInput)
{
    TelegrammTyp m;
    ArchiveWriter w;
    SerializeMsg(w, m);
    auto bytes = w.Take();
    bytes.pop_back();
    TelegrammTyp out;
    ArchiveReader partial(bytes);
    EXPECT_FALSE(DeserializeMsg(partial, out));
    // A missing last byte must be told apart from bad data: more input can still complete this
    // image, whereas a format error cannot be cured by waiting.
    EXPECT_EQ(partial.status(), ArchiveReader::Status::NeedMore);

    const auto fffe = Bytes({0, 0, 0xFF, 0xFE, 0xFF});
    ArchiveReader bad(fffe);
    EXPECT_FALSE(DeserializeMsg(bad, out));
    EXPECT_EQ(bad.status(), ArchiveReader::Status::FormatError);

    // A declared length beyond the bound is refused rather than waited for.
    const auto huge = Bytes({0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    ArchiveReader big(huge);
    EXPECT_FALSE(DeserializeMsg(big, out));
    EXPECT_EQ(big.status(), ArchiveReader::Status::FormatError);
}

TEST(Assembler, ResynchronisesAndKeepsDeadlines)
{
    // One assembler serves all the steps below, so each step also shows that the one before left
    // it able to read on. Times are passed in as milliseconds, so the test never sleeps.
    TelegramAssembler a(2000, 2000);
    const auto wire = EncodeWire(MakeControlTelegram(Bytes({4, 0, 0, 0})));
    int complete = 0;
    auto feed = [&](const std::vector<std::uint8_t>& bytes, std::int64_t at) {
        for (auto b : bytes)
            if (a.Feed(b, at) == TelegramAssembler::Result::Complete)
                ++complete;
    };
    feed(Bytes({0x01, 0x55, 0x00}), 0); // noise
    feed(wire, 0);
    EXPECT_EQ(complete, 1);

    // A wrong checksum is passed on as it is.
    auto corrupt = wire;
    corrupt.back() ^= 0xFF;
    feed(corrupt, 10);
    EXPECT_EQ(complete, 2);
    // The assembler stores no start byte, so with L = 10 the last wire byte, index 12, lands at
    // index 11.
    EXPECT_EQ(a.Take().bytes[11], corrupt.back());

    // Last byte 2.1 s after the start byte: dropped; the next telegram is read.
    feed(std::vector<std::uint8_t>(wire.begin(), wire.begin() + 6), 1000);
    feed(std::vector<std::uint8_t>(wire.begin() + 6, wire.end()), 3100);
    EXPECT_EQ(complete, 2);
    feed(wire, 3200);
    EXPECT_EQ(complete, 3);

    // A length byte below 3 is dropped without reading past the buffer.
    EXPECT_EQ(a.Feed(0xFE, 4000), TelegramAssembler::Result::None);
    // Four zeros fill bytes 0 to 3, so the 2 that follows is taken as the length byte.
    for (int i = 0; i < 4; ++i)
        a.Feed(0, 4000);
    EXPECT_EQ(a.Feed(2, 4000), TelegramAssembler::Result::Dropped);
    EXPECT_TRUE(a.Idle());
    feed(wire, 4001);
    EXPECT_EQ(complete, 4);
}

TEST(Telegram, CodecTelegramNeverOverflowsItsLengthByte)
{
    // 280 data bytes would need L = 286, which one byte cannot hold; L stops at 255 and the wire
    // form has 1 + 255 + 2 = 258 bytes.
    const std::vector<std::uint8_t> data(280, 0x22);
    const TelegrammTyp t = MakeCodecTelegram(tt::Control, data);
    EXPECT_EQ(t.length(), 255);
    EXPECT_EQ(EncodeWire(t).size(), 258u);
}

TEST(Telegram, AcknowledgementStatusIsByteSixOfAnXWithIt)
{
    const std::uint8_t one[] = {1};
    EXPECT_EQ(AcknowledgementStatus(MakeCodecTelegram(tt::Ack, one)), std::optional<std::uint8_t>(1));
    // L = 6: byte 6 would be the checksum's low byte, whatever it is.
    TelegrammTyp bare = MakeCodecTelegram(tt::Ack, {});
    // Plants a plausible status where none belongs: only a check of the length, not of the byte's
    // value, can reject it.
    bare.bytes[6] = 1;
    EXPECT_EQ(bare.length(), 6);
    EXPECT_EQ(AcknowledgementStatus(bare), std::nullopt);
    EXPECT_EQ(AcknowledgementStatus(MakeCodecTelegram(tt::Control, one)), std::nullopt);
}

// The reports that other subsystems act on, decoded into their structs without a frame: the
// phone-book line (105), the backup-test reports (113 ... 118) and the backup parameters (107).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "control/backup_test_report.h"
#include "control/parameter_report.h"
#include "control/phone_book_report.h"

namespace velin {
namespace {

// A telegram's bytes 0 ... L-1: six header bytes, then the given data from byte 6 on.
std::vector<std::uint8_t> Telegram(std::initializer_list<int> data, const std::string& tail = {})
{
    // The iterator range converts each int to a byte, so a row can write plain numbers such as 105
    // or 0xFF without casts.
    std::vector<std::uint8_t> b(data.begin(), data.end());
    // Six zeros go in front, so the first number given lands in byte 6, where the decoders look
    // for the report's code.
    b.insert(b.begin(), 6, 0);
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
}

StatusBytes Span(const std::vector<std::uint8_t>& b) { return StatusBytes(b.data(), b.size()); }

TEST(PhoneBookLineReport, FieldsEndAtTheirZeroOrAtTheTelegramsEnd)
{
    // Byte 7 carries the kind and byte 8 the slot counted from 1: 3 gives index 2 and 10 gives 9,
    // while 0 and 11 name no slot and give -1. The strings are built with an explicit length
    // because a plain literal would end at its first zero. "\0" and "0222" are separate literals
    // because an octal escape would otherwise take in the digits that follow. For kinds 7 and 0xFF
    // the text stays empty although bytes follow the name.
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool decoded;
        int kind, slot;
        std::string name, text;
    } cases[] = {
        {Telegram({105, 1, 3}, std::string("Wien\0" "0222\0", 10)), true, 1, 2, "Wien", "0222"},
        {Telegram({105, 0, 0}, std::string("Graz\0" "9", 6)), true, 0, -1, "Graz", "9"}, // text without its zero
        {Telegram({105, 6, 11}, "Linz"), true, 6, -1, "Linz", ""},                     // name to the end
        {Telegram({105, 7, 10}, std::string("Bonn\0" "not a field\0", 17)), true, 7, 9, "Bonn", ""},
        {Telegram({105, 8, 0}), true, 8, -1, "", ""},
        {Telegram({105, 0xFF, 1}, std::string("x\0y\0", 4)), true, 0xFF, 0, "x", ""}, // no such entry
        {Telegram({105, 1}), false, 0, 0, "", ""},                                      // 8 bytes: too short
        {Telegram({104, 1, 1}, std::string("Wien\0", 5)), false, 0, 0, "", ""},         // another code
    };
    for (const Case& c : cases) {
        const std::optional<PhoneBookLine> line = DecodePhoneBookLine(Span(c.bytes));
        ASSERT_EQ(line.has_value(), c.decoded) << c.name << " " << c.bytes.size();
        // A refused row ends here, since the comparisons below dereference the result.
        if (!line)
            continue;
        EXPECT_EQ(line->kind, c.kind) << c.name;
        EXPECT_EQ(line->SlotIndex(), c.slot) << c.name;
        EXPECT_EQ(line->name, c.name);
        EXPECT_EQ(line->text, c.text) << c.name;
    }
}

TEST(BackupTestReportDecoding, EachCodeFillsItsFieldAndNeedsItsLength)
{
    using Kind = BackupTestReport::Kind;
    // An empty kind means the decoder must return nothing. A Parameters row lists the time from
    // bytes 7 to 9, then bytes 10 to 13. The last of these is a flag: 9 arrives as 1 and 0 stays
    // 0. Three bytes of 0xFF equal kNoBackupTime.
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::optional<Kind> kind;
        int value;
        BackupTime time;
        BackupTestParameters parameters;
    } cases[] = {
        {Telegram({113, 4}), Kind::Result, 4, {}, {}},
        {Telegram({117, 2}), Kind::State, 2, {}, {}},
        {Telegram({118, 1, 2, 3}), Kind::Time, 0, {1, 2, 3}, {}},
        {Telegram({115, 0, 0x0E, 0x10, 7, 3, 15, 9}), Kind::Parameters, 0, {}, {{0, 0x0E, 0x10}, 7, 3, 15, 1}},
        {Telegram({115, 0xFF, 0xFF, 0xFF, 1, 2, 3, 0}), Kind::Parameters, 0, {}, {kNoBackupTime, 1, 2, 3, 0}},
        {Telegram({113}), std::nullopt, 0, {}, {}},                      // no value
        {Telegram({118, 1, 2}), std::nullopt, 0, {}, {}},                // time cut short
        {Telegram({115, 0, 0, 0, 1, 2, 3}), std::nullopt, 0, {}, {}},    // no extra flag
        {Telegram({114, 1, 2, 3, 4, 5, 6, 7}), std::nullopt, 0, {}, {}}, // not a report of the test
    };
    for (const Case& c : cases) {
        // The code only labels a failure message, and the size check keeps the read of byte 6
        // within the vector.
        const int code = c.bytes.size() > 6 ? c.bytes[6] : -1;
        const std::optional<BackupTestReport> r = DecodeBackupTestReport(Span(c.bytes));
        ASSERT_EQ(r.has_value(), c.kind.has_value()) << code << "/" << c.bytes.size();
        if (!r)
            continue;
        EXPECT_EQ(r->kind, *c.kind) << code;
        // This is compared for each kind, so a Time or Parameters report must leave value at 0.
        EXPECT_EQ(r->value, c.value) << code;
        if (r->kind == Kind::Time) {
            EXPECT_EQ(r->time, c.time);
        }
        if (r->kind == Kind::Parameters) {
            EXPECT_EQ(r->parameters, c.parameters);
        }
    }
}

TEST(BackupParameterReportDecoding, FieldsFlagsAndLength)
{
    std::vector<std::uint8_t> b = Telegram({107});
    // Bytes 7 to 30 make 31 in all, the shortest telegram accepted. As a byte holds its own index,
    // an expected 12 in maxBackupAttempts points to byte 12.
    for (int i = 7; i < 31; ++i)
        b.push_back(static_cast<std::uint8_t>(i)); // byte n carries n unless set below
    b[7] = 2;
    b[8] = 6;
    // Bytes 14, 11 and 30 end up in bootModeByte0, 1 and 2, so the numbering does not follow the
    // order in the telegram. Three different values make a mix-up visible.
    b[11] = 0x05;
    b[14] = 0x04;
    b[30] = 0x02;
    std::optional<BackupParameterReport> r = DecodeBackupParameterReport(Span(b));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bootModeByte0, 0x04);
    EXPECT_EQ(r->bootModeByte1, 0x05);
    EXPECT_EQ(r->bootModeByte2, 0x02);
    EXPECT_EQ(r->standardSlot, 23);
    EXPECT_EQ(r->maxBackupHours, 21);
    EXPECT_EQ(r->alarmCheckSeconds, 22);
    EXPECT_EQ(r->isdnSetUpDelay, 9);
    EXPECT_EQ(r->backupLockMinutes, 10);
    EXPECT_EQ(r->maxBackupAttempts, 12);
    EXPECT_EQ(r->inputLevelCode1, 2);
    EXPECT_EQ(r->inputLevelCode2, 0);
    EXPECT_EQ(r->accessProtection, 0);
    EXPECT_EQ(r->backupMode, 1);
    EXPECT_EQ(r->ttlDialling, 1);

    // 0xFF in bytes 9, 11 and 30 means 0; elsewhere it is a value.
    std::fill(b.begin() + 7, b.end(), 0xFF);
    // The fill started at byte 7, so the code 107 in byte 6 is intact and the report is still
    // accepted.
    r = DecodeBackupParameterReport(Span(b));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->isdnSetUpDelay, 0);
    EXPECT_EQ(r->bootModeByte1, 0);
    EXPECT_EQ(r->bootModeByte2, 0);
    EXPECT_EQ(r->bootModeByte0, 0xFF);
    EXPECT_EQ(r->backupMode, 1); // from byte 14
    // An input level byte of 0xFF is not handed on as 255 but becomes -1.
    EXPECT_EQ(r->inputLevelCode1, -1);

    b.pop_back(); // byte 30 missing
    EXPECT_FALSE(DecodeBackupParameterReport(Span(b)));
    // The length is back at 31 bytes, which leaves the wrong code as the only ground for refusal.
    b.push_back(0);
    b[6] = 106;
    EXPECT_FALSE(DecodeBackupParameterReport(Span(b)));
}

} // namespace
} // namespace velin

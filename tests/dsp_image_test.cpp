// DSP image files cut into load telegrams.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <vector>

#include "download/dsp_image.h"

using namespace velin;

namespace {

// Byte i holds i modulo 256, so a byte's value tells its offset in files of up to 256 bytes. With
// n = 0 the file is created empty.
std::string WriteImage(const QTemporaryDir& dir, std::size_t n)
{
    const std::string path = dir.filePath("img.yb").toStdString();
    std::vector<char> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(n));
    return path;
}

} // namespace

TEST(DspImage, HundredBytesMakeTwoPiecesAtWordAddresses)
{
    QTemporaryDir dir;
    DspImageFile f;
    ASSERT_TRUE(f.Open(WriteImage(dir, 100)));
    EXPECT_EQ(f.size(), 100u);

    std::vector<std::uint8_t> piece;
    ASSERT_TRUE(f.Next(piece));
    ASSERT_EQ(piece.size(), 99u);
    EXPECT_EQ(f.address(), 0u);
    const auto first = DspLoadTelegram(kDspData, f.address(), piece);
    // The first byte is the telegram length: 0x6F = 111 = 12 header bytes + 99 data bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(first.begin() + 4, first.begin() + 12),
              (std::vector<std::uint8_t>{0x6F, 0x24, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(first.size(), 111u);
    EXPECT_EQ(first[12], 0);
    EXPECT_EQ(first.back(), 98);

    ASSERT_TRUE(f.Next(piece));
    ASSERT_EQ(piece.size(), 1u);
    // Addresses count words of three bytes: 99 / 3 = 33.
    EXPECT_EQ(f.address(), 33u);
    const auto second = DspLoadTelegram(kDspProgram, f.address(), piece);
    EXPECT_EQ(second.size(), 13u);
    EXPECT_EQ(second[4], 13);
    EXPECT_EQ(second[6], 0);
    EXPECT_EQ(second[8], 33);
    EXPECT_EQ(second[12], 99);
    EXPECT_EQ(f.sent(), 100u);

    // The end of the file is a successful call with an empty piece, not a false result.
    ASSERT_TRUE(f.Next(piece));
    EXPECT_TRUE(piece.empty());
}

TEST(DspImage, AddressIsLittleEndian)
{
    const std::vector<std::uint8_t> piece(4, 0xAA);
    const auto t = DspLoadTelegram(kDspProgram, 0x01020304, piece);
    EXPECT_EQ(std::vector<std::uint8_t>(t.begin() + 8, t.begin() + 12), (std::vector<std::uint8_t>{4, 3, 2, 1}));

}

TEST(DspImage, MissingOrEmptyFiles)
{
    QTemporaryDir dir;
    DspImageFile f;
    EXPECT_FALSE(f.Open(dir.filePath("none.pb").toStdString()));
    EXPECT_FALSE(f.Open(dir.path().toStdString())); // a folder is no image
    // An empty file opens normally, unlike a missing one.
    ASSERT_TRUE(f.Open(WriteImage(dir, 0)));
    // Filled beforehand, so the check shows that Next clears old contents.
    std::vector<std::uint8_t> p{1, 2};
    ASSERT_TRUE(f.Next(p));
    EXPECT_TRUE(p.empty());
}

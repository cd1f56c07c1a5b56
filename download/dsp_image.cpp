/*
 * Cuts a DSP image into pieces and wraps a piece into a load telegram. Next keeps the load address
 * in step with the bytes read, so the caller passes address() on with the piece it just got.
 */
#include "download/dsp_image.h"

#include <algorithm>
#include <filesystem>

namespace velin {

std::vector<std::uint8_t> DspLoadTelegram(std::uint8_t selector, std::uint32_t wordAddress,
                                          std::span<const std::uint8_t> piece)
{
    const std::size_t n = std::min(piece.size(), kDspPieceSize);
    std::vector<std::uint8_t> t(12 + n);
    // Bytes 0-3 are not looked at by the boot loader; they address it as every telegram from the PC does.
    t[0] = 7;
    t[1] = 0;
    t[2] = 3;
    t[3] = 0;
    // At most 12 + 99 = 111, so the length fits its byte.
    t[4] = static_cast<std::uint8_t>(12 + n);
    t[5] = '$';
    t[6] = selector;
    t[7] = 0;
    // Lowest byte first: 0x012345 goes out as 45 23 01 00.
    for (int i = 0; i < 4; ++i)
        t[8 + i] = static_cast<std::uint8_t>(wordAddress >> (8 * i));
    std::copy_n(piece.begin(), n, t.begin() + 12);
    return t;
}

bool DspImageFile::Open(const std::string& path)
{
    in_ = std::ifstream(path, std::ios::binary);
    sent_ = 0;
    address_ = nextAddress_ = 0;
    std::error_code ec;
    size_ = in_ ? std::filesystem::file_size(path, ec) : 0;
    if (ec)
        size_ = 0;
    // A directory may open as a stream, so it is ruled out separately.
    return static_cast<bool>(in_) && !std::filesystem::is_directory(path, ec);
}

bool DspImageFile::Next(std::vector<std::uint8_t>& piece)
{
    piece.resize(kDspPieceSize);
    in_.read(reinterpret_cast<char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
    const auto got = static_cast<std::size_t>(std::max<std::streamsize>(0, in_.gcount()));
    piece.resize(got);
    // A short last read sets eof and fail but not bad, so it still counts as a piece.
    if (in_.bad())
        return false;
    address_ = nextAddress_;
    // 99 bytes are 33 words: the pieces load at 0, 33, 66.
    nextAddress_ += static_cast<std::uint32_t>(got / 3);
    sent_ += got;
    return true;
}

} // namespace velin

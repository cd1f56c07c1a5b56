/*
 * Holds a DSP image in memory, cuts it into pieces and wraps each piece in a boot loader telegram.
 * Open starts at address 0, and Next then moves through the bytes. address() belongs to the piece
 * given last, so its telegram is built before the next call.
 */
#include "download/dsp_image.h"

#include <algorithm>
#include <utility>

#include "app/file_reader.h"
#include "download/image_file_reader.h"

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
    // The cut above keeps the length within one byte: a full piece gives 12 + 99 = 111.
    t[4] = static_cast<std::uint8_t>(12 + n);
    t[5] = '$';
    t[6] = selector;
    t[7] = 0;
    for (int i = 0; i < 4; ++i)
        t[8 + i] = static_cast<std::uint8_t>(wordAddress >> (8 * i));
    std::copy_n(piece.begin(), n, t.begin() + 12);
    return t;
}

bool DspImageFile::Open(const std::string& path)
{
    FileRead file = ReadOutsideFile(path, kMaxImageFile);
    bytes_ = std::move(file.bytes);
    size_ = bytes_.size();
    sent_ = 0;
    address_ = nextAddress_ = 0;
    return file.ok();
}

bool DspImageFile::Next(std::vector<std::uint8_t>& piece)
{
    const std::size_t from = static_cast<std::size_t>(sent_);
    const std::size_t got = std::min(kDspPieceSize, bytes_.size() - from);
    piece.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(from + got));
    address_ = nextAddress_;
    // A full piece is 99 / 3 = 33 words, so the second piece loads at 33 and the third at 66.
    nextAddress_ += static_cast<std::uint32_t>(got / 3);
    sent_ += got;
    return true;
}

} // namespace velin

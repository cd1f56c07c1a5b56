#pragma once
// DSP images of the IFE board ("pb" program and "yb" data files): plain byte streams sent in
// pieces of 99 bytes, each to a load address that counts 3-byte words.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velin {

constexpr std::size_t kDspPieceSize = 99;
// Which file a DSP load telegram carries (its byte 6).
constexpr std::uint8_t kDspProgram = 0; // "pb"
constexpr std::uint8_t kDspData = 1;    // "yb"

// Bytes 0 ... L-1 of the DSP load telegram of one piece (at most kDspPieceSize bytes; more are cut).
std::vector<std::uint8_t> DspLoadTelegram(std::uint8_t selector, std::uint32_t wordAddress,
                                          std::span<const std::uint8_t> piece);

// One DSP image file, read piece by piece.
class DspImageFile {
public:
    // Reads the whole file (a regular file up to kMaxImageFile); false when it cannot be read.
    bool Open(const std::string& path);
    std::uint64_t size() const { return size_; }
    // The next piece into piece (empty at the end of the file); the file is read already, so
    // this is always true.
    bool Next(std::vector<std::uint8_t>& piece);
    // Load address of the piece Next gave last, in 3-byte words.
    std::uint32_t address() const { return address_; }
    // Bytes handed out so far.
    std::uint64_t sent() const { return sent_; }

private:
    std::string bytes_;
    std::uint64_t size_ = 0;
    std::uint64_t sent_ = 0;
    std::uint32_t address_ = 0;
    std::uint32_t nextAddress_ = 0;
};

} // namespace velin

#pragma once
// Reading an image file piece by piece, and the directory entries of the Codec boards' files.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velin {

// The largest image file read; the boards' images are far smaller.
inline constexpr std::int64_t kMaxImageFile = 64 * 1024 * 1024;

// Opens and reads the whole file at once (a regular file up to kMaxImageFile), then hands it out.
class ImageFileReader {
public:
    // False when the file cannot be read: missing, unreadable, not a regular file or too large
    // (a Latin-1 name, as the dialog has it).
    bool Open(const std::string& latin1Path);
    // Up to n bytes; fewer at the end of the file.
    std::vector<std::uint8_t> Read(std::size_t n);
    // Exactly n bytes, or nullopt when the file ends first.
    std::optional<std::vector<std::uint8_t>> ReadExactly(std::size_t n);
    std::uint64_t size() const { return size_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
    std::uint64_t size_ = 0;
};

// The local file name of a Latin-1 name.
std::string LocalFileName(const std::string& latin1Path);

// Size of a file that ImageFileReader can read, else nullopt.
std::optional<std::uint64_t> ReadableFileSize(const std::string& path);

using DirectoryEntry = std::array<std::uint8_t, 16>;
// All 16 bytes zero.
bool IsEndEntry(const DirectoryEntry& e);
// The data that follows the entry in the file: bytes 6, 7, 8 (most significant first) when
// byte 9 is 0, else none.
std::uint32_t EntryDataLength(const DirectoryEntry& e);

} // namespace velin

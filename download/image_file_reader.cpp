/*
 * Reads a regular file forward in pieces and takes lengths out of 16-byte directory entries. Open
 * must succeed before Read yields data, and a read continues where the one before it stopped.
 */
#include "download/image_file_reader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QFile>
#include <QString>

namespace velin {

bool ImageFileReader::Open(const std::string& latin1Path)
{
    // Names are Latin-1 in the program; the file system spells them in the locale's encoding.
    const std::string path = QFile::encodeName(QString::fromLatin1(latin1Path)).toStdString();
    std::error_code ec;
    // A folder opens as a stream on Linux; it is no image file.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    in_.open(path, std::ios::binary);
    if (!in_)
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    // A size that cannot be found is no failure: size() then gives 0, so callers test it before
    // dividing by it.
    size_ = ec ? 0 : size;
    return true;
}

std::vector<std::uint8_t> ImageFileReader::Read(std::size_t n)
{
    std::vector<std::uint8_t> out(n);
    in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
    // The buffer shrinks to what really arrived, so a read at the end of the file gives an empty
    // vector.
    out.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in_.gcount())));
    return out;
}

std::optional<std::vector<std::uint8_t>> ImageFileReader::ReadExactly(std::size_t n)
{
    std::vector<std::uint8_t> out = Read(n);
    if (out.size() != n)
        return std::nullopt;
    return out;
}

std::optional<std::uint64_t> ReadableFileSize(const std::string& path)
{
    ImageFileReader r;
    if (!r.Open(path))
        return std::nullopt;
    return r.size();
}

bool IsEndEntry(const DirectoryEntry& e)
{
    return std::all_of(e.begin(), e.end(), [](std::uint8_t b) { return b == 0; });
}

std::uint32_t EntryDataLength(const DirectoryEntry& e)
{
    if (e[9] != 0)
        return 0;
    // With bytes 6 to 8 as 01 02 03 the length is 0x010203, or 66051.
    return (std::uint32_t{e[6]} << 16) | (std::uint32_t{e[7]} << 8) | e[8];
}

} // namespace velin

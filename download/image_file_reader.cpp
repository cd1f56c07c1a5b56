/*
 * Reads an image file into memory and hands it out from one running position. After Open, Read and
 * ReadExactly work on the copy only, so they can run short but not meet a file error. The free
 * functions convert names, probe sizes and decode directory entries.
 */
#include "download/image_file_reader.h"

#include <algorithm>

#include <QFile>
#include <QString>

#include "app/file_reader.h"

namespace velin {

std::string LocalFileName(const std::string& latin1Path)
{
    // Names are Latin-1 in the program; the file system spells them in the locale's encoding.
    return QFile::encodeName(QString::fromLatin1(latin1Path)).toStdString();
}

bool ImageFileReader::Open(const std::string& latin1Path)
{
    FileRead file = ReadOutsideFile(LocalFileName(latin1Path), kMaxImageFile);
    bytes_ = std::move(file.bytes);
    pos_ = 0;
    size_ = bytes_.size();
    return file.ok();
}

std::vector<std::uint8_t> ImageFileReader::Read(std::size_t n)
{
    const std::size_t take = std::min(n, bytes_.size() - pos_);
    std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                  bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + take));
    pos_ += take;
    return out;
}

// A short read still moves the position to the end, so the remaining bytes cannot be fetched after
// nullopt.
std::optional<std::vector<std::uint8_t>> ImageFileReader::ReadExactly(std::size_t n)
{
    std::vector<std::uint8_t> out = Read(n);
    if (out.size() != n)
        return std::nullopt;
    return out;
}

std::optional<std::uint64_t> ReadableFileSize(const std::string& path)
{
    const FileRead file = ProbeOutsideFile(LocalFileName(path), kMaxImageFile);
    if (!file.ok())
        return std::nullopt;
    return static_cast<std::uint64_t>(file.info.st_size);
}

bool IsEndEntry(const DirectoryEntry& e)
{
    return std::all_of(e.begin(), e.end(), [](std::uint8_t b) { return b == 0; });
}

// Bytes 6 to 8 of 00 01 20 give 0x120, that is 288 bytes.
std::uint32_t EntryDataLength(const DirectoryEntry& e)
{
    if (e[9] != 0)
        return 0;
    return (std::uint32_t{e[6]} << 16) | (std::uint32_t{e[7]} << 8) | e[8];
}

} // namespace velin

/*
 * Encodes integers and strings into a growing buffer and decodes them from a byte span that may
 * end early. Each read asks Need for its bytes before touching the position. The first failure
 * stays in status_, so later reads fail too and callers can chain them. A message that fails
 * halfway may have consumed earlier fields already, so a caller waiting for more bytes starts
 * again with a new reader at the message's first byte.
 */
#include "net/archive.h"

#include <cstring>

namespace velin {

void ArchiveWriter::WriteU8(std::uint8_t v) { buffer_.push_back(v); }

void ArchiveWriter::WriteU16(std::uint16_t v)
{
    buffer_.push_back(static_cast<std::uint8_t>(v));
    buffer_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ArchiveWriter::WriteU32(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        buffer_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ArchiveWriter::WriteBytes(std::span<const std::uint8_t> bytes)
{
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void ArchiveWriter::WriteString(const std::string& s)
{
    const std::size_t n = s.size();
    // Length 254 fits the one-byte prefix; 255 is written as FF FF 00, since a first byte of FF
    // announces the longer form. 65534 takes the seven-byte form because ReadString rejects 0xFFFE
    // as a length.
    if (n < 0xFF) {
        WriteU8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteU8(0xFF);
        WriteU16(static_cast<std::uint16_t>(n));
    } else {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(static_cast<std::uint32_t>(n));
    }
    WriteBytes({reinterpret_cast<const std::uint8_t*>(s.data()), n});
}

bool ArchiveReader::Need(std::size_t n)
{
    if (status_ != Status::Ok)
        return false;
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a huge
    // n.
    if (data_.size() - pos_ < n) {
        status_ = Status::NeedMore;
        return false;
    }
    return true;
}

bool ArchiveReader::ReadU8(std::uint8_t& v)
{
    if (!Need(1))
        return false;
    v = data_[pos_++];
    return true;
}

bool ArchiveReader::ReadU16(std::uint16_t& v)
{
    if (!Need(2))
        return false;
    v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
}

bool ArchiveReader::ReadU32(std::uint32_t& v)
{
    if (!Need(4))
        return false;
    v = 0;
    // Starts at the highest byte: 01 02 00 00 gives 0x0201, or 513.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | data_[pos_ + i];
    pos_ += 4;
    return true;
}

bool ArchiveReader::ReadI32(std::int32_t& v)
{
    std::uint32_t u = 0;
    if (!ReadU32(u))
        return false;
    v = static_cast<std::int32_t>(u);
    return true;
}

bool ArchiveReader::ReadBytes(std::span<std::uint8_t> out)
{
    if (!Need(out.size()))
        return false;
    std::memcpy(out.data(), data_.data() + pos_, out.size());
    pos_ += out.size();
    return true;
}

bool ArchiveReader::ReadString(std::string& s)
{
    std::uint8_t b = 0;
    if (!ReadU8(b))
        return false;
    std::size_t n = b;
    if (b == 0xFF) {
        std::uint16_t w = 0;
        if (!ReadU16(w))
            return false;
        n = w;
        if (w == 0xFFFE) {
            // A form no writer of ours produces (it marks wide strings elsewhere).
            status_ = Status::FormatError;
            return false;
        }
        if (w == 0xFFFF) {
            std::uint32_t d = 0;
            if (!ReadU32(d))
                return false;
            n = d;
        }
    }
    // Tested before Need, so an overlong string is a format error at once and not a reason to wait
    // for bytes.
    if (n > maxString_) {
        status_ = Status::FormatError;
        return false;
    }
    if (!Need(n))
        return false;
    s.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return true;
}

} // namespace velin

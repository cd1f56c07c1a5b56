#pragma once
// The archive encoding used on the network and in the access-list file: little-endian integers
// and strings with a 1-, 3- or 7-byte length prefix. Decoding works on a byte buffer that may
// hold only part of a message, so callers can wait for more bytes instead of blocking.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velin {

class ArchiveWriter {
public:
    void WriteU8(std::uint8_t v);
    void WriteU16(std::uint16_t v);
    void WriteU32(std::uint32_t v);
    void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // Latin-1 bytes with the shortest length prefix.
    void WriteString(const std::string& s);

    const std::vector<std::uint8_t>& Bytes() const { return buffer_; }
    std::vector<std::uint8_t> Take() { return std::move(buffer_); }

private:
    std::vector<std::uint8_t> buffer_;
};

class ArchiveReader {
public:
    enum class Status { Ok, NeedMore, FormatError };

    // maxString bounds a string's declared length, so a hostile prefix cannot make us allocate
    // or wait for gigabytes.
    explicit ArchiveReader(std::span<const std::uint8_t> data, std::size_t maxString = 65536)
        : data_(data), maxString_(maxString) {}

    bool ReadU8(std::uint8_t& v);
    bool ReadU16(std::uint16_t& v);
    bool ReadU32(std::uint32_t& v);
    bool ReadI32(std::int32_t& v);
    bool ReadBytes(std::span<std::uint8_t> out);
    bool ReadString(std::string& s);

    Status status() const { return status_; }
    bool ok() const { return status_ == Status::Ok; }
    std::size_t position() const { return pos_; }

private:
    bool Need(std::size_t n);

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::size_t maxString_;
    Status status_ = Status::Ok;
};

} // namespace velin

#pragma once
// Image file sets for the download tests, written into a folder.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace velin::test {

using Bytes = std::vector<std::uint8_t>;

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A directory entry: byte 0 = tag (tells the files apart on the line), bytes 6 ... 8 = data length.
inline Bytes Entry(std::uint8_t tag, std::uint32_t length, std::uint8_t byte9 = 0)
{
    Bytes e(16, 0);
    e[0] = tag;
    e[6] = static_cast<std::uint8_t>(length >> 16);
    e[7] = static_cast<std::uint8_t>(length >> 8);
    e[8] = static_cast<std::uint8_t>(length);
    e[9] = byte9;
    return e;
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One entry tagged 0x10 + k with dataLength bytes, the end entry and the trailer k, 0xEE.
inline Bytes DirectoryFile(int k, std::uint32_t dataLength = 3)
{
    const auto tag = static_cast<std::uint8_t>(0x10 + k);
    return Join({Entry(tag, dataLength), Bytes(dataLength, tag), Bytes(16, 0), Bytes{static_cast<std::uint8_t>(k), 0xEE}});
}

// base.0 ... base.10 as directory files and base.11 as a controller image of controllerSize bytes.
inline void WriteCodecSet(const std::string& base, std::size_t controllerSize = 10)
{
    for (int k = 0; k <= 10; ++k)
        WriteBytes(base + "." + std::to_string(k), DirectoryFile(k));
    Bytes controller(controllerSize);
    for (std::size_t i = 0; i < controllerSize; ++i)
        controller[i] = static_cast<std::uint8_t>(i * 7);
    WriteBytes(base + ".11", controller);
}

} // namespace velin::test

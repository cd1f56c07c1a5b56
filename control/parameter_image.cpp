#include "control/parameter_image.h"

#include "app/file_reader.h"

namespace velin {

std::uint8_t ParameterImage::Get(int k) const
{
    if (k < 0 || k >= kBytes || k > length)
        return 0;
    return bytes[static_cast<std::size_t>(k)];
}

int ParameterImage::Set(int k, std::uint8_t value)
{
    if (k < 0 || k >= kBytes || k > length)
        return 1;
    bytes[static_cast<std::size_t>(k)] = value;
    return 0;
}

bool ReadConfigurationFile(const std::string& path, ParameterImage& image)
{
    // Only a regular file is a configuration: a directory (an empty CfgFile names the program
    // directory) would send a stale image, a FIFO would never end. Bytes past the marker and
    // the 128 parameter bytes are not looked at.
    const FileRead file = ReadOutsideFile(path, 1 + 128, OverBound::Ignore);
    if (!file.ok())
        return false;
    image.path = path;
    if (file.bytes.empty())
        return true; // an empty file fills nothing
    // Marked: the bytes after the marker go to image bytes 0, 1, ...; unmarked: to 1, 2, ...
    const std::size_t first = static_cast<unsigned char>(file.bytes[0]) == 0xCF ? 0 : 1;
    for (std::size_t i = 1; i < file.bytes.size() && first + i - 1 < image.bytes.size(); ++i)
        image.bytes[first + i - 1] = static_cast<std::uint8_t>(file.bytes[i]);
    return true;
}

int BaudRateCode(int baud)
{
    switch (baud) {
    case 300: return 0;
    case 1200: return 1;
    case 2400: return 2;
    case 4800: return 3;
    case 9600: return 4;
    case 19200: return 5;
    case 38400: return 6;
    default: return -1;
    }
}

} // namespace velin

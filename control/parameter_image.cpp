#include "control/parameter_image.h"

#include <filesystem>
#include <fstream>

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
    // A directory opens as a stream too (an empty CfgFile names the program directory): only a
    // regular file is a configuration, or a stale image would be sent to the codec.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    image.path = path;
    char marker = 0;
    if (!in.get(marker))
        return true; // an empty file fills nothing
    const int first = static_cast<unsigned char>(marker) == 0xCF ? 0 : 1;
    char buffer[128];
    in.read(buffer, sizeof buffer);
    const std::streamsize n = in.gcount();
    for (std::streamsize i = 0; i < n && first + i < ParameterImage::kBytes; ++i)
        image.bytes[static_cast<std::size_t>(first + i)] = static_cast<std::uint8_t>(buffer[i]);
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

#pragma once
// A parameter image: the codec's operating parameters as bytes, numbered from 1, and the
// reader of the ".cfg" configuration files.

#include <array>
#include <cstdint>
#include <string>

namespace velin {

class ParameterImage {
public:
    static constexpr int kParameters = 101;
    static constexpr int kBytes = 129;

    // 0 below 0, above 128 or above the length.
    std::uint8_t Get(int k) const;
    // 1 (refused) in the same cases, else 0.
    int Set(int k, std::uint8_t value);

    std::string path;
    int length = kParameters;
    std::array<std::uint8_t, kBytes> bytes{};
};

// Reads at most 128 parameter bytes after the format byte: with the marker 0xCF they fill image
// bytes 0, 1, 2, ..., otherwise 1, 2, 3, ...; a shorter file fills fewer and leaves the rest.
// false when the file cannot be opened or is not a regular file.
bool ReadConfigurationFile(const std::string& path, ParameterImage& image);

// The codec's code for a serial speed (parameter 12), or -1 for a rate it has no code for.
int BaudRateCode(int baud);

} // namespace velin

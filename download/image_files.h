#pragma once
// The image files of each board: default base names, file names, the file dialog's filters,
// the group table of the directory files and the labels of the three progress bars.

#include <array>
#include <cstdint>
#include <string>

#include "download/download_job.h"

namespace velin {

// Which directory files a Codec board download sends.
enum class GroupFilter { All, Encoder, Decoder };

constexpr std::uint8_t kEncoderGroup = 0x80;
constexpr std::uint8_t kDecoderGroup = 0x00;
constexpr int kDirectoryFileCount = 11; // files 0 ... 10
constexpr int kControllerFile = 11;

// The group value of directory file k (0 ... 10); also the mode byte of its telegrams.
std::uint8_t FileGroup(int k);
bool FilterKeeps(GroupFilter filter, int k);
GroupFilter FilterOf(Board board); // Codec, Encoder and Decoder boards
// base + "." + k
std::string CodecFileName(const std::string& base, int k);

// The S0 board's files.
std::string S0HeaderFile(const std::string& base); // base + ".ch"
std::string S0Image1tr6File(const std::string& base); // base + ".1tr"
std::string S0ImageEdss1File(const std::string& base); // base + ".eds"

std::string DefaultBaseName(Board board, const DownloadDevice& device);
bool HasS0Interface(const DownloadDevice& device);

struct BrowseFilter {
    std::string filter;           // "Name|*.x|All Files|*.*||"
    std::string defaultExtension; // without the dot
};
BrowseFilter BrowseFilterOf(Board board);
// The path picked with "Durchsuchen" without its last extension (a dot in a folder's name is
// no extension).
std::string BaseNameFromPath(const std::string& path);

std::array<std::string, 3> BarLabels(Board board);

} // namespace velin

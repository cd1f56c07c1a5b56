#pragma once
// The IFE board: the codec's boot loader takes a DSP program and its data into RAM, and the
// loaded program then programs the flash EPROMs.

#include <cstdint>
#include <string>

#include "download/download_job.h"

namespace velin {

// Runs the whole exchange on the calling (worker) thread; true when the flash was programmed.
bool BootAndFlash(CodecLine& line, const std::string& baseName, const DownloadDevice& device,
                  DownloadReporter& reporter);

// The file suffix ("." , ".g" or ".s") a codec that answered before the download takes, from
// its device flags; and the one a boot character ('A', 'B', 'S') announces ("" for any other byte).
std::string IfeSuffix(const DownloadDevice& device);
std::string IfeSuffixOfBootCharacter(std::uint8_t c);

} // namespace velin

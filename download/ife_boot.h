#pragma once
// The IFE board: the codec's boot loader takes a DSP program and its data into RAM, and the
// loaded program then programs the flash EPROMs.

#include <string>

#include "download/download_job.h"

namespace velin {

// Runs the whole exchange on the calling (worker) thread; true when the flash was programmed.
bool BootAndFlash(CCodecLink& link, const std::string& baseName, const DownloadDevice& device,
                  DownloadReporter& reporter);

} // namespace velin

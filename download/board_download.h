#pragma once
// The Codec, Encoder and Decoder boards and the S0 board, loaded while the codec's firmware
// runs: images as ordinary telegrams through the link's send queue, the codec's answers taken
// from its receive queue. Both run on the download worker thread.

#include <string>

#include "download/download_job.h"
#include "download/image_files.h"

namespace velin {

// The directory files the filter keeps and the controller image; true when all went through.
bool DownloadCodecSet(CodecLink& link, CodecLine& line, const std::string& baseName, const DownloadDevice& device,
                      GroupFilter filter, DownloadReporter& reporter);

// The "ch" header and the images it asks for; true when the board programmed its flash.
bool DownloadS0(CodecLink& link, CodecLine& line, const std::string& baseName, DownloadReporter& reporter);

} // namespace velin

#pragma once
// The message the window shows when the codec's port did not open: "bereits belegt" only for a
// port another program holds; otherwise what happened, after the device's name.

#include <string>

#include "link/codec_link.h"

namespace velin {

std::string PortErrorText(OpenError error, const std::string& device, const std::string& reason, int baud);

} // namespace velin

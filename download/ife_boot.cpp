#include "download/ife_boot.h"

namespace velin {

bool BootAndFlash(CCodecLink&, const std::string&, const DownloadDevice&, DownloadReporter& reporter)
{
    reporter.Message("IFE Download ist in dieser Version nicht verf\xFCgbar.");
    return false;
}

} // namespace velin

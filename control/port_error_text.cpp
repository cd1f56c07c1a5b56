/*
 * Builds the message shown when a serial port cannot be opened, choosing the text by error kind.
 * The system's reason is added only for refused line settings and for the general fallback.
 */
#include "control/port_error_text.h"

#include "res/strings.h"

namespace velin {

std::string PortErrorText(OpenError error, const std::string& device, const std::string& reason, int baud)
{
    const std::string prefix = device + ": ";
    switch (error) {
    case OpenError::Busy:
        // The only text returned without the device name in front.
        return str::PortBusy;
    case OpenError::NoDevice:
        return prefix + str::PortMissing;
    case OpenError::Permission:
        return prefix + str::PortPermission;
    case OpenError::BadName:
        return prefix + str::PortBadNumber;
    case OpenError::BadRate:
        return prefix + str::Fill(str::PortBadRate, baud);
    case OpenError::LineSettings:
        return prefix + str::PortSettingsRefused + reason;
    // None shares the fallback, so the function returns a text for every value.
    case OpenError::None:
    case OpenError::Other:
        break;
    }
    return prefix + str::PortOpenFailed + reason;
}

} // namespace velin

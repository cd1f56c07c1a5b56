/*
 * Turns a typed text that Latin-1 cannot hold into a message, so a caller need only stop on
 * nullopt.
 */
#include "control/control_surface.h"

#include "control/ui_service.h"
#include "res/strings.h"

namespace velin {

std::optional<std::string> TypedTextOrRefuse(const ControlSurface& surface, UiService& ui, int id)
{
    std::optional<std::string> text = surface.TypedText(id);
    if (!text)
        ui.Message(str::TextNotLatin1);
    return text;
}

} // namespace velin

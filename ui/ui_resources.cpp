#include "ui/ui_resources.h"

#include <QtCore/QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitResourcesQrc()
{
    Q_INIT_RESOURCE(resources);
}

namespace velin {

void InitUiResources()
{
    static const bool done = (InitResourcesQrc(), true);
    (void)done;
}

} // namespace velin

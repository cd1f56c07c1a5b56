#pragma once
// The compiled-in images (res/resources.qrc). The core is a static library, so its resource
// initialiser is only linked in when something calls it: call this before loading ":/images/...".

namespace velin {

void InitUiResources();

} // namespace velin

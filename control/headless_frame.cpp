#include "control/headless_frame.h"

#include "frame/main_frame.h"

namespace velin {

std::string TextSurface::Text(int id) const
{
    const auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

bool TextSurface::IsVisible(int id) const
{
    const auto it = hidden_.find(id);
    // A control whose visibility was never set counts as visible.
    return it == hidden_.end() || !it->second;
}

HeadlessFrame::HeadlessFrame()
{
    frame_ = std::make_unique<CMainFrame>(app_, surface_, ui_, window_, clock_, [](int) {});
}

// Defined here because destroying the unique_ptr needs the complete CMainFrame.
HeadlessFrame::~HeadlessFrame() = default;

} // namespace velin

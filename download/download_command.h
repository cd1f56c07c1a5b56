#pragma once
// The main frame's command "Software Download": the dialog owns the link while it is open, and
// the frame builds a new link afterwards.

namespace velin {

class CMainFrame;

void OpenDownloadDialog(CMainFrame& frame);
// Only an instance that holds its own port without sharing it loads firmware.
bool DownloadMenuEnabled(const CMainFrame& frame);

} // namespace velin

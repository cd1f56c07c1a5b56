#pragma once
// The command "Software Download": the dialog owns the serial line while it is open, lent by
// the part that holds it, which takes it back afterwards.

namespace velin {

struct CodecStatus;
class CodecConnection;
class CurrentLink;
class DownloadDialogs;
class MessageBoxes;
class SerialLineLoan;

struct DownloadCommandParts {
    const CurrentLink& links;
    SerialLineLoan& loan;
    MessageBoxes& boxes;
    DownloadDialogs& dialogs;
    const CodecStatus& status;
    const CodecConnection& connection;
};

void OpenDownloadDialog(const DownloadCommandParts& parts);
// Only an instance that holds its own port without sharing it loads firmware.
bool DownloadMenuEnabled(const CodecConnection& connection);

} // namespace velin

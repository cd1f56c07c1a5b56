#pragma once
// The one way a file from outside (phone book, IP.ADR, settings, BootModes.ftr, configuration
// files, download images, simulator scripts) is read: a regular file only, opened without
// blocking, up to a size bound that fits its format. A FIFO, a device, a folder or a link to
// /dev/zero is refused at once instead of hanging the program or filling its memory.

#include <cstdint>
#include <string>

#include <sys/stat.h>

namespace velin {

enum class FileReadStatus { Ok, Missing, NotRegular, TooLarge, Unreadable };

// What is beyond the bound: refused as TooLarge, or ignored (only the first bytes count).
enum class OverBound { Refuse, Ignore };

struct FileRead {
    FileReadStatus status = FileReadStatus::Missing;
    int error = 0;          // errno for Missing and Unreadable
    std::string bytes;      // the contents when Ok
    struct stat info {};    // the opened file's status when it could be opened
    bool ok() const { return status == FileReadStatus::Ok; }
};

// Reads the whole file, at most maxBytes of it.
FileRead ReadOutsideFile(const std::string& path, std::int64_t maxBytes, OverBound over = OverBound::Refuse);

// Opens and checks the file as ReadOutsideFile does without reading it: Ok with info.st_size.
FileRead ProbeOutsideFile(const std::string& path, std::int64_t maxBytes);

// Why a read failed, in German or the system's words (Latin-1); empty when it worked.
std::string FileReadReason(const FileRead& read);

// The system's description of errno e, Latin-1.
std::string SystemErrorText(int e);

} // namespace velin

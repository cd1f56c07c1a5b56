#pragma once
// CMsg, the network message: a telegram with its text, close flag and kind in the archive encoding.

#include "link/telegram.h"
#include "net/archive.h"

namespace velin {

// Archive order: close flag (16 bits), text, kind (32 bits), pause (32 bits), the telegram buffer.
void SerializeMsg(ArchiveWriter& ar, const TelegrammTyp& t);
// False on a short or damaged archive; t is then not to be used.
bool DeserializeMsg(ArchiveReader& ar, TelegrammTyp& t);

} // namespace velin

/*
 * Writes and reads a message's base fields in one fixed order, which both directions must share,
 * as no tags separate them.
 */
#include "net/msg.h"

namespace velin {

void CMsg::Serialize(ArchiveWriter& ar) const
{
    ar.WriteU16(static_cast<std::uint16_t>(closeFlag));
    ar.WriteString(text);
    ar.WriteI32(kind);
}

bool CMsg::Serialize(ArchiveReader& ar)
{
    std::uint16_t flag = 0;
    if (!ar.ReadU16(flag) || !ar.ReadString(text) || !ar.ReadI32(kind))
        return false;
    closeFlag = flag;
    return true;
}

} // namespace velin

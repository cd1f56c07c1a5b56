/*
 * Writes and reads a telegram's fields in one fixed order, with no tags to tell them apart, so
 * both functions must change together.
 */
#include "net/msg.h"

namespace velin {

void SerializeMsg(ArchiveWriter& ar, const TelegrammTyp& t)
{
    ar.WriteU16(static_cast<std::uint16_t>(t.closeFlag));
    ar.WriteString(t.text);
    ar.WriteI32(t.kind);
    ar.WriteU32(t.pause);
    ar.WriteBytes(t.bytes);
}

bool DeserializeMsg(ArchiveReader& ar, TelegrammTyp& t)
{
    std::uint16_t flag = 0;
    if (!ar.ReadU16(flag) || !ar.ReadString(t.text) || !ar.ReadI32(t.kind))
        return false;
    t.closeFlag = flag;
    return ar.ReadU32(t.pause) && ar.ReadBytes(t.bytes);
}

} // namespace velin

#pragma once
// CMsg: the serialisable message base shared by telegrams and the network messages.

#include <cstdint>
#include <string>

#include "net/archive.h"

namespace velin {

enum class MsgKind : std::int32_t { Control = 0, Telegram = 1, Information = 2 };

class CMsg {
public:
    virtual ~CMsg() = default;

    // Archive order: close flag (16 bits), text, kind (32 bits).
    virtual void Serialize(ArchiveWriter& ar) const;
    virtual bool Serialize(ArchiveReader& ar);

    std::string text;          // Latin-1
    int closeFlag = 0;
    std::int32_t kind = 0;
};

} // namespace velin

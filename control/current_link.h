#pragma once
// The frame's link as it is now: it comes and goes with each connection set-up, so a
// subsystem asks for it at each use instead of keeping it.

namespace velin {

class CodecLink;
class CCodecLink;

class CurrentLink {
public:
    // The link telegrams go through: the serial link, or the sharing client's; null while none.
    virtual CodecLink* link() const = 0;
    // The serial link itself (own port, also as a server); null for a client.
    virtual CCodecLink* serialLink() const = 0;

protected:
    ~CurrentLink() = default;
};

} // namespace velin

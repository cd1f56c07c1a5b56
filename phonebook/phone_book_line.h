#pragma once
// Status 105: one line of the codec's phone book. The line is read within the telegram only, so
// a name or text without its zero ends at the telegram's end. Lines of the reserved names go to
// the stores that own them (call buttons, access numbers, TTL numbers, the backup number), every
// other line to the device phone book. One router, so that each line takes exactly one path.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/frame_observer.h"
#include "control/status_record.h"

namespace velin {

struct PhoneBookLine {
    static constexpr std::uint8_t kListEntry = 7;
    static constexpr std::uint8_t kEndOfList = 8;
    static constexpr std::uint8_t kPrefix = 0;   // 1 ... 6: number 1 ... 6

    std::uint8_t kind = 0;     // byte 7; a value other than 0 ... 8 means "no such entry"
    std::uint8_t slotByte = 0; // byte 8: slot + 1 (1 ... 10), 0 = no slot
    std::string name;          // Latin-1, from byte 9 up to its zero
    std::string text;          // after the name's zero: the prefix or number (kinds 0 ... 6)

    bool IsNumber() const { return kind >= 1 && kind <= 6; }
    bool IsField() const { return kind <= 6; }
    // The configuration slot 0 ... 9 the line names, or -1 (byte 8 outside 1 ... 10).
    int SlotIndex() const { return slotByte >= 1 && slotByte <= 10 ? slotByte - 1 : -1; }
};

// nullopt for a telegram shorter than 9 bytes or one whose byte 6 is not 0x69.
std::optional<PhoneBookLine> ParsePhoneBookLine(StatusBytes b);

// A store for lines of some reserved names (compare names without regard to case).
class PhoneBookLineSink {
public:
    enum class Use {
        NotMine,   // not one of this store's names
        Only,      // taken; the line goes nowhere else
        AlsoDetail // taken, and the device phone book's detail entry gets it too ("b call")
    };
    virtual ~PhoneBookLineSink() = default;
    virtual Use TakeLine(const PhoneBookLine& line) = 0;
};

class PhoneBookLineRouter : public FrameObserver {
public:
    // Sinks are asked in the order they were added; they must outlive the router or leave it.
    void AddSink(PhoneBookLineSink& sink);
    void RemoveSink(PhoneBookLineSink& sink);
    // The device phone book: list lines (kinds 7, 8) and the field lines no sink kept to itself.
    void SetDevicePhoneBook(std::function<void(const PhoneBookLine&)> handler) { device_ = std::move(handler); }

    // Kinds 7 and 8 go to the device phone book only; the others to the first sink that takes
    // them, then to the device phone book unless that sink kept them.
    void Route(const PhoneBookLine& line);
    void OnPhoneBookLine(StatusBytes b) override;

private:
    std::vector<PhoneBookLineSink*> sinks_;
    std::function<void(const PhoneBookLine&)> device_;
};

} // namespace velin

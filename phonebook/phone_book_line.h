#pragma once
// Lines of the codec's phone book (status 105). Lines of the reserved names go to
// the stores that own them (call buttons, access numbers, TTL numbers, the backup number), every
// other line to the device phone book. One router, so that each line takes exactly one path.

#include <functional>
#include <vector>

#include "control/frame_observer.h"
#include "control/phone_book_report.h"

namespace velin {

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
    void OnPhoneBookLine(const PhoneBookLine& line) override { Route(line); }

private:
    std::vector<PhoneBookLineSink*> sinks_;
    std::function<void(const PhoneBookLine&)> device_;
};

} // namespace velin

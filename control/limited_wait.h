#pragma once
// The shared wait dialog with its limit, which the poll cycle watches: past the limit it closes
// and the observers hear OnWaitLimitPassed.

#include <string>

namespace velin {

class LimitedWait {
public:
    virtual void ShowWait(const std::string& text, int limitMs) = 0;
    virtual void CloseWait() = 0;

protected:
    ~LimitedWait() = default;
};

} // namespace velin

#pragma once
// The outcome of opening, reading or writing something: it worked, or why not.

#include <string>
#include <utility>

namespace velin {

class IoResult {
public:
    IoResult() = default; // it worked
    static IoResult Failure(std::string reason) { return IoResult(std::move(reason)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Why it failed, in German or the system's words (Latin-1); empty when it worked.
    const std::string& reason() const { return reason_; }

private:
    explicit IoResult(std::string reason) : failed_(true), reason_(std::move(reason)) {}

    bool failed_ = false;
    std::string reason_;
};

} // namespace velin

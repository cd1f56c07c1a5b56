#pragma once
// The status block, decoded once: the status telegrams and extension reports that describe the
// codec (identity, rates, modes, sync, numbers, charges), decoded into CodecStatus and nothing
// else. The frame acts on what changed; the status presenter turns the record into panel texts.
//
// A code with a fixed layout is ignored as a whole when the telegram is shorter than its last
// byte (a missing byte would change the meaning of the rest); the extension list report (27) is
// read as far as it goes. No decoder reads a byte at or beyond L.

#include <cstdint>

#include "control/status_record.h"
#include "link/telegram.h"

namespace velin {

// Bytes 0 ... L-1 of a telegram (never beyond the buffer).
StatusBytes TelegramBytes(const TelegrammTyp& t);

struct StatusBlockChange {
    bool decoded = false;              // the telegram was a report of the block and was taken
    bool deviceTypeChanged = false;    // status 28 with a new device type: rows and LEDs follow
    bool codingSettingChanged = false; // coding setting (extension code 24): the receive rows follow
    bool modesChanged = false;         // sync, mode or sample rate may have changed
};

// Status 21, 28, 29, 56, 80, 82 and 107; b ends at L.
StatusBlockChange DecodeStatusBlock(CodecStatus& st, StatusBytes b);
// An extension report (type 0xA5) for the codec's unit address; b ends at L.
StatusBlockChange DecodeExtensionBlock(CodecStatus& st, StatusBytes b);

// The link is lost: the coding values go back to what they are before the codec's first report.
void ForgetCodingValues(CodecStatus& st);

// The length a status code with a fixed layout needs: one past its last byte. 0 = no fixed
// layout (read as far as it goes, or handed on whole).
std::size_t FixedStatusLength(std::uint8_t code);

int DeviceFlagsFromTypeByte(std::uint8_t r);
// Text of a fixed field: bytes from 'at' up to the first zero, at most maxChars, never past b.
std::string FieldText(StatusBytes b, std::size_t at, std::size_t maxChars);

} // namespace velin

#pragma once
// The codec's status record: what the codec last reported, decoded in control/status_block.cpp
// and read by the panel's presenter, the About box, the dialogs, the download and velinctl.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "control/parameter_image.h"

namespace velin {

// A received telegram as its decoders see it: bytes 0 ... L-1, so that index = byte number and
// size() = L. Nothing beyond the telegram is reachable through it.
using StatusBytes = std::span<const std::uint8_t>;

// The backup-parameter report (status 107): byte 7 + n carries device parameter n. The backup,
// access-number, TTL, boot-mode and configuration dialogs show and edit these values.
struct BackupParameterReport {
    std::uint8_t bootModeByte0 = 0;     // byte 14, boot-mode byte 0: bits 0x44 = 2 Mbit/s backup
    std::uint8_t bootModeByte1 = 0;     // byte 11 (0xFF read as 0), boot-mode byte 1: bit 0 TTL backup,
                                        // bit 1 access protection, bit 2 TTL dialling
    std::uint8_t bootModeByte2 = 0;     // byte 30 (0xFF read as 0), boot-mode byte 2: bit 1 X.21 backup
    std::uint8_t standardSlot = 0;      // byte 23: the configuration slot the codec starts with
    std::uint8_t maxBackupHours = 0;    // byte 21: maximum backup time, hours
    std::uint8_t alarmCheckSeconds = 0; // byte 22: alarm check interval, seconds
    std::uint8_t isdnSetUpDelay = 0;    // byte 9 (0xFF read as 0): ISDN call set-up delay, seconds
    std::uint8_t backupLockMinutes = 0; // byte 10: lock time before a new backup, minutes
    std::uint8_t maxBackupAttempts = 0; // byte 12: maximum number of backup attempts
    int inputLevelCode1 = -1;           // byte 7: command-channel input level as list index, -1 unknown
    int inputLevelCode2 = -1;           // byte 8: command-channel output level
    int accessProtection = 0;           // bit 1 of bootModeByte1
    int backupMode = 0;                 // TTL, 2 Mbit/s or X.21 backup on
    int ttlDialling = 0;                // bit 2 of bootModeByte1
};

struct CodecStatus {
    // Device identity (status 28, 56; extension reports 56, 80)
    int deviceFlags = 0;
    int previousDeviceFlags = -1;       // the last value that changed the panel layout
    std::uint8_t versionIfeMajor = 0, versionIfeMinor = 0;
    std::uint8_t versionS0Major = 0, versionS0Minor = 0; // 0.0 without an S0 interface
    std::string codecSoftware;          // up to 10 characters
    std::uint8_t codecUnitVersion = 0;  // extension report 56, byte 109
    std::uint8_t extensionByte10 = 5;   // extension report 80
    std::uint8_t unitAddress = 129;     // address of extension telegrams
    int unitPresent = 0;

    // Coding, modes and synchronisation (status 21, 29; extension reports)
    std::uint8_t sendSampleRate = 0xFF, receiveSampleRate = 0xFF;
    std::uint8_t sendMode = 0xFF, receiveMode = 0xFF;
    std::uint8_t codingSetting = 0;     // 5 bits
    int sendSync = 0;
    int receiveSync = 0;
    int noReceiveAudio = 1;
    std::uint8_t stateFlags = 0;
    // Status 21: total, audio, CMD and LSD rate of each direction in kBit/s, as last reported.
    std::array<double, 4> sendRates{}, receiveRates{};
    int sendCmdCoding = -1, receiveCmdCoding = -1; // status 21 bytes 19 and 32; -1 before any report
    bool alarm = false;                 // status 29: byte 8 set or no send sync; the caption alerts
    int reportedConfiguration = -1;     // status 29 byte 29: the slot the codec runs, 0 ... 10; -1 none
    std::uint8_t loopMode = 0;
    std::string prefixText;             // up to 7 characters
    int outgoingSetUp = 1;

    // Numbers and charges (status 80, 82)
    std::array<std::string, 6> numbers; // up to 9 characters each
    int chargeUnit = 12;                // price of one charge unit in hundredths
    std::string currency;               // up to 3 characters

    BackupParameterReport backupReport; // status 107
    ParameterImage codecImage;          // parameter n (1 ... 101) as the codec last reported it
};

} // namespace velin

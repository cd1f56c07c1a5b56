#pragma once
// What the stores of the device parameters (access protection and TTL numbers, backup
// parameters) work with: the settings and records they read, where they note what they sent,
// the senders and the wait of their fetches, their dialogs, the current link for the write's queue marker, and the device phone
// book that writes their entries.

namespace velin {

struct AppContext;
struct CodecStatus;
class ConfigurationSwitch;
class CurrentLink;
class DevicePhoneBook;
class LimitedWait;
class ParamsDialogs;
class SentSettings;
class TelegramSender;

struct DeviceParameterParts {
    AppContext& app;
    const CodecStatus& status;
    SentSettings& sent;
    const ConfigurationSwitch& configurations;
    TelegramSender& sender;
    LimitedWait& wait;
    ParamsDialogs& dialogs;
    const CurrentLink& links;
    DevicePhoneBook& devicePhoneBook;
};

} // namespace velin

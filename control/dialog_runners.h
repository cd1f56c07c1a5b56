#pragma once
// The subsystems' dialog runners the frame hands on. A runner left null is one whose dialogs
// answer "cancelled" (a frame without a window).

namespace velin {

class PhoneBookDialogs;
class ParamsDialogs;
class SettingsDialogs;
class DownloadDialogs;
class AccessListDialogs;

struct DialogRunners {
    PhoneBookDialogs* phoneBook = nullptr;
    ParamsDialogs* params = nullptr;
    SettingsDialogs* settings = nullptr;
    DownloadDialogs* download = nullptr;
    AccessListDialogs* accessList = nullptr;
};

} // namespace velin

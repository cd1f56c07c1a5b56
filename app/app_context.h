#pragma once
// Process-wide values chosen at start-up from the command line.

#include <string>

#include "app/instances.h"
#include "app/profile.h"

namespace velin {

struct AppContext {
    std::string settingsPath;
    std::string helpPath;          // the operator's guide: programDirectory/help, the source tree or the installed copy
    std::string programDirectory;  // without a trailing '/'
    int instanceNumber = 1;
    int instanceCount = 1;
    int fullMenu = 1;
    int lvSwitch = 0;
    int rpkSwitch = 0;
    Profile profile;               // the chosen settings file
};

// The one context of the running program (tests may fill their own and pass it around).
AppContext& App();

// The outcome of the start-up steps that need no window. When ok is false the caller shows
// message (Latin-1) in a message box and ends the program; a notice (Latin-1) is shown and the
// program goes on.
struct StartupResult {
    bool ok = true;
    std::string message;
    std::string notice;
};

// Checks that a socket can be created, chooses the program directory and changes into it (files
// opened by bare name lie there), reads the command line into ctx, makes the chosen settings file
// ctx.profile and starts the further instances of /A<n> through launch. The default profile's
// folder is made when missing; a settings file named on the command line in a folder that does
// not exist is refused.
StartupResult InitApplication(int argc, char** argv, AppContext& ctx, const Launcher& launch = LaunchDetached);

} // namespace velin

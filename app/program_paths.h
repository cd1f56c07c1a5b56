#pragma once
// Where the program keeps its files.
//
// The program directory holds the configuration files, the phone book, the access list and the
// settings files of the instances. It is ROZADEDIZ_HOME when that is set; else the executable's
// directory when it is writable and not an installed bin directory (a build tree, a portable
// folder); else the user's data directory (~/.local/share/rozadediz), created on demand and
// seeded from the installed share/rozadediz with the files it is missing.

#include <string>
#include <vector>

#include "app/language.h"

namespace velin {

// The running program file (/proc/self/exe; argv0 made absolute when that cannot be read).
std::string ExecutablePath(const char* argv0 = nullptr);

// The choice itself, with its inputs spelt out. shareDirectory may be empty (nothing to seed).
std::string ChooseProgramDirectory(const std::string& homeOverride, const std::string& executableDirectory,
                                   const std::string& userDirectory, const std::string& shareDirectory);
// The choice from the environment and the running executable.
std::string ProgramDirectory(const std::string& executableDirectory);

// Where installed shared files may lie: beside the executable (../share/rozadediz), then the
// system's data directories. Only directories that exist.
std::vector<std::string> ShareDirectories(const std::string& executableDirectory);

// Copies every file of from (recursively) that to lacks; never replaces a file. Returns the
// number of files copied.
int SeedDirectory(const std::string& from, const std::string& to);

// $XDG_CONFIG_HOME/rozadediz/rozadediz.ini (~/.config/rozadediz/rozadediz.ini by default).
std::string DefaultProfilePath();

// The operator's guide: programDirectory/help, the source tree's res/help when run from a
// build tree, or the installed copy. When none exists, the path in the program directory.
std::string FindHelpPath(const std::string& programDirectory, const std::string& executableDirectory,
                         Language language = Language::German);

} // namespace velin

#pragma once
// The start-up command line: which settings file, which instance, which menu variant.
//
// The rules were made for one command-line string with '/' switches and '\' in paths. On argv
// a token is a switch when it begins with '/' and holds no further '/' ("/A3", "/i2", "/LV",
// "/RPKBT", "/x", "/"); any other token is text, and a '/' inside it is a path separator.
//   - "/LV" or "/lv", "/RPKBT" or "/rpkbt" at the start of any switch set their flag.
//   - Only the first switch is examined for A and I; it is read together with the tokens after
//     it joined by single spaces, so "/i2 3" and "/i2" "3" mean the same.
//   - Without any switch, the tokens joined by single spaces are the text: after a '|' the
//     settings path follows (reduced menu); a text holding a '/' is a path used as it stands;
//     a bare name lies in the program directory; no text means the default profile.

#include <string>
#include <vector>

namespace velin {

// The name of the settings file in the program directory; instance k uses "rozadediz_k.ini".
inline constexpr char kDefaultProfileName[] = "rozadediz.ini";

struct StartOptions {
    std::string settingsPath;
    int fullMenu = 1;
    int lvSwitch = 0;
    int rpkSwitch = 0;
    int instanceNumber = 1;
    int instanceCount = 1;
    // One argument list per further instance to start ({"/i2", "3"}, {"/i3", "3"} for /A3).
    std::vector<std::vector<std::string>> instancesToStart;
};

bool IsSwitchToken(const std::string& token);

// args are argv[1] ... argv[argc - 1]; programDirectory has no trailing '/';
// defaultProfilePath is the profile used when the command line names none.
StartOptions ParseCommandLine(const std::vector<std::string>& args, const std::string& programDirectory,
                              const std::string& defaultProfilePath);

// Makes a chosen settings path absolute, so that it still names the same file after the
// program has changed into its program directory: a relative path with a '/' is taken from
// the directory the program was started in, a bare name (only "x|name" gives one) lies beside
// the default profile, as the system resolves a profile given without a directory.
std::string ResolveSettingsPath(const std::string& path, const std::string& launchDirectory,
                                const std::string& defaultProfileDirectory);

// Options that print something and end the program instead of starting it. A token beginning
// with "--" is never a settings file.
struct InfoRequest {
    enum Kind { None, Help, Version, Unknown } kind = None;
    std::string option;  // the unknown option
};
// "-h" or "--help" and "--version" anywhere; else the first other token beginning with "--".
InfoRequest FindInfoRequest(const std::vector<std::string>& args);
// The usage printed for --help (and, after a message, for an unknown option).
std::string UsageText();

} // namespace velin

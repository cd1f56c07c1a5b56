/*
 * Turns the argument list into StartOptions without touching the disk. ParseCommandLine looks
 * through all tokens for the flags and the first switch, then hands the joined text to either
 * ApplyText or ApplySwitch, which choose the settings path. That path may still be relative, so
 * ResolveSettingsPath has to complete it while the launch directory is known. FindInfoRequest is a
 * separate pass over such a list for the options that only print something.
 */
#include "app/command_line.h"

#include "app/text.h"

namespace velin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Join(const std::vector<std::string>& args, std::size_t from)
{
    std::string s;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (i > from)
            s += ' ';
        s += args[i];
    }
    return s;
}

// Cuts the default name at its first dot and puts the number in between: k = 2 gives
// "rozadediz_2.ini".
std::string InstanceProfileName(int k)
{
    const std::string name = kDefaultProfileName;
    return name.substr(0, name.find('.')) + "_" + std::to_string(k) + ".ini";
}

// Settings from text without switches.
void ApplyText(const std::string& text, const std::string& programDirectory, const std::string& defaultProfilePath,
               StartOptions& o)
{
    if (text.empty()) {
        o.settingsPath = defaultProfilePath;
    } else if (const std::size_t bar = text.find('|'); bar != std::string::npos) {
        o.fullMenu = 0;
        // The first bar splits, so "a|b|c" gives the path "b|c"; the text before the bar is
        // dropped.
        o.settingsPath = text.substr(bar + 1);
        // "x|" names no file; settings that could never be saved would be lost silently.
        if (o.settingsPath.empty())
            o.settingsPath = defaultProfilePath;
    } else if (text.find('/') != std::string::npos) {
        // May be relative, such as "sub/x.ini"; ResolveSettingsPath adds the launch directory
        // later.
        o.settingsPath = text;
    } else {
        o.settingsPath = programDirectory + "/" + text;
    }
}

// The first switch, read with the rest of the command line after it.
void ApplySwitch(const std::string& rest, const std::string& programDirectory, const std::string& defaultProfilePath,
                 StartOptions& o)
{
    // rest begins with the '/' of the first switch. A lone "/" gives '\0' here and ends in the
    // last branch, with the default profile.
    const char kind = rest.size() > 1 ? rest[1] : '\0';
    const bool hasDigit = rest.size() > 2 && IsDigit(rest[2]);
    // One digit is read, so "/A12" acts as "/A1" and 9 is the highest number.
    const int digit = hasDigit ? rest[2] - '0' : 1;  // "/A" or "/I" without a digit: as /A1, /I1

    if (kind == 'A' || kind == 'a') {
        const int n = digit < 1 ? 1 : digit;  // /A0 would leave no instance at all
        o.settingsPath = programDirectory + "/" + kDefaultProfileName;
        o.instanceNumber = 1;
        o.instanceCount = n;
        // This process is instance 1, so the list starts at 2 and stays empty for n = 1. Each pair
        // comes back through ParseCommandLine in the new process, where "/i2" and "3" are joined
        // to "/i2 3".
        for (int i = 2; i <= n; ++i)
            o.instancesToStart.push_back({"/i" + std::to_string(i), std::to_string(n)});
    } else if (kind == 'I' || kind == 'i') {
        if (digit <= 1) {
            o.instanceNumber = 1;
            o.settingsPath = programDirectory + "/" + kDefaultProfileName;
        } else {
            o.instanceNumber = digit;
            o.settingsPath = programDirectory + "/" + InstanceProfileName(digit);
        }
        // In "/i2 3" the count stands at index 4, after the slash, the letter, the digit and the
        // blank. Without it instanceCount keeps its default of 1.
        if (hasDigit && rest.size() > 4 && IsDigit(rest[4]))
            o.instanceCount = rest[4] == '0' ? 1 : rest[4] - '0';
    } else {
        // "/LV" and "/RPKBT" as first switch also end here; their flags are already set. Whatever
        // follows is not examined for a file or an instance: "/LV /A3" starts no further
        // instances.
        o.settingsPath = defaultProfilePath;
        o.instanceNumber = 1;
    }
}

} // namespace

bool IsSwitchToken(const std::string& token)
{
    // The search begins at index 1 to skip the leading slash: "/A3" is a switch, "/home/x.ini" is
    // text, but "/x.ini" directly under the root counts as a switch.
    return !token.empty() && token[0] == '/' && token.find('/', 1) == std::string::npos;
}

StartOptions ParseCommandLine(const std::vector<std::string>& args, const std::string& programDirectory,
                              const std::string& defaultProfilePath)
{
    StartOptions o;
    // args.size() stands for "no switch found", since no valid index can equal it.
    std::size_t firstSwitch = args.size();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& t = args[i];
        if (!IsSwitchToken(t))
            continue;
        if (firstSwitch == args.size())
            firstSwitch = i;
        // Tested for every switch, not just the first, so "/A2 /LV" sets the flag too. The prefix
        // must be all upper or all lower case; "/Lv" does not match.
        if (t.starts_with("/LV") || t.starts_with("/lv"))
            o.lvSwitch = 1;
        if (t.starts_with("/RPKBT") || t.starts_with("/rpkbt"))
            o.rpkSwitch = 1;
    }

    if (firstSwitch == args.size())
        ApplyText(std::string(Trim(Join(args, 0))), programDirectory, defaultProfilePath, o);
    else
        ApplySwitch(Join(args, firstSwitch), programDirectory, defaultProfilePath, o);
    return o;
}

std::string ResolveSettingsPath(const std::string& path, const std::string& launchDirectory,
                                const std::string& defaultProfileDirectory)
{
    if (path.empty() || path[0] == '/')
        return path;
    // "conf/a.ini" launched from "/home/u" becomes "/home/u/conf/a.ini".
    if (path.find('/') != std::string::npos)
        return launchDirectory + "/" + path;
    return defaultProfileDirectory + "/" + path;
}

InfoRequest FindInfoRequest(const std::vector<std::string>& args)
{
    InfoRequest found;
    for (const std::string& t : args) {
        // Help returns at once and so wins over everything. A version request replaces an unknown
        // option found earlier, while an unknown option is kept only if nothing was found before:
        // "--foo --version" gives Version, "--foo --bar" reports "--foo".
        if (t == "-h" || t == "--help")
            return {InfoRequest::Help, {}};
        if (t == "--version")
            found = {InfoRequest::Version, {}};
        else if (t.starts_with("--") && found.kind == InfoRequest::None)
            found = {InfoRequest::Unknown, t};
    }
    return found;
}

std::string UsageText()
{
    return "Usage: rozadediz [SWITCH...] [SETTINGS-FILE]\n"
           "       rozadediz 'TEXT|SETTINGS-FILE'\n"
           "Controls one VELIN audio codec over RS-232.\n"
           "\n"
           "  SETTINGS-FILE  a path with '/' is used as it stands (relative to the current\n"
           "                 directory); a bare name lies in the program directory. Without\n"
           "                 one: ~/.config/rozadediz/rozadediz.ini ($XDG_CONFIG_HOME)\n"
           "  'TEXT|FILE'    FILE as the settings file, with the reduced menu\n"
           "  /A<n>          start n instances; each uses rozadediz.ini, rozadediz_2.ini, ...\n"
           "                 in the program directory\n"
           "  /I<k> [<n>]    be instance k of n (settings file rozadediz_<k>.ini)\n"
           "  /LV            menu variant 212: no wait dialog during a call set-up\n"
           "  /RPKBT         menu variant 214 with the backup test\n"
           "  -h, --help     print this text and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "Only the first switch chooses the settings file and the instance. The program\n"
           "directory is $ROZADEDIZ_HOME, else the program's folder when it is writable, else\n"
           "~/.local/share/rozadediz.\n";
}

} // namespace velin

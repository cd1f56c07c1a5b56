#pragma once
// Every section, key and default of the settings file, as small typed functions on a Profile.
// No value is kept here: each call asks the Profile, which reads the file again whenever it has
// changed, so an edit by the operator or by another instance is seen at the next read.

#include <array>
#include <optional>
#include <string>

#include "app/network_role.h"
#include "app/profile.h"

namespace velin::settings {

// Section names.
inline constexpr char kSettings[] = "Settings";
inline constexpr char kConfig[] = "CONFIG";
inline constexpr char kTtl[] = "TTL01";
inline constexpr char kPorts[] = "Ports";
inline constexpr char kExtended[] = "Extended";
inline constexpr char kShutDown[] = "ShutDown";

// Key names (the numbered ones take their number as a suffix: CfgName1 ... CfgName10).
inline constexpr char kChargeUnit[] = "ChargeUnit";
inline constexpr char kExpand[] = "Expand";
inline constexpr char kMainX[] = "MainX";
inline constexpr char kMainY[] = "MainY";
inline constexpr char kTitle[] = "TITLE";
inline constexpr char kPreLoad[] = "PreLoad";
inline constexpr char kTelBook[] = "TelBook";
inline constexpr char kCfgName[] = "CfgName";
inline constexpr char kCfgFile[] = "CfgFile";
inline constexpr char kTtlName[] = "TTLName";
inline constexpr char kCodecPort[] = "Codec1Port";
inline constexpr char kCodecRate[] = "Codec1Rate";
inline constexpr char kCodecParity[] = "Codec1Parity";
inline constexpr char kNetwork[] = "Network";
inline constexpr char kServer[] = "Server";
inline constexpr char kAddress[] = "Address";
inline constexpr char kUseCfgsOnVelin[] = "UseCfgsOnVelin";
inline constexpr char kCloseConnOnExit[] = "CloseConnOnExit";
inline constexpr char kCallLog[] = "CallLog";
inline constexpr char kNotify[] = "Notify";
inline constexpr char kMetrics[] = "Metrics";
inline constexpr char kLanguage[] = "Language";
inline constexpr char kEnabled[] = "Enabled";
inline constexpr char kTime[] = "Time";

// Defaults.
inline constexpr int kDefaultChargeUnit = 12;
inline constexpr char kDefaultTitle[] = "VELIN Rozadediz";
inline constexpr char kDefaultTelBook[] = "velin.nrs";
inline constexpr char kDefaultPort[] = "COM1:";
inline constexpr char kDialogDefaultPort[] = "COM1";
inline constexpr int kDefaultRate = 9600;
inline constexpr int kDefaultParity = 1;
inline constexpr int kDefaultShutDownSeconds = 60;
// The shut-down time is at most a day: in milliseconds, with a countdown step added, it stays
// far from the end of an int.
inline constexpr int kMaxShutDownSeconds = 24 * 60 * 60;
inline constexpr int kConfigCount = 10;
inline constexpr int kTableSize = 11;  // configuration n at index n - 1; index 10 stays empty
inline constexpr int kTtlCount = 8;

// Flags (Expand, PreLoad, Network, Server, ...) are on only when the stored value is 1;
// their setters write 1 or 0.

// [Settings]
int ChargeUnit(const Profile& p);
bool Expand(const Profile& p);
bool SetExpand(Profile& p, bool expanded);
int MainX(const Profile& p);
int MainY(const Profile& p);
bool SetMainPosition(Profile& p, int x, int y);
std::string Title(const Profile& p);
bool SetTitle(Profile& p, const std::string& title);
bool PreLoad(const Profile& p);
std::string TelBook(const Profile& p);
bool SetTelBook(Profile& p, const std::string& file);

// [CONFIG]: n is 1 ... 10; other numbers give "" and write nothing.
std::string DefaultCfgName(int n);
std::string DefaultCfgFile(int n);
std::string CfgName(const Profile& p, int n);
std::string CfgFile(const Profile& p, int n);
bool SetCfgName(Profile& p, int n, const std::string& name);
bool SetCfgFile(Profile& p, int n, const std::string& file);

struct ConfigTables {
    std::array<std::string, kTableSize> names;
    std::array<std::string, kTableSize> files;
};
ConfigTables LoadConfigTables(const Profile& p);

// [TTL01]: n is 1 ... 8.
std::string TtlName(const Profile& p, int n);
bool SetTtlName(Profile& p, int n, const std::string& name);

// [Ports]
// The port the link opens: "COM1:" by default, with ':' added when missing. A device path
// (holding a '/') is used as it stands; an empty value counts as missing.
std::string CodecPort(const Profile& p);
// The raw value as the configuration dialog shows it ("COM1" when the key is missing).
std::string DialogCodecPort(const Profile& p);
bool SetCodecPort(Profile& p, const std::string& port);
int CodecRate(const Profile& p);
bool SetCodecRate(Profile& p, int baud);
int CodecParity(const Profile& p);
bool SetCodecParity(Profile& p, int parity);
bool Network(const Profile& p);
bool SetNetwork(Profile& p, bool on);
bool Server(const Profile& p);
bool SetServer(Profile& p, bool on);
// The one reading of Network and Server that the frame and the link follow.
NetworkRole Role(const Profile& p);
std::string Address(const Profile& p);
bool SetAddress(Profile& p, const std::string& address);

// [Network] BasePort: server and client use BasePort + instance number. The default 700 is what
// peers on other PCs expect; a value outside 1 ... 65000 counts as the default.
inline constexpr char kNetworkSection[] = "Network";
inline constexpr char kBasePort[] = "BasePort";
inline constexpr int kDefaultBasePort = 700;
int BasePort(const Profile& p);

// The serial line's parity letter for a stored Codec1Parity: 1 'O', 2 'E', 3 'M', else 'N'.
char ParityLetter(int parity);

// The configuration dialog's parity choice.
enum class ParityChoice { None, Even, Odd };
int ParityValue(ParityChoice choice);       // None 0, Even 2, Odd 1
ParityChoice ParityChoiceOf(int parity);    // 1 Odd, 2 Even, anything else None

// [Extended]
bool UseCfgsOnVelin(const Profile& p);
bool SetUseCfgsOnVelin(Profile& p, bool on);
bool CloseConnOnExit(const Profile& p);
bool SetCloseConnOnExit(Profile& p, bool on);
// One row per finished call in calls.csv (off by default).
bool CallLogEnabled(const Profile& p);
bool SetCallLogEnabled(Profile& p, bool on);
// Desktop notifications and the tray icon (off by default).
bool NotifyEnabled(const Profile& p);
bool SetNotifyEnabled(Profile& p, bool on);
// The metrics endpoint as written, "[ADDR:]PORT" (app/metrics_endpoint.h); "" leaves it off.
std::string MetricsSetting(const Profile& p);
// The language chosen over the locale's, "de" or "en" as written; "" follows the locale.
std::string LanguageSetting(const Profile& p);
bool SetLanguageSetting(Profile& p, const std::string& language);
bool RemoveLanguageSetting(Profile& p);

// [ShutDown]: the file holds seconds; the main frame works in milliseconds.
bool ShutDownEnabled(const Profile& p);
bool SetShutDownEnabled(Profile& p, bool on);
// 1 ... kMaxShutDownSeconds: a longer time is the longest, a time below 1 s (which would close the
// program at once) the default.
int ShutDownSeconds(const Profile& p);
int ShutDownTimeMs(const Profile& p);
bool SetShutDownSeconds(Profile& p, int seconds);

// What to tell the operator about the settings file (Latin-1 messages naming the file).
// The last failed write: the file and the reason.
std::string WriteFailureMessage(const Profile& p);
// After a failed write: that message, once for each run of failures.
std::optional<std::string> WriteFailureToReport(Profile& p);
// At start-up: that the file is read-only or cannot be read, so that settings will not be saved.
// Later failed writes to such a file count as reported.
std::optional<std::string> StartUpNotice(Profile& p);

} // namespace velin::settings

/*
 * Turns typed getters and setters into reads and writes of section and key pairs on the Profile
 * the caller passes in, and keeps no changeable state of its own. Getters supply a default and,
 * for the link's port, the base port and the shut-down time, correct the stored value on the way
 * out, while setters pass theirs on uncorrected. Numbered settings are checked against their range
 * before a key is built. At start-up StartUpNotice judges the state of the settings file; after a
 * failed write WriteFailureToReport tells whether the operator still has to hear of it.
 */
#include "app/settings.h"

#include <QFile>
#include <QString>

#include "res/strings.h"

namespace velin::settings {

namespace {

struct DefaultConfig {
    const char* name;
    const char* file;
};

// The position is the number: configuration n sits at index n - 1, so reordering the rows changes
// what a number falls back to. With a row too few the table would still compile, but its last
// entry would hold null pointers, from which no std::string may be built.
constexpr DefaultConfig kDefaultConfigs[kConfigCount] = {
    {"VELIN", "velin.cfg"},         {"PKI-Telefon", "pki_7tel.cfg"}, {"MusicTaxi", "musictax.cfg"},
    {"CDQ1000-7kHz", "cdq10_7k.cfg"}, {"Telos", "telos.cfg"},      {"CDQPrima", "cdqprima.cfg"},
    {"Glennsound", "Glennsou.cfg"}, {"VELIN+Cmd", "Velincmd.cfg"},   {"Fixed", "fixed.cfg"},
    {"Distribution", "Distri_6.cfg"},
};

// Guards the n - 1 index into kDefaultConfigs as well as the numbered keys, so 0 and 11 are both
// refused.
bool ValidConfig(int n) { return n >= 1 && n <= kConfigCount; }
bool ValidTtl(int n) { return n >= 1 && n <= kTtlCount; }

std::string Numbered(const char* key, int n) { return key + std::to_string(n); }

// A missing key falls back to 0 and so reads as off.
bool Flag(const Profile& p, const char* section, const char* key) { return p.ReadInt(section, key, 0) == 1; }
bool SetFlag(Profile& p, const char* section, const char* key, bool on) { return p.WriteInt(section, key, on ? 1 : 0); }

} // namespace

int ChargeUnit(const Profile& p) { return p.ReadInt(kSettings, kChargeUnit, kDefaultChargeUnit); }
bool Expand(const Profile& p) { return Flag(p, kSettings, kExpand); }
bool SetExpand(Profile& p, bool expanded) { return SetFlag(p, kSettings, kExpand, expanded); }
int MainX(const Profile& p) { return p.ReadInt(kSettings, kMainX, 0); }
int MainY(const Profile& p) { return p.ReadInt(kSettings, kMainY, 0); }
// A failed write of X skips Y, while a failure at Y comes after the new X has been handed to the
// profile; true means that both writes succeeded.
bool SetMainPosition(Profile& p, int x, int y) { return p.WriteInt(kSettings, kMainX, x) && p.WriteInt(kSettings, kMainY, y); }
std::string Title(const Profile& p) { return p.ReadString(kSettings, kTitle, kDefaultTitle); }
bool SetTitle(Profile& p, const std::string& title) { return p.WriteString(kSettings, kTitle, title); }
bool PreLoad(const Profile& p) { return Flag(p, kSettings, kPreLoad); }
std::string TelBook(const Profile& p) { return p.ReadString(kSettings, kTelBook, kDefaultTelBook); }
bool SetTelBook(Profile& p, const std::string& file) { return p.WriteString(kSettings, kTelBook, file); }

std::string DefaultCfgName(int n) { return ValidConfig(n) ? kDefaultConfigs[n - 1].name : ""; }
std::string DefaultCfgFile(int n) { return ValidConfig(n) ? kDefaultConfigs[n - 1].file : ""; }

std::string CfgName(const Profile& p, int n)
{
    // For n = 3 the key is CfgName3 and the fallback MusicTaxi. The range check comes first, so a
    // bad number never reaches the profile.
    return ValidConfig(n) ? p.ReadString(kConfig, Numbered(kCfgName, n), DefaultCfgName(n)) : "";
}

std::string CfgFile(const Profile& p, int n)
{
    return ValidConfig(n) ? p.ReadString(kConfig, Numbered(kCfgFile, n), DefaultCfgFile(n)) : "";
}

bool SetCfgName(Profile& p, int n, const std::string& name)
{
    return ValidConfig(n) && p.WriteString(kConfig, Numbered(kCfgName, n), name);
}

bool SetCfgFile(Profile& p, int n, const std::string& file)
{
    return ValidConfig(n) && p.WriteString(kConfig, Numbered(kCfgFile, n), file);
}

ConfigTables LoadConfigTables(const Profile& p)
{
    // The tables are a snapshot: a setting changed after the loop shows up only when they are
    // loaded again.
    ConfigTables t;
    for (int n = 1; n <= kConfigCount; ++n) {
        t.names[n - 1] = CfgName(p, n);
        t.files[n - 1] = CfgFile(p, n);
    }
    return t;
}

std::string TtlName(const Profile& p, int n)
{
    return ValidTtl(n) ? p.ReadString(kTtl, Numbered(kTtlName, n), "Signal " + std::to_string(n)) : "";
}

bool SetTtlName(Profile& p, int n, const std::string& name)
{
    return ValidTtl(n) && p.WriteString(kTtl, Numbered(kTtlName, n), name);
}

std::string CodecPort(const Profile& p)
{
    std::string port = p.ReadString(kPorts, kCodecPort, kDefaultPort);
    // A key that is present but blank gets past the fallback above. This test must also precede
    // port.back(), which is undefined on an empty string.
    if (port.empty())
        return kDefaultPort;
    // COM2 becomes COM2: while COM2: and /dev/ttyS0 stay as they are.
    if (port.find('/') == std::string::npos && port.back() != ':')
        port += ':';
    return port;
}

std::string DialogCodecPort(const Profile& p) { return p.ReadString(kPorts, kCodecPort, kDialogDefaultPort); }
bool SetCodecPort(Profile& p, const std::string& port) { return p.WriteString(kPorts, kCodecPort, port); }
int CodecRate(const Profile& p) { return p.ReadInt(kPorts, kCodecRate, kDefaultRate); }
bool SetCodecRate(Profile& p, int baud) { return p.WriteString(kPorts, kCodecRate, std::to_string(baud)); }
int CodecParity(const Profile& p) { return p.ReadInt(kPorts, kCodecParity, kDefaultParity); }
bool SetCodecParity(Profile& p, int parity) { return p.WriteInt(kPorts, kCodecParity, parity); }
bool Network(const Profile& p) { return Flag(p, kPorts, kNetwork); }
bool SetNetwork(Profile& p, bool on) { return SetFlag(p, kPorts, kNetwork, on); }
bool Server(const Profile& p) { return Flag(p, kPorts, kServer); }
bool SetServer(Profile& p, bool on) { return SetFlag(p, kPorts, kServer, on); }

NetworkRole Role(const Profile& p)
{
    // Network decides first, so a Server flag left at 1 has no effect while Network is off.
    if (!Network(p))
        return NetworkRole::Local;
    return Server(p) ? NetworkRole::Server : NetworkRole::Client;
}
std::string Address(const Profile& p) { return p.ReadString(kPorts, kAddress, ""); }
bool SetAddress(Profile& p, const std::string& address) { return p.WriteString(kPorts, kAddress, address); }

int BasePort(const Profile& p)
{
    const int v = p.ReadInt(kNetworkSection, kBasePort, kDefaultBasePort);
    // The upper limit leaves room for the instance number added to the base: 65000 + 535 is 65535,
    // the highest port there is.
    return v >= 1 && v <= 65000 ? v : kDefaultBasePort;
}

char ParityLetter(int parity)
{
    switch (parity) {
    case 1: return 'O';
    case 2: return 'E';
    case 3: return 'M';
    default: return 'N';
    }
}

int ParityValue(ParityChoice choice)
{
    switch (choice) {
    case ParityChoice::Even: return 2;
    case ParityChoice::Odd: return 1;
    // None shares the return after the switch, which also gives the function a result for a value
    // outside the enumeration.
    case ParityChoice::None: break;
    }
    return 0;
}

ParityChoice ParityChoiceOf(int parity)
{
    // Undoes ParityValue for 0, 1 and 2 only: a stored 3, which ParityLetter turns into M, comes
    // out as None, and ParityValue makes 0 of that.
    if (parity == 1)
        return ParityChoice::Odd;
    if (parity == 2)
        return ParityChoice::Even;
    return ParityChoice::None;
}

bool UseCfgsOnVelin(const Profile& p) { return Flag(p, kExtended, kUseCfgsOnVelin); }
bool SetUseCfgsOnVelin(Profile& p, bool on) { return SetFlag(p, kExtended, kUseCfgsOnVelin, on); }
bool CloseConnOnExit(const Profile& p) { return Flag(p, kExtended, kCloseConnOnExit); }
bool SetCloseConnOnExit(Profile& p, bool on) { return SetFlag(p, kExtended, kCloseConnOnExit, on); }
bool CallLogEnabled(const Profile& p) { return Flag(p, kExtended, kCallLog); }
bool SetCallLogEnabled(Profile& p, bool on) { return SetFlag(p, kExtended, kCallLog, on); }
bool NotifyEnabled(const Profile& p) { return Flag(p, kExtended, kNotify); }
bool SetNotifyEnabled(Profile& p, bool on) { return SetFlag(p, kExtended, kNotify, on); }
std::string MetricsSetting(const Profile& p) { return p.ReadString(kExtended, kMetrics, ""); }
std::string LanguageSetting(const Profile& p) { return p.ReadString(kExtended, kLanguage, ""); }
bool SetLanguageSetting(Profile& p, const std::string& language) { return p.WriteString(kExtended, kLanguage, language); }
bool RemoveLanguageSetting(Profile& p) { return p.RemoveKey(kExtended, kLanguage); }

bool ShutDownEnabled(const Profile& p) { return Flag(p, kShutDown, kEnabled); }
bool SetShutDownEnabled(Profile& p, bool on) { return SetFlag(p, kShutDown, kEnabled, on); }
int ShutDownSeconds(const Profile& p)
{
    const int seconds = p.ReadInt(kShutDown, kTime, kDefaultShutDownSeconds);
    // The two limits act differently: 0 gives the default of 60, not the minimum of 1, while
    // 100000 is cut to 86400.
    if (seconds < 1)
        return kDefaultShutDownSeconds;
    return seconds > kMaxShutDownSeconds ? kMaxShutDownSeconds : seconds;
}

// The cap in ShutDownSeconds keeps this product within an int: 86400 * 1000 is 86,400,000, against
// a limit of about 2,147 million for 32 bits.
int ShutDownTimeMs(const Profile& p) { return ShutDownSeconds(p) * 1000; }

// Stores the number as given; the limits apply when ShutDownSeconds reads it back.
bool SetShutDownSeconds(Profile& p, int seconds) { return p.WriteInt(kShutDown, kTime, seconds); }

namespace {

std::string Message(const std::string& text, const std::string& path, const std::string& reason = {})
{
    // The path is bytes in the file system's encoding, so it is decoded to Unicode first and then
    // narrowed to the Latin-1 of the messages. Characters that Latin-1 lacks are lost, so the
    // result is for display and not for opening the file.
    const std::string file = QFile::decodeName(QByteArray::fromStdString(path)).toLatin1().toStdString();
    // Without a reason only the file name is filled in, as for the read-only notice, whose text
    // gets no second value.
    return reason.empty() ? str::Fill(text, file) : str::Fill(text, {file, reason});
}

} // namespace

std::string WriteFailureMessage(const Profile& p) { return Message(str::SettingsWriteFailed, p.path(), p.lastError()); }

std::optional<std::string> WriteFailureToReport(Profile& p)
{
    // Asking takes the pending report, hence the non-const Profile; call this only where the
    // message will really be shown.
    if (!p.TakeFailureToReport())
        return std::nullopt;
    return WriteFailureMessage(p);
}

std::optional<std::string> StartUpNotice(Profile& p)
{
    std::optional<std::string> notice;
    switch (p.State()) {
    case Profile::FileState::Missing:
    case Profile::FileState::Ok:
        // Leaves before the failure is marked as reported, so the first failed write to a missing
        // or sound file still reaches the operator.
        return std::nullopt;
    case Profile::FileState::ReadOnly:
        notice = Message(str::SettingsReadOnly, p.path());
        break;
    case Profile::FileState::NotRegular:
    case Profile::FileState::TooLarge:
    case Profile::FileState::Unreadable:
        notice = Message(str::SettingsUnusable, p.path(), p.readError());
        break;
    }
    // Reached only with a notice in hand. The mark keeps WriteFailureToReport from repeating for
    // each failed write what the operator has just been told.
    p.MarkFailureReported();
    return notice;
}

} // namespace velin::settings

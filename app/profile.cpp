#include "app/profile.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include "app/file_reader.h"
#include "app/file_writer.h"
#include "app/latin1.h"
#include "app/parse_number.h"
#include "app/text.h"
#include "res/strings.h"

namespace velin {

namespace {

// The blanks around names and values; a line ends before its '\n'.
constexpr std::string_view kLineBlanks = " \t\r\v\f";

std::string_view TrimLine(std::string_view s) { return Trim(s, kLineBlanks); }

// One line of the file: [begin, end) is its text without the line ending.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    enum Kind { Other, Blank, Section, Key } kind = Other;
    std::string_view name;   // section or key name, trimmed
    std::string_view value;  // key value, trimmed
};

Line ParseLine(std::string_view text, std::size_t begin, std::size_t end)
{
    Line line;
    line.begin = begin;
    line.end = end;
    std::string_view s = TrimLine(text.substr(begin, end - begin));
    if (s.empty()) {
        line.kind = Line::Blank;
    } else if (s.front() == '[') {
        // A header without ']' still opens a section, so the keys under a damaged
        // header do not slip into the section before it.
        s.remove_prefix(1);
        line.kind = Line::Section;
        line.name = TrimLine(s.substr(0, s.find(']')));
    } else if (s.front() != ';') {
        const std::size_t eq = s.find('=');
        if (eq != std::string_view::npos && eq > 0) {
            line.name = TrimLine(s.substr(0, eq));
            line.value = TrimLine(s.substr(eq + 1));
            if (!line.name.empty())
                line.kind = Line::Key;
        }
    }
    return line;
}

// Calls visit(line) for each line; stops when visit returns false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        const std::size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        if (end > pos && text[end - 1] == '\r')
            --end;
        if (!visit(ParseLine(text, pos, end)))
            return;
        pos = next;
    }
}

// What a write needs to know about one section of the file.
struct SectionSpot {
    bool found = false;
    std::size_t lastContentEnd = 0;       // end of the section's last non-blank line
    std::optional<Line> key;              // the key's line, when present
};

SectionSpot FindSection(std::string_view text, std::string_view section, std::string_view key)
{
    SectionSpot spot;
    bool inside = false;
    ForEachLine(text, [&](const Line& line) {
        if (line.kind == Line::Section) {
            if (spot.found)
                return false;  // only the first section of that name counts
            inside = EqualsIgnoringCase(line.name, section);
            if (inside) {
                spot.found = true;
                spot.lastContentEnd = line.end;
            }
            return true;
        }
        if (!inside || line.kind == Line::Blank)
            return true;
        spot.lastContentEnd = line.end;
        if (line.kind == Line::Key && !spot.key && EqualsIgnoringCase(line.name, key))
            spot.key = line;
        return true;
    });
    return spot;
}

std::string LineEnding(std::string_view text)
{
    const std::size_t nl = text.find('\n');
    return nl != std::string_view::npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
}

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// A file may be changed twice within one tick of the file system's clock without its time
// changing; text read less than this long after the file's last change is read again.
constexpr std::int64_t kRacyNs = 50'000'000;

// Writable for this user, and by someone at all: root is held to the file's mode too.
bool Writable(const std::string& path, const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// A name that cannot be written back so that it reads the same is refused.
bool WritableName(std::string_view name, bool isSection)
{
    if (TrimLine(name).empty() || TrimLine(name).size() != name.size())
        return false;
    for (char c : name) {
        if (c == '\n' || c == '\r' || c == '\0')
            return false;
        if (isSection && c == ']')
            return false;
        if (!isSection && c == '=')
            return false;
    }
    return name.front() != '[' && name.front() != ';';
}

} // namespace


void Profile::SetPath(std::string path)
{
    path_ = std::move(path);
    Remember({}, {});
    state_ = FileState::Missing;
    loadError_.clear();
    lastError_.clear();
    failureReported_ = false;
}

void Profile::Remember(std::string text, const Stamp& stamp) const
{
    stamp_ = stamp;
    text_ = std::move(text);
    index_.clear();
    std::set<std::string> seen;
    std::string section;
    bool inside = false;
    ForEachLine(text_, [&](const Line& line) {
        if (line.kind == Line::Section) {
            section = LowerLatin1(std::string(line.name));
            inside = seen.insert(section).second;  // only the first section of that name counts
        } else if (inside && line.kind == Line::Key) {
            // The values are C strings to the rest of the program; a NUL byte ends one.
            const std::string_view value = line.value.substr(0, line.value.find('\0'));
            index_.emplace(std::make_pair(section, LowerLatin1(std::string(line.name))), std::string(value));
        }
        return true;
    });
}

void Profile::Load() const
{
    auto forget = [this](FileState state, std::string reason = {}) {
        state_ = state;
        loadError_ = std::move(reason);
        if (stamp_.valid || !text_.empty())
            Remember({}, {});
    };
    if (path_.empty())
        return forget(FileState::Missing);

    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return forget(FileState::Missing);
        return forget(FileState::Unreadable, SystemErrorText(error));
    }
    if (!S_ISREG(st.st_mode))
        return forget(FileState::NotRegular, str::SettingsReasonNotRegular);
    if (st.st_size > kMaxFileSize)
        return forget(FileState::TooLarge, str::SettingsReasonTooLarge);
    const FileState readable = Writable(path_, st) ? FileState::Ok : FileState::ReadOnly;
    if (stamp_.valid && stamp_.dev == st.st_dev && stamp_.ino == st.st_ino && stamp_.size == st.st_size &&
        Nanoseconds(stamp_.mtime) == Nanoseconds(st.st_mtim) &&
        Nanoseconds(stamp_.mtime) + kRacyNs <= Nanoseconds(stamp_.loadedAt)) {
        state_ = readable;
        loadError_.clear();
        return;
    }

    Stamp stamp;
    ::clock_gettime(CLOCK_REALTIME, &stamp.loadedAt);
    FileRead read = ReadOutsideFile(path_, kMaxFileSize);
    switch (read.status) {
    case FileReadStatus::Ok:
        break;
    case FileReadStatus::Missing:
        return forget(FileState::Missing);
    case FileReadStatus::NotRegular:
        return forget(FileState::NotRegular, str::SettingsReasonNotRegular);
    case FileReadStatus::TooLarge:
        return forget(FileState::TooLarge, str::SettingsReasonTooLarge);
    case FileReadStatus::Unreadable:
        return forget(FileState::Unreadable, FileReadReason(read));
    }
    st = read.info;
    std::string text = std::move(read.bytes);

    stamp.valid = true;
    stamp.dev = st.st_dev;
    stamp.ino = st.st_ino;
    stamp.size = st.st_size;
    stamp.mtime = st.st_mtim;
    Remember(std::move(text), stamp);
    state_ = readable;
    loadError_.clear();
}

Profile::FileState Profile::State() const
{
    Load();
    return state_;
}

int Profile::ReadInt(const std::string& section, const std::string& key, int def) const
{
    const std::string none = "\n";  // no value can hold a line break
    const std::string value = ReadString(section, key, none);
    if (value == none)
        return def;
    if (const auto n = ParseLeadingInt(value, INT_MIN, INT_MAX))
        return static_cast<int>(*n);
    // Digits beyond the range of an int saturate; a 100 kB number stays harmless.
    const std::size_t digit = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
    if (digit < value.size() && value[digit] >= '0' && value[digit] <= '9')
        return value[0] == '-' ? INT_MIN : INT_MAX;
    return def;
}

std::string Profile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    Load();
    const auto it = index_.find({LowerLatin1(section), LowerLatin1(key)});
    return it == index_.end() ? def : it->second;
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

bool Profile::Fail(std::string reason)
{
    lastError_ = std::move(reason);
    return false;
}

bool Profile::TakeFailureToReport()
{
    if (lastError_.empty() || failureReported_)
        return false;
    failureReported_ = true;
    return true;
}

bool Profile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (path_.empty() || !WritableName(section, true) || !WritableName(key, false))
        return false;

    if (!MayWrite())
        return false;
    std::string text = text_;

    // A line break in a value would start a new line of its own; a NUL would end the value.
    std::string clean = value.substr(0, value.find('\0'));
    for (char& c : clean) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }

    const std::string eol = LineEnding(text);
    const SectionSpot spot = FindSection(text, section, key);
    if (spot.key) {
        const std::string line = std::string(spot.key->name) + "=" + clean;
        text.replace(spot.key->begin, spot.key->end - spot.key->begin, line);
    } else if (spot.found) {
        text.insert(spot.lastContentEnd, eol + key + "=" + clean);
    } else {
        std::string block;
        if (!text.empty() && text.back() != '\n')
            block += eol;
        bool lastLineBlank = text.empty();
        ForEachLine(text, [&](const Line& line) {
            lastLineBlank = line.kind == Line::Blank;
            return true;
        });
        if (!lastLineBlank)
            block += eol;
        block += "[" + section + "]" + eol + key + "=" + clean + eol;
        text += block;
    }

    return Replace(text);
}

bool Profile::RemoveKey(const std::string& section, const std::string& key)
{
    if (path_.empty() || !WritableName(section, true) || !WritableName(key, false))
        return false;
    Load();
    const SectionSpot spot = FindSection(text_, section, key);
    if (!spot.key)
        return true;
    if (!MayWrite())
        return false;
    std::string text = text_;
    std::size_t end = text.find('\n', spot.key->end);
    end = end == std::string::npos ? text.size() : end + 1;
    text.erase(spot.key->begin, end - spot.key->begin);
    return Replace(text);
}

bool Profile::MayWrite()
{
    Load();
    switch (state_) {
    case FileState::Missing:
    case FileState::Ok:
        return true;
    case FileState::ReadOnly:
        return Fail(str::SettingsReasonReadOnly);
    case FileState::NotRegular:
    case FileState::TooLarge:
    case FileState::Unreadable:
        return Fail(loadError_);  // never replace a file we could not read
    }
    return false;
}

bool Profile::Replace(const std::string& text)
{
    // Replaced whole, so a failed write leaves the old file. A missing directory is not made
    // here: start-up has checked that the chosen file's directory exists.
    if (IoResult written = ReplaceFile(path_, text); !written)
        return Fail(written.reason());
    Remember({}, {});  // read again at the next read: the new file has a stamp of its own
    lastError_.clear();
    failureReported_ = false;
    return true;
}

} // namespace velin

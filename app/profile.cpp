#include "app/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <climits>
#include <optional>
#include <string_view>

#include "app/latin1.h"

namespace velin {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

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
    std::string_view s = Trim(text.substr(begin, end - begin));
    if (s.empty()) {
        line.kind = Line::Blank;
    } else if (s.front() == '[') {
        // A header without ']' still opens a section, so the keys under a damaged
        // header do not slip into the section before it.
        s.remove_prefix(1);
        line.kind = Line::Section;
        line.name = Trim(s.substr(0, s.find(']')));
    } else if (s.front() != ';') {
        const std::size_t eq = s.find('=');
        if (eq != std::string_view::npos && eq > 0) {
            line.name = Trim(s.substr(0, eq));
            line.value = Trim(s.substr(eq + 1));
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

std::optional<std::string> Lookup(const std::string& text, std::string_view section, std::string_view key)
{
    SectionSpot spot = FindSection(text, section, key);
    if (!spot.key)
        return std::nullopt;
    std::string_view value = spot.key->value;
    // The values are C strings to the rest of the program; a NUL byte ends one.
    value = value.substr(0, value.find('\0'));
    return std::string(value);
}

QString FileName(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWhole(const std::string& path, std::string& out)
{
    out.clear();
    if (path.empty())
        return ReadResult::Missing;
    QFile file(FileName(path));
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Failed;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ReadResult::Failed;
    out = bytes.toStdString();
    return ReadResult::Ok;
}

std::string LineEnding(std::string_view text)
{
    const std::size_t nl = text.find('\n');
    return nl != std::string_view::npos && nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
}

// A name that cannot be written back so that it reads the same is refused.
bool WritableName(std::string_view name, bool isSection)
{
    if (Trim(name).empty() || Trim(name).size() != name.size())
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

int Profile::ReadInt(const std::string& section, const std::string& key, int def) const
{
    std::string text;
    if (ReadWhole(path_, text) != ReadResult::Ok)
        return def;
    const std::optional<std::string> value = Lookup(text, section, key);
    if (!value)
        return def;

    std::size_t i = 0;
    bool negative = false;
    if (i < value->size() && ((*value)[i] == '+' || (*value)[i] == '-'))
        negative = (*value)[i++] == '-';
    if (i >= value->size() || (*value)[i] < '0' || (*value)[i] > '9')
        return def;
    long long n = 0;
    for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
        n = n * 10 + ((*value)[i] - '0');
        if (n > static_cast<long long>(INT_MAX) + 1)
            n = static_cast<long long>(INT_MAX) + 1;  // saturate; keeps a 100 kB number harmless
    }
    if (negative)
        return static_cast<int>(-n);
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

std::string Profile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    std::string text;
    if (ReadWhole(path_, text) != ReadResult::Ok)
        return def;
    return Lookup(text, section, key).value_or(def);
}

bool Profile::WriteInt(const std::string& section, const std::string& key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

bool Profile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    if (path_.empty() || !WritableName(section, true) || !WritableName(key, false))
        return false;

    std::string text;
    if (ReadWhole(path_, text) == ReadResult::Failed)
        return false;  // never replace a file we could not read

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

    const QString name = FileName(path_);
    QDir().mkpath(QFileInfo(name).absolutePath());
    QSaveFile file(name);  // temporary file in the same directory, renamed over the old one
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace velin

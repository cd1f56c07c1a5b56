#pragma once
// The settings file: a Windows-style INI file read and written key by key.
// Sections and keys compare without regard to case; an integer is the leading decimal number
// of its value; every write goes to the file at once (replaced atomically); lines this program
// does not know, and other programs' sections, survive a write untouched.
//
// Only a regular file up to kMaxFileSize is read; anything else reads as an empty file and is
// never replaced. A file nobody may write (no write bit, or no write access for this user) is
// left alone even by root. The text is read once and again only when the file changed on disk
// (inode, size or modification time), so another instance's writes are still seen at the next
// read. Used from one thread only.

#include <ctime>
#include <map>
#include <string>
#include <utility>

#include <sys/types.h>

namespace velin {

class Profile {
public:
    static constexpr long long kMaxFileSize = 4 * 1024 * 1024;

    // What the file is, as the last read found it.
    enum class FileState { Missing, Ok, ReadOnly, NotRegular, TooLarge, Unreadable };

    explicit Profile(std::string path = {}) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    void SetPath(std::string path);

    int ReadInt(const std::string& section, const std::string& key, int def) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // false when the file could not be written (the old file is then left as it was).
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Takes the key's line out of the file; true also when there was none to take.
    bool RemoveKey(const std::string& section, const std::string& key);

    // Looks at the file now. Missing and Ok can be written; ReadOnly is read but never written;
    // the others read as empty and are never written.
    FileState State() const;
    // Why the file could not be read (Latin-1), after State() found NotRegular, TooLarge or Unreadable.
    const std::string& readError() const { return loadError_; }
    // Why the last write failed (Latin-1); empty after a write that worked.
    const std::string& lastError() const { return lastError_; }
    // True once for each run of failed writes, so that the first is reported and the ones after
    // it until a write works again are not. MarkFailureReported: the caller has already said
    // that settings cannot be saved.
    bool TakeFailureToReport();
    void MarkFailureReported() { failureReported_ = true; }

private:
    struct Stamp {
        bool valid = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        timespec mtime{};
        timespec loadedAt{};
    };
    using Index = std::map<std::pair<std::string, std::string>, std::string>;

    void Load() const;
    void Remember(std::string text, const Stamp& stamp) const;
    bool Fail(std::string reason);
    // Whether the file may be written now (Fail()s when not).
    bool MayWrite();
    bool Replace(const std::string& text);

    std::string path_;
    mutable FileState state_ = FileState::Missing;
    mutable Stamp stamp_;
    mutable std::string text_;
    mutable Index index_;  // (section, key) folded to lower case -> value; first of each wins
    mutable std::string loadError_;  // why the file could not be read (Latin-1)
    std::string lastError_;
    bool failureReported_ = false;
};

} // namespace velin

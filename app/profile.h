#pragma once
// The settings file: a Windows-style INI file read and written key by key.
// Sections and keys compare without regard to case; an integer is the leading decimal number
// of its value; every write goes to the file at once (replaced atomically); lines this program
// does not know, and other programs' sections, survive a write untouched.

#include <string>

namespace velin {

class Profile {
public:
    explicit Profile(std::string path = {}) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    int ReadInt(const std::string& section, const std::string& key, int def) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // false when the file could not be written (the old file is then left as it was).
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);

private:
    std::string path_;
};

} // namespace velin

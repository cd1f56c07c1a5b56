/*
 * Keeps the client list as a map from dotted address text to entry and converts it to and from a
 * byte image. Save encodes the map and replaces the file; Load reads the file within a size limit
 * and hands it to Decode, which puts the result in place after the whole image has been read.
 * Encode and Decode must agree on the order and width of the fields.
 */
#include "net/access_list.h"

#include <cstdio>

#include "app/file_reader.h"
#include "app/file_writer.h"
#include "net/archive.h"
#include "res/strings.h"

namespace velin {

void CIPAdresse::SetFromIpv4(std::uint32_t a)
{
    // The highest byte is octet 1, so 0xC0A80001 becomes 192.168.0.1.
    SetOctets(static_cast<int>((a >> 24) & 0xFF), static_cast<int>((a >> 16) & 0xFF),
              static_cast<int>((a >> 8) & 0xFF), static_cast<int>(a & 0xFF));
}

std::string CIPAdresse::AddressText() const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
    return buf;
}

std::string CIPAdresse::ListText() const
{
    char buf[64];
    // Zero padding makes text order follow numeric order for octets of up to three digits: 009
    // sorts before 010, while 9 would sort after 10.
    std::snprintf(buf, sizeof buf, " %03d.%03d.%03d.%03d   -   ", octets[0], octets[1], octets[2], octets[3]);
    return buf + name;
}

const CIPAdresse* CAccessList::Find(const std::string& addressText) const
{
    const auto it = entries_.find(addressText);
    return it == entries_.end() ? nullptr : &it->second;
}

bool CAccessList::Insert(const CIPAdresse& entry)
{
    return entries_.emplace(entry.AddressText(), entry).second;
}

void CAccessList::Remove(const std::string& addressText) { entries_.erase(addressText); }

std::vector<std::uint8_t> CAccessList::Encode() const
{
    ArchiveWriter w;
    // 0xFFFF in the short count says that a 32-bit count follows, so a list of exactly 65535
    // entries must take the long form too.
    if (entries_.size() < 0xFFFF) {
        w.WriteU16(static_cast<std::uint16_t>(entries_.size()));
    } else {
        w.WriteU16(0xFFFF);
        w.WriteU32(static_cast<std::uint32_t>(entries_.size()));
    }
    for (const auto& [key, e] : entries_) {
        w.WriteString(key);
        for (std::int32_t o : e.octets)
            w.WriteI32(o);
        w.WriteString(e.name);
        w.WriteI32(e.permitted);
    }
    return w.Take();
}

bool CAccessList::Decode(std::span<const std::uint8_t> image)
{
    // Strings can be no longer than the file that holds them.
    ArchiveReader ar(image, image.size());
    std::uint16_t small = 0;
    if (!ar.ReadU16(small))
        return false;
    std::uint32_t count = small;
    if (small == 0xFFFF && !ar.ReadU32(count))
        return false;
    // The shortest entry: empty key and name (1 + 1 bytes), four octets and the flag.
    constexpr std::size_t kMinEntry = 2 + 5 * 4;
    // Bounds the loop before it starts: a 100-byte image leaves 98 bytes after a short count, room
    // for at most 4 entries of 22 bytes.
    if (count > (image.size() - ar.position()) / kMinEntry)
        return false;
    Map read;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key;
        CIPAdresse e;
        if (!ar.ReadString(key))
            return false;
        for (std::int32_t& o : e.octets)
            if (!ar.ReadI32(o))
                return false;
        if (!ar.ReadString(e.name) || !ar.ReadI32(e.permitted))
            return false;
        // The key is taken as stored, not rebuilt from the octets, and the later of two equal keys
        // replaces the earlier.
        read.insert_or_assign(key, e);
    }
    entries_ = std::move(read);
    return true;
}

IoResult CAccessList::Load(const std::string& path)
{
    const FileRead file = ReadOutsideFile(path, static_cast<std::int64_t>(kMaxAccessListFile));
    if (!file.ok())
        return IoResult::Failure(file.status == FileReadStatus::TooLarge ? str::AccessListTooLarge
                                                                         : FileReadReason(file));
    if (!Decode({reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()}))
        return IoResult::Failure(str::AccessListDamaged);
    return {};
}

IoResult CAccessList::Save(const std::string& path) const
{
    const std::vector<std::uint8_t> image = Encode();
    return ReplaceFile(path, {reinterpret_cast<const char*>(image.data()), image.size()});
}

} // namespace velin

/*
 * Keeps one sorted phone book in memory and decides by a file stamp whether it must be read again.
 * List, Borrow and the lookup go through Refresh, which compares path and stamp with those of the
 * last read. While the list is lent, Refresh leaves it alone and lookups read the file themselves,
 * until GiveBack ends the loan.
 */
#include "phonebook/phone_book_cache.h"

#include <sys/stat.h>

#include "app/timing.h"
#include "res/strings.h"

namespace velin {

namespace {

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

long long Milliseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000; }

} // namespace

bool PhoneBookCache::Stamp::operator==(const Stamp& other) const
{
    if (exists != other.exists)
        return false;
    return !exists || (device == other.device && inode == other.inode && size == other.size &&
                       SameTime(modified, other.modified) && SameTime(changed, other.changed));
}

PhoneBookCache::Stamp PhoneBookCache::StampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

void PhoneBookCache::Refresh(const std::string& path)
{
    if (lent_)
        return;
    // Taken before the read, so a change made during Load shows as a different stamp next time.
    const Stamp stamp = StampOf(path);
    if (loaded_ && !readAgain_ && path == path_ && stamp == stamp_)
        return;
    list_.Load(path, &filePositions_);
    ++loads_;
    loaded_ = true;
    path_ = path;
    stamp_ = stamp;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // With a window of 1000 ms, a file modified at 9500 ms and read at 10000 ms is read again on
    // the next use.
    const long long fresh = Milliseconds(now) - Times().phoneBookRacyWindow;
    readAgain_ = stamp.exists && Milliseconds(stamp.modified) >= fresh;
}

const PhoneBookList& PhoneBookCache::List(const std::string& path)
{
    Refresh(path);
    return list_;
}

PhoneBookList& PhoneBookCache::Borrow(const std::string& path)
{
    Refresh(path);
    lent_ = true;
    return list_;
}

void PhoneBookCache::GiveBack(bool changed)
{
    lent_ = false;
    // Unsets loaded_ so that even an unchanged stamp leads to a new read.
    if (changed)
        loaded_ = false;
}

PartnerLookup PhoneBookCache::FindNameByNumber(const std::string& path, const std::string& number, bool wholeNumber)
{
    if (number.empty())
        return {false, str::PartnerUnknown};
    if (lent_)
        return velin::FindNameByNumber(path, number, wholeNumber);
    Refresh(path);
    const std::string pattern = LookupPattern(number, wholeNumber);
    // File order, not sort order, decides which of several matching entries names the partner.
    for (std::size_t pos : filePositions_)
        if (MatchesNumber(list_.at(pos), pattern))
            return {true, list_.at(pos).name};
    return {};
}

} // namespace velin

/*
 * Turns the German UTF-8 sources of the program's texts into Latin-1 strings in the chosen
 * language and fills their placeholders. Text::get returns a cached result and, when none fits the
 * current generation, has Translate make one, which asks the translator and falls back to L1.
 * UseTranslator swaps the translator and raises the generation, which outdates every cached text
 * at once.
 */
#include "res/strings.h"

#include <QString>
#include <QTranslator>

#include <deque>
#include <mutex>
#include <span>
#include <string_view>

namespace velin::str {

std::string L1(const char* utf8)
{
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p));
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            // Example: "ü" is C3 BC, and (0x03 << 6) | 0x3C gives FC, its Latin-1 code.
            out.push_back(static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F)));
            ++p;
        } else {
            out.push_back('?'); // outside Latin-1: never in our own texts
        }
    }
    return out;
}

struct Text::Cached {
    unsigned generation;
    std::string text;
};

namespace {

// The chosen translation; texts cached under an older generation are turned again.
std::atomic<const QTranslator*> g_translator{nullptr};
std::atomic<unsigned> g_generation{1};
// Made at first use and never destroyed: other files' static initialisers and destructors use
// texts too.
std::mutex& CacheMutex()
{
    static auto* m = new std::mutex;
    return *m;
}

std::deque<Text::Cached>& Cache()
{
    static auto* cache = new std::deque<Text::Cached>; // never shrinks: references stay valid
    return *cache;
}

} // namespace

std::string Translate(const char* context, const char* utf8)
{
    if (const QTranslator* t = g_translator.load(std::memory_order_acquire)) {
        const QString translated = t->translate(context, utf8);
        if (!translated.isEmpty())
            return translated.toLatin1().toStdString();
    }
    return L1(utf8);
}

void UseTranslator(const QTranslator* translator)
{
    const std::lock_guard lock(CacheMutex());
    // Kept as a bare pointer, so the translator must outlive its use here; null brings back the
    // German sources.
    g_translator.store(translator, std::memory_order_release);
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

const std::string& Text::get() const
{
    const unsigned generation = g_generation.load(std::memory_order_acquire);
    if (const Cached* c = cached_.load(std::memory_order_acquire); c && c->generation == generation)
        return c->text;
    const std::lock_guard lock(CacheMutex());
    // Read again under the lock: another thread may have filled the cache or switched the language
    // while this one waited.
    const unsigned now = g_generation.load(std::memory_order_acquire);
    if (const Cached* c = cached_.load(std::memory_order_acquire); c && c->generation == now)
        return c->text;
    // An outdated entry stays in the deque, so references handed out earlier keep their old text.
    const Cached& fresh = Cache().emplace_back(Cached{now, Translate(context_, source_)});
    cached_.store(&fresh, std::memory_order_release);
    return fresh.text;
}

std::string Fill(const std::string& pattern, std::initializer_list<FillValue> values)
{
    static constexpr std::string_view kNumberMarks[] = {"%ld", "%d"};
    static constexpr std::string_view kTextMarks[] = {"%s"};
    std::string out = pattern;
    std::size_t from = 0;
    for (const FillValue& v : values) {
        std::size_t at = std::string::npos;
        std::size_t length = 0;
        for (const std::string_view mark : v.number ? std::span<const std::string_view>(kNumberMarks)
                                                    : std::span<const std::string_view>(kTextMarks)) {
            const std::size_t found = out.find(mark, from);
            // npos is the largest value, so a missing mark cannot win and the earliest of the
            // marks does.
            if (found < at) {
                at = found;
                length = mark.size();
            }
        }
        // A value with no mark left is dropped; from stays put, so later values can still match.
        if (at == std::string::npos)
            continue;
        out.replace(at, length, v.text);
        from = at + v.text.size();
    }
    return out;
}

} // namespace velin::str

#pragma once
// A text of the program: its German source and the context it is translated in. It turns into
// the Latin-1 std::string the core works with at first use, translated into the language chosen
// at start-up (German is the source itself), and stays cached until the language changes.

#include <atomic>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

#include <QByteArrayView>

class QTranslator;

namespace velin::str {

class Text {
public:
    constexpr Text(const char* context, const char* utf8) : context_(context), source_(utf8) {}
    // A copy is the same text; it turns it again on its own first use.
    Text(const Text& other) : context_(other.context_), source_(other.source_) {}
    Text& operator=(const Text&) = delete;

    // The text in the chosen language, Latin-1. The reference stays valid for the program's life.
    const std::string& get() const;
    operator const std::string&() const { return get(); }
    operator std::string_view() const { return get(); }
    operator QByteArrayView() const { return QByteArrayView(get()); }
    const char* c_str() const { return get().c_str(); }
    const char* data() const { return get().data(); }
    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    std::size_t find(std::string_view s, std::size_t pos = 0) const { return get().find(s, pos); }
    std::size_t find(char c, std::size_t pos = 0) const { return get().find(c, pos); }
    std::string substr(std::size_t pos, std::size_t n = std::string::npos) const { return get().substr(pos, n); }

    const char* context() const { return context_; }
    const char* source() const { return source_; }

    friend bool operator==(const Text& a, std::string_view b) { return a.get() == b; }
    friend std::string operator+(const Text& a, std::string_view b) { return a.get() + std::string(b); }
    friend std::string operator+(std::string_view a, const Text& b) { return std::string(a) + b.get(); }
    friend std::string operator+(const Text& a, const Text& b) { return a.get() + b.get(); }
    friend std::string operator+(const Text& a, char b) { return a.get() + b; }
    friend std::string operator+(char a, const Text& b) { return a + b.get(); }

    struct Cached;

private:
    const char* context_;
    const char* source_;
    mutable std::atomic<const Cached*> cached_{nullptr};
};

// The marker lupdate reads (as QT_TRANSLATE_NOOP): the context, then the German source in UTF-8.
constexpr Text Tr(const char* context, const char* utf8) { return Text(context, utf8); }

// The language's translation of source (UTF-8) in context, as Latin-1; the source itself in German.
std::string Translate(const char* context, const char* utf8);

// Texts are turned with translator from now on (nullptr: German, the sources themselves). Not
// owned: it must stay alive while texts are used.
void UseTranslator(const QTranslator* translator);

} // namespace velin::str

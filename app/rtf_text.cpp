/*
 * Converts RTF to HTML or to plain Latin-1 text in a single pass. Parse walks the input, keeps the
 * current Format and a stack of saved ones for nested groups, and hands each visible character and
 * break to a Sink. HtmlSink and PlainSink build the two kinds of output, and their Take is called
 * once, after Parse has finished. Each conversion uses its own sink and parser state, so nothing
 * carries over between calls.
 */
#include "app/rtf_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace velin {

namespace {

// Parse saves and restores this as a whole at group braces, so skip and unicodeSkip end with their
// group just as bold does.
struct Format {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool skip = false;   // inside a destination whose text is not shown
    int unicodeSkip = 1; // \ucN: characters that stand in for each \uN
    bool operator==(const Format&) const = default;
};

// What the parser produces: characters with their format, and breaks.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Char(char32_t c, const Format& f) = 0;
    virtual void Break(const Format& f) = 0;
};

// Destinations whose contents are never text.
bool IsDestination(std::string_view word)
{
    // Parse consults this list only for the first control word of a group. The array size must
    // follow the list: too large a number would leave empty entries at the end.
    static constexpr std::array<std::string_view, 22> kWords = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
        "footerl", "footerr", "footnote", "object", "listtable", "listoverridetable", "rsidtbl",
        "generator", "xmlnstbl", "themedata", "datastore", "latentstyles", "filetbl"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

// Gives 0 to 15, or -1 for any other character; Parse relies on the sign to reject a bad pair.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c)
{
    // Plain comparisons depend on no locale and also accept bytes above 0x7F, which may be
    // negative as char.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Each branch of the loop moves i forward by at least one, so the loop ends for any input, however
// malformed.
void Parse(std::string_view in, Sink& out)
{
    std::vector<Format> stack;
    Format f;
    int pendingSkip = 0; // fallback characters still to drop after a \uN
    bool groupStart = false;
    std::size_t i = 0;
    auto text = [&](char32_t c) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!f.skip)
            out.Char(c, f);
    };
    while (i < in.size()) {
        const char c = in[i];
        // True only for the token directly after an opening brace, where a destination may be
        // declared.
        const bool atGroupStart = groupStart;
        groupStart = false;
        if (c == '{') {
            // f itself stays unchanged, so the inner group inherits the format, including skip:
            // groups nested in a hidden destination stay hidden.
            stack.push_back(f);
            groupStart = true;
            pendingSkip = 0;
            ++i;
        } else if (c == '}') {
            // A closing brace without an opening one leaves the format as it is.
            if (!stack.empty()) {
                f = stack.back();
                stack.pop_back();
            }
            pendingSkip = 0;
            ++i;
        } else if (c == '\r' || c == '\n') {
            ++i; // line ends in the source are no text
        } else if (c != '\\') {
            // The cast keeps a byte such as 0xE4 at 228; a negative char would otherwise turn into
            // a huge code.
            text(static_cast<unsigned char>(c));
            ++i;
        } else if (i + 1 >= in.size()) {
            ++i;
        } else if (const char n = in[i + 1]; !IsLetter(n)) {
            i += 2;
            switch (n) {
            case '\\':
            case '{':
            case '}': text(static_cast<unsigned char>(n)); break;
            case '~': text(0xA0); break;
            case '_': text('-'); break;
            case '*':
                if (atGroupStart)
                    f.skip = true;
                break;
            case '\'': {
                // i already stands behind the quote. For \'e4 the digits 14 and 4 give 14 * 16 + 4
                // = 228. If either digit is bad, nothing more is consumed and the characters are
                // read as ordinary input.
                const int hi = i < in.size() ? HexDigit(in[i]) : -1;
                const int lo = i + 1 < in.size() ? HexDigit(in[i + 1]) : -1;
                if (hi >= 0 && lo >= 0) {
                    text(static_cast<char32_t>(hi * 16 + lo));
                    i += 2;
                }
                break;
            }
            case '\r':
            case '\n':
                // With a CR LF pair the CR makes the break and the LF is then passed over as a
                // plain line end, so only one break results.
                if (pendingSkip == 0 && !f.skip)
                    out.Break(f); // a backslash before a line end is a paragraph
                break;
            default: break; // \- and the other control symbols carry no text here
            }
        } else {
            std::size_t j = i + 1;
            // Takes at most 32 letters; the rest of a longer run is read as text.
            while (j < in.size() && j - i <= 32 && IsLetter(in[j]))
                ++j;
            const std::string_view word = in.substr(i + 1, j - i - 1);
            bool hasParam = false;
            bool negative = false;
            long param = 0;
            // A minus sign belongs to the word only when a digit follows; otherwise it stays in
            // the input as text.
            if (j < in.size() && in[j] == '-' && j + 1 < in.size() && in[j + 1] >= '0' && in[j + 1] <= '9') {
                negative = true;
                ++j;
            }
            while (j < in.size() && in[j] >= '0' && in[j] <= '9') {
                hasParam = true;
                // The cap is applied at each digit, so the product never exceeds 10,000,009 and
                // cannot overflow a 32-bit long. Further digits are still consumed.
                param = std::min(param * 10 + (in[j] - '0'), 1'000'000L);
                ++j;
            }
            if (negative)
                param = -param;
            if (j < in.size() && in[j] == ' ')
                ++j; // the delimiter belongs to the control word
            i = j;

            // \b and \b1 switch a property on, \b0 switches it off.
            const bool on = !hasParam || param != 0;
            if (pendingSkip > 0 && word != "u") {
                --pendingSkip; // a control word stands in as one fallback character
                continue;
            }
            if (atGroupStart && IsDestination(word)) {
                f.skip = true;
            } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
                if (!f.skip)
                    out.Break(f);
            } else if (word == "tab") {
                text('\t');
            } else if (word == "b") {
                f.bold = on;
            } else if (word == "i") {
                f.italic = on;
            } else if (word == "ul") {
                f.underline = on;
            } else if (word == "ulnone") {
                f.underline = false;
            } else if (word == "plain") {
                f.bold = f.italic = f.underline = false;
            } else if (word == "uc") {
                f.unicodeSkip = static_cast<int>(std::clamp(param, 0L, 16L));
            } else if (word == "u" && hasParam) {
                // The parameter is a signed 16-bit number, so codes from 32768 up arrive negative:
                // -3913 becomes 61623. Anything still outside 16 bits is shown as a question mark.
                long code = param < 0 ? param + 65536 : param;
                if (code < 0 || code > 0xFFFF)
                    code = '?';
                pendingSkip = 0;
                text(static_cast<char32_t>(code));
                pendingSkip = f.unicodeSkip;
            } else if (word == "emdash") {
                text(0x2014);
            } else if (word == "endash") {
                text(0x2013);
            } else if (word == "bullet") {
                text(0x2022);
            } else if (word == "lquote" || word == "rquote") {
                text('\'');
            } else if (word == "ldblquote" || word == "rdblquote") {
                text('"');
            }
        }
    }
}

// Writes tags only where the visible format changes. shown_ describes the tags open at the end of
// html_, so output that depends on the format must go through Open first.
class HtmlSink : public Sink {
public:
    void Char(char32_t c, const Format& f) override
    {
        Open(f);
        switch (c) {
        case '<': html_ += "&lt;"; break;
        case '>': html_ += "&gt;"; break;
        case '&': html_ += "&amp;"; break;
        case '"': html_ += "&quot;"; break;
        default:
            if ((c >= 0x20 && c < 0x7F) || c == '\t')
                html_.push_back(static_cast<char>(c));
            else if (c >= 0x20 && !(c >= 0x7F && c < 0xA0))
                html_ += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
            // control characters are dropped
        }
    }
    void Break(const Format& f) override
    {
        Open(f);
        html_ += "<br>";
    }
    std::string Take()
    {
        // Closes whatever tags are still open when the input ends.
        Open(Format{});
        return "<html><body><p style=\"white-space:pre-wrap\">" + html_ + "</p></body></html>";
    }

private:
    // Closes the tags of the current format and opens those of f, when they differ.
    void Open(const Format& f)
    {
        Format want = f;
        want.skip = false;
        want.unicodeSkip = 1;
        if (want == shown_)
            return;
        // All open tags are closed in reverse order and then reopened, which keeps the nesting
        // valid: going from bold to bold italic closes b, then opens b and i.
        if (shown_.underline)
            html_ += "</u>";
        if (shown_.italic)
            html_ += "</i>";
        if (shown_.bold)
            html_ += "</b>";
        if (want.bold)
            html_ += "<b>";
        if (want.italic)
            html_ += "<i>";
        if (want.underline)
            html_ += "<u>";
        shown_ = want;
    }

    std::string html_;
    Format shown_;
};

class PlainSink : public Sink {
public:
    void Char(char32_t c, const Format&) override
    {
        // Codes below 0x20 other than tab, and 0x7F to 0x9F, match neither branch and vanish. An
        // em dash, 0x2014, becomes a question mark.
        if (c == '\t' || (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
            text_.push_back(static_cast<char>(c));
        else if (c > 0xFF)
            text_.push_back('?');
    }
    void Break(const Format&) override { text_.push_back('\n'); }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

} // namespace

std::string RtfToHtml(std::string_view rtf)
{
    HtmlSink sink;
    Parse(rtf, sink);
    return sink.Take();
}

std::string RtfToPlainText(std::string_view rtf)
{
    PlainSink sink;
    Parse(rtf, sink);
    return sink.Take();
}

} // namespace velin

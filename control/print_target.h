#pragma once
// Where the phone book printout goes: a page-oriented sink of text lines. The widgets give one
// that lays the lines out on a printer or a PDF file (ui/phone_book_print).

#include <string>

namespace velin {

class PrintTarget {
public:
    enum class Font { Heading, Text };
    virtual ~PrintTarget() = default;
    // One line at the left edge; a full page continues on the next.
    virtual void Line(const std::string& text, Font font) = 0;
    // Ends the page and starts the next one.
    virtual void NewSection() = 0;
    // Ends the last page; false when the printer refused it.
    virtual bool EndPage() = 0;
    // Ends the document, or throws it away when abort is set.
    virtual void EndDocument(bool abort) = 0;
};

} // namespace velin

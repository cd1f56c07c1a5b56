/*
 * Converts Latin-1 text to Qt strings and shows it in modal boxes that block the caller until they
 * end. Message, Question and FreeButtonBox share one box class and differ in the buttons and in
 * what they make of the id that exec returns.
 */
#include "ui/qt_message_boxes.h"

#include <optional>

#include <QMessageBox>
#include <QWidget>

#include "res/labels.h"
#include "res/strings.h"
#include "ui/latin1_text.h"
#include "ui/message_box.h"

namespace velin {

namespace {

constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;

} // namespace

void QtMessageBoxes::Message(const std::string& text)
{
    // window_ is a QPointer and turns null when the window is destroyed; the box then has an empty
    // title and no owner.
    const QString title = window_ ? window_->windowTitle() : QString();
    CFreeButtonBox box(window_, title, FromLatin1Bytes(text), {{kOk, QText(label::Ok)}}, kOk, kOk);
    box.exec();
}

bool QtMessageBoxes::Question(const std::string& text)
{
    const QString title = window_ ? window_->windowTitle() : QString();
    CFreeButtonBox box(window_, title, FromLatin1Bytes(text), {{kYes, QString::fromLatin1(str::Yes)}, {kNo, QString::fromLatin1(str::No)}},
                       kYes);
    return box.exec() == kYes;
}

int QtMessageBoxes::FreeButtonBox(const std::string& title, const std::string& text,
                                  const std::vector<MessageButton>& buttons, int defaultId, int escapeId)
{
    std::vector<FreeButton> choices;
    for (const MessageButton& b : buttons)
        choices.push_back({b.id, FromLatin1Bytes(b.label)});
    // An escape id that names no button means: no close box, Escape does nothing.
    std::optional<int> escape;
    // With buttons 1 and 2, an escapeId of 2 is kept, while an escapeId of 9 leaves escape empty.
    for (const MessageButton& b : buttons)
        if (b.id == escapeId)
            escape = escapeId;
    CFreeButtonBox box(window_, FromLatin1Bytes(title), FromLatin1Bytes(text), std::move(choices), defaultId, escape);
    return box.exec();
}

bool QtMessageBoxes::EndFreeButtonBox(const std::string& title, int id)
{
    // The velin:: prefix is needed: without it the name would find this method and not the free
    // function.
    return velin::EndFreeButtonBox(FromLatin1Bytes(title), id);
}

void QtMessageBoxes::Warning(const std::string& title, const std::string& text)
{
    QMessageBox::warning(window_, FromLatin1Bytes(title), FromLatin1Bytes(text));
}

} // namespace velin

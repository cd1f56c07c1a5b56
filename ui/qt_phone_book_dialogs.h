#pragma once
// The phone book's dialogs on Qt, modal over the window.

#include <QPointer>

#include "phonebook/phone_book_dialogs.h"

class QWidget;

namespace velin {

class UiService;

class QtPhoneBookDialogs : public PhoneBookDialogs {
public:
    // window: the owner of the dialogs; ui: the messages they show. Both must outlive this.
    QtPhoneBookDialogs(QWidget* window, UiService& ui) : window_(window), ui_(ui) {}

    bool RunPhoneBookDialog(const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result) override;
    bool RunCallButtonDialog(CallButtonChoice& choice) override;
    bool RunEntryEditor(const EntryEditorInput& input, EntryEditorResult& result) override;
    int RunPopupMenu(const std::vector<PopupSubmenu>& menu) override;
    std::unique_ptr<PrintTarget> StartPrint(const std::string& documentName) override;

private:
    QPointer<QWidget> window_;
    UiService& ui_;
};

} // namespace velin

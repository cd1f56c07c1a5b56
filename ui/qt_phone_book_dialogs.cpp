/*
 * Runs the phone book's modal dialogs, its popup menu and the choice of a printer. Each call
 * blocks until the operator is done, and results reach the caller only when a dialog was accepted.
 */
#include "ui/qt_phone_book_dialogs.h"

#include <QCursor>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/call_button_dialog.h"
#include "ui/entry_editor_dialog.h"
#include "ui/latin1_text.h"
#include "ui/phone_book_dialog.h"
#include "ui/phone_book_print.h"

namespace velin {

bool QtPhoneBookDialogs::RunPhoneBookDialog(const PhoneBookDialogSetup& setup, PhoneBookDialogResult& result)
{
    PhoneBookWindow dialog(setup, ui_, window_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Moved out before the dialog is destroyed; after a cancel the caller's result keeps its old
    // value.
    result = std::move(dialog.logic().result());
    return true;
}

bool QtPhoneBookDialogs::RunCallButtonDialog(CallButtonChoice& choice)
{
    CallButtonWindow dialog(choice, ui_, *this, window_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPhoneBookDialogs::RunEntryEditor(const EntryEditorInput& input, EntryEditorResult& result)
{
    EntryEditorDialog dialog(input, ui_, window_);
    // Accepted alone is not enough, since result() can be empty and is dereferenced below.
    if (dialog.exec() != QDialog::Accepted || !dialog.result())
        return false;
    result = *dialog.result();
    return true;
}

int QtPhoneBookDialogs::RunPopupMenu(const std::vector<PopupSubmenu>& menu)
{
    QMenu popup(window_);
    for (const PopupSubmenu& sub : menu) {
        // The popup owns its submenus and they own their actions, so all go when popup leaves
        // scope.
        QMenu* m = popup.addMenu(FromLatin1Bytes(sub.text));
        for (const MessageButton& item : sub.items)
            m->addAction(FromLatin1Bytes(item.label))->setData(item.id);
    }
    const QAction* chosen = popup.exec(QCursor::pos());
    // A menu closed without a choice gives 0, so an item with id 0 could not be told from no
    // choice.
    return chosen ? chosen->data().toInt() : 0;
}

std::unique_ptr<PrintTarget> QtPhoneBookDialogs::StartPrint(const std::string& documentName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(FromLatin1Bytes(documentName));
    QPrintDialog dialog(printer.get(), window_);
    // All pages, no range or selection; Qt's "Print to File (PDF)" stays: it is how a
    // printout is made without a printer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // The target takes over the printer with the settings made in the dialog; a null return means
    // cancelled or not started.
    auto target = std::make_unique<PainterPrintTarget>(std::move(printer));
    if (!target->ok())
        return nullptr;
    return target;
}

} // namespace velin

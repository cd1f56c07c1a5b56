#pragma once
// The "Telefonbuch" window: the list of entries (138), "Bearbeiten", "Löschen", "Neuer Eintrag",
// "Manuelle Wahl", the call-button and speed-dial groups, OK and "Abbrechen". PhoneBookDialog
// holds the rules; this window shows its controls, each with its id as objectName.

#include <memory>

#include <QDialog>

#include "phonebook/phone_book_dialog.h"

namespace velin {

class QtSurface;
class UiService;

class PhoneBookWindow : public QDialog {
    Q_OBJECT
public:
    // editor: how the entry editor runs; by default the modal "Verbindungsdaten" on this window.
    PhoneBookWindow(const PhoneBookDialogSetup& setup, UiService& ui, QWidget* parent, EntryEditorRunner editor = {});
    ~PhoneBookWindow() override;

    PhoneBookDialog& logic() { return *logic_; }

    void accept() override;
    void reject() override;

private:
    std::unique_ptr<QtSurface> surface_;
    std::unique_ptr<PhoneBookDialog> logic_;
};

} // namespace velin

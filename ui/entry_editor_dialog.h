#pragma once
// The entry editor "Verbindungsdaten": the full layout (name, configuration, prefix, six
// numbers) and the Makeln layout (prefix and one number). The rules are EntryEditor's; this
// window shows its controls, each with its id as objectName.

#include <memory>
#include <optional>

#include <QDialog>

#include "phonebook/entry_editor.h"
#include "phonebook/phone_book_dialog.h"

namespace velin {

class QtSurface;
class UiService;

class EntryEditorDialog : public QDialog {
    Q_OBJECT
public:
    EntryEditorDialog(const EntryEditorInput& input, UiService& ui, QWidget* parent);
    ~EntryEditorDialog() override;

    // The edited entry after OK.
    const std::optional<EntryEditorResult>& result() const { return result_; }

    void accept() override;

private:
    std::unique_ptr<QtSurface> surface_;
    std::unique_ptr<EntryEditor> editor_;
    std::optional<EntryEditorResult> result_;
};

// Runs the editor modally on parent, as the phone book dialog asks for it.
EntryEditorRunner QtEntryEditorRunner(UiService& ui, QWidget* parent);

} // namespace velin

/*
 * Builds the window in which one phone book entry is edited and hands back the edited entry. The
 * constructor creates the fields of one of two grids, then opens an EntryEditor, which is given a
 * QtSurface on this window. OK asks the editor for a result, and the window closes as accepted
 * only when there is one. QtEntryEditorRunner wraps this in a modal call that yields the result or
 * nullopt.
 */
#include "ui/entry_editor_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/ids.h"
#include "res/strings.h"
#include "ui/latin1_text.h"
#include "ui/qt_surface.h"

namespace velin {

namespace {

QLineEdit* Edit(int id, const std::string& label, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setAccessibleName(FromLatin1Bytes(label));
    return edit;
}

QLabel* Label(const std::string& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(FromLatin1Bytes(text), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

EntryEditorDialog::EntryEditorDialog(const EntryEditorInput& input, UiService& ui, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(FromLatin1Bytes(str::EntryEditorTitle));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    auto* prefix = Edit(ids::EditorPrefix, str::PrefixLabel, this);
    if (input.makeln) {
        grid->addWidget(new QLabel(FromLatin1Bytes(str::MakelnLabel), this), 0, 0, 1, 2);
        grid->addWidget(new QLabel(FromLatin1Bytes(str::TelephoneItem), this), 1, 0, 1, 2);
        grid->addWidget(Label(str::PrefixLabel, prefix, this), 2, 0);
        grid->addWidget(prefix, 2, 1);
        // The single number takes the id of the full layout's first number, so EditorNumbers[0]
        // names a field in either layout.
        auto* number = Edit(ids::EditorNumbers[0], str::NumberLabel, this);
        grid->addWidget(Label(str::NumberLabel, number, this), 3, 0);
        grid->addWidget(number, 3, 1);
    } else {
        auto* name = Edit(ids::EditorName, str::NameLabel, this);
        grid->addWidget(Label(str::NameLabel, name, this), 0, 0);
        grid->addWidget(name, 0, 1);
        auto* configuration = new QComboBox(this);
        configuration->setObjectName(QString::number(ids::EditorConfiguration));
        configuration->setMaxVisibleItems(10);
        grid->addWidget(Label(str::ConfigurationLabel, configuration, this), 1, 0);
        grid->addWidget(configuration, 1, 1);
        grid->addWidget(Label(str::PrefixLabel, prefix, this), 2, 0);
        grid->addWidget(prefix, 2, 1);
        for (int k = 0; k < 6; ++k) {
            // Captions count from 1, ids from 0, and rows start at 3: k = 0 gives number 1 in row
            // 3, k = 5 gives number 6 in row 8.
            const std::string label = str::NumberLabel + std::to_string(k + 1);
            auto* number = Edit(ids::EditorNumbers[k], label, this);
            grid->addWidget(Label(label, number, this), 3 + k, 0);
            grid->addWidget(number, 3 + k, 1);
        }
    }

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* ok = new QPushButton(FromLatin1Bytes(str::OkButton), this);
    ok->setObjectName(QString::number(ids::DialogOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton(FromLatin1Bytes(str::CancelButton), this);
    cancel->setObjectName(QString::number(ids::DialogCancel));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &EntryEditorDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &EntryEditorDialog::reject);

    // The fields are in place before Open() runs. The editor is given a reference to the surface,
    // so the surface is made first; being declared first in the class, it is also destroyed last.
    surface_ = std::make_unique<QtSurface>(this);
    editor_ = std::make_unique<EntryEditor>(*surface_, ui, input);
    editor_->Open();
}

// Defined here because the header only forward-declares QtSurface, and unique_ptr needs the
// complete type to delete it.
EntryEditorDialog::~EntryEditorDialog() = default;

void EntryEditorDialog::accept()
{
    // A refused text keeps the editor open; the operator has been told why.
    result_ = editor_->Accept();
    if (result_)
        QDialog::accept();
}

EntryEditorRunner QtEntryEditorRunner(UiService& ui, QWidget* parent)
{
    // The runner keeps a reference to ui and the bare parent pointer, so both must outlive it.
    return [&ui, parent](const EntryEditorInput& input) -> std::optional<EntryEditorResult> {
        EntryEditorDialog dialog(input, ui, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // result() refers into the local dialog; returning by value copies it out before the
        // dialog is destroyed.
        return dialog.result();
    };
}

} // namespace velin

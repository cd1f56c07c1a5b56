/*
 * Shows the boot mode options as a check list with a help text below it, while BootModeSelection
 * decides which options are checked. Selecting a row or changing a check goes to the selection
 * first, and the boxes are then redrawn from its state. The flag filling_ marks changes made by
 * the code itself, so that they are not taken for the operator's.
 */
#include "ui/boot_mode_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/rtf_text.h"
#include "res/ids.h"
#include "res/strings.h"
#include "ui/latin1_text.h"

namespace velin {

BootModeDialog::BootModeDialog(BootModeSelection& selection, QWidget* parent) : QDialog(parent), selection_(selection)
{
    setWindowTitle(FromLatin1Bytes(str::BootModeTitle));

    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(ids::BootModeList));
    list_->setAccessibleName(FromLatin1Bytes(str::BootModeTitle));
    filling_ = true;
    for (const BootModeOption& o : selection_.options()) {
        auto* item = new QListWidgetItem(FromLatin1Bytes(o.label), list_);
        // The flag alone draws no box; it appears once ShowChecks() gives the item a check state.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    filling_ = false;
    ShowChecks();
    // No row is current at the start. The signals are connected afterwards, so opening the dialog
    // does not call Select().
    list_->setCurrentRow(-1);
    connect(list_, &QListWidget::currentRowChanged, this, &BootModeDialog::OnCurrentRowChanged);
    connect(list_, &QListWidget::itemChanged, this, &BootModeDialog::OnItemChanged);

    description_ = new QTextBrowser(this);
    description_->setObjectName(QString::number(ids::BootModeDescription));
    description_->setReadOnly(true);
    // A click on a link in the help text must not replace the text with another page.
    description_->setOpenLinks(false);
    description_->setMinimumSize(360, 160);

    auto* ok = new QPushButton(FromLatin1Bytes(str::OkButton), this);
    ok->setObjectName(QString::number(ids::DialogOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton(FromLatin1Bytes(str::CancelButton), this);
    cancel->setObjectName(QString::number(ids::DialogCancel));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(description_, 1);
    layout->addLayout(buttons);
}

void BootModeDialog::ShowChecks()
{
    // setCheckState() emits itemChanged; without the flag OnItemChanged() would write each redrawn
    // box back into the selection.
    filling_ = true;
    const auto& options = selection_.options();
    for (int row = 0; row < list_->count() && row < static_cast<int>(options.size()); ++row)
        list_->item(row)->setCheckState(options[static_cast<std::size_t>(row)].checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

void BootModeDialog::OnCurrentRowChanged(int row)
{
    // The row is -1 when nothing is current, and Select() receives that value too. The boxes are
    // redrawn afterwards because the selection may hold other checks than those on screen.
    const std::string& rtf = selection_.Select(row);
    if (rtf.empty())
        description_->clear();
    else
        description_->setHtml(QString::fromLatin1(RtfToHtml(rtf).c_str()));
    ShowChecks();
}

void BootModeDialog::OnItemChanged(QListWidgetItem* item)
{
    if (filling_)
        return;
    const int row = list_->row(item);
    // The new check is stored before the row is selected again. With row 0 current, checking row 2
    // is just stored here; with row 2 current, Select(2) runs again and all boxes are refreshed.
    selection_.SetChecked(row, item->checkState() == Qt::Checked);
    // A click on a check box selects its item as well; the rule then applies to the new check.
    if (row == list_->currentRow())
        OnCurrentRowChanged(row);
}

} // namespace velin

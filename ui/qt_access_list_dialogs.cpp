/*
 * Runs the access list dialog modally and returns true only when it was accepted.
 */
#include "ui/qt_access_list_dialogs.h"

#include "ui/access_list_dialog.h"

namespace velin {

bool QtAccessListDialogs::RunAccessListDialog(CAccessList& list)
{
    AccessListDialog dialog(list, window_);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace velin

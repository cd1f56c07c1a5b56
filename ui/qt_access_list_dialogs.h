#pragma once
// The sharing's dialog "TCP/IP Zugriffsschutz" on Qt, modal over the window.

#include <QPointer>

#include "net/access_list_dialogs.h"

class QWidget;

namespace velin {

class QtAccessListDialogs : public AccessListDialogs {
public:
    // window: the owner of the dialog; it must outlive this.
    explicit QtAccessListDialogs(QWidget* window) : window_(window) {}

    bool RunAccessListDialog(CAccessList& list) override;

private:
    QPointer<QWidget> window_;
};

} // namespace velin

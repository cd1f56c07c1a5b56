#pragma once
// The dialog "TCP/IP Zugriffsschutz": edits the frame's access list in place through
// AccessListEditor. Control ids as in template 149 (octets 1277-1280, name 1281, "Hinzufügen"
// 1276, list 1275, "Entfernen" 1282, OK 1, Abbrechen 2).

#include <QDialog>
#include <array>
#include <memory>

#include "net/access_list_editor.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace velin {

class AccessListDialog : public QDialog {
    Q_OBJECT
public:
    AccessListDialog(CAccessList& list, QWidget* parent = nullptr);
    ~AccessListDialog() override;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnOctetEdited(int index);
    void OnAdd();
    void OnRemove();
    void Refill();

    std::unique_ptr<AccessListEditor> editor_;
    std::array<QLineEdit*, 4> octets_{};
    QLineEdit* name_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* remove_ = nullptr;
};

} // namespace velin

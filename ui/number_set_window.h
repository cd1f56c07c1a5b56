#pragma once
// The dialog "Zugriffsschutz" (template 142) for both its modes: check box 1187, list 1186,
// "Konfiguration" 1217/1216 with "Wählen" 1215, "Vorwahl" 1208/142, "Nummer 1" ... "Nummer 6"
// (140, 141, 143 ... 146), "Telefonbuch" 1220, OK and "Abbrechen". NumberSetDialog holds the
// rules; this window shows its controls, each with its id as objectName.

#include <memory>

#include <QDialog>

#include "params/number_set_dialog.h"

namespace velin {

class QtSurface;
class UiService;
class PhoneBookDialogs;

class NumberSetWindow : public QDialog {
    Q_OBJECT
public:
    NumberSetWindow(NumberSetDialogData& data, UiService& ui, PhoneBookDialogs& phoneBookDialogs, QWidget* parent);
    ~NumberSetWindow() override;

    void accept() override;

private:
    std::unique_ptr<QtSurface> surface_;
    std::unique_ptr<NumberSetDialog> logic_;
};

} // namespace velin

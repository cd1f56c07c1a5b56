#pragma once
// Every control carries its numeric id as its objectName: the surface (ui/qt_surface) and the
// tests find it by that.

#include <QLineEdit>
#include <QString>
#include <string>

#include "ui/latin1_text.h"

namespace velin {

template <typename W>
W* Control(W* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

// An edit with its id, named for screen readers by its (Latin-1) label.
inline QLineEdit* LabelledEdit(int id, const std::string& label, QWidget* parent)
{
    auto* edit = Control(new QLineEdit(parent), id);
    edit->setAccessibleName(FromLatin1Bytes(label));
    return edit;
}

} // namespace velin

#pragma once

#include <QString>
#include <QWidget>

namespace platform {

// Controls are named by their numeric dialog ids, kept as the object name: windows find their
// controls by id and tests press and read them the same way.

// Gives a new control its numeric id as object name and returns it.
template <typename Control>
Control* WithId(Control* control, int id) {
  control->setObjectName(QString::number(id));
  return control;
}

// Finds a control by its numeric id below a widget.
template <typename Control>
Control* FindControl(const QWidget* root, int id) {
  return root->findChild<Control*>(QString::number(id));
}

}  // namespace platform

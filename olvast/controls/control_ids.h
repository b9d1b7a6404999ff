#pragma once

#include <QString>
#include <QWidget>

namespace olvast::controls {

// Gives a new control its numeric id as object name and returns it.
template <typename Control>
Control* WithId(Control* control, int id) {
  control->setObjectName(QString::number(id));
  return control;
}

// The control with this id below `root`, or none.
template <typename Control>
Control* FindControl(const QWidget* root, int id) {
  return root->findChild<Control*>(QString::number(id));
}

}  // namespace olvast::controls

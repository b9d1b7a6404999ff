#include "olvast/controls/keep_open_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace olvast::controls {

void KeepOpenDialog::closeEvent(QCloseEvent* event) {
  Closing();
  QDialog::done(QDialog::Rejected);
  event->accept();
}

void KeepOpenDialog::keyPressEvent(QKeyEvent* event) {
  // A focused push button takes Enter itself; what reaches the dialog is Enter elsewhere, or Esc.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace olvast::controls

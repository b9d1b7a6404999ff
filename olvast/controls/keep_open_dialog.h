#pragma once

#include <QDialog>

namespace olvast::controls {

// A dialog that the Enter and Esc keys leave open: only its close box, or a button that calls
// close(), ends it. Enter presses the focused push button and does nothing elsewhere (no button
// is pressed for it by default).
class KeepOpenDialog : public QDialog {
  Q_OBJECT

 public:
  explicit KeepOpenDialog(QWidget* parent = nullptr) : QDialog(parent) {}

  // Esc does nothing.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Runs as the dialog closes, before it is hidden.
  virtual void Closing() {}
};

}  // namespace olvast::controls

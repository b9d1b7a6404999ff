#pragma once

#include <QDialog>

namespace olvast::app {

// The About box: the program's icon, "printer, Version 1.0" and OK.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace olvast::app

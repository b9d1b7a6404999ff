/*
 * Builds the About box: the program icon beside its name and version, and an OK button that
 * accepts the dialog, which keeps the size its layout asks for.
 */
#include "olvast/app/about_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "olvast/controls/icons.h"

namespace olvast::app {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About printer"));
  auto* icon = new QLabel();
  icon->setPixmap(controls::ProgramIcon().pixmap(32, 32));
  auto* row = new QHBoxLayout();
  row->addWidget(icon);
  row->addSpacing(12);
  // Stretch 1 gives the text any spare width in the row.
  row->addWidget(new QLabel(QStringLiteral("printer, Version 1.0")), 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  // The dialog takes its layout's size hint and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

}  // namespace olvast::app

/*
 * Builds the About dialog: an icon label, a name label and a default OK button in one row, with
 * every text taken from the dialog text table in the chosen language. OK accepts the dialog, which
 * the main window runs modally through exec.
 */
#include "quorra/window/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/control_id.h"
#include "quorra/dialog_texts.h"
#include "quorra/window/app_icon.h"

namespace quorra::window {

AboutDlg::AboutDlg(platform::UiLanguage language, QWidget* parent) : QDialog(parent) {
  const auto text = [language](int key) {
    return QString::fromStdString(DialogTexts().Text(key, language));
  };
  setObjectName(QStringLiteral("100"));
  setWindowTitle(text(kAboutTitle));
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon().pixmap(32, 32));
  auto* name = platform::WithId(new QLabel(text(kAboutText), this), kAboutText);
  auto* ok = new QPushButton(text(kAboutOk), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout();
  row->addWidget(icon);
  row->addWidget(name, 1);
  // The name label takes the spare width (stretch 1), and OK keeps to the top of the row.
  row->addWidget(ok, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
}

}  // namespace quorra::window

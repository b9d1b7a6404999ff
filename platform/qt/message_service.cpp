/*
 * Shows a modal information box with one OK button, adding a details section only when details are
 * given. The recording variant appends each message's three parts to parallel lists instead.
 */
#include "platform/qt/message_service.h"

#include <QMessageBox>

namespace platform {

void BoxMessageService::Show(QWidget* owner, const QString& caption, const QString& text,
                             const QString& details) {
  if (details.isEmpty()) {
    QMessageBox::information(owner, caption, text, QMessageBox::Ok);
    return;
  }
  QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
  box.setDetailedText(details);
  box.exec();
}

void RecordingMessageService::Show(QWidget*, const QString& caption, const QString& text,
                                   const QString& details) {
  captions.append(caption);
  texts.append(text);
  this->details.append(details);
}

}  // namespace platform

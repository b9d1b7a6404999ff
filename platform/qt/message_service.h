#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// Modal OK message boxes, behind an interface so that tests record the texts instead of
// running a modal loop. `details`, when not empty, is shown behind the box's details button:
// what the user can do about a failure, beside the message's own text.
class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual void Show(QWidget* owner, const QString& caption, const QString& text,
                    const QString& details) = 0;
  void Show(QWidget* owner, const QString& caption, const QString& text) {
    Show(owner, caption, text, QString());
  }
};

class BoxMessageService final : public MessageService {
 public:
  using MessageService::Show;
  void Show(QWidget* owner, const QString& caption, const QString& text,
            const QString& details) override;
};

class RecordingMessageService final : public MessageService {
 public:
  using MessageService::Show;
  void Show(QWidget* owner, const QString& caption, const QString& text,
            const QString& details) override;
  QStringList texts;
  QStringList captions;
  QStringList details;  // one entry a message, empty when it had none
};

}  // namespace platform

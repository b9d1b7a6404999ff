#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace olvasttest {

// Runs `act` on the modal dialog of type Dialog once it is shown (by an exec about to start),
// then closes the dialog. Sets `seen` when the dialog was there.
template <typename Dialog>
void WhenModal(QObject* context, bool& seen, std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, context, [&seen, act = std::move(act)] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    seen = true;
    act(*dialog);
    dialog->close();
  });
}

}  // namespace olvasttest

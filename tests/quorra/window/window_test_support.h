#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <memory>

#include "platform/neighbour_cache.h"
#include "platform/qt/control_id.h"
#include "platform/qt/message_service.h"
#include "platform/sleeper.h"
#include "quorra/window/cquorra_dlg.h"

namespace quorratest {

using platform::FindControl;
using quorra::window::CQuorraDlg;

// A Quorra window with recorded messages, neighbour-cache flushes and pauses. Pauses are real
// where a test needs the printer's answer in time (`realPauses`), recorded otherwise.
class WindowFixture {
 public:
  explicit WindowFixture(platform::UiLanguage language = platform::UiLanguage::English,
                         bool realPauses = false)
      : sleeper_(realPauses ? static_cast<platform::Sleeper&>(threadSleeper_)
                            : static_cast<platform::Sleeper&>(pauses)),
        window(std::make_unique<CQuorraDlg>(
            quorra::window::QuorraServices{messages, sleeper_, neighbours}, language)) {
    window->show();
  }

  QPushButton* Button(int id) const { return FindControl<QPushButton>(window.get(), id); }
  QComboBox* List(int id) const { return FindControl<QComboBox>(window.get(), id); }

  void Press(int id) const { Button(id)->click(); }

  // Chooses a port entry (or types a name) and presses connect.
  void ConnectTo(const QString& port) const {
    QComboBox* ports = List(1001);
    const int index = ports->findText(port);
    if (index >= 0) {
      ports->setCurrentIndex(index);
    } else {
      ports->setCurrentText(port);
    }
    Press(1003);
  }

  platform::RecordingMessageService messages;
  platform::RecordingSleeper pauses;
  platform::RecordingNeighbourCache neighbours;

 private:
  platform::ThreadSleeper threadSleeper_;
  platform::Sleeper& sleeper_;

 public:
  std::unique_ptr<CQuorraDlg> window;
};

}  // namespace quorratest

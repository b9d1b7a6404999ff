/*
 * Pumps the event loop a fixed number of rounds, so chained posted events finish before a grab.
 */
#include "tools/screenshot/settle.h"

#include <QApplication>

namespace {

constexpr int kRounds = 4;

}  // namespace

void SettleBeforeGrab() {
  for (int round = 0; round < kRounds; ++round) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents();
  }
}

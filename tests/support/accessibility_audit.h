#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QWidget;

namespace testsupport {

// What an assistive technology learns from one window, read in process through QAccessible (the
// interfaces the desktop's accessibility bridge passes on).
struct AccessibilityAudit {
  // Input controls: edits (each part of an address control counted), drop-down lists, spin
  // boxes, lists, text boxes and the address controls themselves.
  int inputControls = 0;
  // Of those, the controls whose accessible name is not empty and, for a drop-down list, is not
  // its current entry: what a screen reader has to go by.
  int readableNames = 0;
  // One line for each input control without a name given by its caption (a buddy label or an
  // accessible name of its own), with a name that is blank, or, for a drop-down list, with its
  // current entry as name. A name inherited from the surrounding group box does not count.
  QStringList unnamed;
  // One line for each button without a name (an empty caption and no accessible name), and for
  // each button that a screen reader cannot tell from another of the window: the same name and
  // the same description (several "Setting" buttons need a description each).
  QStringList ambiguousButtons;
  // One line for each control with a caption of its own (a button) or none (an input control)
  // that is shown and enabled but cannot be reached with the Tab key.
  QStringList unreachable;
  // One line for each step of the Tab key that goes against the reading order (rows from top to
  // bottom, each row from left to right).
  QStringList outOfOrder;
  // The accessible name of every input control, by the control's path (ids of the control and
  // the address control holding it).
  std::vector<std::pair<QString, QString>> names;

  // No problem of any kind.
  bool Passes() const {
    return unnamed.isEmpty() && ambiguousButtons.isEmpty() && unreachable.isEmpty() &&
           outOfOrder.isEmpty();
  }
  // The figures and every problem, for a failure message.
  QString Summary() const;
};

// Audits a shown window; the caller has let its layout settle.
AccessibilityAudit AuditWindow(QWidget* window);

// Shows the window, lets its layout settle and audits it.
AccessibilityAudit ShowAndAudit(QWidget& window);

// Shows and audits the window, prints its figures under `what`, and fails the running test with
// every problem found.
void ExpectAccessible(QWidget& window, const std::string& what);

// The widgets the Tab key visits in a shown window, once round, from the one at the top left.
std::vector<QWidget*> TabStops(QWidget* window);

}  // namespace testsupport

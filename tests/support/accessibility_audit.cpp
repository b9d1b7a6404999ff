/*
 * Audits a shown window the way a screen reader meets it. One pass over every child widget sorts
 * out input controls and standalone buttons, reads their accessible names through QAccessible, and
 * checks each shown, enabled one against the Tab stops that TabStops collects from the focus
 * chain. The buttons gathered in that pass are compared afterwards for readings that repeat, and
 * each pair of consecutive Tab stops is checked against reading order. Every finding becomes a
 * text line in the AccessibilityAudit, and Summary joins those lines into a failure message.
 */
#include "tests/support/accessibility_audit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/qt/ipv4_address_edit.h"

namespace testsupport {
namespace {

// Widgets that are parts of a larger control (the edit of an editable list, the popup of a list,
// the buttons of a tab bar or a table) are read as that control, not on their own.
bool IsPartOfComposite(const QWidget* widget, const QWidget* window) {
  // The walk starts at the parent, not the widget, so a combo box is never counted as a part of
  // itself. It ends at `window`, so ancestors outside the audited window are ignored.
  for (const QWidget* parent = widget->parentWidget(); parent != nullptr && parent != window;
       parent = parent->parentWidget()) {
    if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
        qobject_cast<const QAbstractItemView*>(parent) ||
        qobject_cast<const QPlainTextEdit*>(parent) || qobject_cast<const QTextEdit*>(parent) ||
        qobject_cast<const QTabBar*>(parent) || qobject_cast<const QMenuBar*>(parent)) {
      return true;
    }
  }
  return false;
}

bool IsInputControl(const QWidget* widget, const QWidget* window) {
  const bool input =
      qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
      qobject_cast<const QAbstractSpinBox*>(widget) ||
      qobject_cast<const QAbstractItemView*>(widget) ||
      qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
      qobject_cast<const platform::Ipv4AddressEdit*>(widget);
  // The window check leaves out popups and other top-level windows owned by this one.
  // Ipv4AddressEdit is not among the composites, so the edits inside it count as controls of their
  // own, as well as the address control itself.
  return input && widget->window() == window && !IsPartOfComposite(widget, window);
}

// The control's id, with the id of the address control that holds it.
QString PathOf(const QWidget* widget) {
  // When no object name is set, the class name is used instead, so two such controls of one class
  // read alike in the report.
  const QString own =
      widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
  // Only the direct parent is checked, which gives a path of the form "<address id>/<own id>" for
  // an edit inside an address control.
  if (const auto* address =
          qobject_cast<const platform::Ipv4AddressEdit*>(widget->parentWidget())) {
    return address->objectName() + "/" + own;
  }
  return own;
}

bool HasBuddyLabel(const QWidget* widget, const QWidget* window) {
  // Any label anywhere in the window may be the buddy, so this scans every label again for each
  // input control.
  const QList<QLabel*> labels = window->findChildren<QLabel*>();
  return std::any_of(labels.begin(), labels.end(),
                     [widget](const QLabel* label) { return label->buddy() == widget; });
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  // A widget without an accessible interface reads as an empty name, and the caller then reports
  // it as unnamed.
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// The widget's ancestor (or itself) that is a direct child of `container`.
const QWidget* BranchUnder(const QWidget* widget, const QWidget* container) {
  // Requires `container` to be a strict ancestor of `widget`. ReadsAfter makes sure of this
  // through CommonContainer and its own ancestor checks before calling.
  while (widget->parentWidget() != container) {
    widget = widget->parentWidget();
  }
  return widget;
}

const QWidget* CommonContainer(const QWidget* a, const QWidget* b) {
  // The search starts at a's parent, so the result is always a strict ancestor of `a`. It is
  // nullptr when no ancestor of `a` holds `b`.
  for (const QWidget* container = a->parentWidget(); container != nullptr;
       container = container->parentWidget()) {
    if (container->isAncestorOf(b)) {
      return container;
    }
  }
  return nullptr;
}

// Whether `next` comes after `previous` in reading order: on a lower row, or on the same row
// further right. The two are compared as the parts of their closest common container that hold
// them, so a group box counts as one block and a control spanning two rows sits on its first.
bool ReadsAfter(const QWidget* previous, const QWidget* next) {
  const QWidget* container = CommonContainer(previous, next);
  // Unrelated widgets, or one containing the other, give no order to compare, so they are let pass
  // rather than reported.
  if (container == nullptr || previous->isAncestorOf(next) || next->isAncestorOf(previous)) {
    return true;
  }
  const QRect a = BranchUnder(previous, container)->geometry();
  const QRect b = BranchUnder(next, container)->geometry();
  // Example: a has top 10 and height 20, b has height 30. If b's top is 18, then |10-18| = 8 <
  // 20/2 = 10, so they share a row and their lefts decide. If b's top is 25, the gap of 15 is not
  // below 10, so b reads after because 25 > 10.
  const bool sameRow = std::abs(a.top() - b.top()) < std::min(a.height(), b.height()) / 2;
  return sameRow ? b.left() > a.left() : b.top() > a.top();
}

// The buttons that share one Tab stop: the radios of an exclusive group, among which the arrow
// keys move (only the checked one is a Tab stop), or the button alone.
QList<QAbstractButton*> SharingOneStop(QAbstractButton* button) {
  // An exclusive QButtonGroup takes precedence: all of its buttons share one stop, wherever they
  // sit in the window.
  if (const QButtonGroup* group = button->group(); group != nullptr && group->exclusive()) {
    return group->buttons();
  }
  // Auto-exclusive buttons are grouped by their direct parent, as Qt groups them. Siblings that
  // are not auto-exclusive are left out.
  if (button->autoExclusive() && button->parentWidget() != nullptr) {
    QList<QAbstractButton*> mates;
    for (QAbstractButton* mate :
         button->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
      if (mate->autoExclusive()) {
        mates << mate;
      }
    }
    return mates;
  }
  return {button};
}

QString Describe(const QWidget* widget) {
  return QStringLiteral("%1 (%2)").arg(PathOf(widget), widget->metaObject()->className());
}

// Buttons without a name, and buttons whose name and description both repeat another's.
QStringList AmbiguousButtons(const std::vector<QWidget*>& buttons) {
  QStringList lines;
  // Keys have the form "name / description". The std::map keeps report lines in key order, so two
  // buttons both named "Setting" with empty descriptions share the key "Setting / " and give a
  // single line that lists both.
  std::map<QString, std::vector<const QWidget*>> byReading;
  for (QWidget* button : buttons) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    const QString name = face->text(QAccessible::Name).trimmed();
    // Names are trimmed first, so a name of only spaces counts as none. An unnamed button is
    // reported once and not compared with the others.
    if (name.isEmpty()) {
      lines << Describe(button) + " has no name";
      continue;
    }
    byReading[name + " / " + face->text(QAccessible::Description).trimmed()].push_back(button);
  }
  for (const auto& [reading, alike] : byReading) {
    if (alike.size() > 1) {
      QStringList which;
      for (const QWidget* button : alike) {
        which << Describe(button);
      }
      lines << QStringLiteral("\"%1\" is read for %2").arg(reading, which.join(", "));
    }
  }
  return lines;
}

}  // namespace

std::vector<QWidget*> TabStops(QWidget* window) {
  std::vector<QWidget*> stops;
  for (QWidget* widget = window->nextInFocusChain(); widget != window;
       widget = widget->nextInFocusChain()) {
    // Each stop must be in this window, take Tab focus, have no focus proxy, and be visible and
    // enabled. The walk ends when the circular focus chain comes back to `window`.
    if (widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
        widget->focusProxy() == nullptr && widget->isVisible() && widget->isEnabled()) {
      stops.push_back(widget);
    }
  }
  // The Tab key goes round: the round is read from the stop at the top left of the window.
  const auto place = [window](const QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
  };
  // This uses the same row rule as ReadsAfter, but in window coordinates through mapTo, because
  // stops may sit in different containers. When `stops` is empty, min_element gives end and the
  // rotate changes nothing.
  const auto topLeft =
      std::min_element(stops.begin(), stops.end(), [&place](const QWidget* a, const QWidget* b) {
        const QRect ra = place(a);
        const QRect rb = place(b);
        const bool sameRow = std::abs(ra.top() - rb.top()) < std::min(ra.height(), rb.height()) / 2;
        return sameRow ? ra.left() < rb.left() : ra.top() < rb.top();
      });
  // The rotate keeps the chain's cyclic order and only moves its start, so the order check below
  // sees the stops as a user tabbing from the top left would.
  std::rotate(stops.begin(), topLeft, stops.end());
  return stops;
}

AccessibilityAudit AuditWindow(QWidget* window) {
  AccessibilityAudit audit;
  const std::vector<QWidget*> stops = TabStops(window);
  const std::set<const QWidget*> reachable(stops.begin(), stops.end());

  std::vector<QWidget*> buttons;
  // findChildren is recursive, so controls nested in group boxes and other containers are
  // included.
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    const bool input = IsInputControl(widget, window);
    if (input) {
      ++audit.inputControls;
      const QString name = AccessibleName(widget).trimmed();
      audit.names.emplace_back(PathOf(widget), name);
      const auto* list = qobject_cast<const QComboBox*>(widget);
      // This catches a drop-down list whose accessible name equals its selected entry, so a screen
      // reader would announce only the value.
      const bool nameIsEntry = list != nullptr && name == list->currentText().trimmed();
      if (!name.isEmpty() && !nameIsEntry) {
        ++audit.readableNames;
      }
      // Only the control's own accessible name or a buddy label counts as a caption. A name that
      // QAccessible reports from elsewhere leaves `captioned` false.
      const bool captioned =
          !widget->accessibleName().trimmed().isEmpty() || HasBuddyLabel(widget, window);
      // Each input control adds at most one line here, and Summary relies on that. The ", not its
      // caption" suffix appears only when the name came from somewhere other than a caption.
      if (name.isEmpty() || nameIsEntry || !captioned) {
        audit.unnamed << QStringLiteral("%1 reads as \"%2\"%3")
                             .arg(Describe(widget), name,
                                  captioned ? QString() : QStringLiteral(", not its caption"));
      }
    }
    const bool button = qobject_cast<const QAbstractButton*>(widget) &&
                        widget->window() == window && !IsPartOfComposite(widget, window);
    if (button) {
      buttons.push_back(widget);
    }
    // An input control with a focus proxy is not a stop itself and is skipped. A button is checked
    // whether or not it has a proxy.
    const bool tabStop = (input && widget->focusProxy() == nullptr) || button;
    if (!tabStop || !widget->isVisible() || !widget->isEnabled()) {
      continue;
    }
    const QList<QAbstractButton*> mates =
        button ? SharingOneStop(static_cast<QAbstractButton*>(widget)) : QList<QAbstractButton*>{};
    // An unchecked radio is not in the focus chain. It still counts as reached when any button
    // sharing its stop is reachable, since the arrow keys move to it from there.
    const bool reached =
        reachable.count(widget) != 0 ||
        std::any_of(mates.begin(), mates.end(),
                    [&reachable](const QAbstractButton* mate) { return reachable.count(mate); });
    if (!reached) {
      audit.unreachable << Describe(widget);
    }
  }
  audit.ambiguousButtons = AmbiguousButtons(buttons);
  // Pairs are compared in the rotated order. The wrap from the last stop back to the first is not
  // compared, because that step always goes back up.
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (!ReadsAfter(stops[i - 1], stops[i])) {
      audit.outOfOrder
          << QStringLiteral("%1 -> %2").arg(Describe(stops[i - 1]), Describe(stops[i]));
    }
  }
  // Sorting by path, then by name, makes the list independent of the order findChildren returns.
  std::sort(audit.names.begin(), audit.names.end());
  return audit;
}

AccessibilityAudit ShowAndAudit(QWidget& window) {
  window.show();
  // Processing events lets the layout and geometry events queued by show run before any positions
  // are read.
  QApplication::processEvents();
  return AuditWindow(&window);
}

void ExpectAccessible(QWidget& window, const std::string& what) {
  const AccessibilityAudit audit = ShowAndAudit(window);
  // Only the first line of the summary, the figures, is printed, and it is printed on every run,
  // pass or fail.
  std::printf("%s: %s\n", what.c_str(), audit.Summary().section('\n', 0, 0).toUtf8().constData());
  EXPECT_TRUE(audit.Passes()) << what << ": " << audit.Summary().toStdString();
}

QString AccessibilityAudit::Summary() const {
  QString text = QStringLiteral("%1 input controls, %2 with a readable name, %3 named by caption\n")
                     .arg(inputControls)
                     .arg(readableNames)
                     .arg(inputControls - unnamed.size());
  // A titled block is added only when its list has lines, each line indented by two spaces.
  const auto section = [&text](const char* title, const QStringList& lines) {
    if (!lines.isEmpty()) {
      text += QString::fromLatin1(title) + ":\n  " + lines.join("\n  ") + "\n";
    }
  };
  section("not named by a caption", unnamed);
  section("buttons not told apart", ambiguousButtons);
  section("not reachable with Tab", unreachable);
  section("Tab goes back against the reading order", outOfOrder);
  return text;
}

}  // namespace testsupport

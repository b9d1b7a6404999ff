#include "platform/qt/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/qt/control_id.h"

namespace platform {
namespace {

// A drop-down list as a screen reader sees it: named by its caption, its entry as its value,
// the popup list (and the edit of an editable list) as its children, and the action that opens
// and closes the popup. Qt's own interface for lists names a list by its entry on this desktop.
class CaptionedList final : public QAccessibleWidget {
 public:
  explicit CaptionedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) {
      return list()->isEditable() ? list()->lineEdit()->text() : list()->currentText();
    }
    return QAccessibleWidget::text(kind);
  }

  int childCount() const override { return list()->isEditable() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    if (index == 0) {
      return QAccessible::queryAccessibleInterface(list()->view());
    }
    if (index == 1 && list()->isEditable()) {
      return QAccessible::queryAccessibleInterface(list()->lineEdit());
    }
    return nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child->object() == list()->view()) {
      return 0;
    }
    return list()->isEditable() && child->object() == list()->lineEdit() ? 1 : -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    if (list()->isEditable() && list()->lineEdit()->geometry().contains(x, y)) {
      return child(1);
    }
    return nullptr;
  }

  // The list hands the keys to its edit; the edit is where typing goes.
  QAccessibleInterface* focusChild() const override {
    return list()->isEditable() ? child(1) : nullptr;
  }

  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

  void doAction(const QString& action) override {
    if (action != showMenuAction() && action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (list()->view()->isVisible()) {
      list()->hidePopup();
    } else {
      list()->showPopup();
    }
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* CaptionedListFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QComboBox") && object != nullptr && object->isWidgetType()) {
    return new CaptionedList(static_cast<QComboBox*>(object));
  }
  return nullptr;
}

// The text a caption shows: a label's, a button's or a group box's title.
QString ShownText(const QWidget* caption) {
  if (const auto* label = qobject_cast<const QLabel*>(caption)) {
    return label->text();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(caption)) {
    return button->text();
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(caption)) {
    return group->title();
  }
  return {};
}

// Removes the "&" that marks a shortcut; "&&" stands for "&" itself.
QString WithoutShortcutMarks(const QString& text) {
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
    }
    result += text[i];
  }
  return result;
}

// Appends the widgets of a layout in reading order.
void CollectLayout(const QLayout* layout, std::vector<QWidget*>& order);

void CollectWidget(QWidget* widget, std::vector<QWidget*>& order) {
  if (widget->isWindow()) {
    return;
  }
  if (widget->layout() != nullptr) {
    CollectLayout(widget->layout(), order);
    return;
  }
  if ((widget->focusPolicy() & Qt::TabFocus) != 0) {
    order.push_back(widget);
  }
}

void CollectItem(QLayoutItem* item, std::vector<QWidget*>& order) {
  if (item->layout() != nullptr) {
    CollectLayout(item->layout(), order);
  } else if (item->widget() != nullptr) {
    CollectWidget(item->widget(), order);
  }
}

void CollectLayout(const QLayout* layout, std::vector<QWidget*>& order) {
  std::vector<int> items(static_cast<std::size_t>(layout->count()));
  std::iota(items.begin(), items.end(), 0);
  if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
    // By the cell each item starts in, row by row; items sharing a cell in the order added.
    const auto cell = [grid](int item) {
      int row = 0;
      int column = 0;
      int rowSpan = 0;
      int columnSpan = 0;
      grid->getItemPosition(item, &row, &column, &rowSpan, &columnSpan);
      return std::pair(row, column);
    };
    std::stable_sort(items.begin(), items.end(),
                     [&cell](int a, int b) { return cell(a) < cell(b); });
  }
  for (int item : items) {
    CollectItem(layout->itemAt(item), order);
  }
}

// Makes sure `list` is read by its caption. Qt makes an interface for a list as soon as the list
// changes, whether or not anything reads it: a list that changed before the factory was in place
// (in a window built without the program's start-up, as a test builds it) has Qt's interface,
// which gives way to a captioned one.
void ReadByCaption(QComboBox* list) {
  NameListsByCaption();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
  if (face != nullptr && dynamic_cast<CaptionedList*>(face) == nullptr) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
  }
}

}  // namespace

void NameListsByCaption() {
  static const bool installed = [] {
    QAccessible::installFactory(&CaptionedListFactory);
    return true;
  }();
  (void)installed;
}

QString CaptionText(const QWidget* caption) {
  QString text = WithoutShortcutMarks(ShownText(caption)).simplified();
  while (text.endsWith(u':') || text.endsWith(QChar(0xFF1A))) {  // ":" or the full-width "："
    text.chop(1);
  }
  return text.trimmed();
}

void SetAccessibleName(QWidget* control, const QString& name) {
  control->setAccessibleName(name);
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    ReadByCaption(list);
    if (list->isEditable()) {
      list->lineEdit()->setAccessibleName(name);
    }
  }
}

void NameAfter(QWidget* control, const QWidget* caption) {
  const auto* label = qobject_cast<const QLabel*>(caption);
  if (label == nullptr) {
    SetAccessibleName(control, CaptionText(caption));
    return;
  }
  const_cast<QLabel*>(label)->setBuddy(control);
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    ReadByCaption(list);
    if (list->isEditable()) {
      list->lineEdit()->setAccessibleName(CaptionText(label));
    }
  }
}

void DescribeBy(QWidget* button, const QWidget* caption) {
  button->setAccessibleDescription(CaptionText(caption));
}

void NameAfter(QWidget* root, std::span<const CaptionPair> pairs) {
  for (const CaptionPair& pair : pairs) {
    NameAfter(FindControl<QWidget>(root, pair.control), FindControl<QWidget>(root, pair.caption));
  }
}

void DescribeBy(QWidget* root, std::span<const CaptionPair> pairs) {
  for (const CaptionPair& pair : pairs) {
    DescribeBy(FindControl<QWidget>(root, pair.control), FindControl<QWidget>(root, pair.caption));
  }
}

void OrderTabs(std::span<QWidget* const> controls) {
  std::vector<QWidget*> order;
  for (QWidget* control : controls) {
    CollectWidget(control, order);
  }
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

void OrderTabsByLayout(QWidget* root) {
  std::vector<QWidget*> order;
  if (root->layout() != nullptr) {
    CollectLayout(root->layout(), order);
  }
  OrderTabs(order);
}

}  // namespace platform

/*
 * Tests the accessibility helpers: how captions are cleaned for reading, how lists and buttons
 * take names and descriptions from a label, button or group box, how the parts of multi-field
 * inputs are named, and how Tab order is rebuilt from a grid. Each test builds real widgets and
 * reads back, through QAccessible, what an assistive tool would be given.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <vector>

#include "platform/qt/accessible_names.h"
#include "platform/qt/ipv4_address_edit.h"

namespace {

// Asks Qt's accessibility layer for the widget's interface and returns one of its texts: the name,
// unless another role is given.
QString Read(QWidget* widget, QAccessible::Text text = QAccessible::Name) {
  return QAccessible::queryAccessibleInterface(widget)->text(text);
}

// The cases show the rules. Leading and trailing blanks go, and a trailing ASCII or full-width
// colon goes along with any blank before it. A single & marking a shortcut is removed, while &&
// becomes one &. A run of inner blanks shrinks to one, and a group box is read by its title.
TEST(CaptionText, DropsBlanksColonsAndShortcutMarks) {
  const struct {
    const char* shown;
    const char* read;
  } cases[] = {
      {"            Direction:", "Direction"},
      {" IP Addr:", "IP Addr"},
      {"IP :", "IP"},
      {"打印机IP:", "打印机IP"},
      {"说明：", "说明"},
      {"Maintenance(&M)", "Maintenance(M)"},
      {"Save && quit", "Save & quit"},
      {"设    置", "设 置"},
  };
  for (const auto& c : cases) {
    QLabel label(QString::fromUtf8(c.shown));
    EXPECT_EQ(platform::CaptionText(&label), QString::fromUtf8(c.read)) << c.shown;
  }
  QGroupBox group(QStringLiteral("Port Settings"));
  EXPECT_EQ(platform::CaptionText(&group), "Port Settings");
}

// A list is read by its caption, whatever it shows, and its entry is its value; a list that
// changed before it was named (Qt has made its interface by then) is read the same way.
TEST(NameAfter, ListsReadTheirCaptionAndKeepTheirEntryAsValue) {
  QDialog window;
  auto* layout = new QVBoxLayout(&window);
  auto* label = new QLabel(QStringLiteral("Code page:"));
  auto* byLabel = new QComboBox();
  byLabel->addItems({"ASCII", "GB18030"});
  auto* button = new QPushButton(QStringLiteral("Set Printing mode"));
  auto* byButton = new QComboBox();
  byButton->addItems({"Chinese", "English"});
  byButton->setCurrentIndex(1);
  for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(byLabel),
                          static_cast<QWidget*>(button), static_cast<QWidget*>(byButton)}) {
    layout->addWidget(widget);
  }
  platform::NameAfter(byLabel, label);
  platform::NameAfter(byButton, button);
  window.show();

  // With a label as the caption, NameAfter also makes the list the label's buddy.
  EXPECT_EQ(label->buddy(), byLabel);
  // Unlike CaptionText, the name keeps the label's text as shown, colon included.
  EXPECT_EQ(Read(byLabel), "Code page:");
  EXPECT_EQ(Read(byLabel, QAccessible::Value), "ASCII");
  EXPECT_EQ(Read(byButton), "Set Printing mode");
  EXPECT_EQ(Read(byButton, QAccessible::Value), "English");
  // Changing the entry after naming moves only the value; the name stays the caption.
  byLabel->setCurrentIndex(1);
  EXPECT_EQ(Read(byLabel), "Code page:");
  EXPECT_EQ(Read(byLabel, QAccessible::Value), "GB18030");

  // The popup list is the list's child, and pressing opens it.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(byLabel);
  // The list exposes one accessible child, its popup view. A press action on the list itself opens
  // that view.
  ASSERT_EQ(list->childCount(), 1);
  EXPECT_EQ(list->child(0)->object(), static_cast<QObject*>(byLabel->view()));
  ASSERT_NE(list->actionInterface(), nullptr);
  list->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(byLabel->view()->isVisible());
  byLabel->hidePopup();
}

// An editable list gives its name to the edit that takes the typing.
TEST(NameAfter, EditableListNamesItsEdit) {
  QDialog window;
  auto* layout = new QHBoxLayout(&window);
  auto* label = new QLabel(QStringLiteral("Port"));
  auto* ports = new QComboBox();
  ports->setEditable(true);
  ports->addItems({"USB", "COM7"});
  layout->addWidget(label);
  layout->addWidget(ports);
  platform::NameAfter(ports, label);
  window.show();

  EXPECT_EQ(Read(ports), "Port");
  EXPECT_EQ(Read(ports, QAccessible::Value), "USB");
  EXPECT_EQ(Read(ports->lineEdit()), "Port");
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ports);
  // An editable list has two children, and the one holding focus is the line edit, which also
  // carries the caption as its own name.
  ASSERT_EQ(list->childCount(), 2);
  EXPECT_EQ(list->focusChild()->object(), static_cast<QObject*>(ports->lineEdit()));
}

// The description is separate from the name. Each button keeps its own text as its name and takes
// the cleaned caption of the label or group box, blanks and colon dropped, as its description.
TEST(DescribeBy, ButtonsSayWhatTheyActOn) {
  QWidget window;
  auto* layout = new QGridLayout(&window);
  auto* label = new QLabel(QStringLiteral("     Media Sensor:"));
  auto* setting = new QPushButton(QStringLiteral("Setting"));
  auto* group = new QGroupBox(QStringLiteral("STA"));
  auto* query = new QPushButton(QStringLiteral("Query"));
  layout->addWidget(label, 0, 0);
  layout->addWidget(setting, 0, 1);
  layout->addWidget(group, 1, 0);
  layout->addWidget(query, 1, 1);
  platform::DescribeBy(setting, label);
  platform::DescribeBy(query, group);
  EXPECT_EQ(Read(setting), "Setting");
  EXPECT_EQ(Read(setting, QAccessible::Description), "Media Sensor");
  EXPECT_EQ(Read(query, QAccessible::Description), "STA");
}

TEST(NameParts, AddressFieldsAndRowsOfEditsSayWhichPartTheyAre) {
  platform::Ipv4AddressEdit address;
  address.setPartNames(QStringLiteral("IP address, part %1 of %2"));
  for (int part = 0; part < 4; ++part) {
    // Part names fill %1 with the 1-based part number and %2 with the count, which is four for an
    // address.
    EXPECT_EQ(Read(address.field(part)), QStringLiteral("IP address, part %1 of 4").arg(part + 1));
  }
  QLineEdit first;
  QLineEdit second;
  QLineEdit third;
  const std::array<QLineEdit*, 3> parts{&first, &second, &third};
  // NameParts takes the count from the number of edits passed, so the last of three reads part 3
  // of 3.
  platform::NameParts(parts, QStringLiteral("MAC地址，第%1部分，共%2部分"));
  EXPECT_EQ(Read(&third), "MAC地址，第3部分，共3部分");
}

// The widgets the Tab key reaches from `first`, in order, up to `count`.
std::vector<QWidget*> TabRound(QWidget* first, std::size_t count) {
  // The starting widget is taken as given. After it, only widgets that Tab can land on and that
  // have no focus proxy count as stops.
  std::vector<QWidget*> round{first};
  for (QWidget* widget = first->nextInFocusChain(); round.size() < count;
       widget = widget->nextInFocusChain()) {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0 && widget->focusProxy() == nullptr) {
      round.push_back(widget);
    }
  }
  return round;
}

// Two columns built one after the other are read row by row; a button spanning two rows is read
// in its first; two controls in one cell come in the order they were added; a group box and an
// address control are read part by part.
TEST(OrderTabsByLayout, ReadsGridsRowByRow) {
  QWidget window;
  auto* grid = new QGridLayout(&window);
  auto* leftTop = new QLineEdit();
  auto* leftBottom = new QLineEdit();
  auto* shown = new QComboBox();
  auto* hidden = new QComboBox();
  auto* rightTop = new QLineEdit();
  auto* rightBottom = new QLineEdit();
  auto* span = new QPushButton();
  auto* address = new platform::Ipv4AddressEdit();
  auto* group = new QGroupBox();
  auto* inGroup = new QPushButton();
  (new QHBoxLayout(group))->addWidget(inGroup);
  // Cells are added column by column, and in row 3 the address (column 0) is added after the group
  // (column 1), so the expected order cannot come from the order of adding.
  grid->addWidget(leftTop, 0, 0);
  grid->addWidget(leftBottom, 1, 0);
  grid->addWidget(shown, 2, 0);
  grid->addWidget(hidden, 2, 0);
  grid->addWidget(rightTop, 0, 1);
  grid->addWidget(rightBottom, 1, 1);
  grid->addWidget(span, 0, 2, 2, 1);
  grid->addWidget(group, 3, 1);
  grid->addWidget(address, 3, 0);
  platform::OrderTabsByLayout(&window);

  // Row 0 gives leftTop, rightTop and span. Span covers row 1 too but is not read again there. Row
  // 2 holds two lists in one cell, in the order added. Row 3 gives the address's four fields
  // before the group's button.
  const std::vector<QWidget*> expected = {leftTop,
                                          rightTop,
                                          span,
                                          leftBottom,
                                          rightBottom,
                                          shown,
                                          hidden,
                                          address->field(0),
                                          address->field(1),
                                          address->field(2),
                                          address->field(3),
                                          inGroup};
  EXPECT_EQ(TabRound(leftTop, expected.size()), expected);
}

}  // namespace

/*
 * Builds every control of the window from one language's text template and places them in nested
 * Qt layouts. A private Builder holds the dialog and the language; its helpers create each control
 * as a child of the dialog, tag it with an id through WithId and take its text from DialogTexts by
 * that id or by a key. One function per group (interface, Bluetooth, network, print functions)
 * creates that group's controls, stores the ones the handlers need in DialogControls and returns a
 * group box. BuildDialog stacks the title, the interface row, the two halves and the EXIT row, and
 * only then orders the tabs and sets the focus, once every control is in a layout.
 */
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>
#include <string_view>

#include "platform/qt/accessible_names.h"
#include "platform/qt/control_id.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/ui_language.h"
#include "quorra/bluetooth_group.h"
#include "quorra/dialog_texts.h"
#include "quorra/function_group.h"
#include "quorra/port_choice.h"
#include "quorra/window/dialog_controls.h"
#include "quorra/window/mac_edit_filter.h"

namespace quorra::window {
namespace {

using platform::WithId;

// The title static 1000: bold (weight 800), 25 pixels high, in a light blue.
const QColor kTitleColour(0, 168, 255);
constexpr int kTitlePixelSize = 25;

// The ids of the six MAC edits in their order on screen: edit i is stored in mac[i] and gets
// kMacEdits[i], so 1025 holds the first pair of digits.
constexpr std::array<int, 6> kMacEdits{1025, 1026, 1027, 1028, 1029, 1030};

// Builds the controls with the texts of one template.
class Builder {
 public:
  // The dialog is held by reference and must outlive the Builder; every control made here is
  // parented to it, so Qt deletes them with the dialog.
  Builder(QDialog& dialog, platform::UiLanguage language) : dialog_(dialog), language_(language) {}

  // The template's text is read as UTF-8 by QString::fromStdString; keys that are ids give each
  // control its own text.
  QString Text(int key) const { return QString::fromStdString(DialogTexts().Text(key, language_)); }

  // A static whose text and id are the same key.
  QLabel* Label(int key) { return WithId(new QLabel(Text(key), &dialog_), key); }

  // The static that stands beside `control`, which it names for screen readers.
  QLabel* LabelFor(int key, QWidget* control) {
    QLabel* label = Label(key);
    platform::NameAfter(control, label);
    return label;
  }

  QPushButton* Button(int id) {
    // A push button in a QDialog is auto-default by default, so pressing Enter in an edit would
    // press a button; turning that off leaves Enter to the edits.
    auto* button = WithId(new QPushButton(Text(id), &dialog_), id);
    button->setAutoDefault(false);
    return button;
  }

  QComboBox* List(int id, std::span<const std::string_view> entries, std::size_t selected,
                  bool editable = false) {
    auto* list = WithId(new QComboBox(&dialog_), id);
    for (std::string_view entry : entries) {
      // The length is passed explicitly because a string_view need not end in a terminator.
      list->addItem(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    }
    list->setEditable(editable);
    // A typed name is read at connect only: Enter must not make it a new entry of the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCurrentIndex(static_cast<int>(selected));
    return list;
  }

  QLineEdit* Edit(int id) { return WithId(new QLineEdit(&dialog_), id); }

  platform::Ipv4AddressEdit* Address(int id) {
    auto* address = WithId(new platform::Ipv4AddressEdit(&dialog_), id);
    address->setPartNames(Text(kAddressPartName));
    return address;
  }

  QGroupBox* Group(int key) { return WithId(new QGroupBox(Text(key), &dialog_), key); }

  QDialog& dialog_;
  platform::UiLanguage language_;
};

QLabel* Title(Builder& b) {
  // The label's current font and palette are copied, changed and set back, so only the size,
  // weight and text colour differ from the defaults.
  QLabel* title = WithId(new QLabel(b.Text(1000), &b.dialog_), 1000);
  QFont font = title->font();
  font.setPixelSize(kTitlePixelSize);
  font.setWeight(QFont::ExtraBold);
  title->setFont(font);
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, kTitleColour);
  title->setPalette(palette);
  title->setAlignment(Qt::AlignCenter);
  return title;
}

QGroupBox* InterfaceGroup(Builder& b, DialogControls& c) {
  QGroupBox* group = b.Group(kInterfaceGroup);
  // Port and baud are editable so a name or rate not in the list can be typed; each starts on its
  // list's default entry.
  c.port = b.List(1001, kPortEntries, kDefaultPortEntry, true);
  c.baud = b.List(1002, kBaudEntries, kDefaultBaudEntry, true);
  c.printerIp = b.Address(1021);
  c.printerIp->setAddress(192, 168, 1, 100);
  c.connect = b.Button(1003);
  // Giving the group to the layout's constructor installs the layout on the group and reparents
  // the widgets added to it.
  auto* row = new QHBoxLayout(group);
  row->addWidget(b.LabelFor(kPortLabel, c.port));
  row->addWidget(c.port);
  row->addSpacing(12);
  row->addWidget(b.LabelFor(1009, c.baud));
  row->addWidget(c.baud);
  row->addSpacing(12);
  row->addWidget(b.LabelFor(1020, c.printerIp));
  row->addWidget(c.printerIp);
  // The stretch takes the spare width, which pushes the connect button to the right end of the
  // row.
  row->addStretch(1);
  row->addWidget(c.connect);
  return group;
}

QGroupBox* BluetoothGroup(Builder& b, DialogControls& c) {
  QGroupBox* group = b.Group(kBluetoothGroup);
  auto* grid = new QGridLayout(group);

  // The board names are first copied into boardTexts and only then viewed by boards: taking views
  // while boardTexts still grows could leave them pointing at storage freed by a reallocation.
  // Both vectors live until List has copied the entries into the combo box.
  std::vector<std::string_view> boards;
  std::vector<std::string> boardTexts;
  for (int i = 0; i < kBoardVersionCount; ++i) {
    boardTexts.push_back(DialogTexts().Text(kFirstBoardVersion + i, b.language_));
  }
  for (const std::string& text : boardTexts) {
    boards.push_back(text);
  }
  c.boardVersion = b.List(1018, boards, kDefaultBoard);
  c.position = b.List(1017, kPositionEntries, 0);
  c.positionLabel = b.LabelFor(1016, c.position);
  c.bluetoothVersion = b.List(1019, kVersionEntries, kDefaultVersionEntry);
  // The version list starts hidden; it shares the position list's grid cell and label, and only
  // one of the two is meant to be visible.
  c.bluetoothVersion->hide();
  // Shown in the position list's place for some boards, under the same label.
  platform::SetAccessibleName(c.bluetoothVersion, platform::CaptionText(c.positionLabel));
  c.name = b.Edit(1004);
  c.pin = b.Edit(1005);
  // Held in a named vector so the span List reads points at storage that lives through the call.
  const std::vector<std::string_view> bauds = BluetoothBaudEntries();
  c.bluetoothBaud = b.List(1012, bauds, 0);
  c.hex = b.Edit(1014);
  platform::SetAccessibleName(c.hex, b.Text(kHexDataName));

  // A row advances only on the widget that ends it (row++), so the calls before it fill the other
  // columns of that same row.
  int row = 0;
  grid->addWidget(b.LabelFor(kBoardVersionLabel, c.boardVersion), row, 0);
  grid->addWidget(c.boardVersion, row++, 1, 1, 2);
  grid->addWidget(c.positionLabel, row, 0);
  grid->addWidget(c.position, row, 1, 1, 2);
  // Placed in the same cell as the position list; row advances only after both are in.
  grid->addWidget(c.bluetoothVersion, row++, 1, 1, 2);
  grid->addWidget(b.LabelFor(kNameLabel, c.name), row, 0);
  grid->addWidget(c.name, row, 1);
  grid->addWidget(b.Button(1006), row++, 2);
  grid->addWidget(b.LabelFor(kPinLabel, c.pin), row, 0);
  grid->addWidget(c.pin, row, 1);
  grid->addWidget(b.Button(1007), row++, 2);
  grid->addWidget(b.Button(1008), row++, 2);
  grid->addWidget(b.LabelFor(kBaudLabel, c.bluetoothBaud), row, 0);
  grid->addWidget(c.bluetoothBaud, row, 1);
  grid->addWidget(b.Button(1011), row++, 2);
  grid->addWidget(b.Button(1013), row++, 2);
  // The hex edit spans columns 0 and 1, leaving column 2 for its send button.
  grid->addWidget(c.hex, row, 0, 1, 2);
  grid->addWidget(b.Button(1015), row++, 2);
  grid->addWidget(b.Label(kExplainLabel), row++, 0, 1, 3);
  for (int line = 0; line < kExplainLineCount; ++line) {
    QLabel* text = b.Label(kFirstExplainLine + line);
    text->setWordWrap(true);
    grid->addWidget(text, row++, 0, 1, 3);
  }
  // Column 1, the edits and lists, takes the spare width; the empty row after the last explanation
  // line takes the spare height, so the rows stay packed at the top.
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(row, 1);
  return group;
}

QGroupBox* NetworkGroup(Builder& b, DialogControls& c) {
  QGroupBox* group = b.Group(kNetworkGroup);
  auto* grid = new QGridLayout(group);
  c.ip = b.Address(1022);
  c.subnetMask = b.Address(1024);
  c.gateway = b.Address(1023);
  // One entry per address row: its label key, its edit and the id of its MODIFY button, in display
  // order.
  const struct {
    int label;
    platform::Ipv4AddressEdit* control;
    int button;
  } rows[] = {
      {kIpLabel, c.ip, 1036}, {kMaskLabel, c.subnetMask, 1038}, {kGatewayLabel, c.gateway, 1039}};
  int row = 0;
  for (const auto& r : rows) {
    QLabel* label = b.LabelFor(r.label, r.control);
    QPushButton* modify = b.Button(r.button);
    // Three buttons read "MODIFY": each is described by the address it sets.
    platform::DescribeBy(modify, label);
    grid->addWidget(label, row, 0);
    // AlignLeft keeps the address edit at its own width instead of stretching it over column 1.
    grid->addWidget(r.control, row, 1, Qt::AlignLeft);
    grid->addWidget(modify, row++, 2);
  }
  // Created without a parent; it becomes the grid's when addLayout is called.
  auto* macRow = new QHBoxLayout();
  for (std::size_t i = 0; i < kMacEdits.size(); ++i) {
    QLineEdit* edit = b.Edit(kMacEdits[i]);
    // The filter is parented to the edit, so it is deleted with it.
    edit->setValidator(new MacEditFilter(edit));
    // The width is capped at three "W" glyphs of the edit's font plus 8 pixels, enough for a pair
    // of digits and the frame.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 8);
    c.mac[i] = edit;
    macRow->addWidget(edit);
  }
  macRow->addStretch(1);
  platform::NameParts(c.mac, b.Text(kMacPartName));
  grid->addWidget(b.Label(kMacLabel), row, 0);
  grid->addLayout(macRow, row, 1);
  grid->addWidget(b.Button(1037), row, 2);
  grid->setColumnStretch(1, 1);
  return group;
}

QGroupBox* FunctionGroup(Builder& b) {
  QGroupBox* group = b.Group(kFunctionGroup);
  auto* grid = new QGridLayout(group);
  // The buttons without a list share the last row, in equal parts.
  auto* actions = new QHBoxLayout();
  int row = 0;
  // Entries with a list get their own row, button left and list right; entries without one (list
  // 0) only join the shared action row.
  for (const FunctionButton& entry : FunctionButtons()) {
    if (entry.list == 0) {
      actions->addWidget(b.Button(entry.button), 1);
      continue;
    }
    QPushButton* button = b.Button(entry.button);
    QComboBox* list = b.List(entry.list, entry.entries, entry.defaultEntry);
    // The button beside the list says what the list sets.
    platform::NameAfter(list, button);
    grid->addWidget(button, row, 0);
    grid->addWidget(list, row++, 1);
  }
  // The action row comes after all list rows and spans both columns.
  grid->addLayout(actions, row, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  return group;
}

}  // namespace

DialogControls BuildDialog(QDialog& dialog, platform::UiLanguage language) {
  Builder b(dialog, language);
  DialogControls c;
  dialog.setObjectName(QStringLiteral("102"));
  dialog.setWindowTitle(b.Text(kWindowTitle));
  c.title = Title(b);

  // The right half holds the network group above the function group, with a stretch below them.
  auto* right = new QVBoxLayout();
  right->addWidget(NetworkGroup(b, c));
  right->addWidget(FunctionGroup(b));
  right->addStretch(1);
  auto* halves = new QHBoxLayout();
  // Both halves have stretch 1, so they share the width equally.
  halves->addWidget(BluetoothGroup(b, c), 1);
  halves->addLayout(right, 1);

  auto* exitRow = new QHBoxLayout();
  exitRow->addStretch(1);
  exitRow->addWidget(b.Button(1010));

  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(c.title);
  layout->addWidget(InterfaceGroup(b, c));
  // Only the middle section has a stretch, so spare height goes to the halves and not to the
  // title, interface or EXIT rows.
  layout->addLayout(halves, 1);
  layout->addLayout(exitRow);

  // The Tab key reads the window as it is laid out: the interface row, the Bluetooth group, the
  // network and function groups beside it, EXIT. The window opens with the focus in the
  // network group's IP address.
  platform::OrderTabsByLayout(&dialog);
  c.ip->setFocus();
  return c;
}

}  // namespace quorra::window

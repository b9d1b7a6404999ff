/*
 * Builds the Bluetooth tab from three groups: Bluetooth name, PIN and baud rate; wired TCP/IP
 * addresses and MAC; and a UDP discovery button. Every control is created with its numeric id, so
 * captions, accessible names and button handlers can find it later. The groups must be built
 * before RefreshTexts and ConnectButtons, because both work on the controls they create. The name,
 * PIN, address and MAC buttons build an Outcome and pass it to Carry. Carry can refuse and empty
 * the address control named by the refusal. The baud and fixed request buttons send their bytes
 * directly. The discovery button only emits a signal.
 */
#include "varnex/wireless/prt_bt_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <string>

#include "platform/qt/accessible_names.h"
#include "platform/qt/ipv4_address_edit.h"
#include "varnex/controls/cch_button.h"
#include "varnex/controls/page_look.h"
#include "varnex/controls/page_parts.h"
#include "varnex/controls/page_press.h"
#include "varnex/wireless/bluetooth_page_defaults.h"
#include "varnex/wireless/page_outcome.h"
#include "varnex/wireless/wired_network_commands.h"

namespace varnex::wireless {
namespace {

using controls::CaptionRow;
using controls::ChoiceList;
using controls::CommandButton;
using controls::FieldLabel;
using controls::SetCaptions;
using controls::TextEdit;
using controls::WithId;

// Every Set button uses this one caption, which is why the buttons are described by their row
// label instead.
constexpr int kSetCaption = 130;      // "Setting"
constexpr int kSubnetMaskName = 198;  // "subnet mask"
constexpr int kMacPartName = 351;     // "MAC address, part %1 of %2"

// The captions that follow the UI language. The IP label (1021), "MAC:" and the "-" separators
// keep the same text in both languages.
constexpr CaptionRow kCaptions[] = {
    {1008, 140},         {1010, 141},         {1011, kSetCaption}, {1018, 144},         {1012, 142},
    {1014, kSetCaption}, {1043, 119},         {1015, 143},         {1016, kSetCaption}, {1019, 145},
    {1020, 146},         {1023, kSetCaption}, {1024, 149},         {1026, kSetCaption}, {1027, 150},
    {1029, kSetCaption}, {1041, kSetCaption}, {1084, 191},         {1085, 193},         {1104, 192},
};

// For screen readers: "Sub:" says little of the mask.
constexpr CaptionRow kSpokenTexts[] = {
    {1028, kSubnetMaskName, controls::TextUse::Name},
};

// The controls named by the label beside them, and the buttons described by the caption of what
// they set ("Setting" alone says nothing; the self-test button is the Bluetooth module's).
constexpr platform::CaptionPair kFieldLabels[] = {
    {1009, 1010}, {1013, 1012}, {1017, 1015}, {1022, 1021}, {1025, 1024}, {1028, 1027},
};
// Each Set button is described by the label of its own row. The self-test button 1043 is described
// by the Bluetooth group caption 1008.
constexpr platform::CaptionPair kButtonCaptions[] = {
    {1011, 1010}, {1014, 1012}, {1016, 1015}, {1023, 1021},
    {1026, 1024}, {1029, 1027}, {1043, 1008},
};

// The fixed requests, one button each.
struct RequestButton {
  int button;
  BluetoothRequest request;
};
// ConnectButtons loops over this table, so adding a row here is enough to wire up a new fixed
// request button.
constexpr RequestButton kRequestButtons[] = {
    {1018, BluetoothRequest::PinQuery},
    {1019, BluetoothRequest::BaudQuery},
    {1043, BluetoothRequest::SelfTest},
};

// The wired address rows: label, address control, Set button. Only the IP label has a fixed
// caption; the other two follow the language.
struct AddressRow {
  const char* fixedCaption;
  int label;
  int control;
  int button;
  AddressKind kind;
};
// The same table lays out the rows in BuildTcpIpGroup and wires their buttons in ConnectButtons.
// kind ties each row to its control in addresses_.
constexpr AddressRow kAddressRows[] = {
    {"      IP:", 1021, 1022, 1023, AddressKind::IpAddress},
    {"", 1024, 1025, 1026, AddressKind::Gateway},
    {"", 1027, 1028, 1029, AddressKind::SubnetMask},
};

// The six MAC edits and the "-" statics between them, in display order.
constexpr std::array<int, 6> kMacEdits{1030, 1032, 1034, 1036, 1038, 1040};
// There is one separator fewer than there are edits: one goes between each pair of neighbouring
// edits.
constexpr std::array<int, 5> kMacSeparators{1031, 1033, 1035, 1037, 1039};

// The four bytes are applied in display order, so address[0] becomes the leftmost field.
platform::Ipv4AddressEdit* AddressEdit(int id, const std::array<std::uint8_t, 4>& address) {
  auto* edit = WithId(new platform::Ipv4AddressEdit(), id);
  edit->setAddress(address[0], address[1], address[2], address[3]);
  return edit;
}

}  // namespace

PrtBTDlg::PrtBTDlg(controls::PageContext& context, QWidget* parent)
    : controls::TabPage(parent), context_(context) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildBluetoothGroup());
  layout->addWidget(BuildTcpIpGroup());
  layout->addWidget(BuildUdpGroup());
  layout->addStretch(1);

  platform::NameAfter(this, kFieldLabels);
  RefreshTexts();
  // The default baud choice is set once here, after the choice list exists, so the page opens on
  // it.
  baud_->setCurrentIndex(kDefaultBluetoothBaudIndex);
  ConnectButtons();

  controls::ApplyPageLook(this);
  // The note is found by its id 1104, so BuildUdpGroup must already have created it.
  controls::MarkWarningNote(controls::FindControl<QLabel>(this, 1104));
}

QWidget* PrtBTDlg::BuildBluetoothGroup() {
  auto* group = WithId(new QGroupBox(), 1008);
  auto* grid = new QGridLayout(group);

  name_ = TextEdit(1009, kBluetoothNameMaxChars, kDefaultBluetoothName);
  pin_ = TextEdit(1013, kBluetoothPinMaxChars, kDefaultBluetoothPin);
  // The PIN is typed masked, but OnBluetoothText still reads its plain text.
  pin_->setEchoMode(QLineEdit::Password);
  baud_ = ChoiceList(1017, kBluetoothBaudChoices);

  grid->addWidget(FieldLabel(1010), 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(CommandButton(1011), 0, 2);
  grid->addWidget(CommandButton(1018), 0, 3);
  grid->addWidget(FieldLabel(1012), 1, 0);
  grid->addWidget(pin_, 1, 1);
  grid->addWidget(CommandButton(1014), 1, 2);
  grid->addWidget(CommandButton(1043), 1, 3);
  grid->addWidget(FieldLabel(1015), 2, 0);
  grid->addWidget(baud_, 2, 1);
  grid->addWidget(CommandButton(1016), 2, 2);
  grid->addWidget(CommandButton(1019), 2, 3);
  // Column 1 takes all extra width, so the edits grow and the buttons keep their size.
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget* PrtBTDlg::BuildTcpIpGroup() {
  auto* group = WithId(new QGroupBox(), 1020);
  auto* grid = new QGridLayout(group);

  addresses_.ip = AddressEdit(1022, kDefaultIpAddress);
  addresses_.gateway = AddressEdit(1025, kDefaultGateway);
  addresses_.mask = AddressEdit(1028, kDefaultSubnetMask);
  int row = 0;
  for (const AddressRow& address : kAddressRows) {
    grid->addWidget(FieldLabel(address.label, QString::fromUtf8(address.fixedCaption)), row, 0);
    // The address control is left-aligned so it keeps its own width instead of stretching across
    // column 1.
    grid->addWidget(addresses_.Of(address.kind), row, 1, Qt::AlignLeft);
    grid->addWidget(CommandButton(address.button), row, 2);
    ++row;
  }

  auto* mac = new QHBoxLayout();
  mac->setSpacing(2);
  for (std::size_t i = 0; i < kMacEdits.size(); ++i) {
    mac_[i] = TextEdit(kMacEdits[i], kMacPartMaxChars, kDefaultMacParts[i]);
    // Each MAC edit is as wide as "WW" plus 12 pixels, room for two hex digits and the frame.
    mac_[i]->setFixedWidth(mac_[i]->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);
    mac_[i]->setAlignment(Qt::AlignCenter);
    mac->addWidget(mac_[i]);
    // For i from 0 to 4 a separator follows the edit, and none follows the sixth edit.
    if (i < kMacSeparators.size()) {
      mac->addWidget(WithId(new QLabel(QStringLiteral("-")), kMacSeparators[i]));
    }
  }
  mac->addStretch(1);
  auto* macLabel = new QLabel(QStringLiteral("MAC:"));
  QPushButton* macButton = CommandButton(1041);
  // The "MAC:" label describes the Set button, since the button's own caption says nothing about
  // what it sets.
  platform::DescribeBy(macButton, macLabel);
  grid->addWidget(macLabel, row, 0, Qt::AlignRight | Qt::AlignVCenter);
  grid->addLayout(mac, row, 1);
  grid->addWidget(macButton, row, 2);
  grid->setColumnStretch(1, 1);
  return group;
}

QWidget* PrtBTDlg::BuildUdpGroup() {
  auto* group = WithId(new QGroupBox(), 1084);
  auto* box = new QHBoxLayout(group);
  box->addWidget(CommandButton(1085), 0, Qt::AlignVCenter);
  auto* note = WithId(new QLabel(), 1104);
  note->setWordWrap(true);
  box->addWidget(note, 1);
  return group;
}

void PrtBTDlg::ConnectButtons() {
  // Every button is routed through controls::OnPress with this page and the shared context.
  const auto onClick = [this](int id, auto handler) {
    controls::OnPress(this, id, context_, handler);
  };
  onClick(1011, [this] { OnBluetoothText(BluetoothText::Name); });
  onClick(1014, [this] { OnBluetoothText(BluetoothText::Pin); });
  onClick(1016, [this] {
    // The baud combo text goes straight to a command with no Outcome, so this press can never be
    // refused.
    context_.printer.Send(BluetoothBaudCommand(baud_->currentText().toStdString()));
  });
  for (const RequestButton& row : kRequestButtons) {
    // The request and the kind below are copied out of the table row so each lambda captures its
    // own value.
    const BluetoothRequest request = row.request;
    onClick(row.button,
            [this, request] { context_.printer.Send(BluetoothRequestCommand(request)); });
  }
  for (const AddressRow& row : kAddressRows) {
    const AddressKind kind = row.kind;
    onClick(row.button, [this, kind] { OnAddress(kind); });
  }
  onClick(1041, [this] { OnMacAddress(); });
  // This page sends nothing for discovery; whoever connects to the signal does the work.
  onClick(1085, [this] { emit discoveryRequested(); });
}

// This runs from the constructor and again whenever the UI language changes. The spoken names go
// last so they replace any name the visible captions gave.
void PrtBTDlg::RefreshTexts() {
  SetCaptions(this, kCaptions, context_);
  SetCaptions(this, kSpokenTexts, context_);
  platform::DescribeBy(this, kButtonCaptions);
  controls::NameAddressParts(this, context_);
  // The MAC part name carries %1 and %2, which are filled with each edit's position out of six.
  platform::NameParts(mac_, context_.Text(kMacPartName));
}

void PrtBTDlg::OnBluetoothText(BluetoothText which) {
  // Any BluetoothText other than Name reads the PIN edit.
  const QLineEdit* edit = which == BluetoothText::Name ? name_ : pin_;
  Carry(BluetoothTextCommand(which, edit->text().toStdU16String()));
}

void PrtBTDlg::OnAddress(AddressKind kind) {
  // The kind selects both the control to read and the printer address to set. A refusal from
  // WiredAddressCommand names the same kind, so Carry empties this control.
  Carry(WiredAddressCommand(kind, addresses_.Of(kind)->fields()));
}

void PrtBTDlg::OnMacAddress() {
  // The strings are kept in texts so the string_views in parts stay valid until MacAddressCommand
  // returns.
  std::array<std::u16string, 6> texts;
  std::array<std::u16string_view, 6> parts;
  for (std::size_t i = 0; i < mac_.size(); ++i) {
    texts[i] = mac_[i]->text().toStdU16String();
    parts[i] = texts[i];
  }
  Carry(MacAddressCommand(parts));
}

// addresses_ is passed so a refusal that names an address kind can empty that control on this
// page.
void PrtBTDlg::Carry(const Outcome& outcome) {
  CarryOut(outcome, context_, this, addresses_);
}

}  // namespace varnex::wireless

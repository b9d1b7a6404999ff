/*
 * Builds the connection bar's row of controls and gives each one its numeric object name through
 * WithId. It keeps the baud pair and the IP pair shown, hidden and enabled to match the port kind
 * in the port combo. FillPorts must run once after construction: it adds the serial entries,
 * selects the defaults and hides both pairs. After that, every change of the port selection runs
 * OnPortKindChanged through the signal connected in the constructor. Inputs reads the current port
 * text, baud text and packed address for the link code.
 */
#include "varnex/app/connection_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/qt/accessible_names.h"
#include "platform/qt/ipv4_address_edit.h"
#include "varnex/controls/cch_button.h"
#include "varnex/controls/page_parts.h"

namespace varnex::app {
namespace {

// The fixed entries come first, so index 0 is "USB" and serial ports start at index 4.
const QStringList kFixedPorts = {"USB", "Ethernet", "LPT1", "LPT2"};
const QStringList kBauds = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
// Index 7 of kBauds is "115200".
constexpr int kDefaultBaudIndex = 7;

}  // namespace

ConnectionBar::ConnectionBar(QWidget* parent)
    : QGroupBox(parent),
      portCombo_(controls::WithId(new QComboBox(this), 1001)),
      baudLabel_(controls::WithId(new QLabel(this), 1002)),
      baudCombo_(controls::WithId(new QComboBox(this), 1003)),
      ipLabel_(controls::WithId(new QLabel(this), 1004)),
      ipAddress_(controls::WithId(new platform::Ipv4AddressEdit(this), 1005)),
      connectButton_(controls::WithId(new controls::CCHButton(QString(), this), 1006)) {
  // The group box takes the id 1000 as its object name, in the same way as the numeric names given
  // to its controls.
  setObjectName(QStringLiteral("1000"));
  portCombo_->addItems(kFixedPorts);
  // Keeps the combo wide enough for eight characters, however short its entries are.
  portCombo_->setMinimumContentsLength(8);
  baudCombo_->addItems(kBauds);
  // The address shown until the user edits it: 192.168.1.99.
  ipAddress_->setAddress(192, 168, 1, 99);

  auto* row = new QHBoxLayout(this);
  row->addWidget(portCombo_);
  row->addWidget(baudLabel_);
  row->addWidget(baudCombo_);
  row->addWidget(ipLabel_);
  row->addWidget(ipAddress_);
  // The stretch pushes the connect button to the right end of the row.
  row->addStretch(1);
  row->addWidget(connectButton_);

  // The port list has no label of its own: the bar's title names it (SetTexts).
  platform::NameAfter(baudCombo_, baudLabel_);
  // Each control's accessible name follows its label; SetTexts updates the labels when the
  // language changes.
  platform::NameAfter(ipAddress_, ipLabel_);

  // Connected after addItems, so the first entry becoming current in the constructor does not call
  // the slot.
  connect(portCombo_, &QComboBox::currentIndexChanged, this, &ConnectionBar::OnPortKindChanged);
}

void ConnectionBar::FillPorts(const std::vector<std::string>& serialEntries) {
  for (const std::string& entry : serialEntries) {
    portCombo_->addItem(QString::fromStdString(entry));
  }
  // If the first entry is already current, this emits no index change, so OnPortKindChanged does
  // not run; the pairs are therefore hidden by hand below.
  portCombo_->setCurrentIndex(0);
  baudCombo_->setCurrentIndex(kDefaultBaudIndex);
  for (QWidget* widget : {static_cast<QWidget*>(baudLabel_), static_cast<QWidget*>(baudCombo_),
                          static_cast<QWidget*>(ipLabel_), static_cast<QWidget*>(ipAddress_)}) {
    widget->hide();
  }
}

link::BarInputs ConnectionBar::Inputs() const {
  // Uses the current texts even of hidden controls, so the baud rate and address are always filled
  // in, whatever the port kind.
  return link::BarInputs{portCombo_->currentText().toStdString(),
                         baudCombo_->currentText().toStdString(), ipAddress_->fields().Packed()};
}

void ConnectionBar::OnPortKindChanged() {
  // Any kind other than Serial or Ethernet hides both pairs.
  const link::PortKind kind = link::PortKindFromText(portCombo_->currentText().toStdString());
  const bool serial = kind == link::PortKind::Serial;
  const bool ethernet = kind == link::PortKind::Ethernet;
  baudLabel_->setVisible(serial);
  baudCombo_->setVisible(serial);
  ipLabel_->setVisible(ethernet);
  ipAddress_->setVisible(ethernet);
}

// Only the pair of the connected kind is disabled; the hidden pair is left as it is.
void ConnectionBar::ShowConnected(const QString& disconnectCaption) {
  const link::PortKind kind = link::PortKindFromText(portCombo_->currentText().toStdString());
  connectButton_->setText(disconnectCaption);
  portCombo_->setEnabled(false);
  if (kind == link::PortKind::Serial) {
    baudLabel_->setEnabled(false);
    baudCombo_->setEnabled(false);
  } else if (kind == link::PortKind::Ethernet) {
    ipLabel_->setEnabled(false);
    ipAddress_->setEnabled(false);
  }
}

// Enables all five controls, including hidden ones, so a later change of port kind shows them
// already enabled.
void ConnectionBar::ShowDisconnected(const QString& connectCaption) {
  connectButton_->setText(connectCaption);
  for (QWidget* widget : {static_cast<QWidget*>(portCombo_), static_cast<QWidget*>(baudLabel_),
                          static_cast<QWidget*>(baudCombo_), static_cast<QWidget*>(ipLabel_),
                          static_cast<QWidget*>(ipAddress_)}) {
    widget->setEnabled(true);
  }
}

void ConnectionBar::SetTexts(const QString& groupCaption, const QString& buttonCaption,
                             const QString& ipLabel, const QString& baudLabel) {
  setTitle(groupCaption);
  // Called after setTitle so that the port combo's accessible name follows the new title whenever
  // the texts change.
  platform::NameAfter(portCombo_, this);
  connectButton_->setText(buttonCaption);
  ipLabel_->setText(ipLabel);
  baudLabel_->setText(baudLabel);
}

}  // namespace varnex::app

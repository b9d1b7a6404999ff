/*
 * Runs the main window: connecting to a USB, parallel, serial or network printer, and turning each
 * button press into bytes for it. Handlers build an Outcome, then Carry shows its refusal or
 * passes its pieces to Deliver. Deliver writes them to the open port with a reconnect around the
 * write, or queues them for SendOverNetwork, which sends over a new TCP connection once the
 * handler has returned. Network group buttons send straight through Exchange. connected_, kind_
 * and port_ hold the connection state, and Connect and Disconnect keep them in step with which
 * controls are enabled.
 */
#include "quorra/window/cquorra_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <span>
#include <string>

#include "platform/code_page.h"
#include "platform/qt/control_id.h"
#include "platform/qt/ipv4_address_edit.h"
#include "quorra/dialog_texts.h"
#include "quorra/function_group.h"
#include "quorra/hex_text.h"
#include "quorra/network_exchange.h"
#include "quorra/port_choice.h"
#include "quorra/window/about_dlg.h"
#include "quorra/window/app_icon.h"

namespace quorra::window {
namespace {

using platform::FindControl;

// The command buttons a connect enables and a disconnect disables.
constexpr std::array<int, 15> kCommandButtons{1006, 1007, 1008, 1011, 1013, 1015, 1041, 1043,
                                              1044, 1042, 1040, 1045, 1047, 1048, 1050};
// The network group's buttons, enabled only while connected to a network printer.
constexpr std::array<int, 4> kNetworkButtons{1036, 1038, 1039, 1037};

const Message kNoUsbDevice{kTitleCaption, "Could not find USB device"};

// FromBytes fills all four fields, so the controls show a complete address.
platform::Ipv4Fields FieldsOf(const std::array<std::uint8_t, 4>& address) {
  return platform::Ipv4Fields::FromBytes(address[0], address[1], address[2], address[3]);
}

}  // namespace

CQuorraDlg::CQuorraDlg(QuorraServices services, platform::UiLanguage language, QWidget* parent)
    : QDialog(parent),
      services_(services),
      language_(language),
      codePage_(platform::AnsiCodePageFor(language)),
      controls_(BuildDialog(*this, language)) {
  aboutAction_ =
      new QAction(QString::fromStdString(DialogTexts().Text(kAboutMenuItem, language_)), this);
  aboutAction_->setObjectName(QStringLiteral("aboutAction"));
  addAction(aboutAction_);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  setWindowIcon(AppIcon());
  // Everything that needs a connection starts disabled; Connect enables the command buttons and
  // ConnectOverNetwork the network buttons.
  SetEnabled(kCommandButtons, false);
  SetEnabled(kNetworkButtons, false);
  controls_.baud->setEnabled(false);
  controls_.printerIp->setEnabled(false);
  ConnectHandlers();
}

CQuorraDlg::~CQuorraDlg() = default;

void CQuorraDlg::ConnectHandlers() {
  // Each button is found by its control id; the function buttons also capture their list combo,
  // looked up once here, or null when the entry names no list.
  const auto onClick = [this](int id, auto handler) {
    connect(FindControl<QPushButton>(this, id), &QPushButton::clicked, this, handler);
  };
  onClick(1003, [this] { OnConnectToggle(); });
  onClick(1006, [this] { OnBluetoothText(BluetoothText::Name); });
  onClick(1007, [this] { OnBluetoothText(BluetoothText::Pin); });
  onClick(1008, [this] { OnBluetoothQuery(BluetoothQuery::Pin); });
  onClick(1013, [this] { OnBluetoothQuery(BluetoothQuery::Baud); });
  onClick(1011, [this] { OnBluetoothBaud(); });
  onClick(1015, [this] { OnHexSend(); });
  for (const FunctionButton& entry : FunctionButtons()) {
    const int button = entry.button;
    const QComboBox* list = entry.list != 0 ? FindControl<QComboBox>(this, entry.list) : nullptr;
    onClick(button, [this, button, list] { OnFunction(button, list); });
  }
  // The MAC button is wired on its own because its value comes from six edits, not one address
  // control.
  for (NetworkButton button :
       {NetworkButton::Ip, NetworkButton::SubnetMask, NetworkButton::Gateway}) {
    onClick(static_cast<int>(button), [this, button] { OnNetworkAddress(button); });
  }
  onClick(1037, [this] { OnMacModify(); });
  onClick(1010, [this] { OnExit(); });
  connect(controls_.port, &QComboBox::currentIndexChanged, this, &CQuorraDlg::OnPortSelected);
  connect(controls_.boardVersion, &QComboBox::currentIndexChanged, this,
          &CQuorraDlg::OnBoardSelected);
  connect(controls_.position, &QComboBox::currentIndexChanged, this,
          &CQuorraDlg::ClearBluetoothTexts);
  connect(aboutAction_, &QAction::triggered, this, &CQuorraDlg::ShowAbout);
}

// Every id given here must name a QPushButton.
void CQuorraDlg::SetEnabled(std::span<const int> ids, bool enabled) {
  for (int id : ids) {
    FindControl<QPushButton>(this, id)->setEnabled(enabled);
  }
}

QString CQuorraDlg::Text(int key) const {
  return QString::fromStdString(DialogTexts().Text(key, language_));
}

void CQuorraDlg::Show(const Message& message, const std::string& details) {
  services_.messages.Show(this, QString::fromStdString(message.caption),
                          QString::fromStdString(message.text), QString::fromStdString(details));
}

// ---- Connection ----

void CQuorraDlg::OnConnectToggle() {
  if (connected_) {
    Disconnect();
  } else {
    Connect();
  }
}

// While connected this disconnects and then connects the same port entry again; if the connect
// fails, the window is left disconnected.
void CQuorraDlg::Reconnect() {
  OnConnectToggle();
  OnConnectToggle();
}

void CQuorraDlg::Connect() {
  const std::string portText = controls_.port->currentText().toStdString();
  const PortChoice choice = PortChoiceFromText(portText);
  // Closing first means a failed open leaves no handle from before.
  port_.Close();
  // A network printer keeps no port handle: the query here only checks it answers, and every later
  // send opens its own connection.
  if (choice == PortChoice::Ethernet) {
    if (!ConnectOverNetwork()) {
      return;
    }
    kind_ = ConnectionKind::Ethernet;
  } else {
    switch (port_.Open(portText, controls_.baud->currentText().toStdString())) {
      case PortConnection::OpenResult::NoUsbDevice:
        Show(kNoUsbDevice);
        return;
      case PortConnection::OpenResult::Occupied:
        // Parallel ports use the title caption, USB and serial the lower warning caption; the
        // details are empty unless the device said why it failed.
        Show({choice == PortChoice::Lpt ? kTitleCaption : kLowerWarningCaption, kPortOccupiedText},
             port_.failureDetails());
        return;
      case PortConnection::OpenResult::Opened:
        break;
    }
    // A parallel port gets ConnectionKind::None, so Disconnect re-enables neither the baud combo
    // nor the printer IP for it.
    kind_ = choice == PortChoice::Usb      ? ConnectionKind::Usb
            : choice == PortChoice::Serial ? ConnectionKind::Serial
                                           : ConnectionKind::None;
  }
  // Reached only after a successful connect; each failure above returns with the window unchanged.
  controls_.connect->setText(Text(kDisconnectCaption));
  controls_.port->setEnabled(false);
  controls_.baud->setEnabled(false);
  SetEnabled(kCommandButtons, true);
  connected_ = true;
}

bool CQuorraDlg::ConnectOverNetwork() {
  const platform::Ipv4Fields printerIp = controls_.printerIp->fields();
  const ExchangeMessages& messages = ConnectQueryMessages();
  if (auto problem = CheckPrinterIp(printerIp, messages)) {
    Show(*problem);
    // The control is emptied so the user types the address again.
    controls_.printerIp->clear();
    return false;
  }
  const QueryResult result = QueryNetworkParameters(printerIp.Packed(), services_.sleeper);
  if (result.error != ExchangeError::None) {
    Show(MessageFor(result.error, messages));
    return false;
  }
  const protocol::NetworkParameters& answer = result.parameters;
  controls_.ip->setFields(FieldsOf(answer.ip));
  controls_.subnetMask->setFields(FieldsOf(answer.subnetMask));
  controls_.gateway->setFields(FieldsOf(answer.gateway));
  for (std::size_t i = 0; i < controls_.mac.size(); ++i) {
    // Each byte shows as two uppercase hex digits: 10 gives "0A", 255 gives "FF".
    controls_.mac[i]->setText(
        QStringLiteral("%1").arg(answer.mac[i], 2, 16, QLatin1Char('0')).toUpper());
  }
  // The network buttons are enabled only here, so a port connection never enables them.
  SetEnabled(kNetworkButtons, true);
  controls_.printerIp->setEnabled(false);
  return true;
}

void CQuorraDlg::Disconnect() {
  controls_.connect->setText(Text(kReconnectCaption));
  SetEnabled(kCommandButtons, false);
  SetEnabled(kNetworkButtons, false);
  controls_.port->setEnabled(true);
  if (kind_ == ConnectionKind::Serial) {
    controls_.baud->setEnabled(true);
  }
  // The printer IP control becomes editable again, and the fields its query filled are emptied
  // until the next network connect fills them.
  if (kind_ == ConnectionKind::Ethernet) {
    controls_.printerIp->setEnabled(true);
    for (QLineEdit* part : controls_.mac) {
      part->clear();
    }
    controls_.ip->clear();
    controls_.subnetMask->clear();
    controls_.gateway->clear();
  }
  port_.Close();
  connected_ = false;
  kind_ = ConnectionKind::None;
}

// The rule comes from the entry's index and text, so a typed text that matches no entry (index -1)
// enables neither control unless it is "Ethernet".
void CQuorraDlg::OnPortSelected(int index) {
  const PortEntryControls rule =
      ControlsForPortEntry(index, controls_.port->itemText(index).toStdString());
  controls_.baud->setEnabled(rule.baudEnabled);
  controls_.printerIp->setEnabled(rule.printerIpEnabled);
}

void CQuorraDlg::OnExit() {
  // The handle is closed before the dialog ends, so the port is free afterwards.
  port_.Close();
  connected_ = false;
  accept();
}

void CQuorraDlg::ShowAbout() {
  AboutDlg about(language_, this);
  about.exec();
}

// ---- Bluetooth group ----

void CQuorraDlg::OnBoardSelected(int index) {
  const BoardLayout layout = LayoutForBoard(index);
  controls_.positionLabel->setVisible(layout.showPosition);
  controls_.position->setVisible(layout.showPosition);
  controls_.bluetoothVersion->setVisible(layout.showVersion);
  // Changing the index also fires ClearBluetoothTexts through the position combo's signal; the
  // call below covers an index that does not change.
  controls_.position->setCurrentIndex(layout.positionIndex);
  ClearBluetoothTexts();
}

void CQuorraDlg::ClearBluetoothTexts() {
  controls_.name->clear();
  controls_.pin->clear();
  controls_.hex->clear();
}

BluetoothTarget CQuorraDlg::Target() const {
  return BluetoothTarget{controls_.boardVersion->currentIndex(),
                         controls_.position->currentText().toStdString(),
                         controls_.bluetoothVersion->currentText().toStdString()};
}

void CQuorraDlg::OnBluetoothText(BluetoothText which) {
  const QLineEdit* edit = which == BluetoothText::Name ? controls_.name : controls_.pin;
  try {
    // Converting the text to the code page may throw when it is unavailable; the message then
    // replaces the send.
    Carry(BluetoothTextCommand(which, Target(), edit->text().toStdU16String(), codePage_));
  } catch (const platform::CodePageUnavailable&) {
    Show(kNoCodePage);
  }
}

void CQuorraDlg::OnBluetoothQuery(BluetoothQuery query) {
  // A query is one fixed piece, so it goes straight to Deliver with no refusal to check.
  if (PassesHandleCheck(kLowerWarningCaption)) {
    Deliver({BluetoothQueryCommand(query, Target())});
  }
}

void CQuorraDlg::OnBluetoothBaud() {
  Carry(BluetoothBaudCommand(Target(), controls_.bluetoothBaud->currentText().toStdString()));
}

void CQuorraDlg::OnHexSend() {
  if (PassesHandleCheck(kLowerWarningCaption)) {
    try {
      Carry(ParseHexText(controls_.hex->text().toStdU16String(), codePage_));
    } catch (const platform::CodePageUnavailable&) {
      Show(kNoCodePage);
    }
  }
}

// ---- Function group ----

void CQuorraDlg::OnFunction(int button, const QComboBox* list) {
  if (PassesHandleCheck(kTitleCaption)) {
    // A button without a list sends with an empty text.
    const std::string text = list != nullptr ? list->currentText().toStdString() : std::string();
    Deliver({FunctionCommand(button, text)});
  }
}

// ---- Network group ----

void CQuorraDlg::OnNetworkAddress(NetworkButton button) {
  // Only the three address buttons are wired here; any other value would read the gateway control.
  platform::Ipv4AddressEdit* control = button == NetworkButton::Ip           ? controls_.ip
                                       : button == NetworkButton::SubnetMask ? controls_.subnetMask
                                                                             : controls_.gateway;
  const Outcome outcome = NetworkAddressCommand(button, control->fields());
  if (outcome.IsRefused()) {
    Show(*outcome.refusal);
    if (outcome.clearValue) {
      control->clear();
    }
    return;
  }
  // For the three wired buttons a non-refused outcome holds exactly one piece, which front()
  // takes.
  Exchange(MessagesFor(button), outcome.pieces.front(), kBeforeNetworkSetting);
}

void CQuorraDlg::OnMacModify() {
  // The u16string array owns the texts; the views point into it and are used only within this
  // call.
  std::array<std::u16string, 6> texts;
  std::array<std::u16string_view, 6> views;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = controls_.mac[i]->text().toStdU16String();
    views[i] = texts[i];
  }
  const Outcome outcome = MacAddressCommand(views);
  if (outcome.IsRefused()) {
    Show(*outcome.refusal);
    return;
  }
  // The neighbour entry is forgotten, and the pause taken, only when the new address was sent
  // without error.
  if (Exchange(MessagesFor(NetworkButton::Mac), outcome.pieces.front(), kBeforeNetworkSetting)) {
    // The computer still holds the printer's old hardware address for its IP address.
    services_.neighbours.Forget(controls_.printerIp->fields().Packed());
    services_.sleeper.Sleep(kAfterNeighbourFlush);
  }
}

// ---- Carrying out a press ----

bool CQuorraDlg::PassesHandleCheck(const char* caption) {
  // An invalid handle is reported once and then forgotten, so the next press passes this check.
  if (!port_.IsInvalid()) {
    return true;
  }
  Show({caption, kPortOccupiedText}, port_.failureDetails());
  port_.ForgetInvalid();
  return false;
}

// An outcome with neither pieces nor a refusal does nothing.
void CQuorraDlg::Carry(const Outcome& outcome) {
  if (outcome.IsRefused()) {
    Show(*outcome.refusal);
  } else if (!outcome.pieces.empty()) {
    Deliver(outcome.pieces);
  }
}

void CQuorraDlg::Deliver(const std::vector<Bytes>& pieces) {
  // The port combo is disabled while connected, so its text still names the connection.
  if (PortChoiceFromText(controls_.port->currentText().toStdString()) != PortChoice::Ethernet) {
    PortWrite(pieces);
    return;
  }
  // A network printer gets all pieces over one new connection, once this handler has returned.
  Bytes bytes;
  for (const Bytes& piece : pieces) {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  networkSendBuffer_.push_back(std::move(bytes));
  // Queued, so the send runs from the event loop after this handler; each press adds one buffer
  // entry.
  QMetaObject::invokeMethod(this, &CQuorraDlg::SendOverNetwork, Qt::QueuedConnection);
}

void CQuorraDlg::PortWrite(const std::vector<Bytes>& pieces) {
  // A USB printer gets a fresh handle before the write; the other ports are closed and opened
  // again after it.
  const bool usb =
      PortChoiceFromText(controls_.port->currentText().toStdString()) == PortChoice::Usb;
  // Opening the USB printer again just before the write gives it a fresh handle.
  if (usb) {
    Reconnect();
  }
  // A reconnect that failed has said so and left the window disconnected; nothing is written.
  if (connected_) {
    platform::WriteStatus status = platform::WriteStatus::Complete;
    for (const Bytes& piece : pieces) {
      status = port_.Write(piece);
      if (status != platform::WriteStatus::Complete) {
        break;  // a text never goes out after its header failed
      }
    }
    // One message per press, however many pieces there were.
    if (status != platform::WriteStatus::Complete) {
      Show(kWriteFailed, port_.failureDetails());
    }
  }
  if (!usb) {
    Reconnect();
  }
}

void CQuorraDlg::SendOverNetwork() {
  // A pause or a message box of a running send lets queued calls in; the running one takes
  // their bytes after its own, so the printer gets them in the order they were pressed.
  if (sendingOverNetwork_) {
    return;
  }
  sendingOverNetwork_ = true;
  while (!networkSendBuffer_.empty()) {
    // Popped before Exchange, so a re-entered call, which returns at once, never sees this entry.
    const Bytes bytes = std::move(networkSendBuffer_.front());
    networkSendBuffer_.pop_front();
    Exchange(DeferredSendMessages(), bytes, kBeforeDeferredSend);
  }
  sendingOverNetwork_ = false;
}

// Returns true only when the printer IP passes its check and the new connection sends the bytes
// without error; every failure has shown its message.
bool CQuorraDlg::Exchange(const ExchangeMessages& messages, const Bytes& bytes,
                          std::chrono::milliseconds pauseBeforeSend) {
  const platform::Ipv4Fields printerIp = controls_.printerIp->fields();
  if (auto problem = CheckPrinterIp(printerIp, messages)) {
    Show(*problem);
    controls_.printerIp->clear();
    return false;
  }
  const ExchangeError error =
      SendOnNewConnection(printerIp.Packed(), bytes, pauseBeforeSend, services_.sleeper);
  if (error != ExchangeError::None) {
    Show(MessageFor(error, messages));
    return false;
  }
  return true;
}

}  // namespace quorra::window

#pragma once

#include <QDialog>
#include <chrono>
#include <deque>
#include <span>
#include <vector>

#include "platform/ansi_code_page.h"
#include "platform/neighbour_cache.h"
#include "platform/qt/message_service.h"
#include "platform/sleeper.h"
#include "platform/ui_language.h"
#include "quorra/bluetooth_group.h"
#include "quorra/network_group.h"
#include "quorra/outcome.h"
#include "quorra/port_connection.h"
#include "quorra/window/dialog_controls.h"

class QAction;
class QComboBox;

namespace quorra::window {

// The services the window uses from the system, replaceable in tests.
struct QuorraServices {
  platform::MessageService& messages;
  platform::Sleeper& sleeper;
  platform::NeighbourCache& neighbours;
};

// How the current or last connection was made (a parallel port counts as none).
enum class ConnectionKind { None, Serial, Usb, Ethernet };

// The one window of Quorra: it connects to a printer over USB, a parallel or serial port or the
// network, keeps the port open while connected, reads a network printer's parameters when it
// connects, and sends the Bluetooth, network, print-function and hexadecimal commands.
class CQuorraDlg : public QDialog {
  Q_OBJECT

 public:
  CQuorraDlg(QuorraServices services, platform::UiLanguage language, QWidget* parent = nullptr);
  ~CQuorraDlg() override;

  // Button 1003: connects when disconnected, disconnects when connected.
  void OnConnectToggle();
  // Closes the port and opens it again with the same settings (both halves of a toggle).
  void Reconnect();

  bool IsConnected() const { return connected_; }
  ConnectionKind connectionKind() const { return kind_; }
  const DialogControls& controls() const { return controls_; }
  // The "About the Quorra" item of the window's menu (its context menu).
  QAction* aboutAction() const { return aboutAction_; }

 private:
  void ConnectHandlers();
  void Connect();
  void Disconnect();
  bool ConnectOverNetwork();
  void SetEnabled(std::span<const int> ids, bool enabled);
  QString Text(int key) const;

  void OnPortSelected(int index);
  void OnBoardSelected(int index);
  void ClearBluetoothTexts();
  BluetoothTarget Target() const;

  void OnBluetoothText(BluetoothText which);
  void OnBluetoothQuery(BluetoothQuery query);
  void OnBluetoothBaud();
  void OnHexSend();
  void OnFunction(int button, const QComboBox* list);
  void OnNetworkAddress(NetworkButton button);
  void OnMacModify();
  void OnExit();
  void ShowAbout();

  // Carrying out a press.
  bool PassesHandleCheck(const char* caption);
  void Carry(const Outcome& outcome);
  void Deliver(const std::vector<Bytes>& pieces);
  void PortWrite(const std::vector<Bytes>& pieces);
  void SendOverNetwork();
  // One exchange with the printer of control 1021 over a new connection, showing the message of
  // a failure; true when the bytes went out.
  bool Exchange(const ExchangeMessages& messages, const Bytes& bytes,
                std::chrono::milliseconds pauseBeforeSend);
  // Shows a message box; `details` (what the user can do about it) behind its details button.
  void Show(const Message& message, const std::string& details = {});

  QuorraServices services_;
  platform::UiLanguage language_;
  platform::AnsiCodePage codePage_;
  DialogControls controls_;
  QAction* aboutAction_ = nullptr;
  PortConnection port_;
  bool connected_ = false;
  ConnectionKind kind_ = ConnectionKind::None;
  // Filled by a handler, sent by SendOverNetwork once the handler has returned; one entry for
  // each queued send, so presses in quick succession each go out.
  std::deque<Bytes> networkSendBuffer_;
  bool sendingOverNetwork_ = false;
};

}  // namespace quorra::window

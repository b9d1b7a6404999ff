// The Quorra window against the virtual printer, through real sockets, ptys and FIFOs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>

#include "platform/qt/event_sleeper.h"
#include "platform/qt/ipv4_address_edit.h"
#include "quorra/network_exchange.h"
#include "tests/quorra/window/device_open_watch.h"
#include "tests/quorra/window/window_test_support.h"
#include "tests/support/port_lock_holder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"

namespace quorratest {
namespace {

using platform::Ipv4AddressEdit;
using Event = DeviceOpenWatch::Event;

// Addresses of this file's tests: 127.0.71.x, port 9100.
constexpr const char* kAnswer = "10.1.2.3,255.255.0.0,10.1.0.1,02:03:04:0a:fd:09";

// Finds an address control of the fixture's window by its ID.
Ipv4AddressEdit* Address(const WindowFixture& f, int id) {
  return FindControl<Ipv4AddressEdit>(f.window.get(), id);
}

QLineEdit* Edit(const WindowFixture& f, int id) {
  return FindControl<QLineEdit>(f.window.get(), id);
}

// Returns the six MAC part texts in order, IDs 1025 to 1030.
QStringList MacTexts(const WindowFixture& f) {
  QStringList texts;
  for (int id = 1025; id <= 1030; ++id) {
    texts << Edit(f, id)->text();
  }
  return texts;
}

void ConnectOverEthernet(const WindowFixture& f, int a, int b, int c, int d) {
  // Ethernet is selected first, because only that entry enables the printer address control set
  // next.
  f.List(1001)->setCurrentIndex(f.List(1001)->findText("Ethernet"));
  Address(f, 1021)->setAddress(a, b, c, d);
  f.Press(1003);
}

// Lets the sends the handlers queued run.
void RunQueuedSends() {
  // A single event pass runs the sends that button handlers queued instead of sending while they
  // ran.
  QCoreApplication::processEvents();
}

TEST(EthernetTest, ConnectFillsTheFieldsAndDisconnectEmptiesThem) {
  // The printer answers the connect's query with kAnswer: address, mask, gateway and MAC.
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.71.1:9100", "--net", kAnswer});
  WindowFixture f(platform::UiLanguage::English, true);
  ConnectOverEthernet(f, 127, 0, 71, 1);
  ASSERT_TRUE(f.window->IsConnected()) << f.messages.texts.join("; ").toStdString();
  EXPECT_EQ(Address(f, 1022)->fields().Packed(), 0x0A010203u);
  EXPECT_EQ(Address(f, 1024)->fields().Packed(), 0xFFFF0000u);
  EXPECT_EQ(Address(f, 1023)->fields().Packed(), 0x0A010001u);
  // The MAC parts are shown in upper case, though the answer wrote them in lower case.
  EXPECT_EQ(MacTexts(f), (QStringList{"02", "03", "04", "0A", "FD", "09"}));
  // The printer address is locked while connected.
  EXPECT_FALSE(Address(f, 1021)->isEnabled());
  for (int id : {1036, 1038, 1039, 1037, 1043, 1006}) {
    EXPECT_TRUE(f.Button(id)->isEnabled()) << id;
  }
  EXPECT_EQ(f.Button(1003)->text(), "disconnect");
  EXPECT_FALSE(f.List(1001)->isEnabled());

  // A second press of the connect button disconnects.
  f.Press(1003);
  EXPECT_FALSE(f.window->IsConnected());
  EXPECT_TRUE(Address(f, 1022)->fields().IsBlank());
  EXPECT_TRUE(Address(f, 1024)->fields().IsBlank());
  EXPECT_TRUE(Address(f, 1023)->fields().IsBlank());
  EXPECT_EQ(MacTexts(f), (QStringList{"", "", "", "", "", ""}));
  EXPECT_TRUE(Address(f, 1021)->isEnabled());
  EXPECT_EQ(Address(f, 1021)->fields().Packed(), 0x7F004701u);
  // The caption after a disconnect is "Connection ", not the "connect" the window starts with.
  EXPECT_EQ(f.Button(1003)->text(), "Connection ");
  for (int id : {1036, 1043}) {
    EXPECT_FALSE(f.Button(id)->isEnabled()) << id;
  }
  EXPECT_TRUE(f.messages.texts.isEmpty());
}

TEST(EthernetTest, APrinterThatDoesNotAnswerStillConnectsWithZeros) {
  // Without a --net answer, the connect still succeeds.
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.71.2:9100"});
  WindowFixture f(platform::UiLanguage::Chinese, true);
  ConnectOverEthernet(f, 127, 0, 71, 2);
  ASSERT_TRUE(f.window->IsConnected());
  // The address fields are filled with complete zeros rather than left blank, and the MAC parts
  // with "00".
  EXPECT_EQ(Address(f, 1022)->fields().IsComplete(), true);
  EXPECT_EQ(Address(f, 1022)->fields().Packed(), 0u);
  EXPECT_EQ(MacTexts(f), (QStringList{"00", "00", "00", "00", "00", "00"}));
  EXPECT_EQ(f.Button(1003)->text(), "断 开");

  // The address fields can be set from there.
  Address(f, 1022)->setAddress(127, 0, 71, 22);
  // 1036 sends the address from 1022.
  f.Press(1036);
  const std::string log = printer.WaitForLog("IP address: 127.0.71.22");
  // "#2]" marks the printer's second connection. The connect's query took the first, so the
  // setting went out on a new one.
  EXPECT_NE(log.find("#2] IP address: 127.0.71.22 (1F 1B 1D 00 7F 00 47 16)"), std::string::npos)
      << log;
  EXPECT_TRUE(f.messages.texts.isEmpty());
}

TEST(EthernetTest, ANetworkSettingGoesOutOverANewConnection) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.71.3:9100", "--net", kAnswer});
  WindowFixture f(platform::UiLanguage::English, true);
  ConnectOverEthernet(f, 127, 0, 71, 3);
  ASSERT_TRUE(f.window->IsConnected());

  // A gateway change is sent by 1039 and stays in its field afterwards.
  Address(f, 1023)->setAddress(192, 168, 1, 1);
  f.Press(1039);
  std::string log = printer.WaitForLog("gateway: 192.168.1.1");
  EXPECT_NE(log.find("#2] gateway: 192.168.1.1 (1F 1B 1D 02 C0 A8 01 01)"), std::string::npos)
      << log;
  EXPECT_EQ(Address(f, 1023)->fields().Packed(), 0xC0A80101u);

  // A MAC change also makes the computer forget the printer's old hardware address.
  Edit(f, 1030)->setText("0B");
  f.Press(1037);
  log = printer.WaitForLog("MAC address: 02:03:04:0A:FD:0B");
  EXPECT_NE(log.find("#3] MAC address: 02:03:04:0A:FD:0B"), std::string::npos) << log;
  EXPECT_EQ(f.neighbours.forgotten, std::vector<std::uint32_t>{0x7F004703u});

  // Refused values send nothing.
  Edit(f, 1028)->setText("0AB");
  f.Press(1037);
  // An all-255 address is refused as incorrect and its field is cleared.
  Address(f, 1022)->setAddress(255, 255, 255, 255);
  f.Press(1036);
  EXPECT_EQ(f.messages.texts,
            (QStringList{"MAC地址4超长!", "The IP address you entered is incorrect!"}));
  EXPECT_TRUE(Address(f, 1022)->fields().IsBlank());
  // Neither refused value reached the printer: there was no further cache removal and no fourth
  // connection.
  EXPECT_EQ(f.neighbours.forgotten.size(), 1u);
  EXPECT_EQ(printer.Log().find("#4]"), std::string::npos);
}

TEST(EthernetTest, FunctionsBluetoothAndHexGoOverTcpAfterTheHandlerReturns) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.71.4:9100", "--net", kAnswer});
  WindowFixture f(platform::UiLanguage::English, true);
  ConnectOverEthernet(f, 127, 0, 71, 4);
  ASSERT_TRUE(f.window->IsConnected());

  // Self-test, Bluetooth name and hex send are each pressed once. Their sends only queue.
  f.Press(1040);
  Edit(f, 1004)->setText("BT");
  f.Press(1006);
  Edit(f, 1014)->setText("1B 40");
  f.Press(1015);
  // Nothing has gone out while the handlers ran; the queue sends each press on its own
  // connection, in order.
  EXPECT_EQ(printer.Log().find("self-test page"), std::string::npos);
  RunQueuedSends();
  const std::string log = printer.WaitForLog("initialise (1B 40)");
  // Each press went out on its own connection, #2 to #4, in the order pressed.
  EXPECT_NE(log.find("#2] self-test page (1F 11 04)"), std::string::npos) << log;
  EXPECT_NE(log.find("#3] Bluetooth name: \"BT\" (1F 11 08 01 02)"), std::string::npos) << log;
  EXPECT_NE(log.find("#4] initialise (1B 40)"), std::string::npos) << log;
  EXPECT_TRUE(f.messages.texts.isEmpty()) << f.messages.texts.join("; ").toStdString();
}

TEST(EthernetTest, PressesQueuedTogetherReachThePrinterInTheirOrder) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.71.6:9100", "--net", kAnswer});
  // Pauses that handle queued calls, as the program's own do.
  platform::RecordingMessageService messages;
  platform::EventSleeper sleeper;
  platform::RecordingNeighbourCache neighbours;
  CQuorraDlg window({messages, sleeper, neighbours}, platform::UiLanguage::English);
  window.show();
  window.controls().port->setCurrentIndex(window.controls().port->findText("Ethernet"));
  window.controls().printerIp->setAddress(127, 0, 71, 6);
  // The connect handler is called directly, not through a button press.
  window.OnConnectToggle();
  ASSERT_TRUE(window.IsConnected());
  // Two presses are queued before any of them runs: self-test first, then factory reset.
  FindControl<QPushButton>(&window, 1040)->click();
  FindControl<QPushButton>(&window, 1047)->click();
  RunQueuedSends();
  const std::string log = printer.WaitForLog("restore factory settings");
  const auto selfTest = log.find("self-test page");
  ASSERT_NE(selfTest, std::string::npos) << log;
  // The self-test must reach the printer before the factory reset.
  EXPECT_LT(selfTest, log.find("restore factory settings")) << log;
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST(EthernetTest, ADeferredSendThatCannotConnectSaysSo) {
  auto printer = std::make_unique<testsupport::VirtualPrinterProcess>(
      std::vector<std::string>{"--tcp", "127.0.71.5:9100", "--net", kAnswer});
  WindowFixture f(platform::UiLanguage::English, true);
  ConnectOverEthernet(f, 127, 0, 71, 5);
  ASSERT_TRUE(f.window->IsConnected());
  // Ending the printer process after the connect leaves no listener for the queued send.
  printer.reset();
  f.Press(1047);
  RunQueuedSends();
  EXPECT_EQ(f.messages.texts, QStringList{"数据发送不成功,请等一会再操作!"});
  // A failed deferred send reports the problem but does not disconnect the window.
  EXPECT_TRUE(f.window->IsConnected());
}

class SerialTest : public testing::Test {
 protected:
  // printer_ is declared before map_, so its pty path exists when the map is built.
  testsupport::VirtualPrinterProcess printer_{{"--serial"}};
  testsupport::ScopedEnv map_{"PRINTER_TOOLS_PORT_MAP", "COM7=" + printer_.serialPath()};
};

TEST_F(SerialTest, AFunctionIsWrittenAndThePortClosedAndOpenedAgain) {
  WindowFixture f;
  // The baud is chosen before connecting. The printer's log below shows it was applied.
  f.List(1002)->setCurrentText("38400");
  f.ConnectTo("COM7");
  ASSERT_TRUE(f.window->IsConnected()) << f.messages.texts.join("; ").toStdString();
  EXPECT_EQ(f.window->connectionKind(), quorra::window::ConnectionKind::Serial);

  // The watch starts after the connect, so it sees only what the function press does to the port.
  DeviceOpenWatch watch(printer_.serialPath());
  f.List(1033)->setCurrentText("OFF");
  f.Press(1043);
  const std::string log = printer_.WaitForLog("buzzer: OFF");
  EXPECT_NE(log.find("serial line: 38400 8N1 CTS"), std::string::npos) << log;
  EXPECT_NE(log.find("buzzer: OFF (1F 1B 11 00)"), std::string::npos) << log;
  // Written on the open handle, then the reconnect: closed, opened again.
  EXPECT_EQ(watch.Take(2), (std::vector<Event>{Event::Closed, Event::Opened}));
  EXPECT_TRUE(f.window->IsConnected());
  // The baud list stays locked while connected and unlocks after the disconnect.
  EXPECT_FALSE(f.List(1002)->isEnabled());
  EXPECT_TRUE(f.messages.texts.isEmpty());

  f.Press(1003);
  EXPECT_TRUE(f.List(1002)->isEnabled());
  // The disconnect closes the port once.
  EXPECT_EQ(watch.Take(1), std::vector<Event>{Event::Closed});
}

TEST_F(SerialTest, LegacyBoardAndHexDataOverThePty) {
  WindowFixture f;
  f.ConnectTo("COM7");
  ASSERT_TRUE(f.window->IsConnected());
  // Board 0 shows the Bluetooth version list, so BT2.0 can be chosen next.
  f.List(1018)->setCurrentIndex(0);
  f.List(1019)->setCurrentText("BT2.0");
  f.List(1012)->setCurrentText("115200");
  f.Press(1011);
  // Leading, trailing and doubled spaces around the hex digits do not change what is sent.
  Edit(f, 1014)->setText(" 1B 40 ");
  f.Press(1015);
  Edit(f, 1014)->setText("1B  40");
  f.Press(1015);
  const std::string log = printer_.WaitForLog("initialise");
  EXPECT_NE(log.find("Bluetooth baud (legacy board): \"115200,0,0\" (1F 11 0C 0A)"),
            std::string::npos)
      << log;
  // The legacy-board baud command is followed by the baud text as ASCII, "115200,0,0", and then
  // the hex data.
  EXPECT_EQ(printer_.Received(),
            (std::vector<std::uint8_t>{0x1F, 0x11, 0x0C, 0x0A, '1', '1', '5', '2', '0', '0', ',',
                                       '0', ',', '0', 0x1B, 0x40}));
  EXPECT_TRUE(f.messages.texts.isEmpty());
}

TEST_F(SerialTest, AReconnectThatFailsLeavesTheWindowDisconnected) {
  WindowFixture f;
  f.ConnectTo("COM7");
  ASSERT_TRUE(f.window->IsConnected());
  {
    // The pty disappears from the map: the reopen after the write finds no port.
    testsupport::ScopedEnv gone("PRINTER_TOOLS_PORT_MAP", "COM7=/nonexistent/tty");
    f.Press(1040);
  }
  // The write itself still reached the printer before the reopen failed.
  EXPECT_NE(printer_.WaitForLog("self-test page").find("self-test page (1F 11 04)"),
            std::string::npos);
  EXPECT_EQ(f.messages.texts, QStringList{"This port is occupied or damaged"});
  // A failed reopen disconnects the window, disables the command buttons and unlocks the baud
  // list.
  EXPECT_FALSE(f.window->IsConnected());
  EXPECT_FALSE(f.Button(1040)->isEnabled());
  EXPECT_TRUE(f.List(1002)->isEnabled());
}

TEST_F(SerialTest, AChineseNameGoesOutInCodePage936) {
  WindowFixture f(platform::UiLanguage::Chinese);
  f.ConnectTo("COM7");
  ASSERT_TRUE(f.window->IsConnected());
  Edit(f, 1004)->setText(QString::fromUtf8("打印机"));
  f.Press(1006);
  // After 1F 11 08 01 comes the name's length in bytes. It is 02 for "BT" and 06 here, for three
  // characters of two bytes each in code page 936.
  EXPECT_EQ(printer_.WaitForBytes(11),
            (std::vector<std::uint8_t>{0x1F, 0x11, 0x08, 0x01, 0x06, 0xB4, 0xF2, 0xD3, 0xA1, 0xBB,
                                       0xFA}));
  EXPECT_TRUE(f.messages.texts.isEmpty());
}

TEST_F(SerialTest, APortAnotherProgramHoldsSaysWhoHasItInTheDetails) {
  WindowFixture f;
  // The holder locks the pty before the connect, so the window finds it occupied.
  testsupport::PortLockHolder holder(printer_.serialPath());
  f.ConnectTo("COM7");
  EXPECT_FALSE(f.window->IsConnected());
  EXPECT_EQ(f.messages.texts, QStringList{"This port is occupied or damaged"});
  ASSERT_EQ(f.messages.details.size(), 1);
  // The message's details name the port's path and say it is busy.
  EXPECT_TRUE(f.messages.details[0].contains(QString::fromStdString(printer_.serialPath())));
  EXPECT_TRUE(f.messages.details[0].contains("busy"));
}

class UsbTest : public testing::Test {
 protected:
  testsupport::ScratchDir root_;
  std::string tree_ = root_.File("usb");
  // The virtual printer builds the USB tree at tree_, which is declared before it. The env members
  // that follow point discovery at that tree.
  testsupport::VirtualPrinterProcess printer_{
      {"--usb-tree", tree_, "--vid", "0416", "--pid", "5011"}};
  testsupport::ScopedEnv sysfs_{"PRINTER_TOOLS_SYSFS_ROOT", tree_ + "/sys"};
  testsupport::ScopedEnv dev_{"PRINTER_TOOLS_DEV_ROOT", tree_ + "/dev"};
};

TEST_F(UsbTest, TheNodeIsOpenedAgainBeforeEachWrite) {
  WindowFixture f(platform::UiLanguage::Chinese);
  f.ConnectTo("USB");
  ASSERT_TRUE(f.window->IsConnected()) << f.messages.texts.join("; ").toStdString();
  EXPECT_EQ(f.window->connectionKind(), quorra::window::ConnectionKind::Usb);
  // The watch starts after the connect, so it sees only what the press does to the node.
  DeviceOpenWatch watch(tree_ + "/dev/usb/lp0");
  f.Press(1047);
  EXPECT_NE(printer_.WaitForLog("restore factory").find("restore factory settings (1F 1B 19)"),
            std::string::npos);
  // Before the write, the node is closed and opened again.
  const auto events = watch.Take(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], Event::Closed);
  EXPECT_EQ(events[1], Event::Opened);
  EXPECT_TRUE(f.messages.texts.isEmpty());
}

TEST_F(UsbTest, AnInvalidHandleIsReportedOnceAndAFailedWriteIsReported) {
  // The node is removed before connecting, so the connect's open fails while the device is still
  // found.
  std::filesystem::remove(tree_ + "/dev/usb/lp0");
  WindowFixture f;
  f.ConnectTo("USB");
  // The window still counts as connected, because Open reported Opened with an invalid handle.
  ASSERT_TRUE(f.window->IsConnected());
  f.Press(1040);  // handle check: the open at connect time failed
  Edit(f, 1004)->setText("BT");
  f.Press(1006);  // no handle check; the reopen fails again, and so does the write
  // The handle check reports under "Quorra" and the failed write under " warning", once each. The
  // window stays connected after both.
  EXPECT_EQ(f.messages.captions, (QStringList{"Quorra", " warning"}));
  EXPECT_EQ(f.messages.texts,
            (QStringList{"This port is occupied or damaged",
                         "Writing to the port failed, the printer did not get the data!"}));
  EXPECT_TRUE(f.window->IsConnected());
}

}  // namespace
}  // namespace quorratest

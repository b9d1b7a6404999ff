/*
 * Drives the real main dialog end to end. Each test points the USB device folders and the serial
 * and parallel port names into a scratch tree through environment variables, then builds the
 * window. It clicks controls by id and compares what a separately started virtual printer received
 * and logged, or what the recording message service was asked to show. Modal dialogs opened by a
 * press are handled by WhenModal, which must be scheduled before that press.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "olvast/app/about_dlg.h"
#include "olvast/app/check_status_dlg.h"
#include "olvast/app/cprinter_dlg.h"
#include "olvast/controls/control_ids.h"
#include "olvast/logo/clogo_download_dlg.h"
#include "olvast/messengers/messenger_factory.h"
#include "olvast/messengers/usb_messenger.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "tests/olvast/app/window_test_support.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using olvast::app::CprinterDlg;
using olvast::controls::FindControl;
using olvasttest::WhenModal;
using Bytes = std::vector<std::uint8_t>;

// Addresses of this file's tests: 127.0.61.x, port 9100.
class MainWindow : public ::testing::Test {
 protected:
  // The roots stay set for the whole test: every USB open looks again. No real port of this
  // machine is touched.
  std::unique_ptr<CprinterDlg> MakeWindow(const std::string& portMap = "") {
    // The dev root must exist before the window is built. With a missing dev folder the window
    // cannot watch for USB devices, as UnwatchableDeviceFolderIsReportedOnStandardOutput shows.
    std::filesystem::create_directories(tree + "/dev");
    // The old mapping is dropped first. Assigning straight away would build the new one before the
    // old one's teardown, which would then run after the new value is set.
    map_.reset();
    // Entries take the form NAME=path, joined by ';', as the tests pass them.
    map_ = std::make_unique<testsupport::ScopedEnv>("PRINTER_TOOLS_PORT_MAP", portMap);
    // The services are fixture members, so the recorded messages and queued file answers outlive
    // each window.
    auto window = std::make_unique<CprinterDlg>(olvast::controls::WindowServices{messages, files});
    // The window is shown so that visibility checks and key clicks reach it.
    window->show();
    return window;
  }

  static void ChoosePort(CprinterDlg& window, const QString& port) {
    // 1000 is the port list. If the text is missing, findText gives -1 and the assertion below
    // fails the test.
    auto* ports = FindControl<QComboBox>(&window, 1000);
    ports->setCurrentIndex(ports->findText(port));
    ASSERT_EQ(ports->currentText(), port);
  }

  static void Press(CprinterDlg& window, int id) {
    // QAbstractButton covers both push and radio buttons, so one helper presses either.
    auto* button = FindControl<QAbstractButton>(&window, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }

  // Lets the window take the device notifications that are due, for at most a second.
  template <typename Done>
  static void ProcessEventsUntil(Done done) {
    QElapsedTimer timer;
    timer.start();
    // Each pass handles up to 10 ms of events. The loop ends when done() holds or after about a
    // second, and callers test the condition again themselves.
    while (!done() && timer.elapsed() < 1000) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }

  // Members are built in declaration order: tree needs root, and both environment guards below
  // need tree, so this order must be kept.
  testsupport::ScratchDir root;
  const std::string tree = root.File("usb");
  testsupport::ScopedEnv sysfs{"PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys"};
  testsupport::ScopedEnv dev{"PRINTER_TOOLS_DEV_ROOT", tree + "/dev"};
  // Replaced on each MakeWindow call; see the reset there.
  std::unique_ptr<testsupport::ScopedEnv> map_;
  // Records the text, caption and details of every message the window shows, for the tests to
  // compare.
  platform::RecordingMessageService messages;
  // Hands out the paths queued in files.answers as the file dialog's choices.
  platform::ScriptedFileDialogService files;
};

// Collects the item texts in list order, so whole lists can be compared at once.
QStringList Entries(const QComboBox* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) {
    entries << list->itemText(i);
  }
  return entries;
}

TEST_F(MainWindow, OpensWithTheBuiltInDefaults) {
  auto window = MakeWindow();
  EXPECT_EQ(window->windowTitle(), "Olvast");
  EXPECT_FALSE(window->windowIcon().isNull());
  auto* ports = FindControl<QComboBox>(window.get(), 1000);
  // This order gives the indices that ControlsFor uses: COM1 and COM2 at 4 and 5, Ethernet at 6.
  EXPECT_EQ(Entries(ports),
            (QStringList{"USB001", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "Ethernet"}));
  EXPECT_EQ(ports->currentText(), "USB001");
  auto* bauds = FindControl<QComboBox>(window.get(), 1001);
  EXPECT_EQ(Entries(bauds),
            (QStringList{"9600", "19200", "38400", "57600", "115200", "2400", "4800", "1200"}));
  EXPECT_EQ(bauds->currentText(), "9600");
  // Disabled because USB001, the first port, uses neither the baud list nor the address.
  EXPECT_FALSE(bauds->isEnabled());
  auto* address = FindControl<platform::Ipv4AddressEdit>(window.get(), 1042);
  EXPECT_EQ(address->fields().Packed(), 0xC0A80165u);  // 192.168.1.101
  EXPECT_FALSE(address->isEnabled());
  auto* codePages = FindControl<QComboBox>(window.get(), 1053);
  // 75 entries, one per code page string. Item 67 keeps the trailing blanks it has in the string
  // table.
  EXPECT_EQ(codePages->count(), 75);
  EXPECT_EQ(codePages->currentText(), "OEM437(Std.Europe)(1)");
  EXPECT_EQ(codePages->itemText(67), "(Thai)                ");
  auto* printerBauds = FindControl<QComboBox>(window.get(), 1049);
  // The printer bauds come in a different order from the connection bauds. The initial choice,
  // 19200, is at position 2, the value SetComPortCmd sends.
  EXPECT_EQ(Entries(printerBauds),
            (QStringList{"4800", "9600", "19200", "38400", "57600", "115200", "2400", "1200"}));
  EXPECT_EQ(printerBauds->currentText(), "19200");
  EXPECT_TRUE(FindControl<QRadioButton>(window.get(), 1020)->isChecked());
  // The date and time labels stay empty until the first clock tick fills them.
  EXPECT_TRUE(FindControl<QLabel>(window.get(), 1036)->text().isEmpty());
  EXPECT_TRUE(FindControl<QLabel>(window.get(), 1037)->text().isEmpty());
  EXPECT_FALSE(FindControl<QLineEdit>(window.get(), 1035)->isEnabled());
  auto* clock = window->findChild<QTimer*>("clock");
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(clock->isActive());
  EXPECT_EQ(clock->interval(), 1000);
  EXPECT_TRUE(window->watchingUsb());
}

TEST_F(MainWindow, PortChoiceEnablesTheBaudListOrTheAddress) {
  auto window = MakeWindow();
  // The order revisits ports, so each switch must also turn the other control back off.
  const struct {
    const char* port;
    bool baud;
    bool address;
  } cases[] = {{"COM2", true, false},
               {"Ethernet", false, true},
               {"LPT3", false, false},
               {"COM1", true, false},
               {"USB001", false, false}};
  for (const auto& c : cases) {
    ChoosePort(*window, c.port);
    EXPECT_EQ(FindControl<QComboBox>(window.get(), 1001)->isEnabled(), c.baud) << c.port;
    EXPECT_EQ(FindControl<platform::Ipv4AddressEdit>(window.get(), 1042)->isEnabled(), c.address)
        << c.port;
  }
}

// Every kind of port reaches the virtual printer, and each button sends its command with the
// values the controls hold at the press.
TEST_F(MainWindow, ActionsReachThePrinterOverEveryPortKind) {
  // The virtual printer serves one TCP address, a serial pty, the fifo at lpt, and a USB device
  // with the given ids in the scratch tree. All of them feed one record of received bytes.
  const std::string lpt = root.File("lp1");
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.61.1:9100", "--serial", "--fifo", lpt,
                                              "--usb-tree", tree, "--vid", "0FE6", "--pid",
                                              "811E"});
  // COM1 goes to the printer's pty and LPT2 to its fifo. USB is found through the tree, and
  // Ethernet through the address set next.
  auto window = MakeWindow("COM1=" + printer.serialPath() + ";LPT2=" + lpt);
  // Packed, this address becomes 0x7F003D01 (127 is 0x7F, 0 is 0x00, 61 is 0x3D, 1 is 0x01), which
  // the end of the test reads back.
  FindControl<platform::Ipv4AddressEdit>(window.get(), 1042)->setAddress(127, 0, 61, 1);
  // The connection baud sets the line speed, which the printer logs as "serial line: 115200 8N1".
  FindControl<QComboBox>(window.get(), 1001)->setCurrentText("115200");
  auto* codePages = FindControl<QComboBox>(window.get(), 1053);

  // Each step chooses a port, runs its optional setup with that port chosen, presses one button,
  // and appends the bytes the printer must then have received.
  struct Step {
    const char* port;
    int button;
    std::function<void()> before;
    Bytes bytes;
  };
  const Bytes noop;
  // By CodePageCode, index 67 sends code 255 (FF) and index 11 sends code 16 (10). 1019 sends
  // printer baud position 2, which is 19200. With 1020 checked from the start, 1045 first sends
  // the 55 form; pressing 1021 beforehand gives the 33 form.
  const std::vector<Step> steps = {
      {"USB001", 1048, {}, {0x1D, 0x56, 0x42, 0x18}},
      {"LPT2", 1047, {}, {0x1B, 0x70, 0x00, 0x40, 0x50, 0x0D}},
      {"COM1", 1019, {}, {0x1F, 0x1B, 0x1F, 0xFD, 0x02}},
      {"Ethernet",
       1018,
       [&] { codePages->setCurrentIndex(67); },
       {0x1F, 0x1B, 0x1F, 0xFF, 0xFF, 0x0A, 0x0A}},
      {"Ethernet",
       1018,
       [&] { codePages->setCurrentIndex(11); },
       {0x1F, 0x1B, 0x1F, 0xFF, 0x10, 0x0A, 0x0A}},
      {"COM1", 1045, {}, {0x1F, 0x1B, 0x1F, 0xF4, 0x11, 0x22, 0x33, 0x55}},
      {"USB001",
       1045,
       [&] { Press(*window, 1021); },
       {0x1F, 0x1B, 0x1F, 0xF4, 0x11, 0x22, 0x33, 0x33}},
  };
  // Grows across the steps, because WaitForBytes returns everything the printer has received so
  // far, on every port.
  Bytes expected;
  for (const Step& step : steps) {
    ChoosePort(*window, step.port);
    if (step.before) {
      step.before();
    }
    Press(*window, step.button);
    expected.insert(expected.end(), step.bytes.begin(), step.bytes.end());
    EXPECT_EQ(printer.WaitForBytes(expected.size()), expected) << step.port << " " << step.button;
  }
  // The two test prints, which are long, over USB and Ethernet.
  ChoosePort(*window, "USB001");
  Press(*window, 1004);
  ChoosePort(*window, "Ethernet");
  Press(*window, 1052);
  // 218 and 277 are the lengths of PrintTestCmd and PrintCodePageCmd, checked in the command
  // tests. Only the count is compared here.
  EXPECT_EQ(printer.WaitForBytes(expected.size() + 218 + 277).size(), expected.size() + 218 + 277);
  // Every port opened, so no message was shown.
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("; ").toStdString();

  // Waits for the last logged event, so every earlier line is already in the log.
  const std::string log = printer.WaitForLog("repeat printing: OFF");
  for (const char* line :
       {"serial line: 115200 8N1\n", "serial baud: 19200 (1F 1B 1F FD 02)", "code page: 255",
        "code page: 16", "cash drawer pulse", "repeat printing: ON", "repeat printing: OFF"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // The window's fields keep the last values used: the Ethernet address, code page index 11 and
  // repeat off.
  EXPECT_EQ(window->fields().port.address, 0x7F003D01u);
  EXPECT_EQ(window->fields().codePageIndex, 11);
  EXPECT_FALSE(window->fields().repeatFlag);
}

TEST_F(MainWindow, ActionsThatCannotWriteSayThePortCannotOpen) {
  auto window = MakeWindow("COM2=/nonexistent/tty");
  FindControl<platform::Ipv4AddressEdit>(window.get(), 1042)->setAddress(127, 0, 61, 9);
  for (const char* port : {"COM2", "Ethernet", "USB001"}) {
    ChoosePort(*window, port);
    Press(*window, 1048);
  }
  // One message per press, each with the program's caption.
  EXPECT_EQ(messages.texts, QStringList(3, "Can not open communication port!"));
  EXPECT_EQ(messages.captions, QStringList(3, "Olvast"));
}

TEST_F(MainWindow, EnterAndEscKeepItOpenCancelAndTheCloseBoxEndIt) {
  // The same checks run twice: once ending with Cancel (1005) and once with the close box.
  for (const bool useCancel : {true, false}) {
    auto window = MakeWindow();
    Press(*window, 1048);  // makes the shared USB messenger (no printer: a message)
    EXPECT_TRUE(olvast::messengers::hasSharedUsbMessenger());
    // Neither Escape nor Return, even with focus on the code page list, may close the window.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    FindControl<QComboBox>(window.get(), 1053)->setFocus();
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    if (useCancel) {
      Press(*window, 1005);
    } else {
      window->close();
    }
    // Either way of closing stops the clock, releases the shared USB messenger and stops watching
    // the device folder.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->findChild<QTimer*>("clock")->isActive());
    EXPECT_FALSE(olvast::messengers::hasSharedUsbMessenger());
    EXPECT_FALSE(window->watchingUsb());
  }
}

TEST_F(MainWindow, ClockTickWritesDateAndTime) {
  auto window = MakeWindow();
  // OnTimer is called directly instead of waiting a second for the timer. Only the formats are
  // checked, since the values depend on the current time.
  window->OnTimer();
  EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2}$")
                  .match(FindControl<QLabel>(window.get(), 1036)->text())
                  .hasMatch());
  EXPECT_TRUE(QRegularExpression("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d$")
                  .match(FindControl<QLabel>(window.get(), 1037)->text())
                  .hasMatch());
}

// A USB printer plugged in while the program runs is opened by the shared messenger; unplugged,
// it is closed again.
TEST_F(MainWindow, UsbPrinterArrivalAndRemovalFollowTheDeviceFolder) {
  auto window = MakeWindow();
  // 1004 with no device present yet gives the single port message counted below.
  Press(*window, 1004);
  EXPECT_EQ(messages.texts, QStringList{"Can not open communication port!"});
  auto& usb = olvast::messengers::sharedUsbMessenger();
  {
    // Starting the process creates its device under the scratch tree, and the window's device
    // notification opens the shared messenger.
    testsupport::VirtualPrinterProcess printer(
        {"--usb-tree", tree, "--vid", "0FE6", "--pid", "811E"});
    ProcessEventsUntil([&usb] { return usb.isOpen(); });
    ASSERT_TRUE(usb.isOpen());
    Press(*window, 1048);
    EXPECT_EQ(printer.WaitForBytes(4), (Bytes{0x1D, 0x56, 0x42, 0x18}));
    // The send succeeded, so no new message was added.
    EXPECT_EQ(messages.texts.size(), 1);
  }
  // Leaving the scope ends the printer process and removes its device, which closes the messenger.
  ProcessEventsUntil([&usb] { return !usb.isOpen(); });
  EXPECT_FALSE(usb.isOpen());
}

TEST_F(MainWindow, UnwatchableDeviceFolderIsReportedOnStandardOutput) {
  // Overrides the fixture's dev root for this test only. The window is built directly instead of
  // through MakeWindow.
  testsupport::ScopedEnv missing("PRINTER_TOOLS_DEV_ROOT", root.File("missing"));
  testing::internal::CaptureStdout();
  CprinterDlg window(olvast::controls::WindowServices{messages, files});
  const std::string out = testing::internal::GetCapturedStdout();
  // Both lines go to standard output, and no message box is shown.
  EXPECT_EQ(out, "RegisterDeviceNotification failed: 2\nDoRegisterDeviceInterface failed\n");
  EXPECT_FALSE(window.watchingUsb());
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(MainWindow, AboutBoxFromTheWindowMenu) {
  auto window = MakeWindow();
  auto* about = window->findChild<QAction*>("about");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->text(), "&About printer...");
  EXPECT_TRUE(window->actions().contains(about));
  // The about action lives in the window's own action list, which a right click shows as the
  // context menu.
  EXPECT_EQ(window->contextMenuPolicy(), Qt::ActionsContextMenu);
  bool seen = false;
  QString text;
  // Scheduled before the trigger, so the callback runs once the box's exec loop is running. It
  // joins the text of every label.
  WhenModal<olvast::app::CAboutDlg>(window.get(), seen, [&text](olvast::app::CAboutDlg& box) {
    for (const QLabel* label : box.findChildren<QLabel*>()) {
      text += label->text();
    }
  });
  about->trigger();
  EXPECT_TRUE(seen);
  EXPECT_EQ(text, "printer, Version 1.0");
}

// The logo dialog sends through the port the main dialog holds: here the virtual printer's pty.
TEST_F(MainWindow, NvLogoDownloadUsesTheMainDialogsPort) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  auto window = MakeWindow("COM2=" + printer.serialPath());
  ChoosePort(*window, "COM2");
  // A black picture 40 by 24 pixels, which the printer logs as 5 x 3 bytes.
  QImage picture(40, 24, QImage::Format_RGB32);
  picture.fill(Qt::black);
  const QString path = QString::fromStdString(root.File("logo.png"));
  ASSERT_TRUE(picture.save(path));
  // The scripted file dialog answers with this path when the logo dialog asks for a file.
  files.answers << path;
  bool seen = false;
  WhenModal<olvast::logo::CLogoDownloadDlg>(window.get(), seen, [](auto& dialog) {
    for (int id : {1004, 1005}) {
      FindControl<QAbstractButton>(&dialog, id)->click();
    }
  });
  Press(*window, 1017);
  EXPECT_TRUE(seen);
  EXPECT_EQ(messages.texts, QStringList{"Logo downloaded successfully"});
  // 5 * 8 * 3 = 120 picture bytes plus 12 other bytes. Only the first 11 are compared.
  const std::size_t size = 5 * 8 * 3 + 12;
  const Bytes received = printer.WaitForBytes(size);
  ASSERT_EQ(received.size(), size);
  EXPECT_EQ(Bytes(received.begin(), received.begin() + 11),
            (Bytes{0x1B, 0x40, 0x1D, 0x54, 0x1C, 0x71, 0x01, 0x05, 0x00, 0x03, 0x00}));
  EXPECT_NE(printer.WaitForLog("NV logo: 5 x 3 bytes").find("NV logo: 5 x 3 bytes"),
            std::string::npos);
}

// The status dialog takes the main dialog's port: over USB it asks nothing; over COM1 it asks
// the printer.
TEST_F(MainWindow, CheckStatusTakesTheChosenPort) {
  // The printer answers 1A, which the mask 08 of model 0 reads as offline (0x1A & 0x08 = 0x08).
  testsupport::VirtualPrinterProcess printer({"--serial", "--status", "1A"});
  auto window = MakeWindow("COM1=" + printer.serialPath());
  QString shown;
  // USB is tried first, so shown ends up holding the COM1 result. The USB run only shows the
  // serial-port message.
  for (const char* port : {"USB001", "COM1"}) {
    ChoosePort(*window, port);
    bool seen = false;
    WhenModal<olvast::app::CheckStatusDlg>(window.get(), seen, [&shown](auto& dialog) {
      FindControl<QAbstractButton>(&dialog, 1004)->click();
      shown = FindControl<QLabel>(&dialog, 1054)->text();
    });
    Press(*window, 1046);
    EXPECT_TRUE(seen) << port;
  }
  EXPECT_EQ(messages.texts, QStringList{"Please select a serial port!"});
  EXPECT_EQ(shown, "PRINTER OFFLINE.");
}

}  // namespace

/*
 * Drives the Varnex main window against a virtual printer process reached over Ethernet, a mapped
 * COM pty and a USB tree. Each test presses buttons by control id and then reads the printer's log
 * for the lines those presses must produce. Modal dialogs are handled by a zero-delay timer queued
 * before the dialog opens. The timer fires inside the dialog's own event loop, clicks the dialog's
 * buttons and rejects it. User-facing texts are collected by the recording message service, and
 * each test expects them to be empty or exact.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "tests/protocol/logo/bmp_writer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "varnex/app/cvarnex_dlg.h"

namespace {

using platform::UiLanguage;
using varnex::controls::FindControl;

// Addresses of this file's tests: 127.0.8.x.
class VarnexEndToEnd : public ::testing::Test {
 protected:
  // The port map stays set for the whole test: every open resolves the port name again.
  std::unique_ptr<varnex::app::CVarnexDlg> MakeWindow(UiLanguage language,
                                                      const std::string& portMap = "") {
    // The port map is held in a member so it outlives this call and stays set while the test opens
    // ports.
    map_ = std::make_unique<testsupport::ScopedEnv>("PRINTER_TOOLS_PORT_MAP", portMap);
    // The sysfs root is set only while the window is built. It is restored when this function
    // returns.
    testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", root.path());
    auto window = std::make_unique<varnex::app::CVarnexDlg>(
        varnex::app::WindowServices{messages, files, sleeper}, language);
    window->show();
    return window;
  }

  // Picks the port by its shown text and clicks the connect button. If the text is missing,
  // findText gives -1 and the selection is cleared.
  static void ConnectTo(varnex::app::CVarnexDlg& window, const QString& port) {
    QComboBox* ports = FindControl<QComboBox>(&window, 1001);
    ports->setCurrentIndex(ports->findText(port));
    FindControl<QPushButton>(&window, 1006)->click();
  }

  static void Press(varnex::app::CVarnexDlg& window, int tab, int buttonId) {
    window.tabs()->setCurrentIndex(tab);
    // The tab is selected first, and the button is looked up only within that tab's page. A failed
    // ASSERT_NE returns from Press only, not from the test.
    QPushButton* button = FindControl<QPushButton>(window.page(tab), buttonId);
    ASSERT_NE(button, nullptr) << buttonId;
    button->click();
  }

  testsupport::ScratchDir root;
  std::unique_ptr<testsupport::ScopedEnv> map_;
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  platform::RecordingSleeper sleeper;
};

TEST_F(VarnexEndToEnd, EveryTabReachesThePrinterOverEthernet) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.8.1:9100"});
  auto window = MakeWindow(UiLanguage::English);
  FindControl<platform::Ipv4AddressEdit>(window.get(), 1005)->setAddress(127, 0, 8, 1);
  ConnectTo(*window, "Ethernet");
  ASSERT_TRUE(window->IsConnected());

  Press(*window, 0, 1033);  // Set Printing mode, default "Chinese"
  Press(*window, 1, 1061);  // paper size 100 x 150 mm
  Press(*window, 2, 1011);  // Bluetooth name
  Press(*window, 3, 1109);  // WiFi working mode "AP"
  // Waits for the last button's line, then checks that all four lines are in the log.
  const std::string log = printer.WaitForLog("WiFi AT: AT+WMODE=AP");
  for (const char* line : {"print mode: Chinese (1B 4E 03 01)", "text: SIZE 100 mm,150 mm",
                           "Bluetooth name: \"Bluetooth Printer\"", "WiFi AT: AT+WMODE=AP"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("; ").toStdString();
}

TEST_F(VarnexEndToEnd, ChineseWindowOverAMappedComPort) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  auto window = MakeWindow(UiLanguage::Chinese, "COM7=" + printer.serialPath());
  // The baud rate chosen here reappears in the printer's log as "serial line: 38400 8N1".
  FindControl<QComboBox>(window.get(), 1003)->setCurrentText("38400");
  ConnectTo(*window, "COM7");
  ASSERT_TRUE(window->IsConnected());
  // Checks the label the connect button shows once connected in the Chinese window.
  EXPECT_EQ(FindControl<QPushButton>(window.get(), 1006)->text(), "断   开");

  Press(*window, 0, 1049);  // self-test page
  Press(*window, 1, 1066);  // media sensor, first choice "缝标纸"
  const std::string log = printer.WaitForLog("SET SENSOR GAP");
  EXPECT_NE(log.find("serial line: 38400 8N1"), std::string::npos) << log;
  EXPECT_NE(log.find("self-test page (1F 11 04)"), std::string::npos) << log;
  EXPECT_NE(log.find("text: SET SENSOR GAP"), std::string::npos) << log;
}

TEST_F(VarnexEndToEnd, SelfTestSettingsFromTheMaintenanceMenuOverUsb) {
  const std::string tree = root.File("usb");
  testsupport::VirtualPrinterProcess printer(
      {"--usb-tree", tree, "--vid", "0416", "--pid", "5011"});
  // The window is built directly rather than through MakeWindow. MakeWindow would point sysfs at
  // the scratch root instead of the printer's USB tree.
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys");
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", tree + "/dev");
  varnex::app::CVarnexDlg window({messages, files, sleeper}, UiLanguage::English);
  window.show();
  ConnectTo(window, "USB");
  ASSERT_TRUE(window.IsConnected());

  // The dialog runs modally; press its header button, then close it with Esc's command.
  bool dialogSeen = false;
  // The action below blocks in the dialog's modal loop, so this queued call runs while the dialog
  // is open. If no modal widget is active, it returns and dialogSeen stays false.
  QTimer::singleShot(0, &window, [&dialogSeen] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    dialogSeen = true;
    FindControl<QPushButton>(dialog, 1140)->click();
    dialog->reject();
  });
  // The action is found by object name. trigger() returns only after the callback has rejected the
  // dialog.
  window.maintenanceMenu()->findChild<QAction*>("selfTestSettings")->trigger();
  EXPECT_TRUE(dialogSeen);
  const std::string log = printer.WaitForLog("RX-42K Thermal Printer");
  EXPECT_NE(log.find("RX-42K Thermal Printer"), std::string::npos) << log;
}

TEST_F(VarnexEndToEnd, NvLogoDownloadPrintAndClearOverEthernet) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.8.2:9100"});
  auto window = MakeWindow(UiLanguage::English);
  FindControl<platform::Ipv4AddressEdit>(window.get(), 1005)->setAddress(127, 0, 8, 2);
  ConnectTo(*window, "Ethernet");
  ASSERT_TRUE(window->IsConnected());

  testsupport::BmpFile picture;
  picture.width = 16;
  picture.height = 16;
  // Makes the left half of each row black and the right half white.
  picture.pixel = [](int x, int) { return x < 8 ? 0x000000u : 0xFFFFFFu; };
  // Queues the path that the file dialog will give when the logo dialog asks for a picture.
  files.answers << QString::fromStdString(testsupport::WriteBmp(root.File("logo.bmp"), picture));

  // The logo dialog runs modally: open the picture, download, print double size, clear, close.
  bool dialogSeen = false;
  QTimer::singleShot(0, window.get(), [&dialogSeen] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    dialogSeen = true;
    for (int id : {1076, 1077}) {
      FindControl<QAbstractButton>(dialog, id)->click();
    }
    FindControl<QAbstractButton>(dialog, 1075)->click();  // "Double WidHig"
    for (int id : {1078, 1079}) {
      FindControl<QAbstractButton>(dialog, id)->click();
    }
    dialog->reject();
  });
  Press(*window, 0, 1051);
  EXPECT_TRUE(dialogSeen);
  // Waits for the 1 x 1 logo line, then checks the 16 x 16 download too. 16 dots make 2 bytes each
  // way, and 16 × 16 / 8 gives 32 data bytes.
  const std::string log = printer.WaitForLog("NV logo: 1 x 1 bytes");
  EXPECT_NE(log.find("NV logo: 2 x 2 bytes (16 x 16 dots), 32 data bytes"), std::string::npos)
      << log;
  EXPECT_NE(log.find("NV logo: 1 x 1 bytes"), std::string::npos) << log;
  EXPECT_EQ(messages.texts, QStringList{"NV LOGO Downloaded successfully！"});
}

}  // namespace

/*
 * Drives the main window through its public calls and real widgets to check the port catalogue,
 * the connection bar's show, hide and enable rules, the messages for failed connects and sends,
 * language switching, page colours and the room kept for pages built later. Each test builds a
 * window through MakeWindow, which points the port catalogue at environment overrides and hands
 * the window recording message, scripted file dialog and recording sleeper services; the tests
 * then read what those services recorded. Tests that need a live device start a
 * VirtualPrinterProcess over TCP, serial or a USB tree and compare the bytes it receives with what
 * Send was given. Controls are reached by their numeric id through FindControl.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "tests/support/port_lock_holder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "varnex/app/connection_bar.h"
#include "varnex/app/cvarnex_dlg.h"
#include "varnex/app/page_room.h"
#include "varnex/controls/cch_button.h"

namespace {

using platform::UiLanguage;
using varnex::controls::FindControl;

// Addresses of this file's tests: 127.0.7.x.
class MainWindowTest : public ::testing::Test {
 protected:
  // The window reads the port catalogue when it is built; the sysfs root points at an empty
  // directory so that only the mapped ports appear.
  std::unique_ptr<varnex::app::CVarnexDlg> MakeWindow(UiLanguage language = UiLanguage::English,
                                                      const std::string& portMap = "") {
    // Both overrides are scoped to this call, so they hold while the constructor reads the
    // catalogue; a test that connects later to a mapped port sets the map again itself, as the
    // held-port test does.
    testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", root.path());
    testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", portMap);
    auto window = std::make_unique<varnex::app::CVarnexDlg>(
        varnex::app::WindowServices{messages, files, sleeper}, language);
    // The window must be shown because tests read isVisible on its controls, and Qt reports every
    // child of a hidden window as not visible.
    window->show();
    return window;
  }

  // Collects the item texts in order, so one comparison checks both the entries and their order.
  static QStringList Entries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) {
      entries << combo->itemText(i);
    }
    return entries;
  }

  // findText returns -1 for a name not in the combo, and setCurrentIndex(-1) clears the choice, so
  // a misspelt port leaves nothing selected instead of failing here.
  static void Select(varnex::app::CVarnexDlg& window, const QString& port) {
    QComboBox* combo = FindControl<QComboBox>(&window, 1001);
    combo->setCurrentIndex(combo->findText(port));
  }

  // Writes the four octets into the address edit with id 1005, the control that shows and hides
  // with the IP pair.
  static void SetIp(varnex::app::CVarnexDlg& window, int a, int b, int c, int d) {
    FindControl<platform::Ipv4AddressEdit>(&window, 1005)->setAddress(a, b, c, d);
  }

  // The caption of button 1006 is how the tests read the connection state the user sees: "Connect"
  // when idle, "Disconnect" or its Chinese form when connected.
  static QString ButtonText(const varnex::app::CVarnexDlg& window) {
    return FindControl<QPushButton>(&window, 1006)->text();
  }

  // An empty scratch directory that serves as the sysfs root, so scanning finds no ports; it also
  // names files such as the absent device in the failure test.
  testsupport::ScratchDir root;
  // Records the text, caption and details of each message shown, in order.
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  platform::RecordingSleeper sleeper;
};

// The map lists COM10, COM3, COM1 and COM123 out of order. The catalogue puts the four fixed
// entries first and then sorts the serial ports by number, so COM10 follows COM3, where a plain
// text sort would put it before. USB, at index 0, starts selected, and the baud combo starts at
// 115200.
TEST_F(MainWindowTest, PortCatalogueListsFixedEntriesThenSortedSerialPorts) {
  auto window = MakeWindow(UiLanguage::English, "COM10=/x;COM3=/x;COM1=/x;COM123=/x");
  const QComboBox* combo = FindControl<QComboBox>(window.get(), 1001);
  EXPECT_EQ(Entries(combo),
            (QStringList{"USB", "Ethernet", "LPT1", "LPT2", "COM1", "COM3", "COM10", "COM123"}));
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(FindControl<QComboBox>(window.get(), 1003)->currentText(), "115200");

  // With an empty map and an empty sysfs root, only the four fixed entries remain.
  auto bare = MakeWindow();
  EXPECT_EQ(Entries(FindControl<QComboBox>(bare.get(), 1001)),
            (QStringList{"USB", "Ethernet", "LPT1", "LPT2"}));
}

TEST_F(MainWindowTest, PortKindShowsAndHidesTheBaudAndIpPairs) {
  auto window = MakeWindow(UiLanguage::English, "COM3=/x");
  struct Case {
    const char* port;
    bool baudShown;
    bool ipShown;
  };
  // Only Ethernet shows the IP pair 1004 and 1005, and only a COM port shows the baud pair 1002
  // and 1003; USB and both LPT ports hide both pairs.
  const Case cases[] = {{"Ethernet", false, true},
                        {"COM3", true, false},
                        {"USB", false, false},
                        {"LPT1", false, false},
                        {"LPT2", false, false}};
  for (const Case& c : cases) {
    Select(*window, c.port);
    for (int id : {1002, 1003}) {
      // The port and id streamed after the check name the failing case.
      EXPECT_EQ(FindControl<QWidget>(window.get(), id)->isVisible(), c.baudShown) << c.port << id;
    }
    for (int id : {1004, 1005}) {
      EXPECT_EQ(FindControl<QWidget>(window.get(), id)->isVisible(), c.ipShown) << c.port << id;
    }
  }
}

TEST_F(MainWindowTest, ConnectFailuresShowTheirTextsCaptionedWithTheProgramName) {
  // COM4 is mapped to a file that does not exist, so opening it fails.
  auto window = MakeWindow(UiLanguage::English, "COM4=" + root.File("absent"));
  Select(*window, "Ethernet");
  // An all-zero address is refused before any attempt, giving the first message.
  SetIp(*window, 0, 0, 0, 0);
  window->OnConnect();
  SetIp(*window, 127, 0, 7, 9);  // nothing listens there
  window->OnConnect();
  Select(*window, "COM4");
  window->OnConnect();
  Select(*window, "USB");
  // USB finds no printer under the empty sysfs root, giving the fourth message; after all four
  // failures the bar is unlocked and the button reads Connect again.
  window->OnConnect();
  EXPECT_EQ(messages.texts, (QStringList{"Please set the IP address or port number",
                                         "connection timed out", "This port is occupied or damaged",
                                         "The printer is not connected or dropped!"}));
  // Only the first caption is checked, against the program name.
  EXPECT_EQ(messages.captions.value(0), "Varnex");
  EXPECT_EQ(ButtonText(*window), "Connect");
  EXPECT_TRUE(FindControl<QWidget>(window.get(), 1001)->isEnabled());
}

// A port another program holds keeps the message's own text and says why, and what to do, in
// the message's details.
TEST_F(MainWindowTest, HeldPortMessageCarriesTheDeviceAndTheReason) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  const std::string map = "COM7=" + printer.serialPath();
  auto window = MakeWindow(UiLanguage::Chinese, map);
  // Sets the map again because MakeWindow's override ends when it returns, and the connect attempt
  // must still resolve COM7.
  testsupport::ScopedEnv mapWhileConnecting("PRINTER_TOOLS_PORT_MAP", map);
  Select(*window, "COM7");
  // Holds the device while the connect is tried, so the open fails as busy; the message text stays
  // in Chinese while the details give the device path and the reason in English.
  testsupport::PortLockHolder holder(printer.serialPath());
  window->OnConnect();
  EXPECT_EQ(messages.texts, QStringList{"此端口被占用或已损坏"});
  EXPECT_EQ(messages.details,
            QStringList{QString::fromStdString("Device: " + printer.serialPath() +
                                               "\nbusy: another program has the port open")});
  EXPECT_FALSE(window->IsConnected());
}

TEST_F(MainWindowTest, ConnectedEthernetLocksTheBarAndDisconnectUnlocksAllFive) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.7.1:9100"});
  auto window = MakeWindow();
  Select(*window, "Ethernet");
  SetIp(*window, 127, 0, 7, 1);
  window->OnConnect();
  ASSERT_TRUE(window->IsConnected());
  EXPECT_EQ(ButtonText(*window), "Disconnect");
  // While connected, the port combo and the IP pair are locked; the baud combo 1003 stays enabled.
  for (int id : {1001, 1004, 1005}) {
    EXPECT_FALSE(FindControl<QWidget>(window.get(), id)->isEnabled()) << id;
  }
  EXPECT_TRUE(FindControl<QWidget>(window.get(), 1003)->isEnabled());

  const std::vector<std::uint8_t> bytes = {0x1F, 0x1B, 0x11, 0x00};
  // The bytes must arrive unchanged at the virtual printer.
  EXPECT_TRUE(window->Send(bytes));
  EXPECT_EQ(printer.WaitForBytes(4), bytes);

  // OnConnect on a connected window disconnects, after which all five controls 1001 to 1005 are
  // enabled again.
  window->OnConnect();
  EXPECT_FALSE(window->IsConnected());
  EXPECT_EQ(ButtonText(*window), "Connect");
  for (int id : {1001, 1002, 1003, 1004, 1005}) {
    EXPECT_TRUE(FindControl<QWidget>(window.get(), id)->isEnabled()) << id;
  }
}

TEST_F(MainWindowTest, SendWhileDisconnectedShows184Twice) {
  auto window = MakeWindow(UiLanguage::Chinese);
  const std::vector<std::uint8_t> bytes = {0x1F, 0x11, 0x04};
  // Each send while disconnected shows the message again; repeats are not suppressed.
  EXPECT_FALSE(window->Send(bytes));
  EXPECT_FALSE(window->Send(bytes));
  EXPECT_EQ(messages.texts, (QStringList{"打印机未连接或已掉线!", "打印机未连接或已掉线!"}));
}

TEST_F(MainWindowTest, UsbPrinterRemovedAfterConnectDropsToDisconnected) {
  const std::string tree = root.File("usb");
  testsupport::VirtualPrinterProcess printer(
      {"--usb-tree", tree, "--vid", "0416", "--pid", "5011"});
  // The window is built on the stack with its own overrides, pointing sysfs and dev into the
  // virtual printer's tree, so the default USB entry finds that printer.
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys");
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", tree + "/dev");
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "");
  varnex::app::CVarnexDlg window({messages, files, sleeper}, UiLanguage::English);
  window.OnConnect();
  ASSERT_TRUE(window.IsConnected());
  const std::vector<std::uint8_t> bytes = {0x1F, 0x1B, 0x19};
  EXPECT_TRUE(window.Send(bytes));
  EXPECT_EQ(printer.WaitForBytes(3), bytes);

  // Removing the device node makes the next Send fail; the window then shows the not-connected
  // message, drops the connection and unlocks the bar.
  std::filesystem::remove(tree + "/dev/usb/lp0");
  EXPECT_FALSE(window.Send(bytes));
  EXPECT_EQ(messages.texts, QStringList{"The printer is not connected or dropped!"});
  EXPECT_FALSE(window.IsConnected());
  EXPECT_EQ(ButtonText(window), "Connect");
  EXPECT_TRUE(FindControl<QWidget>(&window, 1001)->isEnabled());
}

TEST_F(MainWindowTest, LanguageSwitchKeepsConnectionTabAndCaption) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.7.2:9100"});
  auto window = MakeWindow(UiLanguage::Chinese);
  EXPECT_EQ(window->menuBar()->actions().value(0)->text(), "语言切换(&L)");
  Select(*window, "Ethernet");
  SetIp(*window, 127, 0, 7, 2);
  window->OnConnect();
  ASSERT_TRUE(window->IsConnected());
  EXPECT_EQ(ButtonText(*window), "断   开");
  // Tab 2 is chosen so the test can check that the switch keeps the selected tab.
  window->tabs()->setCurrentIndex(2);

  // Switching rebuilds every text in the new language but keeps the open connection and the
  // selected tab.
  window->SwitchLanguage(UiLanguage::English);
  EXPECT_TRUE(window->IsConnected());
  EXPECT_EQ(ButtonText(*window), "Disconnect");
  EXPECT_EQ(window->tabs()->currentIndex(), 2);
  EXPECT_EQ(window->tabs()->tabText(0), "Ticket Printer Set");
  EXPECT_EQ(window->tabs()->tabText(3), "WiFi");
  EXPECT_EQ(FindControl<QGroupBox>(window.get(), 1000)->title(), "Port Settings");
  EXPECT_EQ(window->menuBar()->actions().value(0)->text(), "language(&L)");
  // In the English menu, the action named "32776" is the one for English, and it is checked after
  // the switch.
  QAction* english = window->languageMenu(UiLanguage::English)->findChild<QAction*>("32776");
  EXPECT_TRUE(english->isChecked());
}

TEST_F(MainWindowTest, ChoosingTheActiveLanguageChangesNothing) {
  auto window = MakeWindow(UiLanguage::English);
  window->tabs()->setCurrentIndex(1);
  // Triggering the active language changes neither the language nor the selected tab; "32773" then
  // switches to Chinese, and the tab texts change while tab 1 stays selected.
  window->languageMenu(UiLanguage::English)->findChild<QAction*>("32776")->trigger();
  EXPECT_EQ(window->language(), UiLanguage::English);
  EXPECT_EQ(window->tabs()->currentIndex(), 1);
  EXPECT_EQ(window->tabs()->tabText(1), "Label Printer Set");
  window->languageMenu(UiLanguage::English)->findChild<QAction*>("32773")->trigger();
  EXPECT_EQ(window->language(), UiLanguage::Chinese);
  EXPECT_EQ(window->tabs()->tabText(1), "标签打印机设置");
  EXPECT_EQ(window->tabs()->currentIndex(), 1);
}

TEST_F(MainWindowTest, PagesKeepTheirColoursInsideTheWindow) {
  auto window = MakeWindow();
  for (int tab = 0; tab < 4; ++tab) {
    // Calling page(tab) builds any page not built yet, so the colour checks below also reach pages
    // made after the window.
    window->page(tab);  // pages built after the window take its colours all the same
  }
  for (int note : {1104, 1152}) {
    EXPECT_EQ(FindControl<QLabel>(window.get(), note)->palette().color(QPalette::WindowText),
              QColor(178, 34, 34))
        << note;
  }
  EXPECT_EQ(FindControl<QLabel>(window.get(), 1010)->palette().color(QPalette::WindowText),
            QColor(50, 50, 200));
  EXPECT_EQ(window->page(0)->palette().color(QPalette::Window), QColor(240, 240, 220));
}

TEST_F(MainWindowTest, EachLanguageMenuMarksOnlyItsOwnLanguage) {
  auto window = MakeWindow(UiLanguage::English);
  QMenu* chineseMenu = window->languageMenu(UiLanguage::Chinese);
  QMenu* englishMenu = window->languageMenu(UiLanguage::English);
  const auto checked = [](QMenu* menu, const char* item) {
    return menu->findChild<QAction*>(item)->isChecked();
  };
  // After switching to Chinese and back, each menu still checks only the action of the language it
  // belongs to, whichever language is active.
  englishMenu->findChild<QAction*>("32776")->trigger();  // the active language: nothing changes
  englishMenu->findChild<QAction*>("32773")->trigger();  // to Chinese
  chineseMenu->findChild<QAction*>("32776")->trigger();  // back to English
  EXPECT_EQ(window->language(), UiLanguage::English);
  EXPECT_TRUE(checked(englishMenu, "32776"));
  EXPECT_FALSE(checked(englishMenu, "32773"));
  EXPECT_TRUE(checked(chineseMenu, "32773"));
  EXPECT_FALSE(checked(chineseMenu, "32776"));
}

TEST_F(MainWindowTest, EnterDoesNothingAndEscapeCloses) {
  auto window = MakeWindow();
  window->activateWindow();
  FindControl<QComboBox>(window.get(), 1001)->setFocus();
  // Return on the focused port combo must not press the connect button; a connect on the
  // preselected USB port would show a message.
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(messages.texts.isEmpty());  // the connect button was not pressed
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

// Only the first page is built with the window; the others when their tab is chosen. The window
// keeps room for the largest page from the start, so it never changes size when one is built,
// and the room kept follows the language.
TEST_F(MainWindowTest, PagesBuiltLaterFitTheRoomKeptForThem) {
  // The checks run once per language: only one TabPage exists after construction, visiting every
  // tab builds the other three, the largest size hint equals PageRoom for that language, and the
  // window's size never changes.
  for (UiLanguage language : {UiLanguage::English, UiLanguage::Chinese}) {
    SCOPED_TRACE(language == UiLanguage::English ? "English" : "Chinese");
    auto window = MakeWindow(language);
    // Lets pending layout and resize events settle before the size is read.
    QApplication::processEvents();
    EXPECT_EQ(window->findChildren<varnex::controls::TabPage*>().size(), 1);
    const QSize shown = window->size();
    QSize largest;
    for (int tab = 0; tab < 4; ++tab) {
      window->tabs()->setCurrentIndex(tab);
      largest = largest.expandedTo(window->page(tab)->sizeHint());
    }
    QApplication::processEvents();
    EXPECT_EQ(window->findChildren<varnex::controls::TabPage*>().size(), 4);
    EXPECT_EQ(largest, varnex::app::PageRoom(language))
        << largest.width() << " x " << largest.height();
    EXPECT_EQ(window->size(), shown);

    const UiLanguage other =
        language == UiLanguage::English ? UiLanguage::Chinese : UiLanguage::English;
    // A window started in the other language and then switched must end at the same size as one
    // started in this language.
    auto switched = MakeWindow(other);
    switched->SwitchLanguage(language);
    QApplication::processEvents();
    EXPECT_EQ(switched->size(), shown);
  }
}

}  // namespace

/*
 * Drives CQuorraDlg through WindowFixture, reaching each control by its numeric ID. It checks the
 * captions and start state in both languages, and how the port list enables the baud list or the
 * printer address. It covers how board versions swap the Bluetooth lists, the MAC edit filter, the
 * about box, EXIT and each way a connect can fail. The fixture records every message (caption,
 * text, details) and every pause, so tests can check what the user was told and whether anything
 * was sent.
 */
#include "quorra/window/cquorra_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "platform/qt/ipv4_address_edit.h"
#include "tests/quorra/window/window_test_support.h"
#include "tests/support/scratch_dir.h"

namespace quorratest {
namespace {

using platform::UiLanguage;

// Buttons that send a command to the printer. Each must be disabled until a connection exists.
constexpr int kCommandButtons[] = {1006, 1007, 1008, 1011, 1013, 1015, 1041, 1043,
                                   1044, 1042, 1040, 1045, 1047, 1048, 1050};
// Buttons that change the printer's network settings. They too are disabled before connecting.
constexpr int kNetworkButtons[] = {1036, 1038, 1039, 1037};

// ---- The window at start, in both templates ----

struct CaptionCase {
  int id;
  const char* english;
  const char* chinese;
};

// Expected texts are compared exactly, including the trailing spaces some English captions carry.
const CaptionCase kCaptions[] = {
    {1003, "connect", "连 接"},
    {1006, "Name Set", "名称设置"},
    {1008, "Password Query", "配对密码查询"},
    {1015, "Hex Send", "16进制发送"},
    {1036, "MODIFY", "修 改"},
    {1037, "MAC MODIFY", "MAC 修改"},
    {1044, "Cutter Set ", "切刀设置"},
    {1050, "Printer command ", "打印机指令选择"},
    {1047, "Factory Reset", "恢复出厂设置"},
    {1010, "EXIT", "退 出"},
};

class StartTest : public testing::TestWithParam<UiLanguage> {};

TEST_P(StartTest, CaptionsOfTheTemplate) {
  WindowFixture f(GetParam());
  const bool chinese = GetParam() == UiLanguage::Chinese;
  // The title includes the version and does not change with the language.
  EXPECT_EQ(f.window->windowTitle(), "Quorra_V3.3");
  for (const CaptionCase& c : kCaptions) {
    EXPECT_EQ(f.Button(c.id)->text(), QString::fromUtf8(chinese ? c.chinese : c.english)) << c.id;
  }
  EXPECT_EQ(FindControl<QLabel>(f.window.get(), 1016)->text(), chinese ? "蓝牙选择" : "BT postion");
  EXPECT_EQ(FindControl<QLabel>(f.window.get(), 2009)->text(),
            chinese ? "1.蓝牙名称设置不超过20字节。"
                    : "1. Set the bluetooth name can not exceed 20 bytes.");
  // The "&A" marks the accelerator key in both languages.
  EXPECT_EQ(f.window->aboutAction()->text(),
            chinese ? "关于 Quorra(&A)..." : "About the Quorra(&A)...");
}

TEST_P(StartTest, EnabledStatesAndSelections) {
  WindowFixture f(GetParam());
  for (int id : kCommandButtons) {
    EXPECT_FALSE(f.Button(id)->isEnabled()) << id;
  }
  for (int id : kNetworkButtons) {
    EXPECT_FALSE(f.Button(id)->isEnabled()) << id;
  }
  // Of the buttons checked, only connect and EXIT are usable before a connection.
  EXPECT_TRUE(f.Button(1003)->isEnabled());
  EXPECT_TRUE(f.Button(1010)->isEnabled());
  // USB is the default port, which is why the baud list starts disabled. The port list is editable
  // so a name can be typed.
  EXPECT_EQ(f.List(1001)->currentText(), "USB");
  EXPECT_TRUE(f.List(1001)->isEditable());
  EXPECT_EQ(f.List(1002)->currentText(), "115200");
  EXPECT_FALSE(f.List(1002)->isEnabled());
  const auto* printerIp = FindControl<platform::Ipv4AddressEdit>(f.window.get(), 1021);
  EXPECT_FALSE(printerIp->isEnabled());
  // The printer address control is disabled at start but already holds a complete default address,
  // compared in packed form.
  EXPECT_EQ(printerIp->fields().Packed(), 0xC0A80164u);
  // Board version index 1 of 5 is selected at start. With it, the Bluetooth version list 1019 is
  // hidden, as checked just below.
  EXPECT_EQ(f.List(1018)->currentIndex(), 1);
  EXPECT_EQ(f.List(1018)->count(), 5);
  EXPECT_EQ(f.List(1017)->currentText(), "BT Postion1");
  EXPECT_FALSE(f.List(1019)->isVisibleTo(f.window.get()));
  EXPECT_EQ(f.List(1019)->currentText(), "BT4.0");
  EXPECT_EQ(f.List(1012)->currentText(), "9600");
  const std::pair<int, const char*> lists[] = {
      {1032, "ASCII"},  {1033, "ON"},     {1034, "ON"},     {1035, "Level3_Dark"},
      {1046, "115200"}, {1049, "Font_1"}, {1051, "ESC/POS"}};
  for (const auto& [id, text] : lists) {
    EXPECT_EQ(f.List(id)->currentText(), text) << id;
  }
  const QLabel* title = FindControl<QLabel>(f.window.get(), 1000);
  EXPECT_EQ(title->text(), "Quorra");
  // The title's colour and weight are set explicitly, so both are part of the template.
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 168, 255));
  EXPECT_EQ(title->font().weight(), QFont::ExtraBold);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StartTest,
                         testing::Values(UiLanguage::English, UiLanguage::Chinese));

// ---- Selection rules ----

TEST(SelectionTest, PortEntriesEnableTheBaudOrTheAddress) {
  WindowFixture f;
  auto* printerIp = FindControl<platform::Ipv4AddressEdit>(f.window.get(), 1021);
  const std::tuple<const char*, bool, bool> rows[] = {
      {"COM2", true, false}, {"Ethernet", false, true}, {"LPT1", false, false},
      {"COM4", true, false}, {"USB", false, false},     {"LPT2", false, false},
  };
  for (const auto& [port, baud, address] : rows) {
    // The index is set through findText so the list emits its change signal, as if a user picked
    // the entry.
    f.List(1001)->setCurrentIndex(f.List(1001)->findText(port));
    EXPECT_EQ(f.List(1002)->isEnabled(), baud) << port;
    EXPECT_EQ(printerIp->isEnabled(), address) << port;
  }
}

// A port name or baud rate typed into the editable combos is read at connect only: Enter adds
// no entry, so the lists keep their entries and a typed port leaves the baud combo as the
// selected COM port left it.
TEST(SelectionTest, TypedNamesFollowedByEnterAddNoEntry) {
  WindowFixture f;
  // The window is shown before keys are typed into the combos' line edits.
  f.window->show();
  // COM1 is selected first so the baud list is enabled. The check at the end of each pass shows
  // that typing did not change that.
  f.List(1001)->setCurrentIndex(f.List(1001)->findText("COM1"));
  ASSERT_TRUE(f.List(1002)->isEnabled());
  for (const auto& [id, typed] : {std::pair<int, const char*>{1001, "COM9"}, {1002, "250000"}}) {
    QComboBox* list = f.List(id);
    const int entries = list->count();
    list->lineEdit()->setText(typed);
    // Return in an editable combo would normally insert the typed text as an entry; here the count
    // must stay the same.
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list->count(), entries) << typed;
    EXPECT_EQ(list->findText(typed), -1) << typed;
    EXPECT_EQ(list->currentText(), typed);
    // Typing "COM9" changes only the text, not the selection, so the baud list keeps the state
    // COM1 gave it.
    EXPECT_TRUE(f.List(1002)->isEnabled()) << typed;
  }
}

TEST(SelectionTest, BoardVersionsSwapThePositionAndTheBluetoothVersion) {
  WindowFixture f;
  QWidget* window = f.window.get();
  // Each row gives the board, whether the position label and list show, whether the version list
  // shows, and the position entry expected afterwards. Board 0 shows only the version list. Board
  // 3 shows neither and selects the second position. Boards 2 and 4 show the position.
  const struct {
    int board;
    bool position;
    bool version;
    const char* positionText;
  } rows[] = {{0, false, true, "BT Postion1"},
              {3, false, false, "BT Postion2"},
              {2, true, false, "BT Postion1"},
              {4, true, false, "BT Postion1"}};
  for (const auto& row : rows) {
    // The three edits are filled before each change, so every row checks again that a board change
    // empties them.
    for (int id : {1004, 1005, 1014}) {
      FindControl<QLineEdit>(window, id)->setText("typed");
    }
    f.List(1018)->setCurrentIndex(row.board);
    EXPECT_EQ(FindControl<QLabel>(window, 1016)->isVisibleTo(window), row.position) << row.board;
    EXPECT_EQ(f.List(1017)->isVisibleTo(window), row.position) << row.board;
    EXPECT_EQ(f.List(1019)->isVisibleTo(window), row.version) << row.board;
    EXPECT_EQ(f.List(1017)->currentText(), row.positionText) << row.board;
    for (int id : {1004, 1005, 1014}) {
      EXPECT_TRUE(FindControl<QLineEdit>(window, id)->text().isEmpty()) << id;
    }
  }
  FindControl<QLineEdit>(window, 1004)->setText("typed");
  // Changing the Bluetooth position also clears the name edit, not only a board change.
  f.List(1017)->setCurrentIndex(1);
  EXPECT_TRUE(FindControl<QLineEdit>(window, 1004)->text().isEmpty());
}

TEST(MacFilterTest, OnlyHexadecimalDigitsReachTheEditInUpperCase) {
  WindowFixture f;
  for (int id = 1025; id <= 1030; ++id) {
    QLineEdit* edit = FindControl<QLineEdit>(f.window.get(), id);
    edit->setFocus();
    // Of "g-a1 Fz9", the letters g and z, the dash and the space are dropped. a and f are raised
    // to upper case, leaving "A1F9".
    QTest::keyClicks(edit, "g-a1 Fz9");
    EXPECT_EQ(edit->text(), "A1F9") << id;
    // Backspace still edits normally once text has passed the filter.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "A1F") << id;
  }
}

// ---- About and EXIT ----

TEST(AboutTest, TheMenuItemOpensTheAboutBoxWithNameAndVersion) {
  WindowFixture f(UiLanguage::Chinese);
  QString shown;
  // Triggering the action blocks in the about box's modal loop. A zero-delay timer therefore runs
  // only once that loop is running. It finds the box by its object name "100", reads the version
  // label and accepts, so trigger can return.
  QTimer::singleShot(0, f.window.get(), [&shown] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box != nullptr && box->objectName() == "100") {
      shown = FindControl<QLabel>(box, 2023)->text();
      box->accept();
    }
  });
  f.window->aboutAction()->trigger();
  EXPECT_EQ(shown, "Quorra 3.3 版");
}

TEST(ExitTest, ExitEndsTheWindow) {
  WindowFixture f;
  f.Press(1010);
  EXPECT_FALSE(f.window->isVisible());
  // EXIT closes the window as an accepted dialog without connecting.
  EXPECT_EQ(f.window->result(), QDialog::Accepted);
  EXPECT_FALSE(f.window->IsConnected());
}

// ---- Connect failures ----

struct ConnectFailure {
  // Label names the test instance. Caption and text are the single message expected.
  const char* label;
  const char* port;
  const char* caption;
  const char* text;
};

class ConnectFailureTest : public testing::TestWithParam<ConnectFailure> {};

TEST_P(ConnectFailureTest, ShowsItsMessageAndStaysDisconnected) {
  // Empty roots for sysfs and dev leave USB with no device. COM7 maps to a file that is never
  // created.
  testsupport::ScratchDir empty;
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", empty.path());
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", empty.path());
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM7=" + empty.File("no-tty"));
  WindowFixture f;
  f.ConnectTo(GetParam().port);
  EXPECT_FALSE(f.window->IsConnected());
  // Exactly one message is expected, with its caption and text.
  EXPECT_EQ(f.messages.captions, QStringList{GetParam().caption});
  EXPECT_EQ(f.messages.texts, QStringList{GetParam().text});
  // A failed connect must leave the button caption, the command buttons and the port list as they
  // were before.
  EXPECT_EQ(f.Button(1003)->text(), "connect");
  EXPECT_FALSE(f.Button(1043)->isEnabled());
  EXPECT_TRUE(f.List(1001)->isEnabled());
}

// COM ports warn with the caption " warning", while USB and LPT use "Quorra". COM77 is not in the
// map, yet it takes the serial path because every unlisted name is serial.
INSTANTIATE_TEST_SUITE_P(
    Ports, ConnectFailureTest,
    testing::Values(
        ConnectFailure{"NoUsbPrinter", "USB", "Quorra", "Could not find USB device"},
        ConnectFailure{"ComPort", "COM7", " warning", "This port is occupied or damaged"},
        ConnectFailure{"TypedName", "COM77", " warning", "This port is occupied or damaged"},
        ConnectFailure{"Lpt", "LPT1", "Quorra", "This port is occupied or damaged"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ConnectFailureTest, ThePrinterIpIsCheckedBeforeAnythingGoesOnTheWire) {
  WindowFixture f;
  auto* printerIp = FindControl<platform::Ipv4AddressEdit>(f.window.get(), 1021);
  f.List(1001)->setCurrentIndex(f.List(1001)->findText("Ethernet"));
  // A cleared address gives the "empty" message on the first press.
  printerIp->clear();
  f.Press(1003);
  platform::Ipv4Fields partial;
  // Only the first two parts are set, so the second press reports the address as incomplete.
  partial.fields = {127, 0, std::nullopt, std::nullopt};
  printerIp->setFields(partial);
  f.Press(1003);
  EXPECT_EQ(f.messages.texts, (QStringList{"The remote IP address is empty!",
                                           "The IP address you entered is incomplete!"}));
  // The incomplete address is cleared after its message.
  EXPECT_TRUE(printerIp->fields().IsBlank());
  // No pause was recorded, so neither press got as far as sending.
  EXPECT_TRUE(f.pauses.pauses.empty());
  EXPECT_FALSE(f.window->IsConnected());
}

TEST(ConnectFailureTest, APrinterThatRefusesTheConnection) {
  WindowFixture f;
  f.List(1001)->setCurrentIndex(f.List(1001)->findText("Ethernet"));
  FindControl<platform::Ipv4AddressEdit>(f.window.get(), 1021)->setAddress(127, 0, 71, 99);
  f.Press(1003);
  EXPECT_EQ(f.messages.texts, QStringList{"Failed to connect to the printer!"});
  EXPECT_EQ(f.messages.captions, QStringList{"Quorra"});
  EXPECT_FALSE(f.window->IsConnected());
}

}  // namespace
}  // namespace quorratest

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/ipv4_address_edit.h"
#include "quorra/bluetooth_group.h"
#include "quorra/window/about_dlg.h"
#include "tests/quorra/window/window_test_support.h"
#include "tests/support/accessibility_audit.h"

namespace {

using platform::UiLanguage;
using testsupport::ExpectAccessible;

const char* LanguageName(UiLanguage language) {
  return language == UiLanguage::Chinese ? "Chinese" : "English";
}

class QuorraAccessibility : public ::testing::TestWithParam<UiLanguage> {};

// The window with each board version (which shows either the position or the version list), and
// with every control enabled as a connection to a network printer leaves them.
TEST_P(QuorraAccessibility, WindowForEveryBoardVersion) {
  quorratest::WindowFixture fixture(GetParam());
  for (int board = 0; board < quorra::kBoardVersionCount; ++board) {
    fixture.List(1018)->setCurrentIndex(board);
    ExpectAccessible(*fixture.window, std::string("window, ") + LanguageName(GetParam()) +
                                          ", board " + std::to_string(board));
  }
  for (QWidget* control : fixture.window->findChildren<QWidget*>()) {
    control->setEnabled(true);
  }
  ExpectAccessible(*fixture.window,
                   std::string("window, every control enabled, ") + LanguageName(GetParam()));
}

TEST_P(QuorraAccessibility, AboutBox) {
  quorra::window::AboutDlg about(GetParam());
  ExpectAccessible(about, std::string("About box, ") + LanguageName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, QuorraAccessibility,
                         ::testing::Values(UiLanguage::English, UiLanguage::Chinese));

// The parts of an address control and of the MAC address say which part they are, in the
// window's language; the lists are named by the caption beside them, not by their entry.
TEST(QuorraAccessibilityNames, PartsAndListsReadTheirCaptions) {
  const struct {
    UiLanguage language;
    const char* addressPart;
    const char* macPart;
    const char* portList;
  } cases[] = {
      {UiLanguage::English, "IP address, part 2 of 4", "MAC address, part 1 of 6", "Port"},
      {UiLanguage::Chinese, "IP地址，第2部分，共4部分", "MAC地址，第1部分，共6部分", "端口"},
  };
  for (const auto& c : cases) {
    quorratest::WindowFixture fixture(c.language);
    const quorra::window::DialogControls& controls = fixture.window->controls();
    EXPECT_EQ(controls.gateway->field(1)->accessibleName(), QString::fromUtf8(c.addressPart));
    EXPECT_EQ(controls.mac[0]->accessibleName(), QString::fromUtf8(c.macPart));
    const QString portName =
        QAccessible::queryAccessibleInterface(controls.port)->text(QAccessible::Name);
    EXPECT_EQ(portName, QString::fromUtf8(c.portList));
  }
}

}  // namespace

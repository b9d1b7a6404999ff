/*
 * Runs the accessibility audit over the main window and the dialogs it opens, in English and in
 * Chinese, and checks accessible names across a language switch. Windows are built with recording
 * message, file dialog and sleeper services, with an empty scratch directory as the sysfs root
 * named through an environment variable. The main window test visits every port kind and every
 * tab, so controls shown for only one kind of port are audited too. Name comparisons pair controls
 * by their position in the list that the audit returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "protocol/discovery/printer_list.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/page_test_context.h"
#include "tests/support/scratch_dir.h"
#include "tests/varnex/discovery/discovery_test_support.h"
#include "varnex/app/cvarnex_dlg.h"
#include "varnex/discovery/cdlalog_udp.h"
#include "varnex/discovery/cdlg_set.h"
#include "varnex/logo/clogo_dlg.h"
#include "varnex/maintenance/cdialog_test_sys.h"
#include "varnex/maintenance/cdlg_self_test.h"
#include "varnex/maintenance/cdlig_up.h"

namespace {

using platform::UiLanguage;
using testsupport::ExpectAccessible;
using testsupport::ShowAndAudit;
using varnex::controls::FindControl;

const char* LanguageName(UiLanguage language) {
  return language == UiLanguage::Chinese ? "Chinese" : "English";
}

// The controls whose names differ, one line each: "path: name / other name".
std::string Differences(const std::vector<std::pair<QString, QString>>& names,
                        const std::vector<std::pair<QString, QString>>& others) {
  QStringList lines;
  // Pairs entries by index up to the longer list. Where one list runs out its side is empty, so an
  // added or missing control also counts as a difference.
  for (std::size_t i = 0; i < std::max(names.size(), others.size()); ++i) {
    const auto entry = [i](const auto& list) {
      return i < list.size() ? list[i].first + ": " + list[i].second : QString();
    };
    if (entry(names) != entry(others)) {
      lines << entry(names) + " / " + entry(others);
    }
  }
  // An empty result means the lists match entry for entry.
  return lines.join('\n').toStdString();
}

class VarnexAccessibility : public ::testing::TestWithParam<UiLanguage> {
 protected:
  // The port catalogue holds one serial port, so that every kind of port can be chosen.
  std::unique_ptr<varnex::app::CVarnexDlg> MakeWindow(UiLanguage language) {
    // Both variables are set for the whole of this call, which spans the window's construction.
    testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", root.path());
    testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM3=/dev/null");
    return std::make_unique<varnex::app::CVarnexDlg>(
        varnex::app::WindowServices{messages, files, sleeper}, language);
  }

  // The services are fixture members, so they outlive every window a test body builds.
  testsupport::ScratchDir root;
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  platform::RecordingSleeper sleeper;
};

// Every tab of the main window, with each kind of port chosen in the connection bar (the baud
// list shows for a serial port, the address for Ethernet).
TEST_P(VarnexAccessibility, MainWindowEveryTabAndPortKind) {
  auto window = MakeWindow(GetParam());
  // The combo box with id 1001 lists the ports, and each kind is picked by its text.
  auto* ports = FindControl<QComboBox>(window.get(), 1001);
  for (const char* port : {"USB", "COM3", "Ethernet"}) {
    ports->setCurrentIndex(ports->findText(port));
    for (int tab = 0; tab < window->tabs()->count(); ++tab) {
      window->tabs()->setCurrentIndex(tab);
      // The context names the language, port and tab, so a failure points to one view.
      ExpectAccessible(*window, std::string("main window, ") + LanguageName(GetParam()) + ", " +
                                    port + ", tab " + std::to_string(tab));
    }
  }
}

// The dialogs the pages and the Maintenance menu open.
TEST_P(VarnexAccessibility, EveryDialog) {
  testsupport::PageTestContext ctx(GetParam());
  std::vector<protocol::discovery::Bytes> sends;
  // The set dialog is handed this endpoint, declared outside the loop. The discovery page gets a
  // fresh endpoint of its own that shares the sends list.
  discoverytest::RecordingEndpoint endpoint{varnex::discovery::DiscoveryEndpoint::Status::Open,
                                            sends, std::make_shared<bool>()};
  int searchCount = 0;
  protocol::discovery::PrinterRow printer{"20250001", "127.0.0.9", "02.50.00.4D.00.00",
                                          "255.255.255.0", "127.0.0.1"};
  const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
      {"discovery page",
       [&] {
         return std::make_unique<varnex::discovery::CDlalogUDP>(
             ctx.context,
             std::make_unique<discoverytest::RecordingEndpoint>(
                 varnex::discovery::DiscoveryEndpoint::Status::Open, sends,
                 std::make_shared<bool>()),
             searchCount);
       }},
      {"remote set dialog",
       [&] {
         return std::make_unique<varnex::discovery::CDlgSet>(ctx.context, printer, endpoint);
       }},
      {"NV logo dialog", [&] { return std::make_unique<varnex::logo::CLogoDlg>(ctx.context); }},
      {"self-test page settings",
       [&] { return std::make_unique<varnex::maintenance::CDlgSelfTest>(ctx.context); }},
      {"printer test system",
       [&] { return std::make_unique<varnex::maintenance::CDialogTestSys>(); }},
  };
  for (const auto& [what, make] : dialogs) {
    // Each dialog is built on demand and destroyed at the end of its pass, so only one is alive at
    // a time.
    const std::unique_ptr<QWidget> dialog = make();
    ExpectAccessible(*dialog, std::string(what) + ", " + LanguageName(GetParam()));
  }
  // The upgrade page is audited through a fresh main window, not built on its own.
  auto window = MakeWindow(GetParam());
  ExpectAccessible(*window->upgradePage(),
                   std::string("upgrade page, ") + LanguageName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, VarnexAccessibility,
                         ::testing::Values(UiLanguage::English, UiLanguage::Chinese));

// A language switch names every control as a window opened in that language does.
TEST(VarnexAccessibilityNames, LanguageSwitchRenamesEveryControl) {
  testsupport::ScratchDir root;
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", root.path());
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  platform::RecordingSleeper sleeper;
  const varnex::app::WindowServices services{messages, files, sleeper};
  varnex::app::CVarnexDlg english(services, UiLanguage::English);
  varnex::app::CVarnexDlg chinese(services, UiLanguage::Chinese);
  const auto englishNames = ShowAndAudit(english).names;
  const auto chineseNames = ShowAndAudit(chinese).names;
  // Requiring the languages to differ keeps the later empty comparisons from passing trivially.
  ASSERT_FALSE(Differences(englishNames, chineseNames).empty());

  // After the switch the English window must carry exactly the names of a window built in Chinese,
  // and switching back must restore the English names.
  english.SwitchLanguage(UiLanguage::Chinese);
  EXPECT_EQ(Differences(ShowAndAudit(english).names, chineseNames), "");
  english.SwitchLanguage(UiLanguage::English);
  EXPECT_EQ(Differences(ShowAndAudit(english).names, englishNames), "");
}

// The parts of an address control and of a MAC address say which part they are, in the
// window's language.
TEST(VarnexAccessibilityNames, AddressPartsSayWhichPartTheyAre) {
  testsupport::ScratchDir root;
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", root.path());
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  platform::RecordingSleeper sleeper;
  varnex::app::CVarnexDlg window({messages, files, sleeper}, UiLanguage::English);
  auto* barAddress = FindControl<platform::Ipv4AddressEdit>(&window, 1005);
  EXPECT_EQ(barAddress->field(0)->accessibleName(), "IP address, part 1 of 4");

  // The wireless and WiFi pages are built after the switch, in the language then shown.
  window.SwitchLanguage(UiLanguage::Chinese);
  auto* wifiGateway = FindControl<platform::Ipv4AddressEdit>(window.page(3), 1116);
  auto* macPart = FindControl<QLineEdit>(window.page(2), 1040);
  // The bar's field, built before the switch, is renamed along with the pages built after it.
  EXPECT_EQ(barAddress->field(0)->accessibleName(), "IP地址，第1部分，共4部分");
  EXPECT_EQ(wifiGateway->field(3)->accessibleName(), "IP地址，第4部分，共4部分");
  EXPECT_EQ(macPart->accessibleName(), "MAC地址，第6部分，共6部分");

  window.SwitchLanguage(UiLanguage::English);
  // Switching back also renames the parts of pages that were built in Chinese.
  EXPECT_EQ(wifiGateway->field(3)->accessibleName(), "IP address, part 4 of 4");
  EXPECT_EQ(macPart->accessibleName(), "MAC address, part 6 of 6");
}

}  // namespace

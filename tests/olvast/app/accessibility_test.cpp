/*
 * Runs the accessibility audit over Olvast's main dialog with each port chosen, and over its NV
 * logo, status and About dialogs. It also checks the accessible names of the IPv4 address parts.
 * The fixture points the sysfs and dev roots at a scratch directory so that no window looks at the
 * machine's own devices.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <memory>

#include "olvast/app/about_dlg.h"
#include "olvast/app/check_status_dlg.h"
#include "olvast/app/cprinter_dlg.h"
#include "olvast/controls/control_ids.h"
#include "olvast/logo/clogo_download_dlg.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "tests/support/accessibility_audit.h"
#include "tests/support/scratch_dir.h"

namespace {

using olvast::controls::FindControl;
using testsupport::ExpectAccessible;

// Olvast shows English only. The USB watch looks at a directory of the test's own.
class OlvastAccessibility : public ::testing::Test {
 protected:
  // Only dev is created. The sys path is left absent.
  OlvastAccessibility() { std::filesystem::create_directories(root.File("dev")); }

  testsupport::ScratchDir root;
  testsupport::ScopedEnv sysfs{"PRINTER_TOOLS_SYSFS_ROOT", root.File("sys")};
  testsupport::ScopedEnv dev{"PRINTER_TOOLS_DEV_ROOT", root.File("dev")};
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  // Declared after messages and files, because members are built in declaration order and these
  // references need them to exist.
  const olvast::controls::WindowServices services{messages, files};
};

// The main dialog with each port chosen: COM ports enable the baud list, Ethernet the address.
TEST_F(OlvastAccessibility, MainDialogForEveryPort) {
  olvast::app::CprinterDlg window(services);
  auto* ports = FindControl<QComboBox>(&window, 1000);
  // Covers every entry the port list holds, so the audit sees each enabled and disabled
  // combination.
  for (int port = 0; port < ports->count(); ++port) {
    ports->setCurrentIndex(port);
    ExpectAccessible(window, "main dialog, " + ports->currentText().toStdString());
  }
}

TEST_F(OlvastAccessibility, EveryDialog) {
  // Factories build each dialog inside the loop, so only one exists at a time. The default
  // PortChoice is used.
  const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
      {"NV logo dialog",
       [this] {
         return std::make_unique<olvast::logo::CLogoDownloadDlg>(services,
                                                                 olvast::messengers::PortChoice{});
       }},
      {"status dialog",
       [this] {
         return std::make_unique<olvast::app::CheckStatusDlg>(services,
                                                              olvast::messengers::PortChoice{});
       }},
      {"About box", [] { return std::make_unique<olvast::app::CAboutDlg>(); }},
  };
  for (const auto& [what, make] : dialogs) {
    const std::unique_ptr<QWidget> dialog = make();
    ExpectAccessible(*dialog, what);
  }
}

TEST_F(OlvastAccessibility, AddressPartsSayWhichPartTheyAre) {
  olvast::app::CprinterDlg window(services);
  auto* address = FindControl<platform::Ipv4AddressEdit>(&window, 1042);
  for (int part = 0; part < 4; ++part) {
    // Parts are counted from one: part 0 must be named "IP address, part 1 of 4".
    EXPECT_EQ(address->field(part)->accessibleName(),
              QStringLiteral("IP address, part %1 of 4").arg(part + 1));
  }
}

}  // namespace

/*
 * Tests the status check dialog on its own. The dialog is given a port index, and a model is
 * chosen with radio button 1020 plus the model number. Button 1004 runs the check and label 1054
 * shows the result. A virtual printer on a pty answers each status query with a set byte and logs
 * the request it saw, while the recording message service collects failures. The port map is read
 * when a check runs, so a test can change it between checks on one dialog.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "olvast/app/check_status_dlg.h"
#include "olvast/controls/control_ids.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/message_service.h"
#include "tests/support/port_lock_holder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"

namespace {

using olvast::app::CheckStatusDlg;
using olvast::controls::FindControl;

constexpr int kCom1 = static_cast<int>(olvast::messengers::PortIndex::Com1);

class StatusDialog : public ::testing::Test {
 protected:
  std::unique_ptr<CheckStatusDlg> MakeDialog(int port) {
    auto dialog =
        std::make_unique<CheckStatusDlg>(olvast::controls::WindowServices{messages, files},
                                         olvast::messengers::PortChoice{port, 4, 0});
    dialog->show();
    return dialog;
  }

  static QString Check(CheckStatusDlg& dialog, int model) {
    // Models 0 to 3 map to radio buttons 1020 to 1023.
    FindControl<QRadioButton>(&dialog, 1020 + model)->click();
    FindControl<QPushButton>(&dialog, 1004)->click();
    return FindControl<QLabel>(&dialog, 1054)->text();
  }

  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
};

TEST_F(StatusDialog, OpensWithTheFirstModelAndAnEmptyRedStatus) {
  auto dialog = MakeDialog(kCom1);
  EXPECT_EQ(dialog->windowTitle(), "Check Printer Status");
  EXPECT_TRUE(FindControl<QRadioButton>(dialog.get(), 1020)->isChecked());
  EXPECT_EQ(FindControl<QRadioButton>(dialog.get(), 1023)->text(), "Brisa-D/Brisa-E");
  auto* status = FindControl<QLabel>(dialog.get(), 1054);
  EXPECT_TRUE(status->text().isEmpty());
  // The status text is drawn in pure red.
  EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// Models 0 to 2 ask 10 04 01 and judge bit 08; model 3 asks 1B 76 and judges 0C.
TEST_F(StatusDialog, ReplyByteAndModelDecideOnlineOrOffline) {
  // Traced through the masks: 0x12 & 0x08 = 0 is online, 0x1A & 0x08 = 0x08 is offline, 0x04 &
  // 0x08 = 0 is online, 0x04 & 0x0C = 0x04 is offline, and 0x00 & 0x0C = 0 is online.
  const struct {
    const char* status;
    int model;
    const char* shown;
    const char* request;
  } cases[] = {
      {"12", 0, "PRINTER ONLINE.", "status query (10 04 01)"},
      {"1A", 2, "PRINTER OFFLINE.", "status query (10 04 01)"},
      {"04", 1, "PRINTER ONLINE.", "status query (10 04 01)"},
      {"04", 3, "PRINTER OFFLINE.", "status query (1B 76)"},
      {"00", 3, "PRINTER ONLINE.", "status query (1B 76)"},
  };
  for (const auto& c : cases) {
    // A fresh printer and mapping for each case, so each log holds only that case's request.
    testsupport::VirtualPrinterProcess printer({"--serial", "--status", c.status});
    testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM1=" + printer.serialPath());
    auto dialog = MakeDialog(kCom1);
    EXPECT_EQ(Check(*dialog, c.model), c.shown) << c.status << " model " << c.model;
    // The dialog keeps the model last chosen.
    EXPECT_EQ(dialog->model(), c.model);
    const std::string log = printer.WaitForLog(c.request);
    EXPECT_NE(log.find(c.request), std::string::npos) << log;
  }
  EXPECT_TRUE(messages.texts.isEmpty());
}

// No reply within the sixteen attempts: the status line is emptied and the failure shown.
TEST_F(StatusDialog, MissingReplyShowsCommunicationFailed) {
  testsupport::VirtualPrinterProcess printer({"--serial", "--status", "1A"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM1=" + printer.serialPath());
  auto dialog = MakeDialog(kCom1);
  // A first check against a live printer fills the status line, so the later empty text shows that
  // the line was cleared.
  EXPECT_EQ(Check(*dialog, 0), "PRINTER OFFLINE.");

  // A pty master that nobody serves: its slave opens but never answers.
  const int silent = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(silent, 0);
  ASSERT_EQ(::grantpt(silent), 0);
  ASSERT_EQ(::unlockpt(silent), 0);
  // The new mapping takes over COM1 for the next check on the same dialog.
  testsupport::ScopedEnv silentMap("PRINTER_TOOLS_PORT_MAP",
                                   std::string("COM1=") + ::ptsname(silent));
  EXPECT_EQ(Check(*dialog, 0), "");
  EXPECT_EQ(messages.texts, QStringList{"Communication failed!"});
  EXPECT_EQ(messages.captions, QStringList{"Olvast"});
  ::close(silent);
}

// A serial port another program holds: the failure names the port and why, as details.
TEST_F(StatusDialog, PortHeldByAnotherProgramShowsWhoHasItInTheDetails) {
  testsupport::VirtualPrinterProcess printer({"--serial"});
  // The lock is taken on the pty before the dialog tries to open it.
  testsupport::PortLockHolder holder(printer.serialPath());
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM1=" + printer.serialPath());
  auto dialog = MakeDialog(kCom1);
  EXPECT_EQ(Check(*dialog, 0), "");
  EXPECT_EQ(messages.texts, QStringList{"Communication failed!"});
  // The details name the device and the reason, while the main text is the same as for a missing
  // reply.
  EXPECT_EQ(messages.details,
            QStringList{QString::fromStdString("Device: " + printer.serialPath() +
                                               "\nbusy: another program has the port open")});
}

TEST_F(StatusDialog, OnlySerialPortsAreAsked) {
  // Ports 0 to 3 and 6 are the USB, parallel and Ethernet entries. Each check shows the message
  // and leaves the status empty.
  for (const int port : {0, 1, 2, 3, 6}) {
    auto dialog = MakeDialog(port);
    EXPECT_EQ(Check(*dialog, 0), "");
  }
  EXPECT_EQ(messages.texts, QStringList(5, "Please select a serial port!"));
}

TEST_F(StatusDialog, ExitAndEscClose) {
  auto dialog = MakeDialog(kCom1);
  // Unlike the main window, this dialog closes on Escape, on Exit (1005), and on Return with focus
  // on a radio button.
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  dialog->show();
  FindControl<QPushButton>(dialog.get(), 1005)->click();
  EXPECT_FALSE(dialog->isVisible());
  dialog->show();
  FindControl<QRadioButton>(dialog.get(), 1022)->setFocus();
  QTest::keyClick(dialog.get(), Qt::Key_Return);
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "tests/varnex/maintenance/upgrade_test_files.h"
#include "varnex/app/cvarnex_dlg.h"
#include "varnex/maintenance/cdlig_up.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::UiLanguage;
using varnex::controls::FindControl;
using varnex::maintenance::CDligUP;

// Addresses of this file's tests: 127.0.40.x, one per test.
constexpr std::uint8_t kSubnet = 40;

bool OnGuiThread() {
  return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Records the messages and the thread each one was shown on.
class ThreadCheckingMessages final : public platform::MessageService {
 public:
  using platform::MessageService::Show;
  void Show(QWidget*, const QString& caption, const QString& text, const QString&) override {
    captions.append(caption);
    texts.append(text);
    allOnGuiThread = allOnGuiThread && OnGuiThread();
  }
  QStringList captions;
  QStringList texts;
  bool allOnGuiThread = true;
};

// Pauses on the GUI thread pass at once; a worker's pause waits (bounded) until the test opens
// the gate, so a test can hold an upgrade in the middle of its sends.
class GateSleeper final : public platform::Sleeper {
 public:
  void Sleep(std::chrono::milliseconds) override {
    if (OnGuiThread()) {
      return;
    }
    std::unique_lock lock(mutex_);
    ++waiters_;
    changed_.notify_all();
    changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
  }
  bool WaitForWaiter() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return waiters_ > 0; });
  }
  void Open() {
    const std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiters_ = 0;
  bool open_ = false;
};

enum class Kind { FontLibrary, PrinterProgram };
enum class Port { Tcp, Pty };

const Bytes kFontAnnounce = {0x1F, 0x1B, 0x16, 0x08};
const Bytes kProgramAnnounce = {0x1F, 0x1B, 0x16, 0x0B};

// What the printer must have received for a file: the announce, then the whole blocks of a font
// library (at most 1024) or the whole printer program.
Bytes Expected(Kind kind, const Bytes& file) {
  Bytes expected = kind == Kind::FontLibrary ? kFontAnnounce : kProgramAnnounce;
  const std::size_t sent = kind == Kind::FontLibrary
                               ? std::min<std::size_t>(file.size() / 2048, 1024) * 2048
                               : file.size();
  expected.insert(expected.end(), file.begin(), file.begin() + static_cast<long>(sent));
  return expected;
}

bool IsPrefix(const Bytes& part, const Bytes& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

class UpgradePageTest : public ::testing::Test {
 protected:
  void MakeWindow(UiLanguage language, platform::Sleeper& pauses, const std::string& portMap = "") {
    window.reset();
    map_.reset();  // the old value comes back first
    map_ = std::make_unique<testsupport::ScopedEnv>("PRINTER_TOOLS_PORT_MAP", portMap);
    window = std::make_unique<varnex::app::CVarnexDlg>(
        varnex::app::WindowServices{messages, files, pauses}, language);
    window->show();
    page = window->upgradePage();
    QObject::connect(bar(), &QProgressBar::valueChanged, page, [this](int value) {
      barValues.push_back(value);
      progressOnGuiThread = progressOnGuiThread && OnGuiThread();
    });
  }
  void MakeWindow(UiLanguage language) { MakeWindow(language, sleeper); }

  void ConnectEthernet(std::uint8_t host) {
    QComboBox* ports = FindControl<QComboBox>(window.get(), 1001);
    ports->setCurrentIndex(ports->findText("Ethernet"));
    FindControl<platform::Ipv4AddressEdit>(window.get(), 1005)->setAddress(127, 0, kSubnet, host);
    FindControl<QPushButton>(window.get(), 1006)->click();
  }

  void ConnectCom7() {
    QComboBox* ports = FindControl<QComboBox>(window.get(), 1001);
    ports->setCurrentIndex(ports->findText("COM7"));
    FindControl<QComboBox>(window.get(), 1003)->setCurrentText("115200");
    FindControl<QPushButton>(window.get(), 1006)->click();
  }

  std::string WriteFile(const std::string& name, const Bytes& bytes) {
    return testsupport::WriteBytes(dir.File(name), bytes);
  }

  // Presses the kind's button (the printer program's is hidden: its handler is called) with the
  // file chosen in the file dialog, and waits (bounded) until the page is ready again. Returns
  // whether the upgrade completed.
  bool Upgrade(Kind kind, const std::string& path) {
    files.answers << QString::fromStdString(path);
    QSignalSpy ended(page, &CDligUP::upgradeEnded);
    Press(kind);
    if (!page->IsUpgrading()) {
      return false;
    }
    if (ended.isEmpty() && !ended.wait(20000)) {
      ADD_FAILURE() << "the upgrade did not end";
      return false;
    }
    return ended.first().first().toBool();
  }

  void Press(Kind kind) {
    if (kind == Kind::FontLibrary) {
      FindControl<QPushButton>(page, 1130)->click();
    } else {
      page->OnProgramUpdate();
    }
  }

  QProgressBar* bar() const { return FindControl<QProgressBar>(page, 1131); }
  QString status() const { return FindControl<QLabel>(page, 1132)->text(); }

  testsupport::ScratchDir dir;
  std::unique_ptr<testsupport::ScopedEnv> map_;
  ThreadCheckingMessages messages;
  platform::ScriptedFileDialogService files;
  platform::RecordingSleeper sleeper;
  std::unique_ptr<varnex::app::CVarnexDlg> window;
  CDligUP* page = nullptr;
  std::vector<int> barValues;
  bool progressOnGuiThread = true;
};

struct TransferCase {
  const char* name;
  Kind kind;
  Port port;
  std::size_t fileSize;
  UiLanguage language;
  std::uint8_t host;  // TCP: 127.0.40.host
  const char* filter;
  const char* completed;
};

class UpgradeTransfer : public UpgradePageTest,
                        public ::testing::WithParamInterface<TransferCase> {};

// The printer receives the announce and then exactly the bytes the upgrade sends, in order; the
// bar follows them on the GUI thread and the page shows the completion text afterwards.
TEST_P(UpgradeTransfer, PrinterReceivesAnnounceAndFileAndThePageCompletes) {
  const TransferCase& c = GetParam();
  const bool tcp = c.port == Port::Tcp;
  const std::string address = "127.0.40." + std::to_string(c.host) + ":9100";
  testsupport::VirtualPrinterProcess printer(tcp ? std::vector<std::string>{"--tcp", address}
                                                 : std::vector<std::string>{"--serial"});
  MakeWindow(c.language, sleeper, tcp ? "" : "COM7=" + printer.serialPath());
  tcp ? ConnectEthernet(c.host) : ConnectCom7();
  ASSERT_TRUE(window->IsConnected());

  const Bytes file = testsupport::NumberedBytes(c.fileSize);
  EXPECT_TRUE(Upgrade(c.kind, WriteFile("upgrade.bin", file)));

  const Bytes expected = Expected(c.kind, file);
  EXPECT_EQ(printer.WaitForBytes(expected.size()), expected);
  EXPECT_EQ(files.filters, QStringList{c.filter});
  EXPECT_EQ(status(), QString::fromUtf8(c.completed));
  EXPECT_EQ(bar()->value(), 0);
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("; ").toStdString();
  // The bar rose to 100 and went back to 0, every change made on the GUI thread.
  ASSERT_GE(barValues.size(), 2u);
  EXPECT_TRUE(std::is_sorted(barValues.begin(), barValues.end() - 1));
  EXPECT_EQ(barValues[barValues.size() - 2], 100);
  EXPECT_TRUE(progressOnGuiThread);
  EXPECT_TRUE(FindControl<QPushButton>(page, 1130)->isEnabled());
  if (tcp) {
    // The connect check and every send (announce and pieces) pause 100 ms before closing.
    const std::size_t sends = 1 + (c.kind == Kind::FontLibrary ? c.fileSize / 2048 : 1);
    EXPECT_EQ(sleeper.pauses.size(), 1 + sends);
  }
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndPorts, UpgradeTransfer,
    ::testing::Values(TransferCase{"FontLibraryOverTcp", Kind::FontLibrary, Port::Tcp, 5000,
                                   UiLanguage::English, 1, "(*.bin *.BIN)", "Update completed"},
                      TransferCase{"PrinterProgramOverTcp", Kind::PrinterProgram, Port::Tcp, 300000,
                                   UiLanguage::English, 2, "kv(*.kv *.KV)", "Update completed"},
                      TransferCase{"FontLibraryOverPtyInChinese", Kind::FontLibrary, Port::Pty,
                                   40000, UiLanguage::Chinese, 0, "(*.bin *.BIN)", "更新完成"},
                      TransferCase{"PrinterProgramOverPty", Kind::PrinterProgram, Port::Pty, 100000,
                                   UiLanguage::English, 0, "kv(*.kv *.KV)", "Update completed"}),
    [](const auto& info) { return std::string(info.param.name); });

// The printer stops reading after a few blocks: the serial write runs into its bound, the page
// shows the send's failure, never "Update completed", and the bar stays where it stopped.
TEST_F(UpgradePageTest, StalledPrinterStopsTheUpgradeWithTheFailureShown) {
  testsupport::VirtualPrinterProcess printer({"--serial", "--stall-after", "8192"});
  MakeWindow(UiLanguage::English, sleeper, "COM7=" + printer.serialPath());
  ConnectCom7();
  ASSERT_TRUE(window->IsConnected());

  const Bytes file = testsupport::NumberedBytes(512 * 1024);
  EXPECT_FALSE(Upgrade(Kind::FontLibrary, WriteFile("font.bin", file)));

  EXPECT_EQ(messages.texts, QStringList{"The printer is not connected or dropped!"});
  EXPECT_TRUE(messages.allOnGuiThread);
  EXPECT_FALSE(window->IsConnected());
  EXPECT_NE(status(), "Update completed");
  EXPECT_GT(bar()->value(), 0);
  EXPECT_LT(bar()->value(), 100);
  EXPECT_EQ(status(), QStringLiteral("%1%").arg(bar()->value()));
  const Bytes received = printer.Received();
  EXPECT_GE(received.size(), 8192u);
  EXPECT_TRUE(IsPrefix(received, Expected(Kind::FontLibrary, file)));
  EXPECT_LT(received.size(), Expected(Kind::FontLibrary, file).size());
}

// The printer closes everything in the middle of the transfer: over a pty the write fails (the
// program update), over TCP the next block finds no listener (the font library).
// Each font block is a connection of its own, and the kernel completes a connection and
// acknowledges its 2048 bytes before the printer accepts or reads it: each time the printer is
// held up between accepting and reading, the sender gets up to a listen queue (65 connections)
// further ahead. 256 KiB (128 blocks) was overtaken that way on a loaded machine; the largest
// font library (1024 blocks) would need about fifteen such hold-ups before the printer's first
// read.
TEST_F(UpgradePageTest, PrinterThatHangsUpStopsTheUpgradeWithTheFailureShown) {
  struct Case {
    Kind kind;
    Port port;
    std::uint8_t host;
    std::size_t fileSize;
  };
  for (const Case& c : {Case{Kind::PrinterProgram, Port::Pty, 0, 256 * 1024},
                        Case{Kind::FontLibrary, Port::Tcp, 3, 1024 * 2048}}) {
    SCOPED_TRACE(c.port == Port::Tcp ? "font library over TCP" : "printer program over a pty");
    const bool tcp = c.port == Port::Tcp;
    testsupport::VirtualPrinterProcess printer(
        tcp ? std::vector<std::string>{"--tcp", "127.0.40.3:9100", "--hang-up-after", "20000"}
            : std::vector<std::string>{"--serial", "--hang-up-after", "20000"});
    messages.texts.clear();
    barValues.clear();
    MakeWindow(UiLanguage::English, sleeper, tcp ? "" : "COM7=" + printer.serialPath());
    tcp ? ConnectEthernet(c.host) : ConnectCom7();
    ASSERT_TRUE(window->IsConnected());

    const Bytes file = testsupport::NumberedBytes(c.fileSize);
    EXPECT_FALSE(Upgrade(c.kind, WriteFile("upgrade.bin", file)));

    // A refused TCP connection is "connection timed out", a block that meets the printer's reset
    // is "not connected or dropped"; either keeps an Ethernet connection. A port that fails drops
    // it.
    ASSERT_EQ(messages.texts.size(), 1);
    if (messages.texts.first() == "connection timed out") {
      EXPECT_TRUE(tcp);
    } else {
      EXPECT_EQ(messages.texts.first(), "The printer is not connected or dropped!");
    }
    EXPECT_EQ(window->IsConnected(), tcp);
    EXPECT_TRUE(messages.allOnGuiThread);
    EXPECT_NE(status(), "Update completed");
    EXPECT_LT(bar()->value(), 100);
    const Bytes received = printer.WaitForBytes(20000);
    EXPECT_GE(received.size(), 20000u);
    EXPECT_TRUE(IsPrefix(received, Expected(c.kind, file)));
    EXPECT_LT(received.size(), Expected(c.kind, file).size());
  }
}

// Without a connection every way of starting shows message 184 and opens no file dialog.
TEST_F(UpgradePageTest, NoConnectionShows184AndOpensNoFileDialog) {
  MakeWindow(UiLanguage::Chinese);
  Press(Kind::FontLibrary);
  Press(Kind::PrinterProgram);
  window->maintenanceMenu()->findChild<QAction*>("programUpdate")->trigger();
  EXPECT_EQ(messages.texts, QStringList(3, "打印机未连接或已掉线!"));
  EXPECT_EQ(messages.captions, QStringList(3, "Varnex"));
  EXPECT_TRUE(files.filters.isEmpty());
  EXPECT_FALSE(page->IsUpgrading());
  EXPECT_TRUE(status().isEmpty());
}

// A cancelled file dialog, or a file that cannot be used, starts nothing: no send (no pause
// beyond the connect check's) and no worker.
TEST_F(UpgradePageTest, CancelledDialogOrUnusableFileSendsNothing) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.40.4:9100"});
  MakeWindow(UiLanguage::English);
  ConnectEthernet(4);
  ASSERT_TRUE(window->IsConnected());

  Press(Kind::FontLibrary);  // no answer queued: the dialog is cancelled
  EXPECT_FALSE(page->IsUpgrading());
  files.answers << QString::fromStdString(dir.File("missing.bin"));
  Press(Kind::FontLibrary);
  files.answers << QString::fromStdString(dir.File("missing.kv"));
  Press(Kind::PrinterProgram);
  EXPECT_FALSE(page->IsUpgrading());
  EXPECT_EQ(messages.texts, (QStringList{"打开文件失败！", "File open failed！"}));
  EXPECT_EQ(messages.captions, (QStringList{"提示", "Varnex"}));
  EXPECT_EQ(sleeper.pauses.size(), 1u);
  EXPECT_TRUE(printer.Received().empty());
}

// While an upgrade runs its buttons are disabled and no second one starts; closing the page
// stops the sends after the one under way, without a message.
TEST_F(UpgradePageTest, OneUpgradeAtATimeAndClosingStopsIt) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.40.5:9100"});
  GateSleeper gate;
  MakeWindow(UiLanguage::English, gate);
  ConnectEthernet(5);
  ASSERT_TRUE(window->IsConnected());

  const Bytes file = testsupport::NumberedBytes(10 * 2048);
  files.answers << QString::fromStdString(WriteFile("font.bin", file));
  QSignalSpy ended(page, &CDligUP::upgradeEnded);
  Press(Kind::FontLibrary);
  ASSERT_TRUE(gate.WaitForWaiter());  // the announce is out; the worker pauses before closing
  EXPECT_TRUE(page->IsUpgrading());
  EXPECT_FALSE(FindControl<QPushButton>(page, 1130)->isEnabled());
  EXPECT_FALSE(FindControl<QPushButton>(page, 1127)->isEnabled());
  files.answers << QString::fromStdString(WriteFile("other.bin", testsupport::NumberedBytes(4096)));
  page->OnFontLibraryUpgrade();
  page->OnProgramUpdate();
  EXPECT_EQ(files.filters.size(), 1);  // no second file dialog

  page->reject();
  EXPECT_TRUE(page->IsUpgrading());  // the send under way ends first
  gate.Open();
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_FALSE(ended.first().first().toBool());
  EXPECT_FALSE(page->IsUpgrading());
  EXPECT_TRUE(FindControl<QPushButton>(page, 1130)->isEnabled());
  EXPECT_TRUE(messages.texts.isEmpty());
  EXPECT_TRUE(window->IsConnected());
  EXPECT_NE(status(), "Update completed");
  EXPECT_EQ(printer.WaitForBytes(4), kFontAnnounce);
}

// The Maintenance menu names the page and the printer program update in both languages; the
// update item asks for the file and shows the page, modally, while the program goes out.
TEST_F(UpgradePageTest, MaintenanceMenuOpensThePageAndStartsTheProgramUpdate) {
  testsupport::VirtualPrinterProcess printer({"--tcp", "127.0.40.6:9100"});
  MakeWindow(UiLanguage::English);
  QAction* pageItem = window->maintenanceMenu()->findChild<QAction*>("upgradePage");
  QAction* programItem = window->maintenanceMenu()->findChild<QAction*>("programUpdate");
  EXPECT_EQ(pageItem->text(), "Firmware and font-library upgrade");
  EXPECT_EQ(programItem->text(), "Printer program update...");
  window->SwitchLanguage(UiLanguage::Chinese);
  EXPECT_EQ(pageItem->text(), "固件与字库升级");
  EXPECT_EQ(programItem->text(), "打印机程序更新...");

  // The page item shows the page modally with its captions in the current language.
  QString title;
  QString button;
  QTimer::singleShot(0, page, [&] {
    if (QApplication::activeModalWidget() == page) {
      title = page->windowTitle();
      button = FindControl<QPushButton>(page, 1130)->text();
      EXPECT_FALSE(FindControl<QPushButton>(page, 1127)->isVisible());
    }
    page->reject();
  });
  pageItem->trigger();
  EXPECT_EQ(title, "固件与字库升级");
  EXPECT_EQ(button, "打印机字库升级");

  ConnectEthernet(6);
  ASSERT_TRUE(window->IsConnected());
  const Bytes program = testsupport::NumberedBytes(70000);
  files.answers << QString::fromStdString(WriteFile("printer.kv", program));
  QSignalSpy ended(page, &CDligUP::upgradeEnded);
  bool shown = false;
  QTimer::singleShot(0, page, [&] {
    shown = QApplication::activeModalWidget() == page;
    if (ended.isEmpty()) {
      ended.wait(10000);
    }
    page->reject();
  });
  programItem->trigger();
  EXPECT_TRUE(shown);
  ASSERT_EQ(ended.size(), 1);
  EXPECT_TRUE(ended.first().first().toBool());
  EXPECT_EQ(status(), "更新完成");
  EXPECT_EQ(printer.WaitForBytes(4 + program.size()), Expected(Kind::PrinterProgram, program));
}

}  // namespace

// Large transfers through the real windows arrive byte for byte and in order, over TCP, a pty
// and a FIFO, checked against the virtual printer's record: Olvast's NV logo of the largest
// picture (43212 bytes in 22 pieces) and Varnex's 2 MB printer program. (Olvast's logo over TCP
// is checked the same way in tests/olvast/logo/logo_dialog_test.cpp.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QSignalSpy>
#include <filesystem>
#include <memory>

#include "olvast/controls/control_ids.h"
#include "olvast/logo/clogo_download_dlg.h"
#include "olvast/logo/logo_object.h"
#include "olvast/messengers/messenger_factory.h"
#include "platform/qt/file_dialog_service.h"
#include "platform/qt/ipv4_address_edit.h"
#include "platform/qt/message_service.h"
#include "platform/sleeper.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "tests/varnex/maintenance/upgrade_test_files.h"
#include "varnex/app/cvarnex_dlg.h"
#include "varnex/maintenance/cdlig_up.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::VirtualPrinterProcess;

enum class Program { OlvastLogo, VarnexUpgrade };
enum class Channel { Tcp, Pty, Fifo };

struct TransferCase {
  const char* name;
  Program program;
  Channel channel;
};

// Addresses of this file's tests: 127.0.0.95, port 9100.
class TransferIntegrity : public ::testing::TestWithParam<TransferCase> {
 protected:
  // The virtual printer listening on the case's channel.
  std::unique_ptr<VirtualPrinterProcess> StartPrinter() {
    switch (GetParam().channel) {
      case Channel::Tcp:
        return std::make_unique<VirtualPrinterProcess>(
            std::vector<std::string>{"--tcp", "127.0.0.95:9100"});
      case Channel::Pty:
        return std::make_unique<VirtualPrinterProcess>(std::vector<std::string>{"--serial"});
      case Channel::Fifo:
        break;
    }
    return std::make_unique<VirtualPrinterProcess>(std::vector<std::string>{"--fifo", fifo});
  }

  // Downloads the largest POS80 picture through Olvast's logo dialog on COM1 (the pty) or LPT1
  // (the FIFO); gives the block the printer must have received.
  Bytes OlvastLogo() {
    QImage image(576, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        image.setPixel(x, y, ((x * 7 + y * 3) % 11) < 5 ? 0xFF000000u : 0xFFFFFFFFu);
      }
    }
    const std::string picture = dir.File("logo.bmp");
    EXPECT_TRUE(image.save(QString::fromStdString(picture)));
    using olvast::messengers::PortIndex;
    const PortIndex port = GetParam().channel == Channel::Pty ? PortIndex::Com1 : PortIndex::Lpt1;
    olvast::logo::CLogoDownloadDlg dialog(olvast::controls::WindowServices{messages, files},
                                          {static_cast<int>(port), 4, 0});
    dialog.show();
    olvast::controls::FindControl<QAbstractButton>(&dialog, 1025)->click();  // POS80
    files.answers << QString::fromStdString(picture);
    olvast::controls::FindControl<QAbstractButton>(&dialog, 1004)->click();
    olvast::controls::FindControl<QAbstractButton>(&dialog, 1005)->click();
    EXPECT_EQ(messages.texts, QStringList{"Logo downloaded successfully"});
    olvast::logo::LogoObject logo(dialog.picture());
    EXPECT_EQ(logo.size(), 43212);
    return Bytes(logo.data(), logo.data() + logo.size());
  }

  // Connects Varnex over Ethernet, COM7 (the pty) or LPT1 (the FIFO) and updates the printer
  // program with a 2 MB file; gives the announce and the file, as the printer must have them.
  Bytes VarnexUpgrade() {
    platform::RecordingSleeper sleeper;
    varnex::app::CVarnexDlg window({messages, files, sleeper}, platform::UiLanguage::English);
    window.show();
    const QString port = GetParam().channel == Channel::Tcp   ? QStringLiteral("Ethernet")
                         : GetParam().channel == Channel::Pty ? QStringLiteral("COM7")
                                                              : QStringLiteral("LPT1");
    auto* ports = varnex::controls::FindControl<QComboBox>(&window, 1001);
    ports->setCurrentIndex(ports->findText(port));
    varnex::controls::FindControl<platform::Ipv4AddressEdit>(&window, 1005)
        ->setAddress(127, 0, 0, 95);
    varnex::controls::FindControl<QAbstractButton>(&window, 1006)->click();
    EXPECT_TRUE(window.IsConnected()) << messages.texts.join("; ").toStdString();

    const Bytes file = testsupport::NumberedBytes(2 * 1024 * 1024);
    files.answers << QString::fromStdString(testsupport::WriteBytes(dir.File("printer.kv"), file));
    varnex::maintenance::CDligUP* page = window.upgradePage();
    QSignalSpy ended(page, &varnex::maintenance::CDligUP::upgradeEnded);
    page->OnProgramUpdate();
    EXPECT_TRUE(!ended.isEmpty() || ended.wait(60000)) << "the upgrade did not end";
    EXPECT_TRUE(!ended.isEmpty() && ended.first().first().toBool());
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join("; ").toStdString();
    Bytes expected = {0x1F, 0x1B, 0x16, 0x0B};
    expected.insert(expected.end(), file.begin(), file.end());
    return expected;
  }

  testsupport::ScratchDir dir;
  const std::string fifo = dir.File("lp0");
  testsupport::ScopedEnv sysfs{"PRINTER_TOOLS_SYSFS_ROOT", dir.File("sys")};
  testsupport::ScopedEnv dev{"PRINTER_TOOLS_DEV_ROOT", dir.File("dev")};
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
};

TEST_P(TransferIntegrity, EveryByteArrivesOnceAndInOrder) {
  const std::unique_ptr<VirtualPrinterProcess> printer = StartPrinter();
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM1=" + printer->serialPath() + ";COM7=" +
                                                           printer->serialPath() + ";LPT1=" + fifo);
  const Bytes expected = GetParam().program == Program::OlvastLogo ? OlvastLogo() : VarnexUpgrade();
  const Bytes received = printer->WaitForBytes(expected.size(), std::chrono::seconds(30));
  ASSERT_EQ(received.size(), expected.size());
  const auto differs = std::mismatch(received.begin(), received.end(), expected.begin());
  EXPECT_EQ(differs.first, received.end())
      << "first difference at byte " << (differs.first - received.begin());
}

INSTANTIATE_TEST_SUITE_P(
    LargeTransfers, TransferIntegrity,
    ::testing::Values(TransferCase{"OlvastLogoOverPty", Program::OlvastLogo, Channel::Pty},
                      TransferCase{"OlvastLogoOverFifo", Program::OlvastLogo, Channel::Fifo},
                      TransferCase{"VarnexUpgradeOverTcp", Program::VarnexUpgrade, Channel::Tcp},
                      TransferCase{"VarnexUpgradeOverPty", Program::VarnexUpgrade, Channel::Pty},
                      TransferCase{"VarnexUpgradeOverFifo", Program::VarnexUpgrade, Channel::Fifo}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

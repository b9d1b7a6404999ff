// The discovery page against the virtual printer through real UDP sockets. The whole test
// process runs in a network namespace of its own (entered before main), so the page can bind
// port 6001 on all addresses as the program does, whatever else runs on the machine, and
// nothing it sends leaves the namespace. Addresses of this file: 127.0.30.x inside that
// namespace, and 198.18.30.1 / 198.18.31.2 (a range reserved for network tests) on the veth
// pair of the cross-subnet test.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "platform/udp_socket.h"
#include "tests/support/page_test_context.h"
#include "tests/support/private_network.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "tests/varnex/discovery/discovery_test_support.h"
#include "tests/varnex/discovery/namespace_pair.h"
#include "varnex/app/cvarnex_dlg.h"
#include "varnex/discovery/cdlalog_udp.h"
#include "varnex/discovery/cdlg_set.h"
#include "varnex/discovery/set_request.h"

namespace varnex::discovery {

using namespace protocol::discovery;
namespace {

using controls::FindControl;
using platform::UiLanguage;

// Entered while the process still has one thread; empty when the namespace is there.
const std::string kNoPrivateNetwork = testsupport::EnterPrivateNetwork();

class DiscoveryNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kNoPrivateNetwork.empty()) {
      GTEST_SKIP() << "no private network namespace: " << kNoPrivateNetwork;
    }
  }

  void Open(UiLanguage language, const std::string& broadcast) {
    broadcast_.reset();  // restores the variable before it is set again
    broadcast_ = std::make_unique<testsupport::ScopedEnv>("PRINTER_TOOLS_BROADCAST", broadcast);
    ctx = std::make_unique<testsupport::PageTestContext>(language);
    page = std::make_unique<CDlalogUDP>(ctx->context, OpenUdpEndpoint(), searchCount);
    page->show();
  }

  int Rows() const { return FindControl<QTableView>(page.get(), 1088)->model()->rowCount(); }
  PrinterRow ShownRow(int row) const {
    const QAbstractItemModel* model = FindControl<QTableView>(page.get(), 1088)->model();
    PrinterRow texts;
    for (std::size_t column = 0; column < kColumnCount; ++column) {
      texts[column] = model->index(row, static_cast<int>(column)).data().toString().toStdString();
    }
    return texts;
  }
  void ClickRow(int row) {
    auto* list = FindControl<QTableView>(page.get(), 1088);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
  }
  bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  // Types the new settings and the password into the set dialog and presses set up.
  bool SetThrough(const SetTexts& texts) {
    return discoverytest::PressSetWith(*page, [&texts](CDlgSet& dialog) {
      const std::pair<int, const std::u16string*> fields[] = {
          {1092, &texts.ip},  {1094, &texts.mask},     {1096, &texts.gateway},
          {1098, &texts.mac}, {1100, &texts.password},
      };
      for (const auto& [id, text] : fields) {
        FindControl<QLineEdit>(&dialog, id)->setText(QString::fromStdU16String(*text));
      }
      FindControl<QPushButton>(&dialog, 1101)->click();
    });
  }

  static bool EndsWith(const std::vector<std::uint8_t>& bytes, const Bytes& tail) {
    return bytes.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(), bytes.end() - tail.size());
  }

  int searchCount = 0;
  std::unique_ptr<testsupport::ScopedEnv> broadcast_;
  std::unique_ptr<testsupport::PageTestContext> ctx;
  std::unique_ptr<CDlalogUDP> page;
};

// A new user's round: find the printer, change its addresses with the default password, see
// the row change in place.
TEST_F(DiscoveryNetworkTest, FindsThePrinterAndChangesItsAddress) {
  testsupport::VirtualPrinterProcess printer({"--udp", "127.0.30.1"});
  Open(UiLanguage::English, "127.0.30.1");
  ASSERT_EQ(page->endpoint()->status(), DiscoveryEndpoint::Status::Open);
  FindControl<QPushButton>(page.get(), 1086)->click();
  ASSERT_TRUE(WaitFor([this] { return Rows() == 1; })) << printer.Log();
  EXPECT_EQ(ShownRow(0), (PrinterRow{"20250001", "127.0.30.1", "02.50.1E.01.00.00", "255.255.255.0",
                                     "127.0.30.1"}));

  ClickRow(0);
  const SetTexts typed{u"20250001",    u"127.0.30.9",        u"255.255.0.0",
                       u"127.0.0.254", u"02.50.1E.01.00.AA", u"60417395"};
  ASSERT_TRUE(SetThrough(typed));
  ASSERT_TRUE(WaitFor([this] { return ShownRow(0)[kIpColumn] == "127.0.30.9"; })) << printer.Log();
  EXPECT_EQ(ShownRow(0), (PrinterRow{"20250001", "127.0.30.9", "02.50.1E.01.00.AA", "255.255.0.0",
                                     "127.0.0.254"}));
  EXPECT_EQ(page->chosenRow(), std::nullopt);
  EXPECT_FALSE(page->searchTimer().isActive());
  EXPECT_TRUE(ctx->messages.texts.isEmpty()) << ctx->messages.texts.join("; ").toStdString();
  // On the wire: the search, then exactly the set request built from the typed texts.
  const std::vector<std::uint8_t> received = printer.Received();
  const Bytes search = SearchRequest();
  ASSERT_GE(received.size(), search.size());
  EXPECT_TRUE(std::equal(search.begin(), search.end(), received.begin()));
  EXPECT_TRUE(EndsWith(received, BuildSetRequest(typed).request));
  EXPECT_NE(printer.Log().find("password accepted, now IP 127.0.30.9, mask 255.255.0.0, gateway "
                               "127.0.0.254, MAC 02.50.1E.01.00.AA"),
            std::string::npos);
}

TEST_F(DiscoveryNetworkTest, AWrongPasswordShowsTheRefusal) {
  testsupport::VirtualPrinterProcess printer({"--udp", "127.0.30.2", "--udp-id", "4000000000"});
  Open(UiLanguage::Chinese, "127.0.30.2");
  FindControl<QPushButton>(page.get(), 1086)->click();
  ASSERT_TRUE(WaitFor([this] { return Rows() == 1; })) << printer.Log();
  const PrinterRow before = ShownRow(0);
  EXPECT_EQ(before[kIdColumn], "-294967296");

  ClickRow(0);
  ASSERT_TRUE(SetThrough(
      {u"", u"127.0.30.9", u"255.255.255.0", u"127.0.30.1", u"02.50.1E.02.00.00", u"11111111"}));
  ASSERT_TRUE(WaitFor([this] { return !ctx->messages.texts.isEmpty(); })) << printer.Log();
  EXPECT_EQ(ctx->messages.texts, QStringList{"密码错误!\n打印机:-294967296参数设置失败!"});
  EXPECT_EQ(ShownRow(0), before);
  EXPECT_NE(printer.Log().find("wrong password \"11111111\", refused (90 81)"), std::string::npos);
}

TEST_F(DiscoveryNetworkTest, OneSearchAnsweredByManyPrintersListsEachOnce) {
  testsupport::VirtualPrinterProcess printer({"--udp", "127.0.30.3", "--udp-printers", "300"});
  Open(UiLanguage::English, "127.0.30.3");
  FindControl<QPushButton>(page.get(), 1086)->click();
  ASSERT_TRUE(WaitFor([this] { return Rows() == 300; })) << Rows();
  EXPECT_EQ(ShownRow(299), (PrinterRow{"20250300", "127.0.31.46", "02.50.1E.03.01.2B",
                                       "255.255.255.0", "127.0.31.1"}));
  // The timer's next search is answered again by all 300; nothing is listed twice.
  page->OnSearchTimer();
  ASSERT_TRUE(WaitFor([&printer] {
    const std::string log = printer.Log();
    return log.find("search answered") != log.rfind("search answered");
  }));
  QTest::qWait(200);
  EXPECT_EQ(Rows(), 300);
}

// Another program holds port 6001 without sharing it: message 209, and the page still works.
TEST_F(DiscoveryNetworkTest, PortTakenShowsBindFailedAndThePageStillOpens) {
  const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(holder, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(6001);
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
  Open(UiLanguage::Chinese, "127.0.30.4");
  EXPECT_EQ(ctx->messages.texts, QStringList{"绑定失败"});
  EXPECT_EQ(page->endpoint()->status(), DiscoveryEndpoint::Status::BindFailed);
  FindControl<QPushButton>(page.get(), 1086)->click();
  EXPECT_TRUE(page->searchTimer().isActive());
  page->reject();
  ::close(holder);

  Open(UiLanguage::English, "127.0.30.4");
  EXPECT_EQ(page->endpoint()->status(), DiscoveryEndpoint::Status::Open);
  EXPECT_EQ(ctx->messages.texts, QStringList{});
}

// A second copy of the suite on this computer (another window, the command-line tool) would
// share the port and take the replies meant for the first: while one holds it, the second
// page shows 209. The printer substitute bound to one loopback address still answers.
TEST_F(DiscoveryNetworkTest, ASecondUserOfThePortOnThisComputerShowsBindFailed) {
  testsupport::VirtualPrinterProcess printer({"--udp", "127.0.30.6"});
  platform::UdpSocket first = platform::OpenBroadcastUdp(6001);
  ASSERT_EQ(first.error, platform::UdpOpenError::None);
  Open(UiLanguage::English, "127.0.30.6");
  EXPECT_EQ(ctx->messages.texts, QStringList{"bind failed"});
  EXPECT_EQ(page->endpoint()->status(), DiscoveryEndpoint::Status::BindFailed);
  page->reject();
  first = platform::UdpSocket();

  Open(UiLanguage::English, "127.0.30.6");
  EXPECT_EQ(page->endpoint()->status(), DiscoveryEndpoint::Status::Open);
  FindControl<QPushButton>(page.get(), 1086)->click();
  ASSERT_TRUE(WaitFor([this] { return Rows() == 1; })) << printer.Log();
  EXPECT_EQ(ctx->messages.texts, QStringList{});
}

// Button 1085 of the Bluetooth/Ethernet tab opens the page with no printer connected.
TEST_F(DiscoveryNetworkTest, TheBluetoothEthernetTabOpensThePage) {
  testsupport::ScratchDir root;
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", root.path());
  testsupport::ScopedEnv broadcast("PRINTER_TOOLS_BROADCAST", "127.0.30.5");
  platform::RecordingMessageService messages;
  platform::ScriptedFileDialogService files;
  platform::RecordingSleeper sleeper;
  app::CVarnexDlg window(app::WindowServices{messages, files, sleeper}, UiLanguage::English);
  window.show();
  ASSERT_FALSE(window.IsConnected());
  window.tabs()->setCurrentIndex(2);
  QString title;
  DiscoveryEndpoint::Status status = DiscoveryEndpoint::Status::SocketFailed;
  QTimer::singleShot(0, &window, [&title, &status] {
    if (auto* page = qobject_cast<CDlalogUDP*>(QApplication::activeModalWidget())) {
      title = page->windowTitle();
      status = page->endpoint()->status();
      page->reject();
    }
  });
  FindControl<QPushButton>(window.page(2), 1085)->click();
  EXPECT_EQ(title, "UDP Setting");
  EXPECT_EQ(status, DiscoveryEndpoint::Status::Open);
  EXPECT_TRUE(messages.texts.isEmpty());
}

// The real thing across subnets: page and printer in two namespaces joined by a veth pair, in
// different /24 networks, requests broadcast to 255.255.255.255. The page also hears its own
// search and set request and drops them without a message.
TEST_F(DiscoveryNetworkTest, ReachesAPrinterInAnotherSubnetByBroadcast) {
  discoverytest::NamespacePair pair("198.18.30.1/24", "198.18.31.2/24");
  if (!pair.error().empty()) {
    GTEST_SKIP() << pair.error();
  }
  std::unique_ptr<testsupport::VirtualPrinterProcess> printer;
  ASSERT_TRUE(pair.RunInside([&printer] {
    printer = std::make_unique<testsupport::VirtualPrinterProcess>(
        std::vector<std::string>{"--udp", "198.18.31.2", "--udp-broadcast"});
  }));
  Open(UiLanguage::English, "255.255.255.255");
  FindControl<QPushButton>(page.get(), 1086)->click();
  ASSERT_TRUE(WaitFor([this] { return Rows() == 1; })) << printer->Log();
  EXPECT_EQ(ShownRow(0), (PrinterRow{"20250001", "198.18.31.2", "02.50.1F.02.00.00",
                                     "255.255.255.0", "198.18.31.1"}));
  EXPECT_NE(printer->Log().find("[udp 255.255.255.255:6001] from 198.18.30.1:6001: search"),
            std::string::npos)
      << printer->Log();

  ClickRow(0);
  ASSERT_TRUE(SetThrough({u"20250001", u"198.18.30.77", u"255.255.255.0", u"198.18.30.1",
                          u"02.50.1F.02.00.00", u"60417395"}));
  ASSERT_TRUE(WaitFor([this] { return ShownRow(0)[kIpColumn] == "198.18.30.77"; }))
      << printer->Log();
  EXPECT_EQ(Rows(), 1);
  EXPECT_TRUE(ctx->messages.texts.isEmpty()) << ctx->messages.texts.join("; ").toStdString();
  page.reset();
  printer.reset();
}

}  // namespace
}  // namespace varnex::discovery

/*
 * Tests the UDP discovery page CDlalogUDP through a RecordingEndpoint that reports an opening
 * status the test chooses, records each datagram the page sends, and can deliver or post batches
 * of incoming datagrams. Open builds the page with a fresh PageTestContext and a new endpoint; the
 * page owns the endpoint, while the test keeps a raw pointer to it, the shared sends list and the
 * closed flag so it can observe the endpoint after the page lets go. The tests cover captions per
 * language, the table's behaviour, the search timer's sends and shared count, how replies become
 * rows, the list's bound, and the set dialog's round trip from chosen row to sent request to
 * replaced row.
 */
#include "varnex/discovery/cdlalog_udp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <random>

#include "protocol/discovery/datagram_rules.h"
#include "tests/support/page_test_context.h"
#include "tests/support/scratch_dir.h"
#include "tests/varnex/discovery/discovery_test_support.h"
#include "varnex/discovery/cdlg_set.h"
#include "varnex/discovery/set_request.h"

namespace varnex::discovery {

using namespace protocol::discovery;
namespace {

using controls::FindControl;
using discoverytest::RecordingEndpoint;
using discoverytest::Refusal;
using discoverytest::SearchReply;
using platform::UiLanguage;

// kReplyA and kReplyB carry the same IP address but different ids and MACs, so getting two rows
// from them shows the page does not merge replies by address alone.
const Bytes kReplyA = SearchReply(305419896, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E},
                                  {192, 168, 1, 100}, {255, 255, 255, 0}, {192, 168, 1, 1});
const Bytes kReplyB = SearchReply(7, {0x02, 0x00, 0x00, 0x00, 0x00, 0x07}, {192, 168, 1, 100},
                                  {255, 255, 0, 0}, {192, 168, 0, 1});
// The texts expected in the five columns: the id as a decimal number, and the MAC as hex pairs
// joined by dots.
const PrinterRow kRowA = {"305419896", "192.168.1.100", "00.1A.2B.3C.4D.5E", "255.255.255.0",
                          "192.168.1.1"};
const PrinterRow kRowB = {"7", "192.168.1.100", "02.00.00.00.00.07", "255.255.0.0", "192.168.0.1"};

class DiscoveryPageTest : public ::testing::Test {
 protected:
  // Open may be called more than once in a test; each call replaces the context, endpoint and
  // page, while searchCount, passed to the page by reference, carries over.
  void Open(UiLanguage language = UiLanguage::English,
            DiscoveryEndpoint::Status status = DiscoveryEndpoint::Status::Open) {
    ctx = std::make_unique<testsupport::PageTestContext>(language);
    auto owned = std::make_unique<RecordingEndpoint>(status, sends, closed);
    // The raw pointer is valid only while the page owns the endpoint; once the page is closed,
    // page->endpoint() is null, and only the shared sends and closed remain readable.
    endpoint = owned.get();
    page = std::make_unique<CDlalogUDP>(ctx->context, std::move(owned), searchCount);
    page->show();
    page->activateWindow();
    // Activation is awaited because tests send keys to the page and check which widget has focus.
    EXPECT_TRUE(QTest::qWaitForWindowActive(page.get(), 2000));
  }

  void Click(int id) { FindControl<QPushButton>(page.get(), id)->click(); }
  QTableView* List() const { return FindControl<QTableView>(page.get(), 1088); }
  QString Cell(int row, int column) const {
    return List()->model()->index(row, column).data().toString();
  }
  PrinterRow ShownRow(int row) const {
    PrinterRow texts;
    for (int column = 0; column < static_cast<int>(kColumnCount); ++column) {
      texts[static_cast<std::size_t>(column)] = Cell(row, column).toStdString();
    }
    return texts;
  }
  // Clicks the centre of column 1 of the row through the viewport, so the page's own click
  // handling chooses the row instead of the test setting the selection directly.
  void ClickRow(int row) {
    QTableView* list = List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 1)).center());
  }
  // Clicks 5 pixels above the viewport's bottom edge, below the last row when only a few rows are
  // listed; this clears the choice.
  void ClickBelowTheRows() {
    QTableView* list = List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(20, list->viewport()->height() - 5));
  }
  QModelIndexList Selected() const { return List()->selectionModel()->selectedRows(); }

  // Runs inside in the set dialog if one opens and returns whether it opened; it returns false
  // when no row is chosen.
  bool PressSetWith(const std::function<void(CDlgSet&)>& inside) {
    return discoverytest::PressSetWith(*page, inside);
  }

  std::unique_ptr<testsupport::PageTestContext> ctx;
  std::vector<Bytes> sends;
  // Shared with the endpoint, so the test can still read it after the page destroys the endpoint.
  std::shared_ptr<bool> closed = std::make_shared<bool>(false);
  int searchCount = 0;
  RecordingEndpoint* endpoint = nullptr;
  std::unique_ptr<CDlalogUDP> page;
};

TEST_F(DiscoveryPageTest, CaptionsAndColumnsFollowTheLanguage) {
  struct Case {
    UiLanguage language;
    const char* title;
    const char* find;
    const char* set;
    QStringList headers;
  };
  const Case cases[] = {
      {UiLanguage::English,
       "UDP Setting",
       "Find Printer",
       "Setting Up the Printer",
       {"Printer ID", "IP address", "Mac address", "subnet mask", "gateway"}},
      {UiLanguage::Chinese,
       "跨网段IP设置",
       "搜 索 打 印 机",
       "设  置  打  印  机",
       {"打印机ID", "打印机IP地址", "打印机Mac地址", "打印机子网掩码", "打印机网关"}},
  };
  for (const Case& c : cases) {
    Open(c.language);
    EXPECT_EQ(page->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(FindControl<QPushButton>(page.get(), 1086)->text(), QString::fromUtf8(c.find));
    EXPECT_EQ(FindControl<QPushButton>(page.get(), 1087)->text(), QString::fromUtf8(c.set));
    QStringList headers;
    // Reads the header texts in column order, so the check also covers their order.
    for (int column = 0; column < List()->model()->columnCount(); ++column) {
      headers << List()->model()->headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(headers, c.headers);
    EXPECT_TRUE(ctx->messages.texts.isEmpty());
  }
}

TEST_F(DiscoveryPageTest, ListSelectsOneWholeRowWithGridAndMovableHeaders) {
  Open();
  QTableView* list = List();
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_TRUE(list->showGrid());
  EXPECT_TRUE(list->horizontalHeader()->sectionsMovable());
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
  // Tests only the left-alignment bit, since the alignment may also carry vertical flags.
  EXPECT_TRUE(list->horizontalHeader()->defaultAlignment() & Qt::AlignLeft);
  // Addresses fit their columns.
  const int widest = list->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255"));
  for (int column : {1, 3, 4}) {
    EXPECT_GT(list->columnWidth(column), widest) << column;
  }
}

// The page opens whatever the socket did; the failure is named once.
TEST_F(DiscoveryPageTest, OpenFailuresShowTheirMessageAndThePageStillWorks) {
  struct Case {
    UiLanguage language;
    DiscoveryEndpoint::Status status;
    const char* message;
  };
  const Case cases[] = {
      {UiLanguage::English, DiscoveryEndpoint::Status::SocketFailed, "socket creation failed"},
      {UiLanguage::Chinese, DiscoveryEndpoint::Status::SocketFailed, "套接字创建失败"},
      {UiLanguage::English, DiscoveryEndpoint::Status::BindFailed, "bind failed"},
      {UiLanguage::Chinese, DiscoveryEndpoint::Status::BindFailed, "绑定失败"},
  };
  // Each failing status shows exactly one message, and the search button still starts the timer.
  for (const Case& c : cases) {
    Open(c.language, c.status);
    EXPECT_EQ(ctx->messages.texts, QStringList{QString::fromUtf8(c.message)});
    Click(1086);
    EXPECT_TRUE(page->searchTimer().isActive());
  }
  // A broadcast override the page cannot use must be quoted in the message, together with the
  // variable's name.
  testsupport::ScopedEnv broadcast("PRINTER_TOOLS_BROADCAST", "printers.example");
  Open(UiLanguage::English, DiscoveryEndpoint::Status::BadBroadcastAddress);
  ASSERT_EQ(ctx->messages.texts.size(), 1);
  EXPECT_TRUE(ctx->messages.texts[0].contains("\"printers.example\" (PRINTER_TOOLS_BROADCAST)"));
}

// The click sends once and each tick sends once. Ticks 1 to 60 leave the timer running, and the
// 61st sends and stops it: 1 + 61 = 62 sends, and the shared count returns to 0 when the run ends.
TEST_F(DiscoveryPageTest, ASearchSendsAtOnceThenEverySecondSixtyTwoInAll) {
  Open();
  Click(1086);
  EXPECT_EQ(sends, std::vector<Bytes>{SearchRequest()});
  EXPECT_TRUE(page->searchTimer().isActive());
  EXPECT_EQ(page->searchTimer().interval(), 1000);
  for (int tick = 1; tick <= 60; ++tick) {
    page->OnSearchTimer();
  }
  EXPECT_TRUE(page->searchTimer().isActive());
  page->OnSearchTimer();
  EXPECT_FALSE(page->searchTimer().isActive());
  EXPECT_EQ(sends, std::vector<Bytes>(62, SearchRequest()));
  EXPECT_EQ(searchCount, 0);
}

// Pressing again sends at once and restarts the period; the count carries on, also into the
// next page.
TEST_F(DiscoveryPageTest, SearchingAgainRestartsThePeriodAndTheCountCarriesOn) {
  Open();
  Click(1086);
  for (int tick = 0; tick < 10; ++tick) {
    page->OnSearchTimer();
  }
  // Trace: the click sends 1, ten ticks send 10, and the second click sends 1 more, which gives 12
  // sends and restarts the 1000 ms period. The count is not reset: 10 + 40 = 50.
  Click(1086);
  EXPECT_GT(page->searchTimer().remainingTime(), 900);
  EXPECT_EQ(sends.size(), 12u);
  for (int tick = 0; tick < 40; ++tick) {
    page->OnSearchTimer();
  }
  EXPECT_EQ(searchCount, 50);
  page->reject();

  // The new page starts from the count of 50, so the run ends after 11 ticks, at 61, where the
  // first test needed 61 ticks, and the count is reset to 0.
  Open();
  Click(1086);
  int ticks = 0;
  while (page->searchTimer().isActive() && ticks < 100) {
    page->OnSearchTimer();
    ++ticks;
  }
  EXPECT_EQ(ticks, 11);
  EXPECT_EQ(searchCount, 0);
}

TEST_F(DiscoveryPageTest, RepliesAddOneRowPerPrinterAndMessagesAppearInChinese) {
  Open();
  // A duplicate of A, within one batch or across batches, adds no row, and the page's own search
  // request coming back is ignored; rows keep the order in which printers first answered.
  endpoint->Deliver({kReplyA, kReplyA, SearchRequest()});
  endpoint->Deliver({kReplyA, kReplyB});
  ASSERT_EQ(List()->model()->rowCount(), 2);
  EXPECT_EQ(ShownRow(0), kRowA);
  EXPECT_EQ(ShownRow(1), kRowB);
  EXPECT_TRUE(ctx->messages.texts.isEmpty());

  Bytes corrupted = kReplyA;
  // Flipping one bit of byte 20 breaks the checksum, so the reply shows the checksum message;
  // Refusal(7) shows the password message naming printer 7, and neither adds a row.
  corrupted[20] ^= 0x01;
  endpoint->Deliver({corrupted, Refusal(7)});
  EXPECT_EQ(ctx->messages.texts, (QStringList{"LRC错误处理", "密码错误!\n打印机:7参数设置失败!"}));
  EXPECT_EQ(ctx->messages.captions.value(0), "Varnex");
  EXPECT_EQ(List()->model()->rowCount(), 2);
}

// A flood of replies, real ones from more printers than the list holds mixed with random and
// damaged datagrams: nothing crashes, the list stops at its bound and says so once, and the page
// still answers afterwards.
TEST_F(DiscoveryPageTest, FloodOfRepliesKeepsTheListBoundedWithOneNote) {
  Open();
  // A fixed seed makes the flood the same on every run.
  std::mt19937 random(20261212);
  std::vector<Bytes> flood;
  // Builds 5000 valid replies with distinct ids, MACs and addresses. Each is followed by 0 to 63
  // random bytes and by a damaged copy that is cut or padded with 0xFF to between 0 and size + 7
  // bytes and has one byte changed by a non-zero mask.
  for (std::uint32_t i = 0; i < 5000; ++i) {
    flood.push_back(SearchReply(
        1000 + i,
        {0x00, 0x1A, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i), 0x4D, 0x5E},
        {10, 0, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)}, {255, 255, 0, 0},
        {10, 0, 0, 1}));
    Bytes junk(random() % 64);
    for (auto& byte : junk) {
      byte = static_cast<std::uint8_t>(random());
    }
    flood.push_back(std::move(junk));
    // The reply pushed two entries back is this round's valid one, because the junk was pushed
    // after it.
    Bytes damaged = flood[flood.size() - 2];
    damaged.resize(random() % (damaged.size() + 8), 0xFF);
    if (!damaged.empty()) {
      damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
    }
    flood.push_back(std::move(damaged));
  }
  // Delivers in batches of 64, the last batch holding the remainder.
  for (std::size_t from = 0; from < flood.size(); from += 64) {
    endpoint->Deliver(std::vector<Bytes>(
        flood.begin() + static_cast<std::ptrdiff_t>(from),
        flood.begin() + static_cast<std::ptrdiff_t>(std::min(from + 64, flood.size()))));
  }
  // 5000 distinct printers exceed the bound, so the row count stops there, and note 1090 becomes
  // visible with the text naming 4096.
  EXPECT_EQ(List()->model()->rowCount(), static_cast<int>(protocol::discovery::kMaxListedPrinters));
  auto* note = FindControl<QLabel>(page.get(), 1090);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisibleTo(page.get()));
  EXPECT_EQ(note->text().toStdString(),
            "The list holds 4096 printers, the most it can show; further printers that answer "
            "are not listed.");
  // Damaged replies show only the protocol's own checksum message.
  for (const QString& text : ctx->messages.texts) {
    EXPECT_EQ(text, "LRC错误处理");
  }
  // After the flood the page still answers: a refusal gets its message and leaves the rows as they
  // are.
  const int before = List()->model()->rowCount();
  endpoint->Deliver({Refusal(7)});
  EXPECT_EQ(ctx->messages.texts.back(), "密码错误!\n打印机:7参数设置失败!");
  EXPECT_EQ(List()->model()->rowCount(), before);
}

TEST_F(DiscoveryPageTest, SettingNeedsARowClickedFirst) {
  Open(UiLanguage::Chinese);
  endpoint->Deliver({kReplyA, kReplyB});
  // Pressing set with no chosen row shows the Chinese "nothing selected" message.
  Click(1087);
  EXPECT_EQ(ctx->messages.texts, QStringList{"没有选择要设置的打印机!!!"});

  // Clicking row 1 chooses it, selects exactly that row and moves the focus to the list.
  ClickRow(1);
  EXPECT_EQ(page->chosenRow(), std::optional<std::size_t>(1));
  ASSERT_EQ(Selected().size(), 1);
  EXPECT_EQ(Selected()[0].row(), 1);
  EXPECT_TRUE(List()->hasFocus());

  // Clicking below the rows clears both the choice and the selection, so the next set press opens
  // no dialog and repeats the message.
  ClickBelowTheRows();
  EXPECT_EQ(page->chosenRow(), std::nullopt);
  EXPECT_TRUE(Selected().isEmpty());
  ctx->messages.texts.clear();
  EXPECT_FALSE(PressSetWith([](CDlgSet&) {}));
  EXPECT_EQ(ctx->messages.texts, QStringList{"没有选择要设置的打印机!!!"});
}

// The whole round: the dialog shows the chosen row, sends the request, and the printer's answer
// replaces that row in place and clears the choice.
TEST_F(DiscoveryPageTest, SetDialogSendsAndTheAnswerReplacesTheChosenRow) {
  Open();
  // B arrives first, so A is row 1, and the dialog shows A's texts with the password field 1100
  // empty.
  endpoint->Deliver({kReplyB, kReplyA});
  Click(1086);
  ClickRow(1);
  const bool seen = PressSetWith([](CDlgSet& dialog) {
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1089)->text(), "305419896");
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1092)->text(), "192.168.1.100");
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1094)->text(), "255.255.255.0");
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1096)->text(), "192.168.1.1");
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1098)->text(), "00.1A.2B.3C.4D.5E");
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1100)->text(), "");
    FindControl<QLineEdit>(&dialog, 1092)->setText("10.20.30.40");
    FindControl<QLineEdit>(&dialog, 1100)->setText("60417395");
    // Button 1101 sends the set request built from the typed texts as the second datagram, after
    // the search send, and stops the search.
    FindControl<QPushButton>(&dialog, 1101)->click();
  });
  ASSERT_TRUE(seen);
  EXPECT_FALSE(page->searchTimer().isActive());
  const SetTexts typed{u"305419896",   u"10.20.30.40",       u"255.255.255.0",
                       u"192.168.1.1", u"00.1A.2B.3C.4D.5E", u"60417395"};
  ASSERT_EQ(sends.size(), 2u);
  EXPECT_EQ(sends[1], BuildSetRequest(typed).request);

  const Bytes answer = SearchReply(305419896, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E},
                                   {10, 20, 30, 40}, {255, 255, 255, 0}, {192, 168, 1, 1}, 0x10);
  // The page ignores its own request coming back; the answer from id 305419896 replaces row 1 in
  // place with the new address and clears the choice and selection.
  endpoint->Deliver({sends[1], answer});
  ASSERT_EQ(List()->model()->rowCount(), 2);
  EXPECT_EQ(ShownRow(0), kRowB);
  EXPECT_EQ(ShownRow(1), (PrinterRow{"305419896", "10.20.30.40", "00.1A.2B.3C.4D.5E",
                                     "255.255.255.0", "192.168.1.1"}));
  EXPECT_EQ(page->chosenRow(), std::nullopt);
  EXPECT_TRUE(Selected().isEmpty());
  EXPECT_TRUE(ctx->messages.texts.isEmpty());
  // A second answer finds no chosen row and changes nothing.
  endpoint->Deliver({SearchReply(305419896, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, {1, 1, 1, 1},
                                 {255, 0, 0, 0}, {1, 1, 1, 254}, 0x10)});
  EXPECT_EQ(Cell(1, 1), "10.20.30.40");
  Click(1087);
  EXPECT_EQ(ctx->messages.texts, QStringList{"No printer selected to set up"});
}

// Cancel, Esc and the close box send nothing; closing the dialog stops a running search.
TEST_F(DiscoveryPageTest, ClosingTheSetDialogSendsNothingAndStopsTheSearch) {
  const std::function<void(CDlgSet&)> closers[] = {
      [](CDlgSet& dialog) { FindControl<QPushButton>(&dialog, 1102)->click(); },
      [](CDlgSet& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
      [](CDlgSet& dialog) { dialog.close(); },
  };
  Open();
  endpoint->Deliver({kReplyA});
  // Each round clears the sends, starts a search, whose single send is the only one expected, and
  // chooses the row; whichever way the dialog is closed, nothing more is sent and the search
  // stops.
  for (const auto& closeIt : closers) {
    sends.clear();
    Click(1086);
    ClickRow(0);
    EXPECT_TRUE(PressSetWith([&closeIt](CDlgSet& dialog) {
      FindControl<QLineEdit>(&dialog, 1100)->setText("60417395");
      closeIt(dialog);
    }));
    EXPECT_EQ(sends, std::vector<Bytes>{SearchRequest()});
    EXPECT_FALSE(page->searchTimer().isActive());
  }
}

TEST_F(DiscoveryPageTest, RepliesKeepArrivingWhileTheSetDialogIsOpen) {
  Open();
  endpoint->Deliver({kReplyA});
  ClickRow(0);
  int rowsWhileOpen = 0;
  // The zero-delay timer fires in the event loop that runs while the dialog is open, so the row
  // count it reads shows whether B, posted from inside the dialog, was listed before the dialog
  // closed.
  EXPECT_TRUE(PressSetWith([this, &rowsWhileOpen](CDlgSet& dialog) {
    endpoint->Post({kReplyB});
    QTimer::singleShot(0, &dialog, [this, &rowsWhileOpen, &dialog] {
      rowsWhileOpen = List()->model()->rowCount();
      dialog.reject();
    });
  }));
  EXPECT_EQ(rowsWhileOpen, 2);
}

TEST_F(DiscoveryPageTest, EnterInTheListDoesNothing) {
  Open();
  endpoint->Deliver({kReplyA});
  ClickRow(0);
  // Return goes to the list and Enter to the page; neither closes the page, sends anything nor
  // shows a message.
  QTest::keyClick(List(), Qt::Key_Return);
  QTest::keyClick(page.get(), Qt::Key_Enter);
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(sends.empty());
  EXPECT_TRUE(ctx->messages.texts.isEmpty());
}

TEST_F(DiscoveryPageTest, ClosingThePageClosesTheSocketAndStopsTheSearch) {
  Open();
  Click(1086);
  // Escape closes the page, which closes and releases the endpoint and stops the running search.
  QTest::keyClick(page.get(), Qt::Key_Escape);
  EXPECT_FALSE(page->isVisible());
  EXPECT_TRUE(*closed);
  EXPECT_EQ(page->endpoint(), nullptr);
  EXPECT_FALSE(page->searchTimer().isActive());
}

}  // namespace
}  // namespace varnex::discovery

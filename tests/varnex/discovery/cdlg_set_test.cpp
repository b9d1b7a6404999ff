/*
 * Exercises the set dialog for one printer row. Each test opens a fresh dialog on a test page
 * context and a recording endpoint, and finds controls by their numeric ids. It then checks the
 * texts shown, the captions and messages per language or locale, which entries are refused, and
 * the bytes that reach the endpoint when set up is pressed. Messages land in the context's
 * recording list, while sends collect in the fixture's vector across every Open of one test.
 */
#include "varnex/discovery/cdlg_set.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/page_test_context.h"
#include "tests/support/scratch_dir.h"
#include "tests/varnex/discovery/discovery_test_support.h"
#include "varnex/controls/page_look.h"

namespace varnex::discovery {

using namespace protocol::discovery;
namespace {

using controls::FindControl;
using discoverytest::RecordingEndpoint;
using platform::UiLanguage;

// Row texts come in the order id, IP, MAC, mask, gateway, while the set texts built from them run
// id, IP, mask, gateway, MAC, password.
const PrinterRow kPrinter = {"305419896", "192.168.1.100", "00.1A.2B.3C.4D.5E", "255.255.255.0",
                             "192.168.1.1"};

// Each Open replaces the context and the dialog, so a test can reopen in a loop. The endpoint and
// sends outlive every reopen, so all sends of one test gather in sends.
class SetDialogTest : public ::testing::Test {
 protected:
  void Open(UiLanguage language = UiLanguage::English, const PrinterRow& printer = kPrinter) {
    ctx = std::make_unique<testsupport::PageTestContext>(language);
    dialog = std::make_unique<CDlgSet>(ctx->context, printer, endpoint);
    dialog->show();
  }
  QLineEdit* Edit(int id) const { return FindControl<QLineEdit>(dialog.get(), id); }
  void Click(int id) { FindControl<QPushButton>(dialog.get(), id)->click(); }

  std::unique_ptr<testsupport::PageTestContext> ctx;
  std::vector<Bytes> sends;
  // Open status, so the dialog may send. The closed flag is never read here.
  RecordingEndpoint endpoint{DiscoveryEndpoint::Status::Open, sends, std::make_shared<bool>()};
  std::unique_ptr<CDlgSet> dialog;
};

TEST_F(SetDialogTest, ShowsThePrinterWithAnEmptyMaskedPassword) {
  Open(UiLanguage::English,
       {"-2147483648", "10.0.0.1", "02.50.1E.01.00.00", "255.0.0.0", "10.0.0.254"});
  EXPECT_EQ(dialog->windowTitle(), "SET");
  struct Field {
    int id;
    const char* text;
    int maxLength;  // 32767: Qt's "no limit"
  };
  // The MAC limit of 17 is six two-digit groups plus five dots (6 × 2 + 5). The password limit of
  // 8 matches the eight password bytes of the request.
  const Field fields[] = {
      {1089, "-2147483648", 32767},  // the id is shown whole, never cut
      {1092, "10.0.0.1", 32767},
      {1094, "255.0.0.0", 32767},
      {1096, "10.0.0.254", 32767},
      {1098, "02.50.1E.01.00.00", 17},
      {1100, "", 8},
  };
  for (const Field& field : fields) {
    EXPECT_EQ(Edit(field.id)->text(), field.text) << field.id;
    EXPECT_EQ(Edit(field.id)->maxLength(), field.maxLength) << field.id;
  }
  EXPECT_TRUE(Edit(1089)->isReadOnly());
  EXPECT_FALSE(Edit(1092)->isReadOnly());
  EXPECT_EQ(Edit(1100)->echoMode(), QLineEdit::Password);
  const QLabel* note = FindControl<QLabel>(dialog.get(), 1103);
  EXPECT_EQ(note->palette().color(note->foregroundRole()), controls::kWarningText);
}

TEST_F(SetDialogTest, CaptionsFollowTheLanguage) {
  struct Caption {
    int id;
    const char* english;
    const char* chinese;
  };
  // English captions keep their leading spaces, and the comparison is exact, so the padding is
  // checked too.
  const Caption captions[] = {
      {1090, "       ID:", "设备ID:"},
      {1091, "       IP:", "IP地址:"},
      {1093, "          SUB:", "子网掩码:"},
      {1095, "   GW:", "网关:"},
      {1097, "        MAC:", "MAC地址:"},
      {1099, "   PW:", "密码:"},
      {1101, "set up", "设    置"},
      {1102, "Cancel", "取    消"},
      {1103, "Default password: 60417395, which can be obtained from the printer self check page!",
       "默认密码:60417395,可从打印机自检页获取!"},
  };
  for (UiLanguage language : {UiLanguage::English, UiLanguage::Chinese}) {
    Open(language);
    EXPECT_EQ(dialog->windowTitle(), "SET");
    for (const Caption& caption : captions) {
      // Ids 1101 and 1102 are push buttons and the rest are labels, so the text is read through
      // whichever cast succeeds.
      const QWidget* control = FindControl<QWidget>(dialog.get(), caption.id);
      const QString shown = qobject_cast<const QLabel*>(control)
                                ? qobject_cast<const QLabel*>(control)->text()
                                : qobject_cast<const QPushButton*>(control)->text();
      EXPECT_EQ(shown, QString::fromUtf8(language == UiLanguage::English ? caption.english
                                                                         : caption.chinese))
          << caption.id;
    }
  }
}

// The tooltip follows the system's locale, not the program's language.
TEST_F(SetDialogTest, PasswordToolTipFollowsTheLocale) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "默认密码:60417395"},
      {"C.UTF-8", "default:60417395"},
  };
  // ScopedEnv sets LC_ALL for one iteration and restores it afterwards. The dialog is opened
  // inside that scope, so it is built under the chosen locale.
  for (const auto& [locale, tip] : cases) {
    testsupport::ScopedEnv all("LC_ALL", locale);
    Open(UiLanguage::English);
    EXPECT_EQ(Edit(1100)->toolTip(), QString::fromUtf8(tip)) << locale;
  }
}

// A refused press names the first problem, sends nothing and leaves the dialog open.
TEST_F(SetDialogTest, EmptyOrMalformedFieldsAreRefused) {
  struct Case {
    std::vector<std::pair<int, const char*>> edits;
    UiLanguage language;
    const char* message;
  };
  // Edits apply on top of kPrinter, whose password is empty, so with no edits only the password is
  // missing. With two fields empty, the earlier one in field order is named (mask before MAC).
  // Malformed cases type a password so that only the bad field trips. A trailing space or colons
  // are refused, not trimmed.
  const Case cases[] = {
      {{}, UiLanguage::English, "password can not be blank!"},
      {{{1092, ""}}, UiLanguage::English, "IP address cannot be empty!"},
      {{{1094, ""}, {1098, ""}}, UiLanguage::Chinese, "掩码不能为空!"},
      {{{1096, ""}}, UiLanguage::English, "Gateway cannot be empty!"},
      {{{1098, ""}}, UiLanguage::Chinese, "Mac地址不能为空!"},
      {{{1089, ""}, {1092, ""}}, UiLanguage::Chinese, "ID"},
      {{{1092, "192.168.1"}, {1100, "60417395"}},
       UiLanguage::English,
       "The IP address is not valid: type four numbers from 0 to 255 separated by \".\", e.g. "
       "192.168.1.100"},
      {{{1094, "255.255.255.256"}, {1100, "60417395"}},
       UiLanguage::Chinese,
       "子网掩码无效：请输入用\".\"分隔的四个0到255之间的数字，例如255.255.255.0"},
      {{{1096, "192.168.1.1 "}, {1100, "60417395"}},
       UiLanguage::English,
       "The gateway is not valid: type four numbers from 0 to 255 separated by \".\", e.g. "
       "192.168.1.1"},
      {{{1098, "00:1A:2B:3C:4D:5E"}, {1100, "60417395"}},
       UiLanguage::English,
       "The MAC address is not valid: type six groups of one or two hexadecimal digits separated "
       "by \".\", e.g. 00.1A.2B.3C.4D.5E"},
  };
  for (const Case& c : cases) {
    Open(c.language);
    for (const auto& [id, text] : c.edits) {
      Edit(id)->setText(QString::fromUtf8(text));
    }
    Click(1101);
    // Each Open makes a new context, so the list holds only this case's message.
    EXPECT_EQ(ctx->messages.texts, QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(dialog->isVisible()) << c.message;
  }
  // Checked once after the loop, because sends gathers the sends of every case.
  EXPECT_TRUE(sends.empty());
}

TEST_F(SetDialogTest, SetUpSendsTheRequestOnceAndCloses) {
  Open();
  Edit(1100)->setText("60417395");
  Edit(1098)->setText("2.50.1e.1.0.ff");
  Click(1101);
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0], BuildSetRequest({u"305419896", u"192.168.1.100", u"255.255.255.0",
                                       u"192.168.1.1", u"2.50.1e.1.0.ff", u"60417395"})
                          .request);
  // The MAC starts at byte 21, after 2 checksum, 4 id, 3 header, 8 password and 4 id bytes. Each
  // group becomes one byte, so "2" and "ff" become 0x02 and 0xFF.
  EXPECT_EQ(Bytes(sends[0].begin() + 21, sends[0].begin() + 27),
            (Bytes{0x02, 0x50, 0x1E, 0x01, 0x00, 0xFF}));
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(ctx->messages.texts.isEmpty());
}

TEST_F(SetDialogTest, EnterDoesNothingAndEscClosesWithoutSending) {
  Open();
  Edit(1100)->setText("60417395");
  // Return and Enter are pressed in the password edit and in an address edit. Neither may send or
  // close.
  for (int id : {1100, 1092}) {
    Edit(id)->setFocus();
    QTest::keyClick(Edit(id), Qt::Key_Return);
    QTest::keyClick(Edit(id), Qt::Key_Enter);
  }
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(sends.empty());
}

}  // namespace
}  // namespace varnex::discovery

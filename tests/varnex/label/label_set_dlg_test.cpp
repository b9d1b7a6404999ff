/*
 * Drives the label settings page through its controls by numeric id and checks the blocks it hands
 * to the recording printer and the messages it shows. Each test calls Open, which builds a fresh
 * PageTestContext in the chosen language and a LabelSetDlg on that context. The helpers then look
 * up edits, lists, radios and buttons by id and read back ctx->printer.sends and ctx->messages.
 * The size tests switch the unit radios 1057 and 1058, which rewrite the width and height texts.
 * In every case shown, the SIZE command still goes out in whole millimetres.
 */
#include "varnex/label/label_set_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

#include "platform/gbk.h"
#include "tests/protocol/label/label_test_support.h"
#include "tests/support/page_test_context.h"
#include "varnex/controls/cch_button.h"

namespace varnex::label {

using namespace protocol::label;
namespace {

using controls::FindControl;
using platform::UiLanguage;

// Holds one page and its context; Open must run before any helper, because each helper
// dereferences page or ctx.
class LabelSetDlgTest : public ::testing::Test {
 protected:
  // Calling Open again within one test replaces both objects, so each loop row starts from the
  // page defaults and an empty record of sends and messages.
  void Open(UiLanguage language = UiLanguage::English) {
    ctx = std::make_unique<testsupport::PageTestContext>(language);
    page = std::make_unique<LabelSetDlg>(ctx->context);
  }

  // The typed lookups assume that the id names a control of that type; FindControl searches the
  // page by id.
  QLineEdit* Edit(int id) const { return FindControl<QLineEdit>(page.get(), id); }
  QComboBox* List(int id) const { return FindControl<QComboBox>(page.get(), id); }
  QRadioButton* Radio(int id) const { return FindControl<QRadioButton>(page.get(), id); }
  void Press(int id) const { FindControl<QPushButton>(page.get(), id)->click(); }
  // Width and height live in edits 1060 and 1063, and their texts follow the unit chosen with
  // radios 1057 (millimetres) and 1058 (inches).
  QString Width() const { return Edit(1060)->text(); }
  QString Height() const { return Edit(1063)->text(); }
  // Holds every block the page has sent, in send order, as the fake printer recorded them.
  const std::vector<std::vector<std::uint8_t>>& Sends() const { return ctx->printer.sends; }

  std::unique_ptr<testsupport::PageTestContext> ctx;
  std::unique_ptr<LabelSetDlg> page;
};

TEST_F(LabelSetDlgTest, OpensWithItsDefaultsAndButtonKinds) {
  Open();
  // Radio 1057 is the default unit, so the sizes open as 100 by 150 in millimetres.
  EXPECT_TRUE(Radio(1057)->isChecked());
  EXPECT_FALSE(Radio(1058)->isChecked());
  EXPECT_EQ(Width(), "100");
  EXPECT_EQ(Height(), "150");
  EXPECT_EQ(Edit(1136)->text(), "PKM4x10TB");
  // This label is not translated; LanguageSwitchKeepsValuesAndResetsTheVoltage checks that it
  // keeps this English text after switching to Chinese.
  EXPECT_EQ(FindControl<QLabel>(page.get(), 1135)->text(), " Mode Setting:");

  // Each row gives a list's id, its default text and its item count; list 1076 offers sixteen
  // choices, and the others offer two or three.
  const struct {
    int id;
    const char* shown;
    int count;
  } lists[] = {
      {1070, "0", 2},  {1067, "GAP", 3},     {1073, "TSPL", 3},           {1076, "8", 16},
      {1079, "ON", 2}, {1082, "level_2", 3}, {1085, "Reflector tube", 2}, {1088, "110-220V", 2}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.id);
    EXPECT_EQ(List(list.id)->currentText(), QString::fromUtf8(list.shown));
    EXPECT_EQ(List(list.id)->count(), list.count);
  }

  // These send buttons are owner-drawn CCHButtons, while the voltage button 1087 is checked below
  // to be a plain QPushButton, a difference the Enter test at the end relies on.
  for (int id : {1061, 1066, 1069, 1072, 1075, 1078, 1081, 1084, 1105, 1106, 1128, 1137}) {
    EXPECT_NE(FindControl<controls::CCHButton>(page.get(), id), nullptr) << id;
  }
  QPushButton* voltage = FindControl<QPushButton>(page.get(), 1087);
  ASSERT_NE(voltage, nullptr);
  EXPECT_EQ(qobject_cast<controls::CCHButton*>(voltage), nullptr);
}

TEST_F(LabelSetDlgTest, DefaultPaperSizeIsSentInMillimetres) {
  Open();
  Press(1061);
  // With the defaults, the button sends one SIZE command that carries both edits' numbers in
  // millimetres, and it shows no message.
  EXPECT_EQ(Sends(), (std::vector<Bytes>{Ascii("SIZE 100 mm,150 mm \r\n")}));
  EXPECT_TRUE(ctx->messages.texts.isEmpty());
}

TEST_F(LabelSetDlgTest, UnitSwitchRewritesTheSizeTexts) {
  Open();
  // Switching to inches divides by 25.4 and shows two decimals: 100 / 25.4 = 3.937 shows as 3.94,
  // and 150 / 25.4 = 5.906 shows as 5.91.
  Radio(1058)->click();
  EXPECT_EQ(Width(), "3.94");
  EXPECT_EQ(Height(), "5.91");
  Press(1061);
  // Even in inches the command goes out in millimetres, converted back from the shown texts: 3.94
  // × 25.4 = 100.08 and 5.91 × 25.4 = 150.11 are sent as 100 and 150.
  EXPECT_EQ(Sends(), (std::vector<Bytes>{Ascii("SIZE 100 mm,150 mm \r\n")}));

  // Going back to millimetres shows 100 and 150 again, because 100.08 and 150.11 drop their
  // fractions.
  Radio(1057)->click();
  EXPECT_EQ(Width(), "100");
  EXPECT_EQ(Height(), "150");
  EXPECT_TRUE(Radio(1057)->isChecked());
}

TEST_F(LabelSetDlgTest, RoundTripTruncatesAndEmptyTextsStayEmpty) {
  Open();
  // 40 mm becomes 40 / 25.4 = 1.5748, shown as 1.57; the height is left empty to show that an
  // empty text is not turned into a number.
  Edit(1060)->setText("40");
  Edit(1063)->clear();
  Radio(1058)->click();
  EXPECT_EQ(Width(), "1.57");
  EXPECT_EQ(Height(), "");
  Radio(1057)->click();
  // Back in millimetres, 1.57 × 25.4 = 39.878 is truncated rather than rounded, so the width ends
  // at 39 instead of 40.
  EXPECT_EQ(Width(), "39");
  EXPECT_EQ(Height(), "");
}

TEST_F(LabelSetDlgTest, ClickingTheCheckedRadioChangesNothing) {
  Open();
  // A text with a fraction shows that clicking the radio that is already checked converts nothing,
  // so 40.5 stays as typed.
  Edit(1060)->setText("40.5");
  Radio(1057)->click();
  EXPECT_EQ(Width(), "40.5");
  EXPECT_EQ(Height(), "150");
  EXPECT_TRUE(Radio(1057)->isChecked());

  // After the switch to inches, a second click on 1058 must not convert the typed 4 again.
  Radio(1058)->click();
  Edit(1060)->setText("4");
  Radio(1058)->click();
  EXPECT_EQ(Width(), "4");
  Press(1061);
  // 4 inches is 101.6 mm, truncated to 101, while the height 5.91 still gives 150.
  EXPECT_EQ(Sends(), (std::vector<Bytes>{Ascii("SIZE 101 mm,150 mm \r\n")}));
}

TEST_F(LabelSetDlgTest, EmptySizeTextIsRefusedWithoutSending) {
  // Each pass reopens the page, so only one of the two size edits is empty at a time.
  for (int emptied : {1060, 1063}) {
    SCOPED_TRACE(emptied);
    Open();
    Edit(emptied)->clear();
    Press(1061);
    EXPECT_TRUE(Sends().empty());
    // The refusal shows exactly one message under this caption and sends nothing.
    EXPECT_EQ(ctx->messages.texts, QStringList{"Enter as empty!!"});
    EXPECT_EQ(ctx->messages.captions, QStringList{"Varnex"});
  }
}

TEST_F(LabelSetDlgTest, SizeTextThatIsNotAPositiveNumberIsRefusedInItsUnit) {
  const struct {
    UiLanguage language;
    int unitRadio;
    const char* message;
  } rows[] = {
      {UiLanguage::English, 1057,
       "The paper width and height must be positive numbers of millimetres, for example 100. "
       "Nothing was sent."},
      {UiLanguage::Chinese, 1058,
       "纸张宽度和高度必须是以英寸为单位的正数，例如 3.94。未发送任何数据。"},
  };
  // The message names the unit chosen on the radio and gives its example value in the page's
  // language; the -3 typed into the height edit triggers it.
  for (const auto& row : rows) {
    Open(row.language);
    Radio(row.unitRadio)->click();
    Edit(1063)->setText(QStringLiteral("-3"));
    Press(1061);
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(ctx->messages.texts, QStringList{QString::fromUtf8(row.message)});
  }
}

// Without the system's code page 936 converter a text cannot be sent; the press says so and the
// program goes on.
TEST_F(LabelSetDlgTest, MissingTextConverterIsReportedAndNothingIsSent) {
  Open(UiLanguage::Chinese);
  // The name is set back to CP936 before any check runs, so a failed expectation cannot leave
  // later tests without the converter.
  platform::SetGbkCodeSetName("NO-SUCH-CODE-SET");
  Press(1137);
  platform::SetGbkCodeSetName("CP936");
  EXPECT_TRUE(Sends().empty());
  EXPECT_EQ(ctx->messages.texts,
            QStringList{
                QStringLiteral("本系统不支持 GBK 中文编码转换，无法发送该文本。未发送任何数据。")});
  // With the converter back, the next press sends both of its blocks, so the earlier failure left
  // nothing stuck.
  Press(1137);
  EXPECT_EQ(Sends().size(), 2u);
}

// The visible words differ by language while the same indexes are chosen, so both passes must
// produce identical bytes.
TEST_F(LabelSetDlgTest, LanguageListsSendTheSameBytesInBothLanguages) {
  const struct {
    UiLanguage language;
    const char* counterTube;
    const char* blackMark;
  } rows[] = {{UiLanguage::English, "Counter tube", "Black Mark"},
              {UiLanguage::Chinese, "对射管", "黑标纸"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.counterTube);
    Open(row.language);
    // Index 0 of list 1085 and index 1 of list 1067 are set directly, and the ASSERTs confirm that
    // those indexes show the expected words before each press.
    List(1085)->setCurrentIndex(0);
    ASSERT_EQ(List(1085)->currentText(), QString::fromUtf8(row.counterTube));
    Press(1084);
    List(1067)->setCurrentIndex(1);
    ASSERT_EQ(List(1067)->currentText(), QString::fromUtf8(row.blackMark));
    Press(1066);
    EXPECT_EQ(Sends(),
              (std::vector<Bytes>{{0x1F, 0x1B, 0x16, 0x0B, 0x01}, Ascii("SET SENSOR MARK\r\n")}));
  }
}

TEST_F(LabelSetDlgTest, ListButtonsSendTheShownChoice) {
  Open();
  // On these lists, setCurrentText selects the item with that text; each pair of lines picks a
  // choice and presses its button, and the sends come back in press order.
  List(1070)->setCurrentText("1");
  Press(1069);
  List(1076)->setCurrentText("15");
  Press(1075);
  List(1073)->setCurrentText("ESC/POS");
  Press(1072);
  List(1082)->setCurrentText("level_3");
  Press(1081);
  List(1088)->setCurrentText("100V");
  Press(1087);
  EXPECT_EQ(Sends(), (std::vector<Bytes>{Ascii("DIRECTION 1\r\n"),
                                         Ascii("DENSITY 15\r\n"),
                                         {0x1F, 0x1B, 0x1F, 0xFB, 0x00},
                                         {0x1F, 0x1B, 0x16, 0x06, 0x32, 0x00},
                                         {0x1F, 0x1B, 0x17, 0x02, 0x01}}));
}

TEST_F(LabelSetDlgTest, LanguageSwitchKeepsValuesAndResetsTheVoltage) {
  Open();
  // Values are set in inches and on several lists before the language changes, to see which of
  // them survive RefreshTexts.
  Radio(1058)->click();
  Edit(1060)->setText("2.5");
  List(1067)->setCurrentIndex(2);
  List(1085)->setCurrentIndex(0);
  List(1076)->setCurrentIndex(3);
  List(1088)->setCurrentIndex(0);

  // Changing the context language alone leaves the page as it was; RefreshTexts then re-reads the
  // captions and list texts from the context.
  ctx->texts.SetLanguage(UiLanguage::Chinese);
  page->RefreshTexts();

  EXPECT_EQ(FindControl<QPushButton>(page.get(), 1106)->text(), "打 印 测 试 页");
  EXPECT_EQ(FindControl<QLabel>(page.get(), 1068)->text(), "         打印方向:");
  EXPECT_EQ(FindControl<QGroupBox>(page.get(), 1056)->title(), "单位");
  EXPECT_EQ(Radio(1058)->text(), "英寸");
  EXPECT_EQ(FindControl<QLabel>(page.get(), 1135)->text(), " Mode Setting:");
  // The lists keep their indexes across the refresh, so index 2 of 1067 and index 0 of 1085 come
  // back as their Chinese words, and index 3 of 1076 still shows 3.
  EXPECT_EQ(List(1067)->currentText(), "连续纸");
  EXPECT_EQ(List(1085)->currentText(), "对射管");
  EXPECT_EQ(List(1076)->currentText(), "3");
  // The voltage list is back at its default, even though index 0 was chosen before the refresh.
  EXPECT_EQ(List(1088)->currentText(), "110-220V");
  EXPECT_EQ(List(1073)->itemText(2), "ESC/POS");
  EXPECT_EQ(Width(), "2.5");
  // The height was never edited, so it still shows its converted 5.91, and the unit radio stays on
  // inches.
  EXPECT_EQ(Height(), "5.91");
  EXPECT_TRUE(Radio(1058)->isChecked());

  // Still in inches after the switch.
  Press(1061);
  // 2.5 inches is 63.5 mm, sent as 63, and index 2 of list 1067 sends the CONTIN sensor command.
  Press(1066);
  EXPECT_EQ(Sends(),
            (std::vector<Bytes>{Ascii("SIZE 63 mm,150 mm \r\n"), Ascii("SET SENSOR CONTIN\r\n")}));
}

TEST_F(LabelSetDlgTest, AdVisualizationPausesAfterSending) {
  Open();
  // The AD button sends one command and then asks the context's sleeper for a single one-second
  // pause.
  Press(1128);
  EXPECT_EQ(Sends(), (std::vector<Bytes>{Ascii("AD_DETEC\r\n")}));
  EXPECT_EQ(ctx->sleeper.pauses,
            (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000)}));
}

TEST_F(LabelSetDlgTest, FixedButtonsSendOneBlockEach) {
  Open();
  // Gap detection and the test page each go out as a single block; the test page is a fixed
  // 108-byte script with its own SIZE and GAP lines.
  Press(1105);
  Press(1106);
  ASSERT_EQ(Sends().size(), 2u);
  EXPECT_EQ(Sends()[0], Ascii("GAPDETEC\r\n"));
  EXPECT_EQ(Sends()[1].size(), 108u);
  EXPECT_EQ(Sends()[1], Ascii("SIZE 55 mm,40 mm\r\nGAP 3 mm, 0 mm\r\nCLS\r\n"
                              "TEXT 0, 90, \"8\", 0, 5, 5, \"TEST\"\r\n"
                              "BOX 1, 1, 440, 300, 3\r\nPRINT 1, 1\r\n"));
}

TEST_F(LabelSetDlgTest, ModelTextIsSentAsHeaderThenText) {
  Open();
  // The model text goes out as two blocks: a fixed five-byte header, then the text's bytes with no
  // terminator.
  Press(1137);
  EXPECT_EQ(Sends(), (std::vector<Bytes>{{0x1F, 0x1B, 0x16, 0x0C, 0x09}, Ascii("PKM4x10TB")}));
  EXPECT_TRUE(ctx->messages.texts.isEmpty());
}

TEST_F(LabelSetDlgTest, ModelTextRefusals) {
  const struct {
    QString text;
    const char* message;
  } rows[] = {{QString(33, QChar('A')), "输入长度太长..."},
              {QString(17, QChar(0x578B)), "输入长度太长..."},  // 34 bytes in code page 936
              {QString(), "请输入要设置的型号"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    Open(UiLanguage::English);
    Edit(1136)->setText(row.text);
    Press(1137);
    EXPECT_TRUE(Sends().empty());
    EXPECT_EQ(ctx->messages.texts, QStringList{QString::fromUtf8(row.message)});
  }
}

TEST_F(LabelSetDlgTest, EnterPressesOnlyTheFocusedButton) {
  // The page sits inside a real QDialog that is shown and has its own context, so key presses
  // reach the controls through the host window.
  testsupport::PageTestContext context;
  QDialog host;  // the main window is a dialog: Enter must not reach a default button
  auto* hosted = new LabelSetDlg(context.context);
  (new QVBoxLayout(&host))->addWidget(hosted);
  host.show();
  const struct {
    int control;
    std::vector<Bytes> sends;
  } rows[] = {
      {1087, {{0x1F, 0x1B, 0x17, 0x02, 0x00}}},  // the plain button
      {1084, {{0x1F, 0x1B, 0x16, 0x0B, 0x00}}},  // an owner-drawn button
      {1060, {}},                                // an edit
      {1088, {}},                                // a list
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    // Clearing the recorded sends lets each row be judged on its own key press alone.
    context.printer.sends.clear();
    QWidget* control = FindControl<QWidget>(hosted, row.control);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Return);
    EXPECT_EQ(context.printer.sends, row.sends);
    EXPECT_TRUE(host.isVisible());
  }
}

TEST_F(LabelSetDlgTest, FailedSendsEndThePress) {
  Open();
  // Once the fake printer fails, the model press stops after its header, and the AD press sends
  // its block but skips the one-second pause.
  ctx->printer.sendSucceeds = false;
  Press(1137);
  EXPECT_EQ(Sends(), (std::vector<Bytes>{{0x1F, 0x1B, 0x16, 0x0C, 0x09}}));
  Press(1128);
  EXPECT_EQ(Sends().size(), 2u);
  EXPECT_TRUE(ctx->sleeper.pauses.empty());
}

}  // namespace
}  // namespace varnex::label

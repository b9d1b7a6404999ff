/*
 * Drives the WiFi settings page through its real controls, found by numeric id, and checks three
 * things: what it sends to the printer fake, what it shows through the message recorder, and how
 * it pauses. The fixture builds the page on a context whose sleeper is a ButtonWatchingSleeper.
 * Each pause is therefore recorded together with the pressed button's caption and enabled state
 * instead of actually waiting. Press points that sleeper at a button just before clicking it. The
 * cases cover the opening state, captions in both languages, values kept across a language switch,
 * accepted and refused commands, and the factory reset with its longer wait.
 */
#include "varnex/wireless/cdlg_wifi.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/qt/ipv4_address_edit.h"
#include "tests/support/page_test_context.h"
#include "tests/varnex/wireless/pages_test_support.h"
#include "tests/varnex/wireless/wireless_test_support.h"
#include "varnex/controls/cch_button.h"
#include "varnex/controls/page_look.h"

namespace varnex::wireless {
namespace {

using controls::FindControl;
using platform::Ipv4AddressEdit;
using platform::UiLanguage;
using std::chrono::milliseconds;
using wirelesstest::Ascii;
using wirelesstest::Bytes;
using wirelesstest::Caption;
using wirelesstest::CaptionCase;
using wirelesstest::Fields;

// What a watched button looked like when the page paused, and how many messages had been shown.
struct Pause {
  milliseconds duration;
  QString caption;
  bool enabled;
  // Lets a test tell whether a message appeared before the pause or after it. The factory reset
  // expects 0 here, and one message once the press has returned.
  qsizetype messagesShown;
};

// Records each pause together with the state of the button under watch at that moment.
class ButtonWatchingSleeper final : public platform::Sleeper {
 public:
  explicit ButtonWatchingSleeper(const platform::RecordingMessageService& messages)
      : messages_(messages) {}

  // Does not wait at all, so a test runs at full speed. It only records the pause and reads the
  // watched button at that instant, while the page still holds it disabled. With no watched button
  // it records an empty caption and enabled as false.
  void Sleep(milliseconds duration) override {
    pauses.push_back({duration, watched ? watched->text() : QString(),
                      watched != nullptr && watched->isEnabled(), messages_.texts.size()});
  }

  // Set by Press just before each click; null means no button is watched.
  const QPushButton* watched = nullptr;
  std::vector<Pause> pauses;

 private:
  // Held by reference so the recorder's message count is read live at each pause.
  const platform::RecordingMessageService& messages_;
};

class CDlgWIFITest : public ::testing::Test {
 public:
  // Public so that the rows of a case table can fill the page.
  QPushButton* Button(int id) const { return FindControl<QPushButton>(page.get(), id); }
  QLineEdit* Edit(int id) const { return FindControl<QLineEdit>(page.get(), id); }
  QComboBox* Combo(int id) const { return FindControl<QComboBox>(page.get(), id); }
  Ipv4AddressEdit* Address(int id) const { return FindControl<Ipv4AddressEdit>(page.get(), id); }
  void Select(int combo, const char* text) {
    // findText gives -1 for text not in the list, which leaves the combo with no current item.
    Combo(combo)->setCurrentIndex(Combo(combo)->findText(QString::fromUtf8(text)));
  }
  void SwitchTo(UiLanguage language) {
    ctx.texts.SetLanguage(language);
    // The language is set on the shared texts first so that RefreshTexts reads the new texts.
    page->RefreshTexts();
  }
  // Presses a button while watching it.
  void Press(int id) {
    // The watch is set before the click because the page's handler, and with it the pause, runs
    // inside click().
    sleeper.watched = Button(id);
    Button(id)->click();
  }

  // Members are built in declaration order, and this order matters. The sleeper reads
  // ctx.messages, the context holds references to ctx's parts and to the sleeper, and the page is
  // built last from that context.
  testsupport::PageTestContext ctx;
  ButtonWatchingSleeper sleeper{ctx.messages};
  controls::PageContext context{ctx.printer, ctx.texts, ctx.messages, ctx.files, sleeper};
  std::unique_ptr<CDlgWIFI> page = std::make_unique<CDlgWIFI>(context);
};

TEST_F(CDlgWIFITest, OpensWithTheDefaultChoicesBlankAddressesAndLimits) {
  struct ComboCase {
    int id;
    QStringList entries;
    int index;
  };
  // An index of -1 means no entry is selected. The encryption combo opens with no choice, while
  // the baud combo opens on its seventh entry, 921600.
  const ComboCase combos[] = {
      {1108, {"AP", "STA", "AP+STA"}, 0},
      {1112, {"ENABLE", "DISABLE"}, 0},
      {1145, {"OPEN", "WPA2PSK"}, -1},
      {1150, {"9600", "19200", "38400", "57600", "115200", "460800", "921600"}, 6},
  };
  for (const ComboCase& c : combos) {
    EXPECT_EQ(wirelesstest::Entries(Combo(c.id)), c.entries) << c.id;
    EXPECT_EQ(Combo(c.id)->currentIndex(), c.index) << c.id;
  }
  for (int id : {1114, 1116, 1118}) {
    EXPECT_TRUE(Address(id)->fields().IsBlank()) << id;
  }
  EXPECT_EQ(Edit(1143)->maxLength(), 15);
  EXPECT_EQ(Edit(1147)->maxLength(), 20);
  // The station name and key edits keep the default limit of a plain QLineEdit. That is why 300
  // characters fit and the 255-byte limit is checked only on press.
  EXPECT_EQ(Edit(1122)->maxLength(), QLineEdit().maxLength());
  EXPECT_EQ(Edit(1124)->maxLength(), QLineEdit().maxLength());
  // Each of these ids must resolve to the styled CCHButton rather than to some other control type.
  for (int id : {1109, 1129, 1130, 1119, 1120, 1125, 1126, 1127, 1128, 1148}) {
    EXPECT_NE(FindControl<controls::CCHButton>(page.get(), id), nullptr) << id;
  }
  EXPECT_EQ(wirelesstest::TextColour(FindControl<QLabel>(page.get(), 1152)),
            controls::kWarningText);
}

TEST_F(CDlgWIFITest, CaptionsFollowTheLanguage) {
  // Several buttons share one caption, and the IP, GW and Sub labels read the same in both
  // languages. Those rows only prove that the text survives the switch.
  const CaptionCase cases[] = {
      {1106, "Mode settings", "模式设置"},
      {1107, "Mode:", "模式选择:"},
      {1109, "Settings", "设    置"},
      {1151, "Baud rate setting", "波特率设置"},
      {1129, "Settings", "设    置"},
      {1130, "Query", "查  询"},
      {1110, "STA", "STA设置"},
      {1111, "DHCP:", "DHCP选择:"},
      {1113, "IP :", "IP :"},
      {1115, "GW:", "GW:"},
      {1117, "Sub:", "Sub:"},
      {1119, "Settings", "设    置"},
      {1120, "Query", "查  询"},
      {1121, "Name(SSID):", "网络名称(SSID):"},
      {1123, "Network pin:", "网络密码:"},
      {1125, "Settings", "设    置"},
      {1126, "Query", "查  询"},
      {1141, "AP", "AP设置"},
      {1142, "Name:", "名称:"},
      {1144, "Encryption:", "密码类型:"},
      {1146, "PIN:", "密码:"},
      {1127, "Settings", "设    置"},
      {1128, "Query", "查  询"},
      {1148, "Restore Factory", "恢复出厂设置"},
      {1152,
       "Readme: WiFi settings only apply to modules with the WiFi name HF-LPD110. Please refer "
       "to the self check page!",
       "注意事项:WiFi设置只针对WiFi名称为HF-LPD110的模块，请参照自检页!"},
  };
  for (const CaptionCase& c : cases) {
    EXPECT_EQ(Caption(page.get(), c.id), QString::fromUtf8(c.english)) << c.id;
  }
  SwitchTo(UiLanguage::Chinese);
  for (const CaptionCase& c : cases) {
    EXPECT_EQ(Caption(page.get(), c.id), QString::fromUtf8(c.chinese)) << c.id;
  }
}

TEST_F(CDlgWIFITest, LanguageSwitchKeepsTypedTextsAndSelections) {
  Select(1108, "STA");
  Select(1112, "DISABLE");
  Select(1145, "WPA2PSK");
  Select(1150, "57600");
  Edit(1122)->setText("shop");
  Edit(1143)->setText("Kiosk");
  Address(1114)->setAddress(192, 168, 1, 50);

  // Two captions are checked first to show the switch took effect before the kept values are
  // compared.
  SwitchTo(UiLanguage::Chinese);
  EXPECT_EQ(Caption(page.get(), 1109), "设    置");
  EXPECT_EQ(Caption(page.get(), 1106), "模式设置");

  EXPECT_EQ(Combo(1108)->currentText(), "STA");
  EXPECT_EQ(Combo(1112)->currentText(), "DISABLE");
  EXPECT_EQ(Combo(1145)->currentText(), "WPA2PSK");
  EXPECT_EQ(Combo(1150)->currentText(), "57600");
  // The switch neither rebuilds nor translates the combo's entries.
  EXPECT_EQ(wirelesstest::Entries(Combo(1112)), (QStringList{"ENABLE", "DISABLE"}));
  EXPECT_EQ(Edit(1122)->text(), "shop");
  EXPECT_EQ(Edit(1143)->text(), "Kiosk");
  EXPECT_EQ(Address(1114)->fields().Bytes(), (std::array<std::uint8_t, 4>{192, 168, 1, 50}));
}

// A command that went out (or a mode the table does not know, which sends nothing) is followed
// by a 1000 ms pause with its button disabled; the button is enabled again afterwards.
TEST_F(CDlgWIFITest, SentCommandsPauseWithTheirButtonDisabled) {
  struct Case {
    const char* label;
    std::function<void(CDlgWIFITest&)> fill;
    int button;
    std::vector<Bytes> sends;
  };
  // Query rows need no input; each sends one fixed request.
  const auto none = [](CDlgWIFITest&) {};
  // The page is not rebuilt between rows, so each fill lands on the state earlier rows left
  // behind. For example, DHCP stays on DISABLE after the station row.
  const Case cases[] = {
      {"mode AP+STA",
       [](CDlgWIFITest& t) { t.Select(1108, "AP+STA"); },
       1109,
       {{0x1F, 0x1B, 0xFD, 0x15, 0x0F}, Ascii("AT+WMODE=APSTA\r")}},
      {"no mode chosen", [](CDlgWIFITest& t) { t.Combo(1108)->setCurrentIndex(-1); }, 1109, {}},
      {"baud 460800",
       [](CDlgWIFITest& t) { t.Select(1150, "460800"); },
       1129,
       {{0x1F, 0x1B, 0xFD, 0x04, 0x08}}},
      {"static station address",
       [](CDlgWIFITest& t) {
         // With DHCP disabled the addresses are sent. The AT text lists address, mask, then
         // gateway, although the controls run IP 1114, gateway 1116, mask 1118.
         t.Select(1112, "DISABLE");
         t.Address(1114)->setAddress(192, 168, 1, 50);
         t.Address(1116)->setAddress(192, 168, 1, 1);
         t.Address(1118)->setAddress(255, 255, 255, 0);
       },
       1119,
       {{0x1F, 0x1B, 0xFD, 0x12, 0x36},
        Ascii("AT+WANN=static,192.168.1.50,255.255.255.0,192.168.1.1\r")}},
      {"join network",
       [](CDlgWIFITest& t) {
         // The SSID and the key go out together in one send after the header.
         t.Edit(1122)->setText("shop");
         t.Edit(1124)->setText("12345678");
       },
       1125,
       {{0x1F, 0x1B, 0xFD, 0x06, 0x22}, Ascii("AT+WSSSID=shop\r,AT+WSKEY=12345678\r")}},
      {"access point",
       [](CDlgWIFITest& t) {
         // An access point setting makes three sends: the header, then one AT text for the name
         // and one for the encryption with its PIN.
         t.Edit(1143)->setText("Kiosk");
         t.Select(1145, "WPA2PSK");
         t.Edit(1147)->setText("secret12");
       },
       1127,
       {{0x1F, 0x1B, 0xFD, 0x02, 0x18, 0x1E},
        Ascii("AT+WAP=11BGN,Kiosk,AUTO\r"),
        Ascii("AT+WAKEY=WPA2PSK,AES,secret12\r")}},
      {"baud query", none, 1130, {{0x1F, 0x1B, 0xFD, 0x05}}},
      {"station query", none, 1120, {{0x1F, 0x1B, 0xFD, 0x11}}},
      {"network query", none, 1126, {{0x1F, 0x1B, 0xFD, 0x07}}},
      {"access point query", none, 1128, {{0x1F, 0x1B, 0xFD, 0x03}}},
  };
  for (const Case& c : cases) {
    ctx.printer.sends.clear();
    sleeper.pauses.clear();
    c.fill(*this);
    // Taken before the press, to show that the pause keeps the button's own caption, unlike the
    // factory reset, which swaps in a wait caption.
    const QString caption = Button(c.button)->text();

    Press(c.button);
    EXPECT_EQ(ctx.printer.sends, c.sends) << c.label;
    // If there is not exactly one pause, ASSERT ends the whole test rather than just this row, so
    // pauses[0] below is only read when it exists.
    ASSERT_EQ(sleeper.pauses.size(), 1u) << c.label;
    EXPECT_EQ(sleeper.pauses[0].duration, milliseconds(1000)) << c.label;
    EXPECT_FALSE(sleeper.pauses[0].enabled) << c.label;
    EXPECT_EQ(sleeper.pauses[0].caption, caption) << c.label;
    // Read after click returns: by then the pause is over and the page has enabled the button
    // again.
    EXPECT_TRUE(Button(c.button)->isEnabled()) << c.label;
  }
  // None of these rows shows a message, the unknown mode included.
  EXPECT_TRUE(ctx.messages.texts.isEmpty());
}

// Input the logic refuses: the message, the named address control emptied, nothing sent and no
// pause, the button stays enabled.
TEST_F(CDlgWIFITest, RefusedInputShowsItsMessageWithoutPause) {
  struct Case {
    const char* label;
    std::function<void(CDlgWIFITest&)> fill;
    int button;
    const char* message;
    int cleared;  // address control emptied, 0 for none
    int kept;     // address control that keeps its fields, 0 for none
  };
  // In "station IP blank" every address is blank, yet only the IP control is emptied and named.
  // This shows the IP is checked before the gateway and the mask.
  const Case cases[] = {
      {"access point both empty", [](CDlgWIFITest&) {}, 1127, "无设置项,请重新选择!!!", 0, 0},
      {"station IP blank", [](CDlgWIFITest&) {}, 1119, "The IP address to be modified is empty!",
       1114, 0},
      {"station gateway three fields",
       [](CDlgWIFITest& t) {
         // The IP is complete, so the check reaches the gateway. The gateway is emptied while the
         // IP keeps its fields.
         t.Address(1114)->setAddress(192, 168, 1, 50);
         t.Address(1116)->setFields(Fields(192, 168, 1, std::nullopt));
       },
       1119, "The gateway address entered is incomplete!", 1116, 1114},
      {"join network without key", [](CDlgWIFITest& t) { t.Edit(1122)->setText("shop"); }, 1125,
       "输入错误，请检查...", 0, 0},
      {"join network text too long",
       [](CDlgWIFITest& t) {
         // 300 characters fit because this edit has no length limit; the press is what refuses
         // them.
         t.Edit(1122)->setText(QString(300, QChar('a')));
         t.Edit(1124)->setText("12345678");
       },
       1125, "The text is too long (at most 255 bytes)!", 0, 0},
      {"too long, Chinese",
       [](CDlgWIFITest& t) {
         // Switching inside the fill makes the message come out in Chinese. The loop sets English
         // back at the start of each row.
         t.SwitchTo(UiLanguage::Chinese);
         t.Edit(1122)->setText(QString(300, QChar('a')));
         t.Edit(1124)->setText("12345678");
       },
       1125, "输入的内容过长(最多255字节)!", 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh page per row keeps one row's typed values from reaching the next. After the swap,
    // fresh holds the previous page, which is destroyed at the end of the iteration.
    auto fresh = std::make_unique<CDlgWIFI>(context);
    page.swap(fresh);
    // Only the shared texts are reset, with no RefreshTexts call; these rows check messages, not
    // captions.
    ctx.texts.SetLanguage(UiLanguage::English);
    ctx.messages.texts.clear();
    c.fill(*this);

    Press(c.button);
    EXPECT_EQ(ctx.messages.texts, QStringList{QString::fromUtf8(c.message)}) << c.label;
    EXPECT_TRUE(ctx.printer.sends.empty()) << c.label;
    // A refused press returns before any pause, so nothing is recorded and the button is left
    // enabled.
    EXPECT_TRUE(sleeper.pauses.empty()) << c.label;
    EXPECT_TRUE(Button(c.button)->isEnabled()) << c.label;
    if (c.cleared != 0) {
      EXPECT_TRUE(Address(c.cleared)->fields().IsBlank()) << c.label;
    }
    if (c.kept != 0) {
      EXPECT_TRUE(Address(c.kept)->fields().IsComplete()) << c.label;
    }
  }
}

TEST_F(CDlgWIFITest, FactoryResetWaitsWithItsWaitCaptionThenConfirms) {
  struct Case {
    UiLanguage language;
    const char* waiting;
    const char* done;
    const char* restored;
  };
  // The wait caption, the completion message and the restored caption all follow the language
  // current at the press.
  const Case cases[] = {
      {UiLanguage::English, "Wait........",
       "WiFi factory reset completed, please restart the printer!!!", "Restore Factory"},
      {UiLanguage::Chinese, "请稍等....", "WiFi恢复出厂完成,请重启打印机!!!", "恢复出厂设置"},
  };
  for (const Case& c : cases) {
    SwitchTo(c.language);
    ctx.printer.sends.clear();
    ctx.messages.texts.clear();
    sleeper.pauses.clear();

    Press(1148);
    EXPECT_EQ(ctx.printer.sends, (std::vector<Bytes>{{0x1F, 0x1B, 0xFD, 0x0C}}));
    ASSERT_EQ(sleeper.pauses.size(), 1u);
    // The reset waits 5500 ms, longer than the 1000 ms pause after other commands.
    EXPECT_EQ(sleeper.pauses[0].duration, milliseconds(5500));
    EXPECT_EQ(sleeper.pauses[0].caption, QString::fromUtf8(c.waiting));
    EXPECT_FALSE(sleeper.pauses[0].enabled);
    // No message is shown while waiting; the completion message comes only after the pause.
    EXPECT_EQ(sleeper.pauses[0].messagesShown, 0);
    EXPECT_EQ(ctx.messages.texts, QStringList{QString::fromUtf8(c.done)});
    EXPECT_TRUE(Button(1148)->isEnabled());
    // The normal caption comes back in the current language.
    EXPECT_EQ(Button(1148)->text(), QString::fromUtf8(c.restored));
  }
}

// When the reset command did not go out, nothing is being reset: no wait and no completion
// message; the send operation has already reported the failure.
TEST_F(CDlgWIFITest, FailedFactoryResetSendShowsNoCompletion) {
  // Makes the printer fake report its sends as failed.
  ctx.printer.sendSucceeds = false;
  Press(1148);
  EXPECT_EQ(ctx.printer.sends, (std::vector<Bytes>{{0x1F, 0x1B, 0xFD, 0x0C}}));
  EXPECT_TRUE(sleeper.pauses.empty());
  EXPECT_TRUE(ctx.messages.texts.isEmpty());
  EXPECT_TRUE(Button(1148)->isEnabled());
  EXPECT_EQ(Button(1148)->text(), "Restore Factory");
}

}  // namespace
}  // namespace varnex::wireless

/*
 * Tests the IPv4 value type, whose four fields may each be empty, and the four-field edit built on
 * it. The tests cover typing, moving between fields, clamping, and what each field's validator
 * accepts.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QValidator>

#include "platform/qt/ipv4_address_edit.h"

namespace {

using platform::Ipv4AddressEdit;
using platform::Ipv4Fields;

TEST(Ipv4Fields, BlankPartialAndCompleteStates) {
  Ipv4Fields blank;
  EXPECT_TRUE(blank.IsBlank());
  EXPECT_EQ(blank.Packed(), 0u);

  Ipv4Fields partial;
  partial.fields = {192, 168, std::nullopt, 7};
  EXPECT_EQ(partial.FilledCount(), 3);
  EXPECT_FALSE(partial.IsComplete());
  // Bytes puts 0 where a field is empty, and the filled count skips that gap.
  EXPECT_EQ(partial.Bytes(), (std::array<std::uint8_t, 4>{192, 168, 0, 7}));

  const Ipv4Fields full = Ipv4Fields::FromBytes(127, 0, 1, 2);
  EXPECT_TRUE(full.IsComplete());
  EXPECT_EQ(full.Packed(), 0x7F000102u);
}

TEST(Ipv4AddressEdit, TypingMovesThroughFieldsAndClampsTo255) {
  Ipv4AddressEdit edit;
  edit.show();
  edit.field(0)->setFocus();
  QTest::keyClicks(edit.field(0), "10");
  QTest::keyClick(edit.field(0), Qt::Key_Period);
  // The field's value is clamped, so 300 is stored as 255. After three digits, focus moves to the
  // next field, which is why "7" lands in field 2.
  QTest::keyClicks(edit.field(1), "300");  // three digits move on by themselves
  QTest::keyClicks(edit.field(2), "7");
  EXPECT_EQ(edit.fields().fields[0], 10);
  EXPECT_EQ(edit.fields().fields[1], 255);
  EXPECT_EQ(edit.fields().fields[2], 7);
  EXPECT_EQ(edit.fields().FilledCount(), 3);
  // The key is refused by the field's validator, leaving the text as it was.
  QTest::keyClick(edit.field(2), Qt::Key_A);  // not a digit
  EXPECT_EQ(edit.field(2)->text(), "7");

  edit.setAddress(192, 168, 1, 99);
  EXPECT_EQ(edit.fields().Bytes(), (std::array<std::uint8_t, 4>{192, 168, 1, 99}));
  edit.clear();
  EXPECT_TRUE(edit.fields().IsBlank());
}

// Each field takes what "[0-9]{0,3}" matches whole, nothing else: no fourth digit, no other kind
// of digit, no sign or space, however the text arrives (typed or pasted).
TEST(Ipv4AddressEdit, FieldTakesUpToThreeAsciiDigits) {
  Ipv4AddressEdit edit;
  const QValidator* validator = edit.field(0)->validator();
  ASSERT_NE(validator, nullptr);
  // The validator checks only the shape of the text: 999 is acceptable here, and the limit of 255
  // applies when typing, as the previous test shows. An empty text is acceptable, so a part may
  // stay blank.
  const struct {
    const char* text;
    QValidator::State state;
  } cases[] = {{"", QValidator::Acceptable},      {"0", QValidator::Acceptable},
               {"255", QValidator::Acceptable},   {"999", QValidator::Acceptable},
               {"1234", QValidator::Invalid},     {"1a", QValidator::Invalid},
               {" 1", QValidator::Invalid},       {"-1", QValidator::Invalid},
               {"\xd9\xa3", QValidator::Invalid}, {"\xef\xbc\x91", QValidator::Invalid}};
  for (const auto& c : cases) {
    QString text = QString::fromUtf8(c.text);
    int position = 0;
    EXPECT_EQ(validator->validate(text, position), c.state) << c.text;
  }
}

}  // namespace

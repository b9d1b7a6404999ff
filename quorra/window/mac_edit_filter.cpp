/*
 * Reduces each edit of a MAC field to its hexadecimal digits in upper case and always accepts the
 * result, even when empty; the cursor keeps its place among the kept characters, so "a-b" with the
 * cursor at 3 becomes "AB" with the cursor at 2.
 */
#include "quorra/window/mac_edit_filter.h"

namespace quorra::window {
namespace {

bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

}  // namespace

QValidator::State MacEditFilter::validate(QString& input, int& position) const {
  QString kept;
  int keptBeforeCursor = 0;
  for (int i = 0; i < input.size(); ++i) {
    if (IsHexDigit(input[i])) {
      kept.append(input[i].toUpper());
      keptBeforeCursor += i < position ? 1 : 0;
    }
  }
  input = kept;
  position = keptBeforeCursor;
  return Acceptable;
}

}  // namespace quorra::window

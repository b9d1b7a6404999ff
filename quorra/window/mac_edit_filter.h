#pragma once

#include <QValidator>

namespace quorra::window {

// The character filter of the MAC edits: of what is typed (or pasted) only the hexadecimal
// digits stay, and a to f become A to F. The length is not limited; the MAC command checks it.
class MacEditFilter : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& position) const override;
};

}  // namespace quorra::window

/*
 * Builds one address control from four borderless line edits laid out with dot labels in a sunken
 * frame. A shared validator lets each field hold up to three digits. The frame filters the fields'
 * key presses for dot, space and Backspace moves. The edited signal clamps values and jumps ahead
 * after a third digit. fields() and setFields() convert between the edits' texts and Ipv4Fields,
 * with a blank field meaning no value.
 */
#include "platform/qt/ipv4_address_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "platform/qt/accessible_names.h"

namespace platform {
namespace {

// Takes up to three ASCII digits, the part of an address one field holds (a regular expression
// would do the same, but it would bring the expression engine into every window at start).
class FieldDigitsValidator : public QValidator {
 public:
  using QValidator::QValidator;

  // An empty input is Acceptable, so a field may stay blank; the cursor position is never used.
  State validate(QString& input, int& /*position*/) const override {
    if (input.size() > 3) {
      return Invalid;
    }
    for (const QChar c : input) {
      if (c < u'0' || c > u'9') {
        return Invalid;
      }
    }
    return Acceptable;
  }
};

}  // namespace

Ipv4AddressEdit::Ipv4AddressEdit(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(0);
  auto* digits = new FieldDigitsValidator(this);
  // Room for four zeros plus 4 pixels keeps three digits from scrolling in a field.
  const int fieldWidth = fontMetrics().horizontalAdvance("0000") + 4;
  for (int i = 0; i < 4; ++i) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("field%1").arg(i));
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    // One validator, owned by the frame, serves all four fields.
    edit->setValidator(digits);
    edit->setMaxLength(3);
    edit->setFixedWidth(fieldWidth);
    edit->installEventFilter(this);
    // textEdited comes only from typing, so setFields and setText in OnFieldEdited never trigger
    // the clamp or the jump.
    connect(edit, &QLineEdit::textEdited, this, [this, i] { OnFieldEdited(i); });
    fields_[static_cast<std::size_t>(i)] = edit;
    layout->addWidget(edit);
    if (i < 3) {
      auto* dot = new QLabel(QStringLiteral("."), this);
      dot->setObjectName(QStringLiteral("dot"));
      layout->addWidget(dot);
    }
  }
  // Focusing the control itself puts the cursor in the first field.
  setFocusProxy(fields_[0]);
}

Ipv4Fields Ipv4AddressEdit::fields() const {
  Ipv4Fields result;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const QString text = fields_[i]->text();
    if (!text.isEmpty()) {
      // A blank field stays without a value; the min caps any text over 255, e.g. "999" reads as
      // 255.
      result.fields[i] = std::min(255, text.toInt());
    }
  }
  return result;
}

void Ipv4AddressEdit::setFields(const Ipv4Fields& fields) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    fields_[i]->setText(fields.fields[i] ? QString::number(*fields.fields[i]) : QString());
  }
}

void Ipv4AddressEdit::setAddress(int a, int b, int c, int d) {
  // Out-of-range ints wrap modulo 256 in the casts, e.g. 300 becomes 44.
  setFields(Ipv4Fields::FromBytes(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                  static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d)));
}

void Ipv4AddressEdit::clear() {
  for (QLineEdit* edit : fields_) {
    edit->clear();
  }
}

void Ipv4AddressEdit::setPartNames(const QString& nameTemplate) {
  NameParts(fields_, nameTemplate);
}

void Ipv4AddressEdit::OnFieldEdited(int index) {
  QLineEdit* edit = fields_[static_cast<std::size_t>(index)];
  // Typing "400" leaves "255".
  if (edit->text().toInt() > 255) {
    edit->setText(QStringLiteral("255"));
  }
  // The last field has no next field, so a third digit there stays put; selectAll lets the next
  // digits replace the next field's text.
  if (edit->text().size() == 3 && index < 3) {
    QLineEdit* next = fields_[static_cast<std::size_t>(index + 1)];
    next->setFocus();
    next->selectAll();
  }
}

bool Ipv4AddressEdit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) {
    return QFrame::eventFilter(watched, event);
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  for (int i = 0; i < 4; ++i) {
    QLineEdit* edit = fields_[static_cast<std::size_t>(i)];
    if (watched != edit) {
      continue;
    }
    // The key is swallowed even when the focus cannot move, so a dot after an empty field or in
    // the last field does nothing.
    const bool separator = key->key() == Qt::Key_Period || key->key() == Qt::Key_Space;
    if (separator) {
      if (i < 3 && !edit->text().isEmpty()) {
        fields_[static_cast<std::size_t>(i + 1)]->setFocus();
        fields_[static_cast<std::size_t>(i + 1)]->selectAll();
      }
      return true;
    }
    // Consuming the key keeps it from deleting a character in the previous field; end(false) puts
    // the cursor at its end without selecting.
    if (key->key() == Qt::Key_Backspace && edit->text().isEmpty() && i > 0) {
      QLineEdit* previous = fields_[static_cast<std::size_t>(i - 1)];
      previous->setFocus();
      previous->end(false);
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void Ipv4AddressEdit::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // A disabled control shows the window colour behind its fields, as a disabled edit does.
    setBackgroundRole(isEnabled() ? QPalette::Base : QPalette::Window);
  }
  QFrame::changeEvent(event);
}

}  // namespace platform

/*
 * Builds the id-tagged controls that pages are made of and fills in their language-dependent texts
 * from the string table. Pages create controls with the factory functions here, then set texts
 * through SetCaptions and NameAddressParts, which look controls up again by id.
 */
#include "varnex/controls/page_parts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/accessible_names.h"
#include "platform/qt/ipv4_address_edit.h"
#include "varnex/controls/cch_button.h"

namespace varnex::controls {

QLabel* FieldLabel(int id, const QString& text) {
  auto* label = WithId(new QLabel(text), id);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

CCHButton* CommandButton(int id) {
  return WithId(new CCHButton(QString()), id);
}

QLineEdit* TextEdit(int id, int maxChars, std::u16string_view text) {
  auto* edit = WithId(new QLineEdit(), id);
  // A limit of zero or less keeps the line edit's default maximum length.
  if (maxChars > 0) {
    edit->setMaxLength(maxChars);
  }
  // The UTF-16 view is read with its explicit size, so it needs no terminating null.
  edit->setText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  return edit;
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QComboBox* ChoiceList(int id, std::span<const std::string_view> choices, int selected) {
  auto* combo = WithId(new QComboBox(), id);
  for (std::string_view choice : choices) {
    combo->addItem(FromUtf8(choice));
  }
  combo->setCurrentIndex(selected);
  return combo;
}

void SetCaptions(QWidget* page, std::span<const CaptionRow> rows, const PageContext& context) {
  for (const CaptionRow& row : rows) {
    const QString text = context.Text(row.string);
    QWidget* control = FindControl<QWidget>(page, row.control);
    // Name and Description rows go to accessibility properties whatever the control's type;
    // Caption rows set text only on labels, buttons or group boxes and leave any other control
    // unchanged.
    if (row.use == TextUse::Name) {
      platform::SetAccessibleName(control, text);
    } else if (row.use == TextUse::Description) {
      control->setAccessibleDescription(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      group->setTitle(text);
    }
  }
}

void NameAddressParts(QWidget* root, const PageContext& context) {
  for (auto* address : root->findChildren<platform::Ipv4AddressEdit*>()) {
    // The pattern is passed with its %1 and %2 still unfilled, and every address control gets the
    // same one.
    address->setPartNames(context.Text(kAddressPartName));
  }
}

}  // namespace varnex::controls

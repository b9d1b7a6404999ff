#include "varnex/discovery/cdlg_set.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/qt/accessible_names.h"
#include "platform/ui_language.h"
#include "varnex/controls/cch_button.h"
#include "varnex/controls/page_look.h"
#include "varnex/controls/page_parts.h"

namespace varnex::discovery {

using namespace protocol::discovery;
namespace {

using controls::WithId;

constexpr int kSetUpButton = 1101;
constexpr int kCancelButton = 1102;
constexpr int kPasswordNote = 1103;
constexpr int kDeviceIdEdit = 1089;
constexpr int kPasswordEdit = 1100;

// The six rows: label and its text, the field, its typing limit (0: none), where its text
// comes from, and the field's name for screen readers (the labels are abbreviations; the
// discovery list's column headers, or "Password", say what the field holds). The device id field
// is read-only and keeps the printer's id whole (a limit would cut a longer id, and the request
// would then name another printer).
struct FieldRow {
  int label;
  int labelText;
  int field;
  int maxChars;
  std::u16string SetTexts::*text;
  std::optional<PrinterColumn> column;  // none: the password starts empty
  int name;
};
const FieldRow kFieldRows[] = {
    {1090, 200, kDeviceIdEdit, 0, &SetTexts::deviceId, kIdColumn, 195},
    {1091, 201, 1092, 0, &SetTexts::ip, kIpColumn, 196},
    {1093, 202, 1094, 0, &SetTexts::mask, kMaskColumn, 198},
    {1095, 203, 1096, 0, &SetTexts::gateway, kGatewayColumn, 199},
    {1097, 204, 1098, 17, &SetTexts::mac, kMacColumn, 197},
    {1099, 205, kPasswordEdit, 8, &SetTexts::password, std::nullopt, 357},
};

constexpr int kSetUpText = 206;         // "set up"
constexpr int kCancelText = 207;        // "Cancel"
constexpr int kPasswordNoteText = 216;  // "Default password: 60417395, ..."

// Shows a widget's tooltip 5 ms after the mouse comes over it, instead of Qt's usual delay.
class QuickToolTip : public QObject {
 public:
  explicit QuickToolTip(QWidget* target) : QObject(target), target_(target) {
    target->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == target_ && event->type() == QEvent::Enter) {
      QTimer::singleShot(5, this, [this] {
        if (target_->underMouse()) {
          QToolTip::showText(QCursor::pos(), target_->toolTip(), target_);
        }
      });
    }
    return false;
  }

 private:
  QWidget* target_;
};

}  // namespace

QString PasswordToolTip() {
  return platform::LanguageFromLocale() == platform::UiLanguage::Chinese
             ? QStringLiteral("默认密码:60417395")
             : QStringLiteral("default:60417395");
}

CDlgSet::CDlgSet(controls::PageContext& context, const PrinterRow& printer,
                 DiscoveryEndpoint& endpoint, QWidget* parent)
    : QDialog(parent), context_(context), endpoint_(endpoint) {
  setWindowTitle(QStringLiteral("SET"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  layout->addLayout(grid);
  int line = 0;
  for (const FieldRow& row : kFieldRows) {
    auto* edit = controls::TextEdit(row.field, row.maxChars);
    if (row.column) {
      edit->setText(QString::fromStdString(printer[*row.column]));
    }
    QLabel* label = controls::FieldLabel(row.label, context_.Text(row.labelText));
    platform::NameAfter(edit, label);
    platform::SetAccessibleName(edit, context_.Text(row.name));
    grid->addWidget(label, line, 0);
    grid->addWidget(edit, line, 1);
    ++line;
  }
  Field(kDeviceIdEdit)->setReadOnly(true);
  QLineEdit* password = Field(kPasswordEdit);
  password->setEchoMode(QLineEdit::Password);
  password->setToolTip(PasswordToolTip());
  new QuickToolTip(password);
  grid->setColumnMinimumWidth(
      1, fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")) + 40);

  auto* note = WithId(new QLabel(context_.Text(kPasswordNoteText)), kPasswordNote);
  note->setWordWrap(true);
  auto* setUp = WithId(new controls::CCHButton(context_.Text(kSetUpText)), kSetUpButton);
  auto* cancel = WithId(new controls::CCHButton(context_.Text(kCancelText)), kCancelButton);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  buttons->addWidget(setUp);
  buttons->addWidget(cancel);
  buttons->addStretch(1);

  layout->addWidget(note);
  layout->addLayout(buttons);
  controls::ApplyPageLook(this);
  controls::MarkWarningNote(note);
  // The read-only id sits on the page colour, as a field that cannot be typed into.
  QLineEdit* id = Field(kDeviceIdEdit);
  QPalette idLook = id->palette();
  idLook.setColor(QPalette::Base, controls::kPageBackground);
  id->setPalette(idLook);

  connect(setUp, &QPushButton::clicked, this, &CDlgSet::OnSetUp);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* CDlgSet::Field(int id) const {
  return controls::FindControl<QLineEdit>(this, id);
}

SetTexts CDlgSet::texts() const {
  SetTexts texts;
  for (const FieldRow& row : kFieldRows) {
    texts.*row.text = Field(row.field)->text().toStdU16String();
  }
  return texts;
}

void CDlgSet::OnSetUp() {
  const SetRequestOutcome outcome = BuildSetRequest(texts());
  if (outcome.IsRefused()) {
    context_.ShowMessage(this, outcome.messageId != 0 ? context_.Text(outcome.messageId)
                                                      : controls::FromUtf8(outcome.messageText));
    return;
  }
  endpoint_.Send(outcome.request);
  accept();
}

}  // namespace varnex::discovery

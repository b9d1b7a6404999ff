/*
 * A dialog with one grid line per entry of SelfTestFields(): a label, a line edit preset with the
 * row's default text and held to its character limit, and a set button. Pressing a row's button
 * runs OnSet for that row. OnSet reads the row's edit and has BuildSelfTestText turn it into
 * either a refusal or a list of sends. A refusal shows its message and sends nothing; otherwise
 * the sends go to the context's printer in order.
 */
#include "varnex/maintenance/cdlg_self_test.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <string_view>

#include "platform/qt/accessible_names.h"
#include "varnex/controls/cch_button.h"
#include "varnex/controls/page_look.h"
#include "varnex/controls/page_parts.h"
#include "varnex/controls/page_press.h"

namespace varnex::maintenance {
namespace {

QString FromUtf16(std::u16string_view text) {
  // Qt is given the length explicitly, so the view does not need a terminator.
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

using controls::WithId;

}  // namespace

CDlgSelfTest::CDlgSelfTest(controls::PageContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setWindowTitle(QStringLiteral("SelfTest"));
  auto* grid = new QGridLayout(this);
  int line = 0;
  for (const SelfTestFieldRow& row : SelfTestFields()) {
    auto* label = WithId(new QLabel(FromUtf16(row.label)), row.labelId);
    grid->addWidget(label, line, 0);
    auto* edit = WithId(new QLineEdit(FromUtf16(row.defaultText)), row.editId);
    edit->setMaxLength(static_cast<int>(row.characterLimit));
    grid->addWidget(edit, line, 1);
    auto* button = WithId(new controls::CCHButton(FromUtf16(kSetButtonCaption)), row.buttonId);
    grid->addWidget(button, line, 2);
    // Five buttons read "设置": each is described by the field it sets.
    platform::NameAfter(edit, label);
    platform::DescribeBy(button, label);
    controls::OnPress(this, row.buttonId, context_, [this, &row] { OnSet(row); });
    ++line;
  }
  // Wide enough for a full 30-character header.
  grid->setColumnMinimumWidth(
      1, fontMetrics().horizontalAdvance(QStringLiteral("RX-42K Thermal Printer 0123456")));
  // With SetFixedSize the dialog takes exactly the layout's size hint, so the user cannot resize
  // it.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  controls::ApplyPageLook(this);
}

void CDlgSelfTest::OnSet(const SelfTestFieldRow& row) {
  // The edit is found by the id it was tagged with in the constructor.
  const QLineEdit* edit = controls::FindControl<QLineEdit>(this, row.editId);
  const SelfTestOutcome outcome = BuildSelfTestText(row.field, edit->text().toStdU16String());
  if (outcome.IsRefused()) {
    // A refused text sends nothing; the outcome's message id is shown instead.
    context_.ShowMessage(this, *outcome.refusalMessageId);
    return;
  }
  // This is reached only when building succeeded, and the whole list goes out as one ordered
  // batch.
  context_.printer.SendInOrder(outcome.sends);
}

}  // namespace varnex::maintenance

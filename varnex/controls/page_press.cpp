#include "varnex/controls/page_press.h"

#include "varnex/controls/page_parts.h"

namespace varnex::controls {

namespace {

// "Chinese text conversion (GBK) is not available on this system..."
constexpr int kGbkUnavailableText = 308;

}  // namespace

QString RefusalText(const protocol::Outcome& outcome, const PageContext& context) {
  if (outcome.refusalTextId == 0) {
    return FromUtf8(outcome.refusal);
  }
  // One pass over the text, so an argument that itself holds "%1" is never replaced again.
  const QString pattern = context.Text(outcome.refusalTextId);
  QString text;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const qsizetype index = i + 1 < pattern.size() ? pattern[i + 1].digitValue() - 1 : -1;
    if (pattern[i] == u'%' && index >= 0 &&
        index < static_cast<qsizetype>(outcome.refusalArgs.size())) {
      text += FromUtf8(outcome.refusalArgs[static_cast<std::size_t>(index)]);
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

bool CarryOut(const protocol::Outcome& outcome, PageContext& context, QWidget* owner) {
  if (outcome.IsRefused()) {
    context.ShowMessage(owner, RefusalText(outcome, context));
    return false;
  }
  return context.printer.SendInOrder(outcome.sends);
}

void ShowGbkUnavailable(PageContext& context, QWidget* owner) {
  context.ShowMessage(owner, kGbkUnavailableText);
}

}  // namespace varnex::controls

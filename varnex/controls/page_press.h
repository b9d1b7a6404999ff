#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/gbk.h"
#include "protocol/outcome.h"
#include "varnex/controls/page_context.h"

namespace varnex::controls {

// The text of an outcome's refusal in the current language.
QString RefusalText(const protocol::Outcome& outcome, const PageContext& context);

// Shows the outcome's refusal, or sends its byte sequences in order (stopping at the first that
// does not go out). Returns whether every byte sequence went out.
bool CarryOut(const protocol::Outcome& outcome, PageContext& context, QWidget* owner);

// Tells the user that texts cannot be converted to code page 936 on this system.
void ShowGbkUnavailable(PageContext& context, QWidget* owner);

// Connects the click of the button with this id below `page` to `handler`. A handler that
// converts text on a system without the code page 936 converter shows a message instead of
// ending the program; it has sent nothing by then, as every byte sequence is built before
// anything goes out.
template <typename Handler>
void OnPress(QWidget* page, int id, PageContext& context, Handler handler) {
  QObject::connect(FindControl<QPushButton>(page, id), &QPushButton::clicked, page,
                   [page, &context, handler] {
                     try {
                       handler();
                     } catch (const platform::GbkUnavailable&) {
                       ShowGbkUnavailable(context, page);
                     }
                   });
}

}  // namespace varnex::controls

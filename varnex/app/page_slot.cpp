/*
 * Builds a slot's page through its factory on the first page() call and, until then, reports the
 * reserved room as its size hint and asks for no minimum size.
 */
#include "varnex/app/page_slot.h"

#include <QVBoxLayout>

namespace varnex::app {

PageSlot::PageSlot(PageFactory factory, ReservedSize reserved, QWidget* parent)
    : QWidget(parent), factory_(std::move(factory)), reserved_(std::move(reserved)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

controls::TabPage* PageSlot::page() {
  if (page_ != nullptr) {
    return page_;
  }
  page_ = factory_(this);
  layout()->addWidget(page_);
  // A child added to a slot that is already visible is not shown by itself, so it is shown here.
  if (isVisible()) {
    page_->show();  // at once, not after the next paint
  }
  // The size hint now comes from the page's layout instead of the reserved room, so the layout
  // must ask again.
  updateGeometry();
  return page_;
}

QSize PageSlot::sizeHint() const {
  return page_ != nullptr ? QWidget::sizeHint() : reserved_();
}

QSize PageSlot::minimumSizeHint() const {
  return page_ != nullptr ? QWidget::minimumSizeHint() : QSize(0, 0);
}

}  // namespace varnex::app

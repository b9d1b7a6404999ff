#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

#include "varnex/controls/page_context.h"

namespace varnex::app {

// One tab of the main window. Its page is built the first time it is needed (its tab is chosen
// or the page is asked for), so that start-up builds only the page shown first. Until then the
// slot asks for the room the window keeps for its pages, so the window has its final size from
// the first paint and does not change when a page is built.
class PageSlot : public QWidget {
  Q_OBJECT

 public:
  using PageFactory = std::function<controls::TabPage*(QWidget* parent)>;
  using ReservedSize = std::function<QSize()>;

  PageSlot(PageFactory factory, ReservedSize reserved, QWidget* parent = nullptr);

  // The page, built now if it has not been yet.
  controls::TabPage* page();
  // The page if it has been built, else null.
  controls::TabPage* builtPage() const { return page_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  PageFactory factory_;
  ReservedSize reserved_;
  controls::TabPage* page_ = nullptr;
};

}  // namespace varnex::app

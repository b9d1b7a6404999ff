/*
 * Gives a page its colour scheme by walking its child widgets: the page background, the text of
 * static labels and the text of edit fields. Labels and line edits inside an IPv4 address control
 * keep their own colours, and a label flagged by MarkWarningNote keeps its warning colour. As a
 * result, ApplyPageLook can run again after notes have been marked.
 */
#include "varnex/controls/page_look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/qt/ipv4_address_edit.h"

namespace varnex::controls {
namespace {

// Changes one role on a copy of the widget's palette, so its other roles keep their values.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// Marks a note that keeps its red text when the page look is applied again.
constexpr const char* kWarningNoteProperty = "warningNote";

// Checks every ancestor, not only the direct parent, because the address control's parts may sit
// deeper inside it.
bool InsideAddressControl(const QWidget* widget) {
  for (const QWidget* parent = widget->parentWidget(); parent != nullptr;
       parent = parent->parentWidget()) {
    if (qobject_cast<const platform::Ipv4AddressEdit*>(parent) != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace

void ApplyPageLook(QWidget* page) {
  // Without auto-fill the Window colour set below would not be painted behind the page.
  page->setAutoFillBackground(true);
  SetColour(page, QPalette::Window, kPageBackground);
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (!InsideAddressControl(label) && !label->property(kWarningNoteProperty).toBool()) {
      SetColour(label, QPalette::WindowText, kStaticText);
    }
  }
  for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
    if (!InsideAddressControl(edit)) {
      SetColour(edit, QPalette::Text, kEditText);
    }
  }
  // Plain text edits get the edit colour with no address-control check.
  for (QPlainTextEdit* edit : page->findChildren<QPlainTextEdit*>()) {
    SetColour(edit, QPalette::Text, kEditText);
  }
}

void MarkWarningNote(QLabel* note) {
  note->setProperty(kWarningNoteProperty, true);
  SetColour(note, QPalette::WindowText, kWarningText);
}

}  // namespace varnex::controls

#pragma once

#include <QString>
#include <QWidget>
#include <iterator>
#include <span>

namespace platform {

// What a screen reader says for a control comes from the accessible name Qt reports for it:
// the control's accessible name, else the text of the label whose buddy it is. The helpers here
// give every input control such a name from the caption that stands beside it.

// Qt reports a drop-down list by its current entry on this desktop ("ASCII", with no word of
// what the list sets). This makes every drop-down list of the process report its accessible
// name, or its buddy label's text, instead, and its entry as its value. Takes effect once per
// process; the helpers below call it, and a program calls it before it builds a window so that no
// list is ever read before.
void NameListsByCaption();

// Names `control` after `caption`, which stands beside it: a label becomes its buddy (its text
// is the name, and a shortcut in it moves the focus to the control); the text of any other
// caption (a button, a group box) becomes the control's accessible name. A caption whose text
// follows the language is named after again once the text has changed.
void NameAfter(QWidget* control, const QWidget* caption);

// Gives `control` this accessible name (a drop-down list with an editable entry gives it to its
// edit as well).
void SetAccessibleName(QWidget* control, const QString& name);

// Describes a button whose caption does not say what it acts on ("Setting", "MODIFY", an
// icon) by the caption of what it acts on: a label, a group box or a button.
void DescribeBy(QWidget* button, const QWidget* caption);

// A caption's text as it reads in a name: without the blanks around it, the colon that ends it
// and the "&" of a shortcut.
QString CaptionText(const QWidget* caption);

// Names a row of edits that hold the parts of one value (the six parts of a MAC address, say)
// from a template with %1 for the part's number and %2 for the number of parts, e.g.
// "MAC address, part %1 of %2".
template <typename Parts>
void NameParts(const Parts& parts, const QString& nameTemplate) {
  const int count = static_cast<int>(std::size(parts));
  int number = 0;
  for (QWidget* part : parts) {
    part->setAccessibleName(nameTemplate.arg(++number).arg(count));
  }
}

// Controls found by id below a root: the control and the caption it is named or described by.
struct CaptionPair {
  int control;
  int caption;
};
void NameAfter(QWidget* root, std::span<const CaptionPair> pairs);
void DescribeBy(QWidget* root, std::span<const CaptionPair> pairs);

// Sets the order of the Tab key through these controls, in this order. A control laid out in
// parts (an address control, a group box) stands for its parts in the order of its layout;
// controls that the Tab key does not stop at are passed over.
void OrderTabs(std::span<QWidget* const> controls);

// Sets the order of the Tab key through the controls below `root` to the reading order of its
// layout: a grid row by row, each row from left to right (a cell spanning rows is read in its
// first row); box layouts, group boxes and nested widgets in their order.
void OrderTabsByLayout(QWidget* root);

}  // namespace platform

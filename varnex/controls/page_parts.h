#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "platform/qt/control_id.h"
#include "varnex/controls/page_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace varnex::controls {

class CCHButton;

using platform::WithId;

// The controls the pages are built from, each named by its id.
// A field label, right-aligned so the captions line up in front of their controls.
QLabel* FieldLabel(int id, const QString& text = QString());
// A command button; its caption is set with the page's other captions.
controls::CCHButton* CommandButton(int id);
// A line edit that takes at most `maxChars` characters (0: no limit), showing `text`.
QLineEdit* TextEdit(int id, int maxChars, std::u16string_view text = {});
// A drop-down list (not editable) with these entries (UTF-8) and entry `selected` chosen
// (-1: nothing selected).
QComboBox* ChoiceList(int id, std::span<const std::string_view> choices, int selected = -1);

// A UTF-8 text of the command tables as a QString.
QString FromUtf8(std::string_view text);

// How a page uses a string-table text: as the caption a control shows, or for a screen reader,
// as the accessible name of a control with no caption beside it, or as the description of a
// button whose caption does not say what it acts on.
enum class TextUse { Caption, Name, Description };

// One language-dependent text of a page: the control's id, the string-table id of its text and
// what the text is for.
struct CaptionRow {
  int control;
  int string;
  TextUse use = TextUse::Caption;
};

// Sets each listed control's text (label text, button text, group box title, accessible name or
// description) from the string table in the current language.
void SetCaptions(QWidget* page, std::span<const CaptionRow> rows, const PageContext& context);

// "IP address, part %1 of %2": the name of each field of an address control.
inline constexpr int kAddressPartName = 350;

// Names the fields of every address control below `root` in the current language.
void NameAddressParts(QWidget* root, const PageContext& context);

}  // namespace varnex::controls

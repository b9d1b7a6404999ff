/*
 * Picks the ANSI code page from the UI language and converts text into it, GBK through its own
 * encoder and Windows-1252 through iconv's CP1252.
 */
#include "platform/ansi_code_page.h"

#include "platform/gbk.h"

namespace platform {

AnsiCodePage AnsiCodePageFor(UiLanguage language) {
  return language == UiLanguage::Chinese ? AnsiCodePage::Cp936 : AnsiCodePage::Windows1252;
}

std::vector<std::uint8_t> ToAnsi(std::u16string_view text, AnsiCodePage page) {
  return page == AnsiCodePage::Cp936 ? ToGbk(text) : ToCodeSet(text, "CP1252");
}

}  // namespace platform

// send, send --list and logo: one printer, one setting (or the logo's command).
#include <array>
#include <filesystem>
#include <ostream>
#include <variant>

#include "cli/commands.h"
#include "cli/delivery.h"
#include "cli/json_text.h"
#include "cli/setting_catalogue.h"
#include "cli/usage_error.h"
#include "cli/window_texts.h"
#include "protocol/logo/logo_raster.h"
#include "protocol/logo/nv_logo_commands.h"

namespace cli {
namespace {

namespace logo = protocol::logo;

// Writes the catalogue either as one JSON document or as tab-separated lines of name, caption and
// then the value hint (typed settings) or the choices joined by " | ".
void ListSettings(const Request& request, std::ostream& out) {
  if (request.json) {
    Json settings = Json::array();
    for (const Setting& setting : Settings()) {
      Json entry{{"name", setting.name}, {"caption", setting.caption}};
      if (setting.choices.empty()) {
        entry["value"] = setting.valueHint;
      } else {
        entry["choices"] = setting.choices;
      }
      // The per_printer member is written only for settings that set it; the others omit it.
      if (setting.perPrinter) {
        entry["per_printer"] = true;
      }
      settings.push_back(std::move(entry));
    }
    WriteJson(out, Json{{"command", "send --list"}, {"settings", std::move(settings)}});
    return;
  }
  for (const Setting& setting : Settings()) {
    out << setting.name << "\t" << setting.caption << "\t";
    if (setting.choices.empty()) {
      out << setting.valueHint;
    }
    for (std::size_t i = 0; i < setting.choices.size(); ++i) {
      out << (i == 0 ? "" : " | ") << setting.choices[i];
    }
    out << "\n";
  }
}

// Carries the command word and the request's port, baud, dry-run and JSON options into the
// delivery.
Delivery DeliveryOf(const std::string& command, const Request& request) {
  return Delivery{command, request.port, request.baud, request.dryRun, request.json};
}

// A word of the command line and the choice of the dialog it stands for.
template <typename Choice>
struct Word {
  std::string_view word;
  Choice choice;
};

// The dialog's paper radios, by their captions, and its four print sizes.
constexpr std::array<Word<logo::LogoPaper>, 2> kPapers{{
    {"POS58", logo::LogoPaper::Pos58},
    {"POS80", logo::LogoPaper::Pos80},
}};
constexpr std::array<Word<logo::LogoZoom>, 4> kSizes{{
    {"normal", logo::LogoZoom::Normal},
    {"double-width", logo::LogoZoom::DoubleWidth},
    {"double-height", logo::LogoZoom::DoubleHeight},
    {"double-width-height", logo::LogoZoom::DoubleWidthHeight},
}};

// Returns the row whose word equals the text exactly, and case counts. Otherwise it throws a
// UsageError that lists every word: --paper POS100 gives "--paper expects one of POS58, POS80, not
// "POS100"".
template <typename Row, std::size_t N>
const Row& Lookup(const std::array<Row, N>& table, const std::string& text,
                  const std::string& option) {
  std::string words;
  for (const Row& row : table) {
    if (row.word == text) {
      return row;
    }
    words += (words.empty() ? "" : ", ") + std::string(row.word);
  }
  throw UsageError(option + " expects one of " + words + ", not \"" + text + "\"");
}

// The download bytes of the picture; a picture the dialog refuses is a UsageError with the
// dialog's message.
protocol::Bytes DownloadBytes(const std::string& picture, logo::LogoPaper paper) {
  const logo::LogoResult result = logo::BuildLogoRaster(std::filesystem::path(picture), paper);
  // File errors are passed on as they are. Other refusals become "PICTURE: " followed by the
  // window's message for the failure's id.
  if (const auto* failure = std::get_if<logo::LogoFailure>(&result)) {
    if (failure->IsFileError()) {
      throw UsageError(failure->fileError);
    }
    std::string message = picture + ": " + WindowText(failure->messageId);
    if (failure->messageId == logo::kMsgUnsupportedBitmap) {
      message += " (1-, 8- and 24-bit uncompressed BMP files are read)";
    }
    throw UsageError(message);
  }
  // Only a successful raster reaches this line, so the get cannot throw.
  return logo::NvLogoDownloadCommand(std::get<logo::LogoRaster>(result));
}

}  // namespace

int RunSend(const Request& request, std::ostream& out, std::ostream& err) {
  if (request.list) {
    ListSettings(request, out);
    return kExitSuccess;
  }
  // Both words are needed unless --list was given; a missing one is a usage error before any
  // lookup.
  if (!request.setting || !request.value) {
    throw UsageError("send needs a SETTING and its VALUE");
  }
  const std::string& name = *request.setting;
  const Setting* setting = FindSetting(name);
  if (setting == nullptr) {
    throw UsageError("unknown setting \"" + Utf8Safe(name) +
                     "\" (printer-setting send --list shows them)");
  }
  // A refused value (not a choice, or a malformed typed value) stops here, so nothing is
  // delivered.
  Built built = BuildSetting(*setting, *request.value);
  if (!built.error.empty()) {
    throw UsageError(built.error);
  }
  // One ProfileSetting: the catalogue name, the value in the spelling BuildSetting settled on, and
  // its bytes.
  return Deliver(DeliveryOf("send", request),
                 {{setting->name, built.value, std::move(built.bytes), {}}}, out, err);
}

int RunLogo(const std::string& action, const Request& request, std::ostream& out,
            std::ostream& err) {
  // The setting name is "logo." plus the action, e.g. "logo.print"; the value stays empty for a
  // clear.
  ProfileSetting command{"logo." + action, {}, {}, {}};
  if (action == "download") {
    command.value = request.picture;
    // An unknown --paper throws before the picture is read.
    command.bytes =
        DownloadBytes(request.picture, Lookup(kPapers, request.paper, "--paper").choice);
  } else if (action == "print") {
    command.value = request.size;
    command.bytes = logo::NvLogoPrintCommand(Lookup(kSizes, request.size, "--size").choice);
  } else {
    command.bytes = logo::NvLogoClearCommand();
  }
  return Deliver(DeliveryOf("logo " + action, request), {command}, out, err);
}

}  // namespace cli

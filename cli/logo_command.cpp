/*
 * Runs `logo download`, `logo print` and `logo clear`. It checks the command words and options,
 * chooses the paper and print size from the word tables, and builds the bytes. Download builds a
 * raster from a picture file, print prints at a size, and clear takes no value. The bytes then go
 * to Deliver, which handles `--dry-run`, `--port` and `--baud`. A usage or picture problem is
 * returned through Usage before anything is delivered.
 */
#include "cli/logo_command.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

#include "cli/arguments.h"
#include "cli/window_texts.h"
#include "protocol/logo/logo_raster.h"
#include "protocol/logo/nv_logo_commands.h"

namespace cli {
namespace {

namespace logo = protocol::logo;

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
// The first entry of each table is the default when its option is absent.
constexpr std::array<Word<logo::LogoZoom>, 4> kSizes{{
    {"normal", logo::LogoZoom::Normal},
    {"double-width", logo::LogoZoom::DoubleWidth},
    {"double-height", logo::LogoZoom::DoubleHeight},
    {"double-width-height", logo::LogoZoom::DoubleWidthHeight},
}};

// The entry of `table` whose word is `text`; the first entry when the option is not given.
template <typename Row, std::size_t N>
const Row* Lookup(const std::array<Row, N>& table, const Words& words, const std::string& option) {
  // A given option must match a word exactly. A value that matches no entry gives null, which
  // RunLogo reports by listing the accepted words.
  const auto given = words.options.find(option);
  if (given == words.options.end()) {
    return &table.front();
  }
  for (const Row& row : table) {
    if (row.word == given->second) {
      return &row;
    }
  }
  return nullptr;
}

// Joins the table's words with ", ", for example "POS58, POS80".
template <typename Row, std::size_t N>
std::string WordsOf(const std::array<Row, N>& table) {
  std::string words;
  for (const Row& row : table) {
    words += (words.empty() ? "" : ", ") + std::string(row.word);
  }
  return words;
}

// The download bytes of the picture, or the dialog's message when it refuses the picture.
std::variant<protocol::Bytes, std::string> DownloadBytes(const std::string& picture,
                                                         logo::LogoPaper paper) {
  const logo::LogoResult result = logo::BuildLogoRaster(std::filesystem::path(picture), paper);
  if (const auto* failure = std::get_if<logo::LogoFailure>(&result)) {
    // A file error is shown as it is. A picture the builder refuses gets its string-table message
    // after the path.
    return failure->IsFileError() ? failure->fileError
                                  : picture + ": " + WindowText(failure->messageId);
  }
  return logo::NvLogoDownloadCommand(std::get<logo::LogoRaster>(result));
}

}  // namespace

int RunLogo(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Words words =
      SplitWords(arguments, 2, {"--dry-run"}, {"--port", "--baud", "--paper", "--size"});
  // Errors from splitting the words are reported before the action is checked.
  if (!words.error.empty()) {
    return Usage(err, words.error);
  }
  const std::string action = arguments.size() > 1 ? arguments[1] : "";
  // Only download takes a positional word, the picture.
  const std::size_t pictures = action == "download" ? 1 : 0;
  if (action != "download" && action != "print" && action != "clear") {
    return Usage(err, "logo needs download, print or clear");
  }
  if (words.positional.size() != pictures) {
    return Usage(err, pictures == 1 ? "logo download needs one PICTURE.bmp"
                                    : "logo " + action + " takes no further words");
  }
  // Each option is accepted only by the action that uses it. The other action's default is looked
  // up below but never used.
  if ((words.Has("--paper") && action != "download") ||
      (words.Has("--size") && action != "print")) {
    return Usage(err, "--paper belongs to logo download, --size to logo print");
  }
  const auto* paper = Lookup(kPapers, words, "--paper");
  const auto* size = Lookup(kSizes, words, "--size");
  if (paper == nullptr || size == nullptr) {
    return Usage(err, paper == nullptr ? "--paper expects one of " + WordsOf(kPapers)
                                       : "--size expects one of " + WordsOf(kSizes));
  }
  protocol::Bytes bytes;
  if (action == "download") {
    auto built = DownloadBytes(words.positional[0], paper->choice);
    if (const auto* refusal = std::get_if<std::string>(&built)) {
      return Usage(err, *refusal);
    }
    bytes = std::move(std::get<protocol::Bytes>(built));
  } else {
    // Print sends the chosen size. Clear needs no choice.
    bytes = action == "print" ? logo::NvLogoPrintCommand(size->choice) : logo::NvLogoClearCommand();
  }
  // The action's name labels the delivery, and the parsed words carry the dry-run and port options
  // to it.
  return Deliver("logo " + action, words, bytes, out, err);
}

}  // namespace cli

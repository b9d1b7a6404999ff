// The label page's size and model texts and the unit conversions: a paper size goes out only as
// positive whole millimetres; a refusal sends nothing.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "protocol/label/model_text.h"
#include "protocol/label/paper_size.h"
#include "protocol/label/unit_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace protocol::label;
  using protocol::Outcome;
  fuzz::FuzzInput input(data, size);
  // The first byte picks the unit by its low bit: even gives millimetres, odd inches, and an empty
  // input reads 0, so millimetres.
  const Unit unit = input.Byte() % 2 == 0 ? Unit::Millimetres : Unit::Inches;
  // Each text ends at a 0x0000 pair, so the texts come as width, height, model; once the input
  // runs out, the later ones are empty.
  const std::u16string width = input.Text16();
  const std::u16string height = input.Text16();
  const std::u16string model = input.Text16();

  const Outcome paper = BuildPaperSize(width, height, unit);
  // A refusal must send nothing, and an acceptance must send something.
  if (paper.IsRefused() != paper.sends.empty()) {
    std::abort();
  }
  if (!paper.IsRefused()) {
    const std::string command(paper.sends[0].begin(), paper.sends[0].end());
    // The first command must start with "SIZE " and hold no minus sign and no zero side; for
    // example "SIZE 100 mm,0 mm" matches ",0 " and aborts.
    if (command.rfind("SIZE ", 0) != 0 || command.find('-') != std::string::npos ||
        command.find("SIZE 0 ") != std::string::npos || command.find(",0 ") != std::string::npos) {
      std::abort();
    }
  }
  const Outcome modelOutcome = BuildModelText(model);
  if (modelOutcome.IsRefused() != modelOutcome.sends.empty()) {
    std::abort();
  }
  // Converts the same texts into the other unit; the result is not checked, so only a crash counts
  // here.
  ConvertPaperSizeTexts({width, height}, unit,
                        unit == Unit::Inches ? Unit::Millimetres : Unit::Inches);
  return 0;
}

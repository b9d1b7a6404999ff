// The receipt page's text readers: the print box in both modes and the USB id texts. A refusal
// sends nothing; an accepted hex text gives half as many bytes as it has digits at most.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "varnex/receipt/free_text.h"
#include "varnex/receipt/hex_reader.h"
#include "varnex/receipt/usb_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnex::receipt;
  fuzz::FuzzInput input(data, size);
  const std::string idText = input.Text();
  const std::u16string box = input.Text16();

  const auto id = UsbIdValueBytes(idText);
  const Outcome product = BuildUsbProductId(idText);
  if (id.has_value() == product.IsRefused() || (product.IsRefused() && !product.sends.empty())) {
    std::abort();
  }
  const auto hex = ReadHexBytes(box);
  if (const auto* bytes = std::get_if<Bytes>(&hex); bytes && bytes->size() > box.size() / 2) {
    std::abort();
  }
  for (const bool hexMode : {true, false}) {
    const Outcome printed = BuildPrintBox(box, hexMode);
    if (printed.IsRefused() != printed.sends.empty()) {
      std::abort();
    }
  }
  return 0;
}

// The discovery page's datagram handling and the set dialog's text parsers: a stream of
// datagrams is applied to a list as the page applies it, and any six texts build a request or a
// refusal. Nothing is read outside a datagram, and a request is always 41 bytes.
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "protocol/discovery/datagram_rules.h"
#include "varnex/discovery/set_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace protocol::discovery;
  using namespace varnex::discovery;
  fuzz::FuzzInput input(data, size);
  SetTexts texts{input.Text16(), input.Text16(), input.Text16(),
                 input.Text16(), input.Text16(), input.Text16()};
  const SetRequestOutcome request = BuildSetRequest(texts);
  if (!request.IsRefused() && request.request.size() != 41) {
    std::abort();
  }

  PrinterList list;
  std::optional<std::size_t> chosen;
  const std::vector<std::uint8_t> rest = input.Rest();
  std::size_t pos = 0;
  while (pos < rest.size()) {
    // One byte gives the datagram's length and whether a row is chosen.
    const std::uint8_t head = rest[pos++];
    const std::size_t length = std::min<std::size_t>(rest.size() - pos, head & 0x3F);
    chosen = (head & 0x40) != 0 && list.size() > 0 ? std::optional(head % list.size()) : chosen;
    const Reaction reaction = React(std::span(rest.data() + pos, length), list, chosen);
    pos += length;
    if (reaction.action == Action::AppendRow) {
      list.Append(reaction.row);
    } else if (reaction.action == Action::ReplaceChosenRow) {
      if (!chosen || reaction.index != *chosen || reaction.index >= list.size()) {
        std::abort();
      }
      list.Replace(reaction.index, reaction.row);
    }
  }
  return 0;
}

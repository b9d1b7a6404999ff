/*
 * Splits the printer's network answer into its four fields. The answer is first copied into a
 * zeroed 18-byte buffer, so a short answer leaves its missing trailing fields at zero and a longer
 * one is cut at 18 bytes.
 */
#include "protocol/network_parameters.h"

#include <algorithm>

namespace protocol {

NetworkParameters ReadNetworkAnswer(std::span<const std::uint8_t> answer) {
  std::array<std::uint8_t, kNetworkAnswerSize> full{};
  std::copy_n(answer.begin(), std::min(answer.size(), full.size()), full.begin());
  NetworkParameters parameters;
  std::copy_n(full.begin(), 4, parameters.ip.begin());
  std::copy_n(full.begin() + 4, 4, parameters.subnetMask.begin());
  std::copy_n(full.begin() + 8, 4, parameters.gateway.begin());
  std::copy_n(full.begin() + 12, 6, parameters.mac.begin());
  return parameters;
}

}  // namespace protocol

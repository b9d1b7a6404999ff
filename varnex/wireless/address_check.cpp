/*
 * Checks the four-field address controls. A table maps each AddressKind to its message ids.
 * CheckAddressFilled picks the empty or incomplete message, and CheckWiredAddress adds an all-ones
 * test for the kinds that have an incorrect message.
 */
#include "varnex/wireless/address_check.h"

#include <algorithm>
#include <array>

namespace varnex::wireless {
namespace {

// The messages of each address control; the subnet mask has no "incorrect" message.
struct AddressMessages {
  AddressKind kind;
  int empty;
  int incomplete;
  std::optional<int> incorrect;
};

constexpr std::array<AddressMessages, 3> kAddressMessages{{
    {AddressKind::IpAddress, kIpAddressEmpty, kIpAddressIncomplete, kIpAddressIncorrect},
    {AddressKind::Gateway, kGatewayEmpty, kGatewayIncomplete, kGatewayIncorrect},
    {AddressKind::SubnetMask, kSubnetMaskEmpty, kSubnetMaskIncomplete, std::nullopt},
}};

// Searches the three-row table in order; each AddressKind listed there has exactly one row.
const AddressMessages& MessagesFor(AddressKind kind) {
  return *std::find_if(kAddressMessages.begin(), kAddressMessages.end(),
                       [kind](const AddressMessages& row) { return row.kind == kind; });
}

// A blank field is an empty optional, which never equals 255, so only four filled fields of 255
// count as all ones.
bool IsAllOnes(const platform::Ipv4Fields& fields) {
  return std::all_of(fields.fields.begin(), fields.fields.end(),
                     [](const std::optional<int>& field) { return field == 255; });
}

}  // namespace

std::optional<Message> CheckAddressFilled(AddressKind kind, const platform::Ipv4Fields& fields) {
  const AddressMessages& messages = MessagesFor(kind);
  // Blankness is tested first, so a control with no field filled gets the empty message rather
  // than the incomplete one.
  if (fields.IsBlank()) {
    return Message::FromTable(messages.empty);
  }
  if (!fields.IsComplete()) {
    return Message::FromTable(messages.incomplete);
  }
  return std::nullopt;
}

std::optional<Message> CheckWiredAddress(AddressKind kind, const platform::Ipv4Fields& fields) {
  if (auto problem = CheckAddressFilled(kind, fields)) {
    return problem;
  }
  const AddressMessages& messages = MessagesFor(kind);
  if (messages.incorrect && IsAllOnes(fields)) {
    return Message::FromTable(*messages.incorrect);
  }
  return std::nullopt;
}

}  // namespace varnex::wireless

#pragma once

#include <string>
#include <string_view>

#include "protocol/discovery/discovery_frame.h"

namespace varnex::discovery {

using protocol::discovery::Bytes;

// String-table ids of the set dialog's messages.
enum SetMessage : int {
  kIpEmpty = 211,         // "IP address cannot be empty!"
  kMaskEmpty = 212,       // "Mask cannot be empty!"
  kGatewayEmpty = 213,    // "Gateway cannot be empty!"
  kMacEmpty = 214,        // "Mac address cannot be empty!"
  kPasswordEmpty = 215,   // "password can not be blank!"
  kIpInvalid = 320,       // the IP address is not four octets 0 to 255
  kMaskInvalid = 321,     // the same for the subnet mask
  kGatewayInvalid = 322,  // the same for the gateway
  kMacInvalid = 323,      // the MAC is not six groups of one or two hexadecimal digits
};

// The message of an empty device id, held in code: the same in both languages.
inline constexpr std::string_view kDeviceIdEmpty = "ID";

// The six texts of the set dialog, as typed.
struct SetTexts {
  std::u16string deviceId;
  std::u16string ip;
  std::u16string mask;
  std::u16string gateway;
  std::u16string mac;
  std::u16string password;
};

// What pressing "set up" does: the 41-byte set request, or the message shown instead (a string
// table id, or a text held in code when the id is 0).
struct SetRequestOutcome {
  Bytes request;
  int messageId = 0;
  std::string_view messageText{};

  bool IsRefused() const { return request.empty(); }
};

// Builds the set request from the dialog's texts. Each text must be non-empty (checked in the
// order device id, IP, mask, gateway, MAC, password); then the IP, mask and gateway must be
// dotted addresses and the MAC six hexadecimal groups (ReadAddressText, ReadMacText), so that a
// typing error never sends an address the printer could not be reached at. The device id is
// read as a signed decimal number (leading digits; 0 when none); the password gives one byte a
// character for at most eight characters: a decimal digit its ASCII code, anything else "0";
// a shorter password is filled up with 0x00.
SetRequestOutcome BuildSetRequest(const SetTexts& texts);

// The device id text read as a signed decimal number: optional blanks and sign, then the
// leading digits; 0 when there are none. Values beyond 32 bits are held at the nearest limit.
std::int32_t ReadDeviceIdText(std::u16string_view text);

}  // namespace varnex::discovery

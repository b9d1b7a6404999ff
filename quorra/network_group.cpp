/*
 * Turns the network group's control values into printer commands or refusal messages, and picks
 * the message set each network exchange shows. An address button finds its row in a small table
 * that holds the protocol address kind and the refusal texts. The value is then checked for blank,
 * incomplete and, for the IP row only, all-ones before the command is built. The MAC path checks
 * the six texts in order and packs each into one byte. CheckPrinterIp serves every exchange that
 * reads the printer's IP control.
 */
#include "quorra/network_group.h"

#include <algorithm>
#include <string>

#include "protocol/hex_digit.h"
#include "protocol/wired_network_commands.h"

namespace quorra {
namespace {

using protocol::wired::Address;

// The texts of the exchanges, in English for the IP address button and the connect query, in
// Chinese for the other buttons and the deferred send.
const Message kEnglishIpBlank{kTitleCaption, "The remote IP address is empty!"};
const Message kEnglishIpIncomplete{kTitleCaption, "The IP address you entered is incomplete!"};
const Message kChineseIpBlank{kTitleCaption, "远程IP地址为空!"};
const Message kChineseIpIncomplete{kTitleCaption, "您输入的IP地址不完整!"};
const Message kChineseSocketFailed{"错误", "创建套接字失败"};

// Each set holds, in order, the blank-IP, incomplete-IP, socket-failure, connect-failure and
// send-failure messages; CheckPrinterIp returns the first two and the others go with the exchange
// errors.
const ExchangeMessages kIpButton{
    kEnglishIpBlank,
    kEnglishIpIncomplete,
    {" error", "Failed to create socket"},
    {kTitleCaption, "The connection is unsuccessful, please disconnect and reconnect!"},
    {kTitleCaption, "Communication failed, please disconnect and reconnect!"}};
const ExchangeMessages kOtherButtons{kChineseIpBlank,
                                     kChineseIpIncomplete,
                                     kChineseSocketFailed,
                                     {kTitleCaption, "连接不成功,请断开再重新连接!"},
                                     {kTitleCaption, "通讯不成功,请断开再重新连接!"}};
// The MAC button shares every message with the other buttons except the incomplete-IP text, which
// is its own.
const ExchangeMessages kMacButton{kChineseIpBlank,
                                  {kTitleCaption, "你输入的IP地址不完整!"},
                                  kOtherButtons.socketFailed,
                                  kOtherButtons.connectFailed,
                                  kOtherButtons.sendFailed};
// The connect query shows the same text whether the connection or the send fails.
const ExchangeMessages kConnectQuery{kEnglishIpBlank,
                                     kEnglishIpIncomplete,
                                     {"error", "Failed to create socket"},
                                     {kTitleCaption, "Failed to connect to the printer!"},
                                     {kTitleCaption, "Failed to connect to the printer!"}};
// A deferred send shows one text for both a failed connection and a failed send.
const ExchangeMessages kDeferredSend{kChineseIpBlank,
                                     kChineseIpIncomplete,
                                     kChineseSocketFailed,
                                     {kTitleCaption, "数据发送不成功,请等一会再操作!"},
                                     {kTitleCaption, "数据发送不成功,请等一会再操作!"}};

// The value checks of the three address buttons.
struct AddressRow {
  // Rows are matched by this field; a button with no row, such as the MAC button, gets no command.
  NetworkButton button;
  Address address;
  const char* blank;
  const char* incomplete;
  const char* allOnes;  // null: 255.255.255.255 is sent like any other value
};

constexpr AddressRow kAddressRows[] = {
    {NetworkButton::Ip, Address::Ip, "The IP address to be modified is empty!",
     "The IP address you entered is incomplete!", "The IP address you entered is incorrect!"},
    {NetworkButton::SubnetMask, Address::SubnetMask, "The subnet mask to be modified is empty!",
     "The subnet mask you entered is incomplete!", nullptr},
    {NetworkButton::Gateway, Address::Gateway, "要修改的网关为空!", "您输入的网关地址不完整!",
     nullptr},
};

// An empty field compares unequal to 255, but this is only reached after IsComplete has passed, so
// all four fields hold numbers.
bool IsAllOnes(const platform::Ipv4Fields& fields) {
  return std::all_of(fields.fields.begin(), fields.fields.end(),
                     [](const std::optional<int>& field) { return field == 255; });
}

// Positions are zero-based, so the message counts edits from one: position 2 gives "MAC地址3"
// followed by the problem text.
Message MacMessage(std::size_t position, const char* problem) {
  return {kTitleCaption, "MAC地址" + std::to_string(position + 1) + problem};
}

// The value of one MAC text, or the message that refuses it.
std::optional<Message> CheckMacText(std::size_t position, std::u16string_view text) {
  if (text.empty()) {
    return MacMessage(position, "为空!");
  }
  // At most two characters, the most digits one byte can hold.
  if (text.size() >= 3) {
    return MacMessage(position, "超长!");
  }
  // Tested after the length, so only one- or two-character texts reach the digit test.
  if (!std::all_of(text.begin(), text.end(),
                   [](char16_t c) { return protocol::HexDigitValue(c).has_value(); })) {
    return MacMessage(position, "不是十六进制数!");
  }
  return std::nullopt;
}

}  // namespace

// SubnetMask and Gateway share kOtherButtons; any value outside the four named buttons also falls
// through the switch to the final return.
const ExchangeMessages& MessagesFor(NetworkButton button) {
  switch (button) {
    case NetworkButton::Ip:
      return kIpButton;
    case NetworkButton::Mac:
      return kMacButton;
    case NetworkButton::SubnetMask:
    case NetworkButton::Gateway:
      break;
  }
  return kOtherButtons;
}

const ExchangeMessages& ConnectQueryMessages() {
  return kConnectQuery;
}

const ExchangeMessages& DeferredSendMessages() {
  return kDeferredSend;
}

std::optional<Message> CheckPrinterIp(const platform::Ipv4Fields& printerIp,
                                      const ExchangeMessages& messages) {
  // Blank is tested before incomplete, so an untouched control reports blank.
  if (printerIp.IsBlank()) {
    return messages.ipBlank;
  }
  if (!printerIp.IsComplete()) {
    return messages.ipIncomplete;
  }
  return std::nullopt;
}

// Checks run blank, then incomplete, then all-ones, and every refusal asks the caller to empty the
// control; a value that passes becomes one piece built from the row's address kind and the four
// bytes.
Outcome NetworkAddressCommand(NetworkButton button, const platform::Ipv4Fields& value) {
  const auto row = std::find_if(std::begin(kAddressRows), std::end(kAddressRows),
                                [button](const AddressRow& r) { return r.button == button; });
  if (row == std::end(kAddressRows)) {
    return Outcome::Nothing();
  }
  if (value.IsBlank()) {
    return Outcome::Refuse({kTitleCaption, row->blank}, true);
  }
  if (!value.IsComplete()) {
    return Outcome::Refuse({kTitleCaption, row->incomplete}, true);
  }
  if (row->allOnes != nullptr && IsAllOnes(value)) {
    return Outcome::Refuse({kTitleCaption, row->allOnes}, true);
  }
  return Outcome::Send({protocol::wired::AddressCommand(row->address, value.Bytes())});
}

Outcome MacAddressCommand(const std::array<std::u16string_view, 6>& texts) {
  std::array<std::uint8_t, 6> mac{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The first failing edit ends the loop, so later edits go unchecked and nothing is sent.
    if (auto problem = CheckMacText(i, texts[i])) {
      return Outcome::Refuse(*problem);
    }
    std::uint8_t value = 0;
    // Each digit shifts the earlier one up four bits: "1A" gives 1, then 1 << 4 | 10 = 26, while a
    // single "F" gives 15.
    for (char16_t c : texts[i]) {
      value = static_cast<std::uint8_t>(value << 4 | *protocol::HexDigitValue(c));
    }
    mac[i] = value;
  }
  return Outcome::Send({protocol::wired::MacCommand(mac)});
}

}  // namespace quorra

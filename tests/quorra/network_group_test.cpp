#include "quorra/network_group.h"

#include <gtest/gtest.h>

#include <string>

namespace quorra {
namespace {

using platform::Ipv4Fields;

// Each argument is one field of the control, and an empty optional stands for a field left blank.
Ipv4Fields Fields(std::optional<int> a, std::optional<int> b, std::optional<int> c,
                  std::optional<int> d) {
  Ipv4Fields fields;
  fields.fields = {a, b, c, d};
  return fields;
}

// Default-constructed; the blank cases use it as a control with no field filled.
const Ipv4Fields kBlank{};

struct AddressCase {
  // Becomes the generated test name, so it must stay a unique identifier.
  const char* label;
  NetworkButton button;
  Ipv4Fields value;
  Bytes sent;           // empty when refused
  const char* refusal;  // caption "Quorra"; the control is emptied
};

class NetworkAddressTest : public testing::TestWithParam<AddressCase> {};

// A refusal must empty the control through clearValue and send nothing; a success is exactly one
// piece.
TEST_P(NetworkAddressTest, SendsOrRefusesAndEmptiesTheControl) {
  const AddressCase& c = GetParam();
  const Outcome outcome = NetworkAddressCommand(c.button, c.value);
  if (c.refusal != nullptr) {
    ASSERT_TRUE(outcome.IsRefused());
    EXPECT_EQ(*outcome.refusal, (Message{"Quorra", c.refusal}));
    EXPECT_TRUE(outcome.clearValue);
    EXPECT_TRUE(outcome.pieces.empty());
  } else {
    EXPECT_FALSE(outcome.IsRefused());
    EXPECT_EQ(outcome.pieces, std::vector<Bytes>{c.sent});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NetworkAddressTest,
    testing::Values(
        AddressCase{"IpSent",
                    NetworkButton::Ip,
                    Fields(192, 168, 1, 100),
                    {0x1F, 0x1B, 0x1D, 0x00, 0xC0, 0xA8, 0x01, 0x64},
                    nullptr},
        AddressCase{
            "IpBlank", NetworkButton::Ip, kBlank, {}, "The IP address to be modified is empty!"},
        AddressCase{"IpIncomplete",
                    NetworkButton::Ip,
                    Fields(192, 168, {}, 5),
                    {},
                    "The IP address you entered is incomplete!"},
        AddressCase{"IpAllOnes",
                    NetworkButton::Ip,
                    Fields(255, 255, 255, 255),
                    {},
                    "The IP address you entered is incorrect!"},
        AddressCase{"MaskSent",
                    NetworkButton::SubnetMask,
                    Fields(255, 255, 255, 0),
                    {0x1F, 0x1B, 0x1D, 0x01, 0xFF, 0xFF, 0xFF, 0x00},
                    nullptr},
        AddressCase{"MaskAllOnesSent",
                    NetworkButton::SubnetMask,
                    Fields(255, 255, 255, 255),
                    {0x1F, 0x1B, 0x1D, 0x01, 0xFF, 0xFF, 0xFF, 0xFF},
                    nullptr},
        AddressCase{"MaskBlank",
                    NetworkButton::SubnetMask,
                    kBlank,
                    {},
                    "The subnet mask to be modified is empty!"},
        AddressCase{"MaskIncomplete",
                    NetworkButton::SubnetMask,
                    Fields(255, {}, {}, {}),
                    {},
                    "The subnet mask you entered is incomplete!"},
        AddressCase{"GatewaySent",
                    NetworkButton::Gateway,
                    Fields(192, 168, 1, 1),
                    {0x1F, 0x1B, 0x1D, 0x02, 0xC0, 0xA8, 0x01, 0x01},
                    nullptr},
        AddressCase{"GatewayAllOnesSent",
                    NetworkButton::Gateway,
                    Fields(255, 255, 255, 255),
                    {0x1F, 0x1B, 0x1D, 0x02, 0xFF, 0xFF, 0xFF, 0xFF},
                    nullptr},
        AddressCase{"GatewayBlank", NetworkButton::Gateway, kBlank, {}, "要修改的网关为空!"},
        AddressCase{"GatewayIncomplete",
                    NetworkButton::Gateway,
                    Fields(192, 168, 1, {}),
                    {},
                    "您输入的网关地址不完整!"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- MAC ----

using MacTexts = std::array<std::u16string_view, 6>;

// Texts of one or two digits in either case are read as numbers, so "4" gives 04 and "fd" gives
// 0xFD after the 1F 1B 18 prefix.
TEST(MacAddressTest, EachTextIsReadAsAHexadecimalNumber) {
  const Outcome outcome = MacAddressCommand({u"02", u"03", u"4", u"0A", u"fd", u"9"});
  EXPECT_EQ(outcome.pieces,
            (std::vector<Bytes>{{0x1F, 0x1B, 0x18, 0x02, 0x03, 0x04, 0x0A, 0xFD, 0x09}}));
}

struct MacCase {
  const char* label;
  MacTexts texts;
  // The expected message; its digit is the one-based position of the offending text.
  const char* refusal;
};

class MacRefusalTest : public testing::TestWithParam<MacCase> {};

// Texts are checked from first to last, and the first fault wins: in EmptyBeforeLong the empty
// second text is reported before the long fourth. Unlike address refusals, clearValue stays false.
TEST_P(MacRefusalTest, NamesThePositionOfTheFirstBadText) {
  const Outcome outcome = MacAddressCommand(GetParam().texts);
  ASSERT_TRUE(outcome.IsRefused());
  EXPECT_EQ(*outcome.refusal, (Message{"Quorra", GetParam().refusal}));
  EXPECT_FALSE(outcome.clearValue);
  EXPECT_TRUE(outcome.pieces.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MacRefusalTest,
    testing::Values(
        MacCase{"ThreeCharactersInTheFourth",
                {u"02", u"03", u"04", u"0AB", u"FD", u"09"},
                "MAC地址4超长!"},
        MacCase{"LongInTheFirst", {u"1234", u"03", u"04", u"0A", u"FD", u"09"}, "MAC地址1超长!"},
        MacCase{"EmptyInTheSixth", {u"02", u"03", u"04", u"0A", u"FD", u""}, "MAC地址6为空!"},
        MacCase{"EmptyBeforeLong", {u"02", u"", u"04", u"0AB", u"FD", u"09"}, "MAC地址2为空!"},
        MacCase{"NotHexadecimal",
                {u"02", u"03", u"0g", u"0A", u"FD", u"09"},
                "MAC地址3不是十六进制数!"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The printer IP control and the messages of each exchange ----

struct ExchangeCase {
  const char* label;
  // Holds the address of a message set returned by reference, so that object must outlive every
  // test in the suite.
  const ExchangeMessages* messages;
  Message blank;
  Message incomplete;
  Message socket;
  Message connect;
  Message send;
};

class ExchangeMessagesTest : public testing::TestWithParam<ExchangeCase> {};

// Three inputs cover each path of CheckPrinterIp: all fields blank give the blank message, a
// missing third field gives the incomplete one, and a full address gives no message.
TEST_P(ExchangeMessagesTest, FixedPerButton) {
  const ExchangeCase& c = GetParam();
  EXPECT_EQ(CheckPrinterIp(kBlank, *c.messages), c.blank);
  EXPECT_EQ(CheckPrinterIp(Fields(127, 0, {}, 1), *c.messages), c.incomplete);
  EXPECT_EQ(CheckPrinterIp(Fields(127, 0, 70, 1), *c.messages), std::nullopt);
  EXPECT_EQ(c.messages->socketFailed, c.socket);
  EXPECT_EQ(c.messages->connectFailed, c.connect);
  EXPECT_EQ(c.messages->sendFailed, c.send);
}

// Reused across the mask, gateway, MAC and deferred-send sets; deferred send replaces the connect
// and send texts with one message of its own.
const Message kChineseBlank{"Quorra", "远程IP地址为空!"};
const Message kChineseSocket{"错误", "创建套接字失败"};
const Message kChineseConnect{"Quorra", "连接不成功,请断开再重新连接!"};
const Message kChineseSend{"Quorra", "通讯不成功,请断开再重新连接!"};

// The IP button and the connect query use English texts and the other sets Chinese; the connect
// query and deferred send each give the same message for connect and send failures.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, ExchangeMessagesTest,
    testing::Values(
        ExchangeCase{"IpButton",
                     &MessagesFor(NetworkButton::Ip),
                     {"Quorra", "The remote IP address is empty!"},
                     {"Quorra", "The IP address you entered is incomplete!"},
                     {" error", "Failed to create socket"},
                     {"Quorra", "The connection is unsuccessful, please disconnect and reconnect!"},
                     {"Quorra", "Communication failed, please disconnect and reconnect!"}},
        ExchangeCase{"MaskButton",
                     &MessagesFor(NetworkButton::SubnetMask),
                     kChineseBlank,
                     {"Quorra", "您输入的IP地址不完整!"},
                     kChineseSocket,
                     kChineseConnect,
                     kChineseSend},
        ExchangeCase{"GatewayButton",
                     &MessagesFor(NetworkButton::Gateway),
                     kChineseBlank,
                     {"Quorra", "您输入的IP地址不完整!"},
                     kChineseSocket,
                     kChineseConnect,
                     kChineseSend},
        ExchangeCase{"MacButton",
                     &MessagesFor(NetworkButton::Mac),
                     kChineseBlank,
                     {"Quorra", "你输入的IP地址不完整!"},
                     kChineseSocket,
                     kChineseConnect,
                     kChineseSend},
        ExchangeCase{"ConnectQuery",
                     &ConnectQueryMessages(),
                     {"Quorra", "The remote IP address is empty!"},
                     {"Quorra", "The IP address you entered is incomplete!"},
                     {"error", "Failed to create socket"},
                     {"Quorra", "Failed to connect to the printer!"},
                     {"Quorra", "Failed to connect to the printer!"}},
        ExchangeCase{"DeferredSend",
                     &DeferredSendMessages(),
                     kChineseBlank,
                     {"Quorra", "您输入的IP地址不完整!"},
                     kChineseSocket,
                     {"Quorra", "数据发送不成功,请等一会再操作!"},
                     {"Quorra", "数据发送不成功,请等一会再操作!"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quorra

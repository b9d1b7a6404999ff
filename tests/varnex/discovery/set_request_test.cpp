#include "varnex/discovery/set_request.h"

#include <gtest/gtest.h>

#include <numeric>

#include "protocol/discovery/datagram_rules.h"

namespace varnex::discovery {

using namespace protocol::discovery;
namespace {

SetTexts Example() {
  return SetTexts{u"305419896",   u"192.168.1.100",     u"255.255.255.0",
                  u"192.168.1.1", u"00.1A.2B.3C.4D.5E", u"60417395"};
}

TEST(SetRequest, CarriesTheSixTextsByteByByte) {
  const Bytes expected = {
      0x5C, 0x0B,                                      // checksum over bytes 2 to 40
      0x78, 0x56, 0x34, 0x12,                          // device id 305419896
      0x10, 0x08, 0x19,                                // set, record offset 8, count 25
      0x36, 0x30, 0x34, 0x31, 0x37, 0x33, 0x39, 0x35,  // password "60417395"
      0x78, 0x56, 0x34, 0x12,                          // device id again
      0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E,              // MAC
      0x00, 0x00,                                      // spare
      0x64, 0x01, 0xA8, 0xC0,                          // IP 192.168.1.100, last octet first
      0x00, 0xFF, 0xFF, 0xFF,                          // mask 255.255.255.0
      0x01, 0x01, 0xA8, 0xC0,                          // gateway 192.168.1.1
  };
  const SetRequestOutcome outcome = BuildSetRequest(Example());
  ASSERT_FALSE(outcome.IsRefused());
  EXPECT_EQ(outcome.request, expected);
}

TEST(SetRequest, ChecksumCoversBytesTwoToForty) {
  SetTexts texts = Example();
  texts.gateway = u"255.255.255.255";
  texts.password = u"99999999";
  const Bytes request = BuildSetRequest(texts).request;
  ASSERT_EQ(request.size(), 41u);
  const unsigned sum = std::accumulate(request.begin() + 2, request.end(), 0u);
  EXPECT_EQ(request[0] | request[1] << 8, static_cast<int>(sum % 65536));
}

// Each password character gives one byte, for at most eight characters; the rest of the field
// is 0x00, as in the search request's empty password.
TEST(SetRequest, PasswordBytes) {
  struct Case {
    std::u16string password;
    std::array<std::uint8_t, 8> field;
  };
  const Case cases[] = {
      {u"60417395", {0x36, 0x30, 0x34, 0x31, 0x37, 0x33, 0x39, 0x35}},
      {u"123", {0x31, 0x32, 0x33, 0, 0, 0, 0, 0}},
      {u"1a3b", {0x31, 0x30, 0x33, 0x30, 0, 0, 0, 0}},
      {u"密码", {0x30, 0x30, 0, 0, 0, 0, 0, 0}},
      {u"123456789", {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38}},
  };
  for (const Case& c : cases) {
    SetTexts texts = Example();
    texts.password = c.password;
    const Bytes request = BuildSetRequest(texts).request;
    ASSERT_EQ(request.size(), 41u);
    EXPECT_TRUE(std::equal(c.field.begin(), c.field.end(), request.begin() + 9))
        << std::string(c.password.begin(), c.password.end());
  }
}

// The device id is read as a signed decimal number from its leading digits; it goes to bytes 2
// to 5 and again to bytes 17 to 20.
TEST(SetRequest, DeviceIdText) {
  const std::pair<std::u16string, std::uint32_t> cases[] = {
      {u"305419896", 0x12345678},
      {u"-1", 0xFFFFFFFF},
      {u"-2147483648", 0x80000000},
      {u"12ab", 12},
      {u"abc", 0},
      {u" +7", 7},
      {u"99999999999", 0x7FFFFFFF},
      {u"-99999999999", 0x80000000},
  };
  for (const auto& [text, id] : cases) {
    SetTexts texts = Example();
    texts.deviceId = text;
    const Bytes request = BuildSetRequest(texts).request;
    ASSERT_EQ(request.size(), 41u);
    for (std::size_t at : {2u, 17u}) {
      const std::uint32_t stored = static_cast<std::uint32_t>(
          request[at] | request[at + 1] << 8 | request[at + 2] << 16 | request[at + 3] << 24);
      EXPECT_EQ(stored, id) << std::string(text.begin(), text.end()) << " at " << at;
    }
  }
}

// The first empty field is named, in the dialog's order; then addresses and the MAC must be
// well formed, so that a typing error never sends an address the printer cannot be reached at.
TEST(SetRequest, RefusalsComeInFieldOrder) {
  struct Case {
    const char* label;
    void (*change)(SetTexts&);
    int messageId;
    std::string_view messageText;
  };
  const Case cases[] = {
      {"all empty", [](SetTexts& t) { t = SetTexts{}; }, 0, "ID"},
      {"device id", [](SetTexts& t) { t.deviceId.clear(); }, 0, "ID"},
      {"IP", [](SetTexts& t) { t.ip.clear(); }, 211, {}},
      {"mask and MAC",
       [](SetTexts& t) {
         t.mask.clear();
         t.mac.clear();
       },
       212,
       {}},
      {"gateway", [](SetTexts& t) { t.gateway.clear(); }, 213, {}},
      {"MAC", [](SetTexts& t) { t.mac.clear(); }, 214, {}},
      {"password", [](SetTexts& t) { t.password.clear(); }, 215, {}},
      {"bad IP, empty mask",
       [](SetTexts& t) {
         t.ip = u"1.2.3";
         t.mask.clear();
       },
       212,
       {}},
      {"bad IP", [](SetTexts& t) { t.ip = u"192.168.1"; }, 320, {}},
      {"IP octet 256", [](SetTexts& t) { t.ip = u"192.168.1.256"; }, 320, {}},
      {"IP not ASCII", [](SetTexts& t) { t.ip = u"192.168.1.１"; }, 320, {}},
      {"bad mask", [](SetTexts& t) { t.mask = u"255.255.255.0.0"; }, 321, {}},
      {"bad gateway", [](SetTexts& t) { t.gateway = u"gateway"; }, 322, {}},
      {"bad mask and gateway",
       [](SetTexts& t) {
         t.mask = u"x";
         t.gateway = u"y";
       },
       321,
       {}},
      {"MAC with dashes", [](SetTexts& t) { t.mac = u"00-1A-2B-3C-4D-5E"; }, 323, {}},
      {"MAC group of three", [](SetTexts& t) { t.mac = u"000.1A.2B.3C.4D.5E"; }, 323, {}},
      {"MAC of seven groups", [](SetTexts& t) { t.mac = u"0.1.2.3.4.5.6"; }, 323, {}},
  };
  for (const Case& c : cases) {
    SetTexts texts = Example();
    c.change(texts);
    const SetRequestOutcome outcome = BuildSetRequest(texts);
    EXPECT_TRUE(outcome.IsRefused()) << c.label;
    EXPECT_EQ(outcome.messageId, c.messageId) << c.label;
    EXPECT_EQ(outcome.messageText, c.messageText) << c.label;
  }
}

// The page's own set request reaches its socket too and is read as a set reply. It is dropped
// without a message: it does not verify over count + 7 bytes; and if bytes 34 to 40 happen to be
// zero, so that it does, its stretch (offset 8, count 25) runs past the record.
TEST(SetRequest, ThePagesOwnRequestReadBackIsDropped) {
  PrinterList list;
  list.Append({"305419896", "192.168.1.100", "00.1A.2B.3C.4D.5E", "255.255.255.0", "192.168.1.1"});
  struct OwnRequest {
    SetTexts texts;
    Ignored why;
  };
  const OwnRequest requests[] = {
      {Example(), Ignored::BadChecksum},
      {{u"305419896", u"10.0.0.9", u"0.0.0.255", u"0.0.0.0", u"00.1A.2B.3C.4D.5E", u"1"},
       Ignored::PastRecordEnd},
  };
  for (const OwnRequest& own : requests) {
    const Bytes request = BuildSetRequest(own.texts).request;
    ASSERT_EQ(request.size(), 41u);
    const Reaction reaction = React(request, list, 0);
    EXPECT_EQ(reaction.action, Action::Ignore);
    EXPECT_EQ(reaction.why, own.why);
  }
}

}  // namespace
}  // namespace varnex::discovery

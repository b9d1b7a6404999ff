#include "protocol/discovery/printer_list.h"

#include <gtest/gtest.h>

#include "protocol/discovery/search_schedule.h"

namespace protocol::discovery {
namespace {

PrinterRow Row(const char* id, const char* ip, const char* mac) {
  return {id, ip, mac, "255.255.255.0", "10.0.0.254"};
}

TEST(PrinterList, KnowsListedMacAndIpPairsThroughReplacements) {
  PrinterList list;
  list.Append(Row("1", "10.0.0.1", "02.00.00.00.00.01"));
  list.Append(Row("2", "10.0.0.2", "02.00.00.00.00.02"));
  EXPECT_TRUE(list.Contains("02.00.00.00.00.01", "10.0.0.1"));
  EXPECT_FALSE(list.Contains("02.00.00.00.00.01", "10.0.0.2"));
  EXPECT_FALSE(list.Contains("02.00.00.00.00.02", "10.0.0.1"));

  // A set reply can give a row the pair another row has: the pair stays listed until both rows
  // have let go of it.
  list.Replace(1, Row("2", "10.0.0.1", "02.00.00.00.00.01"));
  EXPECT_FALSE(list.Contains("02.00.00.00.00.02", "10.0.0.2"));
  list.Replace(0, Row("1", "10.0.0.9", "02.00.00.00.00.09"));
  EXPECT_TRUE(list.Contains("02.00.00.00.00.01", "10.0.0.1"));
  list.Replace(1, Row("2", "10.0.0.2", "02.00.00.00.00.02"));
  EXPECT_FALSE(list.Contains("02.00.00.00.00.01", "10.0.0.1"));

  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.row(0), Row("1", "10.0.0.9", "02.00.00.00.00.09"));
  EXPECT_EQ(list.row(1), Row("2", "10.0.0.2", "02.00.00.00.00.02"));
}

TEST(PrinterList, RowFromRecordUsesTheTextForms) {
  DeviceRecord record;
  const std::uint8_t stretch[] = {0x78, 0x56, 0x34, 0x12, 0x00, 0x1A, 0x2B, 0x3C,
                                  0x4D, 0x5E, 0xEE, 0xEE, 0x64, 0x01, 0xA8, 0xC0,
                                  0x00, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0xA8, 0xC0};
  std::copy(std::begin(stretch), std::end(stretch), record.bytes.begin() + 8);
  EXPECT_EQ(RowFromRecord(record), (PrinterRow{"305419896", "192.168.1.100", "00.1A.2B.3C.4D.5E",
                                               "255.255.255.0", "192.168.1.1"}));
}

// One search sends once at once and 61 times on the timer; the count of periodic sends carries
// over into the next search unless it ran out.
TEST(SearchSchedule, SixtyOneTicksFromAFreshCountAndTheCountCarriesOver) {
  struct Case {
    int countBefore;
    int ticksUntilStop;
  };
  const Case cases[] = {{0, 61}, {30, 31}, {60, 1}, {59, 2}};
  for (const Case& c : cases) {
    int count = c.countBefore;
    int ticks = 0;
    bool stopped = false;
    while (!stopped && ticks < 100) {
      ++ticks;
      stopped = CountPeriodicSend(count);
    }
    EXPECT_EQ(ticks, c.ticksUntilStop) << c.countBefore;
    EXPECT_EQ(count, 0) << c.countBefore;
  }
}

}  // namespace
}  // namespace protocol::discovery

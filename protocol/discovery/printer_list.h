#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "protocol/discovery/discovery_frame.h"

namespace protocol::discovery {

// The columns of the list of printers, in display order.
enum PrinterColumn : std::size_t {
  kIdColumn = 0,
  kIpColumn = 1,
  kMacColumn = 2,
  kMaskColumn = 3,
  kGatewayColumn = 4,
  kColumnCount = 5,
};

// One row of the list: the five texts of a printer's record.
using PrinterRow = std::array<std::string, kColumnCount>;

// The row a record gives: device id, IP address, MAC, subnet mask, gateway in their text forms.
PrinterRow RowFromRecord(const DeviceRecord& record);

// The printers the discovery page lists, in the order they arrived. Rows are appended or
// replaced in place, never removed. Whether a printer is listed already (same MAC and IP text)
// is answered from an index, so a search answered by thousands of printers costs the same for
// each reply.
class PrinterList {
 public:
  std::size_t size() const { return rows_.size(); }
  const PrinterRow& row(std::size_t index) const { return rows_[index]; }

  // True when a row has this MAC text and this IP text.
  bool Contains(const std::string& mac, const std::string& ip) const;

  void Append(PrinterRow row);
  // Replaces the row at `index` (which must exist).
  void Replace(std::size_t index, PrinterRow row);

 private:
  static std::string Key(const std::string& mac, const std::string& ip);
  void Count(const PrinterRow& row, int change);

  std::vector<PrinterRow> rows_;
  // Rows a MAC and IP pair appears in; a set reply can give two rows the same pair.
  std::unordered_map<std::string, int> keys_;
};

}  // namespace protocol::discovery

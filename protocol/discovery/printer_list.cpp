/*
 * Builds list rows from device records and counts how many rows hold each MAC and IP pair, so
 * Contains is a single hash lookup.
 */
#include "protocol/discovery/printer_list.h"

namespace protocol::discovery {

PrinterRow RowFromRecord(const DeviceRecord& record) {
  return PrinterRow{
      DeviceIdText(LittleEndian32(record.Field(kDeviceIdField))),
      AddressText(record.Field(kIpField).first<4>()),
      MacText(record.Field(kMacField).first<6>()),
      AddressText(record.Field(kMaskField).first<4>()),
      AddressText(record.Field(kGatewayField).first<4>()),
  };
}

std::string PrinterList::Key(const std::string& mac, const std::string& ip) {
  return mac + '|' + ip;
}

bool PrinterList::Contains(const std::string& mac, const std::string& ip) const {
  const auto found = keys_.find(Key(mac, ip));
  return found != keys_.end() && found->second > 0;
}

void PrinterList::Count(const PrinterRow& row, int change) {
  const std::string key = Key(row[kMacColumn], row[kIpColumn]);
  const int count = (keys_[key] += change);
  // Erasing at zero keeps only pairs that some row still holds.
  if (count <= 0) {
    keys_.erase(key);
  }
}

void PrinterList::Append(PrinterRow row) {
  // Counted before the move, while row still holds its texts.
  Count(row, +1);
  rows_.push_back(std::move(row));
}

void PrinterList::Replace(std::size_t index, PrinterRow row) {
  // The old pair is released first, so a replacement with the same pair leaves its count
  // unchanged.
  Count(rows_[index], -1);
  Count(row, +1);
  rows_[index] = std::move(row);
}

}  // namespace protocol::discovery

/*
 * Matches USB devices against a fixed table of accepted vendor/product pairs, after turning the
 * ids sysfs reports into the table's upper-case "VID_"/"PID_" form. FindUsbPrinter picks the pair
 * of the first accepted device, and FindDeviceInterfacePath then maps that pair to a printer
 * interface node, so the two are called in that order.
 */
#include "platform/usb_acceptance.h"

#include <algorithm>

#include "platform/ascii_upper.h"

namespace platform {

// Built once on the first call, as a function-local static; every later call returns the same
// vector.
const std::vector<UsbIdPair>& AcceptedUsbIds() {
  static const std::vector<UsbIdPair> kAccepted = {
      {"VID_0416", "PID_5011"}, {"VID_0416", "PID_AABB"}, {"VID_0493", "PID_8760"},
      {"VID_20D1", "PID_7008"}, {"VID_0471", "PID_0055"}, {"VID_1CBE", "PID_0003"},
      {"VID_1CB0", "PID_0003"}, {"VID_0483", "PID_5740"}, {"VID_0483", "PID_5741"},
      {"VID_0483", "PID_5720"}, {"VID_0483", "PID_5743"}, {"VID_0483", "PID_5840"},
      {"VID_0483", "PID_5043"}, {"VID_1659", "PID_8965"}, {"VID_1203", "PID_0011"},
      {"VID_09C5", "PID_0668"}, {"VID_6868", "PID_0200"}, {"VID_04B8", "PID_0E20"},
      {"VID_2D37", "PID_76A0"}, {"VID_34D3", "PID_1100"}, {"VID_3151", "PID_6003"},
      {"VID_1B1F", "PID_0064"}, {"VID_0FE6", "PID_811C"}, {"VID_0FE6", "PID_811E"},
      {"VID_1FC9", "PID_2016"},
  };
  return kAccepted;
}

bool IsAcceptedUsbId(const UsbIdPair& pair) {
  const auto& accepted = AcceptedUsbIds();
  // A linear search by exact string equality, so the pair must already be in the table's form.
  // {"VID_0fe6", "PID_811c"} matches nothing.
  return std::find(accepted.begin(), accepted.end(), pair) != accepted.end();
}

UsbIdPair UsbIdPairOf(const std::string& vendorId, const std::string& productId) {
  // Ids are neither padded nor checked, so a short id such as "fe6" gives "VID_FE6", which is not
  // in the table.
  return {"VID_" + AsciiUpper(vendorId), "PID_" + AsciiUpper(productId)};
}

std::optional<UsbIdPair> FindUsbPrinter(const std::vector<UsbDeviceRecord>& devices) {
  // An empty list, or one with no accepted device, gives nullopt.
  for (const auto& device : devices) {
    UsbIdPair pair = UsbIdPairOf(device.vendorId, device.productId);
    if (IsAcceptedUsbId(pair)) {
      return pair;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindDeviceInterfacePath(
    const std::vector<UsbPrinterInterface>& interfaces, const UsbIdPair& pair) {
  for (const auto& printer : interfaces) {
    // Both sides pass through the same conversion, so the interface's ids match in either case.
    if (UsbIdPairOf(printer.vendorId, printer.productId) == pair) {
      return printer.devicePath;
    }
  }
  return std::nullopt;
}

}  // namespace platform

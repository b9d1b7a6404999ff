/*
 * Runs the ports command, which lists the ports this computer offers. CollectPorts builds one line
 * for each serial port the platform names, for LPT1 and LPT2, and for each present USB printer
 * interface. RunPorts writes these lines either as one JSON document or as tab-separated text.
 * LPT1 and LPT2 appear on every run, with whatever path the catalogue gives for them.
 */
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "cli/usage_error.h"
#include "platform/port_catalogue.h"
#include "platform/usb_devices.h"

namespace cli {
namespace {

struct PortLine {
  std::string name;
  std::string kind;
  std::string device;
  std::string vendor;
  std::string product;
};

int ComNumber(const std::string& name) {
  // The number is read after the three-letter prefix: "COM12" gives 12, and a name with no digits
  // there gives 0.
  return std::atoi(name.c_str() + 3);
}

std::vector<PortLine> CollectPorts() {
  std::vector<PortLine> lines;
  std::vector<std::string> serial = platform::SerialPortNames();
  std::sort(serial.begin(), serial.end(),
            [](const std::string& a, const std::string& b) { return ComNumber(a) < ComNumber(b); });
  // Equal names have equal numbers and so end up adjacent after the sort, which lets unique drop
  // every duplicate.
  serial.erase(std::unique(serial.begin(), serial.end()), serial.end());
  for (const std::string& name : serial) {
    lines.push_back({name, "serial", platform::DevicePathForPort(name), {}, {}});
  }
  for (const char* name : {"LPT1", "LPT2"}) {
    lines.push_back({name, "parallel", platform::DevicePathForPort(name), {}, {}});
  }
  for (const platform::UsbPrinterInterface& usb : platform::PresentUsbPrinterInterfaces()) {
    lines.push_back({"USB", "usb", usb.devicePath, usb.vendorId, usb.productId});
  }
  return lines;
}

}  // namespace

int RunPorts(const Request& request, std::ostream& out) {
  const std::vector<PortLine> lines = CollectPorts();
  if (request.json) {
    Json ports = Json::array();
    for (const PortLine& line : lines) {
      // Device, vendor and product come from the system and are made UTF-8 safe before going into
      // JSON.
      Json port{{"name", line.name}, {"kind", line.kind}, {"device", Utf8Safe(line.device)}};
      // Only USB lines carry a vendor, so only they get "vendor" and "product" members.
      if (!line.vendor.empty()) {
        port["vendor"] = Utf8Safe(line.vendor);
        port["product"] = Utf8Safe(line.product);
      }
      ports.push_back(std::move(port));
    }
    WriteJson(out, Json{{"command", "ports"}, {"ports", std::move(ports)}});
    return kExitSuccess;
  }
  for (const PortLine& line : lines) {
    // Each text line holds the name, then "vendor:product" for USB only, then the device,
    // separated by tabs.
    out << line.name << "\t";
    if (!line.vendor.empty()) {
      out << line.vendor << ":" << line.product << "\t";
    }
    out << line.device << "\n";
  }
  return kExitSuccess;
}

}  // namespace cli

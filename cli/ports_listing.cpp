/*
 * Builds the same port list as the ports command but returns it as one string, writing the JSON by
 * hand with JsonString instead of building a Json value. ListPorts walks CollectPorts' lines once
 * and adds either an object or a tab-separated text line for each. No escaping is applied to text
 * output.
 */
#include "cli/ports_listing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cli/json_string.h"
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
  return std::atoi(name.c_str() + 3);
}

std::vector<PortLine> CollectPorts() {
  std::vector<PortLine> lines;
  std::vector<std::string> serial = platform::SerialPortNames();
  std::sort(serial.begin(), serial.end(),
            [](const std::string& a, const std::string& b) { return ComNumber(a) < ComNumber(b); });
  // Sorting by number puts equal names next to each other, so unique drops every repeat.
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

std::string ListPorts(bool json) {
  std::string text = json ? "[" : "";
  bool first = true;
  for (const PortLine& line : CollectPorts()) {
    if (json) {
      // The first object is preceded only by a newline and indent, every later one by a comma as
      // well.
      text += first ? "\n  " : ",\n  ";
      text += "{\"name\": " + JsonString(line.name) + ", \"kind\": " + JsonString(line.kind) +
              ", \"device\": " + JsonString(line.device);
      if (!line.vendor.empty()) {
        // Vendor and product are written only for USB lines, the only ones that carry them.
        text += ", \"vendor\": " + JsonString(line.vendor) +
                ", \"product\": " + JsonString(line.product);
      }
      text += "}";
    } else {
      text += line.name + "\t";
      if (!line.vendor.empty()) {
        text += line.vendor + ":" + line.product + "\t";
      }
      text += line.device + "\n";
    }
    first = false;
  }
  // With no ports the JSON form is "[\n]\n"; the text form is then empty.
  return json ? text + "\n]\n" : text;
}

}  // namespace cli

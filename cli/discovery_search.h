#pragma once

#include <chrono>
#include <map>
#include <string>

#include "protocol/discovery/printer_list.h"

namespace cli {

// What one search heard: the printers that answered, in the order they first answered (each MAC
// and IP pair once), and the messages the discovery page would have shown for the other
// datagrams (a reply whose checksum fails, a refused password), each with how often it came.
struct SearchResult {
  protocol::discovery::PrinterList printers;
  std::map<std::string, std::size_t> notices;
  std::string error;  // non-empty: the search could not be made or a request did not go out
};

// Binds UDP port 6001 on all addresses as the discovery page does, broadcasts the search request
// to PRINTER_TOOLS_BROADCAST (255.255.255.255 unless set) at once and then once a second, and
// takes the replies until `listen` has passed. Every wait is bounded by that time.
SearchResult SearchPrinters(std::chrono::milliseconds listen);

}  // namespace cli

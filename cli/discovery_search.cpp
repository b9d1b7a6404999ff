/*
 * Runs one discovery search. It parses the broadcast address, opens a broadcast UDP socket on the
 * discovery port, and then alternates two steps until the listen time is over. It sends the search
 * request whenever the next search is due, and receives replies until the earlier of the next
 * search and the end. Each datagram goes through Take, which lets the discovery rules add a
 * printer row or count a notice. Any setup, send or receive failure ends the search with an error,
 * keeping the replies taken so far.
 */
#include "cli/discovery_search.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/window_texts.h"
#include "platform/environment.h"
#include "platform/poll_wait.h"
#include "platform/udp_socket.h"
#include "protocol/discovery/datagram_rules.h"
#include "protocol/discovery/search_schedule.h"

namespace cli {
namespace {

namespace discovery = protocol::discovery;

constexpr int kSocketFailedText = 208;  // "socket creation failed"
constexpr int kBindFailedText = 209;    // "bind failed"
constexpr int kBadBroadcastText = 324;  // "The discovery broadcast address "%1" ..."
// Upper bound on datagrams taken per receive call.
constexpr std::size_t kDatagramsPerBatch = 64;

// React judges a datagram against the printers already listed, so a repeated answer can be told
// apart from a new printer. Actions other than appending a row or showing a message are ignored.
void Take(const std::vector<std::uint8_t>& datagram, SearchResult& result) {
  discovery::Reaction reaction = discovery::React(datagram, result.printers, std::nullopt);
  if (reaction.action == discovery::Action::AppendRow) {
    result.printers.Append(std::move(reaction.row));
  } else if (reaction.action == discovery::Action::ShowMessage) {
    ++result.notices[reaction.message];
  }
}

}  // namespace

SearchResult SearchPrinters(std::chrono::milliseconds listen) {
  SearchResult result;
  const std::string broadcastText = platform::BroadcastAddress();
  const auto broadcast = platform::ParseIpv4(broadcastText);
  // A bad broadcast address is refused before any socket is opened.
  if (!broadcast) {
    result.error = WindowText(kBadBroadcastText, {broadcastText});
    return result;
  }
  const platform::UdpSocket opened = platform::OpenBroadcastUdp(discovery::kDiscoveryPort);
  if (opened.error != platform::UdpOpenError::None) {
    // Failing to create the socket and failing to bind get different messages; the bind case
    // points at another program holding the port.
    result.error = opened.error == platform::UdpOpenError::SocketFailed
                       ? WindowText(kSocketFailedText)
                       : WindowText(kBindFailedText) + ": UDP port " +
                             std::to_string(discovery::kDiscoveryPort) +
                             " is held by another program";
    return result;
  }
  platform::DatagramReceiver receiver(opened.socket.get());
  const discovery::Bytes search = discovery::SearchRequest();
  const platform::SteadyTime end = platform::DeadlineAfter(listen);
  // Starting nextSearch at now makes the first search go out on the first pass of the loop.
  platform::SteadyTime nextSearch = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < end) {
    if (std::chrono::steady_clock::now() >= nextSearch) {
      if (!platform::SendDatagram(opened.socket.get(), *broadcast, discovery::kDiscoveryPort,
                                  search)) {
        result.error = "cannot send the search to " + broadcastText + ":" +
                       std::to_string(discovery::kDiscoveryPort) + ": " + std::strerror(errno);
        return result;
      }
      // Adding the period to the previous due time keeps the searches on a fixed schedule from the
      // start, rather than letting them drift with the time each pass takes.
      nextSearch += discovery::kSearchPeriod;
    }
    const platform::DatagramReceiver::Batch batch = receiver.ReceiveBefore(
        discovery::kMaxDatagram, kDatagramsPerBatch, std::min(nextSearch, end));
    // Datagrams of a batch are taken even when the batch also reports that receiving ended.
    for (const auto& datagram : batch.datagrams) {
      Take(datagram, result);
    }
    if (batch.ended) {
      result.error = "receiving the answers failed";
      return result;
    }
  }
  // Reaching the end without error returns whatever was heard, which may be an empty list.
  return result;
}

}  // namespace cli

/*
 * Asks a network printer over TCP for its address settings and formats them as text. QueryNetwork
 * connects and sends the fixed query bytes. It then polls for answer pieces until the full answer
 * size is reached, the printer closes, or the two-second deadline passes. Only a complete answer
 * is decoded by ReadNetworkAnswer and rendered by Dotted; every failure goes through Failed, which
 * sets only the error. MacText is independent of the query and only rewrites MAC text the user
 * typed.
 */
#include "cli/network_query.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/device_io.h"
#include "platform/poll_wait.h"
#include "platform/tcp_client.h"
#include "protocol/network_parameters.h"

namespace cli {
namespace {

constexpr std::chrono::milliseconds kAnswerWait{2000};

template <std::size_t N>
std::string Dotted(const std::array<std::uint8_t, N>& bytes, const char* format, char separator) {
  std::string text;
  // Three characters plus the terminator suffice: a byte printed with "%u" is at most "255", with
  // "%02X" at most "FF".
  char field[4];
  for (std::size_t i = 0; i < N; ++i) {
    std::snprintf(field, sizeof field, format, bytes[i]);
    text += (i == 0 ? "" : std::string(1, separator)) + field;
  }
  return text;
}

QueryAnswer Failed(std::string why) {
  QueryAnswer answer;
  answer.error = std::move(why);
  return answer;
}

}  // namespace

std::string MacText(const std::string& groups) {
  std::string text;
  for (char c : groups) {
    // Only the separators and letter case change, and nothing is validated: "02-03-04-0a-fd-09"
    // becomes "02:03:04:0A:FD:09", and any other character passes through upper-cased.
    text +=
        c == '.' || c == '-' ? ':' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

QueryAnswer QueryNetwork(const PortTarget& target) {
  platform::TcpConnection connection = platform::ConnectTcp(target.address, target.port);
  if (connection.error != platform::TcpConnectError::None) {
    return Failed(target.name + ": connection timed out or refused");
  }
  const int socket = connection.socket.get();
  const auto& query = protocol::kNetworkQuery;
  if (platform::SendAll(socket, query.data(), query.size(),
                        platform::WriteBound(query.size(), 10000)) !=
      platform::WriteStatus::Complete) {
    return Failed(target.name + ": the printer is not connected or dropped the connection");
  }
  std::vector<std::uint8_t> answer;
  const platform::SteadyTime deadline = platform::DeadlineAfter(kAnswerWait);
  short revents = 0;
  // The loop ends on a full answer, on a poll that reports no data before the shared deadline, or
  // on an empty read.
  while (answer.size() < protocol::kNetworkAnswerSize &&
         platform::PollUntil(socket, POLLIN, deadline, revents) == 1) {
    const auto piece =
        platform::ReceiveAvailable(socket, protocol::kNetworkAnswerSize - answer.size());
    if (piece.empty()) {
      break;  // closed by the printer
    }
    answer.insert(answer.end(), piece.begin(), piece.end());
  }
  if (answer.size() < protocol::kNetworkAnswerSize) {
    return Failed(target.name + ": the printer did not answer the network query (" +
                  std::to_string(answer.size()) + " of 18 bytes)");
  }
  const protocol::NetworkParameters p = protocol::ReadNetworkAnswer(answer);
  return {Dotted(p.ip, "%u", '.'),
          Dotted(p.subnetMask, "%u", '.'),
          Dotted(p.gateway, "%u", '.'),
          Dotted(p.mac, "%02X", ':'),
          {}};
}

}  // namespace cli

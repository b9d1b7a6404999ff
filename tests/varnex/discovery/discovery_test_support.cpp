/*
 * Builds the frames the discovery tests feed to a page, and drives the set dialog from a test.
 * Numbers go in little-endian and addresses in reversed octets. The checksum is written last, into
 * the two zero bytes in front, because it covers everything after them. PressSetWith arms a
 * zero-delay timer before the press, so the callback runs in the event loop the press starts.
 */
#include "tests/varnex/discovery/discovery_test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <numeric>

#include "varnex/discovery/cdlalog_udp.h"
#include "varnex/discovery/cdlg_set.h"

namespace discoverytest {
namespace {

// Least significant byte first: 0x12345678 gives 78 56 34 12.
void PutLe32(Bytes& to, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    to.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// Last octet first: {1, 2, 3, 4} is written as 4 3 2 1.
void PutAddress(Bytes& to, const std::array<std::uint8_t, 4>& address) {
  to.insert(to.end(), address.rbegin(), address.rend());
}

// Sums from byte 2 on and keeps the low 16 bits, low byte first; a sum of 0x0B5C gives 5C 0B.
void PutChecksum(Bytes& frame) {
  const unsigned sum = std::accumulate(frame.begin() + 2, frame.end(), 0u);
  frame[0] = static_cast<std::uint8_t>(sum);
  frame[1] = static_cast<std::uint8_t>(sum >> 8);
}

}  // namespace

Bytes SearchReply(std::uint32_t id, std::array<std::uint8_t, 6> mac, std::array<std::uint8_t, 4> ip,
                  std::array<std::uint8_t, 4> mask, std::array<std::uint8_t, 4> gateway,
                  std::uint8_t type) {
  // 33 bytes in all: 2 checksum, 4 id, 3 header, 4 id, 6 MAC, 2 zero and three 4-byte addresses.
  Bytes frame = {0, 0};
  PutLe32(frame, id);
  frame.insert(frame.end(), {type, 0x08, 0x18});
  PutLe32(frame, id);
  frame.insert(frame.end(), mac.begin(), mac.end());
  frame.insert(frame.end(), {0x00, 0x00});
  PutAddress(frame, ip);
  PutAddress(frame, mask);
  PutAddress(frame, gateway);
  PutChecksum(frame);
  return frame;
}

Bytes Refusal(std::uint32_t id) {
  Bytes frame = {0, 0};
  PutLe32(frame, id);
  frame.insert(frame.end(), {0x90, 0x08, 0x01, 0x81});
  PutChecksum(frame);
  return frame;
}

bool PressSetWith(varnex::discovery::CDlalogUDP& page,
                  const std::function<void(varnex::discovery::CDlgSet&)>& inside) {
  // seen can turn true only during the click, since the timer needs a running event loop to fire.
  bool seen = false;
  // Gone with this call when no dialog opened.
  QTimer whenShown;
  whenShown.setSingleShot(true);
  QObject::connect(&whenShown, &QTimer::timeout, &page, [&seen, &inside] {
    auto* dialog = qobject_cast<varnex::discovery::CDlgSet*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    seen = true;
    inside(*dialog);
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
  });
  whenShown.start(0);
  varnex::controls::FindControl<QPushButton>(&page, 1087)->click();
  return seen;
}

}  // namespace discoverytest

// UDP_FAULT_RELAY: a seeded, faulty address-translating router between
// machines on one host. Machine k sends from its own socket (lan[k], port);
// the others know it only by its public address (pub[k], port), where this
// relay listens. A datagram that machine j sends to pub[k] is passed on to
// machine k's socket from pub[j], so every machine sees every other at its
// public address and all their direct traffic passes through here.
//
// Faults come from one seed, one decision per datagram in arrival order:
// drop (lost), duplicate (sent twice), hold back (sent after a delay of a
// few milliseconds, so later datagrams overtake it), and one refused pair
// of machines whose datagrams are dropped both ways. Datagrams from an
// address that is no machine's are dropped. Every wait is bounded.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/net/socket.h"

namespace udp_fault_relay {

struct FAULTS {
  uint32_t drop_permille = 0;
  uint32_t duplicate_permille = 0;
  uint32_t hold_permille = 0;
  int32_t refuse_a = -1, refuse_b = -1;  // machine indices, -1 none
};

struct COUNTS {
  int forwarded = 0, dropped = 0, duplicated = 0, held = 0, refused = 0;
};

class UDP_FAULT_RELAY {
 public:
  UDP_FAULT_RELAY(std::vector<uint32_t> lan, std::vector<uint32_t> pub, uint16_t port, uint32_t seed, FAULTS faults)
      : lan_(std::move(lan)), pub_(std::move(pub)), port_(port), faults_(faults), random_(seed),
        sockets_(pub_.size()) {
    Util_StartSockets();
    for (size_t k = 0; k < pub_.size(); ++k)
      ok_ = sockets_[k].OpenDatagram(KZSOCKETADDRESS{pub_[k], port_, 0}, KZSOCKETADDRESS{}) == KZSOCKET_OK && ok_;
    thread_ = std::thread([this] { Serve(); });
  }
  ~UDP_FAULT_RELAY() {
    stop_.store(1);
    thread_.join();
    for (KZSOCKETSTREAM& s : sockets_) s.Release();
  }
  UDP_FAULT_RELAY(const UDP_FAULT_RELAY&) = delete;
  UDP_FAULT_RELAY& operator=(const UDP_FAULT_RELAY&) = delete;

  bool Ok() const { return ok_; }
  COUNTS Counts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
  }

 private:
  struct HELD {
    std::chrono::steady_clock::time_point due;
    size_t from, to;
    std::vector<uint8_t> bytes;
  };

  int MachineAt(const KZSOCKETADDRESS& a) const {
    for (size_t j = 0; j < lan_.size(); ++j)
      if (lan_[j] == a.address && a.port == port_) return static_cast<int>(j);
    return -1;
  }
  void Pass(size_t from, size_t to, const uint8_t* bytes, uint32_t length) {
    uint32_t sent = 0;
    sockets_[from].SendTo(bytes, KZSOCKETADDRESS{lan_[to], port_, 0}, length, &sent, 0.1f);
  }
  bool Refused(size_t a, size_t b) const {
    const int32_t x = static_cast<int32_t>(a), y = static_cast<int32_t>(b);
    return (x == faults_.refuse_a && y == faults_.refuse_b) || (x == faults_.refuse_b && y == faults_.refuse_a);
  }

  void Take(size_t to, const uint8_t* bytes, uint32_t length, const KZSOCKETADDRESS& source) {
    const int from = MachineAt(source);
    std::lock_guard<std::mutex> lock(mutex_);
    if (from < 0 || Refused(static_cast<size_t>(from), to)) {
      ++counts_.refused;
      return;
    }
    const uint32_t roll = random_() % 1000u;
    const uint32_t copies = random_() % 1000u < faults_.duplicate_permille ? 2u : 1u;
    const uint32_t hold = random_() % 1000u;
    const uint32_t delay_ms = 2 + random_() % 30u;
    if (roll < faults_.drop_permille) {
      ++counts_.dropped;
      return;
    }
    if (copies == 2) ++counts_.duplicated;
    for (uint32_t c = 0; c < copies; ++c) {
      if (hold < faults_.hold_permille) {
        ++counts_.held;
        held_.push_back(HELD{std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms),
                             static_cast<size_t>(from), to, std::vector<uint8_t>(bytes, bytes + length)});
      } else {
        Pass(static_cast<size_t>(from), to, bytes, length);
        ++counts_.forwarded;
      }
    }
  }

  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < held_.size();) {
      if (held_[i].due > now) {
        ++i;
        continue;
      }
      Pass(held_[i].from, held_[i].to, held_[i].bytes.data(), static_cast<uint32_t>(held_[i].bytes.size()));
      ++counts_.forwarded;
      held_.erase(held_.begin() + static_cast<long>(i));
    }
  }

  void Serve() {
    std::vector<KZSOCKETSTREAM*> all;
    for (KZSOCKETSTREAM& s : sockets_) all.push_back(&s);
    std::vector<uint8_t> buffer(2048);
    while (!stop_.load()) {
      Release();
      uint32_t index = 0;
      if (all.empty() || Util_WaitForSockets(static_cast<uint32_t>(all.size()), all.data(), &index, 0.002f) != KZSOCKET_OK)
        continue;
      KZSOCKETADDRESS from;
      uint32_t got = 0;
      if (sockets_[index].ReceiveFrom(&from, buffer.data(), static_cast<uint32_t>(buffer.size()), &got, 0.0f, 0.0f) !=
          KZSOCKET_OK)
        continue;
      Take(index, buffer.data(), got, from);
    }
  }

  std::vector<uint32_t> lan_, pub_;
  uint16_t port_;
  FAULTS faults_;
  std::mt19937 random_;
  std::vector<KZSOCKETSTREAM> sockets_;
  bool ok_ = true;
  std::thread thread_;
  std::atomic<int> stop_{0};
  std::mutex mutex_;
  COUNTS counts_;
  std::vector<HELD> held_;
};

}  // namespace udp_fault_relay

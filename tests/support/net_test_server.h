// A control server on a loopback port, in the test process: accepts one
// client at a time on its own thread, sends the sealed seed, deciphers the
// client's framed messages (recording each) and enciphers what the test
// queues. It answers each keep-alive (channel 1, kind 1) with one unless
// told not to, and hands channel 2 and 3 messages to the test's responder,
// which sees the client's source address as the server reports it in
// PUBLIC_ADDRESS. Only 127.0.0.1 is used; every wait is bounded.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/system/keystream.h"
#include "engine/crypto/blowfish.h"
#include "engine/net/socket.h"

namespace net_test_server {

constexpr char kKey[] = "0123456789abcdefghijklmnopqrstuv";  // 32 characters
constexpr uint32_t kSeed[4] = {0x0BADF00Du, 0x12345678u, 0x9ABCDEF0u, 0x0F1E2D3Cu};
constexpr uint16_t kProtocol = 12307;

struct MESSAGE {
  uint32_t total = 0;
  uint16_t protocol = 0;
  uint8_t spare_a = 0, sequence = 0, checksum = 0, channel = 0, kind = 0, spare_b = 0;
  std::vector<uint8_t> payload;
};

// One framed message's bytes as the server writes it.
inline std::vector<uint8_t> Frame(uint8_t channel, uint8_t kind, const std::vector<uint8_t>& payload,
                                  uint32_t total_override = 0) {
  const uint32_t total = total_override ? total_override : static_cast<uint32_t>(payload.size() + 12);
  uint8_t sum = 0xFF;
  for (uint8_t b : payload) sum ^= b;
  std::vector<uint8_t> out = {static_cast<uint8_t>(total >> 24), static_cast<uint8_t>(total >> 16),
                              static_cast<uint8_t>(total >> 8),  static_cast<uint8_t>(total),
                              static_cast<uint8_t>(kProtocol >> 8), static_cast<uint8_t>(kProtocol & 0xFF),
                              0, 1, sum, channel, kind, 0};
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

class SERVER {
 public:
  // Answers a channel 2 or 3 message: the frames to send back.
  using RESPONDER = std::function<std::vector<std::vector<uint8_t>>(const MESSAGE&, const KZSOCKETADDRESS& public_address)>;

  SERVER() {
    Util_StartSockets();
    EXPECT_EQ(listener_.OpenListener(0), KZSOCKET_OK);
    port_ = listener_.local_address.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~SERVER() {
    stop_.store(1);
    listener_.Interrupt();
    thread_.join();
    client_.Release();
    listener_.Release();
  }
  uint16_t Port() const { return port_; }
  int Connections() const { return connections_.load(); }
  void AnswerKeepAlive(bool on) { answer_keepalive_.store(on); }
  void SetResponder(RESPONDER responder) {
    std::lock_guard<std::mutex> lock(mutex_);
    responder_ = std::move(responder);
  }
  // Bytes to encipher and send to the client now connected (or the next).
  void Queue(const std::vector<uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    outbox_.insert(outbox_.end(), bytes.begin(), bytes.end());
  }
  // Ends the current connection from the server's side.
  void Drop() { drop_.store(1); }
  std::vector<MESSAGE> Messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }
  KZSOCKETADDRESS ClientAddress() {
    std::lock_guard<std::mutex> lock(mutex_);
    return client_address_;
  }
  bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000) {
    for (int i = 0; i < milliseconds && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
  }

 private:
  void Serve() {
    while (!stop_.load()) {
      if (listener_.Accept(&client_, 0.1f) != KZSOCKET_OK) continue;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        client_address_ = client_.remote_address;
      }
      Talk();
      client_.Close(0.0f);
      client_.Release();
      client_.Init();
      drop_.store(0);
    }
  }

  void Talk() {
    RANDOM_GENERATOR send{}, receive{};
    Audio_SeedKeystreamGenerator(&send, kSeed[0], kSeed[1], kSeed[2], kSeed[3]);
    Audio_SeedKeystreamGenerator(&receive, kSeed[0], kSeed[1], kSeed[2], kSeed[3]);
    uint8_t seed[16];
    for (int w = 0; w < 4; ++w)
      for (int b = 0; b < 4; ++b) seed[w * 4 + b] = static_cast<uint8_t>(kSeed[w] >> (24 - 8 * b));
    KZBLOWFISH_CONTEXT cipher;
    File_BlowfishSetKey(&cipher, kKey, 32);
    File_BlowfishEncipher(&cipher, seed, 16, seed, 16);
    client_.SetDelay(0);
    if (client_.SendAll(seed, 16, nullptr, 0, 5.0f) != KZSOCKET_OK) return;
    connections_.fetch_add(1);
    std::vector<uint8_t> pending;
    while (!stop_.load() && !drop_.load()) {
      std::vector<uint8_t> out;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        out.swap(outbox_);
      }
      if (!out.empty()) {
        Audio_XorKeystream(&send, out.data(), out.data(), static_cast<uint32_t>(out.size()));
        if (client_.SendAll(out.data(), static_cast<uint32_t>(out.size()), nullptr, 0, 5.0f) != KZSOCKET_OK) return;
      }
      uint8_t buffer[4096];
      uint32_t got = 0;
      const int r = client_.Receive(buffer, sizeof buffer, &got, 1.0f, 0.005f);
      if (r == KZSOCKET_TIMED_OUT && got == 0) continue;
      if ((r != KZSOCKET_OK && r != KZSOCKET_TIMED_OUT) || got == 0) return;
      Audio_XorKeystream(&receive, buffer, buffer, got);
      pending.insert(pending.end(), buffer, buffer + got);
      while (pending.size() >= 12) {
        const uint32_t total = (uint32_t{pending[0]} << 24) | (uint32_t{pending[1]} << 16) |
                               (uint32_t{pending[2]} << 8) | pending[3];
        if (total < 12) return;
        if (pending.size() < total) break;
        MESSAGE m;
        m.total = total;
        m.protocol = static_cast<uint16_t>((pending[4] << 8) | pending[5]);
        m.spare_a = pending[6];
        m.sequence = pending[7];
        m.checksum = pending[8];
        m.channel = pending[9];
        m.kind = pending[10];
        m.spare_b = pending[11];
        m.payload.assign(pending.begin() + 12, pending.begin() + total);
        pending.erase(pending.begin(), pending.begin() + total);
        Handle(m);
      }
    }
  }

  void Handle(const MESSAGE& m) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(m);
    if (m.channel == 1 && m.kind == 1 && answer_keepalive_.load()) {
      const std::vector<uint8_t> f = Frame(1, 1, {});
      outbox_.insert(outbox_.end(), f.begin(), f.end());
    }
    if ((m.channel == 2 || m.channel == 3) && responder_) {
      for (const std::vector<uint8_t>& f : responder_(m, client_address_)) outbox_.insert(outbox_.end(), f.begin(), f.end());
    }
  }

  KZSOCKETSTREAM listener_;
  KZSOCKETSTREAM client_;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<int> stop_{0};
  std::atomic<int> drop_{0};
  std::atomic<int> connections_{0};

  std::atomic<bool> answer_keepalive_{true};
  std::mutex mutex_;
  std::vector<uint8_t> outbox_;
  std::vector<MESSAGE> messages_;
  RESPONDER responder_;
  KZSOCKETADDRESS client_address_;
};

}  // namespace net_test_server

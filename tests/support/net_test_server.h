// A control server on a loopback port, in the test process: accepts one
// client at a time on its own thread, sends the sealed seed, deciphers the
// client's framed messages (recording each) and enciphers what the test
// queues. It answers each keep-alive (channel 1, kind 1) with one unless
// told not to, and hands channel 2 and 3 messages to the test's responder,
// which sees the client's source address as the server reports it in
// PUBLIC_ADDRESS. Only 127.0.0.1 is used; every wait is bounded.
//
// Beside it, MATCHMAKING: the match-making web service the game sessions
// register with, a field-list service on a loopback port (one request a
// connection, each command on its own path) that keeps the sessions
// created and answers searches with them in creation order. A session's
// host address is the source address of its creation request.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <map>
#include <string>

#include "audio/system/keystream.h"
#include "engine/crypto/blowfish.h"
#include "engine/net/socket.h"
#include "net/fields/field_list.h"
#include "net/service/service.h"
#include "net/session/platform_session.h"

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

class MATCHMAKING {
 public:
  struct SESSION {
    uint64_t id = 0;
    uint64_t flags = 0;
    uint32_t open_public = 0, open_private = 0;
    uint32_t host = 0;  // the creator's (or the migrated host's) address
    std::vector<std::pair<uint32_t, uint64_t>> properties;
  };
  struct REQUEST {
    uint32_t command = 0;
    uint32_t source = 0;
    std::map<uint32_t, uint64_t> fields;
  };

  MATCHMAKING() {
    Util_StartSockets();
    EXPECT_EQ(listener_.OpenListener(0), KZSOCKET_OK);
    port_ = listener_.local_address.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~MATCHMAKING() {
    stop_.store(1);
    listener_.Interrupt();
    thread_.join();
    listener_.Release();
  }
  uint16_t Port() const { return port_; }
  // Every later reply to that command carries RESULT "FAILED".
  void Fail(uint32_t command, bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    failing_[command] = on;
  }
  std::vector<SESSION> Sessions() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_;
  }
  std::vector<REQUEST> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  int Count(uint32_t command) {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const REQUEST& r : requests_) n += r.command == command;
    return n;
  }
  // A result the service adds to every search reply (tests of the parser
  // and of skipping).
  void AddForeignSession(const SESSION& session) {
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_.push_back(session);
  }
  // Fills a service record as discovery would.
  void Describe(KZTANGLER::SERVICE* service) const { DescribeAt(service, port_); }
  // The same for a service of another process on that port.
  static void DescribeAt(KZTANGLER::SERVICE* service, uint16_t port) {
    service->service_address = KZSOCKETADDRESS{KZSOCKET_LOOPBACK, port, 0};
    service->host_address = KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0};
    service->service_id = 2;
    std::memcpy(service->key, kKey, 32);
    Tangler_ClearFieldList(&service->directory);
    for (uint32_t command : kCommands)
      Tangler_AddStringField(&service->directory, command, ("/mm/" + std::to_string(command)).c_str(), 0);
  }

  static constexpr uint32_t kCommands[] = {MM_COMMAND_CREATE, MM_COMMAND_DELETE,       MM_COMMAND_START,
                                           MM_COMMAND_END,    MM_COMMAND_MIGRATE,      MM_COMMAND_PUBLIC_SLOTS,
                                           MM_COMMAND_SEARCH, MM_COMMAND_SEARCH_BY_ID, MM_COMMAND_WRITE_STATS};

 private:
  static bool ReadAll(KZSOCKETSTREAM& s, uint8_t* p, uint32_t n) {
    while (n) {
      uint32_t got = 0;
      if (s.Receive(p, n, &got, 5.0f, 0.0f) != KZSOCKET_OK || got == 0) return false;
      p += got;
      n -= got;
    }
    return true;
  }
  static bool IsNamed(uint32_t name) {
    return name == MM_FIELD_SESSION_ID || name == MM_FIELD_FLAGS || name == MM_FIELD_OPEN_PUBLIC ||
           name == MM_FIELD_OPEN_PRIVATE || name == MM_FIELD_FILLED_PUBLIC || name == MM_FIELD_FILLED_PRIVATE;
  }
  void AddSession(FIELD_LIST* list, const SESSION& s) {
    Tangler_AddMessageField(list, MM_FIELD_SESSION_ID, s.id, 1);
    Tangler_AddMessageField(list, MM_FIELD_OPEN_PUBLIC, s.open_public, 1);
    Tangler_AddMessageField(list, MM_FIELD_OPEN_PRIVATE, s.open_private, 1);
    Tangler_AddMessageField(list, MM_FIELD_FILLED_PUBLIC, 0, 1);
    Tangler_AddMessageField(list, MM_FIELD_FILLED_PRIVATE, 0, 1);
    Tangler_AddMessageField(list, MM_FIELD_HOST_LAN, s.host, 1);
    Tangler_AddMessageField(list, MM_FIELD_HOST_PUBLIC, s.host, 1);
    for (const auto& p : s.properties) Tangler_AddMessageField(list, p.first, p.second, 1);
  }
  // The reply's fields for one request, under the lock.
  void Answer(const REQUEST& r, FIELD_LIST* out) {
    const bool fail = failing_[r.command];
    Tangler_AddIntField(out, FIELD_RESULT, static_cast<int32_t>(fail ? "FAILED"_kzhash : TANGLER_RESULT_SUCCESS), 1);
    if (fail) return;
    auto id = r.fields.count(MM_FIELD_SESSION_ID) ? r.fields.at(MM_FIELD_SESSION_ID) : 0;
    auto find = [&](uint64_t wanted) -> SESSION* {
      for (SESSION& s : sessions_)
        if (s.id == wanted) return &s;
      return nullptr;
    };
    switch (r.command) {
      case MM_COMMAND_CREATE: {
        SESSION s;
        s.id = next_id_++;
        s.flags = r.fields.at(MM_FIELD_FLAGS);
        s.open_public = static_cast<uint32_t>(r.fields.at(MM_FIELD_OPEN_PUBLIC));
        s.open_private = static_cast<uint32_t>(r.fields.at(MM_FIELD_OPEN_PRIVATE));
        s.host = r.source;
        for (const auto& f : r.fields)
          if (!IsNamed(f.first)) s.properties.push_back(f);
        sessions_.push_back(s);
        Tangler_AddMessageField(out, MM_FIELD_SESSION_ID, s.id, 1);
        break;
      }
      case MM_COMMAND_DELETE:
        for (size_t i = 0; i < sessions_.size(); ++i)
          if (sessions_[i].id == id && sessions_[i].host == r.source) sessions_.erase(sessions_.begin() + i--);
        break;
      case MM_COMMAND_MIGRATE:
        if (SESSION* s = find(id)) s->host = r.source;
        Tangler_AddMessageField(out, MM_FIELD_SESSION_ID, id, 1);
        break;
      case MM_COMMAND_PUBLIC_SLOTS:
        if (SESSION* s = find(id)) s->open_public = static_cast<uint32_t>(r.fields.at(MM_FIELD_OPEN_PUBLIC));
        break;
      case MM_COMMAND_SEARCH:
        // Matchmaking sessions only (creation flag bit 3), in creation order.
        for (const SESSION& s : sessions_)
          if (s.flags & 8u) AddSession(out, s);
        break;
      case MM_COMMAND_SEARCH_BY_ID:
        if (SESSION* s = find(id)) AddSession(out, *s);
        break;
      default: break;
    }
  }

  void Serve() {
    while (!stop_.load()) {
      KZSOCKETSTREAM client;
      if (listener_.Accept(&client, 0.2f) != KZSOCKET_OK) continue;
      std::string header;
      uint8_t c = 0;
      while (header.size() < 4096 && (header.size() < 4 || header.compare(header.size() - 4, 4, "\r\n\r\n") != 0)) {
        if (!ReadAll(client, &c, 1)) break;
        header.push_back(static_cast<char>(c));
      }
      const size_t at = header.find("Content-Length: ");
      const size_t path = header.find("/mm/");
      if (at == std::string::npos || path == std::string::npos) {
        client.Close(0.0f);
        continue;
      }
      const uint32_t length = static_cast<uint32_t>(std::stoul(header.substr(at + 16)));
      std::vector<uint8_t> body(length);
      if (!body.empty() && !ReadAll(client, body.data(), length)) {
        client.Close(0.0f);
        continue;
      }
      KZBLOWFISH_CONTEXT cipher;
      File_BlowfishSetKey(&cipher, kKey, 32);
      File_BlowfishDecipher(&cipher, body.data(), body.data(), body.size());
      std::vector<FIELD_ENTRY> entries(256);
      std::vector<uint8_t> data(4096);
      FIELD_LIST list;
      Tangler_InitFieldList(&list, entries.data(), 256, data.data(), static_cast<uint32_t>(data.size()));
      Tangler_ReadFieldList(&list, body.data(), static_cast<uint32_t>(body.size()));
      REQUEST r;
      r.command = static_cast<uint32_t>(std::stoul(header.substr(path + 4)));
      r.source = client.remote_address.address;
      for (uint32_t i = 0; i < list.count; ++i)
        r.fields[list.entries[i].name] =
            uint64_t{list.entries[i].value.words[0]} | uint64_t{list.entries[i].value.words[1]} << 32;
      std::vector<FIELD_ENTRY> reply_entries(1024);
      std::vector<uint8_t> reply_data(1024);
      FIELD_LIST reply;
      Tangler_InitFieldList(&reply, reply_entries.data(), 1024, reply_data.data(), 1024);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(r);
        Answer(r, &reply);
      }
      std::vector<uint8_t> out(Tangler_GetFieldListBodySize(&reply));
      out.resize(Tangler_WriteFieldList(&reply, out.data(), static_cast<uint32_t>(out.size())));
      File_BlowfishEncipher(&cipher, out.data(), out.size(), out.data(), out.size());
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(out.size()) + "\r\n\r\n";
      client.SendAll(head.data(), static_cast<uint32_t>(head.size()), nullptr, 0, 5.0f);
      client.SendAll(out.data(), static_cast<uint32_t>(out.size()), nullptr, 0, 5.0f);
      client.Close(0.0f);
    }
  }

  KZSOCKETSTREAM listener_;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<int> stop_{0};
  std::mutex mutex_;
  std::map<uint32_t, bool> failing_;
  std::vector<SESSION> sessions_;
  std::vector<REQUEST> requests_;
  uint64_t next_id_ = 0x5E5510000001ull;
};

}  // namespace net_test_server

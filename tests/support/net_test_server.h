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
//
// After them the relay and address services: RELAY (a relay server with
// the directory that hands its sessions out), NAT (an address service) and
// DISCOVERY_CHANNEL (the discovery engine's channel to a RELAY's
// directory). Each serves on its own thread until destroyed, so a process
// of its own only builds them and waits.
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
#include <array>
#include <deque>

#include "audio/system/keystream.h"
#include "engine/crypto/blowfish.h"
#include "engine/net/socket.h"
#include "net/fields/field_list.h"
#include "net/service/service.h"
#include "engine/util/byte_order.h"
#include "net/account/user_account.h"
#include "net/control/control_session.h"
#include "net/discovery/service_discovery.h"
#include "net/session/platform_session.h"
#include "net/session/relay_service.h"
#include "net/session/session_packets.h"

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
  // Requests from that source address are seen as coming from a public
  // address, and the machine's LAN address is another: the service sits
  // behind a translating router.
  void SeeAs(uint32_t source, uint32_t seen_as, uint32_t lan) {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_as_[source] = seen_as;
    lan_of_[seen_as] = lan;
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
    Tangler_AddMessageField(list, MM_FIELD_HOST_LAN, lan_of_.count(s.host) ? lan_of_.at(s.host) : s.host, 1);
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
        if (seen_as_.count(r.source)) r.source = seen_as_[r.source];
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
  std::map<uint32_t, uint32_t> seen_as_, lan_of_;
  std::vector<SESSION> sessions_;
  std::vector<REQUEST> requests_;
  uint64_t next_id_ = 0x5E5510000001ull;
};

inline uint64_t LoadBigEndian64(const uint8_t* p) {
  return uint64_t{Util_LoadBigEndian32(p)} << 32 | Util_LoadBigEndian32(p + 4);
}

// A field list read from or written to bytes, with storage of its own.
struct LIST {
  std::vector<FIELD_ENTRY> entries = std::vector<FIELD_ENTRY>(64);
  std::vector<uint8_t> data = std::vector<uint8_t>(2048);
  FIELD_LIST list;
  LIST() { Tangler_InitFieldList(&list, entries.data(), 64, data.data(), static_cast<uint32_t>(data.size())); }
  LIST(const LIST&) = delete;
  LIST& operator=(const LIST&) = delete;
  bool Read(const uint8_t* bytes, uint32_t length) {
    std::vector<uint8_t> copy(bytes, bytes + length);
    return Tangler_ReadFieldList(&list, copy.data(), length) != 0;
  }
  std::vector<uint8_t> Wire() const {
    std::vector<uint8_t> out(Tangler_GetFieldListBodySize(&list));
    out.resize(Tangler_WriteFieldList(&list, out.data(), static_cast<uint32_t>(out.size())));
    return out;
  }
};

// RELAY: a relay server on a UDP port (127.0.0.1 unless told), with relay
// sessions it hands out through a directory port the way the discovery
// service names a relay. Members join a session by its 16-byte id (the
// join is also the keep-alive), leave, and send data that the relay
// forwards by destination mode: 1 one listed member, 2 every member of the
// sender's session, 3 every member but the sender; types 3 and 4 are
// carried as they came, with the header's mode and destination list taken
// off. Refused, and counted: a datagram whose header length is not its
// size, a join for an unknown or full session (a reply with a non-zero
// result), data from an address that is no member's, a destination that is
// not in the sender's session, any other type; type 1 is dropped without a
// count. Members are told apart by their source addresses.
//
// The directory takes a datagram of one kind byte and the discovery
// engine's request body and answers with the reply body: kind 1 reserves a
// new session ("RELAY" for a user), kind 2 finds the session under a
// search key, kind 4 sets a session's search key.
class RELAY {
 public:
  struct MEMBER {
    uint64_t user_id = 0;
    KZSOCKETADDRESS from;
  };
  struct SESSION {
    std::array<uint8_t, 16> id{};
    uint64_t search_key = 0;
    uint32_t capacity = 10;
    std::vector<MEMBER> members;
  };
  struct COUNTS {
    int joins = 0, leaves = 0, forwarded = 0, refused = 0, dropped = 0, carried_type3 = 0, carried_type4 = 0;
  };

  explicit RELAY(uint32_t address = KZSOCKET_LOOPBACK, uint16_t port = 0, uint16_t relay_id = 7)
      : address_(address), relay_id_(relay_id) {
    Util_StartSockets();
    data_.OpenDatagram(KZSOCKETADDRESS{address, port, 0}, KZSOCKETADDRESS{});
    directory_.OpenDatagram(KZSOCKETADDRESS{address, 0, 0}, KZSOCKETADDRESS{});
    port_ = data_.local_address.port;
    directory_port_ = directory_.local_address.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~RELAY() {
    stop_.store(1);
    data_.Interrupt();
    thread_.join();
    data_.Release();
    directory_.Release();
  }
  RELAY(const RELAY&) = delete;
  RELAY& operator=(const RELAY&) = delete;

  uint32_t Address() const { return address_; }
  uint16_t Port() const { return port_; }
  uint16_t DirectoryPort() const { return directory_port_; }
  uint16_t RelayId() const { return relay_id_; }
  // The relay's address as a member uses it (relay id in the extra word).
  KZSOCKETADDRESS Where() const { return KZSOCKETADDRESS{address_, port_, relay_id_}; }

  // A new session's id, as a reservation through the directory makes one.
  std::array<uint8_t, 16> Reserve(uint32_t capacity) {
    std::lock_guard<std::mutex> lock(mutex_);
    return ReserveLocked(capacity);
  }
  // No replies to joins at all.
  void Silent(bool on) { silent_.store(on); }
  // Every join answered with this result and id (0, 0: the normal answer).
  void AnswerJoinsWith(uint32_t result, uint64_t user_id) {
    std::lock_guard<std::mutex> lock(mutex_);
    forced_result_ = result;
    forced_id_ = user_id;
  }
  COUNTS Counts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
  }
  std::vector<SESSION> Sessions() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sessions_;
  }
  // Every datagram that reached the data port, in order.
  std::vector<std::vector<uint8_t>> Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  std::vector<uint64_t> Members() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint64_t> out;
    for (const SESSION& s : sessions_)
      for (const MEMBER& m : s.members) out.push_back(m.user_id);
    return out;
  }

 private:
  std::array<uint8_t, 16> ReserveLocked(uint32_t capacity) {
    SESSION s;
    ++next_session_;
    for (int i = 0; i < 16; ++i) s.id[i] = static_cast<uint8_t>((next_session_ * 0x9E3779B97F4A7C15ull) >> (i % 8 * 8)) ^ i;
    s.capacity = capacity ? capacity : 10;
    sessions_.push_back(s);
    return s.id;
  }
  SESSION* FindSession(const uint8_t* id) {
    for (SESSION& s : sessions_)
      if (std::memcmp(s.id.data(), id, 16) == 0) return &s;
    return nullptr;
  }
  SESSION* SessionOf(const KZSOCKETADDRESS& from, MEMBER** member) {
    for (SESSION& s : sessions_)
      for (MEMBER& m : s.members)
        if (m.from.address == from.address && m.from.port == from.port) {
          *member = &m;
          return &s;
        }
    return nullptr;
  }
  void SendTo(KZSOCKETSTREAM& socket, const void* bytes, uint32_t length, const KZSOCKETADDRESS& to) {
    uint32_t sent = 0;
    socket.SendTo(bytes, KZSOCKETADDRESS{to.address, to.port, 0}, length, &sent, 1.0f);
  }
  void Reply(uint32_t result, uint64_t user_id, const KZSOCKETADDRESS& to) {
    uint8_t reply[16] = {};
    Util_StoreBigEndian32(reply, result);
    Tangler_StoreBigEndian64(reply + 4, user_id);
    SendTo(data_, reply, sizeof reply, to);
  }

  void OnData(const uint8_t* bytes, uint32_t got, const KZSOCKETADDRESS& from) {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.emplace_back(bytes, bytes + got);
    if (got < 4) {
      ++counts_.refused;
      return;
    }
    const uint32_t word = Util_LoadBigEndian32(bytes);
    const uint32_t type = word >> 29, mode = (word >> 27) & 3u, length = (word >> 16) & 0x7ffu;
    if (type == RELAY_TYPE_DROPPED) {
      ++counts_.dropped;
      return;
    }
    if (length != got) {
      ++counts_.refused;
      return;
    }
    if (type == RELAY_TYPE_JOIN) {
      if (got != RELAY_JOIN_BYTES) {
        ++counts_.refused;
        return;
      }
      ++counts_.joins;
      const uint64_t user = LoadBigEndian64(bytes + 20);
      if (silent_.load()) return;
      if (forced_result_ || forced_id_) {
        Reply(forced_result_, forced_id_, from);
        return;
      }
      SESSION* s = FindSession(bytes + 4);
      if (!s) {
        ++counts_.refused;
        Reply(1, user, from);
        return;
      }
      for (MEMBER& m : s->members)
        if (m.user_id == user) {
          m.from = from;
          Reply(0, user, from);
          return;
        }
      if (s->members.size() >= s->capacity) {
        ++counts_.refused;
        Reply(2, user, from);
        return;
      }
      s->members.push_back(MEMBER{user, from});
      Reply(0, user, from);
      return;
    }
    if (type == RELAY_TYPE_LEAVE) {
      if (got != RELAY_LEAVE_BYTES) {
        ++counts_.refused;
        return;
      }
      const uint64_t user = LoadBigEndian64(bytes + 4);
      for (SESSION& s : sessions_)
        for (size_t i = 0; i < s.members.size(); ++i)
          if (s.members[i].user_id == user && s.members[i].from.address == from.address &&
              s.members[i].from.port == from.port) {
            s.members.erase(s.members.begin() + static_cast<long>(i));
            ++counts_.leaves;
            return;
          }
      ++counts_.refused;
      return;
    }
    if (type != 3 && type != 4) {
      ++counts_.refused;
      return;
    }
    MEMBER* sender = nullptr;
    SESSION* s = SessionOf(from, &sender);
    if (!s) {
      ++counts_.refused;
      return;
    }
    const uint8_t* packet = bytes + 4;
    uint32_t n = got - 4;
    std::vector<const MEMBER*> targets;
    if (mode == RELAY_TO_ONE) {
      if (n < 12 || Util_LoadBigEndian32(packet) != 1) {
        ++counts_.refused;
        return;
      }
      const uint64_t destination = LoadBigEndian64(packet + 4);
      for (const MEMBER& m : s->members)
        if (m.user_id == destination) targets.push_back(&m);
      packet += 12;
      n -= 12;
    } else if (mode == RELAY_TO_ALL || mode == RELAY_TO_OTHERS) {
      for (const MEMBER& m : s->members)
        if (mode == RELAY_TO_ALL || &m != sender) targets.push_back(&m);
    }
    if (targets.empty() && mode != RELAY_TO_OTHERS) {
      ++counts_.refused;
      return;
    }
    std::vector<uint8_t> out(4 + n);
    Util_StoreBigEndian32(out.data(), Tangler_RelayHeaderWord(type, 0, 4 + n, static_cast<uint16_t>(word & 0xffffu)));
    std::memcpy(out.data() + 4, packet, n);
    for (const MEMBER* m : targets) {
      SendTo(data_, out.data(), static_cast<uint32_t>(out.size()), m->from);
      ++counts_.forwarded;
      ++(type == 3 ? counts_.carried_type3 : counts_.carried_type4);
    }
  }

  void OnDirectory(const uint8_t* bytes, uint32_t got, const KZSOCKETADDRESS& from) {
    if (got < 1) return;
    const uint8_t kind = bytes[0];
    LIST request;
    if (!request.Read(bytes + 1, got - 1)) return;
    const uint64_t user = Tangler_GetU64Field(&request.list, FIELD_USERID);
    uint32_t name = static_cast<uint32_t>(Tangler_GetIntField(&request.list, FIELD_SERVICENAME));
    if (kind == 4) name = RELAY_SERVICE_NAME;
    LIST reply;
    std::lock_guard<std::mutex> lock(mutex_);
    SESSION* s = nullptr;
    if (name == RELAY_SERVICE_NAME && kind == 1) {
      const uint64_t argument = Tangler_GetU64Field(&request.list, FIELD_DISCOVERY_ARGUMENT);
      const std::array<uint8_t, 16> id = ReserveLocked(static_cast<uint32_t>(argument));
      s = FindSession(id.data());
    } else if (name == RELAY_SERVICE_NAME && kind == 2) {
      const uint64_t key = Tangler_GetU64Field(&request.list, FIELD_SESSIONID);
      for (SESSION& each : sessions_)
        if (key && each.search_key == key) s = &each;
    } else if (name == RELAY_SERVICE_NAME && kind == 4) {
      const void* uuid = nullptr;
      uint32_t length = 0;
      if (Tangler_GetBinaryFieldAndSize(&request.list, FIELD_UUID, &uuid, &length) && length == 16)
        s = FindSession(static_cast<const uint8_t*>(uuid));
      if (s) s->search_key = Tangler_GetU64Field(&request.list, FIELD_SESSIONID);
    }
    Tangler_AddIntField(&reply.list, FIELD_RESULT,
                        static_cast<int32_t>(s ? TANGLER_RESULT_SUCCESS : TANGLER_RESULT_UNKNOWN), 0);
    Tangler_AddIntField(&reply.list, FIELD_SERVICENAME, static_cast<int32_t>(name), 0);
    Tangler_AddMessageField(&reply.list, FIELD_USERID, user, 0);
    if (s && kind != 4) {
      Tangler_AddAddressField(&reply.list, FIELD_ADDRESS, Where(), 0);
      Tangler_AddMessageField(&reply.list, FIELD_SERVICE_ID, 0x5E1A7u, 0);
      Tangler_AddBinaryField(&reply.list, FIELD_UUID, s->id.data(), 16, 0);
      Tangler_AddStringField(&reply.list, FIELD_SERVICE_KEY, kKey, 0);
    }
    const std::vector<uint8_t> wire = reply.Wire();
    SendTo(directory_, wire.data(), static_cast<uint32_t>(wire.size()), from);
  }

  void Serve() {
    std::vector<uint8_t> buffer(2048);
    while (!stop_.load()) {
      KZSOCKETSTREAM* sockets[2] = {&data_, &directory_};
      uint32_t index = 0;
      if (Util_WaitForSockets(2, sockets, &index, 0.05f) != KZSOCKET_OK) continue;
      KZSOCKETADDRESS from;
      uint32_t got = 0;
      if (sockets[index]->ReceiveFrom(&from, buffer.data(), static_cast<uint32_t>(buffer.size()), &got, 0.0f, 0.0f) !=
          KZSOCKET_OK)
        continue;
      if (index == 0) OnData(buffer.data(), got, from);
      else OnDirectory(buffer.data(), got, from);
    }
  }

  uint32_t address_;
  uint16_t relay_id_;
  uint16_t port_ = 0, directory_port_ = 0;
  KZSOCKETSTREAM data_, directory_;
  std::thread thread_;
  std::atomic<int> stop_{0};
  std::atomic<bool> silent_{false};
  std::mutex mutex_;
  uint32_t forced_result_ = 0;
  uint64_t forced_id_ = 0;
  uint64_t next_session_ = 0;
  COUNTS counts_;
  std::vector<SESSION> sessions_;
  std::vector<std::vector<uint8_t>> received_;
};

// NAT: an address service on a UDP port: each request datagram (a field
// list) is answered with field 0x44ce2858, the request's source address as
// {IPv4, port + port shift, 0} in one 64-bit value. Two with different
// shifts stand for services A and B behind an address-translating router.
constexpr uint32_t NAT_FIELD_PUBLIC_ADDRESS = 0x44ce2858u;
class NAT {
 public:
  NAT(uint32_t address = KZSOCKET_LOOPBACK, uint16_t port = 0, int32_t port_shift = 0) : shift_(port_shift) {
    Util_StartSockets();
    socket_.OpenDatagram(KZSOCKETADDRESS{address, port, 0}, KZSOCKETADDRESS{});
    where_ = KZSOCKETADDRESS{address, socket_.local_address.port, 0};
    thread_ = std::thread([this] { Serve(); });
  }
  ~NAT() {
    stop_.store(1);
    socket_.Interrupt();
    thread_.join();
    socket_.Release();
  }
  NAT(const NAT&) = delete;
  NAT& operator=(const NAT&) = delete;
  uint16_t Port() const { return where_.port; }
  KZSOCKETADDRESS Where() const { return where_; }
  void Silent(bool on) { silent_.store(on); }
  int Requests() const { return requests_.load(); }
  // The fields of the last request: the service id and the LAN address.
  std::pair<uint64_t, uint64_t> LastRequest() {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_;
  }

 private:
  void Serve() {
    uint8_t buffer[1500];
    while (!stop_.load()) {
      KZSOCKETADDRESS from;
      uint32_t got = 0;
      if (socket_.ReceiveFrom(&from, buffer, sizeof buffer, &got, 0.05f, 0.05f) != KZSOCKET_OK) continue;
      LIST request;
      if (!request.Read(buffer, got)) continue;
      requests_.fetch_add(1);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        last_ = {Tangler_GetU64Field(&request.list, 0x714fe811u),
                 static_cast<uint32_t>(Tangler_GetIntField(&request.list, 0x662c8590u))};
      }
      if (silent_.load()) continue;
      LIST reply;
      const uint64_t seen = uint64_t{from.address} | uint64_t{static_cast<uint16_t>(from.port + shift_)} << 32;
      Tangler_AddMessageField(&reply.list, NAT_FIELD_PUBLIC_ADDRESS, seen, 0);
      const std::vector<uint8_t> wire = reply.Wire();
      uint32_t sent = 0;
      socket_.SendTo(wire.data(), from, static_cast<uint32_t>(wire.size()), &sent, 1.0f);
    }
  }
  int32_t shift_;
  KZSOCKETADDRESS where_;
  KZSOCKETSTREAM socket_;
  std::thread thread_;
  std::atomic<int> stop_{0};
  std::atomic<bool> silent_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::pair<uint64_t, uint64_t> last_;
};

// DISCOVERY_CHANNEL: the control session the discovery engine talks to,
// reduced to channel 3: each request goes to a relay's directory port and
// the answer comes back to the engine from this object's thread. A request
// unanswered within 3 s ends every pending request with the engine's
// time-out. Attach while no real control session is connected.
class DISCOVERY_CHANNEL final : public KZTANGLER::CONTROL_SESSION {
 public:
  explicit DISCOVERY_CHANNEL(uint16_t directory_port, uint32_t directory_address = KZSOCKET_LOOPBACK)
      : directory_{directory_address, directory_port, 0} {
    Util_StartSockets();
    socket_.OpenDatagram(KZSOCKETADDRESS{directory_address, 0, 0}, KZSOCKETADDRESS{});
    thread_ = std::thread([this] { Serve(); });
  }
  ~DISCOVERY_CHANNEL() override {
    Detach();
    stop_.store(1);
    socket_.Interrupt();
    thread_.join();
    socket_.Release();
  }
  void Attach() { Tangler_GetDiscoveryService().Attach(this); }
  void Detach() {
    if (Tangler_GetDiscoveryService().channel == this) Tangler_GetDiscoveryService().Detach();
  }
  int Requests() const { return requests_.load(); }

  int32_t GetState() override { return TANGLER_CONTROL_ONLINE; }
  void Disconnect(uint32_t, int32_t) override {}
  int Enable() override { return 1; }
  KZSOCKETADDRESS TranslateAddress(const KZSOCKETADDRESS& a) override { return a; }
  int IsAvailable() override { return 1; }
  int SendMessage(uint8_t channel, uint8_t kind, uint8_t, uint8_t, const void* payload, uint32_t length) override {
    if (channel != 3) return 0;
    std::vector<uint8_t> bytes(1 + length);
    bytes[0] = kind;
    std::memcpy(bytes.data() + 1, payload, length);
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(bytes));
    requests_.fetch_add(1);
    return 1;
  }
  void SetHandler(uint32_t channel, CONTROL_HANDLER callback, void* argument) override {
    if (channel != 3) return;
    std::lock_guard<std::mutex> lock(mutex_);
    handler_ = callback;
    argument_ = argument;
  }
  KZSOCKETADDRESS GetPublicAddress() override { return address_; }
  KZSOCKETADDRESS GetPrivateAddress() override { return address_; }
  void SetPublicAddress(const KZSOCKETADDRESS&) override {}
  void SetPrivateAddress(const KZSOCKETADDRESS&) override {}

 private:
  void Serve() {
    std::vector<uint8_t> reply(4096);
    while (!stop_.load()) {
      std::vector<uint8_t> request;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!queue_.empty()) {
          request = std::move(queue_.front());
          queue_.pop_front();
        }
      }
      if (request.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      uint32_t sent = 0, got = 0;
      socket_.SendTo(request.data(), directory_, static_cast<uint32_t>(request.size()), &sent, 1.0f);
      KZSOCKETADDRESS from;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      bool answered = false;
      while (!answered && !stop_.load() && std::chrono::steady_clock::now() < end)
        answered = socket_.ReceiveFrom(&from, reply.data(), static_cast<uint32_t>(reply.size()), &got, 0.05f, 0.05f) ==
                       KZSOCKET_OK &&
                   from.address == directory_.address && from.port == directory_.port;
      if (!answered) {
        Tangler_GetDiscoveryService().Update(1.0e6f);
        continue;
      }
      const CONTROL_MESSAGE m{got, reply.data(), 0, 3, request[0], 0, 0, 0, 0};
      CONTROL_HANDLER handler = nullptr;
      void* argument = nullptr;
      {
        // Called outside this lock: the engine's lock is taken inside it.
        std::lock_guard<std::mutex> lock(mutex_);
        handler = handler_;
        argument = argument_;
      }
      if (handler) handler(&m, argument);
    }
  }

  KZSOCKETADDRESS directory_;
  KZSOCKETADDRESS address_;
  KZSOCKETSTREAM socket_;
  std::thread thread_;
  std::atomic<int> stop_{0};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::deque<std::vector<uint8_t>> queue_;
  CONTROL_HANDLER handler_ = nullptr;
  void* argument_ = nullptr;
};

}  // namespace net_test_server

// What the game-session tests share: a machine's identity (the account's
// "USERID" and "GAMERTAG", the control session's addresses, the library's
// "LocalAddress"), the match-making service found through the service
// seams, a game port of the test's own, and a fake peer: a datagram socket
// on another loopback address that sends framed packets and reads what
// the session sends it. Every wait is bounded.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "engine/memory/heap.h"
#include "net/account/user_account.h"
#include "net/control/control_session.h"
#include "net/session/game_session.h"
#include "platform/registry.h"
#include "tests/support/net_test_server.h"

namespace session_fixture {

// Null until a test stores its server through the returned reference, and FindService reports
// every name unknown while it is null. The static sits inside an inline function, so every test
// source that includes this header shares the same pointer.
inline net_test_server::MATCHMAKING*& Service() {
  static net_test_server::MATCHMAKING* service = nullptr;
  return service;
}

// Stands in for service lookup: it answers for the match-making name alone, and the server fills
// the record itself. Any other name gets the same unknown result as having no server at all.
inline uint32_t FindService(KZTANGLER::SERVICE* record, uint32_t name, uint64_t) {
  if (name != MATCHMAKING_SERVICE_NAME || !Service()) return TANGLER_RESULT_UNKNOWN;
  Service()->Describe(record);
  return TANGLER_RESULT_SUCCESS;
}
// A namespace-scope constant, so the address BecomeMachine hands over stays valid for the whole
// process.
inline const TANGLER_SERVICE_SEAMS kSeams = {&FindService, &Tangler_GetAccountUserIdOfSlot};

// Adds one field to the account service's settings under its lock. Call it after BecomeMachine,
// which empties the list; a setting added earlier would be lost.
inline void SetServerSetting(uint32_t key, uint64_t value) {
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  Tangler_AddMessageField(&s.settings, key, value, 0);
  s.lock.Leave();
}

// This process's machine: id, name, address (127.0.0.x) and game port.
inline void BecomeMachine(uint64_t id, const char* name, uint32_t address, uint16_t port) {
  KZTANGLER::PRIVATE_USER_ACCOUNT& a = Tangler_GetAccountService().entries[0].account;
  // Slot 0 is emptied first, so no field of an earlier machine is left beside the new id and name.
  a.ClearInfo();
  Tangler_AddMessageField(&a.info, FIELD_USERID, id, 0);
  // A null name leaves the account with no gamertag field at all, which is different from an empty
  // one.
  if (name) Tangler_AddStringField(&a.info, FIELD_GAMERTAG, name, 0);
  a.state = ACCOUNT_VALID;
  Tangler_GetControlSession().SetPublicAddress(KZSOCKETADDRESS{address, 0, 0});
  Tangler_GetControlSession().SetPrivateAddress(KZSOCKETADDRESS{address, 0, 0});
  char text[32];
  KZSOCKETADDRESS{address, 0, 0}.Format(text, sizeof text, 0, 0);
  // The text has to be in the registry before Tangler_LoadLocalAddress runs on the next line.
  PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "LocalAddress", text);
  Tangler_LoadLocalAddress();
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  // Drops what an earlier test set. The lock is released before SetServerSetting, which takes it
  // again for itself.
  Tangler_ClearFieldList(&s.settings);
  s.lock.Leave();
  SetServerSetting(SESSION_SETTING_GAME_PORT, port);
  Tangler_SetServiceSeams(&kSeams);
}

// Puts back the process-wide state that BecomeMachine changed and resets the platform sessions
// too. The Service() pointer is not touched; whoever set it has to clear it.
inline void ForgetMachine() {
  Tangler_GetAccountService().entries[0].account.ClearInfo();
  Tangler_GetAccountService().entries[0].account.state = ACCOUNT_OFFLINE;
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  Tangler_ClearFieldList(&s.settings);
  s.lock.Leave();
  PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "LocalAddress", "");
  Tangler_LoadLocalAddress();
  Tangler_GetControlSession().SetPublicAddress(KZSOCKETADDRESS{});
  Tangler_GetControlSession().SetPrivateAddress(KZSOCKETADDRESS{});
  Tangler_SetServiceSeams(nullptr);
  Tangler_ResetPlatformSessions();
}

// A UDP port free on 127.0.0.1 now.
inline uint16_t FreePort() {
  Util_StartSockets();
  KZSOCKETSTREAM probe;
  // Binding to port 0 lets the system choose; the choice is read back from local_address. The
  // probe is released before returning, so the number is not reserved and should be bound soon.
  probe.OpenDatagram(KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}, KZSOCKETADDRESS{});
  const uint16_t port = probe.local_address.port;
  probe.Release();
  return port;
}

// Polls every 2 ms on the calling thread. The condition is tested before the clock, so one that
// already holds succeeds without sleeping, even with a limit of 0. It may run many times and
// should only look, not change anything.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!done()) {
    // One last look: the condition may have come true since the loop tested it.
    if (std::chrono::steady_clock::now() > end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The allocator the session parameters name for search buffers.
class MALLOC_HEAP final : public KZHEAPINTERFACE {
 public:
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t, uint32_t, uint32_t) override {
    ++allocations;
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up.
    // With size 20 and alignment 4, a is 8 and (20 + 7) / 8 * 8 gives 24 bytes.
    const uint32_t a = alignment < 8 ? 8 : alignment;
    return std::aligned_alloc(a, (size + a - 1) / a * a);
  }
  void Free(void* block, uint32_t, uint32_t) override {
    // Counts calls, a null block's included.
    ++frees;
    std::free(block);
  }
  int allocations = 0, frees = 0;
};
// One heap for the whole process. Its counts run on from test to test, so compare them with values
// taken at the test's start.
inline MALLOC_HEAP& Heap() {
  static MALLOC_HEAP heap;
  return heap;
}

constexpr uint32_t kHostAddress = 0x7F000001u;  // 127.0.0.1
// Loopback covers all of 127.x.x.x on Linux, so host and peer can bind the same port number on
// different addresses. PEER relies on this.
constexpr uint32_t kPeerAddress = 0x7F000002u;  // 127.0.0.2

// A machine that speaks the packets by hand.
class PEER {
 public:
  // A failed bind is recorded as a test failure but does not stop the test; later sends and
  // receives then fail as well.
  PEER(uint64_t id, uint32_t address, uint16_t port) : id_(id), address_(address), port_(port) {
    EXPECT_EQ(socket_.OpenDatagram(KZSOCKETADDRESS{address, port, 0}, KZSOCKETADDRESS{}), KZSOCKET_OK);
  }
  uint64_t Id() const { return id_; }
  MACHINE_ADDRESS Address() const { return MACHINE_ADDRESS{address_, address_, port_}; }
  // Frames and sends the packet with this peer's sender fields (the id may
  // be forged) to the address's game port.
  bool Send(std::vector<uint8_t> packet, uint32_t to = kHostAddress, uint64_t claimed = 0) {
    // Works on its own copy of the packet, which must hold at least a whole header. A claimed id
    // of 0 means the peer's real id, so 0 itself cannot be claimed here.
    PACKET h = Tangler_ReadPacketHeader(packet.data());
    h.sender_id = claimed ? claimed : id_;
    h.port = port_;
    std::memcpy(packet.data(), &h, sizeof h);
    std::vector<uint8_t> datagram(packet.size() + 2);
    // The two-byte prefix counts the packet but not itself: a 176-byte join request leaves as 178
    // bytes.
    const uint16_t size = static_cast<uint16_t>(packet.size());
    std::memcpy(datagram.data(), &size, 2);
    std::memcpy(datagram.data() + 2, packet.data(), packet.size());
    return SendRaw(datagram, to);
  }
  // Sends the bytes exactly as given, so a test can frame them wrongly on purpose. The target port
  // is the peer's own port number, so the session must listen on that same one. A partial send
  // counts as failure.
  bool SendRaw(const std::vector<uint8_t>& datagram, uint32_t to = kHostAddress) {
    uint32_t sent = 0;
    return socket_.SendTo(datagram.data(), KZSOCKETADDRESS{to, port_, 0}, static_cast<uint32_t>(datagram.size()), &sent,
                          1.0f) == KZSOCKET_OK &&
           sent == datagram.size();
  }
  // The next packet of that kind (others are skipped), empty at time-out.
  std::vector<uint8_t> Receive(uint32_t kind, float seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < end) {
      uint8_t buffer[1400];
      uint32_t got = 0;
      KZSOCKETADDRESS from;
      // The short waits bring the loop back to its deadline check often. A usable datagram has at
      // least 18 bytes: the 2-byte prefix and a 16-byte header.
      if (socket_.ReceiveFrom(&from, buffer, sizeof buffer, &got, 0.05f, 0.05f) != KZSOCKET_OK || got < 18) continue;
      uint16_t size = 0;
      std::memcpy(&size, buffer, 2);
      // Only a cut-off packet is dropped; bytes after it are allowed. With a 40-byte packet and 5
      // more bytes, got is 47 and the 40 are returned.
      if (size + 2u > got || size < 16) continue;
      // The prefix is stripped, so the result can go straight to As. Packets of other kinds read
      // on the way are gone, and a later Receive will not find them.
      if (Tangler_ReadPacketHeader(buffer + 2).kind == kind) return std::vector<uint8_t>(buffer + 2, buffer + 2 + size);
    }
    return {};
  }

 private:
  uint64_t id_;
  uint32_t address_;
  uint16_t port_;
  KZSOCKETSTREAM socket_;
};

template <typename T> std::vector<uint8_t> Bytes(const T& packet) {
  std::vector<uint8_t> out(sizeof packet);
  std::memcpy(out.data(), &packet, sizeof packet);
  return out;
}
// Missing bytes stay zero and surplus ones are ignored. An empty vector gives an all-zero record,
// so check for a time-out before converting.
template <typename T> T As(const std::vector<uint8_t>& bytes) {
  T out{};
  if (!bytes.empty()) std::memcpy(&out, bytes.data(), bytes.size() < sizeof out ? bytes.size() : sizeof out);
  return out;
}

// Writes at most ten ids, while the count follows the vector or the override: twelve ids give ten
// on the wire and a count of 12. An override of 0 means none, so a count of 0 needs an empty
// vector.
inline std::vector<uint8_t> JoinRequest(uint64_t session_id, const std::vector<uint64_t>& ids, const MACHINE_ADDRESS& address,
                                        const char* name = "Peer", uint32_t count_override = 0) {
  ADD_REMOTE_MACHINE_PACKET p;
  Tangler_StartPacket(&p, sizeof p, ADD_REMOTE_MACHINE_PACKET_KIND);
  for (size_t i = 0; i < ids.size() && i < 10; ++i) p.ids[i] = ids[i];
  p.session_id = session_id;
  p.count = count_override ? count_override : static_cast<uint32_t>(ids.size());
  p.address = address;
  std::strncpy(p.name, name, sizeof p.name);
  return Bytes(p);
}

// The control session as the account service sends through it.
class CHANNEL final : public KZTANGLER::CONTROL_SESSION {
 public:
  // Always online and available, so nothing holds a message back. The address setters do nothing;
  // a test assigns the address member, which serves as both public and private.
  int32_t GetState() override { return TANGLER_CONTROL_ONLINE; }
  void Disconnect(uint32_t, int32_t) override {}
  int Enable() override { return 1; }
  KZSOCKETADDRESS TranslateAddress(const KZSOCKETADDRESS& a) override { return a; }
  int IsAvailable() override { return 1; }
  int SendMessage(uint8_t channel, uint8_t kind, uint8_t, uint8_t, const void* payload, uint32_t length) override {
    // Channel and kind become one number, channel 3 and kind 7 giving 307, which is unambiguous
    // while kinds stay below 100. The list keeps every message, but body holds only the latest
    // payload.
    kinds.push_back(channel * 100 + kind);
    body.assign(static_cast<const uint8_t*>(payload), static_cast<const uint8_t*>(payload) + length);
    return 1;
  }
  void SetHandler(uint32_t, CONTROL_HANDLER, void*) override {}
  KZSOCKETADDRESS GetPublicAddress() override { return address; }
  KZSOCKETADDRESS GetPrivateAddress() override { return address; }
  void SetPublicAddress(const KZSOCKETADDRESS&) override {}
  void SetPrivateAddress(const KZSOCKETADDRESS&) override {}
  std::vector<int> kinds;
  std::vector<uint8_t> body;
  KZSOCKETADDRESS address;
};

}  // namespace session_fixture

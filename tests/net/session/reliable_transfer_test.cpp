#include "net/session/reliable_transfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "net/session/game_session.h"
#include "tests/net/session/session_fixture.h"

namespace reliable_transfer_test {
namespace {

using namespace KZTANGLER;
using session_fixture::kHostAddress;

constexpr uint64_t kHost = 0xA1, kB = 0xB2, kC = 0xC3;

std::vector<uint8_t> Blob(uint32_t size, uint32_t seed) {
  std::vector<uint8_t> out(size);
  std::mt19937 random(seed);
  for (uint8_t& b : out) b = static_cast<uint8_t>(random());
  return out;
}

// A receive slot with a buffer of its own, as a chunk from a client sets it up.
struct SLOT {
  explicit SLOT(uint32_t capacity) : buffer(capacity + 16, 0xEE) {
    slot.buffer = buffer.data();
    slot.capacity = capacity;
    slot.sender_id = kB;
  }
  void Take(uint16_t id, const std::vector<uint8_t>& blob, uint32_t offset, uint32_t length, uint32_t total = 0) {
    const GAME_SESSION::RELIABLE_RECEIVE::CHUNK c = {kB, 0, blob.data() + offset, offset, length,
                                                     total ? total : static_cast<uint32_t>(blob.size())};
    slot.ReceiveOnePacket(id, c);
  }
  std::vector<uint8_t> buffer;
  GAME_SESSION::RELIABLE_RECEIVE slot;
};

TEST(TransferChunks, ChunkCountsAndTheLastChunksLength) {
  struct CASE {
    uint32_t bytes, chunks, bitmap_bytes;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {1216, 1, 1}, {1217, 2, 1}, {9 * 1216, 9, 2}, {TRANSFER_MAX_BYTES, 9792, 1224}};
  for (const CASE& c : cases) {
    TRANSFER_MAP m;
    m.Clear(c.bytes);
    EXPECT_EQ(m.chunks, c.chunks) << c.bytes;
    EXPECT_EQ(m.bitmap_bytes, c.bitmap_bytes) << c.bytes;
  }
  // 1217 bytes: the one-byte second chunk is accepted (it ends the blob).
  const auto blob = Blob(1217, 1);
  SLOT s(4096);
  s.Take(7, blob, 0, 1216);
  s.Take(7, blob, 1216, 1);
  EXPECT_EQ(s.slot.map.Count(), 2u);
  EXPECT_EQ(s.slot.Progress(), 1.0f);
  EXPECT_EQ(0, std::memcmp(s.buffer.data(), blob.data(), blob.size()));
  EXPECT_EQ(s.buffer[1217], 0xEE);
}

TEST(TransferChunks, BadChunksAreRejectedYetReArmTheAcknowledgement) {
  const auto blob = Blob(3 * 1216, 2);
  struct CASE {
    const char* what;
    uint32_t offset, length, total, capacity;
  } cases[] = {
      {"misaligned offset", 100, 1216, 3 * 1216, 4096},
      {"offset past the buffer", 4096, 1216, 3 * 1216, 4096},
      {"end past the buffer", 2 * 1216, 1216, 3 * 1216, 3000},
      {"total above capacity", 0, 1216, 3 * 1216, 2000},
      {"short chunk before the end", 0, 1000, 3 * 1216, 4096},
  };
  for (const CASE& c : cases) {
    SLOT s(c.capacity);
    s.slot.acknowledge_timer = -1.0f;
    std::vector<uint8_t> source(c.offset + c.length, 0x11);
    s.Take(3, source, c.offset, c.length, c.total);
    EXPECT_EQ(s.slot.map.Count(), 0u) << c.what;
    EXPECT_EQ(s.slot.active, 1) << c.what;
    EXPECT_EQ(s.slot.acknowledge_timer, s.slot.acknowledge_interval) << c.what;
    for (uint8_t b : s.buffer) ASSERT_EQ(b, 0xEE) << c.what;
  }
  // Ignored outright: id 0 and a total above the largest blob.
  SLOT s(4096);
  s.Take(0, blob, 0, 1216);
  s.Take(5, blob, 0, 1216, TRANSFER_MAX_BYTES + 1);
  EXPECT_EQ(s.slot.active, 0);
  EXPECT_EQ(s.slot.transfer_id, 0);
}

TEST(TransferChunks, AnotherIdRestartsTheBlobAndAnotherTotalUnderTheSameIdIsRejected) {
  const auto blob = Blob(3 * 1216, 3);
  SLOT s(8192);
  s.Take(4, blob, 0, 1216);
  s.Take(4, blob, 1216, 1216);
  EXPECT_EQ(s.slot.map.Count(), 2u);
  // Same id, bigger total: the map was sized for three chunks.
  const auto bigger = Blob(6 * 1216, 4);
  s.Take(4, bigger, 5 * 1216, 1216);
  EXPECT_EQ(s.slot.map.Count(), 2u);
  EXPECT_EQ(s.slot.map.chunks, 3u);
  EXPECT_EQ(s.buffer[5 * 1216], 0xEE);
  // A new id takes its own total and starts from nothing.
  s.Take(5, bigger, 5 * 1216, 1216);
  EXPECT_EQ(s.slot.transfer_id, 5);
  EXPECT_EQ(s.slot.map.chunks, 6u);
  EXPECT_EQ(s.slot.map.Count(), 1u);
}

TEST(TransferSender, IdsWrapToOneLargeBlobsAreRefusedAndAcknowledgementsDriveProgress) {
  RELIABLE_SEND s;
  s.Reset(nullptr);
  const auto blob = Blob(3 * 1216, 5);
  s.transfer_id = 0xffff;
  ASSERT_EQ(s.Start(nullptr, 1, blob.data(), 3 * 1216), 1);
  EXPECT_EQ(s.transfer_id, 1);
  EXPECT_EQ(s.Start(nullptr, 0, blob.data(), TRANSFER_MAX_BYTES + 1), 0);
  EXPECT_EQ(s.transfer_id, 1);
  EXPECT_EQ(s.mode, 1);
  EXPECT_EQ(s.map.total, 3u * 1216);

  EXPECT_EQ(s.Progress(), 0.0f);
  s.map.Set(0);
  s.map.Set(1);
  s.map.Set(2);
  EXPECT_EQ(s.Progress(), 0.99f);  // every chunk out, none acknowledged
  uint8_t gap = 0x05;              // chunk 1 missing
  s.Acknowledge(1, &gap);
  EXPECT_EQ(s.active, 1);
  EXPECT_FALSE(s.map.Has(1));
  uint8_t all = 0x07;
  s.Acknowledge(1, &all);
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(s.Progress(), 1.0f);
  // Another id (the re-request's 0 too) starts the whole blob over.
  for (uint16_t other : {uint16_t{0}, uint16_t{9}}) {
    s.Acknowledge(other, &all);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.map.Count(), 0u);
    s.Acknowledge(1, &all);
  }
}

// Two sessions of this process on their own game ports, driven by the
// test: each step ticks both, then passes every datagram through a seeded
// fault model (drop, duplicate, hold back) into the other's dispatch.
class TransferPair : public ::testing::Test {
 protected:
  void SetUp() override {
    session_fixture::Service() = &service;
    session_fixture::BecomeMachine(kHost, "Alpha", kHostAddress, session_fixture::FreePort());
    host = Make(kHost, {kHost, kB});
    client = Make(kB, {kHost, kB});
    for (GAME_SESSION* s : {host.get(), client.get()})
      for (uint32_t i = 0; i < 2; ++i) s->remote[i].primary = KZSOCKETADDRESS{kHostAddress, Port(i ? kB : kHost), 0};
    host->params.client_data_area = client_area.data();
    host->params.client_data_size = static_cast<uint32_t>(client_area.size() / 10);
    host->params.machine_data_callback = [](const void* d, uint32_t n, uint64_t id, void* user) {
      auto* self = static_cast<TransferPair*>(user);
      self->client_got.emplace_back(static_cast<const uint8_t*>(d), static_cast<const uint8_t*>(d) + n);
      self->client_from = id;
    };
    host->params.machine_data_user = this;
    client->params.host_data_buffer = host_area.data();
    client->params.host_data_capacity = static_cast<uint32_t>(host_area.size());
    client->params.host_data_received_callback = [](const void* d, uint32_t n, void* user) {
      static_cast<TransferPair*>(user)->host_got.emplace_back(static_cast<const uint8_t*>(d),
                                                              static_cast<const uint8_t*>(d) + n);
    };
    client->params.host_data_received_user = this;
  }
  void TearDown() override {
    host.reset();
    client.reset();
    session_fixture::ForgetMachine();
    session_fixture::Service() = nullptr;
  }
  uint16_t Port(uint64_t id) { return id == kHost ? host_port : client_port; }
  std::unique_ptr<GAME_SESSION> Make(uint64_t own, const std::vector<uint64_t>& machines) {
    auto s = std::make_unique<GAME_SESSION>();
    s->ReadSettings();
    s->game_port = own == kHost ? host_port : client_port;
    s->cached_public_port = s->game_port;
    s->own_id = own;
    s->info.session_id = 0x5E55;
    XSESSION_HANDLE handle = nullptr;
    EXPECT_EQ(XSessionCreate(0, 10, 0, nullptr, &s->info, &handle), XSESSION_OK);
    s->SetPlatformSession(handle);
    s->session_state.machine_count = static_cast<uint32_t>(machines.size());
    for (size_t i = 0; i < machines.size(); ++i) {
      s->session_state.Machine[i].Id = machines[i];
      s->session_state.Machine[i].address = MACHINE_ADDRESS{kHostAddress, kHostAddress, 0};
    }
    s->state.store(SESSION_READY);
    s->sender.Reset(s.get());
    EXPECT_TRUE(s->OpenGameSocket());
    return s;
  }
  // Whatever waits on a session's socket, as packets.
  std::vector<std::vector<uint8_t>> Collect(GAME_SESSION& s) {
    std::vector<std::vector<uint8_t>> out;
    for (int n = 0; n < 4096; ++n) {
      uint8_t buffer[PACKET_MAX_BYTES];
      uint32_t count = 0;
      if (!s.GetPackets(sizeof buffer, buffer, 0.0005f, 0.0f, &count)) break;
      out.emplace_back(buffer, buffer + count);
    }
    return out;
  }
  // One step of dt simulated seconds under the fault model.
  void Step(float dt, std::mt19937* faults, int loss_percent) {
    client->TickReceiveSlots(dt);
    host->TickReceiveSlots(dt);
    client->sender.Tick(dt);
    host->sender.Tick(dt);
    for (GAME_SESSION* to : {host.get(), client.get()}) {
      for (auto& p : Collect(*to)) {
        if (faults && static_cast<int>((*faults)() % 100) < loss_percent) continue;
        held[to == host.get()].push_back(p);
        if (faults && (*faults)() % 10 == 0) held[to == host.get()].push_back(p);
      }
      auto& q = held[to == host.get()];
      if (faults) std::shuffle(q.begin(), q.end(), *faults);
      // Some stay behind for a later step.
      const size_t keep = faults && !q.empty() ? (*faults)() % (q.size() / 4 + 1) : 0;
      while (q.size() > keep) {
        to->DispatchPackets(q.front().data(), static_cast<uint32_t>(q.front().size()));
        q.pop_front();
      }
    }
  }
  // The gates: both sides have heard enough heartbeats, the host has the
  // client's data id.
  void OpenGates() {
    client->client_heartbeat_count = client->heartbeats_before_data;
    host->remote[1].heartbeat_count = host->heartbeats_before_data;
  }

  net_test_server::MATCHMAKING service;
  uint16_t host_port = session_fixture::FreePort();
  uint16_t client_port = session_fixture::FreePort();
  std::unique_ptr<GAME_SESSION> host, client;
  std::vector<uint8_t> client_area = std::vector<uint8_t>(10 * 40000);
  std::vector<uint8_t> host_area = std::vector<uint8_t>(200000);
  std::vector<std::vector<uint8_t>> client_got, host_got;
  uint64_t client_from = 0;
  std::deque<std::vector<uint8_t>> held[2];
};

TEST_F(TransferPair, ClientAndHostDataCrossLossDuplicationAndReorderingWhole) {
  // Against the model: the client's blob, then the host's, each arrives
  // once and byte-identical, and both senders end inactive.
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    std::mt19937 faults(seed);
    client_got.clear();
    host_got.clear();
    const auto client_blob = Blob(20000 + seed * 1111, seed);
    const auto host_blob = Blob(150000 + seed * 777, seed + 100);
    host->remote[1].data_id_received = 0;
    ASSERT_EQ(client->sender.Start(client.get(), 1, client_blob.data(), static_cast<uint32_t>(client_blob.size())), 1);
    OpenGates();
    for (int i = 0; i < 400 && (client->sender.active || client_got.empty()); ++i) Step(0.25f, &faults, 10);
    ASSERT_EQ(client_got.size(), 1u) << seed;
    EXPECT_EQ(client_got[0], client_blob);
    EXPECT_EQ(client_from, kB);
    EXPECT_EQ(host->remote[1].data_id_received, client->sender.transfer_id);
    EXPECT_EQ(client->sender.active, 0);
    EXPECT_EQ(client->GetDataProgress(), 1.0f);

    // The arrival dirtied the host; its data go out once the gate opens.
    EXPECT_EQ(host->sender.active, 0);  // no host data callback here
    ASSERT_EQ(host->sender.Start(host.get(), 0, host_blob.data(), static_cast<uint32_t>(host_blob.size())), 1);
    host->remote[1].heartbeat_count = 0;
    for (int i = 0; i < 5; ++i) Step(0.25f, &faults, 10);
    EXPECT_TRUE(host_got.empty());  // gated: not enough heartbeats answered
    OpenGates();
    for (int i = 0; i < 600 && (host->sender.active || host_got.empty()); ++i) Step(0.25f, &faults, 10);
    ASSERT_EQ(host_got.size(), 1u) << seed;
    EXPECT_EQ(host_got[0], host_blob);
    EXPECT_EQ(client->host_data_id, host->sender.transfer_id);
    EXPECT_EQ(host->sender.active, 0);
    EXPECT_GT(host->GetLowestBandwidth() + client->GetLowestBandwidth(), 0.0f);
    held[0].clear();
    held[1].clear();
  }
}

TEST_F(TransferPair, HostileAcknowledgementsAndChunksChangeNothing) {
  const auto blob = Blob(5 * 1216, 9);
  ASSERT_EQ(client->sender.Start(client.get(), 1, blob.data(), 5 * 1216), 1);
  client->sender.map.Set(0);
  auto reply = [&](uint64_t from, uint16_t id, uint32_t size, uint8_t bits) {
    RELIABLE_TRANSFER_REPLY_PACKET r;
    Tangler_StartPacket(&r, size, RELIABLE_TRANSFER_REPLY_PACKET_KIND);
    r.header.sender_id = from;
    r.transfer_id = id;
    r.bitmap[0] = bits;
    client->Process_Reliable_Transfer_Reply_Packet(reinterpret_cast<const uint8_t*>(&r), size);
  };
  reply(kC, 0, 25, 0);  // not a member: no restart
  EXPECT_TRUE(client->sender.map.Has(0));
  reply(kHost, client->sender.transfer_id, 24, 0x1f);  // shorter than its bitmap: dropped
  EXPECT_EQ(client->sender.active, 1);
  EXPECT_EQ(client->sender.map.Count(), 1u);
  reply(kHost, client->sender.transfer_id, 25, 0x1f);
  EXPECT_EQ(client->sender.active, 0);

  // A new transfer id on every chunk never completes and never calls back.
  auto chunk = [&](uint16_t id, uint32_t index, uint32_t total) {
    RELIABLE_TRANSFER_PACKET p;
    const uint32_t n = total - index * 1216 < 1216 ? total - index * 1216 : 1216;
    Tangler_StartPacket(&p, 32 + n, RELIABLE_TRANSFER_PACKET_KIND);
    p.header.sender_id = kB;
    p.transfer_id = id;
    p.offset = index * 1216;
    p.total = total;
    std::memcpy(p.data, blob.data() + p.offset, n);
    host->Process_Reliable_Transfer_Packet(reinterpret_cast<const uint8_t*>(&p), 32 + n);
  };
  for (uint16_t id = 1; id < 40; ++id) {
    chunk(id, id % 5, 5 * 1216);
    host->TickReceiveSlots(0.25f);
  }
  EXPECT_TRUE(client_got.empty());
  EXPECT_EQ(host->remote[1].data_id_received, 0);

  // A sender that stops mid-transfer: the slot stays incomplete, nothing
  // lies past the accepted chunks, and no callback comes.
  std::fill(client_area.begin(), client_area.end(), 0xEE);
  chunk(77, 0, 5 * 1216);
  chunk(77, 1, 5 * 1216);
  for (int i = 0; i < 20; ++i) host->TickReceiveSlots(0.25f);
  EXPECT_TRUE(client_got.empty());
  EXPECT_EQ(host->receive_slots[0].active, 1);
  EXPECT_EQ(host->receive_slots[0].Progress(), 0.4f);
  EXPECT_EQ(0, std::memcmp(client_area.data(), blob.data(), 2 * 1216));
  for (size_t i = 2 * 1216; i < client_area.size(); ++i) ASSERT_EQ(client_area[i], 0xEE) << i;
}

TEST_F(TransferPair, ASilentPeersReRequestStartsItsBlobOverUntilItArrives) {
  const auto blob = Blob(30000, 11);
  ASSERT_EQ(client->sender.Start(client.get(), 1, blob.data(), 30000), 1);
  OpenGates();
  // Every chunk of the first pass is lost, and its acknowledgements too.
  for (int i = 0; i < 3; ++i) {
    client->sender.Tick(0.25f);
    Collect(*host);
  }
  EXPECT_EQ(client->sender.Progress(), 0.99f);
  EXPECT_TRUE(client_got.empty());
  // The host's re-request (transfer id 0) restarts the blob.
  host->SendEmptyAcknowledgement(kB);
  for (int i = 0; i < 100 && (client_got.empty() || client->sender.active); ++i) Step(0.25f, nullptr, 0);
  ASSERT_EQ(client_got.size(), 1u);
  EXPECT_EQ(client_got[0], blob);
  EXPECT_EQ(client->sender.active, 0);
}

}  // namespace
}  // namespace reliable_transfer_test

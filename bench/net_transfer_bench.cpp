// The transfer path of a 1 MiB blob in process: every chunk built into its
// packet, taken into a receive slot, and the slot's bitmap copied back
// into the sender as its acknowledgement; against memcpy of the blob in
// 1216-byte pieces (goal: time at most 3). Beside it, the rate of a real
// 1 MiB transfer between two sessions of this process on loopback ports.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_ratio.h"
#include "net/account/user_account.h"
#include "net/control/control_session.h"
#include "net/session/game_session.h"
#include "platform/registry.h"

namespace {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;
using KZTANGLER::GAME_SESSION;
using KZTANGLER::RELIABLE_SEND;

constexpr uint32_t kBlob = 1u << 20;

struct BUFFERS {
  std::vector<uint8_t> blob = std::vector<uint8_t>(kBlob);
  std::vector<uint8_t> target = std::vector<uint8_t>(kBlob);
  RELIABLE_SEND sender;
  GAME_SESSION::RELIABLE_RECEIVE slot;
  RELIABLE_TRANSFER_PACKET packet;
  uint16_t id = 0;
  BUFFERS() {
    for (uint32_t i = 0; i < kBlob; ++i) blob[i] = static_cast<uint8_t>(i * 31);
    slot.buffer = target.data();
    slot.capacity = kBlob;
    slot.sender_id = 2;
  }
};

size_t OursPass(BUFFERS& b) {
  b.sender.Start(nullptr, 1, b.blob.data(), kBlob);
  for (uint32_t i = 0; i < b.sender.map.chunks; ++i) {
    // The sender's chunk as SendChunk builds it, then the receive side.
    b.sender.map.Set(i);
    const uint32_t offset = i * PACKET_CHUNK_BYTES;
    const uint32_t n = kBlob - offset < PACKET_CHUNK_BYTES ? kBlob - offset : PACKET_CHUNK_BYTES;
    Tangler_StartPacket(&b.packet, n + TRANSFER_CHUNK_HEADER_BYTES, RELIABLE_TRANSFER_PACKET_KIND);
    b.packet.transfer_id = b.sender.transfer_id;
    b.packet.offset = offset;
    b.packet.total = kBlob;
    std::memcpy(b.packet.data, b.blob.data() + offset, n);
    const GAME_SESSION::RELIABLE_RECEIVE::CHUNK c = {2, 0, b.packet.data, b.packet.offset, n, b.packet.total};
    b.slot.ReceiveOnePacket(b.packet.transfer_id, c);
  }
  b.sender.Acknowledge(b.slot.transfer_id, b.slot.map.bitmap);
  return static_cast<size_t>(b.sender.active) + b.target[kBlob - 1];
}

size_t ReferencePass(BUFFERS& b) {
  for (uint32_t offset = 0; offset < kBlob; offset += PACKET_CHUNK_BYTES) {
    const uint32_t n = kBlob - offset < PACKET_CHUNK_BYTES ? kBlob - offset : PACKET_CHUNK_BYTES;
    std::memcpy(b.target.data() + offset, b.blob.data() + offset, n);
  }
  return b.target[kBlob - 1];
}

void BM_Transfer(benchmark::State& state) {
  static BUFFERS ours, reference;
  bench_ratio::Alternate(state, {{"memcpy", [] { benchmark::DoNotOptimize(ReferencePass(reference)); }},
                                 {"transfer", [] { benchmark::DoNotOptimize(OursPass(ours)); }}});
}
BENCHMARK(BM_Transfer);

// Two sessions of this process, host and client, on their own ports of
// 127.0.0.1: the client's 1 MiB goes to the host through the sockets,
// the session loop's order (receive ticks, send tick, reads) driven
// here with the elapsed time. MB/s of the whole transfer, 0 when it did not finish in 20 s.
double LoopbackRate() {
  // A signed-in account: platform sessions are registered under its id.
  KZTANGLER::PRIVATE_USER_ACCOUNT& account = Tangler_GetAccountService().entries[0].account;
  account.ClearInfo();
  Tangler_AddMessageField(&account.info, FIELD_USERID, 0xA1, 0);
  account.state = ACCOUNT_VALID;
  PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "LocalAddress", "127.0.0.1");
  Tangler_LoadLocalAddress();
  Util_StartSockets();
  std::vector<uint8_t> blob(kBlob, 0x3C), area(10 * kBlob);
  auto make = [](uint64_t own, uint16_t port) {
    auto s = std::make_unique<GAME_SESSION>();
    s->ReadSettings();
    s->game_port = s->cached_public_port = port;
    s->own_id = own;
    s->info.session_id = 0x5E55;
    KZTANGLER::XSESSION_HANDLE handle = nullptr;
    KZTANGLER::XSessionCreate(0, 10, 0, nullptr, &s->info, &handle);
    s->SetPlatformSession(handle);
    s->session_state.machine_count = 2;
    s->session_state.Machine[0].Id = 1;
    s->session_state.Machine[1].Id = 2;
    for (uint32_t i = 0; i < 2; ++i) {
      s->session_state.Machine[i].address = MACHINE_ADDRESS{0x7F000001u, 0x7F000001u, 0};
      s->remote[i].primary = KZSOCKETADDRESS{0x7F000001u, static_cast<uint16_t>(47311 + i), 0};
    }
    s->client_heartbeat_count = 10;
    s->OpenGameSocket();
    return s;
  };
  auto host = make(1, 47311), client = make(2, 47312);
  host->params.client_data_area = area.data();
  host->params.client_data_size = kBlob;
  int done = 0;
  host->params.machine_data_callback = [](const void*, uint32_t, uint64_t, void* user) { *static_cast<int*>(user) = 1; };
  host->params.machine_data_user = &done;
  const auto start = std::chrono::steady_clock::now();
  client->sender.Start(client.get(), 1, blob.data(), kBlob);
  uint8_t buffer[PACKET_MAX_BYTES];
  double seconds = 0.0;
  double last = 0.0;
  while (seconds < 20.0 && !(done && !client->sender.active)) {
    const float dt = static_cast<float>(seconds - last);
    last = seconds;
    for (GAME_SESSION* s : {host.get(), client.get()}) {
      s->TickReceiveSlots(dt);
      s->sender.Tick(dt);
      uint32_t count = 0;
      for (int i = 0; i < 2000 && s->GetPackets(sizeof buffer, buffer, 0.0005f, 0.0f, &count); ++i)
        s->DispatchPackets(buffer, count);
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  return done ? kBlob / seconds / 1e6 : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
  RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  PrintRatio(reporter, "1 MiB: chunks built, taken into a slot, acknowledged / memcpy in 1216-byte pieces",
             "BM_Transfer", "transfer", "memcpy", bench_ratio::RATIO_TIME, "<= 3.00");
  std::printf("  1 MiB between two loopback sessions: %.1f MB/s\n", LoopbackRate());
  benchmark::Shutdown();
  return 0;
}

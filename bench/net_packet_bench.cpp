// Session packets: building, framing and reading back a heartbeat (912
// bytes) and a 1200-byte application packet, against a framing bound by
// memcpy of the same bytes (goal: time at most 1.3).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench/bench_ratio.h"
#include "net/session/session_packets.h"

namespace {

using bench_ratio::PrintRatio;
using bench_ratio::RATIO_REPORTER;

// Each side's buffers start on a page: where the linker happened to put
// them decided the ratio (1.10 at a page's start, 1.50-1.67 with the packet
// buffer 56 bytes short of a page's end, whose zero fill and copies then
// store across the page).
struct alignas(4096) BUFFERS {
  SessionState state;
  uint8_t payload[1200];
  uint8_t packet[PACKET_MAX_BYTES];
  uint8_t datagram[PACKET_MAX_BYTES + 2];
  HOST_HEARTBEAT_PACKET heartbeat_in;
  uint8_t payload_in[1200];
  BUFFERS() {
    for (size_t i = 0; i < sizeof state; ++i) reinterpret_cast<uint8_t*>(&state)[i] = static_cast<uint8_t>(i * 13);
    for (size_t i = 0; i < sizeof payload; ++i) payload[i] = static_cast<uint8_t>(i * 7);
  }
};

size_t OursPass(BUFFERS& b) {
  size_t total = 0;
  // The heartbeat: built zero-filled, the state copied in, framed, then
  // read back as the receive path and its handler do.
  HOST_HEARTBEAT_PACKET* h = reinterpret_cast<HOST_HEARTBEAT_PACKET*>(b.packet);
  Tangler_StartPacket(h, sizeof *h, HOST_HEARTBEAT_PACKET_KIND);
  std::memcpy(&h->state, &b.state, sizeof b.state);
  h->host_state = 4;
  uint32_t n = Tangler_FrameDirectPacket(b.packet, b.datagram, sizeof b.datagram);
  SESSION_DATAGRAM d;
  if (Tangler_ReadDirectDatagram(b.datagram, n, &d) && Tangler_NextPacketSize(d.packets, d.packet_bytes) == 912) {
    std::memcpy(&b.heartbeat_in, d.packets, sizeof b.heartbeat_in);
    total += b.heartbeat_in.state.machine_count;
  }
  // The application packet.
  Tangler_StartPacket(b.packet, 16 + sizeof b.payload, 0x1234);
  std::memcpy(b.packet + 16, b.payload, sizeof b.payload);
  n = Tangler_FrameDirectPacket(b.packet, b.datagram, sizeof b.datagram);
  if (Tangler_ReadDirectDatagram(b.datagram, n, &d)) {
    const PACKET p = Tangler_ReadPacketHeader(d.packets);
    std::memcpy(b.payload_in, d.packets + 16, p.PacketSize - 16u);
    total += b.payload_in[7];
  }
  return total;
}

// The same bytes moved by memcpy alone: a size word, the body, copied in
// and out.
size_t ReferencePass(BUFFERS& b) {
  size_t total = 0;
  const uint16_t heartbeat = 912;
  std::memset(b.packet, 0, 16);
  std::memcpy(b.packet + 16, &b.state, sizeof b.state);
  std::memcpy(b.datagram, &heartbeat, 2);
  std::memcpy(b.datagram + 2, b.packet, heartbeat);
  std::memcpy(&b.heartbeat_in, b.datagram + 2, heartbeat);
  total += b.heartbeat_in.state.machine_count;
  const uint16_t application = 1216;
  std::memset(b.packet, 0, 16);
  std::memcpy(b.packet + 16, b.payload, sizeof b.payload);
  std::memcpy(b.datagram, &application, 2);
  std::memcpy(b.datagram + 2, b.packet, application);
  std::memcpy(b.payload_in, b.datagram + 2 + 16, sizeof b.payload_in);
  total += b.payload_in[7];
  return total;
}

void BM_SessionPackets(benchmark::State& state) {
  static BUFFERS ours, reference;
  bench_ratio::Alternate(state, {{"memcpy", [] { benchmark::DoNotOptimize(ReferencePass(reference)); }},
                                 {"packets", [] { benchmark::DoNotOptimize(OursPass(ours)); }}});
}
BENCHMARK(BM_SessionPackets);

}  // namespace

int main(int argc, char** argv) {
  RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  PrintRatio(reporter, "heartbeat + 1200-byte packet build, frame, read / memcpy framing", "BM_SessionPackets",
             "packets", "memcpy", bench_ratio::RATIO_TIME, "<= 1.30");
  benchmark::Shutdown();
  return 0;
}

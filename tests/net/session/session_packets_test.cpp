/*
 * Pins the bytes that session machines exchange: record layouts, packet kinds and sizes, and the
 * framing of direct and relay datagrams. Records are filled through their fields, copied out as
 * raw bytes and read back at literal offsets, so a moved or resized field shows up as a failure.
 * The framing tests build packets with Tangler_StartPacket, frame or patch them, and check both
 * the accepted result and the refusals. Buffers are often filled with a marker value first, which
 * tells bytes that were written from bytes left alone. No socket is opened; everything runs on
 * memory.
 */
#include "net/session/session_packets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace session_packets_test {
namespace {

template <typename T> std::vector<uint8_t> Bytes(const T& record) {
  std::vector<uint8_t> out(sizeof record);
  std::memcpy(out.data(), &record, sizeof record);
  return out;
}

// Assembles the value byte by byte, so the result does not depend on the machine's own byte order:
// EF BE gives 0xBEEF. n is at most 8, and the range must lie inside b.
uint64_t ReadLE(const std::vector<uint8_t>& b, size_t at, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= uint64_t{b[at + i]} << (8 * i);
  return v;
}

TEST(SessionRecords, RoundTripByteForByteWithFieldsAtTheirWireOffsets) {
  SessionState state;
  std::vector<uint8_t> pattern(sizeof state);
  // The bytes run 3, 10, 17 and so on. As 7 is odd, no value repeats within 256 bytes, so a
  // shifted or swapped piece cannot pass as equal.
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i * 7 + 3);
  std::memcpy(&state, pattern.data(), pattern.size());
  EXPECT_EQ(Bytes(state), pattern);

  // Clears the pattern, so that every byte not assigned below reads as zero.
  std::memset(&state, 0, sizeof state);
  state.Machine[2].Id = 0x1122334455667788ull;
  state.Machine[2].address.public_port = 0xBEEF;
  state.Machine[2].address.public_address = 0x7F000003u;
  state.Machine[3].data_id = 0x4242;
  state.Machine[3].private_slot = 1;
  state.nonce = 0xA1A2A3A4A5A6A7A8ull;
  state.party_invite.inviter_id = 99;
  state.party_invite.session.session_id = 77;
  state.machine_count = 4;
  state.dirty = 1;
  const std::vector<uint8_t> b = Bytes(state);
  // Machine entries are 80 bytes apart: entry 2 starts at 160 and its public address is at 160 +
  // 64, entry 3 starts at 240. Ten entries end at 800, where the nonce begins.
  struct ROW {
    size_t offset, size;
    uint64_t value;
  } rows[] = {{160, 8, 0x1122334455667788ull}, {160 + 64, 4, 0x7F000003u}, {160 + 68, 2, 0xBEEF},
              {240 + 70, 2, 0x4242},         {240 + 73, 1, 1},           {800, 8, 0xA1A2A3A4A5A6A7A8ull},
              {816, 8, 99},                  {832, 8, 77},              {864, 4, 4},
              {880, 4, 1}};
  for (const ROW& r : rows) EXPECT_EQ(ReadLE(b, r.offset, r.size), r.value) << "offset " << r.offset;

  SESSION_MACHINE m;
  // The marker shows which bytes the clear touches, since it must not wipe the whole entry.
  std::memset(&m, 0xAB, sizeof m);
  Tangler_ClearSessionMachine(&m);
  const std::vector<uint8_t> cleared = Bytes(m);
  for (size_t i = 0; i < 80; ++i) {
    // Bytes 60 to 69, with the public address at 64 and its port at 68, survive the clear, as do
    // 74 to 79. Bytes 70 to 73, which include data_id and private_slot, are zeroed.
    const bool zero = i < 60 || (i >= 70 && i < 74);
    EXPECT_EQ(cleared[i], zero ? 0 : 0xAB) << i;
  }
}

TEST(SessionRecords, NamesAreCutTo47CharactersAndTerminated) {
  char name[SESSION_NAME_BYTES];
  // With no zero in the buffer beforehand, the terminator that strlen finds must come from the
  // copy.
  std::memset(name, 'x', sizeof name);
  const std::string long_text(60, 'n');
  Tangler_CopySessionName(name, long_text.c_str());
  EXPECT_EQ(std::strlen(name), 47u);
  // A null source is allowed and gives an empty name.
  Tangler_CopySessionName(name, nullptr);
  EXPECT_EQ(name[0], 0);
}

// Each kind: its value, size, and a field written through the record that
// must land at its wire offset.
TEST(SessionPackets, EveryKindMatchesItsTableOfOffsets) {
  // build is a function because each row fills a different record type; all of them return plain
  // bytes, so one loop can check every row.
  struct ROW {
    const char* name;
    uint32_t kind, size;
    size_t offset, width;
    std::function<std::vector<uint8_t>()> build;
  };
  // Each record starts zeroed and gets a 5 in one field, which must appear at the row's offset
  // with the row's width. The remove packet is a bare 16-byte header, so its row uses PACKET and
  // checks the sender id.
  const ROW rows[] = {
      {"PEER_PING_PACKET", PEER_PING_PACKET_KIND, 24, 16, 8,
       [] { PEER_PING_PACKET p{}; p.send_time = 5; return Bytes(p); }},
      {"PEER_PING_REPLY_PACKET", PEER_PING_REPLY_PACKET_KIND, 24, 16, 8,
       [] { PEER_PING_REPLY_PACKET p{}; p.send_time = 5; return Bytes(p); }},
      {"RELAY_PING_PACKET", RELAY_PING_PACKET_KIND, 40, 28, 4,
       [] { RELAY_PING_PACKET p{}; p.address.public_address = 5; return Bytes(p); }},
      {"RELAY_PING_REPLY_PACKET", RELAY_PING_REPLY_PACKET_KIND, 40, 32, 2,
       [] { RELAY_PING_REPLY_PACKET p{}; p.address.public_port = 5; return Bytes(p); }},
      {"ADD_REMOTE_MACHINE_PACKET", ADD_REMOTE_MACHINE_PACKET_KIND, 176, 104, 4,
       [] { ADD_REMOTE_MACHINE_PACKET p{}; p.count = 5; return Bytes(p); }},
      {"ADD_REMOTE_MACHINE_REPLY_PACKET", ADD_REMOTE_MACHINE_REPLY_PACKET_KIND, 40, 20, 8,
       [] { ADD_REMOTE_MACHINE_REPLY_PACKET p{}; p.session_id = 5; return Bytes(p); }},
      {"REMOVE_REMOTE_MACHINE_PACKET", REMOVE_REMOTE_MACHINE_PACKET_KIND, 16, 8, 8,
       [] { PACKET p{}; p.sender_id = 5; return Bytes(p); }},
      {"HOST_HEARTBEAT_PACKET", HOST_HEARTBEAT_PACKET_KIND, 912, 904, 4,
       [] { HOST_HEARTBEAT_PACKET p{}; p.host_state = 5; return Bytes(p); }},
      {"HOST_HEARTBEAT_REPLY_PACKET", HOST_HEARTBEAT_REPLY_PACKET_KIND, 944, 938, 2,
       [] { HOST_HEARTBEAT_REPLY_PACKET p{}; p.data_id_received = 5; return Bytes(p); }},
      {"HOST_LEAVING_PACKET", HOST_LEAVING_PACKET_KIND, 32, 24, 8,
       [] { HOST_LEAVING_PACKET p{}; p.next_host = 5; return Bytes(p); }},
      {"HOST_MIGRATION_PACKET", HOST_MIGRATION_PACKET_KIND, 56, 48, 8,
       [] { HOST_MIGRATION_PACKET p{}; p.new_host = 5; return Bytes(p); }},
      {"RELIABLE_TRANSFER_PACKET", RELIABLE_TRANSFER_PACKET_KIND, 32 + 1216, 24, 4,
       [] { RELIABLE_TRANSFER_PACKET p{}; p.total = 5; return Bytes(p); }},
      {"RELIABLE_TRANSFER_REPLY_PACKET", RELIABLE_TRANSFER_REPLY_PACKET_KIND, 1264, 24, 1,
       [] { RELIABLE_TRANSFER_REPLY_PACKET p{}; p.bitmap[0] = 5; return Bytes(p); }},
      {"GET_INVITE_DATA_PACKET", GET_INVITE_DATA_PACKET_KIND, 40, 24, 4,
       [] { GET_INVITE_DATA_PACKET p{}; p.address.lan_address = 5; return Bytes(p); }},
      {"GET_INVITE_DATA_REPLY_PACKET", GET_INVITE_DATA_REPLY_PACKET_KIND, 32 + 1232, 32, 1,
       [] { GET_INVITE_DATA_REPLY_PACKET p{}; p.data[0] = 5; return Bytes(p); }},
  };
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.name);
    // A kind is the hash of the packet's name, so changing either the name or the constant alone
    // breaks this match.
    EXPECT_EQ(Util_HashNameConst(r.name), r.kind);
    const std::vector<uint8_t> b = r.build();
    EXPECT_EQ(b.size(), r.size);
    EXPECT_EQ(ReadLE(b, r.offset, r.width), 5u);
    // Starting from 0xEE proves that Tangler_StartPacket itself zeroes everything from byte 8 on,
    // the sender id included. Callers rely on that when they set only some fields.
    std::vector<uint8_t> start(r.size, 0xEE);
    Tangler_StartPacket(start.data(), r.size, r.kind);
    EXPECT_EQ(ReadLE(start, 0, 2), r.size);
    EXPECT_EQ(ReadLE(start, 4, 4), r.kind);
    for (size_t i = 8; i < r.size; ++i) ASSERT_EQ(start[i], 0) << i;
  }
  // A size below the header's writes only that many bytes.
  std::vector<uint8_t> small(16, 0xEE);
  // Size 8 covers the size and kind words only, so the other half of the buffer must keep its
  // marker.
  Tangler_StartPacket(small.data(), 8, 0x1234);
  EXPECT_EQ(ReadLE(small, 0, 2), 8u);
  EXPECT_EQ(ReadLE(small, 4, 4), 0x1234u);
  for (size_t i = 8; i < small.size(); ++i) EXPECT_EQ(small[i], 0xEE) << i;
}

// The buffer is exactly as long as the size in its header, the shape that the framing calls
// expect.
std::vector<uint8_t> PacketOf(uint32_t size, uint32_t kind = 0x1234) {
  std::vector<uint8_t> p(size);
  Tangler_StartPacket(p.data(), size, kind);
  return p;
}

TEST(SessionFraming, DirectDatagramSizesAndRefusals) {
  uint8_t datagram[1300];
  // Every size's body lands byte for byte after its size word, nothing past it.
  for (uint32_t size : {16u, 17u, 31u, 912u, 1263u, 1264u}) {
    // The sizes run from a header with no body, through odd lengths, to 1264, the largest packet
    // accepted. The body pattern starts at 16 to leave the header intact.
    std::vector<uint8_t> p = PacketOf(size);
    for (uint32_t i = 16; i < size; ++i) p[i] = static_cast<uint8_t>(i * 7 + 1);
    std::memset(datagram, 0xEE, sizeof datagram);
    ASSERT_EQ(Tangler_FrameDirectPacket(p.data(), datagram, size + 2), size + 2);
    EXPECT_EQ(ReadLE(std::vector<uint8_t>(datagram, datagram + 2), 0, 2), size);
    EXPECT_EQ(std::memcmp(datagram + 2, p.data(), size), 0) << size;
    // The byte just past the frame must be untouched.
    EXPECT_EQ(datagram[size + 2], 0xEE) << size;
    // The frame needs two bytes more than the packet. With one too few the call returns 0 instead
    // of cutting the packet short.
    EXPECT_EQ(Tangler_FrameDirectPacket(p.data(), datagram, size + 1), 0u) << size;
  }
  EXPECT_EQ(Tangler_FrameDirectPacket(PacketOf(1264).data(), datagram, sizeof datagram), 1266u);
  EXPECT_EQ(PACKET_PIGGYBACK_ROOM - 1261, 1u);
  std::vector<uint8_t> too_big = PacketOf(16);
  // One above the limit. Only the header claims 1265 bytes while the vector holds 16, so the
  // refusal has to come from the size field, before any body is copied.
  const uint16_t size = 1265;
  std::memcpy(too_big.data(), &size, 2);
  EXPECT_EQ(Tangler_FrameDirectPacket(too_big.data(), datagram, sizeof datagram), 0u);

  // A framed 40-byte packet and 5 piggy-back bytes.
  const uint32_t n = Tangler_FrameDirectPacket(PacketOf(40).data(), datagram, sizeof datagram);
  SESSION_DATAGRAM d;
  // n is 42, so 47 bytes are offered: the prefix, 40 of packet and 5 left over. The leftover is
  // reported as a pointer into the datagram itself, at 42, and is valid only as long as that
  // buffer.
  ASSERT_EQ(Tangler_ReadDirectDatagram(datagram, n + 5, &d), 1);
  EXPECT_EQ(d.packet_bytes, 40u);
  EXPECT_EQ(d.piggyback_bytes, 5u);
  EXPECT_EQ(d.piggyback, datagram + 42);

  // One row for each check. 17 bytes cannot hold prefix and header, which take 18; a header size
  // of 12 is below 16; and 41 bytes leave 39 after the prefix, one short of 40.
  struct CASE {
    uint32_t length;
    uint16_t size;
    const char* error;
  } cases[] = {{17, 16, "BytesReceived < sizeof(PACKET)"},
               {42, 12, "ph->PacketSize < sizeof(PACKET)"},
               {41, 40, "BytesReceived < ph->PacketSize"}};
  for (const CASE& c : cases) {
    // Patches the size inside the packet header, at offset 2; the prefix before it still says 40.
    std::memcpy(datagram + 2, &c.size, 2);
    EXPECT_EQ(Tangler_ReadDirectDatagram(datagram, c.length, &d), 0);
    EXPECT_STREQ(d.error, c.error);
    EXPECT_EQ(d.error_kind, "INVALID"_kzhash);
  }
}

TEST(SessionFraming, RelayHeadersDestinationsAndTypes) {
  uint8_t datagram[1400];
  const std::vector<uint8_t> packet = PacketOf(40);
  const uint32_t n = Tangler_FrameRelayPacket(packet.data(), 3, RELAY_TO_ONE, 0x0102, 0x1122334455667788ull, datagram,
                                              sizeof datagram);
  // 40 bytes of packet plus 16 in front: the header word, a 4-byte count and one 8-byte
  // destination id.
  ASSERT_EQ(n, 56u);
  const uint32_t word = Tangler_RelayHeaderWord(3, 1, 56, 0x0102);
  // The type is in the top three bits, the total length starts at bit 16 and the last argument
  // fills the low half: 0x68380102 here. It goes out big-endian, so the first byte is 0x68.
  EXPECT_EQ(word, (3u << 29) | (1u << 27) | (56u << 16) | 0x0102u);
  EXPECT_EQ(datagram[0], word >> 24);
  EXPECT_EQ(datagram[7], 1);  // count 1, big-endian
  EXPECT_EQ(datagram[8], 0x11);
  EXPECT_EQ(datagram[15], 0x88);
  // Sending to the others carries no count or id, so only the 4-byte word is added: 44.
  EXPECT_EQ(Tangler_FrameRelayPacket(packet.data(), 4, RELAY_TO_OTHERS, 1, 0, datagram, sizeof datagram), 44u);

  // Received: header then packets back to back.
  uint8_t in[200] = {};
  // Rewrites just the first byte, which holds the type; the rest of the word stays zero from the
  // array's initialiser. Type 4 gives 0x80.
  auto header = [&](uint32_t type) {
    const uint32_t w = Tangler_RelayHeaderWord(type, 0, 0, 0);
    in[0] = static_cast<uint8_t>(w >> 24);
  };
  // Packets of 24 and 40 bytes sit at 4 and 28, making 68 bytes with the header word. Reading must
  // give the 64 after the word, which the walk then splits again.
  std::memcpy(in + 4, PacketOf(24).data(), 24);
  std::memcpy(in + 28, PacketOf(40).data(), 40);
  SESSION_DATAGRAM d;
  header(4);
  ASSERT_EQ(Tangler_ReadRelayDatagram(in, 68, &d), 1);
  EXPECT_EQ(d.packet_bytes, 64u);
  EXPECT_EQ(Tangler_NextPacketSize(d.packets, d.packet_bytes), 24u);
  EXPECT_EQ(Tangler_NextPacketSize(d.packets + 24, d.packet_bytes - 24), 40u);
  // Type 1 yields no packets but is not an error either: the result is 0 with a null error. Type 2
  // below is refused with a text, so callers have to look at error to tell the two apart.
  header(1);
  EXPECT_EQ(Tangler_ReadRelayDatagram(in, 68, &d), 0);
  EXPECT_EQ(d.error, nullptr);
  header(2);
  EXPECT_EQ(Tangler_ReadRelayDatagram(in, 68, &d), 0);
  EXPECT_STREQ(d.error, "RelayHeader->Type != RELAY_DATA");
}

TEST(SessionFraming, TheWalkEndsAtAPacketSizeBelowSixteen) {
  std::vector<uint8_t> run = PacketOf(20);
  const std::vector<uint8_t> bad = PacketOf(16);
  run.insert(run.end(), bad.begin(), bad.end());
  const uint16_t small = 4;
  // The second packet starts at 20, and its size field now says 4. The result 0 tells a walker to
  // stop, since no later packet can be found without a usable size.
  std::memcpy(run.data() + 20, &small, 2);
  EXPECT_EQ(Tangler_NextPacketSize(run.data(), static_cast<uint32_t>(run.size())), 20u);
  EXPECT_EQ(Tangler_NextPacketSize(run.data() + 20, 16), 0u);
  // The header says 20, but 15 remaining bytes cannot hold a header, so the length is refused
  // first.
  EXPECT_EQ(Tangler_NextPacketSize(run.data(), 15), 0u);
}

TEST(SessionFraming, StoreBigEndian64WritesMostSignificantFirst) {
  uint8_t out[8];
  // The value comes back unchanged; only the stored bytes are reordered, 01 first and 08 last.
  EXPECT_EQ(Tangler_StoreBigEndian64(out, 0x0102030405060708ull), 0x0102030405060708ull);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], i + 1);
}

}  // namespace
}  // namespace session_packets_test

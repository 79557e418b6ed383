/*
 * Builds packets and moves them in and out of datagrams. A sender stamps a header into a zeroed
 * buffer, then wraps the packet in direct or relay framing, and both framers take the length from
 * the packet's own header. On receipt a reader strips the framing and points a SESSION_DATAGRAM
 * into the caller's bytes without copying, so that buffer must outlive the result. No state is
 * kept between calls.
 */
#include "net/session/session_packets.h"

#include <cstring>

// Copies rather than casts, since a packet in a direct datagram starts 2 bytes in. The caller must
// have 16 readable bytes.
PACKET Tangler_ReadPacketHeader(const void* bytes) {
  PACKET p;
  std::memcpy(&p, bytes, sizeof p);
  return p;
}

void Tangler_StartPacket(void* buffer, uint32_t size, uint32_t kind) {
  PACKET h{};
  h.PacketSize = static_cast<uint16_t>(size);
  h.kind = kind;
  // The header first, then only the bytes after it zeroed: no store lands
  // twice, and a size below the header's writes no further than its bytes.
  uint8_t* p = static_cast<uint8_t*>(buffer);
  if (size < sizeof h) {
    std::memcpy(p, &h, size);
    return;
  }
  std::memcpy(p, &h, sizeof h);
  std::memset(p + sizeof h, 0, size - sizeof h);
}

uint32_t Tangler_FrameDirectPacket(const void* packet, uint8_t* datagram, uint32_t capacity) {
  const uint16_t size = Tangler_ReadPacketHeader(packet).PacketSize;
  // The sum is unsigned 32-bit and cannot wrap; a 1264-byte packet needs a capacity of 1266.
  if (size < PACKET_HEADER_BYTES || size > PACKET_MAX_BYTES || capacity < size + PACKET_DIRECT_FRAME_BYTES) return 0;
  std::memcpy(datagram, &size, 2);
  // Knowing the size is bounded, the compiler would copy with a string move,
  // which is slow here: the body lands 2 bytes off its source's alignment.
  // Hiding the bound leaves the copy to the library's vector moves.
  size_t bytes = size;
  asm("" : "+r"(bytes));
  std::memcpy(datagram + PACKET_DIRECT_FRAME_BYTES, packet, bytes);
  return size + PACKET_DIRECT_FRAME_BYTES;
}

uint32_t Tangler_RelayHeaderWord(uint32_t type, uint32_t mode, uint32_t length, uint16_t relay_id) {
  // The masks keep an oversized field out of its neighbours. Type 3, mode 1, length 116 and id 5
  // give 0x68740005.
  return (type & 7u) << 29 | (mode & 3u) << 27 | (length & 0x7ffu) << 16 | relay_id;
}

namespace session_packets_local {
void StoreBigEndian32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}
}  // namespace session_packets_local

uint32_t Tangler_FrameRelayPacket(const void* packet, uint32_t type, uint32_t mode, uint16_t relay_id,
                                  uint64_t destination, uint8_t* datagram, uint32_t capacity) {
  const uint16_t size = Tangler_ReadPacketHeader(packet).PacketSize;
  // The list is a 4-byte count plus an 8-byte id; other modes ignore the destination. A 100-byte
  // packet to one machine takes 4 + 12 + 100 = 116 bytes.
  const uint32_t list = mode == RELAY_TO_ONE ? 12u : 0u;
  const uint32_t length = 4 + list + size;
  if (size < PACKET_HEADER_BYTES || size > PACKET_MAX_BYTES || capacity < length) return 0;
  session_packets_local::StoreBigEndian32(datagram, Tangler_RelayHeaderWord(type, mode, length, relay_id));
  if (list) {
    session_packets_local::StoreBigEndian32(datagram + 4, 1);
    Tangler_StoreBigEndian64(datagram + 8, destination);
  }
  std::memcpy(datagram + 4 + list, packet, size);
  return length;
}

int Tangler_ReadDirectDatagram(const uint8_t* bytes, uint32_t length, SESSION_DATAGRAM* out) {
  *out = SESSION_DATAGRAM{};
  // Set ahead of the checks so every early return carries it; cleared once they pass.
  out->error_kind = "INVALID"_kzhash;
  if (length < PACKET_DIRECT_FRAME_BYTES + PACKET_HEADER_BYTES) {
    out->error = "BytesReceived < sizeof(PACKET)";
    return 0;
  }
  const uint8_t* p = bytes + PACKET_DIRECT_FRAME_BYTES;
  const uint32_t left = length - PACKET_DIRECT_FRAME_BYTES;
  // The size comes from the packet header; the 2-byte prefix is skipped unread.
  const uint16_t size = Tangler_ReadPacketHeader(p).PacketSize;
  if (size < PACKET_HEADER_BYTES) {
    out->error = "ph->PacketSize < sizeof(PACKET)";
    return 0;
  }
  if (left < size) {
    out->error = "BytesReceived < ph->PacketSize";
    return 0;
  }
  out->error_kind = 0;
  out->packets = p;
  out->packet_bytes = size;
  out->piggyback = p + size;
  // With 120 bytes received and a 100-byte packet, 118 are left and 18 are piggy-back.
  out->piggyback_bytes = left - size;
  return 1;
}

int Tangler_ReadRelayDatagram(const uint8_t* bytes, uint32_t length, SESSION_DATAGRAM* out) {
  *out = SESSION_DATAGRAM{};
  if (length < 4) {
    out->error = "BytesReceived < sizeof(PACKET)";
    out->error_kind = "INVALID"_kzhash;
    return 0;
  }
  // Widening each byte first keeps the top shift out of signed int.
  const uint32_t word = uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
  const uint32_t type = word >> 29;
  // The cleared result already means a silent drop: null error, kind 0.
  if (type == 1) return 0;
  if (type != 3 && type != 4) {
    out->error = "RelayHeader->Type != RELAY_DATA";
    out->error_kind = "UNEXPECTED"_kzhash;
    return 0;
  }
  const uint32_t left = length - 4;
  out->error_kind = "INVALID"_kzhash;
  if (left < PACKET_HEADER_BYTES) {
    out->error = "BytesReceived < sizeof(PACKET)";
    return 0;
  }
  const uint16_t size = Tangler_ReadPacketHeader(bytes + 4).PacketSize;
  if (size < PACKET_HEADER_BYTES) {
    out->error = "ph->PacketSize < sizeof(PACKET)";
    return 0;
  }
  if (left < size) {
    out->error = "BytesReceived < ph->PacketSize";
    return 0;
  }
  out->error_kind = 0;
  out->packets = bytes + 4;
  // Only the first packet was checked; the rest of the run is to be stepped through with
  // Tangler_NextPacketSize.
  out->packet_bytes = left;
  return 1;
}

uint32_t Tangler_NextPacketSize(const uint8_t* bytes, uint32_t remaining) {
  if (remaining < PACKET_HEADER_BYTES) return 0;
  const uint16_t size = Tangler_ReadPacketHeader(bytes).PacketSize;
  // A nonzero result is at least 16, so a walk always advances. An exactly used-up run also ends
  // in 0.
  if (size < PACKET_HEADER_BYTES || size > remaining) return 0;
  return size;
}

uint64_t Tangler_StoreBigEndian64(void* destination, uint64_t value) {
  uint8_t* p = static_cast<uint8_t*>(destination);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(value >> (56 - 8 * i));
  return value;
}

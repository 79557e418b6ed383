// The reliable transfer of a machine's set-up data: the blob goes out in
// 1216-byte chunks and each receiver answers with the bitmap of chunks it
// holds. One sender per session, ten receive slots (one per sending
// machine, in game_session.h). All of it runs on the session thread.
#pragma once
#include <cstdint>

constexpr uint32_t TRANSFER_MAX_BYTES = 11907072;  // 9792 chunks of 1216
constexpr uint32_t TRANSFER_BITMAP_BYTES = 1224;
constexpr uint32_t TRANSFER_CHUNK_HEADER_BYTES = 32;
constexpr uint32_t TRANSFER_REPLY_HEADER_BYTES = 24;

// The chunk map of one transfer: bit i (byte i / 8, bit i mod 8) of chunk i.
struct TRANSFER_MAP {
  uint32_t total;
  uint32_t chunks;
  uint32_t bitmap_bytes;
  uint8_t bitmap[TRANSFER_BITMAP_BYTES];
  // Counts for a blob of that many bytes (at most TRANSFER_MAX_BYTES), bits clear.
  void Clear(uint32_t total_bytes);
  int Has(uint32_t chunk) const { return bitmap[chunk >> 3] >> (chunk & 7) & 1; }
  void Set(uint32_t chunk) { bitmap[chunk >> 3] |= static_cast<uint8_t>(1u << (chunk & 7)); }
  void Unset(uint32_t chunk) { bitmap[chunk >> 3] &= static_cast<uint8_t>(~(1u << (chunk & 7))); }
  uint32_t Count() const;
};

namespace KZTANGLER {

class GAME_SESSION;

struct RELIABLE_SEND {
  GAME_SESSION* session = nullptr;
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  int32_t active = 0;
  int32_t mode = 1;  // 1: client data to the host, 0: host data to every client
  int32_t budget = 1000;
  float timer = 0.0f;
  float resend_interval = 5.0f;
  uint16_t transfer_id = 0;
  TRANSFER_MAP map = {};  // bit set = sent and not since reported missing

  // 1 when started; a blob above TRANSFER_MAX_BYTES changes nothing.
  int Start(GAME_SESSION* owner, int32_t send_mode, const void* blob, uint32_t bytes);
  void Reset(GAME_SESSION* owner);
  void Tick(float dt);
  void SendChunk(uint32_t chunk);
  // The receiver's bitmap for a transfer id; another id starts the blob over.
  void Acknowledge(uint16_t id, const uint8_t* bitmap);
  float Progress() const;
};

}  // namespace KZTANGLER

// The reliable transfer of set-up data: chunks out, bitmaps back.
#include "net/session/reliable_transfer.h"

#include <cstring>

#include "engine/time/timer.h"
#include "net/log/tangler_log.h"
#include "net/session/game_session.h"

// Both divisions round up: 1217 bytes make 2 chunks and 1 bitmap byte, and 0 bytes make no chunks.
// At TRANSFER_MAX_BYTES the 9792 chunks fill the 1224-byte bitmap exactly, so callers must check
// the size first.
void TRANSFER_MAP::Clear(uint32_t total_bytes) {
  total = total_bytes;
  chunks = (total_bytes + PACKET_CHUNK_BYTES - 1) / PACKET_CHUNK_BYTES;
  bitmap_bytes = (chunks + 7) / 8;
  std::memset(bitmap, 0, sizeof bitmap);
}

// Looks only at bits below chunks, so spare bits in the last byte of a received bitmap do not
// count.
uint32_t TRANSFER_MAP::Count() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < chunks; ++i) n += static_cast<uint32_t>(Has(i));
  return n;
}

namespace KZTANGLER {

// Keeps the pointer and copies nothing: the blob must stay valid and unchanged while the transfer
// is active, since resends read it again.
int RELIABLE_SEND::Start(GAME_SESSION* owner, int32_t send_mode, const void* blob, uint32_t bytes) {
  if (bytes > TRANSFER_MAX_BYTES) return 0;
  session = owner;
  mode = send_mode;
  data = static_cast<const uint8_t*>(blob);
  length = bytes;
  // Id 0 means "no transfer" and receivers drop it, so 0xffff is followed by 1.
  transfer_id = transfer_id == 0xffff ? 1 : static_cast<uint16_t>(transfer_id + 1);
  map.Clear(bytes);
  active = 1;
  return 1;
}

void RELIABLE_SEND::Reset(GAME_SESSION* owner) {
  session = owner;
  data = nullptr;
  length = 0;
  active = 0;
  transfer_id = 0;
  timer = 0.0f;
  map.Clear(0);
}

void RELIABLE_SEND::SendChunk(uint32_t chunk) {
  // The bit is set when the chunk is sent, not when it arrives; Acknowledge later clears the bits
  // of chunks that were lost.
  map.Set(chunk);
  // Signed 64-bit, so a chunk past the end gives a negative rest and not a wrapped one. For 3000
  // bytes, chunks 0 and 1 are full and chunk 2 carries 568.
  const int64_t left = static_cast<int64_t>(map.total) - static_cast<int64_t>(chunk) * PACKET_CHUNK_BYTES;
  if (left <= 0) return;
  const uint32_t bytes = left < PACKET_CHUNK_BYTES ? static_cast<uint32_t>(left) : PACKET_CHUNK_BYTES;
  RELIABLE_TRANSFER_PACKET p;
  Tangler_StartPacket(&p, bytes + TRANSFER_CHUNK_HEADER_BYTES, RELIABLE_TRANSFER_PACKET_KIND);
  p.transfer_id = transfer_id;
  p.from_host = mode == 0 ? 1 : 0;
  p.offset = chunk * PACKET_CHUNK_BYTES;
  p.total = map.total;
  std::memcpy(p.data, data + p.offset, bytes);
  const int relay = session->IsUsingRelay();
  if (mode == 1) session->SendPacket(&p, session->session_state.Machine[0].Id, relay);
  else session->BroadcastPacket(&p, 0, relay);
}

// Sends the chunks whose bits are clear, within a budget for each tick. A client waits for enough
// host heartbeats. The host also waits until every client's own data has arrived, which its
// receive slots record in data_id_received.
void RELIABLE_SEND::Tick(float dt) {
  if (!active || !session) return;
  GAME_SESSION& s = *session;
  const uint32_t count = s.session_state.machine_count;
  if (count < 2) return;
  if (s.IsHost()) {
    for (uint32_t i = 1; i < count && i < SESSION_MAX_MACHINES; ++i)
      if (s.remote[i].data_id_received == 0 || s.remote[i].heartbeat_count < s.heartbeats_before_data) return;
  } else if (s.client_heartbeat_count < s.heartbeats_before_data) {
    return;
  }
  // Through the relay a chunk costs one unit, otherwise one for each other machine. With 8
  // machines and a budget of 1000, a direct chunk costs 7, and 143 go out in a tick: the budget is
  // tested before each send, so the last may overshoot it.
  const int32_t cost = s.IsUsingRelay() ? 1 : static_cast<int32_t>(count) - 1;
  int32_t spent = 0;
  for (uint32_t i = 0; i < map.chunks && spent <= budget; ++i) {
    if (map.Has(i)) continue;
    // Each send restarts the wait, so the last chunk is offered again only after a full interval
    // with nothing sent.
    timer = resend_interval;
    SendChunk(i);
    spent += cost;
  }
  timer -= dt;
  // A receiver that missed the end answers the re-offered last chunk.
  if (timer <= 0.0f && map.chunks && map.Count() == map.chunks) map.Unset(map.chunks - 1);
}

// The receiver's bitmap replaces ours, so what it lacks is sent at the next tick: with 3 chunks, a
// bitmap byte of 0x05 sends chunk 1 again. A full bitmap ends the transfer. The caller must make
// sure that bitmap_bytes bytes can be read when the id matches.
void RELIABLE_SEND::Acknowledge(uint16_t id, const uint8_t* bitmap) {
  if (id == transfer_id) {
    std::memcpy(map.bitmap, bitmap, map.bitmap_bytes);
    active = map.Count() < map.chunks ? 1 : 0;
  } else if (transfer_id != 0) {
    active = 1;
    map.Clear(map.total);
  }
}

float RELIABLE_SEND::Progress() const {
  if (!active) return 1.0f;
  const uint32_t set = map.Count();
  // Everything is sent but not yet acknowledged, so this stops short of 1. It also catches a map
  // with no chunks before the division.
  if (set >= map.chunks) return 0.99f;
  return static_cast<float>(set) / static_cast<float>(map.chunks);
}

void GAME_SESSION::RELIABLE_RECEIVE::Reset() {
  // The interval is a setting and not transfer state, so it outlives the reset.
  const float interval = acknowledge_interval;
  *this = RELIABLE_RECEIVE{};
  acknowledge_interval = interval;
}

// Stores one chunk and restarts the quiet period; Tick does the delivering and answering. A new id
// drops the old map and starts again with this chunk's total.
void GAME_SESSION::RELIABLE_RECEIVE::ReceiveOnePacket(uint16_t id, const CHUNK& c) {
  // The total must be bounded before map.Clear, which sizes the fixed bitmap from it.
  if (c.total > TRANSFER_MAX_BYTES || id == 0) return;
  sender_id = c.sender_id;
  from_host = c.from_host;
  const uint64_t now = Util_ReadTimer();
  bool reject = false;
  if (id == transfer_id) {
    window_bytes += c.length;
    last_packet = now;
    // The map was sized from this transfer's first total.
    reject = c.total != map.total;
  } else {
    transfer_id = id;
    map.Clear(c.total);
    window_start = now;
    // The first chunk only starts the clock and its bytes are left out. Three full chunks arriving
    // 0.01 seconds apart count as 2432 bytes in 0.02 seconds, a rate of 121600.
    window_bytes = 0;
  }
  // Added in 64 bits, so a large offset cannot wrap round to a small end.
  const uint64_t end = static_cast<uint64_t>(c.offset) + c.length;
  // Offsets must lie on a chunk boundary, and a short chunk must end exactly at the total. With a
  // total of 3000, 568 bytes at 2432 pass, but 568 bytes at 1216 do not. A slot without a buffer
  // has capacity 0, and the first test then rejects every chunk.
  reject = reject || c.offset >= capacity || end > capacity || c.total > capacity || c.length > PACKET_CHUNK_BYTES ||
           c.offset % PACKET_CHUNK_BYTES != 0 || (c.length != PACKET_CHUNK_BYTES && end != c.total);
  if (reject) {
    TANGLER_LOG("KZTANGLER::GAME_SESSION::RELIABLE_RECEIVE::ReceiveOnePacket", "ERROR", "chunk", static_cast<int32_t>(c.offset),
                static_cast<int32_t>(c.length), static_cast<int32_t>(c.total), static_cast<int32_t>(PACKET_CHUNK_BYTES),
                static_cast<int32_t>(capacity));
  } else {
    std::memcpy(buffer + c.offset, c.data, c.length);
    map.Set(c.offset / PACKET_CHUNK_BYTES);
  }
  // Each packet pushes the answer back, a rejected one too, so an incomplete map is reported only
  // after the sender has been quiet for the interval.
  acknowledge_timer = acknowledge_interval;
  active = 1;
}

// A complete map is delivered once and answered at once; an incomplete one is answered after the
// quiet period.
void GAME_SESSION::RELIABLE_RECEIVE::Tick(float dt) {
  if (!active || !session) return;
  GAME_SESSION& s = *session;
  if (map.Count() == map.chunks) {
    {
      UTIL_SCOPED_LOCK hold(s.machine_lock);
      // A window of one packet has no duration, so it gives no rate and no division by zero.
      if (last_packet > window_start) {
        const float seconds = static_cast<float>(last_packet - window_start) * Util_SecondsPerTick;
        const float rate = static_cast<float>(window_bytes) / seconds;
        if (rate > best_rate) best_rate = rate;
      }
    }
    // Ends the work until another packet arrives. If our answer was lost, the sender's re-offered
    // chunk wakes the slot and the bitmap goes out again.
    active = 0;
    const bool host = s.session_state.machine_count && s.session_state.Machine[0].Id == sender_id;
    if (from_host && host) {
      // A late copy of the last chunk is acknowledged, not delivered again.
      if (s.host_data_id != transfer_id) {
        {
          UTIL_SCOPED_LOCK hold(s.machine_lock);
          s.host_data_id = transfer_id;
          s.remote[0].data_id_received = transfer_id;
        }
        if (s.params.host_data_received_callback)
          s.params.host_data_received_callback(buffer, map.total, s.params.host_data_received_user);
      }
    } else if (!from_host) {
      const int32_t member = s.FindMachine(sender_id);
      // A sender that has since left is not delivered, but the answer below still goes out.
      if (member >= 0 && s.remote[member].data_id_received != transfer_id) {
        if (s.params.machine_data_callback)
          s.params.machine_data_callback(buffer, map.total, sender_id, s.params.machine_data_user);
        {
          UTIL_SCOPED_LOCK hold(s.machine_lock);
          // On the host this id also opens the gate in RELIABLE_SEND::Tick, which holds back host
          // data until every client has one.
          s.remote[member].data_id_received = transfer_id;
        }
        s.SetDirty();
      }
    }
  } else {
    acknowledge_timer -= dt;
    if (acknowledge_timer > 0.0f) return;
  }
  // The rate window starts afresh after each answer, so the waiting time is not counted.
  window_start = last_packet = Util_ReadTimer();
  window_bytes = 0;
  RELIABLE_TRANSFER_REPLY_PACKET reply;
  Tangler_StartPacket(&reply, TRANSFER_REPLY_HEADER_BYTES + map.bitmap_bytes, RELIABLE_TRANSFER_REPLY_PACKET_KIND);
  reply.transfer_id = transfer_id;
  std::memcpy(reply.bitmap, map.bitmap, map.bitmap_bytes);
  s.SendPacket(&reply, sender_id, s.IsUsingRelay());
  acknowledge_timer = acknowledge_interval;
}

float GAME_SESSION::RELIABLE_RECEIVE::Progress() const {
  if (!active) return 1.0f;
  if (map.chunks == 0) return 0.0f;
  return static_cast<float>(map.Count()) / static_cast<float>(map.chunks);
}

namespace {

// The checks and time stamps a chunk and an acknowledgement share: the
// sender's index, or -1 when the packet is dropped.
int32_t TakeTransferPacket(GAME_SESSION& s, const char* label, const uint8_t* packet, uint32_t size, uint32_t least) {
  if (size < least) {
    TANGLER_LOG(label, "INVALID", "PacketSize");
    return -1;
  }
  if (!s.platform_session) {
    TANGLER_LOG(label, "FAILED", "Session already destroyed");
    return -1;
  }
  const uint64_t sender = Tangler_ReadPacketHeader(packet).sender_id;
  const int32_t member = s.FindMachine(sender);
  if (member < 0) {
    TANGLER_LOG(label, "FAILED", "machine not in our session", sender);
    return -1;
  }
  const uint64_t now = Util_ReadTimer();
  UTIL_SCOPED_LOCK hold(s.machine_lock);
  // Transfer traffic counts as a sign of life, so a long transfer does not lead to a
  // missed-heartbeat timeout.
  s.last_host_heartbeat = now;
  s.remote[member].last_heard = now;
  return member;
}

}  // namespace

void GAME_SESSION::Process_Reliable_Transfer_Reply_Packet(const uint8_t* packet, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Reliable_Transfer_Reply_Packet";
  if (TakeTransferPacket(*this, label, packet, size, TRANSFER_REPLY_HEADER_BYTES) < 0) return;
  uint16_t id = 0;
  std::memcpy(&id, packet + offsetof(RELIABLE_TRANSFER_REPLY_PACKET, transfer_id), sizeof id);
  // The bitmap is read only when the id matches, so only then must the packet be long enough for
  // it.
  if (id == sender.transfer_id && size < TRANSFER_REPLY_HEADER_BYTES + sender.map.bitmap_bytes) {
    TANGLER_LOG(label, "INVALID", "bitmap bytes");
    return;
  }
  sender.Acknowledge(id, packet + TRANSFER_REPLY_HEADER_BYTES);
  PublishDataProgress();
}

// Finds the sender's receive slot, or claims a free one, and passes it the chunk. Only the header
// is copied; the data is read from the packet, so packet must stay valid until the call returns.
void GAME_SESSION::Process_Reliable_Transfer_Packet(const uint8_t* packet, uint32_t size) {
  constexpr const char* label = "KZTANGLER::GAME_SESSION::Process_Reliable_Transfer_Packet";
  if (TakeTransferPacket(*this, label, packet, size, TRANSFER_CHUNK_HEADER_BYTES) < 0) return;
  RELIABLE_TRANSFER_PACKET p;
  std::memcpy(&p, packet, TRANSFER_CHUNK_HEADER_BYTES);
  const uint64_t from = p.header.sender_id;
  RELIABLE_RECEIVE* slot = nullptr;
  for (RELIABLE_RECEIVE& r : receive_slots)
    if (r.sender_id == from) slot = &r;
  if (!slot) {
    for (uint32_t i = 0; i < SESSION_MAX_MACHINES && !slot; ++i) {
      if (receive_slots[i].sender_id != 0) continue;
      RELIABLE_RECEIVE& r = receive_slots[i];
      r.Reset();
      r.session = this;
      if (from == session_state.Machine[0].Id) {
        r.buffer = static_cast<uint8_t*>(params.host_data_buffer);
        r.capacity = r.buffer ? params.host_data_capacity : 0;
      } else if (params.client_data_area) {
        // Each slot owns a fixed piece of the shared area: with a client_data_size of 4096, slot 2
        // starts at byte 8192.
        r.buffer = static_cast<uint8_t*>(params.client_data_area) + static_cast<size_t>(i) * params.client_data_size;
        r.capacity = params.client_data_size;
      }
      r.acknowledge_timer = r.acknowledge_interval;
      r.sender_id = from;
      slot = &r;
    }
  }
  if (!slot) {
    TANGLER_LOG(label, "FAILED", "no free reliable receive slots", from);
    return;
  }
  const RELIABLE_RECEIVE::CHUNK chunk = {from, p.from_host, packet + TRANSFER_CHUNK_HEADER_BYTES, p.offset,
                                         size - TRANSFER_CHUNK_HEADER_BYTES, p.total};
  slot->ReceiveOnePacket(p.transfer_id, chunk);
  PublishDataProgress();
}

void GAME_SESSION::TickReceiveSlots(float dt) {
  for (uint32_t i = 0; i < session_state.machine_count && i < SESSION_MAX_MACHINES; ++i) receive_slots[i].Tick(dt);
  PublishDataProgress();
}

// The slowest transfer decides: a sender at 0.99 and a slot at 0.4 publish 0.4. Idle ones report 1
// and so hold nothing back. The value is one atomic float on its own, so relaxed order is enough.
void GAME_SESSION::PublishDataProgress() {
  float progress = sender.Progress();
  for (const RELIABLE_RECEIVE& slot : receive_slots) {
    const float p = slot.Progress();
    if (p < progress) progress = p;
  }
  data_progress.store(progress, std::memory_order_relaxed);
}

float GAME_SESSION::GetDataProgress() const { return data_progress.load(std::memory_order_relaxed); }

}  // namespace KZTANGLER

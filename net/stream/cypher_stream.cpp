/*
 * Runs the connection on a worker that receives the seed and then sends what the user's thread has
 * already enciphered into the ring. Reads bypass the worker and decipher straight from the socket.
 * The atomic state is the hand-over point: the worker seeds both generators before it stores
 * CONNECTED, and reads and writes check for that value before using them.
 */
#include "net/stream/cypher_stream.h"

#include <cstring>

#include "audio/system/keystream.h"
#include "engine/time/timer.h"

namespace cypher_stream_local {

// The first byte is the most significant: 12 34 56 78 in hex becomes 0x12345678.
uint32_t ReadBig32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace cypher_stream_local

KZCYPHERSTREAM::KZCYPHERSTREAM() {
  thread.stream = this;
  // The worker sends while the user's thread reads and asks the state.
  socket.keep_descriptor_on_error = 1;
  Audio_RingInit(&send_ring, nullptr, 0);
  // Provisional seeds; Work replaces both before the stream counts as connected.
  Audio_SeedKeystreamGeneratorFromTimer(&send_generator);
  Audio_SeedKeystreamGeneratorFromTimer(&receive_generator);
}

// The worker uses this object's members, so it must be joined before they are destroyed.
KZCYPHERSTREAM::~KZCYPHERSTREAM() { Tangler_StopCypherStream(this); }

uint32_t KZCYPHERSTREAM::KZCYPHERSTREAM_THREAD::Run(uint32_t, uintptr_t) { return stream->Work(); }

// Each return goes through fail, so the worker always ends with the state CLOSED and an exit value
// of 0.
uint32_t KZCYPHERSTREAM::Work() {
  KZBLOWFISH_CONTEXT cipher;
  File_BlowfishSetKey(&cipher, key, CYPHERSTREAM_KEY_LENGTH);
  auto fail = [&]() {
    // The socket stays open until the stop call: no descriptor is closed
    // while the user's thread may still look at it.
    state.store(CYPHERSTREAM_CLOSED, std::memory_order_release);
    return 0u;
  };
  if (socket.Open(1, local_address, remote_address, seed_timeout) != KZSOCKET_OK) return fail();
  if (peer_id != 0) {
    uint8_t id[8];
    for (int i = 0; i < 8; ++i) id[i] = static_cast<uint8_t>(peer_id >> (56 - 8 * i));
    uint32_t sent = 0;
    if (socket.Send(id, 8, &sent, 0.0f) != KZSOCKET_OK || sent != 8) return fail();
  }
  // The seed may arrive in more than one segment: read until all 16 bytes
  // are in or the seed time-out has passed.
  uint8_t seed[CYPHERSTREAM_SEED_LENGTH];
  uint32_t got = 0;
  // One deadline covers all segments: if 6 bytes arrive first, the other 10 must come in the time
  // that is left.
  const uint64_t deadline = Util_ReadTimer() + Util_SecondsToTicks(seed_timeout);
  while (got < CYPHERSTREAM_SEED_LENGTH) {
    if (thread.stop.load(std::memory_order_acquire)) return fail();
    const uint64_t now = Util_ReadTimer();
    if (now >= deadline) return fail();
    float left = static_cast<float>(deadline - now) * Util_SecondsPerTick;
    // Keeps the time-out from shrinking to nothing just before the deadline.
    if (left < 0.001f) left = 0.001f;
    uint32_t n = 0;
    if (socket.Receive(seed + got, CYPHERSTREAM_SEED_LENGTH - got, &n, left, left) != KZSOCKET_OK || n == 0)
      return fail();
    got += n;
  }
  // Deciphers in place; 16 bytes are two 8-byte Blowfish blocks.
  File_BlowfishDecipher(&cipher, seed, seed, CYPHERSTREAM_SEED_LENGTH);
  const uint32_t s0 = cypher_stream_local::ReadBig32(seed), s1 = cypher_stream_local::ReadBig32(seed + 4),
                 s2 = cypher_stream_local::ReadBig32(seed + 8), s3 = cypher_stream_local::ReadBig32(seed + 12);
  // Both generators start from the same words but then advance separately, each by the bytes that
  // pass in its own direction.
  Audio_SeedKeystreamGenerator(&send_generator, s0, s1, s2, s3);
  Audio_SeedKeystreamGenerator(&receive_generator, s0, s1, s2, s3);
  std::memset(seed, 0, sizeof seed);
  state.store(CYPHERSTREAM_CONNECTED, std::memory_order_release);
  for (;;) {
    SendLoop();
    if (thread.stop.load(std::memory_order_acquire)) return fail();
    data_event.Wait(THREAD_EVENT_INFINITE);
    if (thread.stop.load(std::memory_order_acquire)) return fail();
  }
}

void KZCYPHERSTREAM::SendLoop() {
  // The used part may wrap at the buffer's end, in which case the remainder is sent on a further
  // pass.
  while (Audio_RingContiguousUsed(&send_ring) > 0) {
    if (thread.stop.load(std::memory_order_acquire)) return;
    const uint32_t piece = Audio_RingContiguousUsed(&send_ring);
    uint32_t sent = 0;
    const int r = socket.Send(Audio_RingHead(&send_ring), piece, &sent, 0.0f);
    // Consumes exactly what was sent, even when the call reports an error; sending a byte twice
    // would put the peer's keystream out of step.
    if (sent) Audio_RingConsume(&send_ring, sent);
    // A failed send keeps the rest queued until the next write wakes us.
    if (r != KZSOCKET_OK || sent == 0) return;
  }
}

int Tangler_StartCypherStream(KZCYPHERSTREAM* stream, const KZSOCKETADDRESS& remote, void* send_buffer,
                              uint32_t send_buffer_size, const void* key, uint64_t peer_id) {
  // Joins any earlier worker before the fields it reads are overwritten.
  Tangler_StopCypherStream(stream);
  Audio_RingInit(&stream->send_ring, send_buffer, send_buffer_size);
  stream->remote_address = remote;
  stream->peer_id = peer_id;
  std::memcpy(stream->key, key, CYPHERSTREAM_KEY_LENGTH);
  // Stored before the thread starts, or it could overwrite a state the worker has already set.
  stream->state.store(CYPHERSTREAM_CONNECTING, std::memory_order_release);
  stream->data_event.Create(1);
  // A previous stop leaves this at 1, which would make the new worker give up at once.
  stream->thread.stop.store(0, std::memory_order_release);
  stream->thread.Start("KZCYPHERSTREAM_THREAD", 0, 0, 0, CYPHERSTREAM_STACK_SIZE, 0, 1);
  stream->started = 1;
  return 1;
}

int32_t Tangler_GetCypherStreamState(KZCYPHERSTREAM* stream) {
  const int32_t s = stream->state.load(std::memory_order_acquire);
  // The worker may not have opened the socket yet, so the check below would wrongly report a
  // closed stream.
  if (s == CYPHERSTREAM_CONNECTING) return s;
  if (!stream->socket.IsOpen() || stream->socket.IsPeerGone()) {
    stream->state.store(CYPHERSTREAM_CLOSED, std::memory_order_release);
    return CYPHERSTREAM_CLOSED;
  }
  return s;
}

uint32_t Tangler_GetCypherStreamBytesAvailable(KZCYPHERSTREAM* stream) {
  if (stream->state.load(std::memory_order_acquire) != CYPHERSTREAM_CONNECTED) return 0;
  uint32_t n = 0;
  return stream->socket.GetPending(&n) == KZSOCKET_OK ? n : 0;
}

int Tangler_ReadCypherStream(KZCYPHERSTREAM* stream, void* buffer, uint32_t length, float socket_timeout,
                             float wait_timeout) {
  if (stream->state.load(std::memory_order_acquire) != CYPHERSTREAM_CONNECTED) return 0;
  uint8_t* p = static_cast<uint8_t*>(buffer);
  uint32_t got = 0;
  // The time-outs apply to each receive, so the whole call can last longer than one of them. If
  // nothing has been taken yet, a failure leaves the stream connected and the read can be tried
  // again.
  while (got < length) {
    uint32_t n = 0;
    if (stream->socket.Receive(p + got, length - got, &n, socket_timeout, wait_timeout) != KZSOCKET_OK || n == 0) {
      // Bytes already taken can no longer be deciphered in step: the
      // connection is over.
      if (got) stream->state.store(CYPHERSTREAM_CLOSED, std::memory_order_release);
      return 0;
    }
    got += n;
  }
  // Applied once all bytes are in, so the receive keystream advances by exactly length.
  Audio_XorKeystream(&stream->receive_generator, p, p, length);
  return 1;
}

int Tangler_WriteCypherStream(KZCYPHERSTREAM* stream, const void* data, uint32_t length) {
  if (stream->state.load(std::memory_order_acquire) != CYPHERSTREAM_CONNECTED) return 0;
  BYTE_RING* ring = &stream->send_ring;
  // Checked before enciphering, because a refused write must not advance the send keystream.
  if (Audio_RingFreeSpace(ring) < length) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(data);
  uint32_t done = 0;
  while (done < length) {
    // A write across the buffer's end is split: with a 100-byte ring, the tail at 90 and enough
    // room, 30 bytes go in as 10 and then 20.
    uint32_t piece = Audio_RingContiguousFree(ring);
    if (piece > length - done) piece = length - done;
    // Enciphered directly into the ring before the commit, so the worker never sees plain bytes.
    Audio_XorKeystream(&stream->send_generator, Audio_RingTail(ring), in + done, piece);
    Audio_RingCommit(ring, piece);
    done += piece;
  }
  stream->data_event.Signal();
  return 1;
}

void Tangler_StopCypherStream(KZCYPHERSTREAM* stream) {
  if (stream->started) {
    // Set before the signal, so that the worker finds it when it wakes.
    stream->thread.stop.store(1, std::memory_order_release);
    stream->data_event.Signal();
    // Wakes a worker waiting in the socket layer; the descriptor is closed
    // only once the worker has ended.
    stream->socket.Interrupt();
    stream->thread.Close();
    stream->data_event.Close();
    stream->started = 0;
  }
  stream->socket.Release();
  // Clears the interrupt raised above so that it does not carry over into the next start.
  stream->socket.ClearInterrupt();
  stream->state.store(CYPHERSTREAM_CLOSED, std::memory_order_release);
}

// An enciphered TCP stream: a worker thread of its own connects, takes the
// peer's 16-byte seed (Blowfish-sealed under a 32-byte key), seeds one
// keystream per direction and then drains a send ring into the socket;
// reads run on the caller's thread.
//
// Wire: with a non-zero peer id the connecting side first sends it as 8
// big-endian bytes; the peer answers with the sealed seed (four big-endian
// words); from then on every byte is XORed with the sender's keystream.
// Both sides seed both directions from the same words.
//
// This is the online services' compatibility format, not a security
// promise: the keystream is a pseudo-random generator, the seed is sealed
// in ECB mode under a key all clients share.
//
// States: 0 closed, 1 connecting, 2 connected. The user's thread calls
// everything here; the ring's count is the one word both threads change.
#pragma once
#include <atomic>
#include <cstdint>

#include "audio/system/byte_ring.h"
#include "engine/crypto/blowfish.h"
#include "engine/math/random.h"
#include "engine/net/socket.h"
#include "engine/thread/thread.h"

constexpr uint32_t CYPHERSTREAM_KEY_LENGTH = 32;
constexpr uint32_t CYPHERSTREAM_SEED_LENGTH = 16;
constexpr float CYPHERSTREAM_SEED_TIMEOUT = 30.0f;
constexpr uint32_t CYPHERSTREAM_STACK_SIZE = 16384;

enum CYPHERSTREAM_STATE : int32_t {
  CYPHERSTREAM_CLOSED = 0,
  CYPHERSTREAM_CONNECTING = 1,
  CYPHERSTREAM_CONNECTED = 2,
};

class KZCYPHERSTREAM {
 public:
  class KZCYPHERSTREAM_THREAD final : public KZTHREAD {
   public:
    uint32_t Run(uint32_t start_value, uintptr_t user_data) override;
    KZCYPHERSTREAM* stream = nullptr;
    std::atomic<int32_t> stop{0};
  };

  KZCYPHERSTREAM();
  ~KZCYPHERSTREAM();
  KZCYPHERSTREAM(const KZCYPHERSTREAM&) = delete;
  KZCYPHERSTREAM& operator=(const KZCYPHERSTREAM&) = delete;

  uint64_t peer_id = 0;
  KZSOCKETSTREAM socket;
  BYTE_RING send_ring;
  RANDOM_GENERATOR send_generator;
  RANDOM_GENERATOR receive_generator;
  std::atomic<int32_t> state{CYPHERSTREAM_CLOSED};
  KZSOCKETADDRESS remote_address;
  KZSOCKETADDRESS local_address;  // bound before connecting; 0 = any
  float seed_timeout = CYPHERSTREAM_SEED_TIMEOUT;
  uint8_t key[CYPHERSTREAM_KEY_LENGTH] = {};
  KZCYPHERSTREAM_THREAD thread;
  THREAD_EVENT data_event;
  int32_t started = 0;  // the thread was started and not yet joined

 private:
  friend class KZCYPHERSTREAM_THREAD;
  uint32_t Work();
  void SendLoop();
};

// The remote address carries the IPv4 address, the port and the word kept
// beside it; the send buffer stays the caller's and must outlive the
// connection; 32 key bytes are copied. Always 1.
int Tangler_StartCypherStream(KZCYPHERSTREAM* stream, const KZSOCKETADDRESS& remote, void* send_buffer,
                              uint32_t send_buffer_size, const void* key, uint64_t peer_id);
int32_t Tangler_GetCypherStreamState(KZCYPHERSTREAM* stream);
uint32_t Tangler_GetCypherStreamBytesAvailable(KZCYPHERSTREAM* stream);
// All length bytes or 0. A read that fails part-way has taken bytes the
// keystream can no longer match: the stream falls to state 0.
int Tangler_ReadCypherStream(KZCYPHERSTREAM* stream, void* buffer, uint32_t length, float socket_timeout,
                             float wait_timeout);
// All or nothing; 0 before the stream is connected (bytes enciphered under
// the provisional seed could never be read by the peer).
int Tangler_WriteCypherStream(KZCYPHERSTREAM* stream, const void* data, uint32_t length);
// Ends the connection and joins the worker; safe on a stream never started.
void Tangler_StopCypherStream(KZCYPHERSTREAM* stream);

// The debug client's reply parser on hostile replies, through the hash-name
// look-ups that use it. A server in this process on 127.0.0.1 accepts
// every hello and answers the first request of a connection with the
// input's bytes (in hello mode the hello itself), then closes its side, so
// a reply that promises more than it holds ends with the stream. Input: a
// mode byte (0 a text request, 1 the cached look-up, 2 the hello and what
// follows it), then the reply. A request must give the name exactly when
// the text reply is whole, decoded from its big-endian characters and
// terminated inside the buffer, and nothing otherwise; a cached look-up
// must give the same name cut to its buffer, and the cache must keep its
// entries and names inside its block.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/names/hash_names.h"
#include "engine/net/debug_client.h"
#include "engine/util/byte_order.h"

namespace {

std::mutex reply_lock;
std::vector<uint8_t> reply;  // the input's reply, for the connections of this run
int32_t fuzz_hello = 0;

bool ReadAll(int fd, void* out, size_t n) {
  uint8_t* p = static_cast<uint8_t*>(out);
  while (n) {
    const ssize_t r = read(fd, p, n);
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

void WriteAll(int fd, const uint8_t* p, size_t n) {
  while (n) {
    const ssize_t r = send(fd, p, n, MSG_NOSIGNAL);
    if (r <= 0) return;
    p += r;
    n -= static_cast<size_t>(r);
  }
}

void Answer(int fd, uint32_t kind) {
  uint8_t header[8];
  Util_StoreBigEndian32(header, kind);
  Util_StoreBigEndian32(header + 4, 0);
  WriteAll(fd, header, sizeof header);
}

// One connection: hellos and goodbyes are answered; the input's reply goes
// out once, and the server's side is closed after it.
void Serve(int fd) {
  std::vector<uint8_t> bytes;
  int32_t hello_mode = 0;
  {
    std::lock_guard<std::mutex> hold(reply_lock);
    bytes = reply;
    hello_mode = fuzz_hello;
  }
  for (;;) {
    uint8_t header[8];
    if (!ReadAll(fd, header, sizeof header)) break;
    const uint32_t kind = Util_LoadBigEndian32(header), length = Util_LoadBigEndian32(header + 4);
    std::vector<uint8_t> body(length > 4096 ? 0 : length);
    if (length > 4096 || !ReadAll(fd, body.data(), body.size())) break;
    if (kind == KZDEBUGMSG_GOODBYE) {
      Answer(fd, KZDEBUGMSG_GOODBYE);
      break;
    }
    if (kind == KZDEBUGMSG_HELLO && !hello_mode) {
      Answer(fd, KZDEBUGMSG_HELLO_ACCEPTED);
      continue;
    }
    WriteAll(fd, bytes.data(), bytes.size());
    shutdown(fd, SHUT_WR);
  }
  close(fd);
}

uint16_t StartServer() {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = {};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t size = sizeof a;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listener, 8) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&a), &size) != 0)
    abort();
  std::thread([listener] {
    for (;;) {
      const int fd = accept(listener, nullptr, nullptr);
      if (fd >= 0) Serve(fd);
    }
  }).detach();
  return ntohs(a.sin_port);
}

// The whole message at `at` of the reply: its kind and body; false when
// the stream ends first.
bool Message(const std::vector<uint8_t>& r, size_t at, uint32_t* kind, size_t* body, uint32_t* length) {
  if (r.size() < at + 8) return false;
  *kind = Util_LoadBigEndian32(r.data() + at);
  *length = Util_LoadBigEndian32(r.data() + at + 4);
  *body = at + 8;
  return *length <= r.size() - *body;
}

// What a request must give: the name when the text reply (after a whole
// accepted hello in hello mode) is whole; nothing otherwise.
bool Expected(const std::vector<uint8_t>& r, bool hello_mode, uint32_t capacity, std::u16string* name) {
  uint32_t kind = 0, length = 0;
  size_t body = 0;
  if (hello_mode) {
    if (!Message(r, 0, &kind, &body, &length) || kind != KZDEBUGMSG_HELLO_ACCEPTED) return false;
    body += length;
  }
  if (!Message(r, body, &kind, &body, &length) || kind != KZDEBUGMSG_TEXT) return false;
  const uint32_t taken = length < (capacity - 1) * 2 ? length : (capacity - 1) * 2;
  name->clear();
  for (uint32_t i = 0; i + 1 < capacity; ++i) {
    const uint8_t hi = 2 * i < taken ? r[body + 2 * i] : 0, lo = 2 * i + 1 < taken ? r[body + 2 * i + 1] : 0;
    const char16_t c = static_cast<char16_t>(hi << 8 | lo);
    if (!c) break;
    *name += c;
  }
  return true;
}

std::u16string Text(const char16_t* text, uint32_t capacity) {
  std::u16string out;
  for (uint32_t i = 0; i < capacity && text[i]; ++i) out += text[i];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const uint16_t port = StartServer();
  static const int configured = Util_GetDebugClient().Configure((":" + std::to_string(port)).c_str());
  if (!configured || size < 1) return 0;
  static uint32_t next_hash = 1;
  const int32_t mode = data[0] % 3;
  {
    std::lock_guard<std::mutex> hold(reply_lock);
    reply.assign(data + 1, data + size);
    fuzz_hello = mode == 2;
  }
  constexpr uint32_t kCapacity = 64;
  std::u16string expected;
  const bool known = Expected(reply, mode == 2, kCapacity, &expected);
  char16_t buffer[kCapacity];
  if (mode == 1) {
    // A hash never asked before, so the answer is this reply's.
    const uint32_t hash = next_hash++ | 0x80000000u;
    std::u16string whole;
    const bool answered = Expected(reply, false, HASH_NAME_MAX_CHARACTERS + 1, &whole);
    const char16_t* r = Util_LookupHashName(hash, buffer, kCapacity);
    const bool named = answered && !whole.empty();
    if ((r != nullptr) != named) abort();
    if (r && (r != buffer || buffer[kCapacity - 1 < whole.size() ? kCapacity - 1 : whole.size()] != 0 ||
              Text(buffer, kCapacity) != whole.substr(0, kCapacity - 1)))
      abort();
    const HASH_NAME_CACHE* c = Util_GetHashNameCache();
    if (c->block && (c->entry_end > c->name_floor || c->name_floor > c->size)) abort();
  } else {
    const int got = Util_RequestHashName(0x1234u, buffer, kCapacity);
    if (got != (known ? 1 : 0)) abort();
    if (buffer[kCapacity - 1] != 0) abort();
    if (got && Text(buffer, kCapacity) != expected) abort();
    if (!got && buffer[0] != 0) abort();
  }
  Util_GetDebugClient().Disconnect();
  Util_GetDebugClient().stream.Release();
  return 0;
}

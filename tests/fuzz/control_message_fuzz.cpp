// Control messages from the server: a deciphered byte stream read through
// the session's message handling, one message at a time, with a handler on
// every channel. Nothing is read past the bytes there, every payload a
// handler sees lies inside the receive buffer with the length its header
// gave, and a refused stream (a total below 12, a payload cut short) ends
// the loop with no handler called for it. Channel 2 goes to the account
// service with a busy entry: a body that does not read as a field list
// changes no account, friend or settings record; channel 3 goes to
// discovery with a pending slot, whose record a refused reply leaves alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "net/account/user_account.h"
#include "net/control/control_session.h"
#include "net/discovery/service_discovery.h"

namespace control_message_fuzz {

struct SOURCE {
  const uint8_t* data;
  size_t size;
  size_t at;
};
uint32_t Available(void* c) {
  const SOURCE* s = static_cast<SOURCE*>(c);
  return static_cast<uint32_t>(s->size - s->at);
}
int Read(void* c, void* buffer, uint32_t length, float) {
  SOURCE* s = static_cast<SOURCE*>(c);
  if (length > s->size - s->at) {
    s->at = s->size;  // a read that fails part-way has taken what was there
    return 0;
  }
  std::memcpy(buffer, s->data + s->at, length);
  s->at += length;
  return 1;
}

struct CHECK {
  KZTANGLER::PRIVATE_CONTROL_SESSION* session;
  const SOURCE* source;
  uint32_t calls;
};
int Handler(const CONTROL_MESSAGE* m, void* argument) {
  CHECK* c = static_cast<CHECK*>(argument);
  ++c->calls;
  if (m->payload != c->session->receive_buffer || m->length > TANGLER_CONTROL_BUFFER_BYTES) std::abort();
  if (m->channel >= TANGLER_CONTROL_CHANNELS) std::abort();
  // The payload is the bytes just read.
  if (m->length && std::memcmp(m->payload, c->source->data + c->source->at - m->length, m->length) != 0)
    std::abort();
  if (m->channel == 3) {
    // Discovery with a pending slot whose record a reply may fill.
    static KZTANGLER::SERVICE record;
    KZTANGLER::DISCOVERY_SERVICE_PRIVATE& d = Tangler_GetDiscoveryService();
    record.service_name = 0x1234u;
    record.user_id = 7;
    d.slots[0] = KZTANGLER::DISCOVERY_REQUEST{&record, nullptr, nullptr, 10.0f, 1};
    static uint8_t copy3[TANGLER_CONTROL_BUFFER_BYTES];
    static FIELD_ENTRY entries3[32];
    static uint8_t data3[1024];
    FIELD_LIST scratch3;
    Tangler_InitFieldList(&scratch3, entries3, 32, data3, sizeof data3);
    std::memcpy(copy3, m->payload, m->length);
    const bool refused = !Tangler_ReadFieldList(&scratch3, copy3, m->length);
    const uint64_t id = record.service_id;
    const uint32_t fields = record.directory.count;
    KZTANGLER::DISCOVERY_SERVICE_PRIVATE::ProcessDiscoveryPacket(m, &d);
    if (refused && (!d.slots[0].started || record.service_id != id || record.directory.count != fields)) std::abort();
    if (record.key[TANGLER_SERVICE_KEY_LENGTH] != 0) std::abort();
    return 0;
  }
  if (m->channel != 2) return 0;
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& a = Tangler_GetAccountService();
  a.busy = &a.entries[0];
  static uint8_t copy[TANGLER_CONTROL_BUFFER_BYTES];
  static FIELD_ENTRY entries[128];
  static uint8_t data[1024];
  FIELD_LIST scratch;
  Tangler_InitFieldList(&scratch, entries, 128, data, sizeof data);
  std::memcpy(copy, m->payload, m->length);
  const bool refused = !Tangler_ReadFieldList(&scratch, copy, m->length);
  const uint32_t info = a.entries[0].account.info.count, friends = a.entries[0].account.friend_count;
  const uint32_t settings = a.settings.count, state = a.entries[0].account.state;
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE::OnMessage(m, &a);
  if (refused && (info != a.entries[0].account.info.count || friends != a.entries[0].account.friend_count ||
                  settings != a.settings.count || state != static_cast<uint32_t>(a.entries[0].account.state)))
    std::abort();
  if (a.entries[0].account.friend_count > TANGLER_MAX_FRIENDS) std::abort();
  return 0;
}

}  // namespace control_message_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace control_message_fuzz;
  if (size > 1 << 17) return 0;
  static KZTANGLER::PRIVATE_CONTROL_SESSION* session = [] {
    auto* s = new KZTANGLER::PRIVATE_CONTROL_SESSION;
    Tangler_GetAccountService().Attach(s);
    return s;
  }();
  std::vector<uint8_t> bytes(data, data + size);
  SOURCE source{bytes.data(), bytes.size(), 0};
  CHECK check{session, &source, 0};
  for (uint32_t c = 0; c < TANGLER_CONTROL_CHANNELS; ++c) session->SetHandler(c, &Handler, &check);
  const KZTANGLER::CONTROL_READER reader{&Available, &Read, &source};
  for (int i = 0; i < 4096; ++i) {
    const size_t before = source.at;
    const uint32_t calls = check.calls;
    const int r = session->HandleMessage(reader);
    if (source.at > source.size) std::abort();
    if (r == 0 && (source.at != before || source.size - before >= TANGLER_CONTROL_HEADER_BYTES)) std::abort();
    if (r < 0 && check.calls != calls) std::abort();
    if (r <= 0) break;
  }
  return 0;
}

/*
 * Carries out one exchange with a web service: a field list is written to a buffer, enciphered and
 * posted, and the reply is checked, deciphered and read back into the same list. SERVICE does the
 * blocking steps in the order Connect, SendFieldListRequest, GetFieldListReply, Close.
 * ASYNC_SERVICE_REQUEST runs them in Execute on the shared request thread and reports through a
 * callback from Complete. Finding a service and the signed-in user goes through a replaceable
 * table of functions, whose defaults find nothing.
 */
#include "net/service/service.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/diag/assert.h"
#include "engine/time/timer.h"
#include "net/control/control_session.h"
#include "net/log/tangler_log.h"
#include "net/service/reply_header.h"

namespace service_local {

uint32_t DefaultFindService(KZTANGLER::SERVICE*, uint32_t, uint64_t) { return TANGLER_RESULT_UNKNOWN; }
uint64_t DefaultUserId(int32_t) { return 0; }

constexpr TANGLER_SERVICE_SEAMS DEFAULT_SEAMS = {&DefaultFindService, &DefaultUserId};
const TANGLER_SERVICE_SEAMS* seams = &DEFAULT_SEAMS;

// Rounds up to whole 8-byte blocks: 13 becomes 16, while 16 stays 16.
uint32_t RoundUp8(uint32_t n) { return (n + 7u) & ~7u; }

// 0x0102030405060708 becomes 0x0807060504030201; the service id goes into the request address in
// this form.
uint64_t ReverseBytes(uint64_t v) {
  uint64_t r = 0;
  for (int i = 0; i < 8; ++i) r = (r << 8) | ((v >> (8 * i)) & 0xFF);
  return r;
}

// Sends every byte or fails; the socket layer closes the socket on hard
// errors, the caller on any failure.
bool SendAll(KZSOCKETSTREAM& socket, const void* bytes, uint32_t length) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  while (length) {
    uint32_t sent = 0;
    // A send that takes no bytes counts as a failure, otherwise the loop could spin without
    // progress.
    if (socket.Send(p, length, &sent, 0.0f) != KZSOCKET_OK || sent == 0) return false;
    p += sent;
    length -= sent;
  }
  return true;
}

float SecondsLeft(uint64_t deadline) {
  const uint64_t now = Util_ReadTimer();
  if (now >= deadline) return 0.0f;
  const float left = static_cast<float>(deadline - now) * Util_SecondsPerTick;
  // GetFieldListReply passes 0 to Receive when it has no time-out, so a tiny remainder is raised
  // to a millisecond. A result of 0 therefore means that the deadline has passed.
  return left > 0.001f ? left : 0.001f;
}

// Every refused reply: logged, its header shown, the socket closed.
int Refuse(KZTANGLER::SERVICE* service, const char* header, const char* error) {
  TANGLER_LOG("KZTANGLER::SERVICE::GetFieldListReply", "ERROR", TANGLER_NAME(error));
  Util_DebugPrintA(0, header);
  Util_DebugPrintA(0, "\n");
  service->socket.Close(0.0f);
  return 0;
}

// The thread first: the instance's destructor stops it.
KZASYNCTHREAD g_thread;
KZTANGLER::ASYNC_SERVICE_INSTANCE g_instance;

}  // namespace service_local

// Keeps the pointer and not a copy, so the table must outlive its use. Null brings the defaults
// back, and a null member falls back to its own default at the call.
void Tangler_SetServiceSeams(const TANGLER_SERVICE_SEAMS* seams) {
  service_local::seams = seams ? seams : &service_local::DEFAULT_SEAMS;
}
const TANGLER_SERVICE_SEAMS* Tangler_GetServiceSeams() { return service_local::seams; }

uint32_t Tangler_FindService(KZTANGLER::SERVICE* service, uint32_t service_name, uint64_t user_id) {
  if (!service_local::seams->find_service) return service_local::DefaultFindService(service, service_name, user_id);
  return service_local::seams->find_service(service, service_name, user_id);
}

uint64_t Tangler_GetAccountUserId(int32_t slot) {
  if (!service_local::seams->get_user_id) return service_local::DefaultUserId(slot);
  return service_local::seams->get_user_id(slot);
}

namespace KZTANGLER {

SERVICE::SERVICE() {
  std::memset(&cipher, 0, sizeof cipher);
  // message has no storage of its own: the caller must attach entries and data, as
  // ASYNC_SERVICE_REQUEST::Setup does, before fields are added.
  Tangler_InitFieldList(&message, nullptr, 0, nullptr, 0);
  Tangler_InitFieldList(&directory, directory_entries, TANGLER_SERVICE_DIRECTORY_ENTRIES, directory_data,
                        TANGLER_SERVICE_DIRECTORY_BYTES);
}

int SERVICE::Connect() {
  if (socket.IsOpen()) return 1;
  // The lookup is skipped while an address is known. Close zeroes the address, so the next Connect
  // asks again.
  if (service_address.address == 0 && service_address.port == 0) {
    if (Tangler_FindService(this, service_name, user_id) != TANGLER_RESULT_SUCCESS) {
      TANGLER_LOG("KZTANGLER::SERVICE::Connect", "FAILED", "GetNewService()");
      return 0;
    }
  }
  return socket.Open(1, Tangler_GetLocalAddress(), service_address, 0.0f) == KZSOCKET_OK;
}

// Writes and sends the message's fields, but not an attachment's bytes. The header announces the
// full length, so the caller has to send the padded attachment afterwards. With a length of 144
// and an attachment of 13 bytes, 128 bytes go out here and 16 are still owed.
int SERVICE::SendFieldListRequest(void* buffer, uint32_t buffer_size, uint32_t path_key, int encipher,
                                  uint32_t attachment_length, uint32_t attachment_name) {
  using namespace service_local;
  const uint32_t needed = Tangler_GetFieldListBodySize(&message) +
                          (attachment_length ? FIELD_ENTRY_SIZE + RoundUp8(attachment_length) : 0);
  if (!buffer || needed > buffer_size) return 0;
  if (!socket.IsOpen() &&
      socket.Open(1, Tangler_GetLocalAddress(), service_address, 0.0f) != KZSOCKET_OK)
    return 0;
  const char* path = nullptr;
  if (const FIELD_ENTRY* e = Tangler_FindField(&directory, path_key); e && e->tag == FIELD_TAG_STRING)
    path = reinterpret_cast<const char*>(directory.data_start + e->value.words[0]);
  if (!path) return 0;
  if (attachment_length) {
    FIELD_ENTRY att{};
    att.name = attachment_name;
    att.tag = FIELD_TAG_ATTACHMENT;
    att.value.words[0] = static_cast<uint32_t>(message.cursor - message.data_start);
    att.value.words[1] = attachment_length;
    if (!Tangler_AddFields(&message, 1, &att, nullptr, 1)) return 0;
  }
  const uint32_t length = Tangler_WriteFieldList(&message, buffer, buffer_size);
  // The attachment entry exists just for the write. It is removed before the length is tested, so
  // a failed write leaves the caller's message without it as well.
  if (attachment_length) Tangler_RemoveField(&message, attachment_name);
  if (length == 0) return 0;
  const uint32_t now = length - RoundUp8(attachment_length);
  if (encipher) {
    File_BlowfishSetKey(&cipher, key, TANGLER_SERVICE_KEY_LENGTH);
    // Enciphers in place, so buffer no longer holds the plain field list afterwards. The
    // attachment's share is left out.
    File_BlowfishEncipher(&cipher, buffer, now, buffer, now);
  }
  char host[32];
  host_address.Format(host, sizeof host, 0, 0);
  char header[256];
  const int n = std::snprintf(header, sizeof header,
                              "POST %s?x=%" PRIu64 " HTTP/1.1\r\nHost: %s\r\n"
                              "Content-Type: application/octet-stream\r\n"
                              "Content-Transfer-Encoding: binary\r\nContent-Length: %u\r\n\r\n",
                              path, ReverseBytes(service_id), host, length);
  // snprintf reports the length it needed; a header that would have been cut is refused before any
  // byte is sent.
  if (n <= 0 || n >= static_cast<int>(sizeof header)) return 0;
  if (!SendAll(socket, header, static_cast<uint32_t>(n)) || !SendAll(socket, buffer, now)) {
    socket.Close(0.0f);
    return 0;
  }
  return 1;
}

int SERVICE::GetFieldListReply(void* buffer, uint32_t buffer_size, int decipher, float timeout_seconds) {
  using namespace service_local;
  if (!socket.IsOpen() && socket.Open(1, Tangler_GetLocalAddress(), service_address, 0.0f) != KZSOCKET_OK)
    return 0;
  // One deadline covers header and body together, so a reply that trickles in can't renew its time
  // with each piece. A time-out of 0 or less sets no deadline here.
  const uint64_t deadline = Util_ReadTimer() + Util_SecondsToTicks(timeout_seconds > 0.0f ? timeout_seconds : 0.0f);
  // The header may come in pieces: read until its end, the header limit or
  // the time-out.
  char head[TANGLER_REPLY_HEADER_BYTES + 1];
  uint32_t got = 0;
  TANGLER_REPLY_HEADER reply{};
  for (;;) {
    uint32_t n = 0;
    const float left = timeout_seconds > 0.0f ? SecondsLeft(deadline) : 0.0f;
    if (timeout_seconds > 0.0f && left <= 0.0f) break;
    const int r = socket.Receive(head + got, TANGLER_REPLY_HEADER_BYTES - got, &n, left, 0.0f);
    if (r != KZSOCKET_OK || n == 0) {
      // With nothing received there is no header to show, so this ends without a log record. After
      // a partial read the parser decides, as the header's end may be missing.
      if (got == 0) {
        socket.Close(0.0f);
        return 0;
      }
      break;
    }
    got += n;
    head[got] = 0;
    if (Tangler_FindReplyHeaderEnd(head, got) || got >= TANGLER_REPLY_HEADER_BYTES) break;
  }
  head[got] = 0;
  const char* error = Tangler_ParseReplyHeader(head, got, buffer_size, decipher, &reply);
  if (error) return Refuse(this, head, error);
  // Body bytes that came with the header, then the rest.
  uint8_t* body = static_cast<uint8_t*>(buffer);
  uint32_t have = got - reply.header_length;
  // Bytes past the announced length are dropped. With 300 bytes read, a header of 180 and a length
  // of 100, the 120 bytes behind the header are cut to 100. The parser has already held the length
  // to buffer_size, which bounds the copy and the reads below.
  if (have > reply.content_length) have = reply.content_length;
  std::memcpy(body, head + reply.header_length, have);
  while (have < reply.content_length) {
    uint32_t n = 0;
    const float left = timeout_seconds > 0.0f ? SecondsLeft(deadline) : 0.0f;
    if ((timeout_seconds > 0.0f && left <= 0.0f) ||
        socket.Receive(body + have, reply.content_length - have, &n, left, 0.0f) != KZSOCKET_OK || n == 0)
      return Refuse(this, head, "receive failed");
    have += n;
  }
  if (decipher) {
    File_BlowfishSetKey(&cipher, key, TANGLER_SERVICE_KEY_LENGTH);
    File_BlowfishDecipher(&cipher, body, body, reply.content_length);
  }
  // The request's fields are kept until the whole body has arrived, so a refused reply leaves the
  // list as it was.
  Tangler_ClearFieldList(&message);
  // A body with malformed fields is still a reply: the sound fields stand.
  Tangler_ReadFieldList(&message, body, reply.content_length);
  socket.Close(0.0f);
  return 1;
}

int SERVICE::Close() {
  socket.Release();
  service_address = KZSOCKETADDRESS{};
  return 0;
}

// Stores the pointers without taking ownership: entries, data and body must live until the request
// is done. It also resets the message and the callback, so it must not run while the request is in
// progress; the log's Flush asks IsDone first.
void ASYNC_SERVICE_REQUEST::Setup(uint32_t name, uint32_t user_id_low, uint32_t user_id_high, uint32_t key,
                                  FIELD_ENTRY* entries, uint32_t capacity, void* data, uint32_t data_size,
                                  void* body_buffer, uint32_t body_buffer_size) {
  service.service_name = name;
  service.user_id = uint64_t{user_id_low} | (uint64_t{user_id_high} << 32);
  path_key = key;
  body = body_buffer;
  body_size = body_buffer_size;
  callback = nullptr;
  user_data = nullptr;
  Tangler_InitFieldList(&service.message, entries, capacity, data, data_size);
}

int ASYNC_SERVICE_REQUEST::Submit(CALLBACK done, void* user) {
  // Set before the request is handed over, because the thread may start on it at once.
  callback = done;
  user_data = user;
  last_ticket = Tangler_GetServiceRequestThread()->Submit(this);
  return last_ticket != KZASYNCTHREAD::INVALID_TICKET;
}

// Each step runs if the one before it succeeded, and the first failure picks the code. The same
// body buffer serves the request and then the reply, so it must be large enough for either.
void ASYNC_SERVICE_REQUEST::Execute() {
  uint32_t failure = 0;
  if (Tangler_FindService(&service, service.service_name, service.user_id) != TANGLER_RESULT_SUCCESS) {
    TANGLER_LOG("KZTANGLER::ASYNC_SERVICE_REQUEST::Function", "FAILED", "GetNewService");
    failure = TANGLER_ASYNC_NO_SERVICE;
  } else if (!service.Connect()) {
    failure = TANGLER_ASYNC_CONNECT_FAILED;
  } else if (!service.SendFieldListRequest(body, body_size, path_key, 1, 0, FIELD_FILE)) {
    failure = TANGLER_ASYNC_SEND_FAILED;
  } else if (!service.GetFieldListReply(body, body_size, 1, 5.0f)) {
    failure = TANGLER_ASYNC_REPLY_FAILED;
  } else {
    service.Close();
    return;
  }
  service.socket.Release();
  // Removes the request's own fields, so the callback finds the failure code under FIELD_RESULT,
  // where it also looks for a reply's result.
  Tangler_ClearFieldList(&service.message);
  Tangler_AddIntField(&service.message, FIELD_RESULT, static_cast<int32_t>(failure), 0);
}

void ASYNC_SERVICE_REQUEST::Complete() {
  if (callback) callback(this, user_data);
}

ASYNC_SERVICE_REQUEST::~ASYNC_SERVICE_REQUEST() {
  // The thread works with a pointer to this object, so an unfinished request is cancelled before
  // its members go away.
  if (!IsDone()) Tangler_GetServiceRequestThread()->CancelRequest(this, 1);
  service.socket.Release();
}

void ASYNC_SERVICE_INSTANCE::Init() {
  service_local::g_thread.Start("KZTANGLER::ASYNC_SERVICE_INSTANCE", 1, 0x20000, 2);
}

// g_instance is declared after g_thread and so destroyed before it, which means Stop acts on a
// thread object that still exists.
ASYNC_SERVICE_INSTANCE::~ASYNC_SERVICE_INSTANCE() { service_local::g_thread.Stop(); }

}  // namespace KZTANGLER

KZASYNCTHREAD* Tangler_GetServiceRequestThread() { return &service_local::g_thread; }

KZTANGLER::ASYNC_SERVICE_INSTANCE& Tangler_GetServiceInstance() { return service_local::g_instance; }

void Tangler_RegisterServiceInstance() { KZLIBRARY::RegisterInitFunction(&service_local::g_instance, 0); }

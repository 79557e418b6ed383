/*
 * Exchanges messages with the debug server over one stream, each message a big-endian kind and
 * body length followed by the body. Request connects when needed, hands the message to Exchange
 * and retries once on a broken connection. Exchange returns 1 for the expected reply, 0 when the
 * server answered otherwise and -1 when the stream failed, and its callers rely on that
 * difference. request_lock keeps one exchange on the stream at a time and is entered again by its
 * own holder, as when Request calls Connect; callback_lock guards the list of callbacks.
 */
#include "engine/net/debug_client.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/util/byte_order.h"
#include "platform/process.h"

namespace debug_client_local {

constexpr const char* kUnexpected = "Unexpected result from KZDEBUGSERVER";
constexpr const char* kUnreachable = "KZDEBUGSERVER could not be reached";
constexpr const char* kBroken = "connection to KZDEBUGSERVER failed";

// Cuts the text to size - 1 characters and terminates it. A null or empty buffer is accepted, so a
// caller need not ask for the text.
void CopyError(char* buffer, uint32_t size, const char* text) {
  if (!buffer || size == 0) return;
  uint32_t n = 0;
  while (text[n] && n + 1 < size) {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = 0;
}

}  // namespace debug_client_local

// Connect sends the hash of this text in its hello, so changing a name changes what the server is
// told.
const char* Util_GetBuildConfigurationName() {
#ifdef NDEBUG
  return "Release";
#else
  return "Debug";
#endif
}

KZDEBUGCLIENT::RECONNECT_CALLBACK::~RECONNECT_CALLBACK() { Unlink(); }

void KZDEBUGCLIENT::RECONNECT_CALLBACK::Unlink() {
  prev->next = next;
  next->prev = prev;
  // Linked to itself, the node can be unlinked again without effect, so the destructor may follow
  // an explicit Unlink.
  prev = next = this;
}

KZDEBUGCLIENT::KZDEBUGCLIENT() {
  // The locks exist from construction so that a request made before the
  // start-up hooks run is still serialised.
  request_lock.Init();
  callback_lock.Init();
}

KZDEBUGCLIENT::~KZDEBUGCLIENT() {
  // Disconnect takes request_lock, so it has to run before the locks are destroyed.
  Disconnect();
  stream.Release();
  // Takes the list head out of the ring, so that callbacks outliving the client do not point back
  // into it.
  callbacks.Unlink();
  request_lock.Destroy();
  callback_lock.Destroy();
}

void KZDEBUGCLIENT::Init() {
  server_address = KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0};
  char text[64];
  uint32_t length = Platform_GetEnvironmentVariable(KZDEBUGCLIENT_ENVIRONMENT_VARIABLE, text, sizeof(text));
  // The variable counts only when its length is 1 to 63; otherwise Configure is not called and the
  // loopback address set above stays.
  if (length > 0 && length < sizeof(text)) Configure(text);
}

int KZDEBUGCLIENT::Configure(const char* server_text) {
  UTIL_SCOPED_LOCK lock(request_lock);
  if (!server_text) {
    Disconnect();
    configured = 0;
    return 0;
  }
  KZSOCKETADDRESS parsed;
  parsed.Parse(server_text);
  // The port is kept apart in port, and Connect joins the two. If parsing yields address 0 and
  // port 5000, the server becomes loopback with port 5000. An open stream is left as it is.
  server_address = KZSOCKETADDRESS{parsed.address ? parsed.address : KZSOCKET_LOOPBACK, 0, 0};
  port = parsed.port ? parsed.port : KZDEBUGCLIENT_PORT;
  configured = 1;
  return 1;
}

void KZDEBUGCLIENT::SetServer(const KZSOCKETADDRESS& address) {
  UTIL_SCOPED_LOCK lock(request_lock);
  server_address = address;
  configured = 1;
}

int KZDEBUGCLIENT::Connect() {
  UTIL_SCOPED_LOCK lock(request_lock);
  if (stream.IsOpen()) {
    if (address_in_use == server_address) return 1;
    Disconnect();
  }
  if (!configured) return 0;
  KZSOCKETSYSTEM& sockets = Util_GetSocketSystem();
  if (!sockets.started) Util_StartSockets(sockets);
  if (!sockets.started) return 0;

  address_in_use = KZSOCKETADDRESS{server_address.address, port, server_address.extra};
  configuration_hash = Util_HashString(Util_GetBuildConfigurationName(), KZHASH_NO_LIMIT);
  if (stream.Open(1, KZSOCKETADDRESS{}, address_in_use, 0.0f) != KZSOCKET_OK) return 0;
  stream.SetDelay(0);

  uint8_t hello[16];
  Util_StoreBigEndian32(hello, KZDEBUGMSG_HELLO);
  // The length counts the 8 bytes after the header: the magic and the configuration hash.
  Util_StoreBigEndian32(hello + 4, 8);
  Util_StoreBigEndian32(hello + 8, KZDEBUGMSG_HELLO_MAGIC);
  Util_StoreBigEndian32(hello + 12, configuration_hash);
  KZDEBUGMSG_HEADER reply;
  char error[64];
  // Exchange is called directly because the retry in Request would come back into Connect. A
  // refusal (0) and a broken stream (-1) both end the attempt.
  if (Exchange(hello, sizeof(hello), nullptr, KZDEBUGMSG_HELLO_ACCEPTED, nullptr, 0, &reply, error,
               sizeof(error)) != 1) {
    Disconnect();
    stream.Release();
    return 0;
  }

  // Each callback runs without the lock, so it may add or remove callbacks.
  callback_lock.Enter();
  for (RECONNECT_CALLBACK* c = callbacks.next; c != &callbacks;) {
    RECONNECT_CALLBACK* following = c->next;
    callback_lock.Leave();
    c->Notify();
    callback_lock.Enter();
    c = following;
  }
  callback_lock.Leave();
  return 1;
}

void KZDEBUGCLIENT::Disconnect() {
  UTIL_SCOPED_LOCK lock(request_lock);
  if (!stream.IsOpen()) return;
  uint8_t goodbye[8];
  Util_StoreBigEndian32(goodbye, KZDEBUGMSG_GOODBYE);
  Util_StoreBigEndian32(goodbye + 4, 0);
  KZDEBUGMSG_HEADER reply;
  char error[64];
  // The goodbye goes over the open connection only; a broken one is just closed.
  Exchange(goodbye, sizeof(goodbye), nullptr, KZDEBUGMSG_GOODBYE, nullptr, 0, &reply, error, sizeof(error));
  if (stream.IsOpen()) stream.Close(0.0f);
}

int KZDEBUGCLIENT::Request(const void* message, uint32_t message_length, const void* further_body,
                           uint32_t expected_kind, void* reply_buffer, uint32_t reply_size,
                           KZDEBUGMSG_HEADER* reply_header, char* error_text, uint32_t error_size) {
  // Exchange reads the length field at byte 4 and subtracts the header size from message_length,
  // which would wrap for a shorter message.
  if (!message || message_length < KZDEBUGMSG_HEADER_BYTES) {
    debug_client_local::CopyError(error_text, error_size, "KZDEBUGCLIENT::Request: message too short");
    return 0;
  }
  UTIL_SCOPED_LOCK lock(request_lock);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!stream.IsOpen() && !Connect()) {
      debug_client_local::CopyError(error_text, error_size, debug_client_local::kUnreachable);
      return 0;
    }
    int r = Exchange(static_cast<const uint8_t*>(message), message_length, further_body, expected_kind,
                     reply_buffer, reply_size, reply_header, error_text, error_size);
    // A result of 0 is not retried: the server did answer, and the reply was read to its end, so
    // the stream is ready for the next message.
    if (r >= 0) return r;
    // The whole message is sent again on the new connection, so one whose reply was lost can reach
    // the server twice.
    stream.Release();  // broken mid-exchange: reopen once
  }
  debug_client_local::CopyError(error_text, error_size, debug_client_local::kBroken);
  return 0;
}

void KZDEBUGCLIENT::AddReconnectCallback(RECONNECT_CALLBACK* callback) {
  UTIL_SCOPED_LOCK lock(callback_lock);
  // Unlinking first means that adding a callback twice moves it to the end of the list instead of
  // corrupting the links.
  callback->Unlink();
  callback->prev = callbacks.prev;
  callback->next = &callbacks;
  callbacks.prev->next = callback;
  callbacks.prev = callback;
}

// Reads and drops exactly the bytes of a body that nobody wants, so that the
// next header is read where it starts.
int KZDEBUGCLIENT::Discard(uint32_t bytes) {
  uint8_t scrap[1024];
  // 2,500 bytes are read as 1,024, 1,024 and 452; for 0 bytes nothing is read and the result is 1.
  while (bytes > 0) {
    uint32_t piece = bytes < sizeof(scrap) ? bytes : sizeof(scrap);
    if (stream.ReceiveAll(scrap, piece, nullptr, 0, 0.0f, 0.0f) != KZSOCKET_OK) return 0;
    bytes -= piece;
  }
  return 1;
}

int KZDEBUGCLIENT::Exchange(const uint8_t* message, uint32_t message_length, const void* further_body,
                            uint32_t expected_kind, void* reply_buffer, uint32_t reply_size,
                            KZDEBUGMSG_HEADER* reply_header, char* error_text, uint32_t error_size) {
  const uint32_t body_length = Util_LoadBigEndian32(message + 4);
  // The length field covers the whole body, of which message may hold just the beginning. With a
  // 16-byte message and a length of 108, 8 body bytes go out with the message and the other 100
  // come from further_body, which must hold that many.
  const uint32_t first_body = message_length - KZDEBUGMSG_HEADER_BYTES;
  if (stream.SendAll(message, message_length, nullptr, 0, 0.0f) != KZSOCKET_OK) return -1;
  if (further_body && body_length > first_body &&
      stream.SendAll(further_body, body_length - first_body, nullptr, 0, 0.0f) != KZSOCKET_OK)
    return -1;
  uint8_t header[KZDEBUGMSG_HEADER_BYTES];
  if (stream.ReceiveAll(header, sizeof(header), nullptr, 0, 0.0f, 0.0f) != KZSOCKET_OK) return -1;
  const uint32_t kind = Util_LoadBigEndian32(header);
  const uint32_t length = Util_LoadBigEndian32(header + 4);

  if (kind == KZDEBUGMSG_ERROR) {
    uint32_t n = 0;
    if (error_text && error_size > 0) {
      std::memset(error_text, 0, error_size);
      // One byte is kept for the terminator: an error of 100 bytes into a 64-byte buffer stores 63
      // and leaves 37 to discard. Without a buffer n stays 0 and the whole text is discarded.
      n = length < error_size - 1 ? length : error_size - 1;
      if (n && stream.ReceiveAll(error_text, n, nullptr, 0, 0.0f, 0.0f) != KZSOCKET_OK) return -1;
      error_text[n] = 0;
    }
    return Discard(length - n) ? 0 : -1;
  }
  if (kind == expected_kind) {
    uint32_t n = reply_buffer ? (length < reply_size ? length : reply_size) : 0;
    if (n && stream.ReceiveAll(reply_buffer, n, nullptr, 0, 0.0f, 0.0f) != KZSOCKET_OK) return -1;
    if (!Discard(length - n)) return -1;
    // The second field receives the number of bytes that did not fit, not the body length: a
    // 100-byte reply into a 64-byte buffer gives 36.
    if (reply_header) *reply_header = KZDEBUGMSG_HEADER{kind, length - n};
    return 1;
  }
  debug_client_local::CopyError(error_text, error_size, debug_client_local::kUnexpected);
  // An unexpected reply is still read to its end, so the connection stays usable and the result is
  // 0; only a failed read gives -1.
  return Discard(length) ? 0 : -1;
}

KZDEBUGCLIENT& Util_GetDebugClient() {
  // Built on first use, with its locks initialised by the constructor before a caller gets the
  // reference.
  static KZDEBUGCLIENT client;
  return client;
}

// Fetching the client here also constructs it, if nothing has used it before.
void Util_RegisterDebugClient() { KZLIBRARY::RegisterInitFunction(&Util_GetDebugClient(), 0); }

// KZDEBUGCLIENT: the engine's one client of a debug server. It keeps a TCP
// connection, announces the build with a hello, and carries requests and
// replies for other engine code (text look-ups by id, hash names).
//
// Where it connects. The client connects only where a debug server has been
// configured, never on its own:
//   - the environment variable "KZ_DEBUG_SERVER", read by the start-up
//     operation, names the server as KZSOCKETADDRESS::Parse reads it
//     ("127.0.0.1", "127.0.0.1:40000"); a value that gives no address
//     (":40000", "localhost") means the loopback address; unset or empty,
//     there is no server;
//   - or code calls Configure (tests) or SetServer (a tool that points the
//     client at its own machine).
// The connection goes to the debug port, 54321, unless the configuration
// names another port; the port of SetServer is kept but not used, so two
// Connect calls always reconnect (goodbye, then a new hello). Without a
// configuration Connect fails at once and nothing touches the network.
//
// Wire format: every message is an 8-byte header {kind, body length} and
// its body, all 32-bit words big-endian.
//
// Requests may come from any thread; the request lock makes a request and
// its reply one exchange. A request connects when the stream is closed and
// gives up when that single attempt fails; a connection that breaks during
// an exchange is reopened once. Timeouts are not bounded: the server is
// expected to answer.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/net/socket.h"
#include "engine/thread/thread.h"

constexpr uint16_t KZDEBUGCLIENT_PORT = 54321;
constexpr const char* KZDEBUGCLIENT_ENVIRONMENT_VARIABLE = "KZ_DEBUG_SERVER";

// Message kinds.
constexpr uint32_t KZDEBUGMSG_HELLO = 0x2D5B2AEEu;
constexpr uint32_t KZDEBUGMSG_HELLO_ACCEPTED = 0x491A88FAu;
constexpr uint32_t KZDEBUGMSG_GOODBYE = 0xB156304Du;  // both directions
constexpr uint32_t KZDEBUGMSG_TEXT = 0x2C0C97DBu;     // request {id, characters}; reply UTF-16BE
constexpr uint32_t KZDEBUGMSG_ERROR = 0x26C07D55u;    // 8-bit error text
constexpr uint32_t KZDEBUGMSG_HELLO_MAGIC = 0x805E80BDu;
constexpr uint32_t KZDEBUGMSG_HEADER_BYTES = 8;

// A header in host order.
struct KZDEBUGMSG_HEADER {
  uint32_t kind;
  uint32_t length;
};

// The build configuration named in the hello.
const char* Util_GetBuildConfigurationName();

class KZDEBUGCLIENT final : public KZLIBRARY::INIT_FUNCTION {
 public:
  class RECONNECT_CALLBACK {
   public:
    virtual void Notify() {}
    virtual ~RECONNECT_CALLBACK();
    void Unlink();
    RECONNECT_CALLBACK* prev = this;
    RECONNECT_CALLBACK* next = this;
  };

  KZDEBUGCLIENT();
  ~KZDEBUGCLIENT() override;

  // Start-up operation: the loopback server address, then the configuration
  // from the environment.
  void Init() override;

  // Configures the server from a text as the environment variable holds it;
  // null removes the configuration (and closes a connection). 1 when set.
  int Configure(const char* server_text);
  int IsConfigured() const { return configured; }
  // Stores the server address for the next connection; counts as configured.
  void SetServer(const KZSOCKETADDRESS& address);

  int Connect();
  void Disconnect();

  // message: the header and the first message_length - 8 bytes of the body,
  // in wire order; further_body: the rest of the body (its length follows
  // from the header) or null. On the expected reply kind the body goes into
  // reply_buffer (at most reply_size bytes, the rest is discarded) and
  // reply_header gets the kind and the count of body bytes not received
  // into the buffer; result 1. An error reply's text, or
  // "Unexpected result from KZDEBUGSERVER", goes to error_text; result 0.
  int Request(const void* message, uint32_t message_length, const void* further_body,
              uint32_t expected_kind, void* reply_buffer, uint32_t reply_size,
              KZDEBUGMSG_HEADER* reply_header, char* error_text, uint32_t error_size);

  void AddReconnectCallback(RECONNECT_CALLBACK* callback);

  UTIL_LOCK request_lock;
  UTIL_LOCK callback_lock;
  RECONNECT_CALLBACK callbacks;  // sentinel of the circular list
  KZSOCKETSTREAM stream;
  KZSOCKETADDRESS address_in_use;
  KZSOCKETADDRESS server_address;
  uint32_t configuration_hash = 0;
  int32_t configured = 0;
  uint16_t port = KZDEBUGCLIENT_PORT;

 private:
  // 1 expected reply, 0 refused by the server, -1 the connection failed.
  int Exchange(const uint8_t* message, uint32_t message_length, const void* further_body,
               uint32_t expected_kind, void* reply_buffer, uint32_t reply_size,
               KZDEBUGMSG_HEADER* reply_header, char* error_text, uint32_t error_size);
  int Discard(uint32_t bytes);
};

KZDEBUGCLIENT& Util_GetDebugClient();
// Registers the client's start-up hook (priority 0) in the fixed order of
// the engine's static objects.
void Util_RegisterDebugClient();

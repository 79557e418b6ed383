// The engine's socket layer: starting the socket library once per process,
// IPv4 addresses with their text form, and KZSOCKETSTREAM, a blocking TCP or
// UDP socket with per-operation timeouts and numbered results.
//
// Every stream operation returns a KZSOCKET_RESULT (0 success) and leaves
// its error on the stream as a text and its name hash; failures of the
// operating system also leave the Winsock-style code and its constant name
// ("WSAECONNREFUSED"). Operations on a stream in the wrong state return 4
// and do not touch the socket. Timeouts are float seconds, 0 for none,
// applied to the socket before every operation; a receive that runs into
// its timeout or readiness wait returns 1 and leaves the stream open.
// A receive of 0 bytes ends a TCP stream (KZSOCKET_DISCONNECTED, closed);
// on a UDP stream it is an empty datagram: success, 0 bytes, still open.
//
// Listeners bind to the loopback address only: the engine's listeners serve
// tools on the same machine. Sends never raise SIGPIPE.
//
// The sockets underneath are non-blocking; every timed operation waits in
// a poll that another thread can end with Interrupt (the operation then
// returns KZSOCKET_STOPPED), since closing a descriptor wakes no waiter.
//
// A stream is used by one thread at a time, except Interrupt and
// IsPeerGone. The socket system is started
// from the main thread at start-up and only read afterwards.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/socket.h"

class KZSTRINGBUFFER;

struct KZSOCKETADDRESS {
  uint32_t address = 0;  // host order: 10.0.0.5 is 0x0A000005
  uint16_t port = 0;
  uint16_t extra = 0;    // carried, compared and printed; sockets set it to 0

  // Reads "a.b.c.d[:port[:extra]]". Numbers above 255 are not refused and
  // spill into the next byte; missing numbers read as 0. Never fails.
  void Parse(const char* text);

  // "%u.%u.%u.%u", then ":%u" with the port and ":%u" with the extra
  // number when asked.
  void Print(KZSTRINGBUFFER* pipe, int with_port, int with_extra) const;
  // Print into the caller's buffer (length in characters, terminator
  // included); returns the buffer.
  char* Format(char* buffer, int32_t length, int with_port, int with_extra) const;

  bool operator==(const KZSOCKETADDRESS& o) const {
    return address == o.address && port == o.port && extra == o.extra;
  }
  bool operator!=(const KZSOCKETADDRESS& o) const { return !(*this == o); }
};

constexpr uint32_t KZSOCKET_LOOPBACK = 0x7F000001u;
constexpr uint32_t KZSOCKET_PIECE_SIZE = 32768;  // SendAll / ReceiveAll pieces

enum KZSOCKET_RESULT : int {
  KZSOCKET_OK = 0,
  KZSOCKET_TIMED_OUT = 1,
  KZSOCKET_STOPPED = 2,
  KZSOCKET_FAILED = 3,
  KZSOCKET_WRONG_STATE = 4,
  KZSOCKET_CREATE_FAILED = 5,
  KZSOCKET_BIND_FAILED = 6,
  KZSOCKET_CONNECT_FAILED = 7,
  KZSOCKET_LISTEN_FAILED = 8,
  KZSOCKET_ACCEPT_FAILED = 9,
  KZSOCKET_NAME_FAILED = 10,
  KZSOCKET_SHUTDOWN_FAILED = 11,
  KZSOCKET_DISCONNECTED = 12,
  KZSOCKET_WRONG_ADDRESS = 13,
};

enum KZSOCKET_STATE : int32_t {
  KZSOCKET_STATE_CLOSED = 0,
  KZSOCKET_STATE_OPEN = 2,
};

// The constant name of a Winsock-style code, "kz unknown" for codes it
// does not name.
const char* Util_GetSocketErrorName(int code);

struct KZSOCKETSYSTEM {
  int32_t started = 0;
  const char* error_text = "SUCCESS";
  uint32_t error_hash = 0;
  int32_t error_code = 0;
  KZSOCKETADDRESS local_address;

  ~KZSOCKETSYSTEM();  // stops the library at process exit
};

KZSOCKETSYSTEM& Util_GetSocketSystem();
// 0 when already started; 1 when started now.
int Util_StartSockets(KZSOCKETSYSTEM& system = Util_GetSocketSystem());
void Util_StopSockets(KZSOCKETSYSTEM& system = Util_GetSocketSystem());
// Stores the machine's own address with port 0; leaves it when none is found.
void Util_FindLocalAddress(KZSOCKETADDRESS* address);
// First IPv4 address of the host, port 0; all zero when the look-up fails.
KZSOCKETADDRESS Util_ResolveHostName(const char* host_name);

// SendAll / ReceiveAll ask it between pieces with the bytes done so far;
// nonzero stops the transfer with KZSOCKET_STOPPED.
using KZSOCKET_CALLBACK = int (*)(uintptr_t argument, uint32_t bytes_done, uint32_t bytes_total);

class KZSOCKETSTREAM {
 public:
  KZSOCKETSTREAM() { Init(); }
  ~KZSOCKETSTREAM();
  KZSOCKETSTREAM(const KZSOCKETSTREAM&) = delete;
  KZSOCKETSTREAM& operator=(const KZSOCKETSTREAM&) = delete;

  void Init();
  int OpenListener(uint16_t port);
  int Open(int tcp, const KZSOCKETADDRESS& local, const KZSOCKETADDRESS& remote, float timeout);
  int OpenDatagram(const KZSOCKETADDRESS& local, const KZSOCKETADDRESS& remote);
  int Accept(KZSOCKETSTREAM* stream, float timeout);
  int Close(float timeout);
  int Release();

  int Send(const void* bytes, uint32_t length, uint32_t* sent, float timeout);
  int Receive(void* buffer, uint32_t size, uint32_t* received, float timeout, float wait);
  int GetPending(uint32_t* count);
  int SetDelay(int allow_delay);
  int SendAll(const void* bytes, uint32_t length, KZSOCKET_CALLBACK callback, uintptr_t argument,
              float timeout);
  int ReceiveAll(void* buffer, uint32_t size, KZSOCKET_CALLBACK callback, uintptr_t argument,
                 float timeout, float wait);
  int SendTo(const void* bytes, const KZSOCKETADDRESS& address, uint32_t length, uint32_t* sent,
             float timeout);
  int ReceiveFrom(KZSOCKETADDRESS* address, void* buffer, uint32_t size, uint32_t* received,
                  float timeout, float wait);

  int IsOpen() const { return state == KZSOCKET_STATE_OPEN; }
  // Any thread: ends the stream's current and later waits (until
  // ClearInterrupt) with KZSOCKET_STOPPED. The descriptor stays open.
  void Interrupt();
  void ClearInterrupt();
  // 1 when the peer has closed the connection and nothing is left to read.
  int IsPeerGone() const;

  PLATFORM_SOCKET socket;
  KZSOCKETADDRESS remote_address;
  KZSOCKETADDRESS local_address;
  std::atomic<int32_t> state;
  int32_t datagram;  // 1 for a UDP socket, set by Open
  uint32_t error_hash;
  const char* error_text;
  int32_t system_error_code;
  const char* system_error_text;
  // Set by an owner whose stream two threads use: a hard error or a closed
  // peer then shuts the socket and marks it closed, and the descriptor is
  // closed only by Release.
  int32_t keep_descriptor_on_error = 0;
  // Made with the stream's first wait, by whichever thread waits first.
  std::atomic<PLATFORM_SOCKET_WAKE> wake{PLATFORM_NO_WAKE};
  std::atomic<int32_t> interrupted{0};

 private:
  // Repeats a non-blocking attempt until it completes; -1 with the
  // platform's error when it failed or the stream's timeout passed
  // (WSAETIMEDOUT), -2 when interrupted.
  template <typename ATTEMPT> int Blocking(int for_write, uint32_t timeout_milliseconds, ATTEMPT attempt);
  int WaitFor(int for_write, uint32_t milliseconds);
  void CloseAfterError();
  int SetError(int result, const char* text);
  void SetSystemError(int code);
  // A call's own time-out (0 waits for ever): a sending and a receiving
  // thread may use one stream at once, so nothing of it is kept.
  uint32_t SetTimeouts(float timeout, int direction);
  int ClassifyFailure();
  void DestroySocket();
  int WaitReadable(float wait);
};

// Waits until one stream's socket is readable or reports an error; at most
// 64 distinct sockets take part. 0 with the index of the first readable
// stream (else of the first that failed), 1 on timeout, 3 when the wait
// failed or nothing was flagged. A timeout of 0 waits without limit.
int Util_WaitForSockets(uint32_t count, KZSOCKETSTREAM* const* streams, uint32_t* index, float timeout);

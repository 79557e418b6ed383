#include "engine/net/socket.h"

#include <cmath>

#include "engine/time/timer.h"

#include "engine/core/system.h"
#include "engine/hash/name_hash.h"
#include "engine/text/format.h"
#include "engine/text/pipe.h"

namespace socket_local {

// Constant names of the Winsock codes, by code - 10000.
struct ERROR_NAME {
  uint16_t index;
  const char* name;
};
constexpr ERROR_NAME kErrorNames[] = {
    {4, "WSAEINTR"},          {9, "WSAEBADF"},           {13, "WSAEACCES"},
    {14, "WSAEFAULT"},        {22, "WSAEINVAL"},         {24, "WSAEMFILE"},
    {35, "WSAEWOULDBLOCK"},   {36, "WSAEINPROGRESS"},    {37, "WSAEALREADY"},
    {38, "WSAENOTSOCK"},      {39, "WSAEDESTADDRREQ"},   {40, "WSAEMSGSIZE"},
    {41, "WSAEPROTOTYPE"},    {42, "WSAENOPROTOOPT"},    {43, "WSAEPROTONOSUPPORT"},
    {44, "WSAESOCKTNOSUPPORT"}, {45, "WSAEOPNOTSUPP"},   {46, "WSAEPFNOSUPPORT"},
    {47, "WSAEAFNOSUPPORT"},  {48, "WSAEADDRINUSE"},     {49, "WSAEADDRNOTAVAIL"},
    {50, "WSAENETDOWN"},      {51, "WSAENETUNREACH"},    {52, "WSAENETRESET"},
    {53, "WSAECONNABORTED"},  {54, "WSAECONNRESET"},     {55, "WSAENOBUFS"},
    {56, "WSAEISCONN"},       {57, "WSAENOTCONN"},       {58, "WSAESHUTDOWN"},
    {59, "WSAETOOMANYREFS"},  {60, "WSAETIMEDOUT"},      {61, "WSAECONNREFUSED"},
    {62, "WSAELOOP"},         {63, "WSAENAMETOOLONG"},   {64, "WSAEHOSTDOWN"},
    {65, "WSAEHOSTUNREACH"},  {66, "WSAENOTEMPTY"},      {67, "WSAEPROCLIM"},
    {68, "WSAEUSERS"},        {69, "WSAEDQUOT"},         {70, "WSAESTALE"},
    {71, "WSAEREMOTE"},       {91, "WSASYSNOTREADY"},    {92, "WSAVERNOTSUPPORTED"},
    {93, "WSANOTINITIALISED"}, {101, "WSAEDISCON"},      {102, "WSAENOMORE"},
    {103, "WSAECANCELLED"},   {104, "WSAEINVALIDPROCTABLE"}, {105, "WSAEINVALIDPROVIDER"},
    {106, "WSAEPROVIDERFAILEDINIT"}, {107, "WSASYSCALLFAILURE"}, {108, "WSASERVICE_NOT_FOUND"},
    {109, "WSATYPE_NOT_FOUND"}, {110, "WSA_E_NO_MORE"},  {111, "WSA_E_CANCELLED"},
    {112, "WSAEREFUSED"},
};
static_assert(sizeof(kErrorNames) / sizeof(kErrorNames[0]) == 6 + 37 + 3 + 12,
              "named codes: 4, 9, 13, 14, 22, 24, 35..71, 91..93, 101..112");

constexpr const char* kUnknownName = "kz unknown";
constexpr int kCloseCodes[] = {10022, 10038, 10054, 10057, 10058, 10093};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* SkipSpace(const char* p) {
  while (IsSpace(*p)) ++p;
  return p;
}

const char* ReadNumber(const char* p, uint32_t* value) {
  uint32_t v = 0;
  while (*p >= '0' && *p <= '9') v = v * 10u + static_cast<uint32_t>(*p++ - '0');
  *value = v;
  return p;
}

// Seconds to milliseconds, half away from zero; negative times are none.
uint32_t ToMilliseconds(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  double ms = std::round(static_cast<double>(seconds) * 1000.0);
  return ms >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(ms);
}

PLATFORM_TIMEVAL ToTimeval(float seconds) {
  PLATFORM_TIMEVAL tv;
  double whole = std::floor(static_cast<double>(seconds));
  if (whole > 2147483647.0) whole = 2147483647.0;
  tv.seconds = static_cast<int32_t>(whole);
  tv.microseconds = static_cast<int32_t>((static_cast<double>(seconds) - whole) * 1000000.0);
  return tv;
}

void CountSocket(int delta) { Util_GetSystemCounters().open_sockets += delta; }

}  // namespace socket_local

void KZSOCKETADDRESS::Parse(const char* text) {
  address = 0;
  port = 0;
  extra = 0;
  if (!text) return;
  const char* p = text;
  for (int i = 0; i < 4; ++i) {
    uint32_t n = 0;
    p = socket_local::ReadNumber(socket_local::SkipSpace(p), &n);
    address = (address << 8) | n;
    p = socket_local::SkipSpace(p);
    if (*p == '.') ++p;
  }
  p = socket_local::SkipSpace(p);
  if (*p == ':') {
    uint32_t n = 0;
    p = socket_local::ReadNumber(p + 1, &n);
    port = static_cast<uint16_t>(n);
    if (*p == ':') {
      socket_local::ReadNumber(p + 1, &n);
      extra = static_cast<uint16_t>(n);
    }
  }
}

void KZSOCKETADDRESS::Print(KZSTRINGBUFFER* pipe, int with_port, int with_extra) const {
  if (!pipe) return;
  const uint32_t b0 = address >> 24, b1 = (address >> 16) & 0xFF, b2 = (address >> 8) & 0xFF, b3 = address & 0xFF;
  Util_Print(pipe, "%u.%u.%u.%u", b0, b1, b2, b3);
  const uint32_t p = port, e = extra;
  if (with_port) Util_Print(pipe, ":%u", p);
  if (with_extra) Util_Print(pipe, ":%u", e);
}

char* KZSOCKETADDRESS::Format(char* buffer, int32_t length, int with_port, int with_extra) const {
  if (!buffer || length <= 0) return buffer;
  KZSTRINGBUFFER pipe(buffer, length);
  Print(&pipe, with_port, with_extra);
  pipe.Terminate();
  return buffer;
}

const char* Util_GetSocketErrorName(int code) {
  int64_t c = code < 0 ? -static_cast<int64_t>(code) : code;
  if (c >= 10000) c -= 10000;
  if (c > 112) return socket_local::kUnknownName;
  for (const socket_local::ERROR_NAME& e : socket_local::kErrorNames) {
    if (e.index == c) return e.name;
  }
  return socket_local::kUnknownName;
}

KZSOCKETSYSTEM& Util_GetSocketSystem() {
  static KZSOCKETSYSTEM system;
  return system;
}

KZSOCKETSYSTEM::~KZSOCKETSYSTEM() {
  if (started) Platform_SocketCleanup();
  started = 0;
}

int Util_StartSockets(KZSOCKETSYSTEM& system) {
  if (system.started) return 0;
  uint16_t granted = 0;
  int code = Platform_SocketStartup(0x0202, &granted);
  if (code != 0) {
    system.error_text = "WSAStartup failed";
    system.error_hash = Util_HashString(system.error_text, KZHASH_NO_LIMIT);
    system.error_code = code;
    return 0;
  }
  if (granted != 0x0202) {
    system.error_text = "unable to initialize WinSock";
    system.error_hash = Util_HashString(system.error_text, KZHASH_NO_LIMIT);
    system.error_code = Platform_GetLastSocketError();
    Platform_SocketCleanup();
    return 0;
  }
  Util_FindLocalAddress(&system.local_address);
  system.started = 1;
  return 1;
}

void Util_StopSockets(KZSOCKETSYSTEM& system) {
  if (system.started) Platform_SocketCleanup();
  system.started = 0;
}

void Util_FindLocalAddress(KZSOCKETADDRESS* address) {
  uint32_t a = 0;
  if (!address || !Platform_GetLocalHostAddress(&a)) return;
  address->address = a;
  address->port = 0;
}

KZSOCKETADDRESS Util_ResolveHostName(const char* host_name) {
  KZSOCKETADDRESS result;
  uint32_t a = 0;
  if (Platform_ResolveHostName(host_name, &a)) result.address = a;
  return result;
}

KZSOCKETSTREAM::~KZSOCKETSTREAM() {
  Release();
  Platform_CloseSocketWake(wake.load());
}

// The flag first, then the wake: a waiter that has not made its wake yet
// sees the flag once it has (both in sequential order).
void KZSOCKETSTREAM::Interrupt() {
  interrupted.store(1);
  Platform_SignalSocketWake(wake.load());
}

void KZSOCKETSTREAM::ClearInterrupt() {
  interrupted.store(0);
  Platform_ClearSocketWake(wake.load());
}

int KZSOCKETSTREAM::IsPeerGone() const {
  return socket != PLATFORM_INVALID_SOCKET && Platform_IsSocketPeerClosed(socket);
}

// 1 ready, 0 timed out, 2 interrupted, -1 when the wait failed.
int KZSOCKETSTREAM::WaitFor(int for_write, uint32_t milliseconds) {
  if (interrupted.load()) return 2;
  // Made with the first wait and kept for the stream's life, so another
  // thread's Interrupt never meets a closed handle.
  PLATFORM_SOCKET_WAKE w = wake.load();
  if (w == PLATFORM_NO_WAKE) {
    const PLATFORM_SOCKET_WAKE made = Platform_CreateSocketWake();
    if (wake.compare_exchange_strong(w, made)) w = made;
    else Platform_CloseSocketWake(made);
    if (interrupted.load()) return 2;
  }
  return Platform_WaitSocket(socket, for_write, milliseconds, w);
}

template <typename ATTEMPT>
int KZSOCKETSTREAM::Blocking(int for_write, uint32_t timeout_milliseconds, ATTEMPT attempt) {
  const uint64_t start = Util_ReadTimer();
  for (;;) {
    const int r = attempt();
    if (r >= 0 || Platform_GetLastSocketError() != PLATFORM_WSAEWOULDBLOCK) return r;
    uint32_t left = 0;
    if (timeout_milliseconds) {
      const double spent = static_cast<double>(Util_ReadTimer() - start) * Util_SecondsPerTick * 1000.0;
      if (spent >= timeout_milliseconds) {
        Platform_SetLastSocketError(PLATFORM_WSAETIMEDOUT);
        return -1;
      }
      left = timeout_milliseconds - static_cast<uint32_t>(spent);
      if (left == 0) left = 1;
    }
    const int w = WaitFor(for_write, left);
    if (w == 2) return -2;
    if (w < 0) return -1;
    if (w == 0) {
      Platform_SetLastSocketError(PLATFORM_WSAETIMEDOUT);
      return -1;
    }
  }
}

void KZSOCKETSTREAM::Init() {
  socket = PLATFORM_INVALID_SOCKET;
  remote_address = KZSOCKETADDRESS{};
  local_address = KZSOCKETADDRESS{};
  state = KZSOCKET_STATE_CLOSED;
  datagram = 0;
  error_text = "SUCCESS";
  error_hash = "SUCCESS"_kzhash;
  system_error_code = 0;
  system_error_text = socket_local::kUnknownName;
}

int KZSOCKETSTREAM::SetError(int result, const char* text) {
  error_text = text;
  error_hash = Util_HashString(text, KZHASH_NO_LIMIT);
  return result;
}

void KZSOCKETSTREAM::SetSystemError(int code) {
  system_error_code = code;
  system_error_text = Util_GetSocketErrorName(code);
}

// direction: 0 receiving, 1 sending, 2 both.
uint32_t KZSOCKETSTREAM::SetTimeouts(float timeout, int direction) {
  const uint32_t ms = socket_local::ToMilliseconds(timeout);
  if (direction != 0) Platform_SetSocketSendTimeout(socket, ms);
  if (direction != 1) Platform_SetSocketReceiveTimeout(socket, ms);
  return ms;
}

int KZSOCKETSTREAM::ClassifyFailure() {
  if (interrupted.load(std::memory_order_acquire)) return SetError(KZSOCKET_STOPPED, "stopped");
  const int code = Platform_GetLastSocketError();
  for (int c : socket_local::kCloseCodes) {
    if (c == code) {
      CloseAfterError();
      SetSystemError(code);
      return SetError(KZSOCKET_FAILED, "unknown error");
    }
  }
  SetSystemError(code);
  if (code == PLATFORM_WSAETIMEDOUT) return KZSOCKET_TIMED_OUT;
  return SetError(KZSOCKET_FAILED, "unknown error");
}

void KZSOCKETSTREAM::DestroySocket() {
  if (socket != PLATFORM_INVALID_SOCKET) {
    Platform_CloseSocket(socket);
    socket_local::CountSocket(-1);
  }
  socket = PLATFORM_INVALID_SOCKET;
  state = KZSOCKET_STATE_CLOSED;
}

// 0 when readable (or failed, which the receive then reports), 1 when the
// wait ran out, -1 when the wait itself failed.
int KZSOCKETSTREAM::WaitReadable(float wait) {
  const int r = WaitFor(0, socket_local::ToMilliseconds(wait) ? socket_local::ToMilliseconds(wait) : 1);
  if (r == 2) return -1;
  if (r < 0) return -1;
  return r == 0 ? 1 : 0;
}

int KZSOCKETSTREAM::OpenListener(uint16_t port) {
  if (state != KZSOCKET_STATE_CLOSED || socket != PLATFORM_INVALID_SOCKET)
    return SetError(KZSOCKET_WRONG_STATE, "stream is already connected");
  PLATFORM_SOCKET s = Platform_CreateSocket(1);
  if (s == PLATFORM_INVALID_SOCKET) {
    SetSystemError(Platform_GetLastSocketError());
    return SetError(KZSOCKET_CREATE_FAILED, "create failed");
  }
  socket = s;
  datagram = 0;
  socket_local::CountSocket(1);
  Platform_SetSocketLinger(s, 0, 0);
  Platform_SetSocketReuseAddress(s, 1);
  // Tools on this machine only: never reachable from the network.
  if (Platform_BindSocket(s, KZSOCKET_LOOPBACK, port) != 0) {
    SetSystemError(Platform_GetLastSocketError());
    DestroySocket();
    return SetError(KZSOCKET_BIND_FAILED, "bind failed");
  }
  if (Platform_GetSocketName(s, &local_address.address, &local_address.port) != 0) {
    SetSystemError(Platform_GetLastSocketError());
    DestroySocket();
    return SetError(KZSOCKET_NAME_FAILED, "get name failed");
  }
  local_address.extra = 0;
  // Listening from the start, so that a client that connects before the
  // first Accept is queued rather than refused.
  if (Platform_ListenSocket(s, 5) != 0) {
    SetSystemError(Platform_GetLastSocketError());
    DestroySocket();
    return SetError(KZSOCKET_LISTEN_FAILED, "listen failed");
  }
  remote_address = KZSOCKETADDRESS{};
  state = KZSOCKET_STATE_OPEN;
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::Open(int tcp, const KZSOCKETADDRESS& local, const KZSOCKETADDRESS& remote,
                         float timeout) {
  if (state != KZSOCKET_STATE_CLOSED || socket != PLATFORM_INVALID_SOCKET)
    return SetError(KZSOCKET_WRONG_STATE, "stream is already connected");
  local_address = local;
  remote_address = remote;
  datagram = tcp ? 0 : 1;
  PLATFORM_SOCKET s = Platform_CreateSocket(tcp);
  if (s == PLATFORM_INVALID_SOCKET) {
    SetSystemError(Platform_GetLastSocketError());
    return SetError(KZSOCKET_CREATE_FAILED, "create failed");
  }
  socket = s;
  socket_local::CountSocket(1);
  Platform_SetSocketLinger(s, 0, 0);
  // Linux lets a datagram socket that asks for any port share one already
  // held by another reuse-address socket, so two streams could end up on
  // one port and read each other's datagrams: only a named port reuses.
  if (tcp || local.port != 0) Platform_SetSocketReuseAddress(s, 1);
  const uint32_t timeout_ms = SetTimeouts(timeout, 2);
  // The local address's own IPv4 part is honoured (0 is any address), so a
  // datagram socket can be kept to one interface such as loopback.
  if (Platform_BindSocket(s, local.address, tcp ? 0 : local.port) != 0) {
    SetSystemError(Platform_GetLastSocketError());
    DestroySocket();
    return SetError(KZSOCKET_BIND_FAILED, "bind failed");
  }
  if (Platform_GetSocketName(s, &local_address.address, &local_address.port) != 0) {
    SetSystemError(Platform_GetLastSocketError());
    DestroySocket();
    return SetError(KZSOCKET_NAME_FAILED, "get name failed");
  }
  local_address.extra = 0;
  if (remote.address != 0) {
    int r = Platform_ConnectSocket(s, remote.address, remote.port);
    if (r != 0 && Platform_GetLastSocketError() == PLATFORM_WSAEWOULDBLOCK) {
      // Under way: done when the socket turns writable, its outcome in
      // the pending error.
      bool waited = false;
      r = Blocking(1, timeout_ms, [&] {
        if (!waited) {
          waited = true;
          Platform_SetLastSocketError(PLATFORM_WSAEWOULDBLOCK);
          return -1;
        }
        const int code = Platform_GetSocketError(s);
        Platform_SetLastSocketError(code);
        return code == 0 ? 0 : -1;
      });
    }
    if (r != 0) {
      SetSystemError(r == -2 ? 0 : Platform_GetLastSocketError());
      DestroySocket();
      return r == -2 ? SetError(KZSOCKET_STOPPED, "stopped") : SetError(KZSOCKET_CONNECT_FAILED, "connect failed");
    }
  }
  Platform_SetSocketKeepAlive(s, 1);
  state = KZSOCKET_STATE_OPEN;
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::OpenDatagram(const KZSOCKETADDRESS& local, const KZSOCKETADDRESS& remote) {
  return Open(0, local, remote, 0.0f);
}

int KZSOCKETSTREAM::Accept(KZSOCKETSTREAM* stream, float timeout) {
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  if (!stream || stream->state != KZSOCKET_STATE_CLOSED || stream->socket != PLATFORM_INVALID_SOCKET)
    return SetError(KZSOCKET_WRONG_STATE, "stream is already connected");
  const uint32_t timeout_ms = SetTimeouts(timeout, 0);
  if (Platform_ListenSocket(socket, 5) != 0) {
    SetSystemError(Platform_GetLastSocketError());
    Close(0.0f);
    return SetError(KZSOCKET_LISTEN_FAILED, "listen failed");
  }
  uint32_t address = 0;
  uint16_t port = 0;
  PLATFORM_SOCKET s = PLATFORM_INVALID_SOCKET;
  const int r = Blocking(0, timeout_ms, [&] {
    s = Platform_AcceptSocket(socket, &address, &port);
    return s == PLATFORM_INVALID_SOCKET ? -1 : 0;
  });
  if (r == -2) return SetError(KZSOCKET_STOPPED, "stopped");
  if (s == PLATFORM_INVALID_SOCKET) {
    SetSystemError(Platform_GetLastSocketError());
    if (Platform_GetLastSocketError() == PLATFORM_WSAETIMEDOUT) return KZSOCKET_TIMED_OUT;
    return SetError(KZSOCKET_ACCEPT_FAILED, "accept failed");
  }
  socket_local::CountSocket(1);
  stream->socket = s;
  stream->datagram = 0;
  stream->remote_address = KZSOCKETADDRESS{address, port, 0};
  stream->local_address = KZSOCKETADDRESS{};
  Platform_GetSocketName(s, &stream->local_address.address, &stream->local_address.port);
  Platform_SetSocketNoDelay(s, 1);
  Platform_SetSocketKeepAlive(s, 1);
  stream->state = KZSOCKET_STATE_OPEN;
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::Close(float timeout) {
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  SetTimeouts(timeout, 2);
  int result = KZSOCKET_OK;
  if (Platform_ShutdownSocket(socket, PLATFORM_SHUTDOWN_BOTH) != 0) {
    // A socket with no connection to shut (a listener, a datagram socket,
    // a peer that already reset) has nothing left to lose: just close it.
    const int code = Platform_GetLastSocketError();
    if (code != PLATFORM_WSAENOTCONN) {
      SetSystemError(code);
      result = SetError(KZSOCKET_SHUTDOWN_FAILED, "shutdown failed");
    }
  } else {
    const int code = Platform_GetLastSocketError();
    if (code != 0 && code != PLATFORM_WSAENOTCONN) {
      SetSystemError(code);
      result = SetError(KZSOCKET_FAILED, "unknown error");
    }
  }
  DestroySocket();
  return result;
}

void KZSOCKETSTREAM::CloseAfterError() {
  if (!keep_descriptor_on_error) {
    Close(0.0f);
    return;
  }
  // Shut, so both threads see the end, but the descriptor stays until the
  // owner releases it: another thread may be waiting on it.
  if (state == KZSOCKET_STATE_OPEN) Platform_ShutdownSocket(socket, PLATFORM_SHUTDOWN_BOTH);
  state = KZSOCKET_STATE_CLOSED;
}

int KZSOCKETSTREAM::Release() {
  if (socket == PLATFORM_INVALID_SOCKET) return 0;
  if (state != KZSOCKET_STATE_OPEN) {
    DestroySocket();
    return 0;
  }
  return Close(0.0f);
}

int KZSOCKETSTREAM::Send(const void* bytes, uint32_t length, uint32_t* sent, float timeout) {
  if (sent) *sent = 0;
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  const uint32_t timeout_ms = SetTimeouts(timeout, 1);
  if (length > 0x7FFFFFFFu) length = 0x7FFFFFFFu;
  // As one blocking send: everything, or what went out before the
  // timeout.
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  uint32_t done = 0;
  while (done < length || length == 0) {
    const int r = Blocking(1, timeout_ms, [&] { return Platform_Send(socket, p + done, length - done); });
    if (r < 0) {
      if (done && r == -1 && Platform_GetLastSocketError() == PLATFORM_WSAETIMEDOUT) break;
      if (sent) *sent = done;
      return ClassifyFailure();
    }
    done += static_cast<uint32_t>(r);
    if (length == 0) break;
  }
  if (sent) *sent = done;
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::Receive(void* buffer, uint32_t size, uint32_t* received, float timeout, float wait) {
  if (received) *received = 0;
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  const uint32_t timeout_ms = SetTimeouts(timeout, 0);
  if (wait > 0.0f) {
    int w = WaitReadable(wait);
    if (w < 0) return ClassifyFailure();
    if (w > 0) return KZSOCKET_TIMED_OUT;
  }
  // An empty buffer would read 0 bytes and look like a closed connection.
  if (size == 0) return KZSOCKET_OK;
  if (size > 0x7FFFFFFFu) size = 0x7FFFFFFFu;
  int r = Blocking(0, timeout_ms, [&] { return Platform_Receive(socket, buffer, size); });
  if (r < 0) return ClassifyFailure();
  // UDP has no disconnect: 0 bytes there is an empty datagram.
  if (r == 0 && !datagram) {
    CloseAfterError();
    return SetError(KZSOCKET_DISCONNECTED, "remote machine disconnected");
  }
  if (received) *received = static_cast<uint32_t>(r);
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::GetPending(uint32_t* count) {
  if (count) *count = 0;
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  uint32_t n = 0;
  if (Platform_GetPendingBytes(socket, &n) != 0) return ClassifyFailure();
  if (count) *count = n;
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::SetDelay(int allow_delay) {
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  if (Platform_SetSocketNoDelay(socket, allow_delay ? 0 : 1) != 0) {
    SetSystemError(Platform_GetLastSocketError());
    return SetError(KZSOCKET_FAILED, "unknown error");
  }
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::SendAll(const void* bytes, uint32_t length, KZSOCKET_CALLBACK callback,
                            uintptr_t argument, float timeout) {
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  uint32_t done = 0;
  while (done < length) {
    uint32_t piece = length - done < KZSOCKET_PIECE_SIZE ? length - done : KZSOCKET_PIECE_SIZE;
    uint32_t sent = 0;
    int code = Send(p + done, piece, &sent, timeout);
    done += sent;
    if (done >= length) break;
    if (state != KZSOCKET_STATE_OPEN) return code != KZSOCKET_OK ? code : KZSOCKET_FAILED;
    if (callback && callback(argument, done, length)) return KZSOCKET_STOPPED;
  }
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::ReceiveAll(void* buffer, uint32_t size, KZSOCKET_CALLBACK callback,
                               uintptr_t argument, float timeout, float wait) {
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  uint8_t* p = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < size) {
    uint32_t piece = size - done < KZSOCKET_PIECE_SIZE ? size - done : KZSOCKET_PIECE_SIZE;
    uint32_t got = 0;
    int code = Receive(p + done, piece, &got, timeout, wait);
    done += got;
    if (done >= size) break;
    if (state != KZSOCKET_STATE_OPEN) return code != KZSOCKET_OK ? code : KZSOCKET_FAILED;
    if (callback && callback(argument, done, size)) return KZSOCKET_STOPPED;
  }
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::SendTo(const void* bytes, const KZSOCKETADDRESS& address, uint32_t length,
                           uint32_t* sent, float timeout) {
  if (remote_address.address != 0) {
    if (sent) *sent = 0;
    if (address.address != remote_address.address || address.port != remote_address.port)
      return SetError(KZSOCKET_WRONG_ADDRESS, "stream is connected to a different address");
    return Send(bytes, length, sent, timeout);
  }
  if (sent) *sent = 0;
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  const uint32_t timeout_ms = SetTimeouts(timeout, 1);
  if (length > 0x7FFFFFFFu) length = 0x7FFFFFFFu;
  int r = Blocking(1, timeout_ms, [&] { return Platform_SendTo(socket, bytes, length, address.address, address.port); });
  if (r < 0) return ClassifyFailure();
  if (sent) *sent = static_cast<uint32_t>(r);
  return KZSOCKET_OK;
}

int KZSOCKETSTREAM::ReceiveFrom(KZSOCKETADDRESS* address, void* buffer, uint32_t size,
                                uint32_t* received, float timeout, float wait) {
  if (received) *received = 0;
  if (remote_address.address != 0) {
    // A connected stream hears only its peer; an all-zero address asks for it.
    if (address && address->address != 0 &&
        (address->address != remote_address.address || address->port != remote_address.port))
      return SetError(KZSOCKET_WRONG_ADDRESS, "stream is connected to a different address");
    int code = Receive(buffer, size, received, timeout, wait);
    if (address) *address = KZSOCKETADDRESS{remote_address.address, remote_address.port, 0};
    return code;
  }
  if (state != KZSOCKET_STATE_OPEN) return SetError(KZSOCKET_WRONG_STATE, "stream is not connected");
  const uint32_t timeout_ms = SetTimeouts(timeout, 0);
  if (wait > 0.0f) {
    int w = WaitReadable(wait);
    if (w < 0) return ClassifyFailure();
    if (w > 0) return KZSOCKET_TIMED_OUT;
  }
  if (size > 0x7FFFFFFFu) size = 0x7FFFFFFFu;
  uint32_t from = 0;
  uint16_t port = 0;
  int r = Blocking(0, timeout_ms, [&] { return Platform_ReceiveFrom(socket, buffer, size, &from, &port); });
  if (r < 0) return ClassifyFailure();
  if (address) *address = KZSOCKETADDRESS{from, port, 0};
  if (received) *received = static_cast<uint32_t>(r);
  return KZSOCKET_OK;
}

int Util_WaitForSockets(uint32_t count, KZSOCKETSTREAM* const* streams, uint32_t* index, float timeout) {
  constexpr uint32_t kMax = 64;
  PLATFORM_SOCKET sockets[kMax];
  uint32_t distinct = 0;
  for (uint32_t i = 0; i < count && distinct < kMax; ++i) {
    if (!streams[i] || streams[i]->socket == PLATFORM_INVALID_SOCKET) continue;
    bool seen = false;
    for (uint32_t j = 0; j < distinct; ++j) seen = seen || sockets[j] == streams[i]->socket;
    if (!seen) sockets[distinct++] = streams[i]->socket;
  }
  uint8_t readable[kMax] = {}, failed[kMax] = {};
  PLATFORM_TIMEVAL tv = socket_local::ToTimeval(timeout);
  int r = Platform_SelectSockets(distinct, sockets, readable, failed, timeout > 0.0f ? &tv : nullptr);
  if (r < 0) return KZSOCKET_FAILED;
  if (r == 0) return KZSOCKET_TIMED_OUT;
  for (int pass = 0; pass < 2; ++pass) {
    const uint8_t* flags = pass == 0 ? readable : failed;
    for (uint32_t i = 0; i < count; ++i) {
      if (!streams[i]) continue;
      for (uint32_t j = 0; j < distinct; ++j) {
        if (sockets[j] == streams[i]->socket && flags[j]) {
          if (index) *index = i;
          return KZSOCKET_OK;
        }
      }
    }
  }
  return KZSOCKET_FAILED;
}

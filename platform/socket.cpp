/*
 * Gives IPv4 sockets a Winsock-like face: POSIX calls run on non-blocking descriptors, and their
 * errno values come back as Winsock codes. Calls that report through the last error end in
 * Succeed, which clears it, or in Fail or FailTimed, which set it and return
 * PLATFORM_SOCKET_ERROR. The host lookups, Platform_GetSocketError and the wake functions leave
 * the last error alone. Addresses and ports are in host byte order at this interface and are
 * swapped next to the system call. Waiting is done in Platform_SelectSockets or in
 * Platform_WaitSocket, which a wake descriptor can cut short.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace platform_socket_local {

// Each thread has its own value, like errno, so one thread's failure cannot overwrite another's
// before it is read.
thread_local int last_error = 0;

// errno to Winsock code. Everything not listed is a failed system call.
struct ERRNO_ROW {
  int error_number;
  int code;
};
// Several errno values share a code, such as EPIPE and ECONNRESET both giving 10054, so the
// mapping cannot be reversed. EAGAIN has no row because on Linux it equals EWOULDBLOCK.
constexpr ERRNO_ROW kErrnoCodes[] = {
    {EINTR, 10004},        {EBADF, 10009},         {EACCES, 10013},       {EPERM, 10013},
    {EFAULT, 10014},       {EINVAL, 10022},        {EMFILE, 10024},       {ENFILE, 10024},
    {EWOULDBLOCK, 10035},  {EINPROGRESS, 10036},   {EALREADY, 10037},     {ENOTSOCK, 10038},
    {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040},      {EPROTOTYPE, 10041},   {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},
    {EPFNOSUPPORT, 10046}, {EAFNOSUPPORT, 10047},  {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},     {ENETUNREACH, 10051},   {ENETRESET, 10052},    {ECONNABORTED, 10053},
    {ECONNRESET, 10054},   {EPIPE, 10054},         {ENOBUFS, 10055},      {ENOMEM, 10055},
    {EISCONN, 10056},      {ENOTCONN, 10057},      {ESHUTDOWN, 10058},    {ETOOMANYREFS, 10059},
    {ETIMEDOUT, 10060},    {ECONNREFUSED, 10061},  {ELOOP, 10062},        {ENAMETOOLONG, 10063},
    {EHOSTDOWN, 10064},    {EHOSTUNREACH, 10065},  {ENOTEMPTY, 10066},    {EUSERS, 10068},
    {EDQUOT, 10069},       {ESTALE, 10070},        {EREMOTE, 10071},
};

int Fail(int error_number) {
  last_error = Platform_SocketErrorFromErrno(error_number);
  return PLATFORM_SOCKET_ERROR;
}

// Sockets are non-blocking: a call that would have to wait, and a connect
// under way, answer WSAEWOULDBLOCK as Winsock's non-blocking sockets do.
int FailTimed(int error_number) {
  // EINPROGRESS is caught here before the table would turn it into 10036, so callers need to test
  // for just one code.
  if (error_number == EAGAIN || error_number == EWOULDBLOCK || error_number == EINPROGRESS) {
    last_error = PLATFORM_WSAEWOULDBLOCK;
    return PLATFORM_SOCKET_ERROR;
  }
  return Fail(error_number);
}

// Monotonic time, so a change of the wall clock neither stretches nor cuts a wait; only
// differences between two results mean anything.
int64_t NowMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Clears the error on success as well, so a code must be read before the next call on the same
// thread.
int Succeed(int result) {
  last_error = 0;
  return result;
}

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(address);
  a.sin_port = htons(port);
  return a;
}

int SetInt(PLATFORM_SOCKET s, int level, int name, int value) {
  if (setsockopt(s, level, name, &value, sizeof(value)) != 0) return Fail(errno);
  return Succeed(0);
}

int SetTimeout(PLATFORM_SOCKET s, int name, uint32_t milliseconds) {
  timeval tv{};
  // Splits the time because tv_usec must stay below one million: 2500 ms becomes 2 s and 500000
  // us. Zero gives an all-zero timeval, which means no timeout.
  tv.tv_sec = milliseconds / 1000;
  tv.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
  if (setsockopt(s, SOL_SOCKET, name, &tv, sizeof(tv)) != 0) return Fail(errno);
  return Succeed(0);
}

}  // namespace platform_socket_local

int Platform_SocketStartup(uint16_t requested_version, uint16_t* granted_version) {
  // A version word holds the major number in its low byte and the minor in
  // its high byte; the highest version there is 2.2.
  const uint32_t major = requested_version & 0xFF, minor = requested_version >> 8;
  // Requests from 2.2 up are answered with 2.2 and lower ones are echoed: 0x0003, version 3.0,
  // gives 0x0202, while 0x0101 stays 1.1.
  const bool above = major > 2 || (major == 2 && minor >= 2);
  if (granted_version) *granted_version = above ? 0x0202 : requested_version;
  if (major == 0) return 10092;  // WSAVERNOTSUPPORTED
  return 0;
}

int Platform_SocketCleanup() { return 0; }

int Platform_GetLastSocketError() { return platform_socket_local::last_error; }
void Platform_SetLastSocketError(int code) { platform_socket_local::last_error = code; }

int Platform_SocketErrorFromErrno(int error_number) {
  if (error_number == 0) return 0;
  for (const platform_socket_local::ERRNO_ROW& row : platform_socket_local::kErrnoCodes) {
    if (row.error_number == error_number) return row.code;
  }
  return PLATFORM_WSASYSCALLFAILURE;
}

PLATFORM_SOCKET Platform_CreateSocket(int tcp) {
  // Close-on-exec is set in the creating call itself, so another thread cannot fork and exec
  // before the flag is there and leak the socket.
  int s = socket(AF_INET, (tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return platform_socket_local::Fail(errno);
  return platform_socket_local::Succeed(s);
}

int Platform_CloseSocket(PLATFORM_SOCKET s) {
  if (close(s) != 0) return platform_socket_local::Fail(errno);
  return platform_socket_local::Succeed(0);
}

int Platform_SetSocketLinger(PLATFORM_SOCKET s, int on, uint16_t seconds) {
  linger l{};
  l.l_onoff = on ? 1 : 0;
  // On TCP, a linger that is on with 0 seconds makes close reset the connection and drop unsent
  // data.
  l.l_linger = seconds;
  if (setsockopt(s, SOL_SOCKET, SO_LINGER, &l, sizeof(l)) != 0) return platform_socket_local::Fail(errno);
  return platform_socket_local::Succeed(0);
}

int Platform_SetSocketReuseAddress(PLATFORM_SOCKET s, int on) {
  return platform_socket_local::SetInt(s, SOL_SOCKET, SO_REUSEADDR, on ? 1 : 0);
}

int Platform_SetSocketKeepAlive(PLATFORM_SOCKET s, int on) {
  return platform_socket_local::SetInt(s, SOL_SOCKET, SO_KEEPALIVE, on ? 1 : 0);
}

int Platform_SetSocketNoDelay(PLATFORM_SOCKET s, int on) {
  return platform_socket_local::SetInt(s, IPPROTO_TCP, TCP_NODELAY, on ? 1 : 0);
}

int Platform_SetSocketSendTimeout(PLATFORM_SOCKET s, uint32_t milliseconds) {
  return platform_socket_local::SetTimeout(s, SO_SNDTIMEO, milliseconds);
}

int Platform_SetSocketReceiveTimeout(PLATFORM_SOCKET s, uint32_t milliseconds) {
  return platform_socket_local::SetTimeout(s, SO_RCVTIMEO, milliseconds);
}

int Platform_BindSocket(PLATFORM_SOCKET s, uint32_t address, uint16_t port) {
  sockaddr_in a = platform_socket_local::MakeAddress(address, port);
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) return platform_socket_local::Fail(errno);
  return platform_socket_local::Succeed(0);
}

int Platform_GetSocketName(PLATFORM_SOCKET s, uint32_t* address, uint16_t* port) {
  sockaddr_in a{};
  socklen_t len = sizeof(a);
  if (getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) return platform_socket_local::Fail(errno);
  if (address) *address = ntohl(a.sin_addr.s_addr);
  if (port) *port = ntohs(a.sin_port);
  return platform_socket_local::Succeed(0);
}

int Platform_ConnectSocket(PLATFORM_SOCKET s, uint32_t address, uint16_t port) {
  sockaddr_in a = platform_socket_local::MakeAddress(address, port);
  int r;
  do {
    r = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  } while (r != 0 && errno == EINTR);
  // A connect under way is not final: the caller can wait for writing with Platform_WaitSocket and
  // then get the outcome from Platform_GetSocketError.
  if (r != 0) return platform_socket_local::FailTimed(errno);
  return platform_socket_local::Succeed(0);
}

int Platform_ListenSocket(PLATFORM_SOCKET s, int backlog) {
  if (listen(s, backlog) != 0) return platform_socket_local::Fail(errno);
  return platform_socket_local::Succeed(0);
}

PLATFORM_SOCKET Platform_AcceptSocket(PLATFORM_SOCKET s, uint32_t* address, uint16_t* port) {
  sockaddr_in a{};
  socklen_t len = sizeof(a);
  int r;
  do {
    // On Linux an accepted socket does not inherit these flags from the listener, so they are
    // asked for again.
    r = accept4(s, reinterpret_cast<sockaddr*>(&a), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return platform_socket_local::FailTimed(errno);
  if (address) *address = ntohl(a.sin_addr.s_addr);
  if (port) *port = ntohs(a.sin_port);
  return platform_socket_local::Succeed(r);
}

int Platform_ShutdownSocket(PLATFORM_SOCKET s, int how) {
  int h = how == PLATFORM_SHUTDOWN_RECEIVE ? SHUT_RD : how == PLATFORM_SHUTDOWN_SEND ? SHUT_WR : SHUT_RDWR;
  if (shutdown(s, h) != 0) return platform_socket_local::Fail(errno);
  return platform_socket_local::Succeed(0);
}

int Platform_Send(PLATFORM_SOCKET s, const void* bytes, uint32_t length) {
  ssize_t r;
  do {
    // Without MSG_NOSIGNAL a send on a broken connection would raise SIGPIPE, whose default action
    // ends the process; this way it comes back as EPIPE, code 10054. The result may be less than
    // length, and the caller then has to send the rest.
    r = send(s, bytes, length, MSG_NOSIGNAL);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return platform_socket_local::FailTimed(errno);
  return platform_socket_local::Succeed(static_cast<int>(r));
}

int Platform_Receive(PLATFORM_SOCKET s, void* buffer, uint32_t size) {
  ssize_t r;
  do {
    r = recv(s, buffer, size, 0);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return platform_socket_local::FailTimed(errno);
  return platform_socket_local::Succeed(static_cast<int>(r));
}

int Platform_SendTo(PLATFORM_SOCKET s, const void* bytes, uint32_t length, uint32_t address,
                    uint16_t port) {
  sockaddr_in a = platform_socket_local::MakeAddress(address, port);
  ssize_t r;
  do {
    r = sendto(s, bytes, length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof(a));
  } while (r < 0 && errno == EINTR);
  if (r < 0) return platform_socket_local::FailTimed(errno);
  return platform_socket_local::Succeed(static_cast<int>(r));
}

int Platform_ReceiveFrom(PLATFORM_SOCKET s, void* buffer, uint32_t size, uint32_t* address,
                         uint16_t* port) {
  sockaddr_in a{};
  socklen_t len = sizeof(a);
  ssize_t r;
  // MSG_TRUNC answers the datagram's whole length: one longer than the
  // buffer fails and is lost, as with Winsock's WSAEMSGSIZE.
  do {
    r = recvfrom(s, buffer, size, MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &len);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return platform_socket_local::FailTimed(errno);
  // A 1500-byte datagram read into 512 bytes gives r = 1500, so it fails with code 10040, and
  // address and port stay unwritten.
  if (static_cast<size_t>(r) > size) return platform_socket_local::Fail(EMSGSIZE);
  if (address) *address = ntohl(a.sin_addr.s_addr);
  if (port) *port = ntohs(a.sin_port);
  return platform_socket_local::Succeed(static_cast<int>(r));
}

int Platform_GetPendingBytes(PLATFORM_SOCKET s, uint32_t* count) {
  int n = 0;
  if (ioctl(s, FIONREAD, &n) != 0) return platform_socket_local::Fail(errno);
  if (count) *count = n > 0 ? static_cast<uint32_t>(n) : 0;
  return platform_socket_local::Succeed(0);
}

int Platform_SelectSockets(uint32_t count, const PLATFORM_SOCKET* sockets, uint8_t* readable,
                           uint8_t* failed, const PLATFORM_TIMEVAL* timeout) {
  constexpr uint32_t kMax = 64;
  if (count > kMax) count = kMax;
  pollfd fds[kMax];
  for (uint32_t i = 0; i < count; ++i) {
    fds[i].fd = sockets[i];
    fds[i].events = POLLIN | POLLPRI;
    fds[i].revents = 0;
  }
  int ms = -1;
  if (timeout) {
    // Rounds microseconds up so that a short wait does not turn into a busy poll: 1 us gives 1 ms,
    // and 2 s with 1500 us gives 2002 ms. A null timeout keeps ms at -1, which waits without
    // limit.
    int64_t total = static_cast<int64_t>(timeout->seconds) * 1000 + (timeout->microseconds + 999) / 1000;
    ms = total < 0 ? 0 : total > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(total);
  }
  int r;
  do {
    r = poll(fds, count, ms);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return platform_socket_local::Fail(errno);
  int flagged = 0;
  for (uint32_t i = 0; i < count; ++i) {
    // A hang-up counts as readable because the next receive returns at once and reveals the end of
    // the stream.
    bool in = (fds[i].revents & (POLLIN | POLLPRI | POLLHUP)) != 0;
    bool err = (fds[i].revents & (POLLERR | POLLNVAL)) != 0;
    if (readable) readable[i] = in;
    if (failed) failed[i] = err;
    if (in || err) ++flagged;
  }
  return platform_socket_local::Succeed(flagged);
}

int Platform_GetLocalHostAddress(uint32_t* address) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return 0;
  uint32_t loopback = 0;
  int found = 0;
  // Takes the first IPv4 address on an interface that is up, in the order the system lists them;
  // the first loopback address is kept only as a fallback for a machine with no other.
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
    uint32_t a = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
    if (i->ifa_flags & IFF_LOOPBACK) {
      if (!loopback) loopback = a;
      continue;
    }
    *address = a;
    found = 1;
  }
  freeifaddrs(list);
  if (!found && loopback) {
    *address = loopback;
    found = 1;
  }
  return found;
}

int Platform_ResolveHostName(const char* host_name, uint32_t* address) {
  if (!host_name) return 0;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* result = nullptr;
  if (getaddrinfo(host_name, nullptr, &hints, &result) != 0 || !result) return 0;
  int found = 0;
  for (addrinfo* i = result; i; i = i->ai_next) {
    if (i->ai_family == AF_INET && i->ai_addrlen >= sizeof(sockaddr_in)) {
      *address = ntohl(reinterpret_cast<sockaddr_in*>(i->ai_addr)->sin_addr.s_addr);
      found = 1;
      break;
    }
  }
  freeaddrinfo(result);
  return found;
}

int Platform_GetSocketError(PLATFORM_SOCKET s) {
  int error = 0;
  socklen_t len = sizeof(error);
  // The returned code is the answer either way, whether it is the socket's pending error or the
  // failure to ask for it. Reading SO_ERROR also clears it, so the same error is not reported
  // twice.
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &len) != 0) return Platform_SocketErrorFromErrno(errno);
  return Platform_SocketErrorFromErrno(error);
}

int Platform_IsSocketPeerClosed(PLATFORM_SOCKET s) {
  pollfd p{s, static_cast<short>(POLLIN | POLLRDHUP), 0};
  // A zero timeout makes this a pure check that does not wait; no event and a failed poll both
  // answer 0.
  if (poll(&p, 1, 0) <= 0) return 0;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return 1;
  if (!(p.revents & POLLRDHUP)) return 0;
  // Shut for writing by the peer: gone once nothing is left to read.
  int n = 0;
  // If the peer sent 10 bytes and closed, this stays 0 until they are read, so the caller does not
  // drop the last data.
  return ioctl(s, FIONREAD, &n) == 0 && n == 0;
}

PLATFORM_SOCKET_WAKE Platform_CreateSocketWake() {
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return fd < 0 ? PLATFORM_NO_WAKE : fd;
}

void Platform_SignalSocketWake(PLATFORM_SOCKET_WAKE wake) {
  if (wake == PLATFORM_NO_WAKE) return;
  const uint64_t one = 1;
  ssize_t r;
  do {
    // Signals add up in the eventfd counter, so several before a wait cause one wake-up. If the
    // counter is full the write fails with EAGAIN, which needs no retry because the descriptor is
    // already readable.
    r = write(wake, &one, sizeof one);
  } while (r < 0 && errno == EINTR);
}

void Platform_ClearSocketWake(PLATFORM_SOCKET_WAKE wake) {
  if (wake == PLATFORM_NO_WAKE) return;
  uint64_t value = 0;
  // One read takes the whole count and resets it to 0; the next fails with EAGAIN and ends the
  // loop.
  while (read(wake, &value, sizeof value) > 0) {
  }
}

void Platform_CloseSocketWake(PLATFORM_SOCKET_WAKE wake) {
  if (wake != PLATFORM_NO_WAKE) close(wake);
}

int Platform_WaitSocket(PLATFORM_SOCKET s, int for_write, uint32_t milliseconds, PLATFORM_SOCKET_WAKE wake) {
  pollfd fds[2] = {{s, static_cast<short>(for_write ? POLLOUT : (POLLIN | POLLPRI)), 0},
                   {wake, POLLIN, 0}};
  const nfds_t count = wake == PLATFORM_NO_WAKE ? 1 : 2;
  // A fixed deadline, so repeated interruptions cannot lengthen the wait: 1000 ms interrupted
  // after 300 polls again with about 700. Here 0 milliseconds means no limit, not an immediate
  // check.
  const int64_t deadline = milliseconds ? platform_socket_local::NowMilliseconds() + milliseconds : 0;
  for (;;) {
    int ms = -1;
    if (milliseconds) {
      const int64_t left = deadline - platform_socket_local::NowMilliseconds();
      ms = left <= 0 ? 0 : left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(left);
    }
    const int r = poll(fds, count, ms);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return platform_socket_local::Fail(errno);
    if (r == 0) return platform_socket_local::Succeed(0);
    // The wake is tested first, so it wins when both are ready. It is not cleared here: until
    // Platform_ClearSocketWake runs, a further wait with it returns 2 at once.
    if (count == 2 && (fds[1].revents & POLLIN)) return platform_socket_local::Succeed(2);
    // Also reached when poll reports an error or a hang-up, so 1 means the socket needs attention,
    // not that a transfer will succeed.
    return platform_socket_local::Succeed(1);
  }
}

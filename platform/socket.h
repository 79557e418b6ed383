// Sockets in place of Winsock 2: the same operations and results, on POSIX.
//
// Sockets are non-blocking: a call that cannot complete at once fails with
// PLATFORM_WSAEWOULDBLOCK (a connect under way too), and the caller waits
// in Platform_WaitSocket, which also wakes when its wake handle is
// signalled. Closing a descriptor wakes no other thread's wait on Linux,
// so a thread that must end another's wait signals the wake instead, and
// no descriptor is closed while another thread waits on it.
//
// Addresses are IPv4 in host order (the first number of the dotted text is
// the most significant byte); ports are host order too. Calls that fail
// return PLATFORM_SOCKET_ERROR (or PLATFORM_INVALID_SOCKET) and leave a
// Winsock error code for this thread in Platform_GetLastSocketError; calls
// that succeed set it to 0. errno values are mapped to the Winsock codes
// (10000 + the BSD number), so a send or receive that ran into its timeout
// reports PLATFORM_WSAETIMEDOUT as Winsock does for blocking sockets.
//
// Sends never raise SIGPIPE: a peer that went away is an error result.
#pragma once
#include <cstdint>

using PLATFORM_SOCKET = int;
constexpr PLATFORM_SOCKET PLATFORM_INVALID_SOCKET = -1;
constexpr int PLATFORM_SOCKET_ERROR = -1;

// Winsock error codes the engine tests for.
constexpr int PLATFORM_WSAEINTR = 10004;
constexpr int PLATFORM_WSAEINVAL = 10022;
constexpr int PLATFORM_WSAEWOULDBLOCK = 10035;
constexpr int PLATFORM_WSAEMSGSIZE = 10040;
constexpr int PLATFORM_WSAENOTSOCK = 10038;
constexpr int PLATFORM_WSAECONNRESET = 10054;
constexpr int PLATFORM_WSAENOTCONN = 10057;
constexpr int PLATFORM_WSAESHUTDOWN = 10058;
constexpr int PLATFORM_WSAETIMEDOUT = 10060;
constexpr int PLATFORM_WSAECONNREFUSED = 10061;
constexpr int PLATFORM_WSANOTINITIALISED = 10093;
constexpr int PLATFORM_WSASYSCALLFAILURE = 10107;

// Library start and stop; POSIX needs neither, so they only answer as
// Winsock would. Startup grants the requested version up to 2.2 and
// returns 0, or a Winsock error code.
int Platform_SocketStartup(uint16_t requested_version, uint16_t* granted_version);
int Platform_SocketCleanup();

int Platform_GetLastSocketError();
void Platform_SetLastSocketError(int code);
// The Winsock code of an errno value.
int Platform_SocketErrorFromErrno(int error_number);

PLATFORM_SOCKET Platform_CreateSocket(int tcp);
int Platform_CloseSocket(PLATFORM_SOCKET s);

// Options; milliseconds of 0 mean no timeout.
int Platform_SetSocketLinger(PLATFORM_SOCKET s, int on, uint16_t seconds);
int Platform_SetSocketReuseAddress(PLATFORM_SOCKET s, int on);
int Platform_SetSocketKeepAlive(PLATFORM_SOCKET s, int on);
int Platform_SetSocketNoDelay(PLATFORM_SOCKET s, int on);
int Platform_SetSocketSendTimeout(PLATFORM_SOCKET s, uint32_t milliseconds);
int Platform_SetSocketReceiveTimeout(PLATFORM_SOCKET s, uint32_t milliseconds);

int Platform_BindSocket(PLATFORM_SOCKET s, uint32_t address, uint16_t port);
int Platform_GetSocketName(PLATFORM_SOCKET s, uint32_t* address, uint16_t* port);
int Platform_ConnectSocket(PLATFORM_SOCKET s, uint32_t address, uint16_t port);
int Platform_ListenSocket(PLATFORM_SOCKET s, int backlog);
PLATFORM_SOCKET Platform_AcceptSocket(PLATFORM_SOCKET s, uint32_t* address, uint16_t* port);

enum PLATFORM_SHUTDOWN { PLATFORM_SHUTDOWN_RECEIVE = 0, PLATFORM_SHUTDOWN_SEND = 1, PLATFORM_SHUTDOWN_BOTH = 2 };
int Platform_ShutdownSocket(PLATFORM_SOCKET s, int how);

// Byte counts, or PLATFORM_SOCKET_ERROR.
int Platform_Send(PLATFORM_SOCKET s, const void* bytes, uint32_t length);
int Platform_Receive(PLATFORM_SOCKET s, void* buffer, uint32_t size);
int Platform_SendTo(PLATFORM_SOCKET s, const void* bytes, uint32_t length, uint32_t address,
                    uint16_t port);
int Platform_ReceiveFrom(PLATFORM_SOCKET s, void* buffer, uint32_t size, uint32_t* address,
                         uint16_t* port);
// Bytes readable without blocking.
int Platform_GetPendingBytes(PLATFORM_SOCKET s, uint32_t* count);

// Waits until sockets are readable or report an error, like select with a
// read and an exception set. readable and failed (may be null) receive one
// flag per socket. Returns the number of sockets flagged, 0 on timeout or
// PLATFORM_SOCKET_ERROR. A null timeout waits without limit.
struct PLATFORM_TIMEVAL {
  int32_t seconds;
  int32_t microseconds;
};
int Platform_SelectSockets(uint32_t count, const PLATFORM_SOCKET* sockets, uint8_t* readable,
                           uint8_t* failed, const PLATFORM_TIMEVAL* timeout);

// The machine's own IPv4 address, found from its network interfaces rather
// than through a name service, so that it never leaves the machine: the
// first interface that is up and not loopback, else the loopback address.
// 1 when an address was found.
int Platform_GetLocalHostAddress(uint32_t* address);
// The first IPv4 address of a host name or dotted text; 1 when found.
int Platform_ResolveHostName(const char* host_name, uint32_t* address);

// The pending error of a socket (a connect's outcome), as a Winsock code.
int Platform_GetSocketError(PLATFORM_SOCKET s);
// 1 when the peer has closed or reset the connection and nothing is left
// to read.
int Platform_IsSocketPeerClosed(PLATFORM_SOCKET s);

// Wake handles.
using PLATFORM_SOCKET_WAKE = int;
constexpr PLATFORM_SOCKET_WAKE PLATFORM_NO_WAKE = -1;
PLATFORM_SOCKET_WAKE Platform_CreateSocketWake();
void Platform_SignalSocketWake(PLATFORM_SOCKET_WAKE wake);
// Takes back every signal.
void Platform_ClearSocketWake(PLATFORM_SOCKET_WAKE wake);
void Platform_CloseSocketWake(PLATFORM_SOCKET_WAKE wake);
// Waits until the socket is readable (or writable), reports an error, or
// the wake is signalled; milliseconds 0 waits without limit. 1 ready, 0
// timed out, 2 woken, PLATFORM_SOCKET_ERROR when the wait failed.
int Platform_WaitSocket(PLATFORM_SOCKET s, int for_write, uint32_t milliseconds, PLATFORM_SOCKET_WAKE wake);

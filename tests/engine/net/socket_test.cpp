// Every socket here talks to 127.0.0.1 only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/system.h"
#include "engine/net/socket.h"

namespace socket_test {

namespace {

const KZSOCKETADDRESS kAnyLocal{};

KZSOCKETADDRESS Loopback(uint16_t port) { return KZSOCKETADDRESS{KZSOCKET_LOOPBACK, port, 0}; }

// A listener on an ephemeral loopback port, a client connected to it and the
// accepted server side.
struct CONNECTED_PAIR {
  KZSOCKETSTREAM listener, client, server;
  void Connect() {
    ASSERT_EQ(listener.OpenListener(0), KZSOCKET_OK);
    ASSERT_EQ(listener.local_address.address, KZSOCKET_LOOPBACK);
    ASSERT_NE(listener.local_address.port, 0);
    ASSERT_EQ(client.Open(1, kAnyLocal, Loopback(listener.local_address.port), 5.0f), KZSOCKET_OK);
    ASSERT_EQ(listener.Accept(&server, 5.0f), KZSOCKET_OK);
  }
};

uint16_t UnusedLoopbackPort() {
  KZSOCKETSTREAM s;
  EXPECT_EQ(s.OpenListener(0), KZSOCKET_OK);
  uint16_t port = s.local_address.port;
  s.Close(0.0f);
  return port;
}

}  // namespace

TEST(SocketAddress, ParseAndCompare) {
  struct CASE {
    const char* text;
    uint32_t address;
    uint16_t port, extra;
  };
  const CASE cases[] = {
      {"10.0.0.5:3658", 0x0A000005, 3658, 0},
      {"1.2.3", 0x01020300, 0, 0},
      {"2.300.0.0", 0x032C0000, 0, 0},  // 300 spills into the first byte
      {" 127 . 0 .\t0 . 1 :54321:7", 0x7F000001, 54321, 7},
      {"", 0, 0, 0},
      {":40000", 0, 40000, 0},
      {"192.168.1.20:", 0xC0A80114, 0, 0},
  };
  for (const CASE& c : cases) {
    KZSOCKETADDRESS a;
    a.Parse(c.text);
    EXPECT_EQ(a.address, c.address) << c.text;
    EXPECT_EQ(a.port, c.port) << c.text;
    EXPECT_EQ(a.extra, c.extra) << c.text;
  }
  KZSOCKETADDRESS null_text{1, 2, 3};
  null_text.Parse(nullptr);
  EXPECT_EQ(null_text, KZSOCKETADDRESS{});
  EXPECT_NE((KZSOCKETADDRESS{1, 2, 3}), (KZSOCKETADDRESS{1, 2, 4}));
}

TEST(SocketAddress, PrintAndFormat) {
  const KZSOCKETADDRESS a{0x0A000005, 3658, 12};
  char buffer[32];
  EXPECT_STREQ(a.Format(buffer, sizeof(buffer), 1, 0), "10.0.0.5:3658");
  EXPECT_STREQ(a.Format(buffer, sizeof(buffer), 0, 0), "10.0.0.5");
  EXPECT_STREQ(a.Format(buffer, sizeof(buffer), 1, 1), "10.0.0.5:3658:12");
  EXPECT_STREQ(a.Format(buffer, sizeof(buffer), 0, 1), "10.0.0.5:12");
  EXPECT_STREQ((KZSOCKETADDRESS{0xFFFFFFFF, 65535, 0}).Format(buffer, sizeof(buffer), 1, 0),
               "255.255.255.255:65535");
  EXPECT_STREQ(a.Format(buffer, 6, 1, 0), "10.0.");  // cut to the buffer, terminated
  KZSOCKETADDRESS back;
  back.Parse(a.Format(buffer, sizeof(buffer), 1, 1));
  EXPECT_EQ(back, a);
}

TEST(SocketErrors, WinsockNames) {
  struct CASE {
    int code;
    const char* name;
  };
  const CASE cases[] = {
      {10061, "WSAECONNREFUSED"}, {11001, "kz unknown"},     {10004, "WSAEINTR"},
      {10112, "WSAEREFUSED"},     {-10013, "WSAEACCES"},     {10060, "WSAETIMEDOUT"},
      {10000, "kz unknown"},      {10001, "kz unknown"},     {10072, "kz unknown"},
      {10100, "kz unknown"},      {54, "WSAECONNRESET"},     {10093, "WSANOTINITIALISED"},
  };
  for (const CASE& c : cases) EXPECT_STREQ(Util_GetSocketErrorName(c.code), c.name) << c.code;
  EXPECT_EQ(Platform_SocketErrorFromErrno(ECONNREFUSED), 10061);
  EXPECT_EQ(Platform_SocketErrorFromErrno(ETIMEDOUT), 10060);
  EXPECT_EQ(Platform_SocketErrorFromErrno(ENOTCONN), 10057);
}

TEST(SocketSystem, StartsOnceAndFindsAnAddress) {
  KZSOCKETSYSTEM system;
  EXPECT_EQ(Util_StartSockets(system), 1);
  EXPECT_EQ(system.started, 1);
  EXPECT_NE(system.local_address.address, 0u);
  EXPECT_EQ(system.local_address.port, 0);
  KZSOCKETADDRESS before = system.local_address;
  EXPECT_EQ(Util_StartSockets(system), 0);
  EXPECT_EQ(system.started, 1);
  EXPECT_EQ(system.local_address, before);
  EXPECT_EQ(Util_ResolveHostName("127.0.0.1"), Loopback(0));
}

TEST(SocketStream, FreshStreamAndWrongStates) {
  KZSOCKETSTREAM s;
  EXPECT_EQ(s.socket, PLATFORM_INVALID_SOCKET);
  EXPECT_EQ(s.state, KZSOCKET_STATE_CLOSED);
  EXPECT_STREQ(s.system_error_text, "kz unknown");
  uint32_t n = 7;
  char byte = 0;
  EXPECT_EQ(s.Send("x", 1, &n, 0.0f), KZSOCKET_WRONG_STATE);
  EXPECT_EQ(n, 0u);
  EXPECT_STREQ(s.error_text, "stream is not connected");
  EXPECT_EQ(s.Receive(&byte, 1, &n, 0.0f, 0.0f), KZSOCKET_WRONG_STATE);
  EXPECT_EQ(s.GetPending(&n), KZSOCKET_WRONG_STATE);
  EXPECT_EQ(s.SetDelay(0), KZSOCKET_WRONG_STATE);
  EXPECT_EQ(s.Close(0.0f), KZSOCKET_WRONG_STATE);
  EXPECT_EQ(s.Release(), 0);

  KZSOCKETSTREAM other;
  EXPECT_EQ(s.Accept(&other, 0.0f), KZSOCKET_WRONG_STATE);
  ASSERT_EQ(s.OpenListener(0), KZSOCKET_OK);
  EXPECT_EQ(s.OpenListener(0), KZSOCKET_WRONG_STATE);
  EXPECT_STREQ(s.error_text, "stream is already connected");
  EXPECT_EQ(s.Open(1, kAnyLocal, Loopback(1), 0.0f), KZSOCKET_WRONG_STATE);
  ASSERT_EQ(other.OpenListener(0), KZSOCKET_OK);
  EXPECT_EQ(s.Accept(&other, 0.0f), KZSOCKET_WRONG_STATE);  // target already open
  EXPECT_STREQ(s.error_text, "stream is already connected");
}

TEST(SocketStream, ConnectSendReceiveAndCounters) {
  const int32_t sockets_before = Util_GetSystemCounters().open_sockets.load();
  {
    CONNECTED_PAIR p;
    p.Connect();
    EXPECT_EQ(Util_GetSystemCounters().open_sockets.load(), sockets_before + 3);
    EXPECT_EQ(p.client.remote_address, Loopback(p.listener.local_address.port));
    // The client's local address is read back after binding to any address.
    EXPECT_EQ(p.client.local_address.address, 0u);
    EXPECT_EQ(p.server.remote_address, Loopback(p.client.local_address.port));

    uint32_t sent = 0, received = 0, pending = 0;
    ASSERT_EQ(p.client.Send("hello", 5, &sent, 1.0f), KZSOCKET_OK);
    EXPECT_EQ(sent, 5u);
    KZSOCKETSTREAM* streams[] = {&p.client, &p.server};
    uint32_t index = 9;
    ASSERT_EQ(Util_WaitForSockets(2, streams, &index, 5.0f), KZSOCKET_OK);
    EXPECT_EQ(index, 1u);
    ASSERT_EQ(p.server.GetPending(&pending), KZSOCKET_OK);
    EXPECT_EQ(pending, 5u);
    char buffer[16] = {};
    ASSERT_EQ(p.server.Receive(buffer, sizeof(buffer), &received, 1.0f, 1.0f), KZSOCKET_OK);
    EXPECT_EQ(received, 5u);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(p.server.SetDelay(1), KZSOCKET_OK);
    EXPECT_EQ(p.server.SetDelay(0), KZSOCKET_OK);
    EXPECT_EQ(Util_WaitForSockets(2, streams, &index, 0.05f), KZSOCKET_TIMED_OUT);

    EXPECT_EQ(p.client.Close(1.0f), KZSOCKET_OK);
    EXPECT_EQ(p.client.socket, PLATFORM_INVALID_SOCKET);
    EXPECT_EQ(Util_GetSystemCounters().open_sockets.load(), sockets_before + 2);
  }
  EXPECT_EQ(Util_GetSystemCounters().open_sockets.load(), sockets_before);
}

TEST(SocketStream, SilentPeerTimesOutAndStaysOpen) {
  CONNECTED_PAIR p;
  p.Connect();
  const uint32_t hash_before = p.client.error_hash;
  char buffer[4];
  uint32_t received = 9;
  // Readiness wait runs out.
  EXPECT_EQ(p.client.Receive(buffer, sizeof(buffer), &received, 0.0f, 0.5f), KZSOCKET_TIMED_OUT);
  EXPECT_EQ(received, 0u);
  EXPECT_TRUE(p.client.IsOpen());
  EXPECT_EQ(p.client.error_hash, hash_before);
  // The receive timeout itself runs out: the Winsock timeout code.
  EXPECT_EQ(p.client.Receive(buffer, sizeof(buffer), &received, 0.2f, 0.0f), KZSOCKET_TIMED_OUT);
  EXPECT_EQ(p.client.system_error_code, PLATFORM_WSAETIMEDOUT);
  EXPECT_STREQ(p.client.system_error_text, "WSAETIMEDOUT");
  EXPECT_TRUE(p.client.IsOpen());
  // Still usable afterwards.
  uint32_t sent = 0;
  ASSERT_EQ(p.server.Send("z", 1, &sent, 1.0f), KZSOCKET_OK);
  EXPECT_EQ(p.client.Receive(buffer, sizeof(buffer), &received, 1.0f, 1.0f), KZSOCKET_OK);
  EXPECT_EQ(received, 1u);
}

TEST(SocketStream, PeerThatClosesDisconnectsTheStream) {
  CONNECTED_PAIR p;
  p.Connect();
  const int32_t sockets_before = Util_GetSystemCounters().open_sockets.load();
  EXPECT_EQ(p.server.Close(0.0f), KZSOCKET_OK);
  char buffer[4];
  uint32_t received = 0, sent = 0;
  EXPECT_EQ(p.client.Receive(buffer, sizeof(buffer), &received, 1.0f, 1.0f), KZSOCKET_DISCONNECTED);
  EXPECT_STREQ(p.client.error_text, "remote machine disconnected");
  EXPECT_EQ(p.client.state, KZSOCKET_STATE_CLOSED);
  EXPECT_EQ(p.client.socket, PLATFORM_INVALID_SOCKET);
  EXPECT_EQ(Util_GetSystemCounters().open_sockets.load(), sockets_before - 2);
  EXPECT_EQ(p.client.Send("x", 1, &sent, 0.0f), KZSOCKET_WRONG_STATE);
}

TEST(SocketStream, SendingToAGonePeerIsAnErrorNotASignal) {
  // With SIGPIPE at its default action a send without MSG_NOSIGNAL would
  // end the process here.
  void (*previous)(int) = std::signal(SIGPIPE, SIG_DFL);
  CONNECTED_PAIR p;
  p.Connect();
  ASSERT_EQ(p.server.Close(0.0f), KZSOCKET_OK);
  std::vector<char> block(4096, 'x');
  int code = KZSOCKET_OK;
  for (int i = 0; i < 1000 && code == KZSOCKET_OK; ++i) {
    uint32_t sent = 0;
    code = p.client.Send(block.data(), static_cast<uint32_t>(block.size()), &sent, 1.0f);
  }
  EXPECT_EQ(code, KZSOCKET_FAILED);
  EXPECT_STREQ(p.client.error_text, "unknown error");
  EXPECT_EQ(p.client.system_error_code, PLATFORM_WSAECONNRESET);
  EXPECT_EQ(p.client.state, KZSOCKET_STATE_CLOSED);
  std::signal(SIGPIPE, previous);
}

TEST(SocketStream, RefusedConnectionLeavesTheStreamClosed) {
  const uint16_t port = UnusedLoopbackPort();
  const int32_t sockets_before = Util_GetSystemCounters().open_sockets.load();
  KZSOCKETSTREAM s;
  EXPECT_EQ(s.Open(1, kAnyLocal, Loopback(port), 1.0f), KZSOCKET_CONNECT_FAILED);
  EXPECT_STREQ(s.error_text, "connect failed");
  EXPECT_STREQ(s.system_error_text, "WSAECONNREFUSED");
  EXPECT_EQ(s.state, KZSOCKET_STATE_CLOSED);
  EXPECT_EQ(s.socket, PLATFORM_INVALID_SOCKET);
  EXPECT_EQ(Util_GetSystemCounters().open_sockets.load(), sockets_before);
  // A failed open leaves the stream reusable.
  KZSOCKETSTREAM listener;
  ASSERT_EQ(listener.OpenListener(0), KZSOCKET_OK);
  EXPECT_EQ(s.Open(1, kAnyLocal, Loopback(listener.local_address.port), 1.0f), KZSOCKET_OK);
  // A second listener on a port in use fails to bind and keeps no socket.
  KZSOCKETSTREAM second;
  const int32_t sockets_now = Util_GetSystemCounters().open_sockets.load();
  EXPECT_EQ(second.OpenListener(listener.local_address.port), KZSOCKET_BIND_FAILED);
  EXPECT_STREQ(second.error_text, "bind failed");
  EXPECT_STREQ(second.system_error_text, "WSAEADDRINUSE");
  EXPECT_EQ(second.state, KZSOCKET_STATE_CLOSED);
  EXPECT_EQ(Util_GetSystemCounters().open_sockets.load(), sockets_now);
}

namespace {

struct PROGRESS {
  std::vector<uint32_t> marks;
  uint32_t stop_after = 0;
};

int RecordProgress(uintptr_t argument, uint32_t done, uint32_t) {
  PROGRESS* p = reinterpret_cast<PROGRESS*>(argument);
  p->marks.push_back(done);
  return p->stop_after && p->marks.size() >= p->stop_after;
}

}  // namespace

TEST(SocketStream, SendAllAndReceiveAllOfLargeBuffers) {
  CONNECTED_PAIR p;
  p.Connect();
  for (uint32_t size : {100000u, 3u * 1024 * 1024 + 17}) {
    std::vector<uint8_t> out(size), in(size, 0);
    for (uint32_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
    PROGRESS sending, receiving;
    int receive_code = -1;
    std::thread reader([&] {
      receive_code = p.server.ReceiveAll(in.data(), size, RecordProgress,
                                         reinterpret_cast<uintptr_t>(&receiving), 10.0f, 0.0f);
    });
    int send_code = p.client.SendAll(out.data(), size, RecordProgress,
                                     reinterpret_cast<uintptr_t>(&sending), 0.0f);
    reader.join();
    EXPECT_EQ(send_code, KZSOCKET_OK);
    EXPECT_EQ(receive_code, KZSOCKET_OK);
    EXPECT_EQ(in, out);
    // Each piece went whole: the marks are the 32768-byte boundaries.
    ASSERT_EQ(sending.marks.size(), (size - 1) / KZSOCKET_PIECE_SIZE);
    for (size_t i = 0; i < sending.marks.size(); ++i)
      EXPECT_EQ(sending.marks[i], (i + 1) * KZSOCKET_PIECE_SIZE);
    if (size == 100000u) {
      EXPECT_EQ(size - sending.marks.back(), 1696u);
    }
  }
}

TEST(SocketStream, CallbackStopsATransfer) {
  CONNECTED_PAIR p;
  p.Connect();
  std::vector<uint8_t> out(100000, 1);
  PROGRESS stop;
  stop.stop_after = 1;
  EXPECT_EQ(p.client.SendAll(out.data(), 100000, RecordProgress, reinterpret_cast<uintptr_t>(&stop), 0.0f),
            KZSOCKET_STOPPED);
  EXPECT_EQ(stop.marks, std::vector<uint32_t>{32768});
  std::vector<uint8_t> in(100000);
  PROGRESS rstop;
  rstop.stop_after = 1;
  EXPECT_EQ(p.server.ReceiveAll(in.data(), 100000, RecordProgress, reinterpret_cast<uintptr_t>(&rstop),
                                1.0f, 1.0f),
            KZSOCKET_STOPPED);
  EXPECT_TRUE(p.client.IsOpen() && p.server.IsOpen());
}

TEST(SocketStream, DatagramsOnLoopback) {
  KZSOCKETSTREAM a, b, connected;
  ASSERT_EQ(a.OpenDatagram(Loopback(0), KZSOCKETADDRESS{}), KZSOCKET_OK);
  ASSERT_EQ(b.OpenDatagram(Loopback(0), KZSOCKETADDRESS{}), KZSOCKET_OK);
  ASSERT_NE(b.local_address.port, 0);
  uint32_t sent = 0, received = 0;
  ASSERT_EQ(a.SendTo("ping", b.local_address, 4, &sent, 1.0f), KZSOCKET_OK);
  EXPECT_EQ(sent, 4u);
  char buffer[8] = {};
  KZSOCKETADDRESS from;
  ASSERT_EQ(b.ReceiveFrom(&from, buffer, sizeof(buffer), &received, 1.0f, 2.0f), KZSOCKET_OK);
  EXPECT_EQ(received, 4u);
  EXPECT_EQ(std::memcmp(buffer, "ping", 4), 0);
  EXPECT_EQ(from, a.local_address);
  EXPECT_EQ(b.ReceiveFrom(&from, buffer, sizeof(buffer), &received, 0.0f, 0.05f), KZSOCKET_TIMED_OUT);

  // A stream connected to b sends only to b and hears only b.
  ASSERT_EQ(connected.OpenDatagram(Loopback(0), b.local_address), KZSOCKET_OK);
  EXPECT_EQ(connected.SendTo("x", a.local_address, 1, &sent, 0.0f), KZSOCKET_WRONG_ADDRESS);
  EXPECT_STREQ(connected.error_text, "stream is connected to a different address");
  EXPECT_EQ(connected.SendTo("to b", b.local_address, 4, &sent, 0.0f), KZSOCKET_OK);
  KZSOCKETADDRESS other = a.local_address;
  EXPECT_EQ(connected.ReceiveFrom(&other, buffer, sizeof(buffer), &received, 0.0f, 0.0f),
            KZSOCKET_WRONG_ADDRESS);
  ASSERT_EQ(b.SendTo("back", connected.local_address, 4, &sent, 0.0f), KZSOCKET_OK);
  KZSOCKETADDRESS peer;
  ASSERT_EQ(connected.ReceiveFrom(&peer, buffer, sizeof(buffer), &received, 1.0f, 2.0f), KZSOCKET_OK);
  EXPECT_EQ(peer, b.local_address);
  EXPECT_EQ(std::memcmp(buffer, "back", 4), 0);
  EXPECT_EQ(a.Close(0.0f), KZSOCKET_OK);  // nothing to shut down on a datagram socket
}

// Hundreds of streams asking for any port, on loopback and on any address:
// each gets a port of its own (with reuse-address on such a bind Linux
// handed out ports already held, some seven in five hundred).
TEST(SocketStream, DatagramStreamsThatAskForAnyPortNeverShareOne) {
  std::vector<KZSOCKETSTREAM> streams(500);
  std::vector<uint16_t> ports;
  for (size_t i = 0; i < streams.size(); ++i) {
    ASSERT_EQ(streams[i].OpenDatagram(i % 2 ? Loopback(0) : kAnyLocal, KZSOCKETADDRESS{}), KZSOCKET_OK);
    ports.push_back(streams[i].local_address.port);
  }
  std::sort(ports.begin(), ports.end());
  const auto shared = std::adjacent_find(ports.begin(), ports.end());
  EXPECT_TRUE(shared == ports.end()) << "port " << *shared << " handed out twice";
  for (KZSOCKETSTREAM& s : streams) s.Release();
}

TEST(SocketStream, ADatagramLongerThanTheBufferFailsAndIsLost) {
  KZSOCKETSTREAM a, b;
  ASSERT_EQ(a.OpenDatagram(Loopback(0), KZSOCKETADDRESS{}), KZSOCKET_OK);
  ASSERT_EQ(b.OpenDatagram(Loopback(0), KZSOCKETADDRESS{}), KZSOCKET_OK);
  uint32_t sent = 0, received = 0;
  ASSERT_EQ(a.SendTo("0123456789", b.local_address, 10, &sent, 1.0f), KZSOCKET_OK);
  ASSERT_EQ(a.SendTo("ok", b.local_address, 2, &sent, 1.0f), KZSOCKET_OK);
  char buffer[4] = {};
  KZSOCKETADDRESS from;
  EXPECT_EQ(b.ReceiveFrom(&from, buffer, sizeof(buffer), &received, 1.0f, 2.0f), KZSOCKET_FAILED);
  EXPECT_EQ(b.system_error_code, PLATFORM_WSAEMSGSIZE);
  ASSERT_EQ(b.ReceiveFrom(&from, buffer, sizeof(buffer), &received, 1.0f, 2.0f), KZSOCKET_OK) << "the next one";
  EXPECT_EQ(received, 2u);
  EXPECT_EQ(std::memcmp(buffer, "ok", 2), 0);
}

// UDP has no disconnect: an empty datagram is one more datagram, on a
// stream connected to its sender as on an open one, and the next is heard.
TEST(SocketStream, AnEmptyDatagramIsADatagramNotADisconnect) {
  KZSOCKETSTREAM sender, open, connected;
  ASSERT_EQ(sender.OpenDatagram(Loopback(0), KZSOCKETADDRESS{}), KZSOCKET_OK);
  ASSERT_EQ(open.OpenDatagram(Loopback(0), KZSOCKETADDRESS{}), KZSOCKET_OK);
  ASSERT_EQ(connected.OpenDatagram(Loopback(0), sender.local_address), KZSOCKET_OK);
  for (KZSOCKETSTREAM* to : {&open, &connected}) {
    SCOPED_TRACE(to == &open ? "open" : "connected");
    uint32_t sent = 1, received = 1;
    ASSERT_EQ(sender.SendTo("", to->local_address, 0, &sent, 1.0f), KZSOCKET_OK);
    EXPECT_EQ(sent, 0u);
    ASSERT_EQ(sender.SendTo("next", to->local_address, 4, &sent, 1.0f), KZSOCKET_OK);
    char buffer[8] = {};
    KZSOCKETADDRESS from;
    EXPECT_EQ(to->ReceiveFrom(&from, buffer, sizeof(buffer), &received, 1.0f, 2.0f), KZSOCKET_OK);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(from, sender.local_address);
    EXPECT_TRUE(to->IsOpen());
    EXPECT_NE(to->socket, PLATFORM_INVALID_SOCKET);
    EXPECT_EQ(to->Receive(buffer, sizeof(buffer), &received, 1.0f, 2.0f), KZSOCKET_OK);
    EXPECT_EQ(received, 4u);
    EXPECT_EQ(std::memcmp(buffer, "next", 4), 0);
  }
  // A TCP stream opened on the same record after it keeps the meaning of 0.
  ASSERT_EQ(connected.Close(0.0f), KZSOCKET_OK);
  KZSOCKETSTREAM listener, server;
  ASSERT_EQ(listener.OpenListener(0), KZSOCKET_OK);
  ASSERT_EQ(connected.Open(1, kAnyLocal, Loopback(listener.local_address.port), 5.0f), KZSOCKET_OK);
  ASSERT_EQ(listener.Accept(&server, 5.0f), KZSOCKET_OK);
  ASSERT_EQ(server.Close(0.0f), KZSOCKET_OK);
  char buffer[4];
  uint32_t received = 0;
  EXPECT_EQ(connected.Receive(buffer, sizeof(buffer), &received, 1.0f, 1.0f), KZSOCKET_DISCONNECTED);
  EXPECT_FALSE(connected.IsOpen());
}

TEST(SocketStream, AnotherThreadEndsAWaitWithoutClosingTheSocket) {
  CONNECTED_PAIR p;
  p.Connect();
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    p.client.Interrupt();
  });
  char buffer[4];
  uint32_t received = 0;
  // No time limit: only the interrupt ends it.
  EXPECT_EQ(p.client.Receive(buffer, 4, &received, 0.0f, 0.0f), KZSOCKET_STOPPED);
  stopper.join();
  EXPECT_TRUE(p.client.IsOpen()) << "the descriptor is the owner's to close";
  EXPECT_EQ(p.client.Receive(buffer, 4, &received, 0.0f, 0.01f), KZSOCKET_STOPPED) << "until cleared";
  p.client.ClearInterrupt();
  uint32_t sent = 0;
  ASSERT_EQ(p.server.Send("abc", 3, &sent, 1.0f), KZSOCKET_OK);
  EXPECT_EQ(p.client.Receive(buffer, 4, &received, 1.0f, 0.0f), KZSOCKET_OK);
  EXPECT_EQ(received, 3u);
  // A peer that closed with nothing left to read is gone.
  EXPECT_EQ(p.client.IsPeerGone(), 0);
  p.server.Close(0.0f);
  for (int i = 0; i < 5000 && !p.client.IsPeerGone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(p.client.IsPeerGone(), 1);
}

}  // namespace socket_test

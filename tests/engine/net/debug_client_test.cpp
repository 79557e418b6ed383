// The debug server here is in the test process, on 127.0.0.1 only.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/system.h"
#include "engine/hash/name_hash.h"
#include "tests/support/debug_server_fixture.h"

namespace debug_client_test {

namespace {

class COUNTING_CALLBACK : public KZDEBUGCLIENT::RECONNECT_CALLBACK {
 public:
  void Notify() override { ++count; }
  int count = 0;
};

uint16_t UnusedLoopbackPort() {
  KZSOCKETSTREAM s;
  EXPECT_EQ(s.OpenListener(0), KZSOCKET_OK);
  uint16_t port = s.local_address.port;
  s.Close(0.0f);
  return port;
}

std::u16string Utf16(const char* text) { return std::u16string(text, text + std::strlen(text)); }

}  // namespace

TEST(DebugClient, WithoutAServerConfiguredNothingConnects) {
  const int32_t sockets_before = Util_GetSystemCounters().open_sockets.load();
  KZDEBUGCLIENT client;
  unsetenv(KZDEBUGCLIENT_ENVIRONMENT_VARIABLE);
  client.Init();
  EXPECT_EQ(client.IsConfigured(), 0);
  EXPECT_EQ(client.server_address, (KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}));
  EXPECT_EQ(client.Connect(), 0);
  std::vector<uint8_t> m = MakeTextRequest(1, 16);
  char error[64] = "x";
  EXPECT_EQ(client.Request(m.data(), 16, nullptr, KZDEBUGMSG_TEXT, nullptr, 0, nullptr, error, sizeof(error)), 0);
  EXPECT_STREQ(error, "KZDEBUGSERVER could not be reached");
  EXPECT_EQ(Util_GetSystemCounters().open_sockets.load(), sockets_before);
}

TEST(DebugClient, UnreachableServerFailsAfterOneAttempt) {
  KZDEBUGCLIENT client;
  ASSERT_EQ(client.Configure((":" + std::to_string(UnusedLoopbackPort())).c_str()), 1);
  EXPECT_EQ(client.Connect(), 0);
  std::vector<uint8_t> m = MakeTextRequest(1, 16);
  char error[64] = {};
  // Returns (rather than retrying for ever) with the reason.
  EXPECT_EQ(client.Request(m.data(), 16, nullptr, KZDEBUGMSG_TEXT, nullptr, 0, nullptr, error, sizeof(error)), 0);
  EXPECT_STREQ(error, "KZDEBUGSERVER could not be reached");
  EXPECT_FALSE(client.stream.IsOpen());
}

TEST(DebugClient, HelloAndReconnectOnEveryConnect) {
  TEST_DEBUG_SERVER server;
  ASSERT_TRUE(server.Start());
  KZDEBUGCLIENT client;
  // Configured through the environment, as a running game would be.
  setenv(KZDEBUGCLIENT_ENVIRONMENT_VARIABLE, server.ConfigText().c_str(), 1);
  client.Init();
  unsetenv(KZDEBUGCLIENT_ENVIRONMENT_VARIABLE);
  ASSERT_EQ(client.IsConfigured(), 1);
  EXPECT_EQ(client.port, server.Port());
  COUNTING_CALLBACK callback;
  client.AddReconnectCallback(&callback);

  ASSERT_EQ(client.Connect(), 1);
  EXPECT_EQ(server.hellos.load(), 1);
  EXPECT_EQ(server.hello_magic.load(), KZDEBUGMSG_HELLO_MAGIC);
  EXPECT_EQ(server.configuration_hash.load(), Util_HashString(Util_GetBuildConfigurationName(), KZHASH_NO_LIMIT));
  EXPECT_EQ(client.address_in_use, (KZSOCKETADDRESS{KZSOCKET_LOOPBACK, server.Port(), 0}));
  EXPECT_EQ(callback.count, 1);

  // The stored server port (0) never equals the port in use: goodbye, hello.
  ASSERT_EQ(client.Connect(), 1);
  EXPECT_EQ(server.goodbyes.load(), 1);
  EXPECT_EQ(server.hellos.load(), 2);
  EXPECT_EQ(server.connections.load(), 2);
  EXPECT_EQ(callback.count, 2);

  client.Disconnect();
  EXPECT_EQ(server.goodbyes.load(), 2);
  EXPECT_FALSE(client.stream.IsOpen());
}

TEST(DebugClient, RepliesErrorsAndUnexpectedKinds) {
  TEST_DEBUG_SERVER server;
  server.texts[7] = Utf16("a text longer than the buffer");
  server.texts[8] = u"\u00E9t\u00E9";
  server.error_text = "this error text is longer than the buffer";
  server.unexpected_id = 99;
  ASSERT_TRUE(server.Start());
  KZDEBUGCLIENT client;
  ASSERT_EQ(client.Configure(server.ConfigText().c_str()), 1);

  // A reply longer than the buffer fills it; the rest is discarded.
  std::vector<uint8_t> m = MakeTextRequest(7, 100);
  uint8_t reply[8];
  KZDEBUGMSG_HEADER header{};
  char error[16];
  ASSERT_EQ(client.Request(m.data(), 16, nullptr, KZDEBUGMSG_TEXT, reply, sizeof(reply), &header, error, sizeof(error)), 1);
  EXPECT_EQ(header.kind, KZDEBUGMSG_TEXT);
  EXPECT_EQ(header.length, 29u * 2 - 8);
  EXPECT_EQ(reply[1], 'a');
  EXPECT_EQ(reply[3], ' ');
  // ... so that the next reply is read from its own header.
  m = MakeTextRequest(8, 100);
  ASSERT_EQ(client.Request(m.data(), 16, nullptr, KZDEBUGMSG_TEXT, reply, sizeof(reply), &header, error, sizeof(error)), 1);
  EXPECT_EQ(header.length, 0u);
  const uint8_t big_endian[6] = {0x00, 0xE9, 0x00, 't', 0x00, 0xE9};
  EXPECT_EQ(std::memcmp(reply, big_endian, 6), 0);

  // An error reply is cut to the buffer and terminated.
  m = MakeTextRequest(12345, 100);
  EXPECT_EQ(client.Request(m.data(), 16, nullptr, KZDEBUGMSG_TEXT, reply, sizeof(reply), &header, error, sizeof(error)), 0);
  EXPECT_STREQ(error, "this error text");

  m = MakeTextRequest(99, 100);
  char long_error[64];
  EXPECT_EQ(client.Request(m.data(), 16, nullptr, KZDEBUGMSG_TEXT, reply, sizeof(reply), &header, long_error,
                           sizeof(long_error)), 0);
  EXPECT_STREQ(long_error, "Unexpected result from KZDEBUGSERVER");

  // The body can come in two parts: the header alone, then the rest.
  m = MakeTextRequest(8, 100);
  ASSERT_EQ(client.Request(m.data(), 8, m.data() + 8, KZDEBUGMSG_TEXT, reply, sizeof(reply), &header, error,
                           sizeof(error)), 1);
  EXPECT_EQ(std::memcmp(reply, big_endian, 6), 0);
  EXPECT_EQ(server.text_requests.load(), 5);
  EXPECT_EQ(server.connections.load(), 1);
}

TEST(DebugClient, ABrokenConnectionIsReopenedOnce) {
  TEST_DEBUG_SERVER server;
  server.texts[1] = u"one";
  ASSERT_TRUE(server.Start());
  KZDEBUGCLIENT client;
  ASSERT_EQ(client.Configure(server.ConfigText().c_str()), 1);
  ASSERT_EQ(client.Connect(), 1);
  server.drop_next = true;
  std::vector<uint8_t> m = MakeTextRequest(1, 100);
  uint8_t reply[6];
  KZDEBUGMSG_HEADER header{};
  char error[64];
  ASSERT_EQ(client.Request(m.data(), 16, nullptr, KZDEBUGMSG_TEXT, reply, sizeof(reply), &header, error, sizeof(error)), 1);
  EXPECT_EQ(reply[1], 'o');
  EXPECT_EQ(server.connections.load(), 2);
  EXPECT_EQ(server.hellos.load(), 2);
}

}  // namespace debug_client_test

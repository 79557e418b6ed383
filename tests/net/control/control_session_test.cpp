/*
 * Drives a control session against a test server on loopback: connecting, framing, keep-alive,
 * reconnecting and going offline. The server's address comes from a file in a temporary folder
 * that ADDRESS_FILES makes the default device, and the key comes from the settings, so both are
 * written before the session's frames run. Pump steps the session until a condition holds, while
 * the server's WaitFor only waits for what has reached the server's thread. Further tests cover
 * address parsing, the random helper and the status overlay, and the last one runs a session
 * between the frames of a match.
 */
#include "net/control/control_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/system.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/math/random.h"
#include "engine/time/datetime.h"
#include "gameplay/players/order/game_order.h"
#include "net/control/status_overlay.h"
#include "online/services/online_hooks.h"
#include "platform/registry.h"
#include "render/frame/debug_overlays.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/match_fixture.h"
#include "tests/support/net_test_server.h"

namespace control_session_test {
namespace {

using net_test_server::Frame;
using net_test_server::SERVER;

// The session's default device: a temporary folder that holds the server's
// address file.
struct ADDRESS_FILES {
  file_test::TEMP_FOLDER folder;
  KZWIN32FILEDEVICE disk;
  KZFILEDEVICE* previous = nullptr;
  // Built from folder, so it has to be declared after it.
  std::string root = folder.path + "/";
  ADDRESS_FILES() {
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, file_test::Hash("CONTROLTEST:"), nullptr,
                                   root.c_str()};
    EXPECT_TRUE(disk.Mount(&record));
    // The default device is global. The old one is kept and put back by the destructor, so an
    // object of this type must not outlive a later one that replaced the device after it.
    previous = File_GetFileSystem().GetDefaultDevice();
    File_GetFileSystem().SetDefaultDevice(&disk);
  }
  ~ADDRESS_FILES() { File_GetFileSystem().SetDefaultDevice(previous); }
  void Put(const std::string& text) { file_test::PutFile(folder / "tangler_win32dx.dbg", text); }
  void Remove() { std::remove((folder / "tangler_win32dx.dbg").c_str()); }
};

// ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper, not the
// calling test. The earlier value is not kept, so a test writes each setting it depends on.
void SetSetting(const char* name, const char* value) {
  ASSERT_TRUE(PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, name, value));
}

// Copying a CONTROL_MESSAGE copies only its pointer to the payload, so the bytes are kept
// separately. Both vectors grow together in Record: payloads[i] belongs to messages[i].
struct SEEN {
  std::vector<CONTROL_MESSAGE> messages;
  std::vector<std::vector<uint8_t>> payloads;
};
int Record(const CONTROL_MESSAGE* m, void* argument) {
  auto* seen = static_cast<SEEN*>(argument);
  seen->messages.push_back(*m);
  seen->payloads.emplace_back(m->payload, m->payload + m->length);
  return 0;
}

class ControlSession : public ::testing::Test {
 protected:
  void SetUp() override {
    Online_InstallNetworkServices();
    SetSetting("ControlKey", net_test_server::kKey);
    // An empty host leaves the address file as the only source of the server's address.
    SetSetting("ControlHost", "");
    SetSetting("LocalAddress", "");
    files.Put("127.0.0.1:" + std::to_string(server.Port()) + "\n");
    session = std::make_unique<KZTANGLER::PRIVATE_CONTROL_SESSION>();
    session->Init();
  }
  void TearDown() override {
    // The session is destroyed while the online services it runs on are still installed.
    session.reset();
    Tangler_SetOnlineServices(nullptr);
    Tangler_SetSettingReader(nullptr);
  }
  // Frames until the predicate holds; at most about three seconds.
  bool Pump(const std::function<bool()>& done, int frames = 3000) {
    // The predicate is tested before each step and once more at the end, so it must bear repeated
    // calls. If it holds at the start, no frame is run.
    for (int i = 0; i < frames && !done(); ++i) {
      session->Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool Online() {
    return Pump([&] { return session->GetState() == TANGLER_CONTROL_ONLINE; });
  }

  SERVER server;
  ADDRESS_FILES files;
  std::unique_ptr<KZTANGLER::PRIVATE_CONTROL_SESSION> session;
};

// The game session's thread reads the addresses while the main thread's
// frames set them (the private one every frame, the public one from the
// login reply): each read is one whole address that was set.
TEST_F(ControlSession, TheSessionThreadReadsTheAddressesWhileTheFramesSetThem) {
  // The two addresses differ in every field, so any mixture, such as the address of a with port
  // 1000, equals neither and counts as torn.
  const KZSOCKETADDRESS a{0x0A000005u, 3074, 0}, b{0xC0A80102u, 1000, 7};
  const KZSOCKETADDRESS local = Tangler_GetLocalAddress();
  // Set before the thread starts, so that even its first read finds one of the two addresses.
  session->SetPublicAddress(a);
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> reads{0}, torn{0};
  std::thread session_thread([&] {
    while (!stop.load(std::memory_order_relaxed)) {
      const KZSOCKETADDRESS p = session->GetPublicAddress(), q = session->GetPrivateAddress();
      const bool whole = (p.address == a.address && p.port == a.port && p.extra == a.extra) ||
                         (p.address == b.address && p.port == b.port && p.extra == b.extra);
      if (!whole || q.address != local.address || q.port != local.port) torn.fetch_add(1);
      reads.fetch_add(1);
    }
  });
  // Goes on until both limits are met, at least 200 frames and at least 100 reads, so a reader
  // thread that starts late still overlaps with the writes. Even frames set b, odd ones a.
  for (int frame = 0; frame < 200 || reads.load() < 100; ++frame) {
    session->Update();
    session->SetPublicAddress(frame % 2 ? a : b);
  }
  stop.store(true);
  session_thread.join();
  EXPECT_EQ(torn.load(), 0u);
}

TEST_F(ControlSession, TheFirstFrameAttemptsAtOnceAndTheSessionGoesOnline) {
  session->Update();
  EXPECT_NE(session->GetState(), TANGLER_CONTROL_OFFLINE);
  ASSERT_TRUE(Online());
  EXPECT_EQ(session->last_reason, TANGLER_REASON_NONE);
  EXPECT_TRUE(Pump([&] { return server.Connections() == 1; })) << "counted on the server's thread";
  // The wait before a next attempt is armed with a base of 1 second plus a random part below 1
  // second.
  EXPECT_GE(session->reconnect_countdown, 1.0f);
  EXPECT_LT(session->reconnect_countdown, 2.0f);
}

TEST_F(ControlSession, SequenceNumbersRunOneTo254AndWrapToOne) {
  ASSERT_TRUE(Online());
  for (int i = 0; i < 256; ++i) ASSERT_EQ(session->SendMessage(0, 9, 0, 0, "x", 1), 1);
  // No Update runs during this wait: the queued messages leave without the help of further frames.
  ASSERT_TRUE(server.WaitFor([&] { return server.Messages().size() >= 256; })) << server.Messages().size();
  const std::vector<net_test_server::MESSAGE> m = server.Messages();
  for (size_t i = 0; i < 256; ++i) {
    // Message 253 carries 254, message 254 carries 1 again and message 255 carries 2, so neither 0
    // nor 255 appears.
    ASSERT_EQ(m[i].sequence, i % 254 + 1) << i;
    EXPECT_EQ(m[i].protocol, ONLINE_PROTOCOL_NUMBER);
    // A header of 12 bytes and one byte of payload. The checksum starts at 0xFF and takes in each
    // payload byte by exclusive or, so an empty message has 0xFF.
    EXPECT_EQ(m[i].total, 13u);
    EXPECT_EQ(m[i].checksum, 0xFF ^ 'x');
  }
  // A reconnect starts again from 1.
  session->Disconnect("TEST"_kzhash, 1);
  session->reconnect_countdown = 0.0f;
  ASSERT_TRUE(Online());
  ASSERT_EQ(session->SendMessage(0, 9, 0, 0, nullptr, 0), 1);
  ASSERT_TRUE(server.WaitFor([&] { return server.Messages().size() == 257; }));
  EXPECT_EQ(server.Messages().back().sequence, 1);
  EXPECT_EQ(server.Messages().back().checksum, 0xFF);
}

TEST_F(ControlSession, ASendTheRingCannotHoldQueuesNothing) {
  ASSERT_TRUE(Online());
  static uint8_t big[TANGLER_CONTROL_BUFFER_BYTES] = {};
  // The payload alone is as large as the buffer, so with its header it can never fit. The refused
  // send returns 0, uses up no sequence number and leaves the connection open.
  EXPECT_EQ(session->SendMessage(0, 1, 0, 0, big, sizeof big), 0);
  EXPECT_EQ(session->sequence, 0);
  EXPECT_EQ(session->GetState(), TANGLER_CONTROL_ONLINE);
}

TEST_F(ControlSession, KeepAliveGoesOutAfter15SecondsAnd30SilentSecondsReconnect) {
  ASSERT_TRUE(Online());
  // An answer from the server would restart the receive countdown, which has to run out in this
  // test.
  server.AnswerKeepAlive(false);
  KZTANGLER::CONTROL_KEEPALIVE& k = session->keepalive;
  // Time is passed in by hand, so nothing waits for real seconds. The first two steps make 15.1 s
  // and pass the send limit; the later ones bring the silence to 29.9 s, still online, and then to
  // 30.1 s, past the limit of 30.
  Tangler_UpdateKeepAlive(&k, 14.9f);
  Tangler_UpdateKeepAlive(&k, 0.2f);
  ASSERT_TRUE(server.WaitFor([&] { return !server.Messages().empty(); }));
  const net_test_server::MESSAGE m = server.Messages().front();
  EXPECT_EQ(m.channel, 1);
  EXPECT_EQ(m.kind, 1);
  EXPECT_EQ(m.total, 12u);
  EXPECT_FLOAT_EQ(k.send_countdown, 15.0f);
  // Any header-only message restarts the send countdown.
  Tangler_UpdateKeepAlive(&k, 10.0f);
  ASSERT_EQ(session->SendMessage(0, 3, 0, 0, nullptr, 0), 1);
  EXPECT_FLOAT_EQ(k.send_countdown, 15.0f);

  // 25.1 s so far without a message received.
  Tangler_UpdateKeepAlive(&k, 4.8f);
  EXPECT_EQ(session->GetState(), TANGLER_CONTROL_ONLINE);
  Tangler_UpdateKeepAlive(&k, 0.2f);
  EXPECT_EQ(session->GetState(), TANGLER_CONTROL_OFFLINE);
  EXPECT_EQ(session->last_reason, TANGLER_REASON_KEEPALIVE);
  // Unlike a Disconnect with 0, a keep-alive timeout leaves the session enabled, so frames alone
  // bring the second connection.
  EXPECT_EQ(session->enabled, 1);
  EXPECT_TRUE(Pump([&] { return server.Connections() == 2; }));
}

TEST_F(ControlSession, AReceivedKeepAliveRestartsTheReceiveCountdown) {
  ASSERT_TRUE(Online());
  session->keepalive.receive_countdown = 3.0f;
  const CONTROL_MESSAGE other{0, nullptr, 0, 1, 2, 1, 0, 0, 0xFF};
  // Handed straight to the handler: it returns 1 for this message too, but the countdown stays at
  // 3.
  EXPECT_EQ(Tangler_OnKeepAliveMessage(&other, &session->keepalive), 1);
  EXPECT_FLOAT_EQ(session->keepalive.receive_countdown, 3.0f);
  server.Queue(Frame(1, 1, {}));
  // Compared with 29 and not with 30, because the countdown may already be running again when the
  // predicate looks at it.
  ASSERT_TRUE(Pump([&] { return session->keepalive.receive_countdown > 29.0f; }));
}

TEST_F(ControlSession, MessagesAreDispatchedOneAFrameAndOversizedOnesDrained) {
  ASSERT_TRUE(Online());
  SEEN seen;
  session->SetHandler(4, &Record, &seen);
  session->SetHandler(0, nullptr, &seen);
  // An empty message, a 40000-byte one (drained), one on a channel without
  // a handler, one on channel 7, then a sound one.
  std::vector<uint8_t> bytes = Frame(4, 5, {});
  // 39988 bytes of payload and the 12 of the header make the 40000. Its bytes must all be taken
  // off the stream, or the next header would be read from the middle of the payload.
  const std::vector<uint8_t> big = Frame(4, 6, std::vector<uint8_t>(40000 - 12, 0xAB));
  bytes.insert(bytes.end(), big.begin(), big.end());
  for (const auto& f : {Frame(0, 1, {1, 2}), Frame(7, 1, {3}), Frame(4, 8, {9, 8, 7})})
    bytes.insert(bytes.end(), f.begin(), f.end());
  server.Queue(bytes);
  // Only the messages of kind 5 and kind 8 reach Record. That the last one arrives intact shows
  // that the skipped ones left the stream at a message boundary.
  ASSERT_TRUE(Pump([&] { return seen.messages.size() == 2; }));
  EXPECT_EQ(seen.messages[0].length, 0u);
  EXPECT_EQ(seen.messages[0].kind, 5);
  EXPECT_EQ(seen.messages[1].kind, 8);
  EXPECT_EQ(seen.payloads[1], (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_EQ(seen.messages[1].protocol, net_test_server::kProtocol);
  EXPECT_EQ(seen.messages[1].checksum, 0xFF ^ 9 ^ 8 ^ 7);
  EXPECT_EQ(session->GetState(), TANGLER_CONTROL_ONLINE);
}

TEST_F(ControlSession, HostileFramingEndsTheConnectionAndItReconnects) {
  struct CASE {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The last argument overrides the total in the header: 112 promises 100 bytes of payload, but
  // only 10 follow. In the first case a total of 11 is less than the header itself.
  std::vector<uint8_t> cut = Frame(4, 1, std::vector<uint8_t>(10, 1), 112);
  const CASE cases[] = {{"total below 12", Frame(4, 1, {}, 11)}, {"stops mid-payload", cut}};
  int connections = 1;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Online());
    // The server counts the connection on its own thread.
    ASSERT_TRUE(Pump([&] { return server.Connections() == connections; })) << server.Connections();
    // Shortened so that the wait for the missing 90 bytes cannot hold up the test for long.
    session->read_timeout = 0.5f;
    server.Queue(c.bytes);
    // Gives the bytes time to reach the session before the server closes the connection.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Drop();
    ASSERT_TRUE(Pump([&] { return session->GetState() == TANGLER_CONTROL_OFFLINE; }));
    ++connections;
    // The wait before reconnecting is below 2 seconds, within the 3 seconds or so that Pump
    // allows.
    ASSERT_TRUE(Pump([&] { return server.Connections() == connections; }));
  }
}

TEST_F(ControlSession, SettingsOfZeroKeepTheirDefaults) {
  // A lambda without captures, so it converts to the plain function that is expected. The
  // fixture's TearDown removes the reader again.
  Tangler_SetSettingReader([](uint32_t key, float fallback) {
    if (key == TANGLER_SETTING_RECONNECT_BASE) return 3.0f;
    if (key == TANGLER_SETTING_RECONNECT_SPREAD) return 0.0f;
    if (key == TANGLER_SETTING_READ_TIMEOUT) return 2.0f;
    return fallback;
  });
  ASSERT_TRUE(Online());
  server.Queue(Frame(4, 1, {}));
  ASSERT_TRUE(Pump([&] { return session->reconnect_base == 3.0f; }));
  // The reader gave 0 for the spread, which counts as not set, so the default of 1 stays while the
  // base and the read timeout change.
  EXPECT_EQ(session->reconnect_spread, 1.0f);
  EXPECT_EQ(session->read_timeout, 2.0f);
  EXPECT_EQ(session->stream.seed_timeout, CYPHERSTREAM_SEED_TIMEOUT);
}

TEST_F(ControlSession, AFailedAttemptWaitsBaseAndSpreadFromItsStart) {
  files.Put("127.0.0.1:1\n");  // nothing listens on port 1
  session->Update();
  ASSERT_TRUE(Pump([&] { return session->GetState() == TANGLER_CONTROL_OFFLINE; }));
  const float countdown = session->reconnect_countdown;
  // The countdown starts with the attempt, not with its failure, so the time spent on the attempt
  // is already taken off the 1 to 2 seconds.
  EXPECT_GE(countdown, 0.0f);
  EXPECT_LE(countdown, 2.0f);
  // While the countdown runs no second attempt starts.
  for (int i = 0; i < 5; ++i) session->Update();
  EXPECT_EQ(session->GetState(), TANGLER_CONTROL_OFFLINE);
  EXPECT_LT(session->reconnect_countdown, countdown);
  EXPECT_GT(session->reconnect_countdown, 0.0f);
}

TEST_F(ControlSession, NoAddressOrAKeyNot32CharactersMakesNoAttempt) {
  struct CASE {
    const char* what;
    const char* file;  // null: no file
    const char* host;
    const char* key;
  };
  // Each case lacks one thing: the first has a good key but no address, the others have a good
  // address but a key of 40 or 5 characters.
  const CASE cases[] = {
      {"no file, empty host", nullptr, "", net_test_server::kKey},
      {"40-character key", "127.0.0.1", "", "0123456789abcdefghijklmnopqrstuvwxyzABCD"},
      {"short key", "127.0.0.1", "", "short"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.file) {
      files.Put(std::string(c.file) + ":" + std::to_string(server.Port()));
    } else {
      files.Remove();
    }
    SetSetting("ControlHost", c.host);
    SetSetting("ControlKey", c.key);
    // With the countdown at zero the next Update is due to try, so staying offline is the work of
    // the missing address or the bad key and not of the wait.
    session->reconnect_countdown = 0.0f;
    session->Update();
    EXPECT_EQ(session->GetState(), TANGLER_CONTROL_OFFLINE);
    EXPECT_GE(session->reconnect_countdown, 1.0f);  // re-armed: the next try waits as after a failure
  }
  EXPECT_EQ(server.Connections(), 0);
}

TEST_F(ControlSession, DisconnectKeepsTheFirstReasonAndCanStayOffline) {
  ASSERT_TRUE(Online());
  // The second argument 0 switches reconnecting off until Enable is called. The second Disconnect
  // finds the session already offline and leaves the reason alone.
  session->Disconnect("FIRST"_kzhash, 0);
  session->Disconnect("SECOND"_kzhash, 0);
  EXPECT_EQ(session->last_reason, "FIRST"_kzhash);
  for (int i = 0; i < 20; ++i) session->Update();
  EXPECT_EQ(session->GetState(), TANGLER_CONTROL_OFFLINE);
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(session->Enable(), 1);
  // Enable clears the countdown, so the next frame attempts at once.
  EXPECT_EQ(session->reconnect_countdown, 0.0f);
  EXPECT_TRUE(Pump([&] { return server.Connections() == 2; }));
}

TEST(ControlAddress, TheFileOrTheHostSettingGiveTheServer) {
  ADDRESS_FILES files;
  struct CASE {
    const char* file;  // null: none
    const char* host;
    KZSOCKETADDRESS want;
  };
  const CASE cases[] = {
      {"10.1.2.3", "", {0x0A010203u, 1005, 0}},
      {"10.1.2.3:4321", "", {0x0A010203u, 4321, 0}},
      {" 10.1.2.3 :\t4321 : 9\r\n", "", {0x0A010203u, 4321, 9}},
      {"0.0.0.0", "localhost", {KZSOCKET_LOOPBACK, 1005, 0}},
      {nullptr, "localhost", {KZSOCKET_LOOPBACK, 1005, 0}},
      {nullptr, "", {}},
      {"0.0.0.0:77", "", {}},
      // Only 31 characters count: the port is cut off.
      {"10.1.2.3                       :4321", "", {0x0A010203u, 1005, 0}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    if (c.file) {
      files.Put(c.file);
    } else {
      files.Remove();
    }
    SetSetting("ControlHost", c.host);
    EXPECT_EQ(Tangler_GetControlServerAddress(), c.want);
  }
}

TEST(ControlAddress, TheLocalAddressSettingBindsTheLibrarysSockets) {
  SetSetting("LocalAddress", "127.0.0.1");
  // Writing the setting is not enough; it takes effect when it is loaded. The second half loads
  // the empty value, so that later tests do not stay bound to loopback.
  Tangler_LoadLocalAddress();
  EXPECT_EQ(Tangler_GetLocalAddress(), (KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 0, 0}));
  SetSetting("LocalAddress", "");
  Tangler_LoadLocalAddress();
  EXPECT_EQ(Tangler_GetLocalAddress(), KZSOCKETADDRESS{});
}

TEST(ControlRandom, BetweenStaysInItsRangeAndMovesTheEngineGenerator) {
  for (int i = 0; i < 200; ++i) {
    // A copy taken before the call predicts the value without moving the engine's own generator.
    // The results agree on every round only if each call draws exactly one number.
    RANDOM_GENERATOR copy = Util_GetRandomGenerator();
    const float r = Tangler_RandomBetween(1.0f, 2.0f);
    ASSERT_EQ(r, 1.0f + Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next())));
    ASSERT_GE(r, 1.0f);
    ASSERT_LT(r, 2.0f);
  }
}

TEST(ControlOverlay, TheStatusTextMatchesItsRecordedBlock) {
  KZSYSTEM* system = Util_GetSystem();
  const KZDATETIME saved = system->clock;
  // Month and day count from zero here: 1 and 12 are February 13. The clock belongs to the whole
  // system, so it is put back as soon as the text is made.
  Util_DateToMilliseconds(&system->clock, 2009, 1, 12, 23, 31, 30, 0, 0);
  static char text[TANGLER_OVERLAY_CHARS];
  Tangler_FormatStatusOverlay(text, sizeof text);
  system->clock = saved;
  const std::string s = text;
  const std::string head =
      "Control Session State         : OFFLINE\n"
      "Controller 0    State         : OFFLINE\n"
      "Controller 1    State         : OFFLINE\n"
      "Controller 2    State         : OFFLINE\n"
      "Controller 3    State         : OFFLINE\n"
      "\nGame Session: NONE\n"
      "Data:0.0% Relay:NO Host:NO Dirty:NO RPing:0.000000 PPing:0.000000 BW:0.000000\n"
      "SessionId:0000000000000000 RelaySessionId:00000000000000000000000000000000\n"
      "\nParty Session: NONE\n"
      "Data:0.0% Relay:NO Host:NO Dirty:NO RPing:0.000000 PPing:0.000000 BW:0.000000\n"
      "SessionId:0000000000000000 RelaySessionId:00000000000000000000000000000000\n"
      "Friday, February 13, 2009AD 23:31:30\n"
      "h:";
  // Only the part up to "h:" is compared word for word; of the rest just one label is checked.
  EXPECT_EQ(s.substr(0, head.size()), head);
  EXPECT_NE(s.find(" sem:"), std::string::npos);

  // With sources: the account's state and a game session's machines.
  static const TANGLER_OVERLAY_SOURCES sources = {
      [] { return 1; }, [] { return "ACCOUNT_VALID"; },
      [](int32_t which, TANGLER_OVERLAY_SESSION* out) {
        // Only session 0, the game session, is filled in; for any other the structure is left as
        // it was passed.
        if (which != 0) return;
        out->state_name = "RUNNING";
        out->machine_count = 1;
        out->machines[0] = {"HOST", 0x1122334455667788ull, 1, {1, 2, 3}};
        out->data = 0.5f;
        out->host = 1;
      }};
  Tangler_SetOverlaySources(&sources);
  Tangler_FormatStatusOverlay(text, sizeof text);
  // Removed before the checks, so a failing one cannot leave the sources installed for later
  // tests.
  Tangler_SetOverlaySources(nullptr);
  const std::string t = text;
  EXPECT_NE(t.find("Controller 3    State         : ACCOUNT_VALID\n"), std::string::npos);
  EXPECT_NE(t.find("\nGame Session: RUNNING\nMachine HOST (1122334455667788) LOCAL 1 DATA:2,3\n\n"
                   "Data:50.0% Relay:NO Host:YES"),
            std::string::npos)
      << t;
  // A buffer too small for the text is cut, never overrun.
  char small[40];
  // The result counts the characters without the terminator: 39 of them and the closing zero fill
  // the 40 bytes.
  EXPECT_EQ(Tangler_FormatStatusOverlay(small, sizeof small), 39u);
  EXPECT_EQ(std::strlen(small), 39u);
}

class ControlSessionMatch : public match_fixture::GAME_START_TEST {
 protected:
  SERVER server;
  ADDRESS_FILES files;
};

TEST_F(ControlSessionMatch, TheSessionStaysOnlineAcrossMatchFramesOneMessageAFrame) {
  Online_InstallNetworkServices();
  SetSetting("ControlKey", net_test_server::kKey);
  files.Put("127.0.0.1:" + std::to_string(server.Port()));
  auto session = std::make_unique<KZTANGLER::PRIVATE_CONTROL_SESSION>();
  session->Init();
  SEEN seen;
  session->SetHandler(4, &Record, &seen);
  StartLiveGame(5);
  for (int i = 0; i < 3000 && session->GetState() != TANGLER_CONTROL_ONLINE; ++i) {
    session->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(session->GetState(), TANGLER_CONTROL_ONLINE);
  session->SetHandler(4, &Record, &seen);
  std::vector<uint8_t> five;
  for (uint8_t k = 1; k <= 5; ++k) {
    const std::vector<uint8_t> f = Frame(4, k, {k});
    five.insert(five.end(), f.begin(), f.end());
  }
  server.Queue(five);
  // Wait until all five have arrived, then each frame takes one.
  for (int i = 0; i < 3000 && Tangler_GetCypherStreamBytesAvailable(&session->stream) < five.size(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (size_t frame = 1; frame <= 8; ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    session->Update();
    // The count follows the frame number up to 5 and then stays there through frame 8, so a frame
    // takes no more than one message and none is delivered twice.
    EXPECT_EQ(seen.messages.size(), std::min<size_t>(frame, 5)) << frame;
    EXPECT_EQ(session->GetState(), TANGLER_CONTROL_ONLINE);
  }
  EXPECT_EQ(seen.messages.back().kind, 5);
  // The session was declared before seen and would outlive it, while its handler still points
  // there. It also has to go before the online services are removed.
  session.reset();
  Tangler_SetOnlineServices(nullptr);
}

}  // namespace
}  // namespace control_session_test

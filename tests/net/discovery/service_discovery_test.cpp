#include "net/discovery/service_discovery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "net/account/user_account.h"
#include "platform/registry.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/net_test_server.h"

namespace service_discovery_test {
namespace {

constexpr uint32_t kName = "MATCHMAKING"_kzhash;

struct LIST {
  FIELD_ENTRY entries[64];
  uint8_t data[2048];
  FIELD_LIST list;
  LIST() { Tangler_InitFieldList(&list, entries, 64, data, sizeof data); }
  std::vector<uint8_t> Wire() const {
    std::vector<uint8_t> out(Tangler_GetFieldListBodySize(&list));
    out.resize(Tangler_WriteFieldList(&list, out.data(), static_cast<uint32_t>(out.size())));
    return out;
  }
};

LIST Reply(uint32_t result, uint32_t name, uint64_t user, uint32_t uuid_bytes = 16) {
  LIST r;
  Tangler_AddIntField(&r.list, FIELD_RESULT, static_cast<int32_t>(result), 0);
  Tangler_AddIntField(&r.list, FIELD_SERVICENAME, static_cast<int32_t>(name), 0);
  Tangler_AddMessageField(&r.list, FIELD_USERID, user, 0);
  Tangler_AddAddressField(&r.list, FIELD_ADDRESS, KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 4000, 0}, 0);
  Tangler_AddMessageField(&r.list, FIELD_SERVICE_ID, 99, 0);
  std::vector<uint8_t> uuid(uuid_bytes);
  for (uint32_t i = 0; i < uuid_bytes; ++i) uuid[i] = static_cast<uint8_t>(i + 1);
  Tangler_AddBinaryField(&r.list, FIELD_UUID, uuid.data(), uuid_bytes, 0);
  Tangler_AddStringField(&r.list, FIELD_SERVICE_KEY, "0123456789abcdefghijklmnopqrstuvWXYZ", 0);
  Tangler_AddStringField(&r.list, "UPLOAD"_kzhash, "/up", 0);
  return r;
}

// A control session double: its state, and the requests it was given.
class CHANNEL final : public KZTANGLER::CONTROL_SESSION {
 public:
  int32_t GetState() override { return state; }
  void Disconnect(uint32_t, int32_t) override {}
  int Enable() override { return 1; }
  KZSOCKETADDRESS TranslateAddress(const KZSOCKETADDRESS& a) override { return a; }
  int IsAvailable() override { return 1; }
  int SendMessage(uint8_t channel, uint8_t kind, uint8_t, uint8_t, const void*, uint32_t) override {
    EXPECT_EQ(channel, 3);
    kinds.push_back(kind);
    return 1;
  }
  void SetHandler(uint32_t channel, CONTROL_HANDLER callback, void* argument) override {
    if (channel == 3) {
      handler = callback;
      handler_argument = argument;
    }
  }
  KZSOCKETADDRESS GetPublicAddress() override { return address; }
  KZSOCKETADDRESS GetPrivateAddress() override { return address; }
  void SetPublicAddress(const KZSOCKETADDRESS&) override {}
  void SetPrivateAddress(const KZSOCKETADDRESS&) override {}
  void Deliver(uint8_t kind, const LIST& body) {
    std::vector<uint8_t> bytes = body.Wire();
    const CONTROL_MESSAGE m{static_cast<uint32_t>(bytes.size()), bytes.data(), 0, 3, kind, 1, 0, 0, 0};
    ASSERT_NE(handler, nullptr);
    handler(&m, handler_argument);
  }
  int32_t state = TANGLER_CONTROL_ONLINE;
  std::vector<uint8_t> kinds;
  CONTROL_HANDLER handler = nullptr;
  void* handler_argument = nullptr;
  KZSOCKETADDRESS address;
};

struct DONE {
  int calls = 0;
};
void OnDone(KZTANGLER::SERVICE*, void* user) { ++static_cast<DONE*>(user)->calls; }
uint32_t ResultOf(const KZTANGLER::SERVICE& s) {
  return static_cast<uint32_t>(Tangler_GetIntField(&s.directory, FIELD_RESULT));
}

class Discovery : public ::testing::Test {
 protected:
  void SetUp() override {
    engine().Init();
    engine().Attach(&channel);
  }
  void TearDown() override {
    engine().Detach();
    engine().Init();
  }
  static KZTANGLER::DISCOVERY_SERVICE_PRIVATE& engine() { return Tangler_GetDiscoveryService(); }
  int Start(KZTANGLER::SERVICE* s, uint64_t user, DONE* done) {
    s->service_name = kName;
    s->user_id = user;
    return engine().StartServiceDiscovery(s, DISCOVERY_START{0, -2, 0, &OnDone, done});
  }
  CHANNEL channel;
};

TEST_F(Discovery, ASoundReplyFillsTheRecordAndEndsItsRequest) {
  KZTANGLER::SERVICE s;
  DONE done;
  ASSERT_EQ(Start(&s, 7, &done), 1);
  EXPECT_EQ(channel.kinds, std::vector<uint8_t>{1});
  channel.Deliver(1, Reply(TANGLER_RESULT_SUCCESS, kName, 7));
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(ResultOf(s), TANGLER_RESULT_SUCCESS);
  EXPECT_EQ(s.service_address, (KZSOCKETADDRESS{KZSOCKET_LOOPBACK, 4000, 0}));
  EXPECT_EQ(s.service_id, 99u);
  EXPECT_EQ(std::string(s.key), "0123456789abcdefghijklmnopqrstuv") << "at most 32 characters";
  EXPECT_EQ(s.uuid[15], 16);
  EXPECT_STREQ(Tangler_GetStringField(&s.directory, "UPLOAD"_kzhash), "/up");
  EXPECT_EQ(engine().PendingCount(), 0u);
}

TEST_F(Discovery, RepliesThatDoNotEndARequest) {
  KZTANGLER::SERVICE s;
  DONE done;
  ASSERT_EQ(Start(&s, 7, &done), 1);
  channel.Deliver(1, Reply(TANGLER_RESULT_PENDING, kName, 7));
  channel.Deliver(1, Reply(TANGLER_RESULT_SUCCESS, kName, 8));  // an old response
  channel.Deliver(1, Reply(TANGLER_RESULT_SUCCESS, 0, 7));
  channel.Deliver(0, Reply(TANGLER_RESULT_SUCCESS, kName, 7));
  EXPECT_EQ(done.calls, 0);
  EXPECT_EQ(engine().PendingCount(), 1u);
  EXPECT_EQ(s.service_id, 0u);
  channel.Deliver(1, Reply(TANGLER_RESULT_SUCCESS, kName, 7, 12));
  EXPECT_EQ(done.calls, 1);
  EXPECT_EQ(s.uuid[11], 12) << "a 12-byte UUID: only its bytes are copied";
  EXPECT_EQ(s.uuid[12], 0);
  // A 20-byte UUID from a hostile server: its first 16 bytes, nothing past
  // the record's field.
  ASSERT_EQ(Start(&s, 7, &done), 1);
  channel.Deliver(1, Reply(TANGLER_RESULT_SUCCESS, kName, 7, 20));
  EXPECT_EQ(done.calls, 2);
  EXPECT_EQ(s.uuid[15], 16);
  EXPECT_EQ(std::string(s.key), "0123456789abcdefghijklmnopqrstuv");
}

TEST_F(Discovery, SixSlotsATimeOutAndTheSessionsLoss) {
  KZTANGLER::SERVICE s[7];
  DONE done;
  for (int i = 0; i < 6; ++i) ASSERT_EQ(Start(&s[i], 10 + i, &done), 1);
  EXPECT_EQ(Start(&s[6], 20, &done), 0) << "no free slot";
  engine().Update(9.9f);
  EXPECT_EQ(done.calls, 0);
  engine().Update(0.2f);
  EXPECT_EQ(done.calls, 6);
  EXPECT_EQ(ResultOf(s[0]), TANGLER_RESULT_TIMEOUT);

  ASSERT_EQ(Start(&s[0], 10, &done), 1);
  channel.state = TANGLER_CONTROL_OFFLINE;
  engine().Update(0.0f);
  EXPECT_EQ(done.calls, 7);
  EXPECT_EQ(ResultOf(s[0]), TANGLER_RESULT_CANCELLED);
  engine().Detach();
  EXPECT_EQ(Start(&s[0], 10, &done), 0) << "no channel";
}

TEST_F(Discovery, TheCacheRetriesAfterAFailureAndRefreshesAfterASuccess) {
  ASSERT_EQ(Tangler_CacheService(kName), 1);
  EXPECT_EQ(Tangler_CacheService(0), 0);
  static uint64_t user = 0;
  user = 555;
  static const TANGLER_SERVICE_SEAMS seams = {&Tangler_CopyCachedService, [](int32_t) { return user; }};
  Tangler_SetServiceSeams(&seams);
  KZTANGLER::DISCOVERY_SERVICE_CACHE& cache = Tangler_GetServiceCache();
  auto& node = cache.nodes[0];
  ASSERT_EQ(node.name, kName);
  Tangler_UpdateServiceCache();
  ASSERT_EQ(channel.kinds.size(), 1u);
  EXPECT_EQ(cache.in_flight, 1);
  channel.Deliver(1, Reply("FAILED"_kzhash, kName, 555));
  EXPECT_FLOAT_EQ(node.records[0].countdown, node.records[0].stagger + 60.0f);
  KZTANGLER::SERVICE out;
  EXPECT_EQ(Tangler_FindService(&out, kName, 555), TANGLER_RESULT_UNKNOWN);

  node.records[0].countdown = 0.0f;
  Tangler_UpdateServiceCache();
  ASSERT_EQ(channel.kinds.size(), 2u);
  channel.Deliver(1, Reply(TANGLER_RESULT_SUCCESS, kName, 555));
  EXPECT_FLOAT_EQ(node.records[0].countdown, node.records[0].stagger + 1800.0f);
  EXPECT_EQ(Tangler_FindService(&out, kName, 555), TANGLER_RESULT_SUCCESS);
  EXPECT_EQ(out.service_id, 99u);
  EXPECT_STREQ(Tangler_GetStringField(&out.directory, "UPLOAD"_kzhash), "/up");
  EXPECT_EQ(Tangler_FindService(&out, kName, 556), TANGLER_RESULT_UNKNOWN);
  // The staggers run 0..63 over the records in node order.
  EXPECT_EQ(cache.nodes[0].records[1].stagger, 1.0f);
  EXPECT_EQ(cache.nodes[15].records[3].stagger, 63.0f);

  Tangler_SetServiceSeams(nullptr);
  node.name = 0;
  for (auto& r : node.records) {
    r.service.user_id = 0;
    Tangler_ClearFieldList(&r.service.directory);
  }
}

TEST_F(Discovery, ABlockingDiscoveryInsideTheSessionsOwnUpdateIsRefused) {
  // A channel handler runs inside the update: the reply could never come.
  net_test_server::SERVER server;
  file_test::TEMP_DEFAULT_DEVICE folder("DISCO1:");
  ASSERT_TRUE(folder.mounted);
  file_test::PutFile(folder / "tangler_win32dx.dbg", "127.0.0.1:" + std::to_string(server.Port()));
  ASSERT_TRUE(PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "ControlKey", net_test_server::kKey));
  auto session = std::make_unique<KZTANGLER::PRIVATE_CONTROL_SESSION>();
  session->Init();
  for (int i = 0; i < 3000 && session->GetState() != TANGLER_CONTROL_ONLINE; ++i) {
    session->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(session->GetState(), TANGLER_CONTROL_ONLINE);
  static uint32_t inside = 0;
  inside = 0;
  session->SetHandler(4, [](const CONTROL_MESSAGE*, void*) {
    KZTANGLER::SERVICE s;
    inside = Tangler_DiscoverService(&s, kName, 1, 0);
    return 0;
  }, nullptr);
  server.Queue(net_test_server::Frame(4, 1, {}));
  for (int i = 0; i < 3000 && !inside; ++i) {
    session->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(inside, TANGLER_DISCOVERY_NOT_STARTED);
  session.reset();
}

// Blocking discoveries against the test server through the real session:
// from the main thread (which keeps running the frame's hooks) and from a
// worker thread (which waits while the main thread runs them).
TEST(DiscoveryBlocking, CompletesOnTheMainThreadAndOnAWorker) {
  net_test_server::SERVER server;
  file_test::TEMP_DEFAULT_DEVICE folder("DISCO2:");
  ASSERT_TRUE(folder.mounted);
  file_test::PutFile(folder / "tangler_win32dx.dbg", "127.0.0.1:" + std::to_string(server.Port()));
  ASSERT_TRUE(PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "ControlKey", net_test_server::kKey));
  Tangler_InstallDiscoveryService();
  server.SetResponder([](const net_test_server::MESSAGE& m, const KZSOCKETADDRESS&) {
    std::vector<std::vector<uint8_t>> out;
    if (m.channel == 3 && m.kind == 1) {
      std::vector<uint8_t> copy = m.payload;
      LIST in;
      Tangler_ReadFieldList(&in.list, copy.data(), static_cast<uint32_t>(copy.size()));
      out.push_back(net_test_server::Frame(
          3, 1, Reply(TANGLER_RESULT_SUCCESS, kName, Tangler_GetU64Field(&in.list, FIELD_USERID)).Wire()));
    }
    return out;
  });
  auto session = std::make_unique<KZTANGLER::PRIVATE_CONTROL_SESSION>();
  session->Init();
  KZLIBRARY::RegisterUpdateFunction(&session->update_hook, 0);
  for (int i = 0; i < 3000 && session->GetState() != TANGLER_CONTROL_ONLINE; ++i) {
    KZLIBRARY::RunUpdateFunctions();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(session->GetState(), TANGLER_CONTROL_ONLINE);
  KZLIBRARY::RunUpdateFunctions();  // one online frame records the session's thread

  KZTANGLER::SERVICE main_record;
  EXPECT_EQ(Tangler_DiscoverService(&main_record, kName, 41, 0), TANGLER_RESULT_SUCCESS);
  EXPECT_EQ(main_record.service_id, 99u);

  std::atomic<uint32_t> worker_result{0};
  std::thread worker([&] {
    KZTANGLER::SERVICE r;
    worker_result.store(Tangler_DiscoverService(&r, kName, 42, 0));
  });
  // The engine's 10 s time-out ends the wait within the bound.
  for (int i = 0; i < 15000 && !worker_result.load(); ++i) {
    KZLIBRARY::RunUpdateFunctions();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_EQ(worker_result.load(), TANGLER_RESULT_SUCCESS);

  session->update_hook.Unlink();
  session.reset();
  Tangler_SetControlClient(TANGLER_CLIENT_DISCOVERY, nullptr);
}

}  // namespace
}  // namespace service_discovery_test

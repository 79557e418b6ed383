#include "net/account/user_account.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/crypto/blowfish.h"
#include "engine/crypto/digest.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "net/config/online_config.h"
#include "net/control/status_overlay.h"
#include "net/service/service.h"
#include "platform/registry.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/net_test_server.h"

namespace user_account_test {
namespace {

using net_test_server::Frame;
using net_test_server::MESSAGE;

// A field list with its own storage.
struct LIST {
  FIELD_ENTRY entries[160];
  uint8_t data[4096];
  FIELD_LIST list;
  LIST() { Tangler_InitFieldList(&list, entries, 160, data, sizeof data); }
  std::vector<uint8_t> Wire() const {
    std::vector<uint8_t> out(Tangler_GetFieldListBodySize(&list));
    out.resize(Tangler_WriteFieldList(&list, out.data(), static_cast<uint32_t>(out.size())));
    return out;
  }
  void Read(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> copy = body;
    Tangler_ClearFieldList(&list);
    Tangler_ReadFieldList(&list, copy.data(), static_cast<uint32_t>(copy.size()));
    // The strings point into the copy: keep the list's own.
    LIST fresh;
    Tangler_AppendFieldList(&fresh.list, &list, 1);
    Tangler_ClearFieldList(&list);
    Tangler_AppendFieldList(&list, &fresh.list, 1);
  }
};

// The credentials the online services would hold.
struct CREDENTIALS {
  std::string name = "player";
  std::string password = "secret";
  uint64_t id = 0;
  int cleared = 0;
  std::string stored_name, stored_password;
} g_credentials;

int GetCredentials(int32_t slot, char* name, uint32_t name_size, char* password, uint32_t password_size,
                   uint64_t* id) {
  if (slot != 0 || g_credentials.name.empty()) return 0;
  std::snprintf(name, name_size, "%s", g_credentials.name.c_str());
  std::snprintf(password, password_size, "%s", g_credentials.password.c_str());
  *id = g_credentials.id;
  return 1;
}
void StoreCredentials(int32_t, const char* name, const char* password) {
  if (!name) {
    ++g_credentials.cleared;
    g_credentials.name.clear();
    return;
  }
  g_credentials.stored_name = name;
  g_credentials.stored_password = password ? password : "";
}
uint16_t Protocol() { return net_test_server::kProtocol; }
const TANGLER_ONLINE_SERVICES kServices = {&Protocol, nullptr, &GetCredentials, &StoreCredentials, nullptr};

// A control session that keeps what the account service sends.
class RECORDING_SESSION final : public KZTANGLER::CONTROL_SESSION {
 public:
  struct SENT {
    uint8_t kind;
    std::vector<uint8_t> body;
  };
  int32_t GetState() override { return TANGLER_CONTROL_ONLINE; }
  void Disconnect(uint32_t, int32_t) override {}
  int Enable() override { return 1; }
  KZSOCKETADDRESS TranslateAddress(const KZSOCKETADDRESS& a) override { return a; }
  int IsAvailable() override { return 1; }
  int SendMessage(uint8_t channel, uint8_t kind, uint8_t, uint8_t, const void* payload, uint32_t length) override {
    EXPECT_EQ(channel, 2);
    const uint8_t* p = static_cast<const uint8_t*>(payload);
    sent.push_back({kind, std::vector<uint8_t>(p, p + length)});
    return 1;
  }
  void SetHandler(uint32_t channel, CONTROL_HANDLER callback, void* argument) override {
    if (channel == 2) {
      handler = callback;
      handler_argument = argument;
    }
  }
  KZSOCKETADDRESS GetPublicAddress() override { return public_address; }
  KZSOCKETADDRESS GetPrivateAddress() override { return private_address; }
  void SetPublicAddress(const KZSOCKETADDRESS& a) override { public_address = a; }
  void SetPrivateAddress(const KZSOCKETADDRESS& a) override { private_address = a; }

  // Delivers a channel-2 message of that kind with the list's body.
  void Deliver(uint8_t kind, const LIST& body) {
    std::vector<uint8_t> bytes = body.Wire();
    const CONTROL_MESSAGE m{static_cast<uint32_t>(bytes.size()), bytes.data(), 0, 2, kind, 1, 0, 0, 0};
    ASSERT_NE(handler, nullptr);
    handler(&m, handler_argument);
  }

  std::vector<SENT> sent;
  CONTROL_HANDLER handler = nullptr;
  void* handler_argument = nullptr;
  KZSOCKETADDRESS public_address, private_address;
};

class Accounts : public ::testing::Test {
 protected:
  void SetUp() override {
    g_credentials = CREDENTIALS{};
    Tangler_SetOnlineServices(&kServices);
    Tangler_InstallAccountService();
    Tangler_ResetAccountService();
    service().Attach(&session);
  }
  void TearDown() override {
    Tangler_ResetAccountService();
    Tangler_SetOnlineServices(nullptr);
    Tangler_SetControlClient(TANGLER_CLIENT_ACCOUNT, nullptr);
    Tangler_SetSettingReader(nullptr);
    Tangler_SetServiceSeams(nullptr);
    Tangler_SetOverlaySources(nullptr);
  }
  static KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& service() { return Tangler_GetAccountService(); }
  static KZTANGLER::USER_ACCOUNT_ENTRY& entry() { return service().entries[0]; }
  // Login sent, then the reply of that result.
  void LogIn(uint32_t result) {
    Tangler_TickAccountService(0.0f);
    ASSERT_EQ(session.sent.back().kind, 1);
    LIST reply;
    Tangler_AddIntField(&reply.list, FIELD_RESULT, static_cast<int32_t>(result), 0);
    Tangler_AddMessageField(&reply.list, FIELD_USERID, 77, 0);
    session.Deliver(1, reply);
  }
  void AccountReply(uint8_t kind, uint32_t result, uint64_t sports_id = 900) {
    LIST reply;
    Tangler_AddIntField(&reply.list, FIELD_RESULT, static_cast<int32_t>(result), 0);
    Tangler_AddMessageField(&reply.list, FIELD_SPORTS_ID, sports_id, 0);
    Tangler_AddStringField(&reply.list, FIELD_ACCOUNT_NAME, "Player One", 0);
    session.Deliver(kind, reply);
  }
  RECORDING_SESSION session;
};

TEST_F(Accounts, LongNamesAndPasswordsAreCutAndTheChallengeUsesTheCutPassword) {
  g_credentials.name = std::string(60, 'n');
  g_credentials.password = "0123456789012345678901234567890123456789";  // 40
  Tangler_TickAccountService(0.0f);
  EXPECT_EQ(std::string(entry().user_name), std::string(47, 'n'));
  EXPECT_EQ(std::string(entry().password), g_credentials.password.substr(0, 32));
  ASSERT_EQ(session.sent.size(), 1u);
  LIST login;
  login.Read(session.sent[0].body);
  EXPECT_EQ(std::string(Tangler_GetStringField(&login.list, FIELD_USERNAME)), std::string(47, 'n'));
  EXPECT_EQ(Tangler_GetU64Field(&login.list, FIELD_VERSION), 0xFFFFFFFFE3456B10ull);
  EXPECT_EQ(Tangler_FindField(&login.list, FIELD_PASSWORD), nullptr) << "the password never travels";

  // A challenge enciphered under the 32 kept characters.
  uint8_t plain[16], sealed[16];
  for (int i = 0; i < 16; ++i) plain[i] = static_cast<uint8_t>(i * 13);
  KZBLOWFISH_CONTEXT cipher;
  File_BlowfishSetKey(&cipher, g_credentials.password.data(), 32);
  File_BlowfishEncipher(&cipher, sealed, 16, plain, 16);
  uint8_t want[16];
  KZMD5_CONTEXT md5;
  File_Md5(&md5, plain, 16, want);
  struct CASE {
    const char* what;
    std::vector<uint8_t> bytes;
    bool answered;
  };
  const CASE cases[] = {{"sound", std::vector<uint8_t>(sealed, sealed + 16), true},
                        {"not whole blocks", std::vector<uint8_t>(12, 1), false},
                        {"longer than 128", std::vector<uint8_t>(136, 1), false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    LIST challenge;
    Tangler_AddBinaryField(&challenge.list, FIELD_CHALLENGE, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), 0);
    session.Deliver(4, challenge);
    LIST answer;
    ASSERT_EQ(session.sent.back().kind, 4);
    answer.Read(session.sent.back().body);
    const void* bytes = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(Tangler_GetBinaryFieldAndSize(&answer.list, FIELD_CHALLENGE, &bytes, &length));
    ASSERT_EQ(length, 16u);
    const std::vector<uint8_t> got(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + 16);
    EXPECT_EQ(got, c.answered ? std::vector<uint8_t>(want, want + 16) : std::vector<uint8_t>(16, 0));
  }
}

TEST_F(Accounts, ARefusedLoginLeavesNoAccountUntilOtherCredentialsArrive) {
  LogIn("FAILED"_kzhash);
  EXPECT_EQ(entry().logged_in_id, 0xFFFFFFFFu);
  EXPECT_EQ(entry().account.state, ACCOUNT_NOT_CREATED);
  EXPECT_EQ(entry().login_state, LOGIN_FAILED);
  EXPECT_EQ(static_cast<uint32_t>(entry().account.GetIntField(FIELD_RESULT)), "FAILED"_kzhash);
  EXPECT_EQ(g_credentials.cleared, 1);
  EXPECT_EQ(service().busy, nullptr);
  const size_t sent = session.sent.size();
  Tangler_TickAccountService(0.0f);  // the services forgot them: no new login
  EXPECT_EQ(session.sent.size(), sent);
  EXPECT_EQ(entry().account.state, ACCOUNT_NOT_CREATED);
  g_credentials.name = "other";
  g_credentials.password = "pw";
  Tangler_TickAccountService(0.0f);  // picked up: the entry may try again
  EXPECT_EQ(entry().login_state, LOGIN_IDLE);
  Tangler_TickAccountService(0.0f);
  EXPECT_EQ(session.sent.back().kind, 1);
  EXPECT_EQ(entry().account.state, ACCOUNT_WAITING_FOR_SERVER);
}

TEST_F(Accounts, AccountRepliesSetTheStateByTheirResult) {
  struct CASE {
    uint32_t result;
    int32_t state;
    int create_allowed;
  };
  const CASE cases[] = {{TANGLER_RESULT_SUCCESS, ACCOUNT_VALID, 0},
                        {"EXPIRED"_kzhash, ACCOUNT_EXPIRED, 1},
                        {"SUSPENDED"_kzhash, ACCOUNT_SUSPENDED, 0},
                        {"NOPE"_kzhash, ACCOUNT_NOT_CREATED, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.state);
    Tangler_ResetAccountService();
    service().Attach(&session);
    LogIn(TANGLER_RESULT_SUCCESS);
    ASSERT_EQ(session.sent.back().kind, 14);
    AccountReply(14, c.result);
    EXPECT_EQ(entry().account.state, c.state);
    EXPECT_EQ(Tangler_CreateAccount(nullptr), c.create_allowed);
  }
}

TEST_F(Accounts, AWholeSignInGivesTheAccountAndItsFriends) {
  LogIn(TANGLER_RESULT_SUCCESS);
  EXPECT_EQ(entry().login_state, LOGIN_ACCOUNT_REQUESTED);
  AccountReply(14, TANGLER_RESULT_SUCCESS, 4242);
  EXPECT_EQ(Tangler_GetAccountState(), ACCOUNT_VALID);
  EXPECT_EQ(Tangler_GetAccountU64(FIELD_USERID), 4242u);
  EXPECT_EQ(Tangler_GetAccountUserId(0), 4242u);
  EXPECT_EQ(std::string(Tangler_GetAccountString(FIELD_GAMERTAG)), "Player One");
  EXPECT_EQ(Tangler_GetAccountString(FIELD_PASSWORD), nullptr);
  EXPECT_EQ(g_credentials.stored_name, "Player One");
  ASSERT_EQ(session.sent.back().kind, 8) << "the friends are asked for";

  for (uint32_t count : {3u, 120u}) {
    SCOPED_TRACE(count);
    LIST friends;
    // The reply list holds 128 fields: the long list carries ids and a few
    // presences only.
    for (uint32_t i = 0; i < count; ++i) {
      Tangler_AddMessageField(&friends.list, FIELD_FRIENDID, 1000 + i, 1);
      if (count < 10 || i < 2)
        Tangler_AddStringField(&friends.list, i % 2 ? FIELD_USERNAME : FIELD_GAMERTAG, ("f" + std::to_string(i)).c_str(), 1);
      if (i % 3 == 0 && (count < 10 || i < 6)) Tangler_AddIntField(&friends.list, FIELD_PRESENCE_VALUE, 1, 1);
    }
    session.Deliver(8, friends);
    KZTANGLER::USER_ACCOUNT* a = nullptr;
    ASSERT_EQ(Tangler_GetUserAccount(&a), ACCOUNT_VALID);
    const uint32_t kept = count < 100 ? count : 100;
    ASSERT_EQ(a->GetFriendCount(), kept);
    EXPECT_EQ(a->GetFriend(kept), nullptr);
    EXPECT_EQ(a->GetFriend(1)->GetU64Field(FIELD_USERID), 1001u);
    EXPECT_STREQ(a->GetFriend(1)->GetStringField(FIELD_GAMERTAG), "f1") << "USERNAME is read as GAMERTAG";
    EXPECT_EQ(a->GetOnlineFriendCount(), count < 10 ? 1u : 2u);
    EXPECT_EQ(a->GetOnlineFriend(0)->GetU64Field(FIELD_USERID), 1000u);
    if (kept > 3) {
      EXPECT_EQ(a->GetOnlineFriend(1)->GetU64Field(FIELD_USERID), 1003u);
    }
  }
}

TEST_F(Accounts, APasswordChangeSendsBothDigestsAndTheNewLength) {
  LogIn(TANGLER_RESULT_SUCCESS);
  AccountReply(14, TANGLER_RESULT_SUCCESS);
  LIST change;
  Tangler_AddStringField(&change.list, FIELD_PASSWORD, "secret", 0);
  Tangler_AddStringField(&change.list, FIELD_NEWPASSWORD, "longer-secret", 0);
  ASSERT_EQ(Tangler_UpdateAccount(&change.list), 1);
  EXPECT_EQ(Tangler_UpdateAccount(&change.list), 0) << "only a valid account updates";
  Tangler_TickAccountService(0.0f);
  ASSERT_EQ(session.sent.back().kind, 15);
  LIST sent;
  sent.Read(session.sent.back().body);
  auto hex = [](const char* text) {
    char out[KZMD5_HEX_SIZE];
    KZMD5_CONTEXT md5;
    File_Md5Hex(&md5, text, std::strlen(text), out);
    return std::string(out);
  };
  EXPECT_EQ(std::string(Tangler_GetStringField(&sent.list, FIELD_PASSWORD)), hex("secret"));
  EXPECT_EQ(std::string(Tangler_GetStringField(&sent.list, FIELD_NEWPASSWORD)), hex("longer-secret"));
  EXPECT_EQ(Tangler_GetU64Field(&sent.list, FIELD_PASSWORD_LENGTH), 13u);
  EXPECT_EQ(Tangler_GetU64Field(&sent.list, FIELD_USERID), 900u);
  const std::vector<uint8_t> wire = sent.Wire();
  const std::string body(wire.begin(), wire.end());
  EXPECT_EQ(body.find("longer-secret"), std::string::npos) << "no clear text leaves";
  EXPECT_EQ(entry().account.state, ACCOUNT_WAITING_FOR_SERVER);

  LIST update;
  Tangler_AddIntField(&update.list, FIELD_RESULT, static_cast<int32_t>(TANGLER_RESULT_SUCCESS), 0);
  Tangler_AddMessageField(&update.list, FIELD_SPORTS_ID, 900, 0);
  Tangler_AddStringField(&update.list, FIELD_NEWPASSWORD, "longer-secret", 0);
  session.Deliver(15, update);
  EXPECT_EQ(entry().account.state, ACCOUNT_VALID);
  EXPECT_EQ(std::string(entry().password), "longer-secret");
  EXPECT_EQ(entry().account.GetStringField(FIELD_NEWPASSWORD), nullptr);
}

TEST_F(Accounts, MessagesWithoutABusyEntryOrOfUnknownKindsChangeNothing) {
  for (uint8_t kind : {1, 4, 6, 7, 14, 15, 0, 2, 3, 5, 12, 13, 17, 200}) {
    SCOPED_TRACE(kind);
    LIST body;
    Tangler_AddIntField(&body.list, FIELD_RESULT, static_cast<int32_t>(TANGLER_RESULT_SUCCESS), 0);
    session.Deliver(kind, body);
    EXPECT_EQ(entry().account.state, ACCOUNT_OFFLINE);
    EXPECT_TRUE(session.sent.empty());
  }
  // A body that does not read whole: the settings stay as they were.
  LIST settings;
  Tangler_AddF32Field(&settings.list, 0x1234u, 2.5f, 0);
  session.Deliver(16, settings);
  std::vector<uint8_t> broken = settings.Wire();
  broken[4] ^= 0xFF;  // the entry's tag
  const CONTROL_MESSAGE m{static_cast<uint32_t>(broken.size() - 9), broken.data(), 0, 2, 16, 1, 0, 0, 0};
  session.handler(&m, session.handler_argument);
  EXPECT_EQ(Tangler_GetServerSetting(0x1234u), 2.5f);
}

TEST_F(Accounts, TheOnlineConfigurationIsTheReceivedSettingsSixtyFourBitValues) {
  constexpr uint32_t kSwitch = 0xfa004ac9u;
  EXPECT_EQ(Tangler_GetConfigValue(kSwitch), 0u) << "nothing received";
  LIST settings;
  Tangler_AddMessageField(&settings.list, kSwitch, 0x1'0000'0002ull, 0);
  Tangler_AddF32Field(&settings.list, 0x1234u, 2.5f, 0);
  Tangler_AddIntField(&settings.list, 0x5678u, 7, 0);
  session.Deliver(16, settings);
  EXPECT_EQ(Tangler_GetConfigValue(kSwitch), 0x1'0000'0002ull) << "all 64 bits";
  EXPECT_EQ(Tangler_GetConfigValue(0x1234u), 0u) << "a value of another kind";
  EXPECT_EQ(Tangler_GetConfigValue(0x5678u), 0u);
  EXPECT_EQ(Tangler_GetConfigValue(0x9abcu), 0u) << "absent";
  // A later list replaces the whole configuration.
  LIST later;
  Tangler_AddF32Field(&later.list, 0x1234u, 1.0f, 0);
  session.Deliver(16, later);
  EXPECT_EQ(Tangler_GetConfigValue(kSwitch), 0u);
}

TEST_F(Accounts, ServerSettingsAreReplacedWholeWhileAnotherThreadReadsThem) {
  std::atomic<int> stop{0}, torn{0}, reads{0};
  std::thread reader([&] {
    while (!stop.load()) {
      const float a = Tangler_GetServerSetting(0x100u);
      if (a != 1.5f && a != 2.5f && a != 0.0f) torn.fetch_add(1);
      // Both values of one list: never one from each.
      service().lock.Enter();
      const float x = Tangler_GetServerSetting(0x100u), y = Tangler_GetServerSetting(0x200u);
      service().lock.Leave();
      if (x != 0.0f && (x == 1.5f) != (y == 10.0f)) torn.fetch_add(1);
      reads.fetch_add(1);
    }
  });
  // At least 2000 replacements, and on until the reader has looked often.
  int i = 0;
  for (; i < 2000 || (reads.load() < 200 && i < 2000000); ++i) {
    LIST settings;
    Tangler_AddF32Field(&settings.list, 0x100u, i % 2 ? 1.5f : 2.5f, 0);
    Tangler_AddF32Field(&settings.list, 0x200u, i % 2 ? 10.0f : 20.0f, 0);
    Tangler_AddBoolField(&settings.list, FIELD_OVERLAY_FLAG, 1, 0);
    session.Deliver(16, settings);
  }
  stop.store(1);
  reader.join();
  EXPECT_EQ(torn.load(), 0);
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(Tangler_IsStatusOverlayOn(), 1);
  EXPECT_EQ(Tangler_GetFloatSetting(0x100u, 9.0f), (i - 1) % 2 ? 1.5f : 2.5f) << "the session reads the same list";
  EXPECT_EQ(Tangler_GetFloatSetting(0x300u, 9.0f), 9.0f);
}

TEST_F(Accounts, PresenceIsSentOnceWhenItChanges) {
  Tangler_SetAccountPresence(1, "In a game");
  Tangler_SetAccountPresence(1, "In a game");
  g_credentials.name.clear();
  Tangler_TickAccountService(0.0f);
  Tangler_TickAccountService(0.0f);
  ASSERT_EQ(session.sent.size(), 1u);
  EXPECT_EQ(session.sent[0].kind, 13);
  LIST sent;
  sent.Read(session.sent[0].body);
  EXPECT_STREQ(Tangler_GetStringField(&sent.list, FIELD_MESSAGE_TEXT), "In a game");
  EXPECT_EQ(Tangler_InviteFriend(nullptr, u"join me"), 1) << "no session runs: nothing is sent";
  EXPECT_EQ(session.sent.size(), 1u);
}

TEST_F(Accounts, LosingTheCredentialsOfAKnownAccountLogsOutAndAResetWipesTheEntry) {
  LogIn(TANGLER_RESULT_SUCCESS);
  AccountReply(14, TANGLER_RESULT_SUCCESS);
  g_credentials.name.clear();
  Tangler_TickAccountService(0.0f);
  ASSERT_EQ(session.sent.back().kind, 3);
  EXPECT_EQ(entry().account.state, ACCOUNT_OFFLINE);
  EXPECT_EQ(entry().logged_in_id, 0u);
  g_credentials.name = "player";
  LogIn(TANGLER_RESULT_SUCCESS);
  Tangler_ResetAccountService();
  EXPECT_EQ(entry().password[0], 0);
  EXPECT_EQ(entry().account.info.count, 0u);
  for (uint8_t b : entry().account.info_data) ASSERT_EQ(b, 0);
  EXPECT_EQ(session.handler, nullptr);
}

// The whole sign-in over the control session against the test server,
// which answers the login with a challenge, checks the answer and reports
// the client's source address.
TEST(AccountSignIn, LoginChallengeAccountAndFriendsOverTheControlSession) {
  g_credentials = CREDENTIALS{};
  net_test_server::SERVER server;
  file_test::TEMP_DEFAULT_DEVICE folder("SIGNIN:");
  ASSERT_TRUE(folder.mounted);
  file_test::PutFile(folder / "tangler_win32dx.dbg", "127.0.0.1:" + std::to_string(server.Port()));
  ASSERT_TRUE(PlatformRegistry_WriteString(TANGLER_SETTINGS_KEY, "ControlKey", net_test_server::kKey));
  Tangler_SetOnlineServices(&kServices);
  Tangler_InstallAccountService();

  std::atomic<int> answer_ok{0};
  server.SetResponder([&](const MESSAGE& m, const KZSOCKETADDRESS& from) {
    std::vector<std::vector<uint8_t>> out;
    LIST in;
    in.Read(m.payload);
    LIST reply;
    if (m.kind == 1) {
      uint8_t sealed[16] = {};
      KZBLOWFISH_CONTEXT cipher;
      File_BlowfishSetKey(&cipher, "secret", 6);
      File_BlowfishEncipher(&cipher, sealed, 16, "sixteen bytes!!", 16);
      Tangler_AddBinaryField(&reply.list, FIELD_CHALLENGE, sealed, 16, 0);
      out.push_back(Frame(2, 4, reply.Wire()));
    } else if (m.kind == 4) {
      uint8_t want[16];
      KZMD5_CONTEXT md5;
      File_Md5(&md5, "sixteen bytes!!", 16, want);
      const void* got = nullptr;
      uint32_t n = 0;
      answer_ok.store(Tangler_GetBinaryFieldAndSize(&in.list, FIELD_CHALLENGE, &got, &n) && n == 16 &&
                      std::memcmp(got, want, 16) == 0);
      Tangler_AddIntField(&reply.list, FIELD_RESULT,
                          static_cast<int32_t>(answer_ok.load() ? TANGLER_RESULT_SUCCESS : "DENIED"_kzhash), 0);
      Tangler_AddMessageField(&reply.list, FIELD_USERID, 55, 0);
      Tangler_AddAddressField(&reply.list, FIELD_PUBLIC_ADDRESS, from, 0);
      out.push_back(Frame(2, 1, reply.Wire()));
    } else if (m.kind == 14) {
      Tangler_AddIntField(&reply.list, FIELD_RESULT, static_cast<int32_t>(TANGLER_RESULT_SUCCESS), 0);
      Tangler_AddMessageField(&reply.list, FIELD_SPORTS_ID, 31337, 0);
      Tangler_AddStringField(&reply.list, FIELD_ACCOUNT_NAME, "Loopback Player", 0);
      out.push_back(Frame(2, 14, reply.Wire()));
    } else if (m.kind == 8) {
      for (uint64_t id : {7, 8, 9}) {
        Tangler_AddMessageField(&reply.list, FIELD_FRIENDID, id, 1);
        Tangler_AddIntField(&reply.list, FIELD_PRESENCE_VALUE, 1, 1);
      }
      out.push_back(Frame(2, 8, reply.Wire()));
    }
    return out;
  });

  auto session = std::make_unique<KZTANGLER::PRIVATE_CONTROL_SESSION>();
  session->Init();
  for (int i = 0; i < 4000; ++i) {
    session->Update();
    KZTANGLER::USER_ACCOUNT* a = nullptr;
    if (Tangler_GetUserAccount(&a) == ACCOUNT_VALID && a->GetFriendCount() == 3) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(answer_ok.load(), 1);
  EXPECT_EQ(Tangler_GetAccountState(), ACCOUNT_VALID);
  EXPECT_EQ(Tangler_GetAccountU64(FIELD_USERID), 31337u);
  KZTANGLER::USER_ACCOUNT* a = nullptr;
  Tangler_GetUserAccount(&a);
  EXPECT_EQ(a->GetOnlineFriendCount(), 3u);
  EXPECT_EQ(session->GetPublicAddress(), server.ClientAddress());
  EXPECT_EQ(session->GetPublicAddress().address, KZSOCKET_LOOPBACK);
  EXPECT_EQ(session->GetState(), TANGLER_CONTROL_ONLINE);
  session.reset();  // the session's end resets the account service
  EXPECT_EQ(Tangler_GetAccountState(), ACCOUNT_OFFLINE);

  Tangler_SetControlClient(TANGLER_CLIENT_ACCOUNT, nullptr);
  Tangler_SetSettingReader(nullptr);
  Tangler_SetServiceSeams(nullptr);
  Tangler_SetOverlaySources(nullptr);
  Tangler_SetOnlineServices(nullptr);
}

}  // namespace
}  // namespace user_account_test

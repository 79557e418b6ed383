#include "net/account/invite_listener.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/hooks.h"
#include "net/account/user_account.h"
#include "net/fields/field_list.h"

namespace invite_listener_test {
namespace {

struct SEEN {
  std::vector<INVITE_RECORD> records;
  std::vector<int32_t> users;
};
void Record(const INVITE_RECORD* record, int32_t user_index, void* user) {
  SEEN* seen = static_cast<SEEN*>(user);
  seen->records.push_back(*record);
  seen->users.push_back(user_index);
}

int HooksNamed(KZLIBRARY::UPDATE_FUNCTION* hook) {
  struct COUNT {
    KZLIBRARY::UPDATE_FUNCTION* hook;
    int n;
  } count{hook, 0};
  KZLIBRARY::ForEachUpdateFunction(
      [](KZLIBRARY::UPDATE_FUNCTION* h, void* user) {
        COUNT* c = static_cast<COUNT*>(user);
        c->n += h == c->hook;
      },
      &count);
  return count.n;
}

class InviteListener : public ::testing::Test {
 protected:
  void SetUp() override {
    Tangler_InitFieldList(&list_, entries_, 16, data_, sizeof data_);
    KZTANGLER::PRIVATE_USER_ACCOUNT& a = Tangler_GetAccountService().entries[0].account;
    a.ClearInfo();
    Tangler_AddMessageField(&a.info, FIELD_USERID, 0x0123456789ABCDEFull, 0);
  }
  void TearDown() override {
    Tangler_GetInviteListener()->Unlink();
    Tangler_GetInviteListener()->handle = -1;
    Tangler_SetPendingInvite(nullptr);
    Tangler_GetAccountService().entries[0].account.ClearInfo();
  }
  FIELD_ENTRY entries_[16];
  uint8_t data_[256];
  FIELD_LIST list_;
};

TEST_F(InviteListener, TheRecordHoldsTheFieldsAtTheirOffsetsWithPortZero) {
  SEEN seen;
  Tangler_SetInviteListener(Tangler_GetInviteHandler(), &Record, &seen);
  Tangler_AddMessageField(&list_, FIELD_USERID, 0x1111222233334444ull, 0);
  Tangler_AddMessageField(&list_, FIELD_SESSIONID, 0x5E55105E55105E55ull, 0);
  Tangler_AddAddressField(&list_, FIELD_PRIVATE_ADDRESS, KZSOCKETADDRESS{0xC0A80105u, 3658, 7}, 0);
  Tangler_AddAddressField(&list_, FIELD_PUBLIC_ADDRESS, KZSOCKETADDRESS{0x0A000002u, 4000, 9}, 0);
  Tangler_SetPendingInvite(&list_);
  EXPECT_EQ(Tangler_GetAccountService().pending_invitation, &list_);
  Tangler_GetInviteListener()->Update();
  ASSERT_EQ(seen.records.size(), 1u);
  EXPECT_EQ(seen.users[0], 0);
  EXPECT_EQ(Tangler_GetAccountService().pending_invitation, nullptr);
  uint8_t expected[56] = {};
  auto put = [&](int at, uint64_t v, int n) { std::memcpy(expected + at, &v, n); };
  put(0, 0x0123456789ABCDEFull, 8);
  put(8, 0x1111222233334444ull, 8);
  put(24, 0x5E55105E55105E55ull, 8);
  put(32, 0xC0A80105u, 4);
  put(36, 0x0A000002u, 4);
  put(48, 1, 4);
  EXPECT_EQ(std::memcmp(&seen.records[0], expected, 56), 0);
  // The next poll finds nothing.
  Tangler_GetInviteListener()->Update();
  EXPECT_EQ(seen.records.size(), 1u);
}

TEST_F(InviteListener, EdgeCasesOfTheFieldsTheCallbackAndTheHook) {
  // No SESSIONID: session id 0, and the handler is still called.
  SEEN seen;
  Tangler_SetInviteListener(Tangler_GetInviteHandler(), &Record, &seen);
  Tangler_AddMessageField(&list_, FIELD_USERID, 5, 0);
  Tangler_SetPendingInvite(&list_);
  Tangler_GetInviteListener()->Update();
  ASSERT_EQ(seen.records.size(), 1u);
  EXPECT_EQ(seen.records[0].session.session_id, 0u);
  EXPECT_EQ(seen.records[0].inviter_id, 5u);
  EXPECT_EQ(seen.records[0].session.host.public_address, 0u);

  // No callback: the invitation is consumed all the same.
  Tangler_SetInviteListener(Tangler_GetInviteHandler(), nullptr, nullptr);
  Tangler_SetPendingInvite(&list_);
  Tangler_GetInviteListener()->Update();
  EXPECT_EQ(Tangler_GetAccountService().pending_invitation, nullptr);
  EXPECT_EQ(seen.records.size(), 1u);

  // Registered twice: one hook in the per-frame list, run by the frame.
  KZTANGLER::INVITE_LISTENER_UPDATE* hook = Tangler_GetInviteListener();
  Tangler_SetInviteListener(Tangler_GetInviteHandler(), &Record, &seen);
  Tangler_SetInviteListener(Tangler_GetInviteHandler(), &Record, &seen);
  EXPECT_EQ(hook->handle, 1);
  EXPECT_EQ(hook->handler, Tangler_GetInviteHandler());
  EXPECT_EQ(HooksNamed(hook), 1);
  Tangler_SetPendingInvite(&list_);
  KZLIBRARY::RunUpdateFunctions();
  EXPECT_EQ(seen.records.size(), 2u);

  // Not registered: the poll leaves the invitation waiting.
  hook->Unlink();
  hook->handle = -1;
  EXPECT_EQ(HooksNamed(hook), 0);
  Tangler_SetPendingInvite(&list_);
  hook->Update();
  EXPECT_EQ(Tangler_GetAccountService().pending_invitation, &list_);
}

}  // namespace
}  // namespace invite_listener_test

// User accounts and friends over the control session's channel 2: a login
// answered with a challenge, the account's fields, the friends with their
// presence, friend invitations and the server's settings, for four local
// user slots. The rest of the library reads the account of user slot 0.
//
// The password stays in the account entry: the info list's getters answer
// none for PASSWORD and NEWPASSWORD, and the buffers are wiped at reset and
// logout. The MD5 digests and the Blowfish challenge are the server's
// compatibility format, not a security promise.
#pragma once
#include <cstdint>

#include "engine/thread/thread.h"
#include "net/control/control_session.h"
#include "net/fields/field_list.h"

constexpr uint32_t TANGLER_ACCOUNT_SLOTS = 4;
constexpr uint32_t TANGLER_MAX_FRIENDS = 100;
constexpr uint32_t TANGLER_ACCOUNT_NAME_CHARS = 47;
constexpr uint32_t TANGLER_ACCOUNT_PASSWORD_CHARS = 32;
constexpr uint32_t TANGLER_ACCOUNT_REQUEST_BYTES = 4160;
constexpr uint64_t TANGLER_CLIENT_VERSION = 0xFFFFFFFFE3456B10ull;

constexpr uint32_t FIELD_PASSWORD = "PASSWORD"_kzhash;
constexpr uint32_t FIELD_NEWPASSWORD = "NEWPASSWORD"_kzhash;
constexpr uint32_t FIELD_GAMERTAG = "GAMERTAG"_kzhash;
constexpr uint32_t FIELD_USERNAME = "USERNAME"_kzhash;
constexpr uint32_t FIELD_SPORTS_ID = "SPORTS_ID"_kzhash;
constexpr uint32_t FIELD_PUBLIC_ADDRESS = "PUBLIC_ADDRESS"_kzhash;
constexpr uint32_t FIELD_PRIVATE_ADDRESS = "PRIVATE_ADDRESS"_kzhash;
constexpr uint32_t FIELD_CHALLENGE = "CHALLENGE"_kzhash;
constexpr uint32_t FIELD_FRIENDID = "FRIENDID"_kzhash;
constexpr uint32_t FIELD_TITLEID = "TITLEID"_kzhash;
constexpr uint32_t FIELD_PRESENCE = "PRESENCE"_kzhash;
constexpr uint32_t FIELD_SESSIONID = "SESSIONID"_kzhash;
constexpr uint32_t FIELD_SERVICE = "SERVICE"_kzhash;
constexpr uint32_t FIELD_VERSION = "VERSION"_kzhash;
constexpr uint32_t FIELD_ACCOUNT_NAME = 0x8bd617a5u;
constexpr uint32_t FIELD_LOGIN_BLOB = 0x8d5c645fu;
constexpr uint32_t FIELD_LOGIN_BLOB2 = 0xd1f3f3d4u;
constexpr uint32_t FIELD_PASSWORD_LENGTH = 0xa810a44cu;
constexpr uint32_t FIELD_SERVER_TIME = 0x55c05a86u;
constexpr uint32_t FIELD_PRESENCE_VALUE = 0x54c7104bu;
constexpr uint32_t FIELD_MESSAGE_TEXT = 0x89f8ce65u;
constexpr uint32_t FIELD_OVERLAY_FLAG = 0xfb4b2cc7u;
constexpr uint32_t FRIEND_GET_TITLEID = 0xf4e15d11u;
constexpr uint32_t FRIEND_GET_EXTRA = 1391310592u;
constexpr uint32_t FRIEND_GET_PRESENCE = 0x919d0679u;
constexpr uint32_t FRIEND_GET_DATA = 13983383u;
constexpr uint32_t TANGLER_RESULT_IN_PROGRESS = "IN_PROGRESS"_kzhash;
constexpr uint32_t TANGLER_RESULT_EXPIRED = "EXPIRED"_kzhash;
constexpr uint32_t TANGLER_RESULT_SUSPENDED = "SUSPENDED"_kzhash;

enum TANGLER_ACCOUNT_STATE : int32_t {
  ACCOUNT_OFFLINE = 0,
  ACCOUNT_WAITING_FOR_SERVER = 1,
  ACCOUNT_NOT_CREATED = 2,
  ACCOUNT_CREATE = 3,
  ACCOUNT_UPDATE = 4,
  ACCOUNT_LINK = 5,
  ACCOUNT_VALID = 6,
  ACCOUNT_EXPIRED = 7,
  ACCOUNT_SUSPENDED = 8,
};

enum TANGLER_LOGIN_STATE : int32_t {
  LOGIN_IDLE = 0,
  LOGIN_SENT = 1,
  LOGIN_FAILED = 2,
  LOGIN_ACCOUNT_REQUESTED = 3,
  LOGIN_ACCOUNT_KNOWN = 4,
};

namespace KZTANGLER {

class FRIEND {
 public:
  virtual ~FRIEND() = default;
  virtual const char* GetStringField(uint32_t name) const = 0;
  virtual int32_t GetIntField(uint32_t name) const = 0;
  virtual float GetF32Field(uint32_t name) const = 0;
  virtual uint64_t GetU64Field(uint32_t name) const = 0;
  virtual int32_t GetBoolField(uint32_t name) const = 0;
  virtual const void* GetBinaryField(uint32_t name) const = 0;
  virtual int GetBinaryFieldAndSize(uint32_t name, const void** bytes, uint32_t* length) const = 0;
  virtual uint64_t Get64BitField(uint32_t name) const = 0;
  virtual KZSOCKETADDRESS GetAddressField(uint32_t name) const = 0;
  virtual int IsOnline() const = 0;
};

class PRIVATE_FRIEND final : public FRIEND {
 public:
  const char* GetStringField(uint32_t name) const override;
  int32_t GetIntField(uint32_t) const override { return 0; }
  float GetF32Field(uint32_t) const override { return 0.0f; }
  uint64_t GetU64Field(uint32_t name) const override;
  int32_t GetBoolField(uint32_t) const override { return 0; }
  const void* GetBinaryField(uint32_t name) const override;
  int GetBinaryFieldAndSize(uint32_t name, const void** bytes, uint32_t* length) const override;
  uint64_t Get64BitField(uint32_t) const override { return 0; }
  KZSOCKETADDRESS GetAddressField(uint32_t) const override { return KZSOCKETADDRESS{}; }
  int IsOnline() const override { return presence & 1u; }

  uint64_t user_id = 0;
  uint64_t title_id = 0;
  uint64_t extra = 0;
  uint32_t presence = 0;
  char name[48] = {};
  char presence_text[45] = {};
  uint8_t data[48] = {};
};

class USER_ACCOUNT {
 public:
  virtual ~USER_ACCOUNT() = default;
  virtual const char* GetStringField(uint32_t name) const = 0;
  virtual int32_t GetIntField(uint32_t name) const = 0;
  virtual float GetF32Field(uint32_t name) const = 0;
  virtual uint64_t GetU64Field(uint32_t name) const = 0;
  virtual int32_t GetBoolField(uint32_t name) const = 0;
  virtual const void* GetBinaryField(uint32_t name) const = 0;
  virtual uint64_t Get64BitField(uint32_t name) const = 0;
  virtual KZSOCKETADDRESS GetAddressField(uint32_t name) const = 0;
  virtual int GetBinaryFieldAndSize(uint32_t name, const void** bytes, uint32_t* length) const = 0;
  virtual uint32_t GetFriendCount() const = 0;
  virtual uint32_t GetOnlineFriendCount() const = 0;
  virtual const FRIEND* GetFriend(uint32_t index) const = 0;
  virtual const FRIEND* GetOnlineFriend(uint32_t n) const = 0;
  virtual int32_t GetState() const = 0;
  virtual void RequestFriends() = 0;
  virtual int CreateAccount(const FIELD_LIST* fields) = 0;
  virtual int UpdateAccount(const FIELD_LIST* fields) = 0;
  virtual int LinkAccount(const FIELD_LIST* fields) = 0;
  virtual void SetPresence(uint32_t value, const char* text) = 0;
};

class PRIVATE_USER_ACCOUNT final : public USER_ACCOUNT {
 public:
  PRIVATE_USER_ACCOUNT();
  PRIVATE_USER_ACCOUNT(const PRIVATE_USER_ACCOUNT&) = delete;
  PRIVATE_USER_ACCOUNT& operator=(const PRIVATE_USER_ACCOUNT&) = delete;

  const char* GetStringField(uint32_t name) const override;
  int32_t GetIntField(uint32_t name) const override;
  float GetF32Field(uint32_t name) const override;
  uint64_t GetU64Field(uint32_t name) const override;
  int32_t GetBoolField(uint32_t name) const override;
  const void* GetBinaryField(uint32_t name) const override;
  uint64_t Get64BitField(uint32_t name) const override;
  KZSOCKETADDRESS GetAddressField(uint32_t name) const override;
  int GetBinaryFieldAndSize(uint32_t name, const void** bytes, uint32_t* length) const override;
  uint32_t GetFriendCount() const override { return friend_count; }
  uint32_t GetOnlineFriendCount() const override;
  const FRIEND* GetFriend(uint32_t index) const override;
  const FRIEND* GetOnlineFriend(uint32_t n) const override;
  int32_t GetState() const override { return state; }
  void RequestFriends() override;
  int CreateAccount(const FIELD_LIST* fields) override;
  int UpdateAccount(const FIELD_LIST* fields) override;
  int LinkAccount(const FIELD_LIST* fields) override;
  void SetPresence(uint32_t value, const char* text) override;

  // Empties the info list (wiping its data area) and the friends.
  void ClearInfo();

  int32_t state = ACCOUNT_OFFLINE;
  FIELD_LIST info;
  FIELD_LIST request;
  int32_t presence_changed = 0;
  uint32_t presence = 0;
  char presence_text[128] = {};
  uint32_t friend_count = 0;
  PRIVATE_FRIEND friends[TANGLER_MAX_FRIENDS];

  FIELD_ENTRY info_entries[32];
  uint8_t info_data[1024];
  FIELD_ENTRY request_entries[32];
  uint8_t request_data[1024];

 private:
  int StartRequest(const FIELD_LIST* fields, int32_t next_state);
};

struct USER_ACCOUNT_ENTRY {
  PRIVATE_USER_ACCOUNT account;
  int32_t user_index = 0;
  char user_name[TANGLER_ACCOUNT_NAME_CHARS + 1] = {};
  char password[TANGLER_ACCOUNT_PASSWORD_CHARS + 1] = {};
  uint64_t credential_id = 0;
  uint8_t login_blob[1024] = {};
  uint32_t login_blob_length = 0;
  uint8_t login_blob2[256] = {};
  uint32_t login_blob2_length = 0;
  uint64_t logged_in_id = 0;
  uint64_t login_credential_id = 0;  // the credential id the login was sent with
  int32_t login_state = LOGIN_IDLE;
  int32_t credentials_present = 0;
  int32_t login_succeeded = 0;

  // Puts the account's own fields back: "GAMERTAG", PASSWORD and "USERID".
  void AddOwnFields();
  void Wipe();
};

class PRIVATE_USER_ACCOUNT_SERVICE {
 public:
  PRIVATE_USER_ACCOUNT_SERVICE();
  ~PRIVATE_USER_ACCOUNT_SERVICE();
  PRIVATE_USER_ACCOUNT_SERVICE(const PRIVATE_USER_ACCOUNT_SERVICE&) = delete;
  PRIVATE_USER_ACCOUNT_SERVICE& operator=(const PRIVATE_USER_ACCOUNT_SERVICE&) = delete;

  void Attach(CONTROL_SESSION* session);
  void Reset();
  void Update();
  static int OnMessage(const CONTROL_MESSAGE* message, void* service);
  void HandleMessage(const CONTROL_MESSAGE* message);
  // Serialises the list and sends it on channel 2; 1 when queued.
  int Send(uint8_t kind, const FIELD_LIST* list);
  int SendUserId(uint8_t kind, uint64_t id);

  UTIL_LOCK lock;
  int32_t invitation_flag = 0;
  FIELD_LIST invitation;
  const FIELD_LIST* pending_invitation = nullptr;
  FIELD_LIST settings;
  FIELD_LIST reply;
  USER_ACCOUNT_ENTRY entries[TANGLER_ACCOUNT_SLOTS];
  CONTROL_SESSION* channel = nullptr;
  USER_ACCOUNT_ENTRY* busy = nullptr;
  int32_t overlay_flag = 0;

  FIELD_ENTRY invitation_entries[128];
  uint8_t invitation_data[1024];
  FIELD_ENTRY settings_entries[128];
  uint8_t settings_data[1024];
  FIELD_ENTRY reply_entries[128];
  uint8_t reply_data[1024];

 private:
  void OnLoginReply();
  void OnChallenge(const FIELD_LIST* list);
  void OnAccountReply();
  void OnUpdateReply();
  void OnFriends();
  void TakeNameAndPassword(USER_ACCOUNT_ENTRY* e);
};

}  // namespace KZTANGLER

KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& Tangler_GetAccountService();
void Tangler_ResetAccountService();
void Tangler_TickAccountService(float elapsed_seconds);
void Tangler_PickUpCredentials();
// Installs the service as the control session's account client and its
// settings as the library's setting reader.
void Tangler_InstallAccountService();

// The request list from the caller's fields and the account's info list.
void Tangler_BuildAccountRequest(FIELD_LIST* request, const FIELD_LIST* fields, const FIELD_LIST* info);
// Reads a reply into the info list and adds the entry's own fields.
int Tangler_ReadAccountReply(KZTANGLER::USER_ACCOUNT_ENTRY* entry, void* body, uint32_t length);
const char* Tangler_GetAccountStateName(int32_t state);

// The account of user slot 0.
int32_t Tangler_GetUserAccount(KZTANGLER::USER_ACCOUNT** account);
int32_t Tangler_GetAccountState();
const char* Tangler_GetAccountString(uint32_t name);
uint64_t Tangler_GetAccountU64(uint32_t name);
int32_t Tangler_GetAccountBool(uint32_t name);
void Tangler_SetAccountPresence(uint32_t value, const char* text);
int Tangler_CreateAccount(const FIELD_LIST* fields);
int Tangler_UpdateAccount(const FIELD_LIST* fields);
int Tangler_PrepareAccountRequest(const FIELD_LIST* fields);
// "USERID" of the account in a user slot, 0 when none.
uint64_t Tangler_GetAccountUserIdOfSlot(int32_t slot);

// The server settings (kind 16), 0 when absent; safe from any thread.
float Tangler_GetServerSetting(uint32_t name);
uint64_t Tangler_GetServerSettingU64(uint32_t name);
int32_t Tangler_GetServerSettingBool(uint32_t name);
int32_t Tangler_IsStatusOverlayOn();

// 1 without sending unless the party or the game session runs and uses
// presence (the party first); 0 after sending (kind 12).
int Tangler_InviteFriend(const KZTANGLER::FRIEND* friend_record, const char16_t* text);

#include "net/account/user_account.h"

#include <cstring>
#include <new>

#include "engine/core/system.h"
#include "engine/crypto/blowfish.h"
#include "engine/crypto/digest.h"
#include "net/control/status_overlay.h"
#include "net/discovery/service_discovery.h"
#include "net/log/tangler_log.h"
#include "net/service/service.h"
#include "net/session/game_session.h"
#include "net/session/party_session.h"

namespace account_local {

// The payload is copied here before it is read: the field reader turns
// texts in place and the descriptor's bytes are the session's.
uint8_t body[TANGLER_CONTROL_BUFFER_BYTES];


void CopyText(char* to, uint32_t capacity, const char* from) {
  uint32_t n = 0;
  if (from)
    for (; n + 1 < capacity && from[n]; ++n) to[n] = from[n];
  std::memset(to + n, 0, capacity - n);
}

bool IsSecret(uint32_t name) { return name == FIELD_PASSWORD || name == FIELD_NEWPASSWORD; }

const TANGLER_ONLINE_SERVICES& Services() { return Tangler_GetOnlineServices(); }

void StoreCredentials(const char* name, const char* password) {
  if (Services().store_credentials) Services().store_credentials(0, name, password);
}

}  // namespace account_local

const char* Tangler_GetAccountStateName(int32_t state) {
  static const char* const NAMES[] = {"OFFLINE",        "WAITING_FOR_SERVER", "ACCOUNT_NOT_CREATED",
                                      "ACCOUNT_CREATE", "ACCOUNT_UPDATE",     "ACCOUNT_LINK",
                                      "ACCOUNT_VALID",  "ACCOUNT_EXPIRED",    "ACCOUNT_SUSPENDED"};
  return state >= 0 && state <= ACCOUNT_SUSPENDED ? NAMES[state] : "OFFLINE";
}

namespace KZTANGLER {

const char* PRIVATE_FRIEND::GetStringField(uint32_t field) const {
  if (field == FIELD_GAMERTAG) return name;
  if (field == FIELD_PRESENCE) return presence_text;
  return "";
}

uint64_t PRIVATE_FRIEND::GetU64Field(uint32_t field) const {
  if (field == FIELD_USERID) return user_id;
  if (field == FRIEND_GET_TITLEID) return title_id;
  if (field == FRIEND_GET_EXTRA) return extra;
  if (field == FRIEND_GET_PRESENCE) return presence;
  return 0;
}

const void* PRIVATE_FRIEND::GetBinaryField(uint32_t field) const { return field == FRIEND_GET_DATA ? data : nullptr; }

int PRIVATE_FRIEND::GetBinaryFieldAndSize(uint32_t field, const void** bytes, uint32_t* length) const {
  if (field != FRIEND_GET_DATA) return 0;
  if (bytes) *bytes = data;
  if (length) *length = sizeof data;
  return 1;
}

PRIVATE_USER_ACCOUNT::PRIVATE_USER_ACCOUNT() {
  Tangler_InitFieldList(&info, info_entries, 32, info_data, sizeof info_data);
  Tangler_InitFieldList(&request, request_entries, 32, request_data, sizeof request_data);
}

// The getters read the info list as the field-list getters do, except that
// the passwords kept there never come out.
const char* PRIVATE_USER_ACCOUNT::GetStringField(uint32_t name) const {
  return account_local::IsSecret(name) ? nullptr : Tangler_GetStringField(&info, name);
}
int32_t PRIVATE_USER_ACCOUNT::GetIntField(uint32_t name) const { return Tangler_GetIntField(&info, name); }
float PRIVATE_USER_ACCOUNT::GetF32Field(uint32_t name) const { return Tangler_GetF32Field(&info, name); }
uint64_t PRIVATE_USER_ACCOUNT::GetU64Field(uint32_t name) const { return Tangler_GetU64Field(&info, name); }
int32_t PRIVATE_USER_ACCOUNT::GetBoolField(uint32_t name) const { return Tangler_GetBoolField(&info, name); }
const void* PRIVATE_USER_ACCOUNT::GetBinaryField(uint32_t name) const {
  return account_local::IsSecret(name) ? nullptr : Tangler_GetBinaryField(&info, name);
}
uint64_t PRIVATE_USER_ACCOUNT::Get64BitField(uint32_t name) const { return Tangler_Get64BitField(&info, name); }
KZSOCKETADDRESS PRIVATE_USER_ACCOUNT::GetAddressField(uint32_t name) const {
  return Tangler_GetAddressField(&info, name);
}
int PRIVATE_USER_ACCOUNT::GetBinaryFieldAndSize(uint32_t name, const void** bytes, uint32_t* length) const {
  if (account_local::IsSecret(name)) return 0;
  return Tangler_GetBinaryFieldAndSize(&info, name, bytes, length);
}

uint32_t PRIVATE_USER_ACCOUNT::GetOnlineFriendCount() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < friend_count; ++i) n += friends[i].IsOnline() ? 1 : 0;
  return n;
}

const FRIEND* PRIVATE_USER_ACCOUNT::GetFriend(uint32_t index) const {
  return index < friend_count ? &friends[index] : nullptr;
}

const FRIEND* PRIVATE_USER_ACCOUNT::GetOnlineFriend(uint32_t n) const {
  for (uint32_t i = 0; i < friend_count; ++i)
    if (friends[i].IsOnline() && n-- == 0) return &friends[i];
  return nullptr;
}

void PRIVATE_USER_ACCOUNT::RequestFriends() {
  PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.SendUserId(8, s.entries[0].logged_in_id);
}

int PRIVATE_USER_ACCOUNT::StartRequest(const FIELD_LIST* fields, int32_t next_state) {
  Tangler_BuildAccountRequest(&request, fields, &info);
  Tangler_AddIntField(&info, FIELD_RESULT, static_cast<int32_t>(TANGLER_RESULT_IN_PROGRESS), 0);
  state = next_state;
  return 1;
}

int PRIVATE_USER_ACCOUNT::CreateAccount(const FIELD_LIST* fields) {
  if (state != ACCOUNT_OFFLINE && state != ACCOUNT_NOT_CREATED && state != ACCOUNT_EXPIRED) return 0;
  return StartRequest(fields, ACCOUNT_CREATE);
}
int PRIVATE_USER_ACCOUNT::LinkAccount(const FIELD_LIST* fields) {
  if (state != ACCOUNT_OFFLINE && state != ACCOUNT_NOT_CREATED && state != ACCOUNT_EXPIRED) return 0;
  return StartRequest(fields, ACCOUNT_LINK);
}
int PRIVATE_USER_ACCOUNT::UpdateAccount(const FIELD_LIST* fields) {
  if (state != ACCOUNT_VALID) return 0;
  return StartRequest(fields, ACCOUNT_UPDATE);
}

void PRIVATE_USER_ACCOUNT::SetPresence(uint32_t value, const char* text) {
  char cut[sizeof presence_text];
  account_local::CopyText(cut, sizeof cut, text);
  if (value == presence && std::strcmp(cut, presence_text) == 0) return;
  presence = value;
  std::memcpy(presence_text, cut, sizeof cut);
  presence_changed = 1;
}

void PRIVATE_USER_ACCOUNT::ClearInfo() {
  Tangler_ClearFieldList(&info);
  std::memset(info_data, 0, sizeof info_data);
  friend_count = 0;
}

void USER_ACCOUNT_ENTRY::AddOwnFields() {
  Tangler_AddStringField(&account.info, FIELD_GAMERTAG, user_name, 0);
  Tangler_AddStringField(&account.info, FIELD_PASSWORD, password, 0);
  Tangler_AddMessageField(&account.info, FIELD_USERID, logged_in_id, 0);
}

void USER_ACCOUNT_ENTRY::Wipe() {
  account.state = ACCOUNT_OFFLINE;
  account.ClearInfo();
  Tangler_ClearFieldList(&account.request);
  std::memset(account.request_data, 0, sizeof account.request_data);
  std::memset(password, 0, sizeof password);
  std::memset(login_blob, 0, sizeof login_blob);
  std::memset(login_blob2, 0, sizeof login_blob2);
  login_blob_length = login_blob2_length = 0;
  logged_in_id = credential_id = 0;
  login_state = LOGIN_IDLE;
  login_succeeded = 0;
}

PRIVATE_USER_ACCOUNT_SERVICE::PRIVATE_USER_ACCOUNT_SERVICE() {
  lock.Init();
  Tangler_InitFieldList(&invitation, invitation_entries, 128, invitation_data, sizeof invitation_data);
  Tangler_InitFieldList(&settings, settings_entries, 128, settings_data, sizeof settings_data);
  Tangler_InitFieldList(&reply, reply_entries, 128, reply_data, sizeof reply_data);
  for (uint32_t i = 0; i < TANGLER_ACCOUNT_SLOTS; ++i) entries[i].user_index = static_cast<int32_t>(i);
}

PRIVATE_USER_ACCOUNT_SERVICE::~PRIVATE_USER_ACCOUNT_SERVICE() {
  for (USER_ACCOUNT_ENTRY& e : entries) e.Wipe();
  lock.Destroy();
}

void PRIVATE_USER_ACCOUNT_SERVICE::Attach(CONTROL_SESSION* session) {
  channel = session;
  if (session) session->SetHandler(2, &PRIVATE_USER_ACCOUNT_SERVICE::OnMessage, this);
  for (uint32_t i = 0; i < TANGLER_ACCOUNT_SLOTS; ++i) entries[i].user_index = static_cast<int32_t>(i);
}

void PRIVATE_USER_ACCOUNT_SERVICE::Reset() {
  if (channel) channel->SetHandler(2, nullptr, nullptr);
  channel = nullptr;
  busy = nullptr;
  for (USER_ACCOUNT_ENTRY& e : entries) e.Wipe();
}

int PRIVATE_USER_ACCOUNT_SERVICE::Send(uint8_t kind, const FIELD_LIST* list) {
  if (!channel) return 0;
  static uint8_t wire[TANGLER_ACCOUNT_REQUEST_BYTES];
  const uint32_t n = Tangler_WriteFieldList(list, wire, sizeof wire);
  const int sent = n ? channel->SendMessage(2, kind, 0, 0, wire, n) : 0;
  std::memset(wire, 0, n);  // a login or request body may hold digests
  return sent;
}

int PRIVATE_USER_ACCOUNT_SERVICE::SendUserId(uint8_t kind, uint64_t id) {
  FIELD_ENTRY e[2];
  FIELD_LIST list;
  Tangler_InitFieldList(&list, e, 2, nullptr, 0);
  Tangler_AddMessageField(&list, FIELD_USERID, id, 0);
  return Send(kind, &list);
}

void PRIVATE_USER_ACCOUNT_SERVICE::Update() {
  if (!channel) return;
  for (USER_ACCOUNT_ENTRY& e : entries) {
    PRIVATE_USER_ACCOUNT& a = e.account;
    if (a.presence_changed) {
      a.presence_changed = 0;
      FIELD_ENTRY fe[4];
      uint8_t data[160];
      FIELD_LIST list;
      Tangler_InitFieldList(&list, fe, 4, data, sizeof data);
      Tangler_AddMessageField(&list, FIELD_USERID, e.logged_in_id, 0);
      Tangler_AddMessageField(&list, FIELD_PRESENCE_VALUE, a.presence, 0);
      Tangler_AddStringField(&list, FIELD_MESSAGE_TEXT, a.presence_text, 0);
      Send(13, &list);
    }
    if (busy && busy != &e) return;
    switch (e.login_state) {
      case LOGIN_IDLE:
        if (e.credentials_present) {
          busy = &e;
          e.logged_in_id = e.credential_id;
          e.login_credential_id = e.credential_id;
          a.ClearInfo();
          e.AddOwnFields();
          a.state = ACCOUNT_WAITING_FOR_SERVER;
          e.login_state = LOGIN_SENT;
          FIELD_ENTRY fe[8];
          static uint8_t data[1536];
          FIELD_LIST login;
          Tangler_InitFieldList(&login, fe, 8, data, sizeof data);
          char name[64];
          account_local::CopyText(name, sizeof name, e.user_name);
          Tangler_AddMessageField(&login, FIELD_USERID, e.credential_id, 0);
          Tangler_AddAddressField(&login, FIELD_PRIVATE_ADDRESS, channel->GetPrivateAddress(), 0);
          Tangler_AddStringField(&login, FIELD_USERNAME, name, 0);
          Tangler_AddMessageField(&login, FIELD_VERSION, TANGLER_CLIENT_VERSION, 0);
          if (e.login_blob_length) Tangler_AddBinaryField(&login, FIELD_LOGIN_BLOB, e.login_blob, e.login_blob_length, 0);
          if (e.login_blob2_length)
            Tangler_AddBinaryField(&login, FIELD_LOGIN_BLOB2, e.login_blob2, e.login_blob2_length, 0);
          Send(1, &login);
        } else {
          a.ClearInfo();
        }
        break;
      case LOGIN_FAILED:
        if (e.credentials_present && e.credential_id != e.logged_in_id) e.login_state = LOGIN_IDLE;
        break;
      case LOGIN_ACCOUNT_KNOWN:
        if (!e.credentials_present || (e.credential_id && e.credential_id != e.login_credential_id)) {
          a.ClearInfo();
          a.state = ACCOUNT_OFFLINE;
          if (busy == &e) busy = nullptr;
          e.login_state = LOGIN_IDLE;
          SendUserId(3, e.logged_in_id);
          e.logged_in_id = 0;
        }
        break;
      default:
        break;
    }
    const uint8_t kind = a.state == ACCOUNT_CREATE ? 7 : a.state == ACCOUNT_UPDATE ? 15 : a.state == ACCOUNT_LINK ? 6 : 0;
    if (kind) {
      Send(kind, &a.request);
      e.login_state = LOGIN_ACCOUNT_REQUESTED;
      a.state = ACCOUNT_WAITING_FOR_SERVER;
      busy = &e;
    }
  }
}

int PRIVATE_USER_ACCOUNT_SERVICE::OnMessage(const CONTROL_MESSAGE* message, void* service) {
  static_cast<PRIVATE_USER_ACCOUNT_SERVICE*>(service)->HandleMessage(message);
  return 0;
}

void PRIVATE_USER_ACCOUNT_SERVICE::HandleMessage(const CONTROL_MESSAGE* m) {
  const uint8_t kind = m->kind;
  const bool needs_busy = kind == 1 || kind == 4 || kind == 6 || kind == 7 || kind == 14 || kind == 15;
  const bool known = needs_busy || kind == 8 || kind == 9 || kind == 10 || kind == 11 || kind == 16;
  if (!known || (needs_busy && !busy)) return;
  if (kind == 9 || kind == 10) {
    entries[0].account.RequestFriends();
    return;
  }
  // Every other kind carries a field list: a body that does not read whole
  // changes nothing.
  if (m->length > sizeof account_local::body) return;
  std::memcpy(account_local::body, m->payload, m->length);
  Tangler_ClearFieldList(&reply);
  if (!Tangler_ReadFieldList(&reply, account_local::body, m->length)) {
    Tangler_ClearFieldList(&reply);
    return;
  }
  switch (kind) {
    case 1: OnLoginReply(); break;
    case 4: OnChallenge(&reply); break;
    case 6:
    case 7:
    case 14: OnAccountReply(); break;
    case 15: OnUpdateReply(); break;
    case 8: OnFriends(); break;
    case 11:
      lock.Enter();
      Tangler_ClearFieldList(&invitation);
      Tangler_AppendFieldList(&invitation, &reply, 1);
      invitation_flag = 1;
      lock.Leave();
      break;
    case 16:
      lock.Enter();
      Tangler_ClearFieldList(&settings);
      Tangler_AppendFieldList(&settings, &reply, 1);
      lock.Leave();
      Tangler_ApplyLogSettings(&settings);
      if (Tangler_GetFieldType(&settings, FIELD_OVERLAY_FLAG) == FIELD_TAG_BOOL)
        overlay_flag = Tangler_GetBoolField(&settings, FIELD_OVERLAY_FLAG) ? 1 : 0;
      break;
    default: break;
  }
  std::memset(reply_data, 0, sizeof reply_data);
  Tangler_ClearFieldList(&reply);
}

void PRIVATE_USER_ACCOUNT_SERVICE::OnLoginReply() {
  USER_ACCOUNT_ENTRY* e = busy;
  const uint64_t id = Tangler_GetU64Field(&reply, FIELD_USERID);
  if (id) e->logged_in_id = id;
  if (Tangler_GetFieldType(&reply, FIELD_PUBLIC_ADDRESS) == FIELD_TAG_ADDRESS && channel)
    channel->SetPublicAddress(Tangler_GetAddressField(&reply, FIELD_PUBLIC_ADDRESS));
  const uint64_t when = Tangler_Get64BitField(&reply, FIELD_SERVER_TIME);
  if (when && Util_GetSystem()) Util_GetSystem()->clock = static_cast<KZDATETIME>(when);
  const uint32_t result = static_cast<uint32_t>(Tangler_GetIntField(&reply, FIELD_RESULT));
  if (result == TANGLER_RESULT_SUCCESS) {
    e->login_succeeded = 1;
    e->login_state = LOGIN_ACCOUNT_REQUESTED;
    FIELD_ENTRY fe[2];
    uint8_t data[64];
    FIELD_LIST list;
    Tangler_InitFieldList(&list, fe, 2, data, sizeof data);
    Tangler_AddMessageField(&list, FIELD_USERID, e->logged_in_id, 0);
    Tangler_AddStringField(&list, FIELD_ACCOUNT_NAME, e->user_name, 0);
    Send(14, &list);
  } else {
    e->login_state = LOGIN_FAILED;
    Tangler_AddIntField(&e->account.info, FIELD_RESULT, static_cast<int32_t>(result), 0);
    e->logged_in_id = 0xFFFFFFFFu;
    e->credential_id = 0;
    account_local::StoreCredentials(nullptr, nullptr);
    busy = nullptr;
    if (e->account.state == ACCOUNT_WAITING_FOR_SERVER) e->account.state = ACCOUNT_NOT_CREATED;
  }
  for (uint32_t i = 0; i < reply.count; ++i) {
    const FIELD_ENTRY& f = reply.entries[i];
    if (f.name == FIELD_SERVICE && f.tag == FIELD_TAG_INT) Tangler_CacheService(f.value.words[0]);
  }
}

void PRIVATE_USER_ACCOUNT_SERVICE::OnChallenge(const FIELD_LIST* list) {
  USER_ACCOUNT_ENTRY* e = busy;
  uint8_t answer[KZMD5_DIGEST_SIZE] = {};
  const FIELD_ENTRY* first = list->count ? &list->entries[0] : nullptr;
  const void* bytes = nullptr;
  uint32_t length = 0;
  const char* key = nullptr;
  // Only a well-formed challenge is answered from the password; any other
  // gets 16 zero bytes.
  if (first && first->name == FIELD_CHALLENGE && first->tag == FIELD_TAG_BINARY &&
      Tangler_GetBinaryFieldAndSize(list, FIELD_CHALLENGE, &bytes, &length) && length <= 128 && length % 8 == 0) {
    key = Tangler_GetStringField(&e->account.info, FIELD_PASSWORD);
    if (!key || !key[0]) key = e->password;
  }
  if (key && key[0]) {
    uint8_t copy[128];
    std::memcpy(copy, bytes, length);
    KZBLOWFISH_CONTEXT cipher;
    File_BlowfishSetKey(&cipher, key, std::strlen(key));
    File_BlowfishDecipher(&cipher, copy, copy, length);
    KZMD5_CONTEXT md5;
    File_Md5(&md5, copy, length, answer);
    std::memset(copy, 0, sizeof copy);
    std::memset(&cipher, 0, sizeof cipher);
  }
  FIELD_ENTRY fe[1];
  uint8_t data[32];
  FIELD_LIST out;
  Tangler_InitFieldList(&out, fe, 1, data, sizeof data);
  Tangler_AddBinaryField(&out, FIELD_CHALLENGE, answer, sizeof answer, 0);
  Send(4, &out);
}

void PRIVATE_USER_ACCOUNT_SERVICE::TakeNameAndPassword(USER_ACCOUNT_ENTRY* e) {
  const char* name = Tangler_GetStringField(&e->account.info, FIELD_ACCOUNT_NAME);
  if (name) account_local::CopyText(e->user_name, sizeof e->user_name, name);
  const char* fresh = Tangler_GetStringField(&e->account.info, FIELD_NEWPASSWORD);
  if (fresh) account_local::CopyText(e->password, sizeof e->password, fresh);
  Tangler_RemoveField(&e->account.info, FIELD_NEWPASSWORD);
  account_local::StoreCredentials(e->user_name, e->password);
  e->logged_in_id = Tangler_GetU64Field(&e->account.info, FIELD_SPORTS_ID);
}

void PRIVATE_USER_ACCOUNT_SERVICE::OnAccountReply() {
  USER_ACCOUNT_ENTRY* e = busy;
  busy = nullptr;
  PRIVATE_USER_ACCOUNT& a = e->account;
  a.ClearInfo();
  a.state = ACCOUNT_OFFLINE;
  Tangler_AppendFieldList(&a.info, &reply, 1);
  e->AddOwnFields();
  const uint32_t result = static_cast<uint32_t>(Tangler_GetIntField(&reply, FIELD_RESULT));
  if (result == TANGLER_RESULT_SUCCESS) {
    a.state = ACCOUNT_VALID;
    TakeNameAndPassword(e);
  } else if (result == TANGLER_RESULT_EXPIRED) {
    a.state = ACCOUNT_EXPIRED;
  } else if (result == TANGLER_RESULT_SUSPENDED) {
    a.state = ACCOUNT_SUSPENDED;
  } else {
    a.state = ACCOUNT_NOT_CREATED;
  }
  e->AddOwnFields();
  if (e->login_succeeded) {
    e->login_state = LOGIN_ACCOUNT_KNOWN;
    SendUserId(8, e->logged_in_id);
  } else {
    e->login_state = LOGIN_IDLE;
  }
}

void PRIVATE_USER_ACCOUNT_SERVICE::OnUpdateReply() {
  USER_ACCOUNT_ENTRY* e = busy;
  busy = nullptr;
  PRIVATE_USER_ACCOUNT& a = e->account;
  const int32_t result = Tangler_GetIntField(&reply, FIELD_RESULT);
  if (static_cast<uint32_t>(result) == TANGLER_RESULT_SUCCESS) {
    a.ClearInfo();
    Tangler_AppendFieldList(&a.info, &reply, 1);
    e->AddOwnFields();
  }
  Tangler_AddIntField(&a.info, FIELD_RESULT, result, 0);
  TakeNameAndPassword(e);
  e->AddOwnFields();
  a.state = ACCOUNT_VALID;
  e->login_state = LOGIN_ACCOUNT_KNOWN;
}

void PRIVATE_USER_ACCOUNT_SERVICE::OnFriends() {
  PRIVATE_USER_ACCOUNT& a = entries[0].account;
  a.friend_count = 0;
  PRIVATE_FRIEND* current = nullptr;
  for (uint32_t i = 0; i < reply.count; ++i) {
    const FIELD_ENTRY& f = reply.entries[i];
    const uint32_t name = f.name == FIELD_USERNAME ? FIELD_GAMERTAG : f.name;
    const uint64_t wide = uint64_t{f.value.words[0]} | (uint64_t{f.value.words[1]} << 32);
    const bool text = f.tag == FIELD_TAG_STRING;
    const char* bytes = text ? reinterpret_cast<const char*>(reply.data_start + f.value.words[0]) : nullptr;
    if (name == FIELD_FRIENDID) {
      if (a.friend_count < TANGLER_MAX_FRIENDS) {
        current = &a.friends[a.friend_count++];
        *current = PRIVATE_FRIEND{};
        current->user_id = wide;
      } else {
        current = nullptr;
      }
    } else if (!current) {
      continue;
    } else if (name == FIELD_TITLEID) {
      current->title_id = wide;
    } else if (name == FIELD_GAMERTAG && text) {
      account_local::CopyText(current->name, sizeof current->name, bytes);
    } else if (name == FIELD_PRESENCE && text) {
      account_local::CopyText(current->presence_text, sizeof current->presence_text, bytes);
    } else if (name == FIELD_PRESENCE_VALUE) {
      current->presence = f.value.words[0];
    }
  }
}

}  // namespace KZTANGLER

namespace account_local {

void Reset() { Tangler_ResetAccountService(); }
void Attach(KZTANGLER::CONTROL_SESSION* session) { Tangler_GetAccountService().Attach(session); }
float ReadSetting(uint32_t key, float fallback) {
  const float v = Tangler_GetServerSetting(key);
  return v == 0.0f ? fallback : v;
}
const TANGLER_CONTROL_CLIENT CLIENT = {&Reset, &Attach, &Tangler_TickAccountService};
const TANGLER_SERVICE_SEAMS SEAMS = {&Tangler_CopyCachedService, &Tangler_GetAccountUserIdOfSlot};
const TANGLER_OVERLAY_SOURCES OVERLAY = {&Tangler_IsStatusOverlayOn,
                                         [] { return Tangler_GetAccountStateName(Tangler_GetAccountState()); },
                                         &Tangler_GetSessionOverlay};

}  // namespace account_local

KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& Tangler_GetAccountService() {
  // Never destroyed: the control session, a static object built earlier,
  // resets it from its own destructor at exit.
  using T = KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE;
  alignas(T) static unsigned char service_storage[sizeof(T)];
  static T* service = new (service_storage) T;
  return *service;
}

void Tangler_ResetAccountService() { Tangler_GetAccountService().Reset(); }

void Tangler_TickAccountService(float) {
  Tangler_PickUpCredentials();
  Tangler_GetAccountService().Update();
}

void Tangler_PickUpCredentials() {
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  if (s.invitation_flag) {
    if (account_local::Services().on_invite_fields) account_local::Services().on_invite_fields(&s.invitation);
    s.invitation_flag = 0;
  }
  s.lock.Leave();
  KZTANGLER::USER_ACCOUNT_ENTRY& e = s.entries[0];
  char name[64] = {};
  char password[64] = {};
  uint64_t id = 0;
  const int got = account_local::Services().get_credentials &&
                  account_local::Services().get_credentials(0, name, sizeof name, password, sizeof password, &id);
  if (got && name[0] && password[0]) {
    account_local::CopyText(e.user_name, sizeof e.user_name, name);
    account_local::CopyText(e.password, sizeof e.password, password);
    e.credential_id = id;
    e.credentials_present = 1;
    if (e.account.state == ACCOUNT_NOT_CREATED) e.account.state = ACCOUNT_OFFLINE;
  } else {
    e.credential_id = 0;
    e.credentials_present = 0;
    std::memset(e.user_name, 0, sizeof e.user_name);
    std::memset(e.password, 0, sizeof e.password);
  }
  std::memset(password, 0, sizeof password);
}

void Tangler_InstallAccountService() {
  Tangler_SetControlClient(TANGLER_CLIENT_ACCOUNT, &account_local::CLIENT);
  Tangler_SetSettingReader(&account_local::ReadSetting);
  Tangler_SetServiceSeams(&account_local::SEAMS);
  Tangler_SetOverlaySources(&account_local::OVERLAY);
}

void Tangler_BuildAccountRequest(FIELD_LIST* request, const FIELD_LIST* fields, const FIELD_LIST* info) {
  Tangler_ClearFieldList(request);
  if (fields) Tangler_AppendFieldList(request, fields, 1);
  if (!Tangler_FindField(request, FIELD_USERID))
    Tangler_AddMessageField(request, FIELD_USERID, Tangler_GetU64Field(info, FIELD_USERID), 0);
  if (!Tangler_FindField(request, FIELD_SPORTS_ID) && Tangler_FindField(info, FIELD_SPORTS_ID))
    Tangler_AddMessageField(request, FIELD_SPORTS_ID, Tangler_GetU64Field(info, FIELD_SPORTS_ID), 0);
  if (!Tangler_FindField(request, FIELD_ACCOUNT_NAME)) {
    const char* tag = Tangler_GetStringField(info, FIELD_GAMERTAG);
    Tangler_AddStringField(request, FIELD_ACCOUNT_NAME, tag ? tag : "", 0);
  }
  const char* counted = Tangler_GetStringField(request, FIELD_NEWPASSWORD);
  if (!counted) counted = Tangler_GetStringField(request, FIELD_PASSWORD);
  if (counted) Tangler_AddMessageField(request, FIELD_PASSWORD_LENGTH, std::strlen(counted), 0);
  for (uint32_t secret : {FIELD_PASSWORD, FIELD_NEWPASSWORD}) {
    const char* text = Tangler_GetStringField(request, secret);
    if (!text) continue;
    char hex[KZMD5_HEX_SIZE];
    KZMD5_CONTEXT md5;
    File_Md5Hex(&md5, text, std::strlen(text), hex);
    // The clear text's bytes are wiped before the digest replaces them.
    FIELD_ENTRY* f = Tangler_FindField(request, secret);
    std::memset(request->data_start + f->value.words[0], 0, f->value.words[1]);
    Tangler_AddStringField(request, secret, hex, 0);
  }
}

int Tangler_ReadAccountReply(KZTANGLER::USER_ACCOUNT_ENTRY* entry, void* body, uint32_t length) {
  const int ok = Tangler_ReadFieldList(&entry->account.info, body, length);
  entry->AddOwnFields();
  return ok;
}

int32_t Tangler_GetUserAccount(KZTANGLER::USER_ACCOUNT** account) {
  KZTANGLER::PRIVATE_USER_ACCOUNT& a = Tangler_GetAccountService().entries[0].account;
  if (account) *account = &a;
  return a.state;
}
int32_t Tangler_GetAccountState() { return Tangler_GetAccountService().entries[0].account.state; }
const char* Tangler_GetAccountString(uint32_t name) {
  return Tangler_GetAccountService().entries[0].account.GetStringField(name);
}
uint64_t Tangler_GetAccountU64(uint32_t name) {
  return Tangler_GetAccountService().entries[0].account.GetU64Field(name);
}
int32_t Tangler_GetAccountBool(uint32_t name) {
  return Tangler_GetAccountService().entries[0].account.GetBoolField(name);
}
void Tangler_SetAccountPresence(uint32_t value, const char* text) {
  Tangler_GetAccountService().entries[0].account.SetPresence(value, text);
}
int Tangler_CreateAccount(const FIELD_LIST* fields) {
  return Tangler_GetAccountService().entries[0].account.CreateAccount(fields);
}
int Tangler_UpdateAccount(const FIELD_LIST* fields) {
  return Tangler_GetAccountService().entries[0].account.UpdateAccount(fields);
}
int Tangler_PrepareAccountRequest(const FIELD_LIST* fields) {
  KZTANGLER::PRIVATE_USER_ACCOUNT& a = Tangler_GetAccountService().entries[0].account;
  Tangler_BuildAccountRequest(&a.request, fields, &a.info);
  return 1;
}
uint64_t Tangler_GetAccountUserIdOfSlot(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(TANGLER_ACCOUNT_SLOTS)) return 0;
  return Tangler_GetAccountService().entries[slot].account.GetU64Field(FIELD_USERID);
}

float Tangler_GetServerSetting(uint32_t name) {
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  const float v = Tangler_GetF32Field(&s.settings, name);
  s.lock.Leave();
  return v;
}
uint64_t Tangler_GetServerSettingU64(uint32_t name) {
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  const uint64_t v = Tangler_GetU64Field(&s.settings, name);
  s.lock.Leave();
  return v;
}
int32_t Tangler_GetServerSettingBool(uint32_t name) {
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& s = Tangler_GetAccountService();
  s.lock.Enter();
  const int32_t v = Tangler_GetBoolField(&s.settings, name);
  s.lock.Leave();
  return v;
}
int32_t Tangler_IsStatusOverlayOn() { return Tangler_GetAccountService().overlay_flag; }

int Tangler_InviteFriend(const KZTANGLER::FRIEND* friend_record, const char16_t* text) {
  // The party when it runs and uses presence, else the game session.
  auto running = [](KZTANGLER::GAME_SESSION* s) { return s->GetState() != SESSION_NONE && s->UsesPresence(); };
  KZTANGLER::GAME_SESSION* session = Tangler_GetPartySession();
  if (!running(session)) session = Tangler_GetGameSession();
  if (!friend_record || !running(session)) return 1;
  MACHINE_INFO host[1];
  if (!session->GetMachines(1, host, 1)) return 1;
  MACHINE_ADDRESS address;
  {
    // The session's thread moves the host's address under this lock.
    UTIL_SCOPED_LOCK hold(session->machine_lock);
    address = *session->GetHostAddress();
  }
  char narrow[128] = {};
  for (uint32_t i = 0; text && text[i] && i + 1 < sizeof narrow; ++i) narrow[i] = static_cast<char>(text[i] & 0xFF);
  FIELD_ENTRY entries[8];
  uint8_t data[160];
  FIELD_LIST list;
  Tangler_InitFieldList(&list, entries, 8, data, sizeof data);
  Tangler_AddMessageField(&list, FIELD_USERID, session->GetOwnId(), 0);
  Tangler_AddMessageField(&list, FIELD_FRIENDID, friend_record->GetU64Field(FIELD_USERID), 0);
  Tangler_AddMessageField(&list, FIELD_SESSIONID, session->GetSessionId(), 0);
  Tangler_AddAddressField(&list, FIELD_PUBLIC_ADDRESS, KZSOCKETADDRESS{address.public_address, address.public_port, 0}, 0);
  Tangler_AddAddressField(&list, FIELD_PRIVATE_ADDRESS, KZSOCKETADDRESS{address.lan_address, address.public_port, 0}, 0);
  Tangler_AddStringField(&list, FIELD_MESSAGE_TEXT, narrow, 0);
  Tangler_GetAccountService().Send(12, &list);
  return 0;
}

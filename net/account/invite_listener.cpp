#include "net/account/invite_listener.h"

#include <cstring>

#include "net/account/user_account.h"
#include "net/fields/field_list.h"

KZTANGLER::INVITE_LISTENER_UPDATE* Tangler_GetInviteListener() {
  static KZTANGLER::INVITE_LISTENER_UPDATE listener;
  return &listener;
}

INVITE_HANDLER* Tangler_GetInviteHandler() {
  static INVITE_HANDLER handler;
  return &handler;
}

void Tangler_SetInviteListener(INVITE_HANDLER* handler, INVITE_CALLBACK callback, void* user) {
  KZTANGLER::INVITE_LISTENER_UPDATE* listener = Tangler_GetInviteListener();
  if (listener->handle != -1) {
    listener->Unlink();
    listener->handle = -1;
  }
  listener->handle = 1;
  handler->callback = callback;
  handler->user = user;
  listener->handler = handler;
  KZLIBRARY::RegisterUpdateFunction(listener, 0);
}

void Tangler_SetPendingInvite(const FIELD_LIST* list) { Tangler_GetAccountService().pending_invitation = list; }

namespace invite_listener_local {

// Absent fields give 0; the port is never taken from the addresses.
INVITE_RECORD RecordOf(const FIELD_LIST* list) {
  INVITE_RECORD r;
  std::memset(&r, 0, sizeof r);
  r.id = Tangler_GetAccountUserIdOfSlot(0);
  r.inviter_id = Tangler_GetU64Field(list, FIELD_USERID);
  r.session.session_id = Tangler_GetU64Field(list, FIELD_SESSIONID);
  r.session.host.lan_address = Tangler_GetAddressField(list, FIELD_PRIVATE_ADDRESS).address;
  r.session.host.public_address = Tangler_GetAddressField(list, FIELD_PUBLIC_ADDRESS).address;
  r.session.host.public_port = 0;
  const uint32_t one = 1;
  std::memcpy(r.tail, &one, 4);
  return r;
}

}  // namespace invite_listener_local

namespace KZTANGLER {

INVITE_LISTENER_UPDATE::~INVITE_LISTENER_UPDATE() { Unlink(); }

void INVITE_LISTENER_UPDATE::Update() {
  if (handle == -1) return;
  PRIVATE_USER_ACCOUNT_SERVICE& account = Tangler_GetAccountService();
  while (const FIELD_LIST* pending = account.pending_invitation) {
    const INVITE_RECORD record = invite_listener_local::RecordOf(pending);
    account.pending_invitation = nullptr;
    if (handler && handler->callback) handler->callback(&record, 0, handler->user);
  }
}

}  // namespace KZTANGLER

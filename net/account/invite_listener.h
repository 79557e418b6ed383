// The invite listener: a per-frame hook that turns the pending invitation
// (a friend's invitation the online invites module accepted, as a field
// list) into an INVITE_RECORD a game session can be joined with, and
// hands it to the one registered handler. Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"
#include "net/session/session_records.h"

struct FIELD_LIST;

using INVITE_CALLBACK = void (*)(const INVITE_RECORD* record, int32_t user_index, void* user);

// The record lives only during the callback: the callee copies what it keeps.
struct INVITE_HANDLER {
  INVITE_CALLBACK callback = nullptr;
  void* user = nullptr;
};

namespace KZTANGLER {

class INVITE_LISTENER_UPDATE final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  void Update() override;
  ~INVITE_LISTENER_UPDATE() override;

  INVITE_HANDLER* handler = nullptr;
  int32_t handle = -1;  // -1 not registered, 1 registered
};

}  // namespace KZTANGLER

KZTANGLER::INVITE_LISTENER_UPDATE* Tangler_GetInviteListener();
INVITE_HANDLER* Tangler_GetInviteHandler();
// Registers the handler's hook (once: registering again replaces it).
void Tangler_SetInviteListener(INVITE_HANDLER* handler, INVITE_CALLBACK callback, void* user);
// The invites module's own copy of an invitation's fields, consumed by the
// next poll.
void Tangler_SetPendingInvite(const FIELD_LIST* list);

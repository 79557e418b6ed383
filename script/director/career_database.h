// The career front end's own rule database, "DirectorCareerMode.iff":
// requested once at start-up, bound through a private handler list (so its
// rule items bind here and not through the director's handler), fixed up
// by the checked fix-up and registered into a rule slot. While the user is
// in the career front end (no match, no loading screen, no presentation
// sequence) each frame keeps the idle time since the last input and runs
// the rules update. The career database's type (685 in registry A, 694 in
// B) gives the rules the idle time and career state words.
//
// Binding runs on the loading thread, everything else on the main thread.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

struct SCRIPT_FIELD_ROW;

constexpr uint32_t CAREER_DATABASE_CONTEXT_HASH = 0xd0b8bdbcu;
constexpr uint32_t SCRIPT_TYPE_CAREER_DATABASE = 685;

class CAREER_MODE_DB_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CAREER_MODE_DB_HANDLER();
  // 0 without a data chunk or for a chunk the fix-up refuses.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

// Start-up: the request once (idle seconds 0); later calls do nothing.
void Script_EnsureCareerDatabaseRequested();
// Nothing once loaded; else links the handler and queues the load.
void Script_RequestCareerDatabase();
// The load's completion, a callback the career database's request holds:
// for a context it marks the database loaded and runs the stored request,
// the registration of the bound database (a package without the database
// registers nothing); without one, nothing.
void Arena_RunCareerRulesRequest(void* context);
// Requested and loaded: the career session's rules run.
int32_t Script_IsCareerDatabaseReady();
void Script_UpdateCareerDatabase(float seconds);
// Any of the controller slots 0..9 pressed this frame or with axis 0 or 1
// beyond 0.5.
int32_t Script_CareerAnyUserInput();
// Career code's events, deferred.
void Script_RaiseCareerGameEvent(int32_t event_id);
// The roster table 17 row of fixed person index 0..7; null without one.
const void* Script_GetCareerFixedPersonRecord(int32_t index);

float Script_GetCareerIdleSeconds();
const void* Script_GetCareerBoundDatabase();
CAREER_MODE_DB_HANDLER* Script_GetCareerHandler();
const SCRIPT_FIELD_ROW* Script_GetCareerTypeRows(int32_t* count);

// Where the request goes: the loading thread by default (tests set their
// own). The loader gets the context, hash, path, the private handler list
// and the completion callback.
struct CAREER_DATABASE_LOADER {
  int (*load)(KZRESOURCECONTEXT* context, uint32_t name_hash, const char16_t* path, KZRESOURCEHANDLER* handlers,
              int (*callback)(int success, uintptr_t user), uintptr_t user);
};
void Script_SetCareerDatabaseLoader(const CAREER_DATABASE_LOADER* loader);
const CAREER_DATABASE_LOADER& Script_GetCareerDatabaseLoader();
// Tests: every flag cleared, the handler unlinked.
void Script_ResetCareerDatabase();

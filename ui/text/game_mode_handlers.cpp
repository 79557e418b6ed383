/*
 * Connects the career-mode and game-mode vocabularies to the text parameter system, and routes
 * team-browsing events to calls set from outside. The handler objects exist for the whole run but
 * are offered to the parameter system only by their link calls. The event handler is separate: a
 * flag switches it on, and a table of function pointers says what an event runs.
 */
#include "ui/text/game_mode_handlers.h"

#include "ui/text/career_mode_text.h"
#include "ui/text/record_parameters.h"

namespace game_mode_handlers_local {

// A mode's handler: the token goes to the mode's vocabulary.
template <void (*VOCABULARY)(KZSTRINGBUFFER*, const char16_t**)>
class MODE_PARAMETER_HANDLER final : public LOCALIZE_PARAMETER_HANDLER {
 public:
  explicit MODE_PARAMETER_HANDLER(uint32_t name) : LOCALIZE_PARAMETER_HANDLER(name) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    // The vocabulary gets the cursor itself, not a copy, so it can move past the token it reads.
    // The answer is 0 either way.
    if (cursor && *cursor) VOCABULARY(pipe, cursor);
    return 0;
  }
};
using CAREERMODE_PARAMETER_HANDLER = MODE_PARAMETER_HANDLER<&GameText_ExpandCareerModeToken>;
using GAMEMODE_PARAMETER_HANDLER = MODE_PARAMETER_HANDLER<&GameText_ExpandGameModeToken>;

CAREERMODE_PARAMETER_HANDLER career_mode_handler(GAMETEXT_CAREERMODE_NAMESPACE);
GAMEMODE_PARAMETER_HANDLER game_mode_handler(GAMETEXT_GAMEMODE_NAMESPACE);
int32_t event_handler_linked = 0;
constexpr GAMETEXT_GAMEMODE_EVENT_CALLS kNoCalls = {};
const GAMETEXT_GAMEMODE_EVENT_CALLS* calls = &kNoCalls;

}  // namespace game_mode_handlers_local

namespace GMH = game_mode_handlers_local;

void GameText_LinkCareerModeParameters() { GameText_LinkParameterHandler(&GMH::career_mode_handler); }
void GameText_UnlinkCareerModeParameters() { GameText_UnlinkParameterHandler(&GMH::career_mode_handler); }
void GameText_LinkGameModeParameters() { GameText_LinkParameterHandler(&GMH::game_mode_handler); }
void GameText_UnlinkGameModeParameters() { GameText_UnlinkParameterHandler(&GMH::game_mode_handler); }

void GameText_SetGameModeEventCalls(const GAMETEXT_GAMEMODE_EVENT_CALLS* calls) {
  // Kept by address, so the caller's table must stay alive while set; null falls back to the empty
  // table.
  GMH::calls = calls ? calls : &GMH::kNoCalls;
}
const GAMETEXT_GAMEMODE_EVENT_CALLS* GameText_GetGameModeEventCalls() { return GMH::calls; }
void GameText_LinkGameModeEventHandler() { GMH::event_handler_linked = 1; }
void GameText_UnlinkGameModeEventHandler() { GMH::event_handler_linked = 0; }
int32_t GameText_IsGameModeEventHandlerLinked() { return GMH::event_handler_linked; }

int32_t GameText_HandleGameModeEvent(int32_t event) {
  // While unlinked, even known events are reported as not taken.
  if (!GMH::event_handler_linked) return 0;
  void (*call)() = nullptr;
  switch (event) {
    case GAMETEXT_GAMEMODE_EVENT_NEXT_TEAM: call = GMH::calls->browse_next_team; break;
    case GAMETEXT_GAMEMODE_EVENT_PREVIOUS_TEAM: call = GMH::calls->browse_previous_team; break;
    case GAMETEXT_GAMEMODE_EVENT_RESET_TEAM: call = GMH::calls->reset_browse_team; break;
    default: return 0;
  }
  // A known event counts as taken even when its call is unset.
  if (call) call();
  return 1;
}

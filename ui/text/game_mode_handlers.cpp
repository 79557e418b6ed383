#include "ui/text/game_mode_handlers.h"

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "ui/text/game_text_parameters.h"

namespace game_mode_handlers_local {

class GAMEMODE_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  GAMEMODE_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER("GAMEMODE"_kzhash) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER*, const char16_t**) override { return 0; }
};

GAMEMODE_PARAMETER_HANDLER parameter_handler;
int32_t event_handler_linked = 0;
constexpr GAMETEXT_GAMEMODE_EVENT_CALLS kNoCalls = {};
const GAMETEXT_GAMEMODE_EVENT_CALLS* calls = &kNoCalls;

}  // namespace game_mode_handlers_local

namespace GMH = game_mode_handlers_local;

void GameText_LinkGameModeParameterHandler() {
  if (!GMH::parameter_handler.IsLinked()) GMH::parameter_handler.LinkFront(GameText_GetParameterList());
}
void GameText_UnlinkGameModeParameterHandler() { GMH::parameter_handler.Unlink(); }
int32_t GameText_IsGameModeParameterHandlerLinked() { return GMH::parameter_handler.IsLinked() ? 1 : 0; }

void GameText_SetGameModeEventCalls(const GAMETEXT_GAMEMODE_EVENT_CALLS* calls) {
  GMH::calls = calls ? calls : &GMH::kNoCalls;
}
const GAMETEXT_GAMEMODE_EVENT_CALLS* GameText_GetGameModeEventCalls() { return GMH::calls; }
void GameText_LinkGameModeEventHandler() { GMH::event_handler_linked = 1; }
void GameText_UnlinkGameModeEventHandler() { GMH::event_handler_linked = 0; }
int32_t GameText_IsGameModeEventHandlerLinked() { return GMH::event_handler_linked; }

int32_t GameText_HandleGameModeEvent(int32_t event) {
  if (!GMH::event_handler_linked) return 0;
  void (*call)() = nullptr;
  switch (event) {
    case GAMETEXT_GAMEMODE_EVENT_NEXT_TEAM: call = GMH::calls->browse_next_team; break;
    case GAMETEXT_GAMEMODE_EVENT_PREVIOUS_TEAM: call = GMH::calls->browse_previous_team; break;
    case GAMETEXT_GAMEMODE_EVENT_RESET_TEAM: call = GMH::calls->reset_browse_team; break;
    default: return 0;
  }
  if (call) call();
  return 1;
}

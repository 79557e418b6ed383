/*
 * Runs a chain of vetoes over the actor, its user, the play mode, replays and the game state, and
 * the first that applies answers 0. Outside facts come from one copied service table. A missing
 * entry mostly raises no objection, but without the user setup word every popup is refused.
 */
#include "presentation/teaser/popup_gate.h"

#include "gameplay/actors/core/game_actor.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/hud/hud_components.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"

namespace popup_gate_local {
POPUP_GATE_SERVICES services;
int32_t Ask(int32_t (*f)()) { return f && f() ? 1 : 0; }
}  // namespace popup_gate_local

void Presentation_SetPopupGateServices(const POPUP_GATE_SERVICES* s) {
  popup_gate_local::services = s ? *s : POPUP_GATE_SERVICES{};
}
const POPUP_GATE_SERVICES& Presentation_GetPopupGateServices() { return popup_gate_local::services; }

int32_t Presentation_IsPlayerPopupAllowed(GAME_ACTOR* actor) {
  namespace L = popup_gate_local;
  const POPUP_GATE_SERVICES& s = L::services;
  if (!actor) return 0;
  if (L::Ask(s.Arena_IsStateRestored)) return 0;
  if (L::Ask(s.Replay_IsInstantReplayActive) || L::Ask(s.Replay_IsReelInPhase6)) return 0;
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 4 && L::Ask(s.MultiAnim_GetModeWord)) return 0;
  if (s.Main_IsPopupOffForActor && s.Main_IsPopupOffForActor(actor)) return 0;
  const int32_t user = actor->controller ? actor->controller->user_slot : -1;
  if (user == -1) return 0;
  if (!s.GameMode_GetUserSetupWord14 || s.GameMode_GetUserSetupWord14(user) == 0) return 0;
  const int32_t state = s.GameType_GetCurrentStateId ? s.GameType_GetCurrentStateId() : 0;
  if (state == 14) return 0;
  if (!Presentation_IsHudAllowed(actor)) return 0;
  const uint32_t flags = s.Rules_GetFlagWord ? s.Rules_GetFlagWord() : 0u;
  // States 8 and 9 lift this veto: flags 0x2 answer 0 in state 5 but pass on in state 8.
  if ((flags & 0x6u) != 0 && state != 8 && state != 9) return 0;
  if (s.Player_QuerySituation && s.Player_QuerySituation(actor, 0) == 0) return 0;
  // While the presentation is blocked and the actor's own team is not online, the focus player is
  // the one exception, and a missing entry means no.
  if (Overlay_IsPresentationBlocked() && !Presentation_IsOwnTeamOnline(actor))
    return s.MultiAnim_IsFocusPlayer && s.MultiAnim_IsFocusPlayer(actor) ? 1 : 0;
  return 1;
}

/*
 * Keeps the tracked-focus record and the two team input flags as static state, cleared together by
 * one reset. A note about two actors can move the focus from the tracked one to the other; callers
 * may also change the record through its pointer.
 */
#include "gameplay/players/order/control_focus.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"

namespace control_focus_local {
PLAYER_CONTROL_FOCUS focus = {};
int32_t team_input[2] = {};

bool HasUser(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1; }
}  // namespace control_focus_local

namespace CFL = control_focus_local;

PLAYER_CONTROL_FOCUS* Player_GetControlFocus() { return &CFL::focus; }

void Player_ResetControlRecords() {
  CFL::focus = PLAYER_CONTROL_FOCUS{};
  CFL::team_input[0] = CFL::team_input[1] = 0;
}

void Player_NoteControlFocus(GAME_ACTOR* a, GAME_ACTOR* b) {
  PLAYER_CONTROL_FOCUS& f = CFL::focus;
  if (f.mode == 0 || f.mode == 1 || !f.tracked) return;
  if (f.tracked != a && f.tracked != b) return;
  GAME_ACTOR* other = f.tracked == a ? b : a;
  // With a null or userless other actor the focus stays, yet the change is still marked.
  if (CFL::HasUser(other)) f.tracked = other;
  f.changed = 1;
}

int32_t Player_GetTeamInputFlag(int32_t team) { return team == 0 || team == 1 ? CFL::team_input[team] : 0; }
void Player_SetTeamInputFlag(int32_t team, int32_t flag) {
  if (team == 0 || team == 1) CFL::team_input[team] = flag;
}

/*
 * Ends the game, wears down player form, queues team requests and passes clipboard commands on to
 * a play start. Fatigue and form events do nothing while form is inactive. The request queue and
 * the clipboard service are file-level state, so a command starts a play only once
 * Rules_SetClipboardServices has supplied a start_play.
 */
#include "gameplay/rules/game_flow_hooks.h"

#include <algorithm>

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/player_form.h"
#include "gameplay/rules/rules_game_flow.h"
#include "gameplay/rules/rules_state.h"

namespace game_flow_hooks_local {
struct REQUEST {
  int32_t request;
  TEAM_GAME_RECORD* team;
};
REQUEST queue[RULES_REQUEST_QUEUE];
int32_t queued = 0;
RULES_CLIPBOARD_SERVICES clipboard{};
constexpr uint32_t kPrincipalBits = 0x700000u;  // bits 20..22
}  // namespace game_flow_hooks_local

namespace GFH = game_flow_hooks_local;

void Rules_EndGame(int32_t) {
  const RULES_FLOW_SERVICES& s = Rules_GetFlowServices();
  if (s.GameType_OnEndGame) s.GameType_OnEndGame();
  if (s.Script_RaiseGameEvent) s.Script_RaiseGameEvent(114);
}

void Rules_StepFatigue(float dt) {
  if (!Rules_IsFormActive()) return;
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  for (int32_t i = 0; states && i < PLAYER_GAME_STATES; ++i) {
    PLAYER_GAME_STATE& p = states[i];
    if (!p.player) continue;
    p.minutes_played += dt;
    // At load 1 a rating of 25 gives d = 99 and e = 0.3, and a rating of 99 gives d = 25 and e =
    // 0.25. A negative load uses the rating directly and turns the adjustment positive.
    const float r = static_cast<float>(Player_GetRating(&p, RULES_CONSISTENCY_RATING));
    // Under load the less consistent tire the slower.
    const float d = p.fatigue_load > 0.0f ? std::clamp(99.0f - (r - 25.0f) * 74.0f / 74.0f, 25.0f, 99.0f) : r;
    const float e = std::clamp((d - 25.0f) * 0.05f / 74.0f + 0.25f, 0.25f, 0.3f);
    if (p.fatigue_load != 0.0f) Rules_AdjustPlayerForm(&p, -e * p.fatigue_load * dt / 60.0f);
  }
}

void Rules_UpdatePlayerRatingState(PLAYER_GAME_STATE* state, int32_t event) {
  if (!Rules_IsFormActive()) return;
  Rules_ApplyFormEvent(state, event);
}

int32_t Rules_QueueRequest(int32_t request, TEAM_GAME_RECORD* team) {
  if (GFH::queued >= RULES_REQUEST_QUEUE) return 0;
  // A full queue refuses the new request and keeps the old ones. The team is held by pointer, not
  // copied.
  GFH::queue[GFH::queued++] = {request, team};
  return 1;
}
int32_t Rules_GetQueuedRequestCount() { return GFH::queued; }
void Rules_ClearRequestQueue() { GFH::queued = 0; }

void Rules_SetClipboardServices(const RULES_CLIPBOARD_SERVICES* services) {
  GFH::clipboard = services ? *services : RULES_CLIPBOARD_SERVICES{};
}

int32_t Rules_ApplyClipboardCommand(TEAM_GAME_RECORD* team, uint32_t command, int32_t extra) {
  if (!team || team != Rules_GetState()->offence) return 0;
  // The kind is the low four bits, sign-extended.
  const int32_t kind = static_cast<int32_t>(command << 28) >> 28;
  // Bits 4 to 19 hold the play index: command 0x123 is kind 3, index 18. Low nibbles of 8 and
  // above turn negative and are refused below.
  const int32_t index = static_cast<int32_t>((command >> 4) & 0xFFFFu);
  if ((kind != 1 && kind != 3 && kind != 4) || index >= RULES_CLIPBOARD_PLAYS) return 0;
  uint32_t word = command;
  // Kind 3 takes its principal from extra, replacing the command's bits: 0x123 with extra 5
  // becomes 0x500123.
  if (kind == 3) word = (word & ~GFH::kPrincipalBits) | ((static_cast<uint32_t>(extra) & 7u) << 20);
  if (!GFH::clipboard.start_play) return 0;
  return GFH::clipboard.start_play(team, kind, index, word) ? 1 : 0;
}

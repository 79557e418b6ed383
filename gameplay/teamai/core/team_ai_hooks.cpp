#include "gameplay/teamai/core/team_ai_hooks.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/drills/move_drill_tracker.h"
#include "gameplay/players/order/team_game_record.h"

namespace team_ai_hooks_local {

constexpr int32_t kLivePlay = 10;
constexpr int32_t kShotOperation = 19;
constexpr int32_t kChannelSetUp = 52;
constexpr int32_t kChannelOther = 51;
constexpr uint32_t kOverlayHash = 0xE9E62A24u;

TEAMAI_HOOK_SEAMS seams = {};
uint16_t move_counts[TEAMAI_USER_SLOTS][TEAMAI_DRIBBLE_MOVES] = {};
struct {
  int32_t shown;
  float timer;
} overlay = {};

// The rules' move code of a dribble move; -1 records none.
int32_t MoveCode(int32_t move) {
  static constexpr int8_t kCodes[TEAMAI_DRIBBLE_MOVES] = {0, 0, 0, -1, 3, 3, 2, 4, 1, -1, 7, 7, 7, -1, -1, -1, -1};
  return kCodes[move];
}

void OnOverlayEnd() { overlay.shown = 0; }

}  // namespace team_ai_hooks_local
namespace THL = team_ai_hooks_local;

void TeamAI_SetHookSeams(const TEAMAI_HOOK_SEAMS* seams) { THL::seams = seams ? *seams : TEAMAI_HOOK_SEAMS{}; }
const TEAMAI_HOOK_SEAMS& TeamAI_GetHookSeams() { return THL::seams; }

int32_t TeamAI_ReactToContactPlain(GAME_ACTOR* touched, GAME_ACTOR* toucher) {
  if (THL::seams.Anim_ReactToContact) THL::seams.Anim_ReactToContact(touched, toucher, 0u);
  return 0;
}

int32_t TeamAI_TryLivePlayAction(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f) {
  if (!d || GameType_GetCurrentStateId() != THL::kLivePlay) return 0;
  const int32_t arguments[6] = {a, b, c, d, e, f};
  if (THL::seams.TeamAI_TrySituationAction && THL::seams.TeamAI_TrySituationAction(actor, arguments)) return 1;
  return THL::seams.Anim_TryPlayAction && THL::seams.Anim_TryPlayAction(actor, arguments) ? 1 : 0;
}

void TeamAI_UpdateShotOverlay(float a, float b, int32_t flag, float c) {
  constexpr int32_t k = TEAMAI_SHOT_OVERLAY_ELEMENT;
  if (!THL::seams.Overlay_IsElementActive || !THL::seams.Overlay_IsElementActive(k) || !flag) return;
  if (THL::seams.Overlay_SetElementValues) THL::seams.Overlay_SetElementValues(k, a, b, c);
  if (THL::seams.Overlay_IsElementVisible && !THL::seams.Overlay_IsElementVisible(k) &&
      THL::seams.Overlay_ShowActiveElement)
    THL::seams.Overlay_ShowActiveElement(k);
}

void TeamAI_OnFieldGoalCredited(GAME_ACTOR* actor) {
  const bool suppressed = THL::seams.Rules_IsCreditSuppressed && THL::seams.Rules_IsCreditSuppressed();
  if (!suppressed && actor && THL::seams.Ball_ShotPlayerOperation)
    THL::seams.Ball_ShotPlayerOperation(actor, THL::kShotOperation, 1);
  if (THL::seams.Rules_ScorerFollowUp) THL::seams.Rules_ScorerFollowUp(actor);
}

void TeamAI_CheckFreeBallBounds(GAME_BALL* ball, int32_t flag) {
  if (!ball || GameType_GetCurrentStateId() != THL::kLivePlay) return;
  const float x = ball->position[0], z = ball->position[2];
  const float inside = std::fmin(std::fmin(TEAMAI_COURT_HALF_WIDTH - x, TEAMAI_COURT_HALF_WIDTH + x),
                                 std::fmin(TEAMAI_COURT_HALF_LENGTH - z, TEAMAI_COURT_HALF_LENGTH + z));
  if (inside >= 0.0f && !flag) return;
  if (!(std::fabs(z) > TEAMAI_BASELINE_BAND) || ball->state != 1) return;
  if (THL::seams.Rules_HandleOutOfBounds) THL::seams.Rules_HandleOutOfBounds(ball, z < 0.0f ? -1 : 1);
}

void TeamAI_OnDribbleMove(GAME_ACTOR* actor, int32_t move) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || Actor_GetCourtSlot(actor) == 0) return;
  if (move < 0 || move >= TEAMAI_DRIBBLE_MOVES) return;
  const int32_t code = THL::MoveCode(move);
  if (code >= 0 && THL::seams.Rules_RecordMove) THL::seams.Rules_RecordMove(actor, code);
  if (move == 9 && THL::seams.Replay_Capture) THL::seams.Replay_Capture(actor, 8);
  if (THL::seams.Presentation_PostCrossoverSingleMoveEvent)
    THL::seams.Presentation_PostCrossoverSingleMoveEvent(actor, move, 0);
  if (THL::seams.Rules_CountMove) THL::seams.Rules_CountMove(actor, move);
  if (THL::seams.Replay_Capture) {
    THL::seams.Replay_Capture(actor, 9);
    THL::seams.Replay_Capture(actor, 10);
  }
  // No network play is built: every user slot is a local controller.
  const int32_t slot = actor->controller ? actor->controller->user_slot : -1;
  if (GameType_GetCurrentStateId() == THL::kLivePlay && slot >= 0 && slot < TEAMAI_USER_SLOTS)
    ++THL::move_counts[slot][move];
  MoveDrillTracker* tracker = Player_GetMoveDrillTracker();
  if (tracker && tracker->actor == actor && tracker->mode != 0 && tracker->mode != 1) tracker->last_action_kind = move;
}

int32_t TeamAI_GetUserMoveCount(int32_t user_slot, int32_t move) {
  if (user_slot < 0 || user_slot >= TEAMAI_USER_SLOTS || move < 0 || move >= TEAMAI_DRIBBLE_MOVES) return 0;
  return THL::move_counts[user_slot][move];
}

void TeamAI_ResetHookState() {
  for (auto& row : THL::move_counts)
    for (uint16_t& c : row) c = 0;
  THL::overlay = {};
}

void TeamAI_HandleTeamChannel(TEAM_GAME_RECORD* team, int32_t channel, int32_t value) {
  if (!team) return;
  if (channel == THL::kChannelSetUp) {
    int32_t configured = 0;
    if (THL::seams.GameMode_GetConfiguredChannelValue &&
        THL::seams.GameMode_GetConfiguredChannelValue(team->side_index, &configured))
      value = configured;
    if (THL::seams.Rules_TeamSetUp) THL::seams.Rules_TeamSetUp(team, value);
  } else if (channel == THL::kChannelOther) {
    if (THL::seams.Player_TeamChannel) THL::seams.Player_TeamChannel(team, value);
  }
}

void TeamAI_ShowHashedOverlay() {
  const uint32_t h = THL::kOverlayHash;
  if (THL::seams.Overlay_Show) THL::seams.Overlay_Show(h, THL::OnOverlayEnd);
  if (THL::seams.Overlay_SetField) {
    THL::seams.Overlay_SetField(h, 0, 3);
    THL::seams.Overlay_SetField(h, 1, 1);
  }
  if (THL::seams.Overlay_SetProperty) {
    THL::seams.Overlay_SetProperty(h, 3, 0x923C763Fu, 0.0f);
    THL::seams.Overlay_SetProperty(h, 4, 0, 2.0f);
    THL::seams.Overlay_SetProperty(h, 3, 0x04AB6415u, 0.0f);
    THL::seams.Overlay_SetProperty(h, 5, 0, 0.0f);
  }
  THL::overlay.shown = 1;
  THL::overlay.timer = 0.0f;
}

int32_t TeamAI_IsHashedOverlayShown() { return THL::overlay.shown; }
float TeamAI_GetHashedOverlayTimer() { return THL::overlay.timer; }

void TeamAI_InitHashedCallback(TEAMAI_HASHED_CALLBACK* entry, void (*callback)(int32_t a, int32_t b)) {
  if (!entry) return;
  *entry = {TEAMAI_CALLBACK_HASH, 0, {callback, {0, 0}}};
}

void TeamAI_SetHashedCallbackArg(TEAMAI_HASHED_CALLBACK* entry, int32_t a, int32_t b) {
  if (!entry) return;
  entry->record.arguments[0] = a;
  entry->record.arguments[1] = b;
}

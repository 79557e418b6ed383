#include "gameplay/coach/game_callbacks.h"

#include <algorithm>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_score_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_callbacks_local {

GAMETYPE_CALLBACK_SERVICES services{};
int32_t prompt_shown = 0;

constexpr uint32_t kThreeFlag = 0x400u;
constexpr int32_t kPresetScorePlayType = 7;
constexpr int32_t kPromptSlot = 5;
constexpr int32_t kStraightHeading = 0x8000;
constexpr int32_t kWarmUpState = 3;

bool FreeThrow() { return Rules_GetState()->free_throw_in_flight != 0; }
bool Three(const GAME_BALL* ball) { return ball && (ball->flags & kThreeFlag); }

void Post(GAME_ACTOR* actor, int32_t code) {
  Rules_ClearPendingBoxScoreEvent();
  Rules_RecordBoxScoreEvent(actor, code);
}

int32_t UserOf(const GAME_ACTOR* a) { return a && a->controller ? a->controller->user_slot : -1; }

bool ReplayShowing() { return services.Replay_IsShowing && services.Replay_IsShowing(); }

}  // namespace game_callbacks_local

namespace GCL = game_callbacks_local;

void GameType_SetCallbackServices(const GAMETYPE_CALLBACK_SERVICES* services) {
  GCL::services = services ? *services : GAMETYPE_CALLBACK_SERVICES{};
}
const GAMETYPE_CALLBACK_SERVICES& GameType_GetCallbackServices() { return GCL::services; }

void GameType_OnBasketScored(GAME_ACTOR* actor, const GAME_BALL* ball) {
  GCL::Post(actor, GCL::FreeThrow() ? 0 : GCL::Three(ball) ? 2 : 1);
}

void GameType_OnShotMissedEvent(GAME_ACTOR* actor, const GAME_BALL* ball, int32_t flag) {
  if (!flag) return;
  GCL::Post(actor, GCL::FreeThrow() ? 7 : GCL::Three(ball) ? 9 : 8);
}

void GameType_OnAssistEvent(GAME_ACTOR* passer) { GCL::Post(passer, GAMETYPE_BOX_ASSIST); }
void GameType_OnOffensiveReboundEvent(GAME_ACTOR* player) { GCL::Post(player, GAMETYPE_BOX_OFFENSIVE_REBOUND); }
void GameType_OnDefensiveReboundEvent(GAME_ACTOR* player) { GCL::Post(player, GAMETYPE_BOX_DEFENSIVE_REBOUND); }
void GameType_OnStealEvent(GAME_ACTOR* stealer, GAME_ACTOR* loser) {
  GCL::Post(stealer, GAMETYPE_BOX_STEAL);
  if (loser) GCL::Post(loser, GAMETYPE_BOX_TURNOVER);
}
void GameType_OnTurnoverEvent(GAME_ACTOR* player) { GCL::Post(player, GAMETYPE_BOX_TURNOVER); }
void GameType_OnBlockEvent(GAME_ACTOR* blocker) { GCL::Post(blocker, GAMETYPE_BOX_BLOCK); }

int32_t GameType_HasFreeThrowsLeft() {
  if (GameMode_GetPlayType() == GCL::kPresetScorePlayType) return 0;
  const RULES_FREE_THROW_AWARD& a = Rules_GetScoringState()->award;
  return a.left > 0 && (a.awarded == 1 || a.taken < a.awarded) ? 1 : 0;
}

void GameType_RecordOnlineEvent21() {
  if (GCL::services.Online_RecordGameEvent) GCL::services.Online_RecordGameEvent(GAMETYPE_ONLINE_EVENT_21);
}

void GameType_OnGameEnd() {
  if (GCL::services.Presentation_ResetEndOfGameValues) GCL::services.Presentation_ResetEndOfGameValues();
  if (GCL::services.Overlay_HasElement && GCL::services.Overlay_HasElement(GAMETYPE_GAME_END_ELEMENT) &&
      GCL::services.Overlay_ShowElement)
    GCL::services.Overlay_ShowElement(GAMETYPE_GAME_END_ELEMENT);
  GCL::prompt_shown = 0;
}

void GameType_ResetPresentationValue() {
  if (GCL::services.Presentation_ResetValue) GCL::services.Presentation_ResetValue();
}

void GameType_ShowCoachPrompt() {
  const GAMETYPE_CALLBACK_SERVICES& s = GCL::services;
  if (GCL::prompt_shown || !s.Online_GetInputPressed || !s.CoachSettings_IsClipboardPromptOn ||
      !s.Overlay_CreateTimedElement)
    return;
  bool pressed = false;
  for (int32_t side = 0; side < 2 && !pressed; ++side) {
    const int32_t user = GCL::UserOf(Player_FindBySlot(Player_GetTeamGameRecord(side), GCL::kPromptSlot));
    pressed = user >= 0 && s.Online_GetInputPressed(user) != 0;
  }
  if (!pressed) return;
  bool enabled = false;
  for (int32_t side = 0; side < 2 && !enabled; ++side) {
    bool user_side = false;
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    for (const GAME_ACTOR* a = team ? team->first_player : nullptr; a && !user_side; a = Actor_GetNextTeammate(a))
      user_side = GCL::UserOf(a) >= 0;
    enabled = user_side && s.CoachSettings_IsClipboardPromptOn(side);
  }
  if (!enabled) return;
  if (s.Overlay_CreateTimedElement(GAMETYPE_COACH_PROMPT_ELEMENT, GAMETYPE_COACH_PROMPT_TIME,
                                   GAMETYPE_COACH_PROMPT_MODE))
    GCL::prompt_shown = 1;
}

int32_t GameType_GetArenaAudioMode() {
  const GAMETYPE_CALLBACK_SERVICES& s = GCL::services;
  if (GCL::ReplayShowing()) return 2;
  const bool setting = s.GameMode_GetGameSetting && s.GameMode_GetGameSetting(GAMETYPE_AUDIO_SETTING);
  const bool career = s.GameMode_IsCareerMode && s.GameMode_IsCareerMode();
  const bool loud_home = s.RosterRecord_IsHomeArenaLoud && s.RosterRecord_IsHomeArenaLoud();
  const bool away_passes = !s.RosterRecord_AwayTeamPassesAudioTest || s.RosterRecord_AwayTeamPassesAudioTest();
  if (setting && !career && loud_home && !away_passes) return 2;
  if (GameType_GetCurrentStateId() == GCL::kWarmUpState && Rules_GetState()->period == 1) return 3;
  return 1;
}

int32_t GameType_GetSidelineFocus(float out[2][4]) {
  const GAMETYPE_CALLBACK_SERVICES& s = GCL::services;
  float focus[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  bool found = GCL::ReplayShowing() && s.Replay_GetInstantPoint && s.Replay_GetInstantPoint(focus, &heading);
  if (!found) {
    const int32_t state = GameType_GetCurrentStateId();
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
    if ((state == 7 || state == 8 || state == 10 || state == 14) && holder && holder->physics) {
      std::copy(holder->physics->position, holder->physics->position + 4, focus);
      found = true;
    } else {
      found = s.Presentation_GetSubjectPoint && s.Presentation_GetSubjectPoint(focus);
    }
  }
  if (!found) return 0;
  std::copy(focus, focus + 4, out[0]);
  std::copy(focus, focus + 4, out[1]);
  out[1][0] = GAMETYPE_SIDELINE_X;
  return 1;
}

int32_t GameType_GetSidelineHeading() {
  const GAMETYPE_CALLBACK_SERVICES& s = GCL::services;
  float point[4];
  int32_t heading = 0;
  if (GCL::ReplayShowing() && s.Replay_GetInstantPoint && s.Replay_GetInstantPoint(point, &heading)) return heading;
  return GCL::kStraightHeading;
}

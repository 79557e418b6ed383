#include "gameplay/ball/core/ball_credit.h"

#include <limits>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/hooks/game_type_hooks.h"
#include "gameplay/multianim/tendencies/tendency_record.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/overall_rating.h"

namespace ball_credit_local {
constexpr uint32_t kBlocked = 0x800u;
constexpr float kBlockWindow = 0.16f;
constexpr int32_t kHookBlock = 9, kHookBlocked = 10, kHookSteal = 7, kHookStolen = 8;

const RULES_SCORING_SERVICES& Sv() { return *Rules_GetScoringServices(); }
bool Frozen() { return Sv().Ball_AreTalliesFrozen && Sv().Ball_AreTalliesFrozen(); }
void Tally(GAME_ACTOR* player, int32_t tally, int32_t amount) {
  if (Sv().Ball_AddEventTally) Sv().Ball_AddEventTally(player, tally, amount);
}
void Channel(int32_t channel, GAME_ACTOR* a, GAME_ACTOR* b, int32_t value) {
  if (Sv().Rules_AwardChannel) Sv().Rules_AwardChannel(channel, a, b, value);
}
}  // namespace ball_credit_local

namespace BCL = ball_credit_local;

int32_t Ball_GetFreeThrowBand(int32_t rating) {
  if (rating >= 90) return 0;
  if (rating >= 80) return 1;
  if (rating >= 70) return 2;
  return 3;
}

void Ball_CountFreeThrowBand(uint32_t counters[2]) {
  ++counters[0];
  ++counters[1];
  if (counters[0] >= BALL_BAND_COUNTER_LIMIT) {
    counters[0] /= 2;
    counters[1] /= 2;
  }
}

void Rules_ScoreFreeThrow(GAME_ACTOR* shooter, int32_t technical) {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  BCL::Channel(RULES_CHANNEL_FREE_THROW, shooter, nullptr, 0);
  BCL::Channel(RULES_CHANNEL_GO_AHEAD, shooter, nullptr, 1);
  if (shooter && !BCL::Frozen()) {
    BCL::Tally(shooter, BALL_TALLY_FREE_THROW, 1);
    BCL::Tally(shooter, BALL_TALLY_POINTS_A, 1);
    BCL::Tally(shooter, BALL_TALLY_POINTS_B, 1);
    BCL::Tally(shooter, BALL_TALLY_ASSIST_WORD, s->assister_candidate ? 1 : 0);
  }
  s->last_scorer = shooter;
  if (technical) {
    Rules_RecordFreeThrowMade(shooter);
  } else {
    Rules_RecordFreeThrowMadeInPlay(shooter);
  }
  if (shooter && shooter->team && Actor_GetPlayerRow(shooter)) {
    if (TEAM_TENDENCY_RECORD* t = MultiAnim_GetTendencyRecordOfKind(shooter->team, TENDENCY_KIND_RECORD)) {
      const int32_t rating = RosterRecord_GetOverallRating(Actor_GetPlayerRow(shooter));
      Ball_CountFreeThrowBand(t->band_counters[Ball_GetFreeThrowBand(rating)]);
    }
  }
  s->last_assister = s->assister_candidate;
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 3 && BCL::Sv().Overlay_OnDrillScore)
    BCL::Sv().Overlay_OnDrillScore();
  if (shooter && Actor_GetPlayerRow(shooter)) {
    if (BCL::Sv().Overlay_OnScoreChanged) BCL::Sv().Overlay_OnScoreChanged(Rules_GetFreeThrowValue(), Rules_IsHomeSide(shooter->team));
    if (BCL::Sv().Presentation_OnScorer) BCL::Sv().Presentation_OnScorer(shooter);
  }
}

void Ball_OnTurnover(GAME_ACTOR* player, int32_t kind) {
  const RULES_SCORING_SERVICES& sv = BCL::Sv();
  if (sv.Presentation_PostTurnoverEvent) sv.Presentation_PostTurnoverEvent(player, kind);
  if (sv.Rules_RecordTurnover) sv.Rules_RecordTurnover(player, kind);
  GameType_OnTurnover(player, kind);
  BCL::Channel(RULES_CHANNEL_TURNOVER, player, nullptr, kind);
  if (player && !BCL::Frozen()) BCL::Tally(player, BALL_TALLY_TURNOVER, 1);
  if (sv.Career_OnTurnover) sv.Career_OnTurnover(player, kind);
  if (sv.GameMode_RecordLeagueTurnover) sv.GameMode_RecordLeagueTurnover(player, kind);
}

void Rules_RecordBlockTouch(GAME_BALL* ball, GAME_ACTOR* blocker, const float point[4], int32_t kind) {
  if (!ball || !blocker) return;
  const RULES_SCORING_SERVICES& sv = BCL::Sv();
  if (sv.GameType_PlayBlockCue) sv.GameType_PlayBlockCue(ball, blocker);
  const bool already = (ball->flags & BCL::kBlocked) != 0;
  ball->flags |= BCL::kBlocked;
  if (already) return;  // one block a shot
  if (Rules_GetGameState() != 10) return;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  const float now = Rules_Now();
  s->block_valid = 1;
  s->block_shooter = ball->shooter;
  s->blocker = blocker;
  Rules_NoteBlock(blocker, ball->shooter);
  for (int32_t i = 0; i < 4; ++i) s->block_point[i] = point ? point[i] : ball->position[i];
  s->block_kind = kind;
  if (sv.Behavior_StartBlockReaction) sv.Behavior_StartBlockReaction(blocker, 1);
  s->block_window_end = now + BCL::kBlockWindow;
  s->block_flag = 1;
  s->last_block_times[0] = s->last_block_times[1] = now;
  if (blocker->team) {
    Player_BroadcastEventHook(blocker->team, BCL::kHookBlock, 0);
    Player_BroadcastEventHook(blocker->team->opponent, BCL::kHookBlocked, 0);
  }
  if (sv.Career_OnBlockGoal) sv.Career_OnBlockGoal(blocker);
  s->last_blocker = blocker;
}

void Ball_OnSteal(GAME_ACTOR* stealer) {
  if (!stealer) return;
  Rules_RecordSteal(stealer);
  GameType_OnSteal(stealer);
  if (stealer->team) {
    Player_BroadcastEventHook(stealer->team, BCL::kHookSteal, 0);
    Player_BroadcastEventHook(stealer->team->opponent, BCL::kHookStolen, 0);
    if (stealer->controller && Actor_IsUnassistedHuman(stealer->controller) &&
        MultiAnim_GetTendencyRecordOfKind(stealer->team, TENDENCY_KIND_RECORD))
      Rules_GetScoringState()->steal_tallies[stealer->team->side_index & 1] += 1.0f;
  }
}

void Ball_UpdateTeamOnCatch(GAME_BALL* ball, GAME_ACTOR* receiver) {
  if (!ball || !receiver || receiver->kind != ACTOR_KIND_PLAYER) return;
  Actor_OnAdvanceCatch(ball->last_holder, receiver);
}

void Ball_OnDiveForBall(GAME_ACTOR* diver) {
  if (!diver) return;
  const RULES_SCORING_SERVICES& sv = BCL::Sv();
  if (sv.Presentation_PostDiveForBallEvent) sv.Presentation_PostDiveForBallEvent(diver);
  if (sv.Behavior_StartDiveReaction) sv.Behavior_StartDiveReaction(diver);
  BCL::Channel(RULES_CHANNEL_DIVE, diver, nullptr, 0);
}

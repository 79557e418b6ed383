#include "gameplay/rules/history/move_choice.h"

#include <algorithm>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/queued_moves.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/history/team_history.h"
#include "league/records/ratings/composite_ratings.h"

// The tables, by what each choice does. Rated play (the holder's rating
// class): 0 crossover, 1 hesitation (or the follow-up series), 2 spin,
// 3 behind the back, 4 drive, 5 and 6 none, 7 the shot (the offence's shot
// attempt, which shoots only where a shot may be taken). Player move (his
// code, before his dribble): 0 shot, 1 crossover, 2 drive, 3 hesitation,
// 4 behind the back, 5 spin; choices 1, 2 and 5 need a dribble to start,
// so the weighted draw leaves them out once he is busy. The third table
// keeps that shape: 0 hesitation, 1 behind the back, 2 spin, 3 shot, 4
// crossover, 5 drive. The follow-up series draws from 0 crossover, 1
// hesitation, 2 spin, 3 behind the back. No table holds the step back: a
// step back into a shot leaves the shooter's man too far to close out.
const BEHAVIOR_DESC* const RULES_RATED_PLAY_MOVES[RULES_RATED_PLAY_CHOICES] = {
    &BEHAVIOR_MOVE_CROSSOVER, &BEHAVIOR_MOVE_HESITATION, &BEHAVIOR_MOVE_SPIN, &BEHAVIOR_MOVE_BEHIND_BACK,
    &BEHAVIOR_MOVE_DRIVE,     nullptr,                   nullptr,            &Behavior_ShotAttempt,
};
const BEHAVIOR_DESC* const RULES_PLAYER_MOVES[RULES_PLAYER_MOVE_CHOICES] = {
    &Behavior_ShotAttempt,     &BEHAVIOR_MOVE_CROSSOVER,   &BEHAVIOR_MOVE_DRIVE,
    &BEHAVIOR_MOVE_HESITATION, &BEHAVIOR_MOVE_BEHIND_BACK, &BEHAVIOR_MOVE_SPIN,
};
const BEHAVIOR_DESC* const RULES_PLAYER_MOVES2[RULES_PLAYER_MOVE_CHOICES] = {
    &BEHAVIOR_MOVE_HESITATION, &BEHAVIOR_MOVE_BEHIND_BACK, &BEHAVIOR_MOVE_SPIN,
    &Behavior_ShotAttempt,     &BEHAVIOR_MOVE_CROSSOVER,   &BEHAVIOR_MOVE_DRIVE,
};
const BEHAVIOR_DESC* const RULES_FOLLOW_UP_MOVES[RULES_FOLLOW_UP_CHOICES] = {
    &BEHAVIOR_MOVE_CROSSOVER, &BEHAVIOR_MOVE_HESITATION, &BEHAVIOR_MOVE_SPIN, &BEHAVIOR_MOVE_BEHIND_BACK};

// Better handlers spread their moves wider and chain them more often (byte
// 9 over byte 8 and byte 11 over byte 8 decide the series); a holder with a
// defender on him seldom shoots (one choice in about fifteen), and once his
// dribble has ended he mostly does.
const uint8_t RULES_DEFAULT_RATED_PLAY_WEIGHTS[3][12] = {
    {30, 20, 18, 14, 12, 0, 0, 6, 100, 40, 0, 30},
    {36, 22, 14, 10, 12, 0, 0, 6, 100, 30, 0, 20},
    {44, 26, 8, 4, 10, 0, 0, 8, 100, 20, 0, 10},
};
const uint8_t RULES_DEFAULT_PLAYER_MOVE_WEIGHTS[RULES_PLAYER_MOVE_CHOICES] = {4, 30, 20, 25, 2, 10};
const uint8_t RULES_DEFAULT_FOLLOW_UP_WEIGHTS[RULES_FOLLOW_UP_CHOICES] = {40, 30, 15, 15};

namespace move_choice_local {

constexpr float kSecondPick = 0.6f;
constexpr float kThirdPick = 0.3f;
constexpr uint32_t kDribbleUsed = 0x40u;
constexpr uint32_t kReleasedButtons = 0x7u;

float Now() { return GameTimer_GetRootSeconds(); }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
uint32_t Flags(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }
const TEAM_HISTORY_RECORD* History(const GAME_ACTOR* a) {
  return a && a->team ? Rules_GetHistoryLink(a->team)->record : nullptr;
}
bool AnyWeight(const uint8_t* bytes, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (bytes[i]) return true;
  return false;
}
// Choices 0..4 and 7 carry the rated play's weights.
bool AnyRatedWeight(const uint8_t* e) { return AnyWeight(e, 5) || e[7]; }

int32_t QueuePlayerMove(GAME_ACTOR* actor, const BEHAVIOR_DESC* const* table) {
  int32_t choice = 0;
  if (!MultiAnim_ChooseWeighted6(actor, Rules_GetPlayerMoveWeights(actor), &choice)) return 0;
  const BEHAVIOR_DESC* move = table[choice];
  return move && Behavior_QueueMove(actor, move) ? 1 : 0;
}

}  // namespace move_choice_local

namespace MVC = move_choice_local;

const uint8_t* Rules_GetRatedPlayWeights(const GAME_ACTOR* actor, int32_t rating_class) {
  if (!actor) return nullptr;
  const int32_t c = std::clamp(rating_class, 0, 2);
  const TEAM_HISTORY_RECORD* h = MVC::History(actor);
  return h && MVC::AnyRatedWeight(h->kind_groups[c]) ? h->kind_groups[c] : RULES_DEFAULT_RATED_PLAY_WEIGHTS[c];
}

const uint8_t* Rules_GetPlayerMoveWeights(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  const TEAM_HISTORY_RECORD* h = MVC::History(actor);
  const uint8_t* e = h ? h->code_weights[Rules_GetPlayerCode(actor)] : nullptr;
  return e && MVC::AnyWeight(e, RULES_PLAYER_MOVE_CHOICES) ? e : RULES_DEFAULT_PLAYER_MOVE_WEIGHTS;
}

const uint8_t* Rules_GetFollowUpWeights(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  const TEAM_HISTORY_RECORD* h = MVC::History(actor);
  const uint8_t* e = h ? h->follow_weights[Rules_GetPlayerCode(actor)] : nullptr;
  return e && MVC::AnyWeight(e, RULES_FOLLOW_UP_CHOICES) ? e : RULES_DEFAULT_FOLLOW_UP_WEIGHTS;
}

int32_t Rules_ChooseRatedPlay(GAME_ACTOR* actor, int32_t* special) {
  if (special) *special = 0;
  if (!actor || (MVC::Flags(actor) & MVC::kDribbleUsed)) return 0;
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  const uint8_t* e = Rules_GetRatedPlayWeights(actor, row ? Rules_GetRatingClass(RosterRecord_GetCompositeRating(row)) : 2);
  int32_t choice = 0;
  if (!MultiAnim_ChooseWeighted(actor, e, &choice)) choice = 0;
  const BEHAVIOR_DESC* move = RULES_RATED_PLAY_MOVES[choice];
  if (choice == RULES_RATED_PLAY_SPECIAL) {
    const float total = e[8] ? static_cast<float>(e[8]) : 0.0f;
    const float h = total > 0.0f ? static_cast<float>(e[9]) / total : 0.0f;
    const float l = total > 0.0f ? static_cast<float>(e[11]) / total : 0.0f;
    if (l > std::max(0.0f, MVC::Draw() - h)) {
      if (special) *special = 1;
      move = &BEHAVIOR_FOLLOW_UP_MOVES;
    }
  }
  return move && Behavior_QueueMove(actor, move) ? 1 : 0;
}

int32_t Rules_ChoosePlayerMove(GAME_ACTOR* actor) {
  if (!actor || (MVC::Flags(actor) & ANIM_BUSY_BITS)) return 0;
  return MVC::QueuePlayerMove(actor, RULES_PLAYER_MOVES);
}

int32_t Rules_ChoosePlayerMove2(int32_t, GAME_ACTOR* actor) {
  return actor ? MVC::QueuePlayerMove(actor, RULES_PLAYER_MOVES2) : 0;
}

int32_t Rules_UpdateFollowUpMoves(GAME_ACTOR* actor, void* params) {
  if (!actor || !params || !Actor_IsHoldingBall(actor) || (MVC::Flags(actor) & ANIM_BUSY_BITS)) return BEHAVIOR_POP;
  if (Behavior_GetWordFloat(params, 0) > MVC::Now()) {
    if (ACTOR_CONTROLLER* c = actor->controller) {
      c->buttons &= ~MVC::kReleasedButtons;
      c->stick_magnitude = 0.0f;
    }
    return BEHAVIOR_STAY;
  }
  BEHAVIOR_STACK* s = actor->behavior_stack;
  if (s && !(s->flags & BEHAVIOR_STACK_PINNED) && s->count > 0) Behavior_PopToLevel(actor, s->count - 1);
  int32_t index = 0;
  if (!MultiAnim_PickWeightedMove(actor, &index)) return BEHAVIOR_STAY;
  Behavior_PushMove(actor, RULES_FOLLOW_UP_MOVES[index], 0.0f);
  if (MVC::Draw() < MVC::kSecondPick && MultiAnim_PickWeightedMove(actor, &index)) {
    Behavior_PushMove(actor, RULES_FOLLOW_UP_MOVES[index], 0.0f);
    if (MVC::Draw() < MVC::kThirdPick && MultiAnim_PickWeightedMove(actor, &index))
      Behavior_PushMove(actor, RULES_FOLLOW_UP_MOVES[index], 0.0f);
  }
  return BEHAVIOR_RUN_AGAIN;
}

/*
 * Turns a player's situation into a scored choice of what to do next. For a ball handler, one step
 * builds a context of reachable team-mates, biases and a drive lane, runs the numbered scorers
 * over it, then cuts back his behaviour stack and starts the winner. Players without the ball go
 * through a shorter path that has scorers but no context. A second use keeps one prepared context
 * in static storage, so that pass values of single team-mates can be read after a passer has been
 * prepared. Both choices share the same gate and the same score threshold.
 */
#include "gameplay/behavior/options/option_context.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "gameplay/ball/plays/set_play_runner.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/clock_decisions.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/ratings/rating_getters.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/modules/module_tests.h"
#include "gameplay/behavior/options/option_records.h"
#include "gameplay/behavior/options/option_scorers.h"
#include "gameplay/behavior/decisions/direction_choice.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace option_context_local {

namespace pg = player_geometry_inline;

constexpr float kBasketZ = 1274.445f;
constexpr int32_t kLiveState = 10;
constexpr uint32_t kOverrideBit = 1u << 20;
// Point tables here are input and output pairs, and the count given to the evaluator is the number
// of pairs. A bias rating of 50 gives a shot bias of 1.0 but a pass bias of 0.5, so a higher
// rating favours the shot more strongly than the pass.
constexpr float kShotBias[] = {0.0f, 0.05f, 50.0f, 1.0f, 99.0f, 3.0f};
constexpr float kPassBias[] = {0.0f, 0.1f, 50.0f, 0.5f, 99.0f, 1.45f};
// Distance to the basket against how far the drive goal is pulled back. Both points leave the same
// difference: 365.76 - 152.4 and 670.56 - 457.2 are each 213.36.
constexpr float kGoalShift[] = {365.76f, 152.4f, 670.56f, 457.2f};
constexpr float kShortGoal = 304.8f;
constexpr float kStopRadius = 152.4f;
constexpr float kClearanceFloor = -0.5f;
// The two post tables are chained: the first turns a tendency into an offset on the matchup edge,
// the second turns the shifted edge into the option's score. The -99 at tendency 1 pushes the sum
// far below zero whatever ordinary edge is added.
constexpr float kPostTendency[] = {1.0f, -99.0f, 5.0f, 0.0f, 50.0f, 5.0f, 99.0f, 20.0f};
constexpr float kPostEdge[] = {0.0f, -1.0f, 7.5f, 0.0f, 20.0f, 1.0f};

// The prepared context the team-mates' pass values are read from, and its
// passer.
BEHAVIOR_OPTION_CONTEXT prepared = {};
// Written together with the context above and valid for that passer alone. Both keep plain actor
// pointers and are replaced as a whole by the next preparation.
GAME_ACTOR* prepared_passer = nullptr;

// Null means no pass value: no team-mate given, a receiver the decision table excludes now, or one
// the build left out. The exclusion is asked again at each read, so it can drop a team-mate who
// was eligible when the context was prepared. The leading 0 is a word the test ignores.
const BEHAVIOR_OPTION_MATE* PreparedEntry(const GAME_ACTOR* mate) {
  const BEHAVIOR_OPTION_CONTEXT* c = &prepared;
  if (!mate || Behavior_IsExcludedReceiver(0, const_cast<GAME_ACTOR*>(mate))) return nullptr;
  for (int32_t i = 0; i < c->mate_count; ++i)
    if (c->mates[i].mate == mate) return &c->mates[i];
  return nullptr;
}

float Now() { return GameTimer_GetRootSeconds(); }
bool Live() { return GameType_GetCurrentStateId() == kLiveState; }
// Without an actor or a team the direction falls back to 1, so callers can multiply by it without
// a test of their own.
int32_t Direction(const GAME_ACTOR* a) { return a && a->team ? Actor_GetAttackDirection(a->team) : 1; }
float BasketDistanceSq(const GAME_ACTOR* a) { return Player_DistanceToBasketSquared(a); }
bool HasDrillActor(const GAME_ACTOR* a) { return GameType_GetDrillActor(a ? a->team : nullptr) != nullptr; }
bool Locked(const GAME_ACTOR* a) { return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
bool IsComputerOrAssisted(const GAME_ACTOR* a) {
  return a && a->controller && (a->controller->user_slot == -1 || a->controller->assist_flags != 0);
}
const TeamCoachRecord* TeamRecord(const GAME_ACTOR* a) {
  return a && a->team ? Player_GetTeamCoachRecord(a->team->side_index) : nullptr;
}
bool Designated(const GAME_ACTOR* a) {
  const TeamCoachRecord* r = TeamRecord(a);
  return r && a && r->designated == a;
}

// Reads the actor without a null test, so it must be given a real one. The third word of the move
// entry is read only in the move state, and its bit 0 marks the move as committed.
bool CommittedMove(const GAME_ACTOR* a) {
  const ANIM_STATE* s = a->anim_state;
  return s && s->desc == &ANIM_STATE_MOVE && s->move_entry && (s->move_entry[2] & 1);
}

}  // namespace option_context_local

namespace OCX = option_context_local;

namespace option_table_local {
// The best-pass-target scorer reads an evaluation record: each team-mate
// entry is a candidate whose one variant scores the pass quality of its
// situation record.
float ScoreOption7(GAME_ACTOR** out, const BEHAVIOR_OPTION_CONTEXT* context, const BEHAVIOR_OPTION_REQUEST*,
                   GAME_ACTOR* h) {
  if (out) *out = nullptr;
  BEHAVIOR_EVALUATION_RECORD record{};
  BEHAVIOR_EVAL_VARIANT variants[BEHAVIOR_OPTION_MATES] = {};
  // The record holds pointers into the variants array, so both must live until the scorer returns.
  // The loop covers the whole mate array and not just mate_count; entries past the count are
  // zeroed by the build and go in with a null actor.
  for (int32_t i = 0; context && i < BEHAVIOR_OPTION_MATES && i < BEHAVIOR_EVAL_CANDIDATES; ++i) {
    variants[i].score = Behavior_GetSituationPassQuality(&context->mates[i].situation);
    record.candidates[i] = {context->mates[i].mate, &variants[i], 0};
    record.count = i + 1;
  }
  uint32_t word = 0;
  const float score = Behavior_GetBestPassTarget(&word, &record, context, h);
  if (out) *out = Behavior_WordActor(word);
  return score;
}
float ScoreOption8(GAME_ACTOR**, const BEHAVIOR_OPTION_CONTEXT*, const BEHAVIOR_OPTION_REQUEST*, GAME_ACTOR* h) {
  return Behavior_ScoreTimerCue(h);
}
float ScoreOption10(GAME_ACTOR**, const BEHAVIOR_OPTION_CONTEXT*, const BEHAVIOR_OPTION_REQUEST*, GAME_ACTOR* h) {
  return Behavior_IsCategory20Or21(h);
}
// The rim pass of the actor core names its receiver in an option slot.
float ScoreOption11(GAME_ACTOR** out, const BEHAVIOR_OPTION_CONTEXT*, const BEHAVIOR_OPTION_REQUEST*, GAME_ACTOR* h) {
  BEHAVIOR_OPTION_SLOT slot{-1.0f, nullptr};
  // The slot carries the receiver back, while the score used is the return value; the -1 in the
  // slot is just its starting content.
  const float s = Actor_ScoreRimPassOption(&slot, h);
  if (out) *out = slot.receiver;
  return s;
}
float OffBall3(GAME_ACTOR* a) { return Behavior_IsSlotTimerLow(a) ? 1.0f : -1.0f; }
}  // namespace option_table_local

// The index is the option number used everywhere else: the bit in the excluded mask, the place in
// the context's scores and the number handed to Rules_StartOption. Reordering entries would
// therefore start the wrong action. Entry 0 is null because 0 means nothing chosen, and the loop
// starts at 1.
const BEHAVIOR_OPTION_SCORER BEHAVIOR_HANDLER_OPTION_TABLE[BEHAVIOR_HANDLER_OPTION_COUNT + 1] = {
    nullptr,
    &Behavior_ScoreShotOption,
    &Behavior_ScoreDriveOption,
    &Behavior_ScorePassOption,
    &Behavior_ScorePassToForwardReceiver,
    &Behavior_HandlerOption5Score,
    &Behavior_ScorePostUpOption,
    &option_table_local::ScoreOption7,
    &option_table_local::ScoreOption8,
    &Behavior_ScoreBackcourtAdvancePass,
    &option_table_local::ScoreOption10,
    &option_table_local::ScoreOption11,
};

// Numbered separately from the handler's options: the same excluded bit means a different option
// here, and the result goes to Rules_StartOffBallOption.
const BEHAVIOR_OFF_BALL_SCORER BEHAVIOR_OFF_BALL_OPTION_TABLE[BEHAVIOR_OFF_BALL_OPTION_COUNT + 1] = {
    nullptr,
    &Behavior_OptionSeamOffBall1,
    &Behavior_ScoreCutOnHelpingDefender,
    &option_table_local::OffBall3,
    &Behavior_ScoreHolderPosture,
    &Behavior_IsAmongTwoNearest,
};

int32_t Behavior_MayChooseOption(uint32_t flags, GAME_ACTOR* actor) {
  const int32_t play_type = GameMode_GetPlayType();
  const int32_t option = GameMode_GetPlayTypeOption();
  if (play_type == 3 && (option == 0 || option == 2)) return 0;
  if (CourtEval_IsDrillFlagSet(OCX::kOverrideBit)) return 0;
  if (!OCX::Live()) return 0;
  const SetPlayState* run = Ball_GetSetPlayState();
  // A running set play with valid targets keeps control of the offence for team play kinds 3 and
  // 4, unless bit 1 of its play word releases it.
  if (run && run->block.targets_valid && !(run->play & 2u) && Actor_IsTeamPlayKind3Or4(Rules_GetState()->offence)) return 0;
  // From here the question is just whether the animation allows a new action. A player without the
  // ball, a request that accepts any animation, or a state without the move lock passes at once;
  // the category tests below concern a locked holder.
  if (!Actor_IsHoldingBall(actor) || (flags & BEHAVIOR_REQUEST_ANY_ANIMATION) || !OCX::Locked(actor)) return 1;
  const int32_t c = Anim_GetStateCategory(actor);
  if (c == 0x11) return Anim_CanStartCatch(actor) ? 1 : 0;
  if (c == 36 || c == 2 || c == 3) return 1;
  return MultiAnim_TestActorStateCategory(c) || Anim_IsInCategory31Or32(actor->anim_state) ? 1 : 0;
}

// Gives the input of both bias tables. The designated player in play kinds 2, 3 and 5 gets 99
// outright; others get their attribute plus 25 when the team record's kind is 2, so 60 becomes 85.
// A missing player row counts as 0.
float Behavior_GetOptionBiasRating(const GAME_ACTOR* handler) {
  const int32_t kind = Actor_GetTeamPlayKind(handler ? handler->team : nullptr);
  if ((kind == 2 || kind == 3 || kind == 5) && OCX::Designated(handler)) return 99.0f;
  const PLAYERDATA* p = Actor_GetPlayerRow(handler);
  const int32_t state = handler && handler->team ? TeamAI_GetRecordKind(handler->team->side_index) : 0;
  return (state == 2 ? 25.0f : 0.0f) + (p ? static_cast<float>(RosterRecord_GetAttribute24(p)) : 0.0f);
}
float Behavior_GetShotBias(float b) { return Util_EvalPointTable(OCX::kShotBias, 3, b); }
float Behavior_GetPassBias(float b) { return Util_EvalPointTable(OCX::kPassBias, 3, b); }

int32_t Behavior_IsDriveAvailable(GAME_ACTOR* handler, const BEHAVIOR_OPTION_REQUEST* request) {
  if (!OCX::Live() || !handler) return 0;
  const int32_t c = Anim_GetStateCategory(handler);
  if ((c >= 2 && c <= 4) || (handler->flags & 3u)) return 0;
  const float t = Actor_GetClockTimeLeft();
  switch (Actor_GetTeamPlayKind(handler->team)) {
    case 0:
    case 3:
    case 5: break;
    case 2:
      // Play kind 2 leaves the drive to the last ten seconds; at exactly 10.0 it is still refused.
      if (t >= 10.0f) return 0;
      break;
    default: return 0;
  }
  // Skips the clock and distance limits below, but not the category, flag and play kind tests
  // already made.
  if (request && (request->flags & BEHAVIOR_REQUEST_ANY_ANIMATION)) return 1;
  const float d = std::sqrt(OCX::BasketDistanceSq(handler));
  return t >= 1.0f && d >= 167.64f && d <= Behavior_GetRatedRange(handler) ? 1 : 0;
}

void Behavior_BuildOptionContext(BEHAVIOR_OPTION_CONTEXT* context, const BEHAVIOR_OPTION_REQUEST* request,
                                 GAME_ACTOR* handler, int32_t always_lane) {
  if (!context) return;
  // The clearing matters because the function can return before the lane is walked: lane_valid
  // then reads 0 and unused mate entries hold null actors.
  std::memset(static_cast<void*>(context), 0, sizeof *context);
  const BEHAVIOR_OPTION_REQUEST none = {};
  if (!request) request = &none;
  const bool drill = OCX::HasDrillActor(handler);
  if (!drill && handler && handler->team) {
    const bool marks = OCX::IsComputerOrAssisted(handler);
    for (GAME_ACTOR* m = handler->team->first_player; m && context->mate_count < BEHAVIOR_OPTION_MATES;
         m = Actor_GetNextTeammate(m)) {
      if (m == handler || (m->flags & 3u)) continue;
      // Refused passes are filtered out for a computer or assisted handler; for other handlers
      // such a team-mate stays a candidate.
      if (marks && Actor_IsPassRefused(m)) continue;
      const ANIM_STATE* s = m->anim_state;
      // A locked team-mate stays in if his state can be interrupted or bit 1 or 2 of its second
      // flag word is set. Reading s is sound because Locked is true only with an animation state.
      if (OCX::Locked(m) && !MultiAnim_CanInterruptState(m) && !(s->flag_word2 & 6u)) continue;
      if (MultiAnim_IsTeammateBlocked(handler, m) || !MultiAnim_IsPassTargetOnCourt(handler, m)) continue;
      BEHAVIOR_OPTION_MATE& e = context->mates[context->mate_count++];
      e.mate = m;
      CourtEval_ScorePassTarget(&e.situation, handler, m, 0x20100u);
    }
  }
  context->pressure = Behavior_GetDefensivePressure(handler);
  const float b = Behavior_GetOptionBiasRating(handler);
  context->shot_bias = Behavior_GetShotBias(b);
  context->pass_bias = Behavior_GetPassBias(b);
  // Bit 2 of the mask is option 2, the drive. A drill actor allows the drive without asking, even
  // when that bit is set.
  context->drive_allowed =
      drill || (!(request->excluded & (1u << 2)) && Behavior_IsDriveAvailable(handler, request)) ? 1 : 0;
  if (!context->drive_allowed && !always_lane) return;

  const float dir = static_cast<float>(OCX::Direction(handler));
  float goal[4] = {0.0f, 0.0f, dir * OCX::kBasketZ, 1.0f};
  const float* p = OCX::pg::Position(handler);
  // Aims 304.8 along the line to the basket instead of at the basket itself. With the basket 600
  // across and 800 along, the length is 1000, k is 0.3048 and the goal lies 182.88 and 243.84 from
  // the player. At zero length k is 0 and the goal is his own position.
  if (request->flags & BEHAVIOR_REQUEST_SHORT_GOAL) {
    float basket[4];
    Actor_GetAttackBasketPoint(basket);
    const float dx = basket[0] - p[0], dz = basket[2] - p[2];
    const float len = std::sqrt(dx * dx + dz * dz);
    const float k = len > 0.0f ? OCX::kShortGoal / len : 0.0f;
    goal[0] = p[0] + dx * k;
    goal[2] = p[2] + dz * k;
  } else if (always_lane && std::fabs(p[2]) > 822.96f) {
    // Pulls the goal back towards the half line. Attacking in direction 1 from 670.56 away, the
    // shift is 457.2 and the goal's z becomes 817.245.
    const float shift = Util_EvalPointTable(OCX::kGoalShift, 2, std::sqrt(OCX::BasketDistanceSq(handler)));
    goal[2] -= dir * shift;
  }
  GAME_ACTOR* opponents[ACTOR_PLAYER_POOL];
  int32_t n = 0;
  // A short goal overrides the request to keep every opponent. Otherwise opponents in categories
  // 13, 41 and 42 or in a committed move are left out, so they do not obstruct the walked lane.
  const bool keep_all = (request->flags & BEHAVIOR_REQUEST_ALL_OPPONENTS) && !(request->flags & BEHAVIOR_REQUEST_SHORT_GOAL);
  const TEAM_GAME_RECORD* other = handler && handler->team ? handler->team->opponent : nullptr;
  for (GAME_ACTOR* q = other ? other->first_player : nullptr; q && n < ACTOR_PLAYER_POOL; q = Actor_GetNextTeammate(q)) {
    if (!keep_all) {
      const int32_t c = Anim_GetStateCategory(q);
      if (c == 13 || c == 41 || c == 42 || OCX::CommittedMove(q)) continue;
    }
    opponents[n++] = q;
  }
  Behavior_WalkDriveDirection(&context->lane, handler, opponents, n, goal, OCX::kStopRadius, OCX::kClearanceFloor,
                              static_cast<uint32_t>(request->lane_word));
  context->lane_valid = handler && handler->physics ? 1 : 0;
}

void Behavior_ChooseHandlerOption(BEHAVIOR_OPTION_CONTEXT* context, const BEHAVIOR_OPTION_REQUEST* request,
                                  GAME_ACTOR* handler) {
  if (!context) return;
  context->chosen_option = 0;
  context->chosen_actor = nullptr;
  // Scores are reset before the gate, so a refused choice leaves no old values. An excluded option
  // also keeps 0, which cannot be told from a scorer that returned 0.
  for (float& s : context->scores) s = 0.0f;
  const uint32_t flags = request ? request->flags : 0u;
  if (!Actor_IsHoldingBall(handler) || !Behavior_MayChooseOption(flags, handler)) return;
  const uint32_t excluded = request ? request->excluded : 0u;
  // Starting at the threshold means an option must beat it, not just reach it. The same strict
  // comparison settles ties for the lower option number.
  float best = BEHAVIOR_OPTION_THRESHOLD;
  for (int32_t i = 1; i <= BEHAVIOR_HANDLER_OPTION_COUNT; ++i) {
    if (excluded & (1u << i)) continue;
    // A fresh pointer for each scorer, so a receiver named by a losing option cannot reach the
    // winner.
    GAME_ACTOR* named = nullptr;
    const float s = BEHAVIOR_HANDLER_OPTION_TABLE[i](&named, context, request, handler);
    context->scores[i] = s;
    if (s > best) {
      best = s;
      context->chosen_option = i;
      context->chosen_actor = named;
    }
  }
}

void Behavior_ChooseOffBallOption(int32_t* out_option, GAME_ACTOR* actor, uint32_t excluded) {
  if (!out_option) return;
  *out_option = 0;
  // The reverse of the handler's test: a player holding the ball gets option 0 here.
  if (Actor_IsHoldingBall(actor) || !Behavior_MayChooseOption(0, actor)) return;
  float best = BEHAVIOR_OPTION_THRESHOLD;
  for (int32_t i = 1; i <= BEHAVIOR_OFF_BALL_OPTION_COUNT; ++i) {
    if (excluded & (1u << i)) continue;
    const float s = BEHAVIOR_OFF_BALL_OPTION_TABLE[i](actor);
    if (s > best) {
      best = s;
      *out_option = i;
    }
  }
}

// Returns 2 when an option was started and 0 when none was chosen. A negative pop level clears the
// whole stack, another value cuts it back to that level.
int32_t Behavior_RunDecisionStep(GAME_ACTOR* handler, uint32_t excluded, uint32_t flags, int32_t lane_word, float bias,
                                 int32_t pop_level) {
  BEHAVIOR_OPTION_REQUEST request = {};
  request.excluded = excluded;
  request.flags = flags;
  request.lane_word = lane_word;
  request.bias = bias;
  BEHAVIOR_OPTION_CONTEXT context;
  Behavior_BuildOptionContext(&context, &request, handler, 0);
  Behavior_ChooseHandlerOption(&context, &request, handler);
  // Leaves before the stack is touched, so a handler with no winning option carries on with his
  // current behaviour.
  if (context.chosen_option == 0) return 0;
  if (pop_level < 0) Behavior_ClearStack(handler);
  else Behavior_PopToLevel(handler, pop_level);
  Rules_StartOption(context.chosen_option, handler, context.chosen_actor);
  return 2;
}

int32_t Behavior_TryBallOption(GAME_ACTOR* handler, uint32_t excluded) {
  // The choice repeats these tests, but asking first saves building the context and also keeps the
  // quick pass below from running when the gate is shut.
  if (!Actor_IsHoldingBall(handler) || !Behavior_MayChooseOption(0, handler)) return 0;
  if (Behavior_RunDecisionStep(handler, excluded, 0, 0, 0.0f, -1)) return 1;
  return Behavior_OptionSeamQuickPass(handler, 0);
}

int32_t Behavior_TryOffBallOption(GAME_ACTOR* player, uint32_t excluded) {
  if (GameMode_IsLocalVariant2()) return 0;
  GAME_ACTOR* holder = Rules_GetBallHolder();
  // Needs a ball held by a player, so nothing starts while it is loose. The gate is asked for the
  // player who wants to move, not for the holder.
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || !Behavior_MayChooseOption(0, player)) return 0;
  int32_t option = 0;
  Behavior_ChooseOffBallOption(&option, player, excluded);
  if (!option) return 0;
  Behavior_ClearStack(player);
  Rules_StartOffBallOption(option, player);
  return 1;
}

GAME_ACTOR* Behavior_FindPostDefender(const GAME_ACTOR* handler) { return Player_FindMatchedOpponent(handler); }

void Behavior_PreparePassContext(GAME_ACTOR* passer) {
  BEHAVIOR_OPTION_REQUEST request = {};
  // Excluding the drive keeps the lane from being walked outside a drill, since the pass values
  // read just the mate entries. This must run before the two readers below, and again whenever the
  // passer or the situation changes.
  request.excluded = 1u << 2;
  Behavior_BuildOptionContext(&OCX::prepared, &request, passer, 0);
  OCX::prepared_passer = passer;
}

// A team-mate the holder may not pass to now (one back over the half line
// once the ball is past it) has no pass value.
float Behavior_GetMatePassQuality(const GAME_ACTOR* mate) {
  const BEHAVIOR_OPTION_MATE* e = OCX::PreparedEntry(mate);
  return e ? Behavior_GetSituationPassQuality(&e->situation) : 0.0f;
}

// The pass scorer's value of the team-mate without his shot urgency, which
// the best-target pass adds itself: a pass that open counts only as far as
// the shot he would take on the catch, the shot that pass leads to.
float Behavior_GetMatePassValue(const GAME_ACTOR* mate) {
  const BEHAVIOR_OPTION_MATE* e = OCX::PreparedEntry(mate);
  if (!e) return 0.0f;
  BEHAVIOR_SHOT_CONTEXT clock;
  // The clock context comes from the prepared passer, who has the ball now, and not from the
  // team-mate being valued.
  Behavior_InitShotContext(&clock, OCX::prepared_passer);
  return Behavior_GetPassQualityTerm(Behavior_GetSituationPassQuality(&e->situation)) +
         Behavior_ScoreShotOpenness(mate, OCX::prepared_passer, &clock);
}

// Returns -1 when a condition rules the post-up out, 1 when a favourable matchup is already being
// played or can be entered, and otherwise a value from the two post tables.
float Behavior_ScorePostUpOption(GAME_ACTOR** out_actor, const BEHAVIOR_OPTION_CONTEXT*,
                                 const BEHAVIOR_OPTION_REQUEST*, GAME_ACTOR* handler) {
  if (out_actor) *out_actor = nullptr;
  if (!handler || !handler->anim_state) return -1.0f;
  const float dir = static_cast<float>(OCX::Direction(handler));
  const float along = dir * OCX::pg::Position(handler)[2];
  if (along > 1234.44f || !OCX::Live()) return -1.0f;
  const float t = Actor_GetClockTimeLeft();
  switch (Actor_GetTeamPlayKind(handler->team)) {
    case 0: break;
    case 2:
      if (!OCX::Designated(handler) || t >= 10.0f) return -1.0f;
      break;
    case 3:
    case 5:
      if (!OCX::Designated(handler)) return -1.0f;
      break;
    default: return -1.0f;
  }
  // Together with the limit above, play kind 2 leaves a window from 3 up to but not including 10
  // seconds.
  if (t < 3.0f) return -1.0f;
  if (GameType_TestRuleBit(0, 5) && !Rules_CourtSlotAllowsPost(handler)) return -1.0f;
  const ANIM_STATE* s = handler->anim_state;
  // Squared to spare a root: the limits below are 198.12 and 426.72 from the basket.
  const float d2 = OCX::BasketDistanceSq(handler);
  if ((s->flag_word1 & 0x40u) || d2 < 39251.53f || d2 > 182089.95f || std::fabs(OCX::pg::Position(handler)[2]) < 975.36f ||
      OCX::Now() - s->last_category11_time <= 2.0f)
    return -1.0f;
  const int32_t c = Anim_GetStateCategory(handler);
  GAME_ACTOR* defender = c == 36 ? MultiAnim_GetPostUpDefender(handler) : Behavior_FindPostDefender(handler);
  if (!defender) return -1.0f;
  // Set before the last tests, so the defender may be named even when the score is -1; the choice
  // keeps him only if this option wins.
  if (out_actor) *out_actor = defender;
  const float e = MultiAnim_GetPostMatchupEdge(handler, defender, 0);
  const bool posting = c == 36 || (c == 17 && Anim_PostWords(handler->anim_state)->post_phase != 0);
  if (posting && e > 0.0f) return 1.0f;
  const bool entry = Anim_IsMoveLockOpen(handler) || c == 3;
  // A locked handler who is neither posting nor in an entry state cannot begin a post-up, whatever
  // his edge.
  if (!posting && !entry && OCX::Locked(handler)) return -1.0f;
  if (e > 0.0f && entry && s->time_in_state > 0.5f) return 1.0f;
  // The remaining cases weigh tendency against matchup. Tendency 50 gives 5; with an edge of 2.5
  // the sum is 7.5, which scores 0. Tendency 99 gives 20, so an even matchup already scores 1.
  const float t1 = Util_EvalPointTable(OCX::kPostTendency, 4, static_cast<float>(Player_GetPostUpTendency(handler)));
  return Util_EvalPointTable(OCX::kPostEdge, 3, t1 + e);
}

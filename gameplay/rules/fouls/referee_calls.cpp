/*
 * Draws the referee's calls by chance and remembers them, decides whether a period may end while a
 * late shot is undecided, and answers questions about players' positions, drives, shots and
 * guarding. Drawn calls live in a ring in the scoring state, where repeated contact by one team
 * can merge into an earlier entry. The buzzer watch is started when the clock expires and then
 * stepped with the frame time; its pending mark holds back the period's end and sends a made
 * basket to review. The remaining functions are mostly separate queries that answer 0 when an
 * actor or its data is absent.
 */
#include "gameplay/rules/fouls/referee_calls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/ball/core/basket_angles.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/reactions/tracker_defence.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"

namespace referee_calls_local {
constexpr uint32_t kThree = 0x400u;

// Calls need game state 10 and a play type that has referees' calls: types 4 and 5 have none, and
// type 3 has them only with option 1, 2 or 4.
bool CallsAllowed() {
  const int32_t type = GameMode_GetPlayType();
  if (type == 4 || type == 5) return false;
  if (type == 3) {
    const int32_t option = GameMode_GetPlayTypeOption();
    if (option != 1 && option != 2 && option != 4) return false;
  }
  return Rules_GetGameState() == 10;
}
// The first request fixes the mode and returns the ball handler. While a sequence runs, a later
// request of either mode leaves the mode and handler alone, replaces the help defender and returns
// the value it was given.
GAME_ACTOR* StartHelp(int32_t mode, GAME_ACTOR* value, GAME_ACTOR* help_defender) {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  GAME_ACTOR* result = value;
  if (s->help_mode == 0) {
    s->help_mode = mode;
    s->help_watched = nullptr;
    s->help_handler = Actor_GetBallHandler();
    s->help_second = nullptr;
    s->help_words[0] = s->help_words[1] = s->help_words[2] = 0;
    result = s->help_handler;
  }
  s->help_defender = help_defender;
  return result;
}
// Without a player or the counting service the answer is 0, so the three questions built on it
// answer no.
int32_t DoubleFigures(GAME_ACTOR* player, int32_t scope) {
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  if (!player || !sv->Player_CountDoubleFigureStats) return 0;
  return sv->Player_CountDoubleFigureStats(player, std::min(scope, 5));
}
}  // namespace referee_calls_local

namespace RCLL = referee_calls_local;

// The newest entry is picked by its sequence number, not its time, because merging renews the time
// of an old entry. The comparison is strict, so a window of 0 does not match an entry made at the
// same moment.
RULES_REFEREE_CALL* Rules_FindRecentRefereeCall(int32_t kind, const TEAM_GAME_RECORD* team, float window) {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  RULES_REFEREE_CALL* best = nullptr;
  const float now = Rules_Now();
  for (RULES_REFEREE_CALL& c : s->calls) {
    if (c.kind != kind || c.team != team || !(now - c.time < window)) continue;
    if (!best || c.sequence > best->sequence) best = &c;
  }
  return best;
}

int32_t Rules_ClassifyRefereeCall(const RULES_REFEREE_CALL* call) {
  const float t = call->result == 1 ? call->probability : 1.0f - call->probability;
  if (t < 0.35f) return 0;
  return t < 0.75f ? 1 : 2;
}

int32_t Rules_DrawRefereeCall(GAME_ACTOR* actor, int32_t kind, float p) {
  if (!RCLL::CallsAllowed()) return 0;
  // Kinds 1 to 6 can be switched off by their chance; at 0 nothing is drawn and no entry is
  // written.
  if (kind >= 1 && kind <= 6 && !(Rules_GetCallKindChance(actor, kind, 1.0f) > 0.0f)) return 0;
  p = std::clamp(p, 0.0f, 1.0f);
  const int32_t result = Util_RandomChance(p);
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  TEAM_GAME_RECORD* team = actor ? actor->team : nullptr;
  const float window = kind >= 1 && kind <= 6 ? RULES_CALL_MERGE_WINDOW : 0.0f;
  RULES_REFEREE_CALL* entry = Rules_FindRecentRefereeCall(kind, team, window);
  if (entry) {
    // Joins the two chances as if independent: 0.5 and 0.5 make 0.5 + 0.5 x 0.5 = 0.75. The draw
    // above used the new chance alone, and its result replaces the old one. Renewing the time lets
    // a run of contacts keep extending the window.
    entry->probability += p * (1.0f - entry->probability);
    entry->time = Rules_Now();
    entry->result = result;
  } else {
    entry = &s->calls[s->call_position];
    *entry = RULES_REFEREE_CALL{kind, team, s->call_counter++, p, Rules_Now(), result, 0};
    // The position wraps round, so a full ring overwrites its oldest slot; the sequence counter
    // does not wrap with it and keeps the order readable.
    s->call_position = (s->call_position + 1) % RULES_REFEREE_CALLS;
  }
  // Done last, since the class depends on both the joined probability and the latest result.
  entry->call_class = Rules_ClassifyRefereeCall(entry);
  return result;
}

// In a drill only the game state and a playable ball matter. Otherwise the end waits for a pending
// shot and for the whole release window, even when no shot is in the air.
int32_t Rules_CanGameEndNow() {
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  if (GameType_IsDrillRunning()) {
    const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
    const bool playable = !sv->Rules_IsBallPlayable || sv->Rules_IsBallPlayable();
    return Rules_GetGameState() != 12 && playable ? 1 : 0;
  }
  if (s->buzzer_shot_pending || s->time_since_clock_expired <= RULES_BUZZER_RELEASE_WINDOW) return 0;
  // A shot released before the clock ran out is decided in its own period:
  // the end waits while it is in the air, up to the watch's limit.
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->state == 3 && s->time_since_clock_expired <= RULES_BUZZER_WATCH_LIMIT &&
      Rules_IsShotReleasedBeforeExpiry(ball))
    return 0;
  return 1;
}

// Compares against the moment stored by Rules_StartBuzzerShotWatch, so that must have run for this
// expiry. A release at exactly that moment still counts.
int32_t Rules_IsShotReleasedBeforeExpiry(const GAME_BALL* ball) {
  return ball && ball->release_time <= Rules_GetScoringState()->clock_expired_at ? 1 : 0;
}

void Rules_StartBuzzerShotWatch() {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->time_since_clock_expired = 0.0f;
  s->clock_expired_at = Rules_Now();
}

void Rules_StepBuzzerShotTime(float dt) {
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->time_since_clock_expired += dt;
  // Drops an undecided shot past the limit; otherwise the pending mark could hold back the
  // period's end for good.
  if (s->time_since_clock_expired > RULES_BUZZER_WATCH_LIMIT) s->buzzer_shot_pending = 0;
  Rules_StepBuzzerShotWatch();
}

// In periods 1 to 3 the answer is 1 without looking at the shot. Otherwise the shooter's lead must
// not exceed the shot's worth: with a two worth 2, a lead of 2 answers 1 and a lead of 4 answers
// 0.
int32_t Rules_IsCloseShot() {
  const RULES_STATE* r = Rules_GetState();
  if (r->period >= 1 && r->period <= 3) return 1;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* shooter = ball ? ball->shooter : nullptr;
  if (!shooter || !shooter->team) return 0;
  const int32_t value = ball->flags & RCLL::kThree ? r->three_point_value : r->two_point_value;
  return Rules_GetScoreMargin(shooter->team) <= value ? 1 : 0;
}

void Rules_StepBuzzerShotWatch() {
  if (!Rules_IsCloseShot()) return;
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameMode_IsLocalVariant2() || !ball || (ball->state != 3 && ball->state != 9)) {
    s->buzzer_shot_pending = 0;
  } else if (s->buzzer_shot_pending) {
    // A shot already pending needs no further test and stays so while the ball is in state 3 or 9,
    // up to the limit.
    return;
  }
  const RULES_SCORING_SERVICES* sv = Rules_GetScoringServices();
  // Past the watch's limit nothing sets it again.
  if (s->time_since_clock_expired > RULES_BUZZER_WATCH_LIMIT) return;
  if (s->time_since_clock_expired >= RULES_BUZZER_RELEASE_WINDOW && sv->Rules_GetShotReleaseMatch &&
      sv->Rules_GetShotReleaseMatch(s->time_since_clock_expired) == 1)
    s->buzzer_shot_pending = 1;
}

GAME_ACTOR* Rules_StartHelpSequenceMode1(GAME_ACTOR* value, int32_t, GAME_ACTOR* help_defender) {
  return RCLL::StartHelp(1, value, help_defender);
}
GAME_ACTOR* Rules_StartHelpSequenceMode2(GAME_ACTOR* value, int32_t, GAME_ACTOR* help_defender) {
  return RCLL::StartHelp(2, value, help_defender);
}

// The three answers nest: a count of 3 is a double-double and a triple-double, but not a
// quadruple-double.
int32_t Rules_HasDoubleDouble(GAME_ACTOR* player, int32_t scope) { return RCLL::DoubleFigures(player, scope) > 1 ? 1 : 0; }
int32_t Rules_HasTripleDouble(GAME_ACTOR* player, int32_t scope) { return RCLL::DoubleFigures(player, scope) > 2 ? 1 : 0; }
int32_t Rules_HasQuadrupleDouble(GAME_ACTOR* player, int32_t scope) {
  return RCLL::DoubleFigures(player, scope) > 3 ? 1 : 0;
}

// Angles are in 65536ths of a turn and height is ignored. A point straight to the side measures
// 16384, so a limit of 16384 just excludes it. A point at the actor's own position counts as dead
// ahead.
int32_t Rules_IsPointWithinFacing(const GAME_ACTOR* actor, const float point[4], int32_t limit) {
  if (!actor || !actor->physics || !point) return 0;
  float sine = 0.0f, cosine = 1.0f;
  Util_AngleSinCos(actor->physics->facing, &sine, &cosine);
  const float dx = point[0] - actor->physics->position[0];
  const float dz = point[2] - actor->physics->position[2];
  const float length = std::sqrt(dx * dx + dz * dz);
  const float dot = length > 0.0f ? (sine * dx + cosine * dz) / length : 1.0f;
  const float angle = std::fabs(Util_AcosTurns(dot)) * 65536.0f;
  return angle < static_cast<float>(limit) ? 1 : 0;
}

int32_t Rules_IsDrivingWithStick(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics || !actor->controller || !Rules_ActorHasBall(actor)) return 0;
  const float vx = actor->physics->velocity[0], vz = actor->physics->velocity[2];
  if (vx * vx + vz * vz < RULES_DRIVE_SPEED * RULES_DRIVE_SPEED) return 0;
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(vx, vz));
  // The 16-bit cast takes the short way round the circle: a heading of 65000 against an angle of
  // 200 differs by 64800, which wraps to -736 and so counts as 736.
  const auto within = [heading](int32_t angle) {
    return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(heading - angle)))) <=
           RULES_DRIVE_ANGLE;
  };
  // The player must face the way he runs, run toward the basket and still push the stick; coasting
  // at speed is not a drive.
  return within(actor->physics->facing) && within(Rules_GetAngleToBasket(actor)) &&
                 actor->controller->stick_magnitude >= RULES_DRIVE_STICK
             ? 1
             : 0;
}

// Both tests must pass: a small angle off the basket line, then a planar distance under the range,
// compared as squares to spare the root.
int32_t Rules_IsCloseBehindOnBasketLine(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  if (!actor || !other || !actor->physics || !other->physics) return 0;
  if (Ball_GetAngleOffBasketLine(actor->physics->position, other->physics->position) >= RULES_BASKET_LINE_ANGLE)
    return 0;
  const float dx = actor->physics->position[0] - other->physics->position[0];
  const float dz = actor->physics->position[2] - other->physics->position[2];
  return dx * dx + dz * dz < RULES_BASKET_LINE_RANGE * RULES_BASKET_LINE_RANGE ? 1 : 0;
}

// The first matching rule wins, so the order is part of the result: categories 10 and 11, then
// input bit 3, category 38, the shot states, the kind table, input bit 2 and last an active ball
// script.
int32_t Rules_GetTendencyShotCode(const GAME_ACTOR* actor, int32_t kind) {
  constexpr uint32_t kActionBit13 = 1u << 13, kInputBit2 = 1u << 2, kInputBit3 = 1u << 3;
  constexpr int32_t kByKind[8] = {0, 2, 3, 0, 6, 5, 1, 1};
  if (!actor || !actor->anim_state) return 0;
  const ANIM_STATE* s = actor->anim_state;
  const int32_t k = Anim_GetStateCategory(actor);
  const uint32_t input = actor->controller ? actor->controller->buttons : 0u;
  if (k == 10 || k == 11) return (s->flag_word1 & kActionBit13) ? 7 : 8;
  if (input & kInputBit3) return 2;
  if (k == 38) return 8;
  // The multi-actor shot state is told by its category (39).
  const bool multi_shot = k == 39;
  const bool shot_state = multi_shot || s->desc == &StateMoves17 || s->desc == &State17B;
  const int32_t sub = s->move_index;
  const bool by_kind = kind == 4 || kind == 5;
  if (shot_state && sub >= 22 && sub <= 29) {
    if (sub <= 24 && by_kind) return 6;
    if (k == 23) return 7;
    // Moves 22 to 29 map to codes 9 to 16, so move 25 gives 12, unless one of the cases above took
    // them first.
    return multi_shot ? 0 : sub - 13;
  }
  // Kinds 4 and 5 use the table in any state, giving 6 and 5. Other kinds use it only in category
  // 39, where the range test protects the index.
  if ((by_kind || multi_shot) && kind >= 0 && kind < 8) return kByKind[kind];
  if (input & kInputBit2) return 7;
  return Ball_IsActorScriptActive(actor) ? 8 : 0;
}

// Ranks targets the usual way unless a rule or drill fixes the focus: the opponent in the same
// court slot, which wins when both apply, or else the ball holder.
int32_t Rules_GetGuardFocus(GAME_ACTOR* actor, GAME_ACTOR** players, float* weights, float* gaps, int32_t count) {
  constexpr int32_t kSlotFocusWord = 2, kSlotFocusBit = 11;
  const bool by_slot = GameType_TestRuleBit(kSlotFocusWord, kSlotFocusBit) != 0;
  if (!by_slot && !CourtEval_IsDrillFlag2Set(DRILL_FLAG2_BALL_HOLDER_OPPONENT))
    return GameType_RankGuardTargets(actor, players, weights, gaps, count);
  GAME_ACTOR* focus = nullptr;
  if (by_slot) {
    const TEAM_GAME_RECORD* other = actor && actor->team ? actor->team->opponent : nullptr;
    const int32_t slot = actor ? Actor_GetCourtSlot(actor) : 0;
    focus = other && slot >= 1 && slot <= 5 ? Rules_GetTeamPlayerAtSlot(slot, other) : nullptr;
  } else if (!GameMode_IsLocalVariant2()) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    focus = ball && ball->holder && Rules_IsOnCourtPlayer(ball->holder) ? ball->holder : nullptr;
  }
  // All the weight goes to the first entry and the rest are emptied: a count of 3 gives weights 1,
  // 0, 0. The first player can be null beside its weight of 1, when the slot or holder gave no
  // one, and the return value is 1 even then.
  for (int32_t i = 0; i < count; ++i) {
    if (players) players[i] = i == 0 ? focus : nullptr;
    if (weights) weights[i] = i == 0 ? 1.0f : 0.0f;
    if (gaps) gaps[i] = 0.0f;
  }
  return 1;
}

ANIM_CLIP* Rules_GetAnimationRef(ANIM_REF* entry) { return Anim_GetRefAnimation(entry); }

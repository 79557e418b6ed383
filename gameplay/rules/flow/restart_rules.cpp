/*
 * Places the restart of play: a request for a throw-in, a check ball or a baseline restart becomes
 * a spot, a team and a fresh throw-in state in the shared rules state. Most of those requests end
 * in Rules_SetThrowInSpot, which also clears what the previous throw-in left behind, so anything
 * naming a designated player has to be written after it. The queries further down read that same
 * state to decide who may inbound or take the ball, and whether the ball can be played on.
 * Presentation, overlay and collision work goes through an optional table of service functions,
 * tested entry by entry before use.
 */
#include "gameplay/rules/flow/restart_rules.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/choice_records.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace restart_rules_local {
// The initialiser is positional and must follow the field order of the struct. Its -1 entries
// match what Rules_ResetRestartWords restores.
RULES_RESTART_WORDS g_words = {0, 0, nullptr, 0.0f, {-1, -1, -1}, 0, 0, 0, 0, 0, 0, 0, 0, 0};
RULES_THROW_IN_SERVICES g_services{};
}  // namespace restart_rules_local

RULES_RESTART_WORDS* Rules_GetRestartWords() { return &restart_rules_local::g_words; }

void Rules_ResetRestartWords() {
  restart_rules_local::g_words = RULES_RESTART_WORDS{};
  // Value-initialisation leaves the marker at 0, which is not its unset value, so the -1 has to be
  // written afterwards.
  for (int32_t& w : restart_rules_local::g_words.score_marker) w = -1;
}

void Rules_SetThrowInServices(const RULES_THROW_IN_SERVICES* services) {
  restart_rules_local::g_services = services ? *services : RULES_THROW_IN_SERVICES{};
}
const RULES_THROW_IN_SERVICES& Rules_GetThrowInServices() { return restart_rules_local::g_services; }

// Either output pointer may be null. The venue's extents are taken as absolute values because
// callers use them as symmetric clamp limits, where a negative half-size would put the lower bound
// above the upper one.
void Rules_GetFloorExtents(float* half_width, float* half_length) {
  const ANIM_FLOOR_EXTENTS* floor = Anim_GetFloorExtents();
  float w = 871.728f, l = 1645.92f;
  if (floor->valid) {
    w = std::fabs(floor->half_width);
    l = std::fabs(floor->half_length);
  } else if (GameMode_GetPlayType() == 4 || GameMode_GetPlayType() == 5) {
    w = 856.488f;
  }
  if (half_width) *half_width = w;
  if (half_length) *half_length = l;
}

namespace restart_rules_local {
float Sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }
float Clamp(float v, float limit) { return std::clamp(v, -limit, limit); }
}  // namespace restart_rules_local

void Rules_SetThrowInSpot(TEAM_GAME_RECORD* team, const float spot[4]) {
  namespace L = restart_rules_local;
  RULES_STATE* rs = Rules_GetState();
  rs->inbound_team = team;
  // A new throw-in names its inbounder afresh: the word still holds the
  // last throw-in's, who would otherwise take this one of his team's too
  // over the inbound roles' choice. A designated one is named after this.
  rs->inbounder = nullptr;
  // A null spot keeps the old spot, count and phases, but the team has already changed and the
  // inbounder is already cleared.
  if (!spot) return;
  float w = 0.0f, l = 0.0f;
  Rules_GetFloorExtents(&w, &l);
  // With the default half-width the limit is 871.728 - 30.48 = 841.248, so the x of 867 that the
  // sideline kinds ask for is stored as 841.248.
  float x = L::Clamp(spot[0], w - RULES_RESTART_MARGIN);
  float z = L::Clamp(spot[2], l - RULES_RESTART_MARGIN);
  if (L::g_services.Actor_IterateCourtSideObstacles) {
    RULES_SIDE_BOX box{};
    // The walk stops at the first index that yields 0. Each box tests the z left by the boxes
    // before it, so with several boxes on one side the tightest limit holds.
    for (int32_t i = 0; L::g_services.Actor_IterateCourtSideObstacles(i, RULES_SIDE_BOX_CLASS, &box); ++i) {
      if (L::Sign(x) != L::Sign(box.side) || std::fabs(x) < RULES_COURT_HALF_WIDTH) continue;
      // Only the size of the box's ends counts, and z keeps its own sign. Ends at 500 and 900 give
      // a limit of 500 - 60.96 = 439.04, so z = 700 becomes 439.04 and z = -700 becomes -439.04.
      const float limit = std::min(std::fabs(box.ends[0]), std::fabs(box.ends[1])) - RULES_SIDE_BOX_MARGIN;
      if (std::fabs(z) > limit) z = L::Sign(z) * limit;
    }
  }
  const float d = static_cast<float>(Actor_GetAttackDirection(team));
  rs->throw_in_in_frontcourt = d * spot[2] > 1.0f ? 1 : 0;
  rs->inbound_spot[0] = x;
  rs->inbound_spot[1] = spot[1];
  rs->inbound_spot[2] = z;
  rs->inbound_spot[3] = spot[3];
  for (int32_t& word : rs->restart_scratch) word = 0;
  // Cleared here for every new spot, which is why Rules_SetCheckBallSpot names its player only
  // after this call.
  rs->check_ball_actor = nullptr;
  // The throw-in count waits at its full length until the throw-in starts.
  rs->throw_in_clock.value = RULES_THROW_IN_COUNT;
  GameTimer_Hold(&rs->throw_in_clock);
  rs->play_phase = 0;
  rs->inbound_phase = 0;  // a new throw-in walks up afresh
  // The permission is only withdrawn here, never granted. The test uses the clamped z, unlike the
  // frontcourt flag above, which uses the requested one.
  if (d * z > -RULES_COURT_HALF_LENGTH) rs->run_baseline_allowed = 0;
}

// Kinds 0 to 4 stand on the sideline of the ball's half, and a ball at x = 0 counts as the
// negative side. The team matters only to kind 3, the side only to kind 5.
void Rules_GetThrowInSpotByKind(float out[4], const float ball[4], int32_t kind, const TEAM_GAME_RECORD* team,
                                int32_t side) {
  const float bx = ball[0], bz = ball[2];
  float x = bx > 0.0f ? 867.0f : -867.0f;
  float z = 0.0f;
  switch (kind) {
    case 0: z = std::clamp(bz, -1341.12f, 1341.12f); break;
    case 1: z = std::clamp(bz, -853.44f, 853.44f); break;
    case 2: z = bz > 0.0f ? 853.44f : -853.44f; break;
    case 3: z = static_cast<float>(Actor_GetAttackDirection(team)) * 579.12f; break;
    case 4: z = 0.0f; break;
    default:  // 5, the only other kind any caller passes
      // A baseline spot stays out of the middle and away from the corners: |x| lies between 335.28
      // and 670.56. A ball at x = 100, z = -1600 with side 0 gives x = 335.28, z = -1537.56.
      if (std::fabs(bx) < 335.28f)
        x = bx > 0.0f ? 335.28f : -335.28f;
      else
        x = std::clamp(bx, -670.56f, 670.56f);
      if (side == 1 || side == -1)
        z = static_cast<float>(side) * 1537.56f;
      else
        z = bz > 0.0f ? 1537.56f : -1537.56f;
      break;
  }
  out[0] = x;
  out[1] = 0.0f;
  out[2] = z;
  out[3] = 1.0f;
}

void Rules_SetThrowInByKind(TEAM_GAME_RECORD* team, int32_t kind, int32_t side) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float spot[4];
  Rules_GetThrowInSpotByKind(spot, ball ? ball->position : origin, kind, team, side);
  Rules_SetThrowInSpot(team, spot);
}

void Rules_SetCheckBallSpot(GAME_ACTOR* actor, TEAM_GAME_RECORD* team) {
  if (!team) return;
  const float d = static_cast<float>(Actor_GetAttackDirection(team));
  // For an attack direction of -1 the spot is z = -609.6, or -731.52 in play type 6. It always
  // lies in the team's frontcourt.
  const float spot[4] = {0.0f, 0.0f, d * (GameMode_GetPlayType() == 6 ? 731.52f : 609.6f), 1.0f};
  Rules_SetThrowInSpot(team, spot);
  Rules_GetState()->check_ball_actor = actor;
}

void Rules_SetUpBaselineRestart() {
  namespace L = restart_rules_local;
  RULES_STATE* rs = Rules_GetState();
  TEAM_GAME_RECORD* offence = rs->offence;
  const float d = static_cast<float>(Actor_GetAttackDirection(offence));
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Releasing the ball empties its holder, but the choice of restart below depends on the shooter
  // and on the rule word.
  if (!GameMode_IsLocalVariant2() && ball && ball->holder) Ball_ReleaseFromHolder(ball, 8);
  const float spot[4] = {-335.28f, 0.0f, -d * 1537.56f, 1.0f};
  if (GameType_GetRuleWord(3) != 0) {
    const float h = L::g_services.Player_GetDropHeight ? L::g_services.Player_GetDropHeight() : 0.0f;
    const float loose[4] = {spot[0], h * 11.811f, spot[2], 1.0f};
    Ball_PlaceLooseAt(loose);
    Rules_SetThrowInSpot(offence, spot);
  } else if (ball && ball->shooter && ball->shooter->team == offence) {
    Rules_SetCheckBallSpot(nullptr, offence);
  } else {
    Rules_SetThrowInSpot(offence, spot);
  }
  // The state changes last, once the spot and team of the restart are in place.
  GameType_SetState(GAME_STATE_DEAD_BALL);
}

int32_t Rules_RestartAtCheckBall(GAME_ACTOR* actor, uint32_t* record_flags) {
  namespace L = restart_rules_local;
  // The flag bit works as a one-time request: it is cleared before anything else happens, so a
  // second call with the same record returns 0.
  if (!record_flags || !(*record_flags & RULES_CHECK_BALL_PHOTO)) return 0;
  *record_flags &= ~RULES_CHECK_BALL_PHOTO;
  if (L::g_services.Presentation_PostPressbookPhotoEvent) L::g_services.Presentation_PostPressbookPhotoEvent(actor);
  RULES_STATE* rs = Rules_GetState();
  GAME_ACTOR* only = rs->ball_take_only_player;
  Rules_SetCheckBallSpot(only, only ? only->team : rs->defence);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  return 1;
}

void Rules_UpdateBallClearing() {
  namespace L = restart_rules_local;
  if (GameMode_IsLocalVariant2()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (!holder || !Rules_IsBallTakeRestricted(holder)) return;
  const bool user_clears = GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 2 &&
                           L::g_services.Player_IsClearingUser && L::g_services.Player_IsClearingUser(holder);
  if (!Rules_IsActorBeyondArc(holder) && !user_clears) return;
  // Without a named player Rules_IsBallTakeRestricted returns 0 for everyone. That ends the
  // restriction and also keeps the cleared event from being posted again on the next update.
  Rules_GetState()->ball_take_only_player = nullptr;
  if (L::g_services.Presentation_PostBallClearedEvent) L::g_services.Presentation_PostBallClearedEvent(holder);
  if (L::g_services.Overlay_OnBallCleared) L::g_services.Overlay_OnBallCleared(holder);
}

void Rules_UpdateClearBallIndicator() {
  namespace L = restart_rules_local;
  if (!GameType_TestRuleBit(2, 5) || GameMode_IsLocalVariant2() || GameMode_GetPlayType() != 6) return;
  if (GameType_GetCurrentStateId() != 10 || !GameType_IsStarted()) return;
  GAME_ACTOR* holder = Rules_GetBallHolder();  // a player holding the current ball
  if (!holder || !Rules_IsBallTakeRestricted(holder, Ball_GetCurrentBall())) return;
  if (L::g_services.Overlay_ShowClearBallIndicator) L::g_services.Overlay_ShowClearBallIndicator(Rules_GetOffenceDirection());
}

void Rules_ResetSituationWords() {}

int32_t Rules_AllowsFreeThrowSubstitution() {
  const RULES_STATE* rs = Rules_GetState();
  const RULES_RESTART_WORDS& w = restart_rules_local::g_words;
  if (rs->restart_kind == 7) return 0;
  // With two awarded, nothing is allowed before the first shot; after it, one remains and one has
  // been shot, so the answer is 1. A single free throw allows it at once, and after the last one
  // the remaining count of 0 forbids it.
  return rs->restart_count_left > 0 && (w.free_throws_awarded == 1 || w.free_throws_shot > 0) ? 1 : 0;
}

// Unlike Rules_SetThrowInSpot this neither clamps the point nor touches the inbounder, the
// throw-in count, the phases or the frontcourt flag; those keep their earlier values.
void Rules_SetInboundSpot(TEAM_GAME_RECORD* team, const float point[4]) {
  RULES_STATE* rules = Rules_GetState();
  rules->inbound_team = team;
  if (!point) return;
  rules->inbound_spot[0] = point[0];
  rules->inbound_spot[1] = point[1];
  rules->inbound_spot[2] = point[2];
  rules->inbound_spot[3] = 1.0f;
}

void Rules_SetUpBaselineInbound() {
  RULES_STATE* rules = Rules_GetState();
  if (GAME_BALL* ball = Ball_GetCurrentBall(); ball && ball->holder) Ball_ReleaseFromHolder(ball, 8);
  if (!rules->offence) return;
  const float d = static_cast<float>(Actor_GetAttackDirection(rules->offence));
  const float spot[4] = {-335.28f, 0.0f, -d * 1537.56f, 1.0f};
  Rules_SetInboundSpot(rules->offence, spot);
}

int32_t Rules_IsInboundRestricted() {
  if (GameMode_IsOverrideEnabled() && CourtEval_IsDrillFlag2Set(0x1u)) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (!(play_type == 4 || (play_type == 3 && GameMode_GetPlayTypeOption() == 2) || GameType_TestRuleBit(2, 17)))
    return 0;
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* team = r->inbound_team ? r->inbound_team : r->offence;
  // The product is positive when the spot lies on the side the team attacks: direction -1 with z =
  // -600 gives 600, so 1. A spot exactly on the centre line gives 0.
  return static_cast<float>(Actor_GetAttackDirection(team)) * r->inbound_spot[2] > 0.0f ? 1 : 0;
}
int32_t Rules_IsBallTakeRestricted(const GAME_ACTOR* actor, const GAME_BALL* ball) {
  // The category of the states in which a player carries the ball over.
  constexpr int32_t kCarryCategory = 0x1f;
  const GAME_ACTOR* only = Rules_GetState()->ball_take_only_player;
  // The restriction needs both rule bits and a named player, and it never applies to that player
  // himself.
  if (!actor || !GameType_TestRuleBit(2, 5) || !GameType_TestRuleBit(0, 27) || !only || only == actor) return 0;
  const GAME_BALL* current = Ball_GetCurrentBall();
  if (!ball) ball = current;
  // Opponents of the named player, or everyone else under bit 10, are barred from the current ball
  // only; another ball passed in is free to take.
  if (GameType_TestRuleBit(2, 10) || only->team != actor->team) return ball == current ? 1 : 0;
  const GAME_ACTOR* last = ball ? ball->last_holder : nullptr;
  // A team-mate is barred only while the opponent who last held the ball is still in the carry
  // category and he himself is not.
  return GameType_GetCurrentStateId() == GAME_STATE_LIVE && last && last->kind == ACTOR_KIND_PLAYER &&
                 last->team != actor->team && Anim_GetStateCategory(last) == kCarryCategory &&
                 Anim_GetStateCategory(actor) != kCarryCategory
             ? 1
             : 0;
}

GAME_ACTOR* DeadBall_GetFacingOpponent(const GAME_ACTOR* actor) {
  return actor && actor->team && actor->team->opponent ? actor->team->opponent->first_player : nullptr;
}

int32_t Rules_IsBallPlayable() {
  // The rise left at the ball's gravity g (926.59 cm/s^2): vy^2 / (2 g).
  constexpr float kRisePerSpeed2 = 0.5f * 0.0010792237f;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return 0;
  // The local variant ignores the ball's real state; the substituted 8 makes the result 1 whenever
  // a ball exists.
  const int32_t state = GameMode_IsLocalVariant2() ? 8 : ball->state;
  switch (state) {
    case 0:
    case 2:
    case 8:
      return 1;
    case 1:
      return !ball->holder || !MultiAnim_TestActorStateCategory(Anim_GetStateCategory(ball->holder)) ? 1 : 0;
    case 5:
    case 6:
    case 7: {
      const float y = ball->position[1], vy = ball->velocity[1];
      // A falling ball has its peak behind it, so its present height counts. A ball at 200 rising
      // at 300 peaks at about 200 + 48.6 = 248.6 and is playable; from 260 it would reach 308.6
      // and is not.
      const float peak = vy < 0.0f ? y : y + vy * vy * kRisePerSpeed2;
      return peak < RULES_PLAYABLE_PEAK ? 1 : 0;
    }
    default:
      return 0;
  }
}

int32_t Rules_GetShotReleaseMatch(float seconds) {
  constexpr float kWindow = 0.1f;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameMode_IsLocalVariant2() || !ball || (ball->state != 3 && ball->state != 9)) return 2;
  if (ball->state == 9) return 0;
  // At root time 50.0 with seconds = 0.3 the moment is 49.7, so a release at 49.65 matches and one
  // at 49.85 does not.
  const float moment = GameTimer_GetRootSeconds() - seconds;
  return ball->release_time > moment - kWindow && ball->release_time < moment + kWindow ? 1 : 0;
}

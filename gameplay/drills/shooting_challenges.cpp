/*
 * Runs a free-throw drill and a shooting drill in which the trainee and a mate claim court regions
 * by scoring from them. The shooting hooks follow a shot in order: the shooter's position is
 * stored as range bits on the ball, the release may earn a bonus, and a basket uses the bits to
 * find the region and change its owner. The frame update turns owners and player positions into
 * marker states that the two marker queries expose. Regions are kept for one attacking direction,
 * so positions are multiplied by the offence direction before a lookup.
 */
#include "gameplay/drills/shooting_challenges.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/court_layout.h"
#include "engine/math/random.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

void GameType_StartFreeThrowAttempt() {
  GameType_StartChallengeAttempt();
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHALLENGE_KIND_FREE_THROW, 0);
  // Without a trainee on a team, only the shared attempt start has taken place.
  if (!trainee || !trainee->team) return;
  RULES_STATE* rules = Rules_GetState();
  // The sides are written before the free-throw set-up is called.
  rules->offence = trainee->team;
  rules->defence = trainee->team->opponent;
  if (const auto set_up = GameType_GetChallengeHookServices().Player_SetUpFreeThrow) set_up(trainee);
  GameType_SetActorDrillBehavior(trainee, CHALLENGE_KIND_FREE_THROW, nullptr);
  // Every team player with a controller gets the bit, the trainee too, so this must follow the
  // drill behaviour call, which clears his flag word.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->team && a->controller) a->controller->assist_flags |= 0x100u;
  // Drops whatever the steps above left on his stack before he gets the ball.
  Behavior_ClearStack(trainee);
  GameType_GiveBallToActor(trainee);
}

void GameType_InstallFreeThrowChallenge() {
  // A scored free throw does not end the attempt: the free-throw flow does.
  GameType_BeginChallengeInstall(0, nullptr);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartFreeThrowAttempt);
  CourtEval_SetDrillReleaseValuesHook(&GameType_OnChallengeShotReleased);
}

namespace shooting_challenges_local {

SHOOTING_CHALLENGE_SERVICES services = {};
// One marker state per region, rewritten by each frame update.
int32_t markers[COURT_REGIONS] = {};

// The column is the marker state: 0 to 3 for the trainee's regions, 4 to 7 for the mate's, 8 to 11
// for unclaimed ones. Within each four, 1 is added when the trainee stands there and 2 when the
// mate does.
constexpr uint32_t kColours[2][12] = {
    {0x804040c0u, 0x804040ffu, 0x804040c0u, 0x804040ffu, 0x80a24040u, 0x80ff4040u, 0x80a24040u, 0x80ff4040u,
     0x80404040u, 0x80808080u, 0x80404040u, 0x80808080u},
    {0x804040c0u, 0x804040ffu, 0x804040ffu, 0x804040ffu, 0x80c04040u, 0x80ff4040u, 0x80ff4040u, 0x80ff4040u,
     0x80404040u, 0x804040a2u, 0x80a24040u, 0x80a240a2u}};

GAME_ACTOR* Trainee() { return GameType_GetChallengeRoleActor(CHALLENGE_KIND_SHOOTING, 0); }
GAME_ACTOR* Mate() { return GameType_GetChallengeRoleActor(CHALLENGE_KIND_SHOOTING, 2); }

// A ball nobody holds goes loose at rest on a random point inside the arc
// of the trainee's half (the half his side attacks, where the arc test
// measures); a point beyond the arc is drawn again (at most 64 pairs, so
// that an arc test that never passes cannot hang the start).
constexpr float kRestHeight = 12.192f;
constexpr int32_t kMaxDraws = 64;
float Fraction() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
void ScatterLooseBall(GAME_BALL* ball) {
  float p[4] = {0.0f, kRestHeight, 0.0f, 1.0f};
  // If all draws fail, the last point is used although it lies beyond the arc.
  for (int32_t i = 0; i < kMaxDraws; ++i) {
    // A fraction of 0.25 gives x = -381. For z, a fraction of 0.5 gives 716.28, or -716.28 when
    // the offence direction is -1.
    p[0] = Fraction() * 1524.0f - 762.0f;
    p[2] = Fraction() * 1432.56f * static_cast<float>(Rules_GetOffenceDirection());
    if (!Rules_IsPointBeyondArc(p, 0.0f)) break;
  }
  // The placing call takes no ball and works on the current one, so this ball is made current for
  // the moment and the former one put back afterwards.
  GAME_BALL* current = Ball_GetCurrentBall();
  Ball_SetCurrentBall(ball);
  Ball_ReleaseFromHolder(ball, 0);
  Ball_PlaceLooseAt(p);
  Ball_StopMotion(ball);
  Ball_SetCurrentBall(current);
  ball->flags &= ~(0x1000u | 0x2000u);
}

// The regions lie about the basket a side attacking +z aims at: a point of
// the other direction is mirrored into them.
int32_t SpotAt(const GAME_ACTOR* a, int32_t three) {
  // An actor without a position has no region. With direction -1, a player at x 100, z -900 is
  // looked up at -100, 900.
  if (!a || !a->physics) return -1;
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  return GameType_FindShotCourtRegion(GameType_GetCourtRegions(), three, a->physics->position[0] * d,
                                      a->physics->position[2] * d);
}

}  // namespace shooting_challenges_local

namespace SCL = shooting_challenges_local;

void GameType_SetShootingChallengeServices(const SHOOTING_CHALLENGE_SERVICES* services) {
  SCL::services = services ? *services : SHOOTING_CHALLENGE_SERVICES{};
}

const SHOOTING_CHALLENGE_SERVICES& GameType_GetShootingChallengeServices() { return SCL::services; }

void GameType_StartShootingAttempt() {
  GameType_StartChallengeAttempt();
  GAME_ACTOR* trainee = SCL::Trainee();
  // Comes before the loop over the balls, which leaves a held ball alone and scatters the rest.
  GameType_GiveBallToActor(trainee);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller && a->controller->user_slot >= 0 && Actor_GetCourtSlot(a) >= 1) {
      // The behaviour is set first because it clears the flag word that the next line adds to.
      GameType_SetActorDrillBehavior(a, CHALLENGE_KIND_SHOOTING, nullptr);
      a->controller->assist_flags |= 0x1002u;
    }
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next)
    if (!ball->holder) SCL::ScatterLooseBall(ball);
  CourtRegionTable* table = GameType_GetCourtRegions();
  // Claims from the previous attempt would otherwise carry over.
  for (int32_t i = 0; i < table->count; ++i) table->regions[i].owner = 0;
  if (GAME_ACTOR* mate = SCL::Mate(); mate && SCL::services.Behavior_PushShooting) SCL::services.Behavior_PushShooting(mate);
}

// Replaces the ball's range bits with the class of the region the shooter stands in, leaving at
// most one of the three set.
void GameType_OnShootingShooterSet(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (!ball) return;
  ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
  // The three-point bit is read here as input to the lookup, so it may not be changed earlier.
  const int32_t spot = shooter && Player_MeasureFeetOutOfBounds(shooter, 0.0f, nullptr, nullptr)
                           ? SCL::SpotAt(shooter, (ball->flags & CHALLENGE_BALL_THREE) ? 1 : 0)
                           : -1;
  if (spot < 0) {
    ball->flags &= ~CHALLENGE_BALL_THREE;
    return;
  }
  // Classes 1 and 2 clear the three-point bit; any other class sets it.
  const int32_t region_class = GameType_GetCourtRegions()->regions[spot].region_class;
  if (region_class == 1 || region_class == 2) {
    ball->flags |= region_class == 1 ? CHALLENGE_BALL_MID_RANGE : CHALLENGE_BALL_SHORT_RANGE;
    ball->flags &= ~CHALLENGE_BALL_THREE;
  } else {
    ball->flags |= CHALLENGE_BALL_THREE;
  }
}

// The shared release handling runs for every shooter; the move bonus needs a challenge record and
// both services.
void GameType_OnShootingShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball, float timing, float contest) {
  GameType_OnChallengeShotReleased(shooter, ball, timing, contest);
  ChallengeRecord* r = GameType_GetActorChallengeRecord(GameType_GetDrillState(), shooter);
  const SHOOTING_CHALLENGE_SERVICES& s = SCL::services;
  if (!r || !s.Behavior_AllowsShotBonus || !s.Behavior_AllowsShotBonus(shooter) || !s.Behavior_GetShotMoveBits) return;
  const uint32_t bits = s.Behavior_GetShotMoveBits(shooter);
  // The lowest set bit wins, so bits 6 (2 and 4) give key 9 and not 10. No known bit gives no
  // bonus.
  const int32_t key = (bits & 1u) ? 8 : (bits & 2u) ? 9 : (bits & 4u) ? 10 : 0;
  if (key) GameType_AwardChallengeBonus(r, key, 0);
}

// Scores the trainee's basket, then gives the region it was shot from to the shooter.
void GameType_OnShootingMadeBasket(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (!ball) return;
  // Reads back the bits stored when the shooter was set; 0 means no region was found then.
  const int32_t region_class = (ball->flags & CHALLENGE_BALL_THREE)        ? 3
                               : (ball->flags & CHALLENGE_BALL_SHORT_RANGE) ? 2
                               : (ball->flags & CHALLENGE_BALL_MID_RANGE)   ? 1
                                                                            : 0;
  GAME_ACTOR* trainee = SCL::Trainee();
  const bool by_trainee = shooter && shooter == trainee;
  // The mate's basket skips the shared scoring but still claims a region below.
  if (by_trainee) GameType_OnChallengeMadeBasket(ball, shooter);
  float point[4];
  // Without a release point no region changes hands.
  if (!GameType_FindShotReleasePoint(shooter, ball, region_class, point)) return;
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  CourtRegionTable* table = GameType_GetCourtRegions();
  const int32_t spot = GameType_FindCourtRegion(table, region_class, point[0] * d, point[2] * d);
  if (spot < 0) return;
  CourtRegion& region = table->regions[spot];
  // Tested before the owner is overwritten. The award is for taking a region from the mate: -1
  // becomes 1 and pays once, while an unclaimed region or one already owned pays nothing.
  if (by_trainee && region.owner == -1) GameType_AwardChallengeFlat(GameType_GetDrillRecord(), CHALLENGE_FLAT_SHOOTING, 0);
  region.owner = by_trainee ? 1 : shooter && shooter == SCL::Mate() ? -1 : 0;
}

// Misses by anyone but the trainee are ignored.
int32_t GameType_OnShootingShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (shooter && shooter == SCL::Trainee()) return GameType_OnChallengeShotMissed(ball, shooter);
  return 0;
}

void GameType_UpdateShootingFrame(float dt) {
  GameType_UpdateChallengeFrame(dt);
  const int32_t stage = GameType_GetChallengeStage();
  CourtRegionTable* table = GameType_GetCourtRegions();
  // A lookup that finds nothing gives -1, which matches no index in the loop.
  const int32_t mate_spot = SCL::SpotAt(SCL::Mate(), 1);
  const int32_t own_spot = SCL::SpotAt(SCL::Trainee(), 1);
  // Runs over the whole marker array, so entries past the table's count are written as unclaimed.
  for (int32_t i = 0; i < COURT_REGIONS; ++i) {
    // Outside stages 0 and 6 all regions show the plain unclaimed state.
    if (stage != 0 && stage != 6) {
      SCL::markers[i] = 8;
      continue;
    }
    const int32_t owner = i < table->count ? table->regions[i].owner : 0;
    const int32_t base = owner == 1 ? 0 : owner == -1 ? 4 : 8;
    // A region owned by the mate with both players in it gives 4 + 2 + 1 = 7.
    SCL::markers[i] = base + (i == mate_spot ? 2 : 0) + (i == own_spot ? 1 : 0);
  }
}

// An index out of range reads as unclaimed.
int32_t GameType_GetShootingMarkerState(int32_t spot) {
  return spot >= 0 && spot < COURT_REGIONS ? SCL::markers[spot] : 8;
}
// Any nonzero versus selects the second row; a state outside 0 to 11 gives 0.
uint32_t GameType_GetShootingMarkerColour(int32_t state, int32_t versus) {
  return state >= 0 && state < 12 ? SCL::kColours[versus ? 1 : 0][state] : 0;
}

void GameType_InstallShootingChallenge() {
  // Passing 0 leaves out the option that ends an attempt on a scored event, so shooting goes on
  // after a basket.
  GameType_BeginChallengeInstall(0, nullptr);
  CourtEval_SetDrillShooterHook(&GameType_OnShootingShooterSet);
  CourtEval_SetDrillReleaseValuesHook(&GameType_OnShootingShotReleased);
  CourtEval_SetDrillThroughHoopHook(&GameType_OnShootingMadeBasket);
  CourtEval_SetDrillShotEndedHook(&GameType_OnShootingShotMissed);
  CourtEval_SetDrillMatchupResetHook(&GameType_StartShootingAttempt);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateShootingFrame);
}

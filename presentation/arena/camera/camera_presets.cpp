/*
 * Picks, once per update, which of the nine rig variants of a camera record suits the play, and
 * feeds it to the standard gameplay camera solve. Arena_UpdatePresetCamera drives this: the
 * selector takes one snapshot of ball, holder and game state, runs the situation tests in a fixed
 * order and returns an index. That index lives in one shared variable and goes back into the next
 * selection, where several tests are looser for the preset already in use. Op1 and Op2 reuse the
 * stored index without choosing again, and the query changes nothing.
 */
#include "presentation/arena/camera/camera_presets.h"

#include <cmath>

#include "camera/core/camera_requests.h"
#include "camera/gameplay/gameplay_camera.h"
#include "camera/gameplay/gameplay_records.h"
#include "camera/gameplay/gameplay_solvers.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"

namespace camera_presets_local {

constexpr int32_t kBallShot = 3, kBallOut = 8, kBallDead = 9;
constexpr uint32_t kBallFlag800 = 0x800u;
constexpr int32_t kStateThrowIn = 8, kStateLive = 10, kStateSpecial = 14;
constexpr float kLaneMargin = 25.0f;
constexpr float kCourtHalfWidth = 762.0f, kCourtHalfLength = 1432.56f;
constexpr float kCornerDepth = 426.72f, kCornerWidth = 121.92f, kCornerMargin = 25.0f;
constexpr float kBackCourtDistance = 716.28f;
constexpr int32_t kCareerMode = 3;

ARENA_PRESET_CAMERA_SERVICES services{};
// Index of the preset in use, 0 to 8, shared by all cameras of this type. Preset 0 is the fallback
// when no situation matches.
int32_t current = 0;

const ARENA_PRESET_CAMERA_SERVICES& S() { return services; }

// The variants are indexed as a plain array inside a record, so the size, 425 * 4 = 1700 bytes,
// has to hold or presets[k] would land between entries.
static_assert(sizeof(GameplayRigVariant) == 425 * 4, "a preset is 425 words");

bool Enabled(const GameplayRigVariant* presets, int32_t k) { return presets[k].enabled != 0; }

// One reading of the play, so that all tests of a selection judge the same moment. The holder is
// null both without a ball and when nobody holds it.
struct PLAY {
  const GAME_BALL* ball;
  const GAME_ACTOR* holder;
  int32_t state;
  bool local_variant2;
};

PLAY Read() {
  PLAY p{};
  p.ball = Ball_GetCurrentBall();
  p.holder = p.ball ? p.ball->holder : nullptr;
  p.state = GameType_GetCurrentStateId();
  p.local_variant2 = GameMode_IsLocalVariant2() != 0;
  return p;
}

// A null ball fails the test, so callers need no check of their own before asking.
bool BallInState(const PLAY& p, int32_t state) { return p.ball && p.ball->state == state; }
bool BallInLane(const PLAY& p, float margin) { return p.ball && Camera_IsPointInLaneArea(p.ball->position, margin); }

bool ShotInFlight(const PLAY& p) {
  return !p.local_variant2 && BallInState(p, kBallShot) && !(p.ball->flags & kBallFlag800);
}

// Entering needs the holder (all his points) 25 cm inside the lane, or
// without a holder (and in the dunk contest) the ball; staying allows any
// of his points up to 25 cm outside.
bool LaneEntry(const PLAY& p, int32_t now) {
  // Preset 2 is tried before preset 1, so without the refusal for now == 1 a shot passing over the
  // lane would take the camera away from the shot preset.
  if (p.state != kStateLive || now == 1) return false;
  if (p.holder && !p.local_variant2) return Camera_IsPlayerInLaneArea(p.holder, -kLaneMargin, 1);
  return BallInLane(p, -kLaneMargin);
}

bool LaneKeep(const PLAY& p) {
  if (p.state != kStateLive) return false;
  if (p.holder && !p.local_variant2) return Camera_IsPlayerInLaneArea(p.holder, kLaneMargin, 0);
  return BallInLane(p, kLaneMargin);
}

// Near either baseline and the sideline at x = -762 only.
bool Corner(const PLAY& p, int32_t now) {
  if (!p.ball) return false;
  // Entering is stricter than staying, which stops flicker at the edge: depth limit 401.72 to
  // enter and 451.72 to stay, width 96.92 and 146.92. A ball at x = -700, z = 1100 is 62 from the
  // sideline and 332.56 from the baseline, so it enters.
  const float margin = now == 3 ? kCornerMargin : -kCornerMargin;
  const float* b = p.ball->position;
  return kCourtHalfLength - std::fabs(b[2]) < kCornerDepth + margin && b[0] + kCourtHalfWidth < kCornerWidth + margin;
}

// Tells a baseline inbound (spot within x = -762 to 762, preset 4) from a sideline one (spot
// beyond it, preset 5).
bool SpotBetweenSidelines() { return std::fabs(Rules_GetState()->inbound_spot[0]) <= kCourtHalfWidth; }

bool BackCourt(const PLAY& p, int32_t now) {
  if (p.local_variant2 || !p.ball || BallInState(p, kBallOut) || BallInState(p, kBallDead)) return false;
  const float z = p.ball->position[2];
  // A positive product means the ball is in the half the offence moves towards. With direction 1,
  // z = -800 enters the preset, z = -300 only keeps it, and z = 1 ends it: once chosen, it lasts
  // until the ball crosses the middle.
  if (static_cast<float>(Rules_GetOffenceDirection()) * z > 0.0f) return false;
  return std::fabs(z) > kBackCourtDistance || now == 6;
}

bool HolderAction(const PLAY& p) {
  if (p.local_variant2 || !p.ball || !S().Player_IsRunningWatchedBehavior) return false;
  // While nobody holds the ball its last holder is still watched, so the preset can outlast the
  // moment the ball leaves his hands.
  const GAME_ACTOR* a = p.holder ? p.holder : p.ball->last_holder;
  return a && Actor_GetCourtSlot(a) > 0 && S().Player_IsRunningWatchedBehavior(a);
}

// Covers only the presets tried in the selector's loop. Presets 4, 5 and 8 depend on the game
// state and are decided there directly, so they answer false here.
bool Test(const PLAY& p, int32_t k, int32_t now) {
  switch (k) {
    case 1: return ShotInFlight(p);
    case 2: return LaneEntry(p, now);
    case 3: return Corner(p, now);
    case 6: return BackCourt(p, now);
    case 7: return HolderAction(p);
    default: return false;
  }
}

const GameplayRigCompound* CompoundOf(const void* configuration) {
  return static_cast<const GameplayRigCompound*>(configuration);
}

// The camera's working copy of its record takes the current preset.
void ApplyCurrent(CAMERA_GAMEPLAY_BASE* g) {
  // The record itself stays untouched; a camera without one keeps its working values.
  if (const GameplayRigCompound* c = CompoundOf(g->record)) Arena_ApplyCameraPreset(&g->working, c->variants, current);
}

}  // namespace camera_presets_local

namespace CPL = camera_presets_local;

void Arena_SetPresetCameraServices(const ARENA_PRESET_CAMERA_SERVICES* services) {
  // Null clears the table, after which preset 7 can no longer match.
  CPL::services = services ? *services : ARENA_PRESET_CAMERA_SERVICES{};
}

const ARENA_PRESET_CAMERA_SERVICES& Arena_GetPresetCameraServices() { return CPL::services; }

int32_t Arena_GetCurrentCameraPreset() { return CPL::current; }
void Arena_SetCurrentCameraPreset(int32_t preset) {
  CPL::current = preset >= 0 && preset < ARENA_PRESET_COUNT ? preset : 0;
}

int32_t Camera_IsPointInLaneArea(const float point[4], float margin) {
  // The court limits come first and ignore the margin, so a positive margin cannot stretch the
  // lane past the baseline.
  if (!point || std::fabs(point[0]) > CPL::kCourtHalfWidth || std::fabs(point[2]) > CPL::kCourtHalfLength) return 0;
  return Rules_IsPointInLane(point, margin);
}

int32_t Camera_IsPlayerInLaneArea(const GAME_ACTOR* player, float margin, int32_t all) {
  if (!player) return 0;
  // The reference points are the player's root while no model pose is
  // kept for gameplay, so any and all of them answer alike.
  float p[4];
  Player_GetPosition(player, p);
  (void)all;
  return Camera_IsPointInLaneArea(p, margin);
}

int32_t Arena_SelectCameraPreset(const GameplayRigVariant* c, int32_t now) {
  if (!c) return 0;
  const CPL::PLAY p = CPL::Read();
  if (CPL::Enabled(c, 8)) {
    // Preset 8 is only held through a shot here, never entered; entry needs game state 14 below.
    if (now == 8 && !p.local_variant2 && CPL::BallInState(p, CPL::kBallShot)) return 8;
    if (p.state == CPL::kStateSpecial) return 8;
  }
  // If the fitting inbound preset is disabled, control falls through to the general tests. The
  // lane tests fail in this state, so only 1, 7, 6 and 3 can still answer.
  if (p.state == CPL::kStateThrowIn) {
    if (CPL::Enabled(c, 5) && !CPL::SpotBetweenSidelines()) return 5;
    if (CPL::Enabled(c, 4) && CPL::SpotBetweenSidelines()) return 4;
  }
  // Leaving preset 2 goes to 0 for one selection: the other presets are not tried until the next
  // call, when now is no longer 2.
  if (now != 2) {
    for (const int32_t k : {2, 1, 7, 6, 3})
      if (CPL::Enabled(c, k) && CPL::Test(p, k, now)) return k;
  } else if (CPL::LaneKeep(p)) {
    return 2;
  }
  return 0;
}

void Arena_ApplyCameraPreset(GameplayRigRecord* active, const GameplayRigVariant* presets, int32_t k) {
  if (!active || !presets || k < 0 || k >= ARENA_PRESET_COUNT) return;
  Camera_CopyRigVariant(active, &presets[k]);
}

// The camera's own record is constant: the current preset goes into the
// camera's working copy, which the availability test does not read, so the
// query only asks the rule-driven test of the working part.
int32_t Arena_PresetCameraQuery(int32_t preset, const void* configuration) {
  const GameplayRigCompound* c = CPL::CompoundOf(configuration);
  if (!c || Camera_GetRequestBlock().override_active || GameMode_GetLeagueMode() == CPL::kCareerMode) return 0;
  return Camera_StandardGameplayQuery(preset, &c->working);
}

void Arena_PresetCameraOp1(CAMERA_GAMEPLAY_BASE* camera, KZVECTOR4* position, KZVECTOR4* velocity) {
  if (!camera) return;
  CPL::ApplyCurrent(camera);
  Camera_StandardGameplayOp1(camera, position, velocity);
}

void Arena_PresetCameraOp2(CAMERA_GAMEPLAY_BASE* camera) {
  if (!camera) return;
  // The solver learns the preset's index through scratch, so it is set before the call.
  camera->scratch.variant = CPL::current;
  Camera_StandardGameplayOp2(camera);
}

void Arena_UpdatePresetCamera(CAMERA_GAMEPLAY_BASE* camera, const CAMERA_STATE* state, float dt) {
  const GameplayRigCompound* c = camera ? CPL::CompoundOf(camera->record) : nullptr;
  if (!c) return;
  const int32_t before = CPL::current;
  // The old index is passed in because the stay and enter limits differ by it; it is also kept to
  // notice a change, since the springs get new constants only then.
  CPL::current = Arena_SelectCameraPreset(c->variants, before);
  camera->scratch.variant = CPL::current;
  CPL::ApplyCurrent(camera);
  if (CPL::current != before) {
    // The three blends restart with the new preset's (stiffness, damping).
    const GameplayRigVariant& v = c->variants[CPL::current];
    camera->look_spring.SetConstants(v.look_stiffness, v.look_damping);
    camera->eye_spring.SetConstants(v.eye_stiffness, v.eye_damping);
    camera->focal_spring.SetConstants(v.focal_stiffness, v.focal_damping);
  }
  // The refresh: the working record's lane offset always applies.
  camera->lane = 1;
  // Runs last, because the solve works from the values copied just above.
  Camera_UpdateStandardGameplay(camera, state, dt);
}

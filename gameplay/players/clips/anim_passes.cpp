/*
 * Hands out animation players from one static array and runs small per-frame passes over the actor
 * lists. The game start threads a running index through the three chain initialisers, each
 * returning where the next one begins. Player_ClearPlaybackRecords takes the records back and
 * wipes them. Referee, prop and spectator work goes through a copied table of callbacks and is
 * skipped when an entry it needs is null. The speed ramp is separate state, set by
 * Player_StartSpeedRamp and stepped by Player_ApplySpeedRamp.
 */
#include "gameplay/players/clips/anim_passes.h"

#include <initializer_list>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/anim_ref_types.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/game_timer.h"

namespace anim_passes_local {

ANIM_PLAYER_RECORDS g_players[PLAYER_DEFAULT_ANIM_PLAYERS];
PLAYER_PASS_SERVICES g_services = {};
GAME_SPEED_RAMP g_ramp = {};

constexpr int32_t kStandardJoints = 21;
// The masks are not simply one bit per joint: this one has 23 bits set for 21 joints, the mop
// boys' 25 for 23 and the spectators' 24 for 24.
constexpr uint32_t kStandardMask = 0x7FFFFFu;
constexpr int32_t kMopBoyJoints = 23;
constexpr uint32_t kMopBoyMask = 0x1FFFFFFu;
constexpr int32_t kSpectatorJoints = 24;
constexpr uint32_t kSpectatorMask = 0xFFFFFFu;

// Tests by address, so a pointer anywhere inside the array counts as a default record; the end is
// exclusive.
int32_t IsDefaultRecord(const ANIM_PLAYER* p) {
  const void* first = &g_players[0];
  const void* end = &g_players[PLAYER_DEFAULT_ANIM_PLAYERS];
  return p && static_cast<const void*>(p) >= first && static_cast<const void*>(p) < end;
}

const ANIM_CLIP* FindDefaultAnimation(uint32_t name_hash) {
  void* data = Util_FindResource(ANIM_DATA_KIND, ANIM_PACKAGE_GROUP_HASH, name_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE,
                                 0, nullptr, 0);
  if (!data) data = Util_FindResource(ANIM_DATA_KIND, 0, name_hash, ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0);
  return static_cast<const ANIM_CLIP*>(data);
}

ANIM_PLAYER* InitRecord(int32_t index, const ANIM_CLIP* animation, int32_t joints, uint32_t mask,
                        const ANIM_JOINT_MAP* skeleton) {
  if (index < 0 || index >= PLAYER_DEFAULT_ANIM_PLAYERS) return nullptr;
  ANIM_PLAYER& p = *Anim_SetUpPlayer(&g_players[index], joints, mask, skeleton);
  Anim_PlayerStartClip(&p, animation, 0.0f, 1.0f);  // the pose and root height at time 0
  return &p;
}

// Gives the actor the next record; the index moves on only when one was free.
int32_t Give(GAME_ACTOR* actor, int32_t index, const ANIM_CLIP* animation, int32_t joints, uint32_t mask,
             const ANIM_JOINT_MAP* skeleton) {
  // Once the array is full the same index comes back for each remaining actor, and those actors
  // keep the anim_player they had: index 107 stays 107.
  ANIM_PLAYER* p = InitRecord(index, animation, joints, mask, skeleton);
  if (!p) return index;
  actor->anim_player = p;
  return index + 1;
}

ACTOR_APPEARANCE* AppearanceOf(GAME_ACTOR* actor) {
  if (PLAYER_ACTOR* p = Actor_AsPlayer(actor)) return &p->appearance;
  if (BENCH_ACTOR* b = Actor_AsBench(actor)) return &b->appearance;
  return nullptr;
}

// The upper bound is applied last, so it wins when low lies above high: v 0.9 with low 1.5 and
// high 1.0 gives 1.0.
float Clamp(float v, float low, float high) {
  if (v < low) v = low;
  if (v > high) v = high;
  return v;
}

}  // namespace anim_passes_local

void Player_SetPassServices(const PLAYER_PASS_SERVICES* services) {
  anim_passes_local::g_services = services ? *services : PLAYER_PASS_SERVICES{};
}
const PLAYER_PASS_SERVICES& Player_GetPassServices() { return anim_passes_local::g_services; }

// ------------------------------------------------- default animation players

void Player_ClearPlaybackRecords() {
  // References are dropped before the wipe so that no actor is left on an emptied record. Players
  // that live outside the array fail the address test and are kept.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (anim_passes_local::IsDefaultRecord(a->anim_player)) a->anim_player = nullptr;
  for (ANIM_PLAYER_RECORDS& d : anim_passes_local::g_players) d = ANIM_PLAYER_RECORDS{};
}

ANIM_PLAYER* Player_InitDefaultAnimPlayer(int32_t index, const ANIM_CLIP* animation) {
  return anim_passes_local::InitRecord(index, animation, anim_passes_local::kStandardJoints,
                                       anim_passes_local::kStandardMask, Anim_GetStandardJointMap());
}

int32_t Player_InitOtherAnimPlayers(int32_t index) {
  using namespace anim_passes_local;
  const ANIM_CLIP* clip = FindDefaultAnimation(PLAYER_OTHER_DEFAULT_ANIMATION);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    // These two kinds get their records from their own initialisers, which use other joint counts
    // and masks.
    if (a->kind == ACTOR_KIND_MOP_BOY || a->kind == ACTOR_KIND_SPECTATOR) continue;
    index = Give(a, index, clip, kStandardJoints, kStandardMask, Anim_GetStandardJointMap());
  }
  return index;
}

int32_t Player_InitMopBoyAnimPlayers(int32_t index) {
  using namespace anim_passes_local;
  GAME_ACTOR* first = Actor_GetKindHead(ACTOR_KIND_MOP_BOY);
  // Without a mop boy the resource lookup is skipped and the index returns unchanged.
  const ANIM_CLIP* clip = first ? FindDefaultAnimation(PLAYER_MOP_BOY_DEFAULT_ANIMATION) : nullptr;
  for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a))
    index = Give(a, index, clip, kMopBoyJoints, kMopBoyMask, nullptr);
  return index;
}

int32_t Player_InitSpectatorAnimPlayers(int32_t index) {
  using namespace anim_passes_local;
  const ANIM_CLIP* clip = nullptr;
  const ANIM_JOINT_MAP* skeleton = nullptr;
  // A missing callback or an answer of 0 hands the index back as it came, so no record is spent on
  // spectators.
  if (!g_services.spectator_setup || !g_services.spectator_setup(&clip, &skeleton)) return index;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); a; a = Actor_GetNextOfKind(a))
    index = Give(a, index, clip, kSpectatorJoints, kSpectatorMask, skeleton);
  return index;
}

// ------------------------------------------------- per-frame passes

void Player_AdvanceOtherActorAnimations() {
  const float dt = GameTimer_GetLastStep();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if ((a->kind == ACTOR_KIND_PLAYER && a->team) || a->kind == ACTOR_KIND_BENCH) continue;
    if (a->anim_player) Anim_AdvancePlayback(a->anim_player, a, dt, nullptr, Anim_OnAnimationEnd, 0);
  }
}

void Player_ClearPlayerAnimScratch() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->anim_player) a->anim_player->advanced_this_frame = 0;
}

void Player_PoseReferees() {
  const PLAYER_PASS_SERVICES& s = anim_passes_local::g_services;
  if (!s.pose_referee) return;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a)) {
    // Bits 0 and 6, the pair that the appearance feeds call kSkipFeed and kNoModel; either one
    // leaves the referee unposed.
    if (a->flags & 0x41u) continue;
    s.pose_referee(Actor_AsStaff(a)->kind_index, a->pose, a->pose2, a->anim_player);
  }
}

void Player_UpdatePropTransforms() {
  const PLAYER_PASS_SERVICES& s = anim_passes_local::g_services;
  if (!s.court_prop_count || !s.court_prop || !s.update_prop) return;
  const int32_t n = s.court_prop_count();
  for (int32_t i = 0; i < n; ++i) {
    const PLAYER_COURT_PROP* e = s.court_prop(i);
    if (!e || e->disabled) continue;
    const KZQUATERNION q = {e->rotation[0], e->rotation[1], e->rotation[2], e->rotation[3]};
    KZMATRIX m;
    Util_QuaternionsToMatrices(&q, 1, &m);
    // Row 3 holds the translation. The position is added after the rotation is built, and its
    // fourth component is not used.
    for (int32_t c = 0; c < 3; ++c) m.m[3][c] += e->position[c];
    s.update_prop(i, &m, 2);
  }
}

void Player_ResetMotionTimers() {
  for (GAME_ACTOR* first : {Actor_GetFirstPlayer(), Actor_GetFirstBench()}) {
    for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a)) {
      if (ACTOR_APPEARANCE* ap = anim_passes_local::AppearanceOf(a)) {
        // This only leaves a request: Player_AdvanceAppearanceClocks turns it into
        // appearance_restarted, which the next feed reports and clears.
        ap->appearance_restart_request = 1;
        ap->appearance_clock = 0.0f;
      }
    }
  }
}

GAME_ACTOR* Player_FindLeadReferee() {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a))
    if (Actor_AsStaff(a)->kind_index == 1) return a;
  return nullptr;
}

// ------------------------------------------------- game-speed ramp

const GAME_SPEED_RAMP* Player_GetSpeedRamp() { return &anim_passes_local::g_ramp; }

void Player_StartSpeedRamp(float low, float dip_length, float recover_length, float fall_length) {
  GAME_SPEED_RAMP& r = anim_passes_local::g_ramp;
  r.low = low > 0.0f ? low : 0.0f;
  // The dip counts down from its whole length, and the fall takes up the first fall_length of it.
  r.time_left = r.dip_length = dip_length;
  r.recover_length = recover_length;
  r.fall_length = fall_length;
  r.active = 1;
  r.recover_elapsed = 0.0f;
}

void Player_EndSpeedDip() { anim_passes_local::g_ramp.time_left = 0.0f; }

float Player_ApplySpeedRamp(float dt, float full) {
  GAME_SPEED_RAMP& r = anim_passes_local::g_ramp;
  r.time_left -= dt;
  float v;
  if (r.time_left > 0.0f) {
    // A fall of no length is at low at once rather than a division by 0.
    v = r.fall_length > 0.0f
            ? (r.time_left - (r.dip_length - r.fall_length)) * (full - r.low) / r.fall_length + r.low
            : r.low;
  } else {
    // The frame that ends the dip adds its whole dt to the recovery, even if part of it still
    // belonged to the dip.
    r.recover_elapsed += dt;
    v = r.recover_length > 0.0f ? (full - r.low) * r.recover_elapsed / r.recover_length + r.low : full;
    // The frame that reaches the end still returns its factor, clamped to full; only later frames
    // see the ramp inactive.
    if (r.recover_elapsed >= r.recover_length) r.active = 0;
  }
  return anim_passes_local::Clamp(v, r.low, full);
}

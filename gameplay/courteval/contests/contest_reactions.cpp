#include "gameplay/courteval/contests/contest_reactions.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/gametype/drills/drill_record.h"
#include "gameplay/players/court/stand_positions.h"

namespace contest_reactions_local {

constexpr int32_t kBenchMoves[2] = {144, 145};
constexpr float kPullBase = 1.3333334f;
constexpr float kPullSlope = 0.04374453f;

COURTEVAL_REACTION_SETS sets{};
COURTEVAL_REACTION_SERVICES services{};

uint32_t Random() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float RandomFloat() { return Util_RandomBitsToFloat(Random()); }
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

// The clip of a random slot of the set; null for an empty slot.
const ANIM_CLIP* Pick(const uint32_t* set) {
  const uint32_t name = set[Random() % COURTEVAL_REACTION_CLIPS];
  if (!Anim_IsNamedHash(name)) return nullptr;
  ANIM_REF ref{name, {}};
  return Anim_ResolveNameHash(&ref);
}

void Copy(float out[4], const float in[4]) {
  for (int32_t k = 0; k < 4; ++k) out[k] = in ? in[k] : 0.0f;
}

}  // namespace contest_reactions_local

namespace crxl = contest_reactions_local;

void CourtEval_SetReactionSets(const COURTEVAL_REACTION_SETS* sets) {
  crxl::sets = sets ? *sets : COURTEVAL_REACTION_SETS{};
}
void CourtEval_SetReactionServices(const COURTEVAL_REACTION_SERVICES* services) {
  crxl::services = services ? *services : COURTEVAL_REACTION_SERVICES{};
}
const COURTEVAL_REACTION_SERVICES* CourtEval_GetReactionServices() { return &crxl::services; }

void CourtEval_StartPairReaction(GAME_ACTOR* a, int32_t value, const float p[4], const float q[4], const float r[4],
                                 int32_t count, int32_t kind, int32_t extra, GAME_ACTOR* b) {
  if (!a) return;
  COURTEVAL_PAIR_REACTION w{};
  crxl::Copy(w.points[0], p);
  crxl::Copy(w.points[1], q);
  crxl::Copy(w.points[2], r);
  w.value = value;
  w.count = count;
  w.kind = kind;
  w.extra = extra;
  w.start_time = GameTimer_GetRootSeconds();
  w.partner = b;
  Behavior_ClearStack(a);
  if (crxl::services.Behavior_PushPairReaction) crxl::services.Behavior_PushPairReaction(a, &w);
  if (!b) return;
  COURTEVAL_PAIR_REACTION m = w;
  crxl::Copy(m.points[0], r);
  crxl::Copy(m.points[2], p);
  m.partner = a;
  Behavior_ClearStack(b);
  if (crxl::services.Behavior_PushPairReaction) crxl::services.Behavior_PushPairReaction(b, &m);
}

void CourtEval_PlayRandomReaction(GAME_ACTOR* actor, int32_t flag) {
  if (!actor || !actor->anim_state || actor->anim_state->desc == &ANIM_STATE_REACTION) return;
  Anim_SwitchState(actor, &ANIM_STATE_REACTION);
  const ANIM_CLIP* clip = crxl::Pick(flag ? crxl::sets.single : crxl::sets.sided);
  if (!clip) return;
  int32_t turn = 0;
  if (!flag && actor->physics)
    turn = actor->physics->position[0] > 0.0f ? -COURTEVAL_REACTION_TURN : COURTEVAL_REACTION_TURN;
  const int32_t facing = Anim_GetActorFacing(actor);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, COURTEVAL_REACTION_BLEND, 1.0f, turn, 1, 0, nullptr);
  ANIM_STATE* s = actor->anim_state;
  s->own_facing = crxl::Short(facing + turn + Anim_SampleRootAngle(clip, clip->duration));
  s->state_flags |= ANIM_STATE_OWN_FACING;
}

int32_t CourtEval_PlayControlReaction(GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return 0;
  const int32_t move = actor->controller->requested_move;
  if (move != crxl::kBenchMoves[0] && move != crxl::kBenchMoves[1]) return 0;
  if (!crxl::services.MultiAnim_AllowsControlReaction || !crxl::services.MultiAnim_AllowsControlReaction(actor))
    return 0;
  const ANIM_CLIP* clip = crxl::Pick(crxl::sets.control);
  if (!clip) return 0;
  const float speed = 0.85f + 0.3f * crxl::RandomFloat();
  float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  int32_t turn = 0;
  if (actor->physics && Player_GetKindStandPosition(actor, spot, &heading)) {
    const float* p = actor->physics->position;
    const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(spot[0] - p[0], spot[2] - p[2]));
    turn = crxl::Short(toward - Anim_GetActorFacing(actor) - Anim_SampleRootAngle(clip, 0.0f));
  }
  Anim_PlayOnActorSimple(actor, clip, 0.0f, COURTEVAL_CONTROL_BLEND, speed, turn, 1, 0, nullptr);
  return 1;
}

void CourtEval_SteerToDrillPoint(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  if (actor->anim_state->state_flags & COURTEVAL_DRILL_HOLD_FLAG) Anim_MarkHeld(actor);
  const GAMETYPE_DRILL_STEP* step = GameType_GetDrillStep(GameType_GetDrillStepRecord());
  if (!step || step->kind != 1 || !actor->physics) return;
  const float side = CourtEval_GetDrillValues()->side_flag ? 1.0f : -1.0f;
  const float point[4] = {step->point[0], step->point[1], step->point[2] + side * COURTEVAL_DRILL_POINT_SHIFT, 1.0f};
  const float dx = point[0] - actor->physics->position[0], dz = point[2] - actor->physics->position[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  if (d > COURTEVAL_DRILL_POINT_REACH) return;
  const float weight = std::fmax(0.0f, std::fmin(1.0f, crxl::kPullBase - crxl::kPullSlope * d));
  if (crxl::services.Anim_SteerToPoint) crxl::services.Anim_SteerToPoint(actor, point, weight);
}

void CourtEval_RefreshContestRadii(GAME_ACTOR* actor) {
  if (!actor) return;
  if (crxl::services.GameType_IsDunkContest && crxl::services.GameType_IsDunkContest() && Actor_IsHoldingBall(actor))
    CourtEval_AdvanceContestClock(0.0f);
  if (crxl::services.Actor_RefreshCollisionRadii) crxl::services.Actor_RefreshCollisionRadii(actor);
  if (crxl::services.Ball_ContestFollowUp) crxl::services.Ball_ContestFollowUp(actor);
}

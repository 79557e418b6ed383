#include "gameplay/anim/courtside/reaction_anims.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/hooks/reaction_codes.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/activity_modes.h"
#include "gameplay/teamai/events/reaction_states.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/field_access.h"

namespace reaction_anims_local {

// The game type's reaction codes are below this layer; the other entries
// answer as a world without their owners.
ANIM_REACTION_SERVICES DefaultServices() {
  ANIM_REACTION_SERVICES s{};
  s.GameType_SetReactionStateByCode = GameType_SetReactionStateByCode;
  return s;
}
ANIM_REACTION_SERVICES services = DefaultServices();

constexpr uint32_t kBallShot = 1u << 9;
constexpr uint32_t kBallThreePointAttempt = 1u << 10;
constexpr float kCourtHalfX = 731.52f;
constexpr float kCourtHalfZ = 1402.08f;
constexpr int32_t kBenchRating = 23;
constexpr int32_t kFacingSpread = 8192;

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
int32_t AbsShort(int32_t a) {
  const int32_t s = Short(a);
  return s < 0 ? -s : s;
}
int32_t Ready(const GAME_ACTOR* a) { return a && a->anim_state && a->physics ? 1 : 0; }
const ANIM_CLIP* CurrentClip(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
void Lock(GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }
int32_t Requested(const GAME_ACTOR* a) { return a->controller ? a->controller->requested_move : 0; }

float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = b->physics->position[0] - a->physics->position[0];
  const float dz = b->physics->position[2] - a->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
int32_t AngleTo(const GAME_ACTOR* a, const float* p) {
  return static_cast<int32_t>(Util_Atan2Angle16(p[0] - a->physics->position[0], p[2] - a->physics->position[2]));
}

int32_t NearTeammateAhead(const GAME_ACTOR* a) {
  if (!a->team) return 0;
  const int32_t facing = Anim_GetRootMotionFacing(a);
  for (const GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
    if (o == a || o->team != a->team || !o->physics) continue;
    if (Distance(a, o) <= 457.2f && AbsShort(AngleTo(a, o->physics->position) - facing) <= 16384) return 1;
  }
  return 0;
}

int32_t SomeoneBehind(const GAME_ACTOR* a) {
  const int32_t facing = Anim_GetRootMotionFacing(a);
  for (const GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor) {
    if (o == a || !o->physics) continue;
    const float d = Distance(a, o);
    if (d > 304.8f && d < 762.0f && AbsShort(AngleTo(a, o->physics->position) - facing) > 21845) return 1;
  }
  return 0;
}

// A bench neighbour behind (toward -z, more than 135 degrees from +z) or
// ahead (within 45 degrees of +z), at least min_distance away.
int32_t BenchMate(const GAME_ACTOR* a, int32_t behind, float min_distance) {
  for (const GAME_ACTOR* o = Actor_GetKindHead(ACTOR_KIND_BENCH); o; o = Actor_GetNextOfKind(o)) {
    if (o == a || !o->physics) continue;
    const float d = Distance(a, o);
    if (d > 365.76f || d < min_distance) continue;
    const int32_t angle = AbsShort(AngleTo(a, o->physics->position));
    if (behind ? angle > 24576 : angle < 8192) return 1;
  }
  return 0;
}

// Bits 9 (ahead) and 10 (aside): in game state 8 the side of the court,
// else the direction to the assignment's target point.
int32_t TargetSide(const GAME_ACTOR* a, int32_t ahead) {
  const float z = a->physics->position[2];
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) return ahead ? z <= 0.0f : z >= 0.0f;
  float target[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!services.Behavior_GetAssignmentTarget || !services.Behavior_GetAssignmentTarget(a, target)) return 0;
  const int32_t angle = AbsShort(AngleTo(a, target));
  return ahead ? angle < 8192 : angle > 13653;
}

int32_t HomeShooter(const GAME_ACTOR* a) {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return home && a->team == home && ball && ball->shooter && ball->shooter->team == home ? 1 : 0;
}

int32_t BenchRated(const GAME_ACTOR* a, int32_t least) {
  if (a->kind != ACTOR_KIND_BENCH) return 0;
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p && RosterRecord_GetFieldByIndex(p, kBenchRating) >= least ? 1 : 0;
}

int32_t ThreePointer() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && (ball->flags & kBallShot)) return (ball->flags & kBallThreePointAttempt) ? 1 : 0;
  return services.Rules_GetLastFieldGoalValue && services.Rules_GetLastFieldGoalValue() == 3 ? 1 : 0;
}

int32_t FlagsHold(const GAME_ACTOR* a, uint32_t f) {
  const float z = a->physics->position[2];
  if ((f & REACTION_NEAR_TEAMMATE_AHEAD) && !NearTeammateAhead(a)) return 0;
  if ((f & REACTION_SOMEONE_BEHIND) && !SomeoneBehind(a)) return 0;
  if ((f & REACTION_BENCH_MATE_BEHIND) && !BenchMate(a, 1, 0.0f)) return 0;
  if ((f & REACTION_BENCH_MATE_AHEAD) && !BenchMate(a, 0, 0.0f)) return 0;
  if ((f & REACTION_BENCH_MATE_BEHIND_APART) && !BenchMate(a, 1, 76.2f)) return 0;
  if ((f & REACTION_BENCH_MATE_AHEAD_APART) && !BenchMate(a, 0, 76.2f)) return 0;
  if ((f & REACTION_TARGET_AHEAD) && !TargetSide(a, 1)) return 0;
  if ((f & REACTION_TARGET_ASIDE) && !TargetSide(a, 0)) return 0;
  if ((f & REACTION_HOME_SHOOTER) && !HomeShooter(a)) return 0;
  if ((f & REACTION_LATE_PERIOD) && Rules_GetState()->period < 4) return 0;
  if ((f & REACTION_Z_NOT_NEGATIVE) && z < 0.0f) return 0;
  if ((f & REACTION_Z_NOT_POSITIVE) && z > 0.0f) return 0;
  if ((f & REACTION_MATCH_WORD) && !(services.Main_GetMatchValueOrDefault && services.Main_GetMatchValueOrDefault()))
    return 0;
  if ((f & REACTION_RATED_66) && !BenchRated(a, 66)) return 0;
  if ((f & REACTION_RATED_33) && !BenchRated(a, 33)) return 0;
  if ((f & REACTION_BENCH_PLAYER) && a->kind != ACTOR_KIND_BENCH) return 0;
  if ((f & REACTION_THREE_POINTER) && !ThreePointer()) return 0;
  return 1;
}

// A team-mate of the player list already plays the clip.
int32_t Duplicated(const GAME_ACTOR* a, const ANIM_CLIP* clip) {
  if (!clip || !a->team) return 0;
  for (const GAME_ACTOR* p = a->team->first_player; p; p = Actor_GetNextTeammate(p))
    if (CurrentClip(p) == clip) return 1;
  return 0;
}

float Outside(float x, float z) { return std::fmin(kCourtHalfX - std::fabs(x), kCourtHalfZ - std::fabs(z)); }

// ------------------------------------------------------------------ lists

// The known rows: list U's first three, lists V and W whole.
ANIM_REF refs_u[] = {{0x97b07fefu, {}}, {0x6dcb7a77u, {}}, {0x0eb92e55u, {}}};
ANIM_REF refs_v[] = {{0xa63b9f62u, {}}, {0xd1f08180u, {}}};
ANIM_REF refs_w[] = {{0x733a9cf6u, {}}, {0xe57d4730u, {}}};
REACTION_ENTRY list_u[] = {{&refs_u[0], 0u, 5, 0.0f, 0.0f},
                           {&refs_u[1], 0u, 5, 0.0f, 0.0f},
                           {&refs_u[2], 0u, 5, 0.0f, 0.0f}};
REACTION_ENTRY list_v[] = {{&refs_v[0], REACTION_FACE_SHOOTER, 0, 0.0f, 0.0f},
                           {&refs_v[1], REACTION_FACE_SHOOTER, 0, 0.0f, 0.0f}};
REACTION_ENTRY list_w[] = {{&refs_w[0], REACTION_FACE_SHOOTER, 0, 0.0f, 0.0f},
                           {&refs_w[1], REACTION_FACE_SHOOTER, 0, 0.0f, 0.0f}};

REACTION_LISTS Defaults() {
  REACTION_LISTS l = {};
  l.lists[REACTION_LIST_U] = {list_u, 3};
  l.lists[REACTION_LIST_V] = {list_v, 2};
  l.lists[REACTION_LIST_W] = {list_w, 2};
  return l;
}
REACTION_LISTS lists = Defaults();

// Per move 134..148, seated then standing: with `chance` 0 the list is
// `otherwise`; else one draw below `chance` gives `drawn`.
struct LIST_CHOICE {
  float chance;
  int32_t drawn;
  int32_t otherwise;
};
constexpr LIST_CHOICE kChoices[15][2] = {
    {{0.2f, REACTION_LIST_A, REACTION_LIST_K}, {0.2f, REACTION_LIST_E, REACTION_LIST_N}},    // 134
    {{0.2f, REACTION_LIST_K, REACTION_LIST_L}, {0.2f, REACTION_LIST_N, REACTION_LIST_M}},    // 135
    {{0.1f, REACTION_LIST_L, REACTION_LIST_I}, {0.1f, REACTION_LIST_M, REACTION_LIST_O}},    // 136
    {{0.0f, REACTION_LIST_P, REACTION_LIST_P}, {0.0f, REACTION_LIST_P, REACTION_LIST_P}},    // 137
    {{0.4f, REACTION_LIST_J, REACTION_LIST_I}, {0.1f, REACTION_LIST_M, REACTION_LIST_O}},    // 138
    {{0.85f, REACTION_LIST_J, REACTION_LIST_I}, {0.9f, REACTION_LIST_M, REACTION_LIST_O}},   // 139
    {{0.25f, REACTION_LIST_Q, REACTION_LIST_R}, {0.05f, REACTION_LIST_E, REACTION_LIST_T}},  // 140
    {{0.15f, REACTION_LIST_B, REACTION_LIST_Q}, {0.15f, REACTION_LIST_E, REACTION_LIST_T}},  // 141
    {{0.25f, REACTION_LIST_B, REACTION_LIST_S}, {0.25f, REACTION_LIST_E, REACTION_LIST_T}},  // 142
    {{0.0f, REACTION_LIST_U, REACTION_LIST_U}, {0.0f, REACTION_LIST_U, REACTION_LIST_U}},    // 143
    {{0.1f, REACTION_LIST_C, REACTION_LIST_B}, {0.2f, REACTION_LIST_E, REACTION_LIST_H}},    // 144
    {{0.1f, REACTION_LIST_C, REACTION_LIST_A}, {0.0f, REACTION_LIST_E, REACTION_LIST_E}},    // 145
    {{0.05f, REACTION_LIST_A, REACTION_LIST_D}, {0.2f, REACTION_LIST_E, REACTION_LIST_F}},   // 146
    {{0.0f, REACTION_LIST_A, REACTION_LIST_A}, {0.0f, REACTION_LIST_G, REACTION_LIST_G}},    // 147
    {{0.95f, REACTION_LIST_V, REACTION_LIST_A}, {0.95f, REACTION_LIST_W, REACTION_LIST_E}},  // 148
};

}  // namespace reaction_anims_local
namespace RXN = reaction_anims_local;

REACTION_LISTS* Anim_GetReactionLists() { return &RXN::lists; }
void Anim_RestoreReactionLists() { RXN::lists = RXN::Defaults(); }

void Anim_SetReactionServices(const ANIM_REACTION_SERVICES* services) {
  RXN::services = services ? *services : RXN::DefaultServices();
}
const ANIM_REACTION_SERVICES& Anim_GetReactionServices() { return RXN::services; }

void TeamAI_DeriveReactionReach() {
  for (REACTION_LIST& l : RXN::lists.lists) {
    for (int32_t i = 0; l.entries && i < l.count; ++i) {
      REACTION_ENTRY& e = l.entries[i];
      e.reach_x = e.reach_z = 0.0f;
      const ANIM_CLIP* clip = Anim_GetRefAnimation(e.animation);
      if (!clip) continue;
      float best = -1.0f;
      for (int32_t k = 0; k < 6; ++k) {
        ANIM_ROOT_DELTA d;
        Anim_SampleRootDelta(clip, 0.0f, static_cast<float>(k) * clip->duration / 6.0f, &d);
        const float length = d.dx * d.dx + d.dz * d.dz;
        if (length > best) {
          best = length;
          e.reach_x = d.dx;
          e.reach_z = d.dz;
        }
      }
    }
  }
}

int32_t Anim_NarrowReactionMove(int32_t kind, int32_t move) {
  if (kind != ACTOR_KIND_SECOND_COACH) return move;
  switch (move) {
    case 134: case 135: case 136: case 138: case 139: return 134;
    case 140: case 141: case 142: return 142;
    case 144: case 145: case 146: return 144;
    default: return move;
  }
}

int32_t Anim_ChooseReactionList(int32_t move, int32_t seated) {
  const int32_t row = move >= 134 && move <= 148 ? move - 134 : 0;
  const RXN::LIST_CHOICE& c = RXN::kChoices[row][seated ? 0 : 1];
  if (c.chance <= 0.0f) return c.otherwise;
  return Util_RandomChance(c.chance) ? c.drawn : c.otherwise;
}

int32_t Anim_ReactionEntryAllowed(GAME_ACTOR* actor, const REACTION_ENTRY* entry) {
  if (!RXN::Ready(actor) || !entry) return 0;
  if (!RXN::FlagsHold(actor, entry->flags)) return 0;
  if (!(entry->flags & REACTION_NO_DUPLICATE_TEST) && RXN::Duplicated(actor, Anim_GetRefAnimation(entry->animation)))
    return 0;
  const float* p = actor->physics->position;
  if (RXN::Outside(p[0], p[2]) >= 0.0f || Anim_IsSeatedState(actor->anim_state->seat_state)) return 1;
  // Off the court and standing: the reach must not bring the actor onto it.
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(Anim_ReactionFacing(actor, entry), &sn, &cs);
  const float rx = entry->reach_x * actor->scale, rz = entry->reach_z * actor->scale;
  const float x = p[0] + cs * rx + sn * rz, z = p[2] + cs * rz - sn * rx;
  return RXN::Outside(x, z) < 0.0f ? 1 : 0;
}

const REACTION_ENTRY* Anim_PickReactionEntry(GAME_ACTOR* actor, const REACTION_ENTRY* list, int32_t count) {
  if (!actor || !actor->team) return nullptr;
  const REACTION_ENTRY* chosen = nullptr;
  uint32_t allowed = 0;
  for (int32_t i = 0; list && i < count; ++i) {
    if (!Anim_ReactionEntryAllowed(actor, &list[i])) continue;
    ++allowed;
    if (RXN::Draw() % allowed == 0) chosen = &list[i];
  }
  return chosen;
}

int32_t Anim_ReactionFacing(GAME_ACTOR* actor, const REACTION_ENTRY* entry) {
  if (!RXN::Ready(actor)) return 0;
  const int32_t current = Anim_GetActorFacing(actor);
  if (entry && (entry->flags & REACTION_FACE_SHOOTER)) {
    const GAME_BALL* ball = Ball_GetFirstBall();
    const GAME_ACTOR* shooter = ball ? ball->shooter : nullptr;
    if (!shooter || !shooter->physics) return current & 0xffff;
    int32_t d = RXN::Short(RXN::AngleTo(actor, shooter->physics->position) - current);
    if (d > RXN::kFacingSpread) d = RXN::kFacingSpread;
    if (d < -RXN::kFacingSpread) d = -RXN::kFacingSpread;
    return (current + d) & 0xffff;
  }
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  if (Player_GetKindStandPosition(actor, point, &heading) == PLAYER_STAND_NONE) return ANIM_SEAT_FACING_NONE;
  return heading & 0xffff;
}

// ------------------------------------------------------------------ state

void Anim_EnterReaction(GAME_ACTOR* actor) {
  if (!RXN::Ready(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  int32_t move = RXN::Requested(actor);
  if (GameMode_IsLocalVariant2() && (move == 144 || move == 145) && RXN::services.Player_TakeBenchReaction &&
      RXN::services.Player_TakeBenchReaction(actor, move))
    return;
  if (actor->body) actor->body->flags |= 1u;
  move = Anim_NarrowReactionMove(actor->kind, move);
  ANIM_REACTION_WORDS* w = Anim_StateParams<ANIM_REACTION_WORDS>(s);
  w->move = move;
  w->word2 = 0;
  w->countdown = ANIM_REACTION_COUNTDOWN;

  const int32_t list = Anim_ChooseReactionList(move, Anim_IsSeatedState(s->seat_state));
  const REACTION_LIST& l = RXN::lists.lists[list];
  const REACTION_ENTRY* entry = Anim_PickReactionEntry(actor, l.entries, l.count);
  const ANIM_CLIP* clip = entry ? Anim_GetRefAnimation(entry->animation) : nullptr;
  if (!clip) return;

  const int32_t turn =
      RXN::Short(Anim_ReactionFacing(actor, entry) - Anim_GetActorFacing(actor) - Anim_SampleRootAngle(clip, 0.0f));
  const bool shooter_list = list == REACTION_LIST_V || list == REACTION_LIST_W;
  const float speed = shooter_list ? 1.25f : 0.85f + 0.3f * Util_RandomBitsToFloat(RXN::Draw());
  Player_StopNamedScript(actor);
  RXN::Lock(actor);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 1.0f / 3.0f, speed, turn, 1, 0, nullptr);
  TeamAI_SetActivityMode(actor, (entry->flags & REACTION_WATCH) ? &ACTIVITY_MODE_WATCH : &ACTIVITY_MODE_REACT);

  if (entry->code != 0) {
    if (RXN::services.GameType_SetReactionStateByCode) RXN::services.GameType_SetReactionStateByCode(actor, entry->code);
  } else if (move >= 134 && move <= 139) {
    TeamAI_PickReactionStateA(actor);
  } else if (move >= 140 && move <= 143) {
    TeamAI_PickReactionStateB(actor);
  }
  if (move == 138 || move == 139) Replay_StartActorCapture(40, actor, 0);
}

int32_t Anim_UpdateReaction(GAME_ACTOR* actor) {
  if (!RXN::Ready(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (GameMode_IsLocalVariant2()) Anim_PullTowardSeat(actor);
  const int32_t seat = Anim_ClassifySeatPose(actor);
  s->seat_state = seat;
  ANIM_REACTION_WORDS* w = Anim_StateParams<ANIM_REACTION_WORDS>(s);

  // A non-looping clip holds the countdown; the clip's end finishes the state.
  const ANIM_CLIP* clip = RXN::CurrentClip(actor);
  const bool held_bench = actor->kind == ACTOR_KIND_BENCH && actor->team && RXN::services.Team_GetStateWord &&
                          RXN::services.Team_GetStateWord(actor->team) == 3;
  if ((!clip || (clip->word_b & ANIM_CLIP_LOOPS)) && !held_bench) w->countdown -= GameTimer_GetLastStep();

  const ACTOR_CONTROLLER* c = actor->controller;
  const bool pushed = c && c->stick_magnitude >= 0.3f && !(c->buttons & ANIM_BUTTON_STOP);
  if (w->countdown <= 0.0f || pushed) {
    RXN::Unlock(actor);
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return 0;
  }
  const int32_t requested = RXN::Requested(actor);
  const bool new_move = ((requested >= 134 && requested <= 143) || (requested >= 149 && requested <= 151)) &&
                        w->move >= 144 && w->move <= 148;
  const bool stand_up = (requested == 150 || requested == 151) && seat == ANIM_SEAT_SEATED;
  if (new_move || stand_up) {
    RXN::Unlock(actor);
    // The step must switch, or it would run this update again.
    if (s->move_index == requested) s->move_index = -1;
    Anim_StepActor(actor);
  }
  return 0;
}

void Anim_ExitReaction(GAME_ACTOR* actor) {
  Anim_CloseCaptureRecord(actor, 0);
  Actor_ExitAnimState(actor);
}

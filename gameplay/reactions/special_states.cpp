#include "gameplay/reactions/special_states.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/presentation/intro_pose_start.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/travel_moves.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/reactions/intro_poses.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/court/rules_court.h"

namespace special_states_local {

constexpr float kThird = 0.33333334f;
constexpr float kRackBlend = 0.25f;
constexpr int32_t kBallEvent = 21;
constexpr float kHolderBreakOff = 0.333f;  // of the animation's length
constexpr float kUserBreakOff = 0.5f;
constexpr float kUserStick = 0.25f;
constexpr float kHoldStick = 0.2f;
constexpr uint32_t kMoveToSpotExitBits = 4u | 0x80u;
constexpr uint32_t kRackExitBit = 8u;
constexpr float kProfileDrop = 101.981f;
constexpr int32_t kPoseMode = 3;
constexpr uint32_t kMoveCategory = 0x3E;
constexpr int32_t kModeSlots = 256;  // by actor id, as the busy flags

SPECIAL_STATE_SERVICES Defaults() {
  SPECIAL_STATE_SERVICES s{};
  s.CourtEval_StartPoses = &CourtEval_StartPoses;
  return s;
}
SPECIAL_STATE_SERVICES services = Defaults();
constexpr float kWalkBand = 91.44f;
constexpr float kWalkTolerance = 30.48f;
// The program's list, by the line-touch move: running in, a stop and a
// turn back; nearer, the turn; at the line, the turn the other way.
GAMETYPE_LIST_ENTRY kShippedList[3] = {{{ANIM_CLIP_RUN_STOP, {}}, {ANIM_CLIP_TURN_R180, {}}},
                                       {{ANIM_CLIP_TURN_R180, {}}, {ANIM_CLIP_IDLE_SHIFT, {}}},
                                       {{ANIM_CLIP_TURN_L180, {}}, {ANIM_CLIP_IDLE_SHIFT, {}}}};
GAMETYPE_LIST_TABLE list{kShippedList, 3};
// The dunk partner's clips: after a missed dunk the shrug, after a made one
// the fist pump.
ANIM_REF kDunkPartnerClips[2] = {{ANIM_CLIP_REACT_SHRUG, {}}, {ANIM_CLIP_REACT_FIST_PUMP, {}}};
struct MODE {
  int32_t word, companion;
};
MODE modes[kModeSlots];

MODE& Mode(const GAME_ACTOR* a) { return modes[a->id & (kModeSlots - 1)]; }

const ANIM_LAYER* Layer(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->layer_a : nullptr; }
float Time(const GAME_ACTOR* a) { return Layer(a) ? Layer(a)->time : 0.0f; }
const ANIM_CLIP* Playing(const GAME_ACTOR* a) { return Layer(a) ? Layer(a)->clip : nullptr; }

void SetFacing(GAME_ACTOR* a, int32_t facing) {
  facing &= 0xFFFF;
  if (a->anim_state) a->anim_state->facing_target = facing;
  if (a->anim_player) {
    a->anim_player->heading = facing;
    Util_AngleSinCos(facing, &a->anim_player->sin_heading, &a->anim_player->cos_heading);
  }
  if (a->physics) a->physics->facing = facing;
}

template <typename T>
T* Words(GAME_ACTOR* a) {
  return Anim_StateParams<T>(a->anim_state);
}

template <typename T>
int32_t Switch(GAME_ACTOR* a, const ANIM_STATE_DESC* state, const T& words) {
  uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memset(block, ANIM_STATE_PARAMS_FILL, sizeof block);
  std::memcpy(block, &words, sizeof words);
  return MultiAnim_SwitchAnimState(a, state, block);
}

// ------------------------------------------------------------ the states

void ExitScriptedHold(GAME_ACTOR* a) {
  Player_StopNamedScript(a);
  Actor_ExitAnimState(a);
}

void EnterRowAnimation(GAME_ACTOR* a) {
  if (const ANIM_CLIP* clip = Words<GAMETYPE_ROW_ANIMATION_WORDS>(a)->animation)
    Anim_PlayOnActorSimple(a, clip, 0.0f, kThird, 1.0f, 0, 0, 0, nullptr);
}

int32_t UpdateMoveToSpot(GAME_ACTOR* a) {
  const GAMETYPE_MOVE_TO_SPOT_WORDS* w = Words<GAMETYPE_MOVE_TO_SPOT_WORDS>(a);
  Rules_SteerActorTo(a, w->point, w->speed, w->tolerance);
  return 0;
}
void ExitMoveToSpot(GAME_ACTOR* a) {
  if (a->anim_state) a->anim_state->playback_flags |= kMoveToSpotExitBits;
  Actor_ExitAnimState(a);
}

void EnterListAnimation(GAME_ACTOR* a) {
  GAMETYPE_LIST_ANIMATION_WORDS* w = Words<GAMETYPE_LIST_ANIMATION_WORDS>(a);
  if (w->index < 0 || w->index >= list.count) return;
  GAMETYPE_LIST_ENTRY& e = list.entries[w->index];
  const ANIM_CLIP* clip = Anim_GetRefAnimation(&e.animation);
  if (!clip) return;
  w->follow_up = Anim_GetRefAnimation(&e.follow_up);
  const int32_t turned = services.GameMode_GetTurnedFacing ? services.GameMode_GetTurnedFacing(a) : 0;
  if (turned) {
    const int32_t facing = Anim_GetActorFacing(a);
    SetFacing(a, turned == 1 ? -facing : 0x8000 - facing);
  }
  Anim_PlayOnActorSimple(a, clip, 0.0f, kThird, 1.0f, 0, 0, 0, nullptr);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
}
void FinishListAnimation(GAME_ACTOR* a, const ANIM_CLIP* ended) {
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  GAMETYPE_LIST_ANIMATION_WORDS* w = Words<GAMETYPE_LIST_ANIMATION_WORDS>(a);
  if (const ANIM_CLIP* next = w->follow_up) {
    w->follow_up = nullptr;
    Anim_PlayOnActorSimple(a, next, 0.0f, kThird, 1.0f, 0, 0, 0, nullptr);
    return;
  }
  Anim_DefaultFinish(a, ended);
}

// The celebration wait lasts while the pose behaviour's mode word does.
int32_t UpdateCelebrationWait(GAME_ACTOR* a) {
  if (Mode(a).word == 0) GameType_SwitchToDefaultState(a);
  return 0;
}

int32_t UpdateTimedHold(GAME_ACTOR* a) {
  const ACTOR_CONTROLLER* c = a->controller;
  const bool pushed = c && c->stick_magnitude > kHoldStick && !(c->assist_flags & GAMETYPE_POSE_HOLD_BIT);
  if (Time(a) >= Words<GAMETYPE_TIMED_HOLD_WORDS>(a)->until || pushed) GameType_SwitchToDefaultState(a);
  return 0;
}

void EnterCelebrationMove(GAME_ACTOR* a) {
  Player_StopNamedScript(a);
  const GAMETYPE_CELEBRATION_MOVE_WORDS* w = Words<GAMETYPE_CELEBRATION_MOVE_WORDS>(a);
  if (w->animation) Anim_PlayOnActorSimple(a, w->animation, 0.0f, w->blend, w->speed, w->turn, 0, 0, nullptr);
  // Locked: the switch left the move index at -1, so the next step would
  // hand him to his requested move; the break-offs and the clip's end
  // (whose exit unlocks) end it.
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
}
int32_t UpdateCelebrationMove(GAME_ACTOR* a) {
  GAMETYPE_CELEBRATION_MOVE_WORDS* w = Words<GAMETYPE_CELEBRATION_MOVE_WORDS>(a);
  const ANIM_CLIP* clip = Playing(a);
  const float t = Time(a);
  if (!w->ball_taken && w->ball && w->ball->holder != a && clip) {
    const ANIM_EVENT* e = Anim_FindEvent(clip, kBallEvent);
    if (e && t >= e->time) {
      w->ball_taken = 1;
      Rules_GiveBallToActor(w->ball, a);
    }
  }
  const float length = clip ? clip->duration : 0.0f;
  const ACTOR_CONTROLLER* c = a->controller;
  const bool user = c && c->user_slot >= 0;
  const bool holder = Ball_GetCurrentBall() && Ball_GetCurrentBall()->holder == a;
  if (holder && !user && t >= kHolderBreakOff * length && services.Rules_MayBreakOffCelebration &&
      services.Rules_MayBreakOffCelebration(a))
    GameType_SwitchToDefaultState(a);
  else if (user && t >= kUserBreakOff * length &&
           ((services.Input_IsButtonPressed && services.Input_IsButtonPressed(a)) || c->stick_magnitude > kUserStick))
    GameType_SwitchToDefaultState(a);
  return 0;
}

void EnterRackTurn(GAME_ACTOR* a) {
  if (!a->physics) return;
  const float* p = Words<GAMETYPE_RACK_TURN_WORDS>(a)->point;
  const int32_t to = static_cast<int32_t>(
      Util_Atan2Angle16(p[0] - a->physics->position[0], p[2] - a->physics->position[2]));
  const int32_t angle = static_cast<int16_t>(static_cast<uint16_t>(to - Anim_GetActorFacing(a)));
  const uint32_t name = angle > 0 ? GAMETYPE_RACK_TURN_LEFT : GAMETYPE_RACK_TURN_RIGHT;
  if (const ANIM_CLIP* clip = Anim_FindSingleActorAnim(name, GAMETYPE_RACK_TURN_KIND, 1))
    Anim_PlayOnActorSimple(a, clip, 0.0f, kRackBlend, 1.0f, 0, 0, 0, nullptr);
}
void ExitRackTurn(GAME_ACTOR* a) {
  if (a->anim_state) a->anim_state->playback_flags |= kRackExitBit;
  Actor_ExitAnimState(a);
}

// ------------------------------------------------------------ pose behaviour

int32_t UpdatePoseRow(GAME_ACTOR* actor, void* params) {
  GameType_UpdatePoseBehaviour(actor, static_cast<GAMETYPE_POSE_BEHAVIOUR_WORDS*>(params)->height);
  return BEHAVIOR_STAY;
}
void ExitPoseRow(GAME_ACTOR* actor, void*) { GameType_ExitPoseBehaviour(actor); }

// The walk, then the pose at its target (the start clears the stack, this
// entry with it, so the words are copied first).
int32_t UpdatePoseWalk(GAME_ACTOR* actor, void* params) {
  auto* w = static_cast<GAMETYPE_POSE_WALK_WORDS*>(params);
  if (!GameType_DecidePoseWalk(actor, &w->walk)) return BEHAVIOR_STAY;
  const GAMETYPE_POSE_WALK_WORDS words = *w;
  float at[4] = {words.walk.target[0], 0.0f, words.walk.target[2], 1.0f};
  if (actor->physics) at[1] = actor->physics->position[1];
  GameType_StartPoseBehaviour(actor, words.animation, words.walk.facing, words.height, at);
  // The walk's stick would otherwise be saved with the stack and run him on.
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

}  // namespace special_states_local

namespace SSL = special_states_local;

const ANIM_STATE_DESC GAMETYPE_SCRIPTED_HOLD_STATE = {0x40000000u, nullptr, nullptr, &Anim_DefaultFinish,
                                                      &SSL::ExitScriptedHold};
const ANIM_STATE_DESC GAMETYPE_ROW_ANIMATION_STATE = {0x01000000u, &SSL::EnterRowAnimation, nullptr, &Anim_DefaultFinish,
                                                      &Actor_ExitAnimState};
const ANIM_STATE_DESC GAMETYPE_MOVE_TO_SPOT_STATE = {0x43000000u, nullptr, &SSL::UpdateMoveToSpot, &Anim_DefaultFinish,
                                                     &SSL::ExitMoveToSpot};
const ANIM_STATE_DESC GAMETYPE_LIST_ANIMATION_STATE = {0x4A000000u, &SSL::EnterListAnimation, nullptr,
                                                       &SSL::FinishListAnimation, &Actor_ExitAnimState};
const ANIM_STATE_DESC GAMETYPE_CELEBRATION_WAIT_STATE = {0x40000000u, nullptr, &SSL::UpdateCelebrationWait,
                                                         &Anim_DefaultFinish, &Actor_ExitAnimState};
const ANIM_STATE_DESC GAMETYPE_TIMED_HOLD_STATE = {0x40000000u, nullptr, &SSL::UpdateTimedHold, &Anim_DefaultFinish,
                                                   &Actor_ExitAnimState};
const ANIM_STATE_DESC GAMETYPE_CELEBRATION_MOVE_STATE = {0x40000000u, &SSL::EnterCelebrationMove,
                                                         &SSL::UpdateCelebrationMove, &Anim_DefaultFinish,
                                                         &Actor_ExitAnimState};
const ANIM_STATE_DESC GAMETYPE_PLAIN_EXIT_STATE = {0x40000000u, nullptr, nullptr, &Anim_DefaultFinish, &Anim_ExitPlain};
const ANIM_STATE_DESC GAMETYPE_RACK_TURN_STATE = {0x3B000000u, &SSL::EnterRackTurn, nullptr, &Anim_DefaultFinish,
                                                  &SSL::ExitRackTurn};

const GAMETYPE_ROW_STATE_PARAMS GAMETYPE_ROW_STATE_ROW = {3, 30.48f, 10.16f, 0x1555, 0x1555, 128};

const BEHAVIOR_DESC GAMETYPE_POSE_BEHAVIOUR = {&SSL::UpdatePoseRow, &SSL::ExitPoseRow, 0, &GAMETYPE_POSE_BEHAVIOUR};
const BEHAVIOR_DESC GAMETYPE_POSE_WALK_BEHAVIOUR = {&SSL::UpdatePoseWalk, nullptr, 0, &GAMETYPE_POSE_WALK_BEHAVIOUR};

void GameType_SetSpecialStateServices(const SPECIAL_STATE_SERVICES* services) {
  SSL::services = services ? *services : SSL::Defaults();
}
const SPECIAL_STATE_SERVICES& GameType_GetSpecialStateServices() { return SSL::services; }

GAMETYPE_LIST_TABLE* GameType_GetCelebrationList() { return &SSL::list; }
void GameType_RestoreCelebrationList() { SSL::list = {SSL::kShippedList, 3}; }

int32_t GameType_StartListAnimation(GAME_ACTOR* actor, int32_t index) {
  if (!actor || index < 0 || index >= SSL::list.count) return 0;
  // Resolved at each start (the list outlives a package); an entry that
  // does not resolve is never played.
  GAMETYPE_LIST_ENTRY& e = SSL::list.entries[index];
  if (!Anim_ResolveNameHash(&e.animation)) return 0;
  Anim_ResolveNameHash(&e.follow_up);
  return SSL::Switch(actor, &GAMETYPE_LIST_ANIMATION_STATE, GAMETYPE_LIST_ANIMATION_WORDS{index, nullptr});
}

int32_t GameType_StartCelebrationMove(GAME_ACTOR* actor, const ANIM_CLIP* animation, float speed, float blend) {
  if (!actor || !animation) return 0;
  GAMETYPE_CELEBRATION_MOVE_WORDS w{};
  w.animation = animation;
  w.speed = speed;
  w.blend = blend < 0.0f ? SSL::kThird : blend;
  w.ball = Ball_GetCurrentBall();
  return SSL::Switch(actor, &GAMETYPE_CELEBRATION_MOVE_STATE, w);
}

int32_t GameType_StartDunkPartnerMove(GAME_ACTOR* actor, const ANIM_CLIP* animation, float speed, const float target[4],
                                      int32_t turn, int32_t flag) {
  if (!actor || !animation) return 0;
  GAMETYPE_CELEBRATION_MOVE_WORDS w{};
  w.animation = animation;
  w.speed = speed;
  w.blend = SSL::kThird;
  if (target) std::memcpy(w.target, target, sizeof w.target);
  w.turn = turn;
  w.flag = flag;
  w.ball = Ball_GetCurrentBall();
  return SSL::Switch(actor, &GAMETYPE_CELEBRATION_MOVE_STATE, w);
}

const ANIM_CLIP* GameType_GetDunkPartnerClip(int32_t made) {
  return Anim_ResolveNameHash(&SSL::kDunkPartnerClips[made ? 1 : 0]);
}

void GameType_StartDunkPartnerReaction(GAME_ACTOR* partner, GAME_ACTOR* actor) {
  if (!partner || !actor || !partner->physics || !actor->physics || !GameType_IsInCelebrationMove(partner)) return;
  GAMETYPE_CELEBRATION_MOVE_WORDS* w = SSL::Words<GAMETYPE_CELEBRATION_MOVE_WORDS>(partner);
  std::memcpy(w->target, actor->physics->position, sizeof w->target);
  SSL::SetFacing(partner, static_cast<int32_t>(Util_Atan2Angle16(actor->physics->position[0] - partner->physics->position[0],
                                                                actor->physics->position[2] - partner->physics->position[2])));
}

int32_t GameType_IsInCelebrationWait(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &GAMETYPE_CELEBRATION_WAIT_STATE ? 1 : 0;
}
int32_t GameType_IsInCelebrationMove(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &GAMETYPE_CELEBRATION_MOVE_STATE ? 1 : 0;
}

void GameType_StartPoseBehaviour(GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t facing, float argument,
                                 const float position[4]) {
  if (!actor) return;
  Behavior_ClearStack(actor);
  Player_StopNamedScript(actor);
  if (BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &GAMETYPE_POSE_BEHAVIOUR))
    Behavior_GetParams<GAMETYPE_POSE_BEHAVIOUR_WORDS>(e)->height = argument;
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->on_state_switch = nullptr;
    c->on_move_changed = nullptr;
    c->assist_flags |= GAMETYPE_POSE_HOLD_BIT;
  }
  if (actor->anim_state) actor->anim_state->playback_flags &= ~GAMETYPE_POSE_PLAYBACK_BITS;
  if (animation) Anim_PlayOnActorSimple(actor, animation, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  if (actor->physics && position) {
    for (int32_t i = 0; i < 3; ++i) actor->physics->position[i] = position[i];
    std::memcpy(actor->physics->previous_position, actor->physics->position, sizeof actor->physics->position);
  }
  SSL::SetFacing(actor, facing);
  SSL::Mode(actor) = {SSL::kPoseMode, 0};
}

void GameType_UpdatePoseBehaviour(GAME_ACTOR* actor, float height) {
  if (!actor || !actor->physics) return;
  // A player's body stands on the player profile: a smaller model stands lower.
  if (actor->kind == ACTOR_KIND_PLAYER) height -= (1.0f - actor->scale) * SSL::kProfileDrop;
  actor->physics->height_offset = height;
}

void GameType_ExitPoseBehaviour(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->anim_state) actor->anim_state->playback_flags |= GAMETYPE_POSE_PLAYBACK_BITS;
  if (actor->physics) actor->physics->height_offset = 0.0f;
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->assist_flags &= ~GAMETYPE_POSE_HOLD_BIT;
    c->on_state_switch = Actor_ConsumeMove;
  }
  SSL::Mode(actor) = {0, 0};
}

void GameType_ResetPoseModes() {
  for (SSL::MODE& m : SSL::modes) m = {0, 0};
}

int32_t GameType_GetPoseModeWord(const GAME_ACTOR* actor, int32_t* companion) {
  const SSL::MODE m = actor ? SSL::Mode(actor) : SSL::MODE{0, 0};
  if (companion) *companion = m.companion;
  return m.word;
}

int32_t GameType_DecidePoseWalk(GAME_ACTOR* actor, GAMETYPE_POSE_WALK* pose) {
  if (!actor || !pose || !actor->physics || !actor->anim_state) return 1;
  if (pose->move_started) {
    const ANIM_STATE_DESC* d = actor->anim_state->desc;
    return d && (d->id >> 24) == SSL::kMoveCategory ? 0 : 1;
  }
  const float dx = pose->target[0] - actor->physics->position[0], dz = pose->target[2] - actor->physics->position[2];
  const float distance = std::sqrt(dx * dx + dz * dz);
  // Within the band an approach that cannot start (no travel clip) ends the
  // walk: steering stops short of the spot, so he would walk on for ever.
  if (distance >= pose->band_min && distance <= pose->band_max)
    return (pose->move_started = Ball_MoveActorToPoint(actor, pose->target, pose->facing, 0)) ? 0 : 1;
  if (pose->greeting_started) return 1;
  pose->greeting_started = GameType_StartTeammateGreeting(actor);
  Rules_SteerActorTo(actor, pose->target, 1.0f, pose->tolerance);
  return 0;
}

void GameType_StartPoseWalk(GAME_ACTOR* actor, const ANIM_CLIP* animation, const float target[4], int32_t facing,
                            float height) {
  if (!actor || !target) return;
  Behavior_ClearStack(actor);
  // He walks at once, in the locomotion state, not after a clip that may
  // loop.
  Ball_RestoreActorDefaultAnim(actor);
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &GAMETYPE_POSE_WALK_BEHAVIOUR);
  if (!e || e == Behavior_GetScratchEntry()) return;
  GAMETYPE_POSE_WALK_WORDS* w = Behavior_GetParams<GAMETYPE_POSE_WALK_WORDS>(e);
  *w = GAMETYPE_POSE_WALK_WORDS{};
  w->walk.target[0] = target[0];
  w->walk.target[2] = target[2];
  w->walk.target[3] = 1.0f;
  w->walk.facing = facing & 0xFFFF;
  w->walk.band_max = SSL::kWalkBand;
  w->walk.tolerance = SSL::kWalkTolerance;
  w->animation = animation;
  w->height = height;
}

void GameType_StartSidePose(const TEAM_GAME_RECORD* side, const INTRO_POSE_ROW* row, int32_t argument) {
  if (!side || !SSL::services.CourtEval_StartPoses) return;
  GAME_ACTOR* actors[10] = {};
  int32_t n = 0;
  for (GAME_ACTOR* a = side->first_player; a && n < 10; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) >= 1) actors[n++] = a;
  SSL::services.CourtEval_StartPoses(actors, n, row, argument);
}

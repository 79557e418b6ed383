#include "gameplay/reactions/greetings_poses.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/group_start.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/clips/candidate_picks.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/states/group_fitting.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/sideline/leaders_meet.h"

const ANIM_STATE_DESC POSE_STATE = {0x01000020u, &GameType_EnterPose, &GameType_UpdatePose, &Anim_DefaultFinish,
                                    &Actor_ExitAnimState};
const ANIM_STATE_DESC AIM_POSE_STATE = {0x01000024u, &GameType_EnterPose, &GameType_UpdatePose, &Anim_DefaultFinish,
                                        &Actor_ExitAnimState};

namespace greetings_poses_local {

constexpr int32_t kParamWords = 124;
constexpr float kGreetCost = 50.0f;
constexpr float kTeammateCost = 30.0f;
constexpr uint32_t kAimPoseName = 0x6E5A5584u;
constexpr uint32_t kAimPoseType = 0xD78FAEF8u;
constexpr int32_t kSkipEvent = 348;
constexpr int32_t kPoseTurnEvent = 146;

// Pose lists: key 0 winners pump their fists, key 1 losers shrug, key 2
// (an end on the stick) stands.
ANIM_REF winners[1] = {{ANIM_CLIP_REACT_FIST_PUMP, {}}};
ANIM_REF losers[1] = {{ANIM_CLIP_REACT_SHRUG, {}}};
ANIM_REF standing[1] = {{ANIM_CLIP_IDLE_STRETCH, {}}};
POSE_LIST street[3] = {{winners, 1, 0}, {losers, 1, 1}, {standing, 1, 2}};
POSE_LIST other[3] = {{winners, 1, 0}, {losers, 1, 1}, {standing, 1, 2}};

GREETING_TABLES Defaults() {
  const MULTI_ANIM_CANDIDATE* greet = TeamAI_GetDefaultGreetingRow();
  return {greet, 1, greet, 1, greet, 1, street, 3, other, 3};
}
GREETING_TABLES tables = Defaults();
POSE_SERVICES services{};
MULTI_ANIM_MATCH slots[GREETING_SLOTS];
constexpr int32_t kHoldSlots = 256;
float hold_times[kHoldSlots];

bool Busy(const GAME_ACTOR* a) { return GameType_IsReactionBusy(a) != 0; }
const ANIM_CLIP* Playing(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
bool PlayedByOther(const GAME_ACTOR* self, const ANIM_CLIP* clip) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a != self && (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH) && Playing(a) == clip) return true;
  return false;
}
void ClearAll() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH) Behavior_ClearStack(a);
  for (MULTI_ANIM_MATCH& s : slots) s = MULTI_ANIM_MATCH{};
}
std::vector<GAME_ACTOR*> Players(const TEAM_GAME_RECORD* team) {
  std::vector<GAME_ACTOR*> out;
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) out.push_back(a);
  return out;
}
// Pairs p with the nearest of the others that the set fits below the cost.
bool Pair(GAME_ACTOR* p, std::vector<GAME_ACTOR*> others, const MULTI_ANIM_CANDIDATE* set, int32_t count, float limit) {
  std::sort(others.begin(), others.end(), [p](const GAME_ACTOR* a, const GAME_ACTOR* b) {
    return TeamAI_DistanceSquared(p, a) < TeamAI_DistanceSquared(p, b);
  });
  for (GAME_ACTOR* o : others) {
    if (o == p || GameType_IsGreetingLinked(o) || Busy(o)) continue;
    MULTI_ANIM_MATCH* slot = GameType_FindFreeGreetingSlot();
    if (!slot) return false;
    MULTI_ANIM_MATCH fit{};
    const float cost = MultiAnim_PickWeightedWithRoles(p, o, nullptr, nullptr, set, count, &fit, 2);
    if (cost < limit && fit.candidate) {
      *slot = fit;
      MultiAnim_StartGroupAnimation(slot);
      return true;
    }
  }
  return false;
}
void PoseSide(const TEAM_GAME_RECORD* team, int32_t key) {
  for (GAME_ACTOR* a : Players(team))
    if (!GameType_IsGreetingLinked(a) && !Busy(a)) GameType_PlayPose(a, key, nullptr, 0.0f);
}
int32_t Switch(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const ANIM_CLIP* clip, int32_t stick, int32_t skip,
               int32_t empty) {
  uint32_t block[kParamWords];
  std::memset(block, ANIM_STATE_PARAMS_FILL, sizeof block);
  POSE_WORDS w{clip, stick, skip, empty, 0.0f};
  std::memcpy(block, &w, sizeof w);
  GameType_SetReactionBusy(actor, 0);
  return MultiAnim_SwitchAnimState(actor, state, block);
}

}  // namespace greetings_poses_local
namespace GPL = greetings_poses_local;

MULTI_ANIM_MATCH* GameType_GetGreetingSlots() { return GPL::slots; }
MULTI_ANIM_MATCH* GameType_FindFreeGreetingSlot() {
  for (MULTI_ANIM_MATCH& s : GPL::slots)
    if (!s.candidate) return &s;
  return nullptr;
}
GREETING_TABLES* GameType_GetGreetingTables() { return &GPL::tables; }
void GameType_RestoreGreetingTables() { GPL::tables = GPL::Defaults(); }
void GameType_SetPoseServices(const POSE_SERVICES* services) { GPL::services = services ? *services : POSE_SERVICES{}; }
const POSE_SERVICES& GameType_GetPoseServices() { return GPL::services; }

int32_t GameType_IsGreetingLinked(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  for (const MULTI_ANIM_MATCH& s : GPL::slots)
    for (int32_t i = 0; s.candidate && i < s.list.count; ++i)
      if (s.list.actors[i] == actor) return 1;
  return 0;
}

void GameType_ResolveGreetingTables() {
  // The multi-actor sets are looked up by name at search time.
  for (int32_t i = 0; i < GPL::tables.street_count; ++i)
    for (int32_t e = 0; e < GPL::tables.street[i].count; ++e) Anim_ResolveNameHash(&GPL::tables.street[i].animations[e]);
}
void GameType_ForgetPoseClips() {
  for (POSE_LIST* table : {GPL::tables.street, GPL::tables.other}) {
    const int32_t n = table == GPL::tables.street ? GPL::tables.street_count : GPL::tables.other_count;
    for (int32_t i = 0; table && i < n; ++i)
      for (int32_t e = 0; e < table[i].count; ++e) table[i].animations[e].animation = nullptr;
  }
}
void GameType_ResolvePoseTables() {
  for (int32_t i = 0; i < GPL::tables.other_count; ++i)
    for (int32_t e = 0; e < GPL::tables.other[i].count; ++e) Anim_ResolveNameHash(&GPL::tables.other[i].animations[e]);
}

ANIM_REF* GameType_PickPoseAnimation(int32_t count, int32_t key, POSE_LIST* table) {
  if (!table || count <= 0) return nullptr;
  POSE_LIST* list = &table[0];
  for (int32_t i = 0; i < count; ++i)
    if (table[i].key == key) list = &table[i];
  if (!list->animations || list->count <= 0) return nullptr;
  ANIM_REF* chosen = nullptr;
  int32_t seen = 0;
  for (int32_t e = 0; e < list->count; ++e) {
    ANIM_REF* ref = &list->animations[e];
    const ANIM_CLIP* clip = Anim_GetRefAnimation(ref);
    if (!clip || GPL::PlayedByOther(nullptr, clip)) continue;
    ++seen;
    if (Util_RandomIntInRange(0, seen - 1) == 0) chosen = ref;
  }
  if (!chosen) chosen = &list->animations[Util_RandomIntInRange(0, list->count - 1)];
  return chosen;
}

int32_t GameType_PlayPose(GAME_ACTOR* actor, int32_t key, const ANIM_CLIP* animation, float hold_time) {
  if (!actor || !actor->anim_state) return 0;
  if (!animation) {
    const bool street = GameType_GetCurrentKind() == 2;
    ANIM_REF* ref = GameType_PickPoseAnimation(street ? GPL::tables.street_count : GPL::tables.other_count, key,
                                               street ? GPL::tables.street : GPL::tables.other);
    animation = ref ? Anim_GetRefAnimation(ref) : nullptr;
  }
  if (!animation) return 0;
  const int32_t ends = key == 2 ? 1 : 0;
  GPL::Switch(actor, &POSE_STATE, animation, ends, 0, ends);
  if (hold_time > 0.0f) GPL::hold_times[actor->id & (GPL::kHoldSlots - 1)] = hold_time;
  return 1;
}

int32_t GameType_PlayAimPose(GAME_ACTOR* actor, const ANIM_CLIP* animation) {
  if (!actor || !actor->anim_state) return 0;
  if (!animation && GPL::services.Anim_ResolveResource)
    animation = GPL::services.Anim_ResolveResource(GPL::kAimPoseName, GPL::kAimPoseType);
  if (!animation) return 0;
  GPL::Switch(actor, &AIM_POSE_STATE, animation, 0, 1, 0);
  return 1;
}

int32_t GameType_IsInPose(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &POSE_STATE ? 1 : 0;
}
int32_t GameType_IsInAimPose(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &AIM_POSE_STATE ? 1 : 0;
}
float GameType_GetPoseHoldTime(const GAME_ACTOR* actor) {
  return actor ? GPL::hold_times[actor->id & (GPL::kHoldSlots - 1)] : 0.0f;
}

void GameType_EnterPose(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  POSE_WORDS* w = Anim_StateParams<POSE_WORDS>(actor->anim_state);
  if (w->animation) {
    Anim_PlayOnActorSimple(actor, w->animation, 0.0f, 0.4f, 0.85f + 0.3f * GameType_ReactionDraw(), 0, 0, 0, nullptr);
  }
  GameType_SetReactionBusy(actor, 1);
  w->elapsed = 0.0f;
}

int32_t GameType_UpdatePose(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  POSE_WORDS* w = Anim_StateParams<POSE_WORDS>(actor->anim_state);
  float deflection = 0.0f;
  int32_t direction = 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  if (c && c->user_slot >= 0 && GPL::services.Online_GetStick) {
    GPL::services.Online_GetStick(c->user_slot, &deflection, &direction);
  } else if (c) {
    deflection = c->stick_magnitude;
    direction = c->stick_angle;
  }
  const ANIM_CLIP* clip = GPL::Playing(actor);
  const ANIM_EVENT* turn = clip ? Anim_FindEvent(clip, GPL::kPoseTurnEvent) : nullptr;
  const float t = actor->anim_player && actor->anim_player->layer_a ? actor->anim_player->layer_a->time : 0.0f;
  if (turn && t > turn->time && deflection > 0.2f) GameType_TurnInPlace(actor, direction, deflection);
  const bool street_intro = GameType_GetCurrentStateId() == 4 && GameType_GetCurrentKind() == 2;
  if (((w->end_on_stick && deflection > 0.2f) || (w->end_empty_handed && !Rules_FindBallInList(actor, nullptr))) &&
      !street_intro)
    GameType_SetReactionBusy(actor, 0);
  if (w->skip && c && c->user_slot >= 0 && GPL::services.Online_IsSkipPressed &&
      GPL::services.Online_IsSkipPressed(c->user_slot)) {
    GameType_SetReactionBusy(actor, 0);
    if (GPL::services.Player_EndScriptedState) GPL::services.Player_EndScriptedState(actor);
    static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (GPL::services.Ball_PlaceActor) GPL::services.Ball_PlaceActor(actor, kOrigin);
    if (GPL::services.ScriptBind_RaiseGameEventEx) GPL::services.ScriptBind_RaiseGameEventEx(GPL::kSkipEvent, actor);
    if (GPL::services.ScriptBind_StartPlayTransition) GPL::services.ScriptBind_StartPlayTransition();
    if (actor->ai_record) actor->ai_record->ai_flags |= 0x80u;
  }
  w->elapsed += GameTimer_GetLastStep();
  return 0;
}

void GameType_StartGreetings(TEAM_GAME_RECORD* winners) {
  if (!winners) return;
  TEAM_GAME_RECORD* losers = winners->opponent;
  GPL::ClearAll();
  const GREETING_TABLES& t = GPL::tables;
  for (GAME_ACTOR* p : GPL::Players(winners)) {
    if (GameType_IsGreetingLinked(p) || GPL::Busy(p)) continue;
    GPL::Pair(p, GPL::Players(losers), t.opponents, t.opponent_count, GPL::kGreetCost);
  }
  for (GAME_ACTOR* p : GPL::Players(winners)) {
    if (GameType_IsGreetingLinked(p) || GPL::Busy(p)) continue;
    GPL::Pair(p, GPL::Players(winners), t.teammates, t.teammate_count, GPL::kGreetCost);
  }
  GPL::PoseSide(winners, 0);
  GPL::PoseSide(losers, 1);
}

void GameType_StartHeadToHeadGreetings() {
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  GPL::ClearAll();
  for (GAME_ACTOR* p : GPL::Players(home)) {
    if (GameType_IsGreetingLinked(p) || GPL::Busy(p)) continue;
    GPL::Pair(p, GPL::Players(away), GPL::tables.head_to_head, GPL::tables.head_to_head_count, GPL::kGreetCost);
  }
  GPL::PoseSide(away, 0);
  GPL::PoseSide(home, 1);
}

void GameType_StartPoses(GAME_ACTOR* actor) {
  GPL::ClearAll();
  if (actor && !GameType_IsGreetingLinked(actor) && !GPL::Busy(actor)) GameType_PlayPose(actor, 0, nullptr, 0.0f);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a != actor && !GameType_IsGreetingLinked(a) && !GPL::Busy(a)) GameType_PlayPose(a, 1, nullptr, 0.0f);
}

int32_t GameType_StartTeammateGreeting(GAME_ACTOR* actor) {
  if (!actor || GPL::Busy(actor)) return 0;
  std::vector<GAME_ACTOR*> mates;
  for (GAME_ACTOR* a : GPL::Players(Player_GetTeamGameRecord(0)))
    if (a != actor && !GameType_IsGreetingLinked(a) && !GPL::Busy(a)) mates.push_back(a);
  return GPL::Pair(actor, mates, GPL::tables.teammates, GPL::tables.teammate_count, GPL::kTeammateCost) ? 1 : 0;
}

#include "gameplay/actors/team/restart_placement.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/spot_rows.h"
#include "gameplay/gametype/hooks/game_type_actors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const ACTOR_LINE_UP_ENTRY Actor_LineUpFormation[ACTOR_LINE_UP_ENTRIES] = {
    {-91.44f, 121.92f, -16384}, {-91.44f, 0.0f, -16384},      {213.36f, -213.36f, -5461},
    {-60.96f, -198.12f, -12743}, {0.0f, -118.872f, -14564},   {60.96f, -39.624f, -16384},
    {30.48f, 39.624f, -18204},  {-30.48f, 118.872f, -20025},  {60.96f, -237.744f, -10923},
    {121.92f, -158.496f, -12743}, {182.88f, -79.248f, -14564}, {182.88f, 0.0f, -16384},
    {152.4f, 79.248f, -18204},  {121.92f, 121.92f, -20025},   {91.44f, 161.544f, -21845},
};

const float Actor_BenchSpotDelays[ACTOR_BENCH_DELAYS] = {0.5f, 2.0f, 0.0f, 1.0f, 3.0f, 0.0f, 2.0f};

namespace restart_placement_local {
const ACTOR_LINE_UP_ENTRY* current_formation = nullptr;
ANIM_STAND_SPOT stored_spots[ACTOR_RESTART_SPOTS] = {};
struct PLACEMENT_EXCEPTIONS {
  int32_t active;
  GAME_ACTOR* actors[2];
};
PLACEMENT_EXCEPTIONS exceptions = {};
void (*stand_trace)(const char*, const GAME_ACTOR*) = nullptr;

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float DrawFloat() { return Util_RandomBitsToFloat(Draw()); }

void Trace(const char* name, const GAME_ACTOR* actor) {
  if (stand_trace) stand_trace(name, actor);
}

// A multi-actor state is left through the base strategy; then the actor
// is back in its default animation.
void LeaveGroupAnimation(GAME_ACTOR* a) {
  if (Anim_GetStateCategory(a) == ACTOR_MULTI_ANIM_CATEGORY) MultiAnim_EndGroup(MultiAnim_GetContactUtil(), a, 1);
}

int32_t KeepsHoldValue(int32_t kind) {
  return kind == ACTOR_KIND_PLAYER || kind == ACTOR_KIND_BENCH || kind == ACTOR_KIND_COACH ||
         kind == ACTOR_KIND_SECOND_COACH || kind == ACTOR_KIND_GAME_TYPE_B;
}

// The heading that faces the court centre from the point.
int32_t FaceCentre(const float p[4]) { return Util_RoundToInt(Util_Atan2Angle16(-p[0], -p[2])); }

float Clamp(float v, float limit) { return v < -limit ? -limit : (v > limit ? limit : v); }

void SendToSpot(GAME_ACTOR* a, const float spot[4]) {
  Behavior_ClearStack(a);
  Behavior_PushMoveToSpot(a, spot);
  GameType_TeleportActor(a, spot);
}

int32_t IsInException(const GAME_ACTOR* p) {
  return exceptions.active && (exceptions.actors[0] == p || exceptions.actors[1] == p) ? 1 : 0;
}
}  // namespace restart_placement_local

namespace RPL = restart_placement_local;

void Actor_WarpBy(GAME_ACTOR* actor, float dx, float dz) {
  actor->physics->teleport = 1;
  Actor_MoveBy(actor, dx, dz);
  Anim_ResetMoveSpring(actor);
  if (PLAYER_ACTOR* p = Actor_AsPlayer(actor)) {
    Actor_SetTeleportFlags(3u);
    p->moved_words[0] = p->moved_words[1] = 1;
  }
}

void Actor_PlaceOnSpot(GAME_ACTOR* actor, float x, float z, int32_t heading) {
  if (!actor || !actor->physics) return;
  Actor_WarpBy(actor, x - actor->physics->position[0], z - actor->physics->position[2]);
  Anim_ClearPendingMove(actor);
  Anim_TurnActorTo(actor, heading);
}

const ACTOR_LINE_UP_ENTRY* Actor_GetCurrentFormation() { return RPL::current_formation; }

void Actor_LineUpTeam(TEAM_GAME_RECORD* team) {
  if (!team) return;
  RPL::Draw();
  RPL::current_formation = Actor_LineUpFormation;
  Behavior_SeedLineUp(&Util_GetGameRandomGenerator());
  for (int32_t n = ACTOR_LINE_UP_ENTRIES - 1; n >= 0; --n) {
    GAME_ACTOR* a = Behavior_GetTeamActorByIndex(team, n);
    if (!a) continue;
    RPL::LeaveGroupAnimation(a);
    Behavior_ClearStack(a);
    if (a->anim_state) a->anim_state->flag_word = 0;
    Ball_RestoreActorDefaultAnim(a);
    const ACTOR_LINE_UP_ENTRY& e = RPL::current_formation[n];
    float jx = 0.0f, jz = 0.0f;
    if (n >= 2) {
      jx = RPL::DrawFloat() * ACTOR_LINE_UP_JITTER;
      jz = RPL::DrawFloat() * ACTOR_LINE_UP_JITTER;
    }
    Actor_PlaceOnSpot(a, e.x + jx, e.z + jz, e.heading);
    if (RPL::KeepsHoldValue(a->kind) && a->physics) a->physics->hold_value = BEHAVIOR_HOLD_VALUE;
  }
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->team || a->team == team) continue;
    a->flags |= ACTOR_FLAG_SKIP;
    RPL::LeaveGroupAnimation(a);
    Ball_RestoreActorDefaultAnim(a);
  }
  if (team != Player_GetTeamGameRecord(0)) GameMode_SetHomeVacantPlaces(5);
  if (team != Player_GetTeamGameRecord(1)) GameMode_SetAwayVacantPlaces(5);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (!(a->flags & ACTOR_FLAG_SKIP)) Behavior_PushUnderPinned(a, &Behavior_LineUp);
}

void Actor_ScatterForRestart(GAME_ACTOR* kept_a, GAME_ACTOR* kept_b) {
  const RULES_STATE* r = Rules_GetState();
  const float direction = static_cast<float>(Actor_GetAttackDirection(r->offence));
  if (GameType_TestRuleBit(0, 10)) {
    TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
    for (GAME_ACTOR* a = away ? away->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
      if (a == kept_a || a == kept_b || (a->flags & 3u)) continue;
      const float u = RPL::DrawFloat();
      const float sign = RPL::DrawFloat() < 0.5f ? -1.0f : 1.0f;
      const float u2 = RPL::DrawFloat();
      const float spot[4] = {sign * (243.84f + u * 243.84f), 0.0f, (853.44f + u2 * 579.12f) * direction, 1.0f};
      RPL::SendToSpot(a, spot);
    }
    return;
  }
  for (GAME_ACTOR* a = r->offence ? r->offence->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    if (a == kept_a || a == kept_b) continue;
    const float sign = ((Actor_GetCourtSlot(a) - 1) & 1) ? -1.0f : 1.0f;
    const float u = RPL::DrawFloat();
    const float u2 = RPL::DrawFloat();
    const float spot[4] = {sign * (365.76f + u * 182.88f), 5.0f, (853.44f + u2 * 304.8f) * direction, 1.0f};
    RPL::SendToSpot(a, spot);
  }
  for (GAME_ACTOR* a = r->defence ? r->defence->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    if (a == kept_a || a == kept_b || !a->physics) continue;
    Behavior_ClearStack(a);
    Actor_PauseAfterDeadBall(a, 0);
    const GAME_ACTOR* o = Actor_GetOpponent(a);
    const float* from = o && o->physics ? o->physics->position : a->physics->position;
    const float spot[4] = {RPL::Clamp(from[0], ACTOR_SCATTER_CLAMP_X), from[1],
                           RPL::Clamp(from[2], ACTOR_SCATTER_CLAMP_Z), 1.0f};
    GameType_TeleportActor(a, spot);
  }
}

void Actor_PrepareInboundPair() {
  INBOUND_SETUP* s = Actor_GetInboundSetup();
  GAME_ACTOR* inbounder = s ? s->inbounder : nullptr;
  GAME_ACTOR* receiver = s ? s->receiver : nullptr;
  // A player among the two takes no user input until its role runs.
  auto quiet = [](GAME_ACTOR* a) {
    if (a && a->kind == ACTOR_KIND_PLAYER && a->controller) {
      a->controller->assist_flags |= 1u << 1;
      a->controller->buttons = 0;
      a->controller->stick_magnitude = 0.0f;
    }
  };
  if (inbounder) {
    Behavior_ClearStack(inbounder);
    Behavior_PushInboundRole(inbounder, 0);
    Behavior_InitInboundRole(inbounder);
    quiet(inbounder);
  }
  if (receiver) {
    Behavior_ClearStack(receiver);
    Behavior_PushInboundReceiver(receiver);
    quiet(receiver);
  }
  Actor_ScatterForRestart(inbounder, receiver);
}

ANIM_STAND_SPOT* Actor_GetStoredRestartSpot(int32_t side, int32_t slot) {
  if (side < 0 || side > 1 || slot < 1 || slot > 5) return nullptr;
  return &RPL::stored_spots[side * 5 + slot - 1];
}

void Actor_ClearStoredRestartSpots() {
  for (ANIM_STAND_SPOT& s : RPL::stored_spots) s = ANIM_STAND_SPOT{};
  RPL::exceptions = RPL::PLACEMENT_EXCEPTIONS{};
}

void Actor_SetPlacementExceptions(int32_t active, GAME_ACTOR* a, GAME_ACTOR* b) {
  RPL::exceptions = RPL::PLACEMENT_EXCEPTIONS{active, {a, b}};
}

void Actor_PlaceOnStoredSpot(GAME_ACTOR* player, int32_t flag) {
  if (!player || !player->physics) return;
  const int32_t previous = GameType_GetPreviousStateId();
  if (flag && (previous == 3 || previous == 11) && player->body) player->body->flags |= ACTOR_PLACEMENT_BODY_FLAG;
  Behavior_ResetActorState(player);
  if (RPL::IsInException(player)) return;
  const int32_t side = player->team ? player->team->side_index : -1;
  const ANIM_STAND_SPOT* stored = Actor_GetStoredRestartSpot(side, Actor_GetCourtSlot(player));
  ANIM_STAND_SPOT spot{};
  int32_t found = 0;
  if (stored && stored->valid) {
    spot = *stored;
    found = 1;
  } else {
    found = Anim_FindStandSpot(player, &spot, 1);
  }
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t heading = 0;
  if (found) {
    Anim_PrepareSpotChoice(player, &spot, 1);
    found = Anim_GetSpotHeading(player, spot.alternate ? 1 : 0, &spot, point, &heading);
  }
  if (!found) {
    Behavior_GetSpotPoint(player, point);
    heading = RPL::FaceCentre(point);
  }
  Behavior_ResetActorState(player);
  Actor_PlaceOnSpot(player, point[0], point[2], heading);
}

void Actor_StartSpotBehaviour(int32_t argument, GAME_ACTOR* actor, int32_t place) {
  if (!actor || Behavior_FindEntry(actor, &Behavior_Spot)) return;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &Behavior_Spot);
  if (!e || !place) return;
  float spot[4];
  Behavior_GetSpotPoint(actor, spot);
  const int32_t heading = RPL::FaceCentre(spot);
  if (GameType_GetCurrentStateId() == 14) {
    Behavior_PushWalkToward(actor, spot, 1.0f, heading, argument, 0);
    return;
  }
  Actor_PlaceOnSpot(actor, spot[0], spot[2], heading);
  Ball_RestoreActorDefaultAnim(actor);
  Behavior_ResetActorState(actor);
}

int32_t Actor_GetRulesSpotOffset(uint32_t value) {
  const int32_t degrees = 85 + static_cast<int32_t>(value % 11u);
  return Util_RoundToInt(static_cast<float>(degrees) * (65536.0f / 360.0f));
}

void Actor_FaceRulesSpot(GAME_ACTOR* actor) {
  if (!actor || Behavior_FindEntry(actor, &Behavior_RulesSpot)) return;
  Behavior_Push(actor, &Behavior_RulesSpot);
  if (actor->controller) {
    actor->controller->buttons &= ~(1u << 5);
    actor->controller->stick_magnitude = 0.0f;
  }
  Ball_RestoreActorDefaultAnim(actor);
  const int32_t offset = Actor_GetRulesSpotOffset(RPL::Draw());
  if (!actor->physics) return;
  const float* spot = Rules_GetState()->inbound_spot;
  const float* p = actor->physics->position;
  const int32_t toward = Util_RoundToInt(Util_Atan2Angle16(spot[0] - p[0], spot[2] - p[2]));
  Anim_TurnActorTo(actor, toward + offset);
}

float Actor_GetSpotDelay(const GAME_ACTOR* actor, int32_t bench_index) {
  if (!actor) return 0.0f;
  if (actor->kind == ACTOR_KIND_BENCH)
    return bench_index >= 0 && bench_index < ACTOR_BENCH_DELAYS ? Actor_BenchSpotDelays[bench_index] : 0.0f;
  return actor->kind == ACTOR_KIND_SECOND_COACH ? ACTOR_SECOND_COACH_DELAY : 0.0f;
}

void Actor_StartSpotAnimation(GAME_ACTOR* actor, const BEHAVIOR_SPOT_TEMPLATE* spot, int32_t value, int32_t place,
                              const float point[4], int32_t bench_index) {
  if (!actor || !spot) return;
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_SpotAnimation);
  BEHAVIOR_SPOT_ANIMATION_PARAMS* p = Behavior_GetParams<BEHAVIOR_SPOT_ANIMATION_PARAMS>(e);
  if (!p) return;
  const int32_t cheerleader = actor->kind == ACTOR_KIND_CHEERLEADER;
  p->spot = *spot;
  p->done[0] = p->done[1] = 0;
  p->cleared_a = 0;
  p->delay = actor->anim_state && actor->anim_state->flag_word ? 0.0f : Actor_GetSpotDelay(actor, bench_index);
  p->cleared_b = 0;
  p->variant = cheerleader ? static_cast<int32_t>(RPL::Draw() & 3u) : 0;
  p->value = value;
  p->cheer_chance = cheerleader && RPL::DrawFloat() < 0.65f ? 1 : 0;
  p->word_a = 1;
  p->player_or_bench = actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH ? 1 : 0;
  for (int32_t i = 0; i < 4; ++i) p->point[i] = point ? point[i] : spot->point[i];
  p->word_b = 1;
  if (!place) {
    if (cheerleader) {
      const int32_t variant = p->variant;
      if (BEHAVIOR_ENTRY* cheer = Behavior_Push(actor, &Behavior_Cheer)) *Behavior_GetParams<int32_t>(cheer) = variant;
    }
    return;
  }
  if (!cheerleader) {
    // A random alternative, else the animation the spot names (when it is
    // loaded), else the direct one.
    const void* clip = nullptr;
    if (spot->alternatives && spot->alternative_count > 0)
      clip = spot->alternatives[RPL::Draw() % static_cast<uint32_t>(spot->alternative_count)];
    else if (spot->animation_hash)
      clip = Anim_FindSingleActorAnim(spot->animation_hash, ANIM_PACKAGE_GROUP_HASH, 1);
    else
      clip = spot->direct_animation;
    if (clip) Anim_PlayerStartClip(actor->anim_player, static_cast<const ANIM_CLIP*>(clip), 0.0f, 1.0f);
  }
  Anim_TurnActorTo(actor, spot->heading);
  Actor_PlaceOnSpot(actor, spot->point[0], spot->point[2], spot->heading);
  if (actor->anim_state) actor->anim_state->flag_word = 0;
  Ball_RestoreActorDefaultAnim(actor);
  if (Anim_IsInStandState(actor)) Anim_ResetStateScratch(actor);
  else Anim_SettleLocomotion(actor);
  p->done[0] = p->done[1] = 1;
}

void Actor_SendToMomentSpot(int32_t value, GAME_ACTOR* actor, int32_t moment, int32_t argument) {
  if (!actor) return;
  float point[4];
  BEHAVIOR_SPOT_TEMPLATE spot{};
  if (!Behavior_GetMomentSpot(moment, actor, point, &spot, argument)) return;
  Behavior_ClearStack(actor);
  Actor_StartSpotAnimation(actor, &spot, value, 0, point, argument);
  const int32_t mascot = actor->kind == ACTOR_KIND_MASCOT;
  if (mascot) {
    // The mascot's word that players keep their court slot in.
    if (STAFF_ACTOR* s = Actor_AsStaff(actor)) s->cleared_word = 0;
    const int32_t index = Behavior_GetLastMomentIndex();
    if (index >= 15 && index <= 17) Player_PickRestartVariant(actor);
  }
  if (value != 0) return;
  if (Actor_GetClockTimeLeft() <= 0.0f && actor->kind == ACTOR_KIND_PLAYER) {
    if (Ball_GetCurrentBall()->last_holder == actor || RPL::DrawFloat() < 0.5f) Behavior_PushCelebration(actor);
  }
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
      if (Actor_IsHoldingBall(actor)) Behavior_PushHolderStep(actor);
      if (actor->controller && actor->controller->user_slot < 0) {
        const int32_t quick = actor->anim_player && (actor->anim_player->clip_word & (1u << 4));
        Behavior_PushPlayerFollowUp(actor, quick ? 0.1f : 0.2f, quick ? 0.2f : 0.3f);
      }
      break;
    case ACTOR_KIND_BENCH:
      if (!Behavior_PushBenchFollowUp(actor)) Behavior_PushWalkFollowUp(actor);
      break;
    case ACTOR_KIND_COACH:
    case ACTOR_KIND_SECOND_COACH:
      Behavior_PushWalkFollowUp(actor);
      break;
    case ACTOR_KIND_MASCOT: {
      if (actor->physics && !Player_IsInsideCourt(actor->physics->position, 0.0f)) {
        float stand[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        int32_t heading = 0;
        Player_GetKindStandPosition(actor, stand, &heading);
        const float sx = stand[0] > 0.0f ? 1.0f : -1.0f;
        const float sz = stand[2] > 0.0f ? 1.0f : -1.0f;
        const float first[4] = {(point[0] - 243.84f * sx) / 2.0f, 0.0f, sz * 975.36f, 1.0f};
        const float second[4] = {243.84f * sx, 0.0f, sz * 1615.44f, 1.0f};
        Behavior_PushWalkToward(actor, first, 1.0f, 1, 0, 0);
        Behavior_PushWalkToward(actor, second, 1.0f, 1, 0, 0);
        Behavior_PushFaceCourt(actor);
      }
      Behavior_PushWalkFollowUp(actor);
      break;
    }
    default:
      break;
  }
}

void Actor_SetStandResetTrace(void (*trace)(const char* name, const GAME_ACTOR* actor)) { RPL::stand_trace = trace; }

void Actor_ResetToStandPositions() {
  for (int32_t side = 0; side < 2; ++side) {
    RPL::Trace("team event", nullptr);
    Player_BroadcastEventHook(Player_GetTeamGameRecord(side), PLAYER_EVENT_RESET_POSITIONS, 0);
  }
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_COACH); c; c = Actor_GetNextOfKind(c)) {
    RPL::Trace("coach event", c);
    Player_DispatchEventHook(c, PLAYER_EVENT_RESET_POSITIONS, 0);
    RPL::Trace("coach reset", c);
    Player_RunResetHook(c);
    if (COACH_ACTOR* coach = Actor_AsCoach(c)) coach->reset_done = 1;
  }
  RPL::Trace("bench defaults", nullptr);
  Anim_ResetBenchActors();
  for (GAME_ACTOR* b = Actor_GetFirstBench(); b; b = Actor_GetNextOfKind(b)) {
    RPL::Trace("bench reset", b);
    Player_RunResetHook(b);
  }
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->flags & ACTOR_FLAG_SKIP) continue;
    const int32_t k = a->kind;
    if (k != ACTOR_KIND_CHEERLEADER && (k < ACTOR_KIND_CAMERA_OPERATOR || k > ACTOR_KIND_GAME_TYPE_B)) continue;
    RPL::Trace("stand", a);
    float point[4];
    int32_t heading = 0;
    if (Player_GetKindStandPosition(a, point, &heading)) Actor_PlaceOnSpot(a, point[0], point[2], heading);
    if (a->controller) a->controller->buttons |= 1u << 5;
    Anim_SwitchState(a, &Anim_StandState);
    if (Anim_IsInStandState(a)) Anim_ResetStateScratch(a);
  }
  for (GAME_ACTOR* s = Actor_GetKindHead(ACTOR_KIND_SPECTATOR); s; s = Actor_GetNextOfKind(s)) {
    RPL::Trace("spectator reset", s);
    Player_RunResetHook(s);
  }
  RPL::Trace("actor states", nullptr);
  Behavior_ResetActorStates();
}

void Actor_ExitStadiumIntroState(GAME_ACTOR* actor) {
  if (!actor) return;
  MultiAnim_LeaveGroup(Ball_GetStadiumIntroUtil(), actor);
  if (COLLISION_BODY* b = actor->body) {
    b->flags &= ~(1u << 5);
    b->flags |= 1u << 2;
  }
  if (actor->physics) actor->physics->lock_word = 0;
  if (actor->body) Actor_UnlinkBody(actor->body);
  Actor_ExitAnimState(actor);
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == actor) Ball_ReleaseFromHolder(ball, 8);
  if (COLLISION_BODY* b = actor->body) {
    b->radius = Actor_GetCollisionRadius(actor);
    const float cap = actor->scale * 30.48f;
    b->capped_radius = b->radius < cap ? b->radius : cap;
    b->kind_mask = Actor_GetBodyKindMask(actor->kind);
  }
  Actor_ExitAnimState(actor);
}

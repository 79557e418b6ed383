/*
 * Turns the state of players and bench actors into per-frame appearance requests for the model
 * layer, and keeps smaller presentation state beside it: object pools, sweat bursts, the drink
 * prop and the racking of free balls. The clock pass turns a restart request into a restarted flag
 * and adds up time; the feed copies both into its request and then clears them, so the clock holds
 * the time since the last feed. The sweat pass stores a burst on the player, and later feeds copy
 * it. Calls through the Player_GetPoseServices table are each tested for null first.
 */
#include "gameplay/players/clips/appearance_feeds.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/command_prompts.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/gametype/hooks/game_type_draw.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/clips/pose_pass.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_frame.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/shared_cache.h"

namespace appearance_feeds_local {

// For players and bench actors, bit 0 stops both the feed and the clock, while bit 6 only drops
// the model call: the request is still filled and the clock still reset.
constexpr uint32_t kSkipFeed = 1u << 0;
constexpr uint32_t kNoModel = 1u << 6;
constexpr uint32_t kAltMode = 1u << 2;
constexpr uint32_t kFlagBit4 = 1u << 4;
constexpr int32_t kPlayTypePractice = 3;
constexpr int32_t kPlayTypeRack = 4;
constexpr int32_t kStateHeld = 1;
constexpr int32_t kStateShot = 3;
constexpr int32_t kVenueSpots = 8;

// The lists link straight into this static storage, so allocating again resets entries that
// earlier callers may still point to.
LOOSE_OBJECT loose[LOOSE_OBJECT_POOL] = {};
OBJECT_KINEMATIC_STATE loose_states[LOOSE_OBJECT_POOL] = {};
uint8_t loose_buffers[LOOSE_OBJECT_POOL][2][128] = {};
LOOSE_OBJECT* loose_list = nullptr;
LOOSE_OBJECT single = {};
OBJECT_KINEMATIC_STATE single_state = {};
LOOSE_OBJECT* single_list = nullptr;

// Joint 15's position and velocity of the last frame, by pool index.
float previous_position[ACTOR_PLAYER_POOL][4] = {};
float previous_velocity[ACTOR_PLAYER_POOL][4] = {};

const PLAYER_POSE_SERVICES& S() { return Player_GetPoseServices(); }

ACTOR_APPEARANCE* AppearanceOf(GAME_ACTOR* a) {
  if (PLAYER_ACTOR* p = Actor_AsPlayer(a)) return &p->appearance;
  if (BENCH_ACTOR* b = Actor_AsBench(a)) return &b->appearance;
  return nullptr;
}

// Links o in front of next; the caller must then store o as the new list head. Both positions
// become the origin with a fourth component of 1, and orientations are left to the caller.
void SetUpHead(LOOSE_OBJECT* o, int32_t index, int32_t kind, OBJECT_KINEMATIC_STATE* k, LOOSE_OBJECT* next) {
  o->active = 0;
  o->one = 1;
  o->index = index;
  o->kind = kind;
  o->zero[0] = o->zero[1] = 0;
  o->kinematic = k;
  o->next = next;
  o->one_b = 1;
  k->position[0] = k->position[1] = k->position[2] = 0.0f;
  k->position[3] = 1.0f;
  k->model_position[0] = k->model_position[1] = k->model_position[2] = 0.0f;
  k->model_position[3] = 1.0f;
}

// The models' rigs read the shown pose as local joint matrices (rotation,
// and the translation the skeleton's offset leaves), entry 0 the root joint
// as shown: taken back out of the world pose, whose limb and foot
// corrections then show too. Without it the block keeps its zero rotations
// and the rigs fold every bone onto the root.
void LocalPose(GAME_ACTOR* a) {
  if (!a->pose || !a->pose2) return;
  const PLAYER_SKELETON* skeleton = Player_GetStandardSkeleton();
  std::memcpy(&a->pose2[0], &a->pose[0], sizeof(ACTOR_MATRIX));
  // Parents are read from pose, which the loop does not change, so the result does not depend on
  // the order of the joints.
  for (int32_t j = 1; j < ACTOR_POSE_JOINTS; ++j) {
    KZMATRIX world, parent, inverse, local;
    std::memcpy(&world, &a->pose[j], sizeof world);
    std::memcpy(&parent, &a->pose[Player_GetJointParent(j)], sizeof parent);
    if (Util_InvertAffineMatrix(&inverse, &parent)) {
      // With the translation in row 3, a joint's world matrix is its local one times its parent's,
      // so multiplying by the parent's inverse on the right leaves the local one.
      Util_MultiplyAffine(&local, &world, &inverse);
      // Only the departure from the skeleton is kept: a joint sitting exactly at its offset ends
      // with translation 0.
      local.m[3][0] -= skeleton->offsets[j].x;
      local.m[3][1] -= skeleton->offsets[j].y;
      local.m[3][2] -= skeleton->offsets[j].z;
    } else {
      // A parent that cannot be inverted gives the identity, so the joint adds no rotation or
      // shift of its own.
      Util_MakeScaleMatrix(&local, 1.0f, 1.0f, 1.0f);
    }
    std::memcpy(&a->pose2[j], &local, sizeof local);
  }
}

// The draw mode: the floor models (3, 4) for a player on the court, the
// bench models (1, 2) off it unless the actor's flag bit 2 asks for the
// floor's; the higher of each pair while the play is shown.
void FillRequest(PLAYER_APPEARANCE_REQUEST* r, GAME_ACTOR* a, ACTOR_APPEARANCE* ap, int32_t visible, int32_t on_court) {
  *r = PLAYER_APPEARANCE_REQUEST{};
  // A player on the court gets 4 while visible and 3 otherwise; a bench actor without bit 2 gets 2
  // or 1.
  r->mode = ((on_court || (a->flags & kAltMode)) ? 3 : 1) + (visible ? 1 : 0);
  // Must come before the model call, because the request carries pointers to the actor's pose
  // blocks and not copies of them.
  LocalPose(a);
  r->pose2 = a->pose2;
  r->pose = a->pose;
  for (int32_t i = 0; i < 3; ++i) r->appearance_words[i] = ap->appearance_words[i];
  r->appearance_clock = ap->appearance_clock;
  r->appearance_restarted = ap->appearance_restarted;
  r->head_word = a->head_words[3];
  r->mode_is_four = r->mode == 4 ? 1 : 0;
  // The two channel blocks come from the record of the animation player's
  // word 9, which no animation player carries yet: they stay clear.
  const PLAYER_GAME_STATE* state = Player_GetGameState(Actor_GetPlayerRow(a));
  // An actor without a game state reports 0 for both availability words.
  r->availability_is1 = state && state->availability == 1 ? 1 : 0;
  r->availability_is2 = state && state->availability == 2 ? 1 : 0;
}

void Feed(GAME_ACTOR* a, const PLAYER_APPEARANCE_REQUEST* r) {
  if (!(a->flags & kNoModel) && S().update_player_model) S().update_player_model(a, r);
}

void Copy4(float out[4], const float in[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = in[i];
}

// Racks every free ball from the start point; the reset form skips the
// play-type step.
void Rack(int32_t play_type_step) {
  float p[4] = {RACK_START_X, Ball_GetScale() * RACK_HEIGHT, RACK_START_Z, 1.0f};
  GAME_BALL* first = Ball_GetFirstBall();
  const int32_t rack_mode = play_type_step && GameMode_GetPlayType() == kPlayTypeRack;
  for (GAME_BALL* b = first; b; b = b->next) {
    // A held ball takes no place in the rack, since the spot only moves on after a ball is put
    // down.
    if (b->holder) continue;
    for (int32_t i = 0; i < 3; ++i) {
      b->position[i] = p[i];
      b->model_position[i] = p[i] * 0.01f;
    }
    b->position[3] = b->model_position[3] = 1.0f;
    Ball_StopMotion(b);
    // A shot still in flight is closed with the rules before the state is cleared, because the
    // state is what identifies it. The attack direction comes from the last holder, who must be a
    // player.
    if (b->state == kStateShot && Actor_AsPlayer(b->last_holder))
      Rules_OnShotEnded(b, Player_GetAttackDirection(b->last_holder));
    b->state = 0;
    // Fills a row from +RACK_START_X towards -RACK_START_X, then starts the next one a step lower
    // in z. A start of 100 with a step of 50 would give x 100, 50, 0, -50, -100, then 100 again.
    p[0] -= RACK_STEP;
    if (p[0] < -RACK_START_X) {
      p[0] = RACK_START_X;
      p[2] -= RACK_STEP;
    }
    // The head of the ball list is never flagged as racked, so it stays apart from the others.
    if (rack_mode && b != first) {
      b->flags |= BALL_FLAG_RACKED;
      // The mask keeps the shift within 32 bits; balls whose indices differ by 32 would share a
      // bit.
      const uint32_t bit = 1u << (b->index & 31);
      for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->move_mask &= ~bit;
    }
  }
}

// Adapts the loader's callback signature, dropping the cache entry.
void OnDrinkPropLoaded(int32_t result, SHARED_RESOURCE_ENTRY*) { Player_OnDrinkPropLoaded(result); }

}  // namespace appearance_feeds_local

namespace AFL = appearance_feeds_local;

// ------------------------------------------------- object pools

void Player_AllocateLooseObjects(int32_t count) {
  // The whole pool is wiped whatever the count, so entries beyond it hold nothing from an earlier
  // allocation.
  for (int32_t i = 0; i < LOOSE_OBJECT_POOL; ++i) {
    AFL::loose[i] = LOOSE_OBJECT{};
    AFL::loose_states[i] = OBJECT_KINEMATIC_STATE{};
  }
  AFL::loose_list = nullptr;
  count = count < 0 ? 0 : count > LOOSE_OBJECT_POOL ? LOOSE_OBJECT_POOL : count;
  // Each object goes in at the front, so the list runs backwards: a count of 3 links 2, 1, 0.
  for (int32_t i = 0; i < count; ++i) {
    LOOSE_OBJECT* o = &AFL::loose[i];
    AFL::SetUpHead(o, i, LOOSE_OBJECT_KIND, &AFL::loose_states[i], AFL::loose_list);
    o->buffers[0] = AFL::loose_buffers[i][0];
    o->buffers[1] = AFL::loose_buffers[i][1];
    AFL::loose_list = o;
  }
}

void Player_AllocateSingleObject(int32_t count) {
  AFL::single = LOOSE_OBJECT{};
  AFL::single_state = OBJECT_KINEMATIC_STATE{};
  AFL::single_list = nullptr;
  // Any count above 1 still gives one object; below 1 the list stays empty.
  if (count < 1) return;
  AFL::SetUpHead(&AFL::single, 0, SINGLE_OBJECT_KIND, &AFL::single_state, nullptr);
  AFL::single_state.orientation_a[0] = 1.0f;
  AFL::single_state.orientation_b[0] = 1.0f;
  AFL::single_list = &AFL::single;
}

LOOSE_OBJECT* Player_GetLooseObjectList() { return AFL::loose_list; }
LOOSE_OBJECT* Player_GetSingleObjectList() { return AFL::single_list; }

// ------------------------------------------------- feeds and clocks

int32_t Player_IsBallFocus(const GAME_ACTOR* actor) {
  if (!actor || GameMode_IsLocalVariant2()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return 0;
  // While a player holds the ball only that player has the focus. Otherwise it stays with the last
  // holder, so a shooter keeps it while the shot is in the air.
  if (Actor_AsPlayer(ball->holder)) return ball->holder == actor ? 1 : 0;
  return ball->last_holder == actor ? 1 : 0;
}

int32_t Player_IsBenchFed() {
  // Practice is decided by its option alone, before the override is looked at.
  if (GameMode_GetPlayType() == AFL::kPlayTypePractice) return GameMode_GetPlayTypeOption() == 1 ? 1 : 0;
  return GameMode_IsOverrideEnabled() ? 0 : 1;
}

void Player_PoseTeamActors(int32_t visible) {
  // Without the callback the gameplay camera counts as active, which keeps the reduced rate off.
  const int32_t camera = AFL::S().is_gameplay_camera_active ? AFL::S().is_gameplay_camera_active() : 1;
  const int32_t reduced = !camera && GameMode_GetFrameRate() != 60 ? 1 : 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    PLAYER_ACTOR* p = Actor_AsPlayer(a);
    if (!p || (a->flags & AFL::kSkipFeed)) continue;
    ACTOR_APPEARANCE* ap = &p->appearance;
    PLAYER_APPEARANCE_REQUEST r;
    AFL::FillRequest(&r, a, ap, visible, 1);
    r.reduced_rate = reduced;
    r.ball_focus = reduced && Player_IsBallFocus(a) ? 1 : 0;
    r.sweat_kind = ap->sweat_kind;
    r.sweat_timer = ap->sweat_timer;
    AFL::Copy4(r.sweat_point, ap->sweat_point);
    AFL::Copy4(r.sweat_direction, ap->sweat_direction);
    r.on_court = 1;
    r.flag_bit4 = (a->flags & AFL::kFlagBit4) ? 1 : 0;
    // Cleared only after FillRequest has copied them, and before Feed, so they start over even
    // when the model call is left out.
    ap->appearance_clock = 0.0f;
    ap->appearance_restarted = 0;
    AFL::Feed(a, &r);
  }
  // Bench requests leave the sweat, rate and focus fields at the values of an empty request.
  if (!Player_IsBenchFed()) return;
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) {
    BENCH_ACTOR* b = Actor_AsBench(a);
    if (!b || (a->flags & AFL::kSkipFeed)) continue;
    PLAYER_APPEARANCE_REQUEST r;
    AFL::FillRequest(&r, a, &b->appearance, visible, 0);
    b->appearance.appearance_clock = 0.0f;
    b->appearance.appearance_restarted = 0;
    AFL::Feed(a, &r);
  }
}

void Player_PoseMopBoys() {
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_MOP_BOY); a; a = Actor_GetNextOfKind(a)) {
    if (a->flags & (AFL::kSkipFeed | AFL::kNoModel)) continue;
    const STAFF_ACTOR* s = Actor_AsStaff(a);
    KZQUATERNION q = {1.0f, 0.0f, 0.0f, 0.0f};
    if (a->physics) Util_RotateQuaternionY(&q, a->physics->facing);
    // Laid out as w, x, y, z. Without physics it remains the identity, and the position falls back
    // to kOrigin.
    const float rotation[4] = {q.w, q.x, q.y, q.z};
    static const float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The animation player's word-9 record does not exist yet: none is given.
    if (s && AFL::S().pose_mop_boy)
      AFL::S().pose_mop_boy(s->kind_index, a->pose2, a->pose, a->physics ? a->physics->position : kOrigin, rotation,
                            nullptr);
  }
}

void Player_AdvanceAppearanceClocks(float dt) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    ACTOR_APPEARANCE* ap = AFL::AppearanceOf(a);
    if (!ap || (a->flags & AFL::kSkipFeed)) continue;
    // The restarted flag stays set until a feed clears it, so a restart is not lost when several
    // clock steps pass between two feeds.
    if (ap->appearance_restart_request) {
      ap->appearance_restarted = 1;
      ap->appearance_restart_request = 0;
    }
    ap->appearance_clock += dt;
  }
  const int32_t shown = Player_IsBenchFed();
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) {
    if (!shown) {
      // This pass does not clear the bit again, so it outlasts the frame in which the bench was
      // hidden.
      a->flags |= AFL::kSkipFeed;
      continue;
    }
    ACTOR_APPEARANCE* ap = AFL::AppearanceOf(a);
    if (!ap || (a->flags & AFL::kSkipFeed)) continue;
    if (ap->appearance_restart_request) {
      ap->appearance_restarted = 1;
      ap->appearance_restart_request = 0;
    }
    ap->appearance_clock += dt;
  }
}

void Player_UpdateFlyingSweat(float dt) {
  // Guards the division by dt below; written this way it also turns away a NaN.
  if (!(dt > 0.0f)) return;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    PLAYER_ACTOR* pl = Actor_AsPlayer(a);
    // The pool index selects the player's row in the two history arrays, so it has to lie inside
    // them.
    if (!pl || !a->pose || pl->pool_index < 0 || pl->pool_index >= ACTOR_PLAYER_POOL) continue;
    ACTOR_APPEARANCE* ap = &pl->appearance;
    const int32_t i = pl->pool_index;
    const float* p = a->pose[SWEAT_JOINT].m[3];
    float v[4];
    // Velocity is the change of position over the frame: a drop from 100 to 95 in 0.05 seconds
    // gives -100 per second.
    for (int32_t k = 0; k < 4; ++k) v[k] = (p[k] - AFL::previous_position[i][k]) * (1.0f / dt);
    // The timer counts up until it passes SWEAT_REARM_TIME and then rests there. A burst sets it
    // back to 0, which spaces out the bursts of one player.
    if (ap->sweat_timer > SWEAT_REARM_TIME) {
      // The squared size of the velocity change is compared with a squared limit, so no root is
      // needed.
      float d = 0.0f;
      for (int32_t k = 0; k < 4; ++k) {
        const float e = v[k] - AFL::previous_velocity[i][k];
        d += e * e;
      }
      if (Player_IsBallFocus(a)) {
        int32_t burst = -1;
        float direction[4] = {0.0f, 1.0f, 0.0f, 0.0f};
        // An open impact window takes precedence, and the air window is not consulted until it
        // closes. An impact needs a player who was moving down in the last frame and a sharp
        // change since; its burst follows the velocity from before the impact, while the other
        // kind goes straight up.
        if (ap->impact_window > 0.0f) {
          if (AFL::previous_velocity[i][1] < 0.0f && d > SWEAT_IMPACT_CHANGE_SQ) {
            burst = 0;
            AFL::Copy4(direction, AFL::previous_velocity[i]);
          }
        } else if (ap->air_window > 1.0f) {
          burst = 1;
        }
        if (burst >= 0) {
          ap->sweat_timer = 0.0f;
          AFL::Copy4(ap->sweat_point, p);
          ap->sweat_kind = burst;
          AFL::Copy4(ap->sweat_direction, direction);
          if (AFL::S().post_director_event) AFL::S().post_director_event(DIRECTOR_EVENT_FLYING_SWEAT);
        }
      }
    } else {
      ap->sweat_timer += dt;
    }
    // Stored after the burst test, which needs the older values, and for players without the focus
    // too, so that the next difference spans a single frame.
    AFL::Copy4(AFL::previous_position[i], p);
    AFL::Copy4(AFL::previous_velocity[i], v);
    ap->impact_window -= dt;
    ap->air_window -= dt;
  }
}

// ------------------------------------------------- drink prop

void Player_UpdateDrinkPropRequest() {
  const RULES_STATE* rules = Rules_GetState();
  // The request is open only from period 4 on, once the game clock has come down to
  // DRINK_PROP_CLOCK.
  if (GameMode_GetPlayType() == AFL::kPlayTypePractice || rules->period < 4 || Rules_GetGameClock() > DRINK_PROP_CLOCK)
    return;
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  TEAM_GAME_RECORD* team = nullptr;
  if (home && Rules_GetScoreMargin(home) >= DRINK_PROP_LEAD)
    team = home;
  else if (away && Rules_GetScoreMargin(away) >= DRINK_PROP_LEAD)
    team = away;
  if (!team) return;
  DRINK_PROP_STATE* prop = Player_GetDrinkPropState();
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (!a->controller || a->controller->user_slot == -1 || !AFL::S().input_pressed) continue;
    const uint32_t pressed = AFL::S().input_pressed(a->controller->user_slot, 0);
    // Every button of the mask must be reported at once; one of two is not enough.
    if ((pressed & DRINK_PROP_BUTTONS) != DRINK_PROP_BUTTONS) continue;
    // The team is noted on each press, but the resource is requested only the first time. The
    // overlay call below also repeats with each press.
    prop->team = team;
    if (!prop->load_requested) {
      GameMode_AcquireSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), DRINK_PROP_RESOURCE_HASH,
                                     u"drinkprop.iff", nullptr, &AFL::OnDrinkPropLoaded, 0, DRINK_PROP_TAG,
                                     DRINK_PROP_LINE);
      prop->load_requested = 1;
    }
    void* element = AFL::S().overlay_active_element ? AFL::S().overlay_active_element(DRINK_PROP_OVERLAY_KEY) : nullptr;
    if (element && AFL::S().overlay_unlock_celebration) AFL::S().overlay_unlock_celebration(element);
  }
}

int32_t Player_IsDrinkPropActive() {
  const DRINK_PROP_STATE* prop = Player_GetDrinkPropState();
  // Asking for the prop takes a lead of DRINK_PROP_LEAD, but keeping it active takes only a margin
  // above 0; a tie switches it off, and regaining the lead switches it on again.
  return prop->load_result && prop->team && Rules_GetScoreMargin(prop->team) > 0 ? 1 : 0;
}

// ------------------------------------------------- the rest

void Player_DrawGameplayMarkers() {
  Actor_ShowPlayArt();
  CourtEval_DrawCommandSequences();
  GameType_DrawContestPrompt();
  GameType_DrawShooterMeters();
  HorseAim_DrawCurrent();
}

int32_t Player_FindNearestVenueSpot(const GAME_ACTOR* actor) {
  const STAFF_ACTOR* s = Actor_AsStaff(const_cast<GAME_ACTOR*>(actor));
  // The same -1 comes back when the service offers none of the spots.
  if (!s || !actor->physics || !AFL::S().venue_spot) return -1;
  int32_t best = -1;
  float best_d = 0.0f;
  for (int32_t i = 0; i < AFL::kVenueSpots; ++i) {
    float spot[4] = {};
    if (!AFL::S().venue_spot(s->kind_index, i, spot)) continue;
    // Height is ignored; the distance is measured on the floor in x and z.
    const float dx = spot[0] - actor->physics->position[0];
    const float dz = spot[2] - actor->physics->position[2];
    const float d = dx * dx + dz * dz;
    // The first spot offered is taken whatever its distance, and the strict comparison keeps the
    // lower index on a tie: squared distances 9, 4, 4 give index 1.
    if (best < 0 || d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

void Player_RackFreeBalls() { AFL::Rack(1); }

void Player_ResetAndRackFreeBalls() {
  // Flags are cleared on held balls too, although Rack then leaves those where they are. Passing 0
  // keeps Rack from setting the racked flag again.
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) b->flags = 0;
  AFL::Rack(0);
}

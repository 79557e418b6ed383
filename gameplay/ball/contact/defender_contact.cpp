/*
 * Puts a defender into a slide, walk or turn against the ball handler, then judges each touch
 * while that state lasts. Entry resets the contact record in the defender's AI record, picks a
 * clip and installs the contact callback. The callback filters out touches that are too weak or
 * not head-on, then uses the record's state number, times and accumulated strength to choose
 * between a foul draw, a strip check, a bump or nothing. Entry must therefore run before any touch
 * is judged, and move_kind must already be in the state's words when it does.
 */
#include "gameplay/ball/contact/defender_contact.h"

#include "gameplay/ball/core/ball_scripts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/reactions/ball_event_anims.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/contact/contact_releases.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/state_exits.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"

namespace defender_contact_local {

BALL_DEFENDER_CONTACT_SEAMS seams = {};

// The top byte of the 0x35000000 state ids below; the contact handlers compare against it to tell
// whether a player is still in one of these states.
constexpr int32_t kCategory = 0x35;
// Angles are 16-bit with 65536 to a full turn, so 21845 * 360 / 65536 gives 120 degrees.
constexpr int32_t kTurnWide = 21845;      // 120 degrees
constexpr int32_t kStraightTurn = 8192;   // 45 degrees
constexpr int32_t kSideTurn = 0x6000;     // 135 degrees
constexpr int32_t kContactCone = 13289;   // 73 degrees
constexpr int32_t kChargeAngle = 12743;   // 70 degrees off the basket line
constexpr int32_t kFacing60 = 10923;
constexpr int32_t kPostFacing = 5461;     // 30 degrees
// The square of BALL_DEFENDER_SIDE_RANGE (457.2 * 457.2), so the range test needs no square root.
// Change the two together.
constexpr float kSideSqRange = 209031.844f;
constexpr float kContactPoint = 0.35f;    // of the way from the previous to the current root
constexpr float kLaneMargin = 60.96f;
constexpr float kPostSpeed = 0.01f;
constexpr float kEarlyTime = 0.1f;        // contacts this soon after entry are early
constexpr float kChargeWindow = 0.3f;     // a contact older than this may become a charge
constexpr uint32_t kOverrideTopBit = 0x80000000u;

// Indexed by BALL_DEFENDER_CLIP, so the order must match that enum. The last entry is the left
// turn only; the right turn is kept apart and shares its slot in the played list.
ANIM_REF clips[BALL_DEFENDER_CLIP_COUNT] = {
    {ANIM_CLIP_SHUFFLE_L, {}},    {ANIM_CLIP_SHUFFLE_R, {}},   {ANIM_CLIP_SHUFFLE_BACK, {}},
    {ANIM_CLIP_SHUFFLE_L, {}},    {ANIM_CLIP_SHUFFLE_R, {}},   {ANIM_CLIP_WALK, {}},
    {ANIM_CLIP_SHUFFLE_BACK, {}}, {ANIM_CLIP_WALK, {}},        {ANIM_CLIP_TURN_L180, {}},
};
ANIM_REF turn_right = {ANIM_CLIP_TURN_R180, {}};
// One list shared by all defenders and cleared at each entry, so it describes only the latest
// defender to enter.
const ANIM_CLIP* played[BALL_DEFENDER_CLIP_COUNT] = {};

// The post-up pair rows name clips the default set does not have; a row
// whose clip does not resolve is never picked.
BALL_POST_UP_PAIR_ROW pair_rows[BALL_POST_UP_PAIR_ROWS] = {
    {"kz_post_pair_front"_kzhash, nullptr, 30.0f},  {"kz_post_pair_front_m"_kzhash, nullptr, 30.0f},
    {"kz_post_pair_side"_kzhash, nullptr, 75.0f},   {"kz_post_pair_side_m"_kzhash, nullptr, 75.0f},
    {"kz_post_pair_back"_kzhash, nullptr, 120.0f},  {"kz_post_pair_back_m"_kzhash, nullptr, 120.0f},
};

float Now() { return GameTimer_GetRootSeconds(); }
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// Wraps an angle difference to -32768..32767, the shortest signed turn. From 65280 to 256 the raw
// difference is -65024, which wraps to +512. Comparing headings without this breaks where they
// pass zero.
int32_t Short16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xffff; }
bool Placed(const GAME_ACTOR* a) { return a && a->anim_state && a->physics; }
bool Opponents(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a->team && b->team && a->team != b->team; }
bool Live() { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }
bool User(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot >= 0; }

const BALL_CONTACT_SEAMS& Seams() { return Ball_GetContactSeams(); }
// Without a draw seam the answer is 0, so no foul is called by chance.
int32_t Draw(GAME_ACTOR* actor, int32_t kind, float p) {
  const BALL_FRAME_SEAMS* f = Ball_GetFrameSeams();
  return f->Rules_DrawRefereeCall ? f->Rules_DrawRefereeCall(actor, kind, p) : 0;
}
// Rule bit 24 spares a player standing in the restricted area.
bool Exempt(const GAME_ACTOR* a) {
  return GameType_TestRuleBit(0, 24) && Seams().Rules_IsActorInRestrictedArea && Seams().Rules_IsActorInRestrictedArea(a);
}
void Bump(GAME_ACTOR* reacting, GAME_ACTOR* other, int32_t heading) { Ball_StartBump(reacting, other, heading, 0, 0); }

GAME_ACTOR* Holder() {
  // Null also when the ball is held by something other than a player, so callers treat that like a
  // loose ball.
  if (GameMode_IsLocalVariant2()) return nullptr;
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->holder && b->holder->kind == ACTOR_KIND_PLAYER ? b->holder : nullptr;
}

void Play(GAME_ACTOR* a, int32_t which, ANIM_REF* ref, float start, float rate, int32_t turn) {
  const ANIM_CLIP* clip = Ball_ResolveRowClip(*ref);
  // Recorded even when the clip did not resolve, so a null here tells StoreCorrection that no root
  // travel will happen.
  played[which] = clip;
  if (clip) Anim_PlayOnActorSimple(a, clip, std::min(start, clip->duration), 0.2f, rate, turn, 1, 0, nullptr);
}

// The slide that is still to make once the clip's own root travel is
// taken off the wanted lateral move: it goes into the AI record and the
// state's slide.
void StoreCorrection(GAME_ACTOR* a, ActorAiRecord* ai, const ANIM_CLIP* clip, float start, float rate,
                     const float wanted[2]) {
  // Worked example: 80 cm wanted and a clip that carries 50 cm in its remaining 0.5 s leave a gap
  // of 30 cm, stored as a correction of 60 cm/s. With no clip, or a start at or past its end, time
  // stays 0 and both the correction and the slide become zero, which also avoids dividing by it.
  float travel[2] = {0.0f, 0.0f};
  float time = 0.0f;
  if (clip && clip->duration > start && rate > 0.0f) {
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, start, clip->duration, &d);
    // The root delta is in the clip's own axes; turning it by the facing gives world x and z, the
    // axes of the wanted move.
    const float h = static_cast<float>(a->physics->facing) * static_cast<float>(M_PI) / 32768.0f;
    travel[0] = d.dx * std::cos(h) + d.dz * std::sin(h);
    travel[1] = -d.dx * std::sin(h) + d.dz * std::cos(h);
    // Clip time left divided by the play rate gives real seconds, so a faster clip gets a shorter
    // and quicker slide.
    time = (clip->duration - start) / rate;
  }
  const float gap[2] = {wanted[0] - travel[0], wanted[1] - travel[1]};
  ai->defender.correction_time = time;
  ai->defender.correction[0] = time > 0.0f ? gap[0] / time : 0.0f;
  ai->defender.correction[1] = time > 0.0f ? gap[1] / time : 0.0f;
  BALL_DEFENDER_STATE_WORDS* w = Anim_StateParams<BALL_DEFENDER_STATE_WORDS>(a->anim_state);
  w->playback.slide = MULTIANIM_SLIDE_RECORD{{time > 0.0f ? gap[0] : 0.0f, time > 0.0f ? gap[1] : 0.0f}, 0.0f, 0.0f, time};
}

int32_t UpdateContactPair(GAME_ACTOR* a) {
  Ball_UpdateContactPair(a);
  return 1;
}
int32_t Playback(GAME_ACTOR* a) { return Ball_UpdatePlaybackState(a); }
void Tap(GAME_ACTOR* a, const ANIM_CLIP*) { Ball_PlayTapAnimation(a); }

ActorAiRecord* Ai(const GAME_ACTOR* a) { return a ? Actor_GetAiRecord(a) : nullptr; }

}  // namespace defender_contact_local
namespace DCL = defender_contact_local;

// The four defender records are identical; what they do differently comes from the move_kind in
// the state's words.
const ANIM_STATE_DESC BALL_CATEGORY35_STATES[5] = {
    {0x35000000u, nullptr, DCL::UpdateContactPair, nullptr, nullptr},
    {0x35000000u, Ball_EnterDefenderContactState, DCL::Playback, DCL::Tap, Rules_OnExitStateCat53},
    {0x35000000u, Ball_EnterDefenderContactState, DCL::Playback, DCL::Tap, Rules_OnExitStateCat53},
    {0x35000000u, Ball_EnterDefenderContactState, DCL::Playback, DCL::Tap, Rules_OnExitStateCat53},
    {0x35000000u, Ball_EnterDefenderContactState, DCL::Playback, DCL::Tap, Rules_OnExitStateCat53}};

void Ball_SetDefenderContactSeams(const BALL_DEFENDER_CONTACT_SEAMS* seams) {
  DCL::seams = seams ? *seams : BALL_DEFENDER_CONTACT_SEAMS{};
}
const BALL_DEFENDER_CONTACT_SEAMS& Ball_GetDefenderContactSeams() { return DCL::seams; }

const ANIM_CLIP* Ball_GetDefenderClip(int32_t which) {
  return which >= 0 && which < BALL_DEFENDER_CLIP_COUNT ? DCL::played[which] : nullptr;
}

BALL_POST_UP_PAIR_ROW* Ball_GetPostUpPairRows() { return DCL::pair_rows; }

static_assert(sizeof(BALL_DEFENDER_STATE_WORDS) + sizeof(BALL_HANDLING_WORDS) <= ANIM_STATE_PARAMS_BYTES &&
                  sizeof(BALL_CONTACT_PAIR_WORDS) + sizeof(BALL_HANDLING_WORDS) <= ANIM_STATE_PARAMS_BYTES,
              "the handling words lie past the category-0x35 states' own words");

// Runs in a fixed order: reset the contact record, aim at the handler, choose a clip, store the
// slide, then install the callbacks. Without an AI record the clip still plays, but no correction
// is stored.
void Ball_EnterDefenderContactState(GAME_ACTOR* d) {
  Ball_ClearHandlingWords(d);
  if (!DCL::Placed(d)) return;
  ActorAiRecord* ai = DCL::Ai(d);
  const float now = DCL::Now();
  if (ai) {
    auto& c = ai->defender;
    // Stands for no contact yet; Ball_OnDefenderContact overwrites it with the relative speed of
    // the two players.
    c.contact_speed = FLT_MAX;
    c.busy = 1;
    c.accumulated[0] = c.accumulated[1] = 0.0f;
    const BALL_FRAME_SEAMS* f = Ball_GetFrameSeams();
    const bool forced = GameMode_IsOverrideEnabled() && f->GameMode_GetOverrideFlags &&
                        (f->GameMode_GetOverrideFlags() & DCL::kOverrideTopBit);
    // The random number is drawn before the override is looked at, so forcing the flag does not
    // shift the generator's sequence.
    c.may_strip = DCL::RandomFloat() < BALL_DEFENDER_STRIP_DRAW || forced ? 1 : 0;
    for (int32_t& w : c.scratch) w = 0;
    c.correction[0] = c.correction[1] = c.correction_time = 0.0f;
    // Puts the last contact infinitely far back for practical purposes, so the strip window stays
    // shut until a real contact is stamped.
    c.last_contact_time = -FLT_MAX;
    c.state = 3;
    // The time is set ahead of now on purpose. Entering at 10.0 s stores 10.1: until then a touch
    // counts as early in Ball_CheckStripOnContact, and the 0.3 s charge window, measured from the
    // same value, is passed only after 10.4.
    c.state_time = now + DCL::kEarlyTime;
    c.window = DCL::kChargeWindow;
  }
  for (const ANIM_CLIP*& p : DCL::played) p = nullptr;

  GAME_ACTOR* h = DCL::Holder();
  // A defender who holds the ball himself, or a holder without state or physics, counts as no
  // handler. The facing target is then his own facing, the turn is 0 and the straight clip is
  // chosen.
  if (h == d || (h && !DCL::Placed(h))) h = nullptr;
  const float* dp = d->physics->position;
  const int32_t facing_target =
      h ? DCL::Heading(h->physics->position[0] - dp[0], h->physics->position[2] - dp[2]) : d->physics->facing;
  // The handler remembers where this defender came at him from.
  if (h)
    if (ActorAiRecord* hai = DCL::Ai(h))
      hai->defender.guard_angle = DCL::Heading(dp[0] - h->physics->position[0], dp[2] - h->physics->position[2]);

  const float rate = DCL::User(d) ? BALL_DEFENDER_USER_SPEED : 1.0f;
  const int32_t turn = DCL::Short16(facing_target - d->physics->facing);
  const int32_t kind = Anim_StateParams<BALL_DEFENDER_STATE_WORDS>(d->anim_state)->move_kind;
  const float none[2] = {0.0f, 0.0f};
  // Kinds 1..3 map to clips 0..2 and leave the slide record alone; any other kind is resolved from
  // the positions below.
  if (kind >= 1 && kind <= 3) {
    DCL::Play(d, kind - 1, &DCL::clips[kind - 1], 0.0f, rate, turn);
  } else if (float offset = 0.0f; h && Ball_GetDefenderSideOfHandler(d, h, &offset) != 2) {
    const int32_t to_basket = Rules_GetAngleToBasket(h);
    const int32_t gap = DCL::Short16(to_basket - Anim_GetRootMotionFacing(d));
    int32_t which;
    float start;
    // A defender whose root faces 120 degrees or more away from the handler's way to the basket
    // slides sideways, to the side given by the sign of the gap. Otherwise the sign of the offset
    // picks the forward or the back clip.
    if (std::abs(gap) >= DCL::kTurnWide) {
      which = gap > 0 ? BALL_DEFENDER_CLIP_SLIDE_LEFT : BALL_DEFENDER_CLIP_SLIDE_RIGHT;
      start = 0.2f;
    } else {
      which = offset > 0.0f ? BALL_DEFENDER_CLIP_SLIDE_FORWARD : BALL_DEFENDER_CLIP_SLIDE_BACK;
      start = 0.0f;
    }
    DCL::Play(d, which, &DCL::clips[which], start, rate, turn);
    // Onto the handler's path: the offset is taken off across it.
    const float bh = static_cast<float>(to_basket) * static_cast<float>(M_PI) / 32768.0f;
    // With the basket along +z the heading is 0, so an offset of 60 gives a wanted move of (60,
    // 0). A positive offset there means the defender stands on the -x side, so this brings him
    // back onto the line.
    const float wanted[2] = {offset * std::cos(bh), -offset * std::sin(bh)};
    if (ai) DCL::StoreCorrection(d, ai, DCL::played[which], start, rate, wanted);
  } else {
    // No side to close, so only the turn counts: under 45 degrees straight, under 135 a slide,
    // beyond that a full turn. A handler 90 degrees off gives a slide at 1.25 times the rate,
    // 1.4375 for a user-controlled defender.
    const int32_t t = std::abs(turn);
    if (t < DCL::kStraightTurn) {
      DCL::Play(d, BALL_DEFENDER_CLIP_STRAIGHT, &DCL::clips[BALL_DEFENDER_CLIP_STRAIGHT], 0.0f, rate, turn);
    } else if (t < DCL::kSideTurn) {
      const int32_t which = turn > 0 ? BALL_DEFENDER_CLIP_SLIDE_LEFT : BALL_DEFENDER_CLIP_SLIDE_RIGHT;
      DCL::Play(d, which, &DCL::clips[which], 0.2f, rate * 1.25f, turn);
    } else {
      DCL::Play(d, BALL_DEFENDER_CLIP_TURN, turn > 0 ? &DCL::clips[BALL_DEFENDER_CLIP_TURN] : &DCL::turn_right, 0.16f,
                rate, turn);
    }
    // A null clip and a zero move clear the correction and the slide record, so nothing left in
    // them moves him.
    if (ai) DCL::StoreCorrection(d, ai, nullptr, 0.0f, rate, none);
  }

  // Both routes end in the same judgement. The body handler stays installed after the state ends
  // and removes itself on the next touch.
  if (ai) ai->defender.callback = Ball_OnDefenderContact;
  if (d->body) d->body->handler = Ball_OnDefenderBodyContact;
}

// Works from positions alone and changes neither player. Every early way out leaves the offset at
// 0.
int32_t Ball_GetDefenderSideOfHandler(const GAME_ACTOR* d, const GAME_ACTOR* h, float* offset) {
  if (offset) *offset = 0.0f;
  if (!DCL::Placed(d) || !DCL::Placed(h)) return 2;
  const float* dp = d->physics->position;
  const float* hp = h->physics->position;
  float basket[4];
  Player_GetTeamAttackBasket(basket, h);  // the basket the defender defends
  const float dd = Util_Hypot(basket[0] - dp[0], basket[2] - dp[2]);
  const float hd = Util_Hypot(basket[0] - hp[0], basket[2] - hp[2]);
  const float sx = dp[0] - hp[0], sz = dp[2] - hp[2];
  // Only a defender at least as near the basket as the handler, and within range, can have a side.
  if (dd > hd || sx * sx + sz * sz > DCL::kSideSqRange) return 2;
  float ahead[4] = {hp[0], hp[1], hp[2], 1.0f};
  if (DCL::seams.Behavior_PredictPosition) {
    DCL::seams.Behavior_PredictPosition(h, BALL_DEFENDER_PREDICT_TIME, ahead);
  } else {
    ahead[0] += h->physics->velocity[0] * BALL_DEFENDER_PREDICT_TIME;
    ahead[2] += h->physics->velocity[2] * BALL_DEFENDER_PREDICT_TIME;
  }
  float px = ahead[0] - hp[0], pz = ahead[2] - hp[2];
  const float len = Util_Hypot(px, pz);
  const float* from = len > BALL_DEFENDER_PATH_LONG ? hp : ahead;
  // Below this length the direction would be noise or a division by zero.
  if (len > 1e-3f) {
    px /= len;
    pz /= len;
  } else {  // standing still: his path is the way to the basket
    const float bl = std::max(hd, 1e-3f);
    px = (basket[0] - hp[0]) / bl;
    pz = (basket[2] - hp[2]) / bl;
  }
  // The cross product of the unit path direction with the defender's position, in cm. For a path
  // along +z, a defender at x = -60 gives +60 and side 1; at x = -40 the result is 2, though the
  // offset of 40 is still written.
  const float lateral = px * (dp[2] - from[2]) - pz * (dp[0] - from[0]);
  if (offset) *offset = lateral;
  if (lateral > BALL_DEFENDER_SIDE_MARGIN) return 1;
  if (lateral < -BALL_DEFENDER_SIDE_MARGIN) return 0;
  return 2;
}

// The guard angle is the one stored when the defender entered his state, so a defender who has
// since run around the handler fails the first test. Without an AI record the handler's own facing
// stands in.
int32_t Ball_IsFacingOpponent(const GAME_ACTOR* h, const GAME_ACTOR* d) {
  if (!DCL::Placed(h) || !DCL::Placed(d)) return 0;
  const ActorAiRecord* ai = DCL::Ai(h);
  const int32_t guard = ai ? ai->defender.guard_angle : h->physics->facing;
  const int32_t to = DCL::Heading(d->physics->position[0] - h->physics->position[0],
                                  d->physics->position[2] - h->physics->position[2]);
  return std::abs(DCL::Short16(to - guard)) <= DCL::kFacing60 &&
                 std::abs(DCL::Short16(h->physics->facing - to)) < DCL::kFacing60
             ? 1
             : 0;
}

int32_t Ball_OnDefenderBodyContact(GAME_ACTOR* self, GAME_ACTOR* other, float*, float*) {
  if (!self) return 0;
  // The handler belongs to the contact states: once the defender has left
  // them a touch is plain again.
  if (Anim_GetStateCategory(self) != DCL::kCategory) {
    // Cleared only if it is still this function, so a handler installed by another state is kept.
    if (self->body && self->body->handler == Ball_OnDefenderBodyContact) self->body->handler = nullptr;
    return 0;
  }
  // The result is dropped and 0 returned, so the judgement never affects the push between the
  // bodies.
  if (other && self->kind == ACTOR_KIND_PLAYER && other->kind == ACTOR_KIND_PLAYER) Ball_OnDefenderContact(self, other);
  return 0;
}

// Judges one touch in stages: post-up pair, existing partners, contact test, direction, strength,
// and last the toucher's contact state. A touch that fails a stage returns 1 before any foul is
// drawn here.
int32_t Ball_OnDefenderContact(GAME_ACTOR* toucher, GAME_ACTOR* touched) {
  if (!DCL::Placed(toucher) || !DCL::Placed(touched) || !DCL::Opponents(toucher, touched)) return 1;
  const float now = DCL::Now();
  ANIM_STATE* ts = touched->anim_state;
  // Must come before the tests below, which read the flag again; a stale mark would otherwise
  // block the post-up pair.
  if (ts->hold_mark_flag && now - ts->hold_mark_time > BALL_DEFENDER_HOLD_STALE) Anim_ClearHoldMark(ts);
  ActorAiRecord* tai = DCL::Ai(toucher);
  ActorAiRecord* oai = DCL::Ai(touched);
  const bool holds = DCL::Holder() == touched;
  if (!ts->hold_mark_flag) {
    if (!holds && touched->controller && (touched->controller->buttons & 0x4u) &&
        Ball_TryStartPostUpPair(toucher, touched))
      return 1;
  } else if (tai && oai && tai->contact_partner == touched && oai->contact_partner == toucher) {
    // Two players already bound to each other are left to their shared state, so their constant
    // touching draws no fouls.
    return 1;
  }

  // Real contact: the contact test, then the way between the two (taken
  // 35 % on from the previous roots) against the touched player's motion.
  const BALL_CONTACT_SEAMS& s = DCL::Seams();
  if (!s.TeamAI_CanBump || !s.TeamAI_CanBump(toucher, touched, 0x7fffffffu, 0x7fefbfffu)) return 1;
  const ACTOR_PHYSICS* a = toucher->physics;
  const ACTOR_PHYSICS* b = touched->physics;
  float pa[2], pb[2];
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t k = i * 2;
    // The index maps 0 and 1 to x and z; height is ignored. A move from 100 to 110 gives the point
    // 103.5.
    pa[i] = a->previous_position[k] + (a->position[k] - a->previous_position[k]) * DCL::kContactPoint;
    pb[i] = b->previous_position[k] + (b->position[k] - b->previous_position[k]) * DCL::kContactPoint;
  }
  // The touched player must be moving into the toucher.
  const int32_t way = DCL::Heading(pa[0] - pb[0], pa[1] - pb[1]);
  const float rvx = a->velocity[0] - b->velocity[0], rvz = a->velocity[2] - b->velocity[2];
  const float speed = Util_Hypot(rvx, rvz);
  const bool moving = Util_Hypot(b->velocity[0], b->velocity[2]) > 1e-3f;
  const int32_t motion = DCL::Heading(b->velocity[0], b->velocity[2]);
  // A touched player who stands still has no heading, so the touch ends here whatever the
  // toucher's speed.
  if (!moving || std::abs(DCL::Short16(way - motion)) > DCL::kContactCone) return 1;
  const bool busy = DCL::seams.Player_IsBusy && DCL::seams.Player_IsBusy(touched);
  if (tai) tai->defender.contact_speed = speed;
  const bool toucher35 = Anim_GetStateCategory(toucher) == DCL::kCategory;
  // Adds up over the contacts since entry, and only while the touched player is busy. Two contacts
  // at 1.2 and 1.0 reach 2.2 and pass the floor of 2.0, which neither does alone.
  if (busy && toucher35 && tai) tai->defender.accumulated[0] += speed;
  float strength;
  if (toucher35 && tai) {
    strength = tai->defender.accumulated[0];
  } else {
    // One contact kind gives 1 * 2.0 * 2/3 = 1.33 and fails the floor of 2.0; both give 2.67 and
    // pass. Outside category 0x35 both words must therefore be set.
    const int32_t kinds = tai ? (tai->contact_words[0] != 0) + (tai->contact_words[1] != 0) : 0;
    strength = static_cast<float>(kinds) * BALL_DEFENDER_CONTACT_SCALE * (2.0f / 3.0f);
  }
  const bool no_charge = DCL::Exempt(toucher);
  if (strength <= BALL_DEFENDER_STRENGTH_FLOOR) return 1;
  // Stamped before the strip check is called, which accepts only contacts from the last 0.2 s.
  if (tai) tai->defender.last_contact_time = now;

  const bool target = tai && tai->contact_partner == touched;
  const int32_t tc = Anim_GetStateCategory(touched);
  const bool special = Ball_IsShootingCategory(tc);
  // A touched player who is neither the toucher's partner nor in a shooting category is settled
  // inside this block, so the foul states below never see him.
  if (!target && !special) {
    if (busy) {
      DCL::Bump(touched, toucher, way);
      return 0;
    }
    // Past the held state's first moment the touch is judged as a strip
    // alone; earlier it is a plain player contact.
    if (holds && (ts->flag_word1 & 0x20u) && MultiAnim_IsHeldBallState(touched) && ts->time_in_state > 0.0f)
      return Ball_CheckStripOnContact(toucher, touched) ? 0 : 1;
    return s.MultiAnim_OnPlayerContact ? (s.MultiAnim_OnPlayerContact(toucher, touched) ? 0 : 1) : 1;
  }

  // A shooter or a driver: the toucher's contact state decides.
  if (!tai) return 1;
  auto& c = tai->defender;
  // A defender in state 3 long enough, near the basket line and outside the restricted area moves
  // to state 2. This same contact is then judged under the new state.
  if (c.state == 3 && now - c.state_time > c.window && (ts->flag_word1 & 0x20u) && !no_charge &&
      Rules_GetAngleOffBasketLine(toucher, touched) < DCL::kChargeAngle) {
    c.state = 2;
    c.state_time = now;
  }
  if (c.state == 2) {
    // The toucher's own motion toward the touched one: closing speed alone
    // would count a driver's run into a set man as the set man's.
    const bool into = a->velocity[0] * (pb[0] - pa[0]) + a->velocity[2] * (pb[1] - pa[1]) > 0.0f;
    // One referee draw at most is spent on a contact here: a failed draw while moving in does not
    // fall through to the other one, because that needs the opposite direction. After the call
    // state 0 makes later contacts return 1 until the state is entered again.
    if (into && DCL::Draw(toucher, 1, Rules_GetRuleChance11(toucher))) {
      if (s.Rules_CallChargeOnBallHandler) s.Rules_CallChargeOnBallHandler(toucher, touched);
      c.state = 0;
      c.state_time = now;
    } else if (!into && DCL::Draw(toucher, 5, Rules_GetRuleChance14(toucher))) {
      // A set man run into: the collision is the one who ran into him.
      if (s.Rules_CallCollisionFoul) s.Rules_CallCollisionFoul(touched, toucher);
    }
  } else if (c.state == 3) {
    // The state stays 3 whether or not a foul is called, so the next contact can draw again.
    if (DCL::Draw(toucher, 2, Rules_GetRuleChance12(toucher))) {
      if (busy || holds) {
        const float released = DCL::seams.Anim_GetReleaseFraction ? DCL::seams.Anim_GetReleaseFraction(touched) : 0.0f;
        if (s.Rules_CallContactFoul)
          s.Rules_CallContactFoul(toucher, touched, released > BALL_DEFENDER_RELEASE_FRACTION ? 0 : 1);
      } else if (s.Rules_CallOffBallFoul) {
        s.Rules_CallOffBallFoul(toucher, touched);
      }
    }
  } else {
    return 1;
  }
  // Reached from states 2 and 3 whether or not the whistle went, so the touched player reacts even
  // to an uncalled contact.
  DCL::Bump(touched, toucher, way);
  return 0;
}

int32_t Ball_CheckStripOnContact(GAME_ACTOR* d, GAME_ACTOR* h) {
  if (!DCL::Placed(d) || !DCL::Placed(h) || !MultiAnim_IsHeldBallState(h)) return 0;
  ActorAiRecord* ai = DCL::Ai(d);
  const float now = DCL::Now();
  const BALL_CONTACT_SEAMS& s = DCL::Seams();
  // True while the state time still lies ahead of now, the first 0.1 s after entry.
  const bool early = ai && now - ai->defender.state_time < 0.0f;
  // An early touch, or one on a handler spared by the restricted area rule, can only become a foul
  // or nothing; the strip below is out of reach.
  if (early || DCL::Exempt(h)) {
    if (!DCL::Draw(d, 2, Rules_GetRuleChance12(d))) return 0;
    if (s.Rules_CallContactFoul) s.Rules_CallContactFoul(d, h, 0);  // a reach-in
    return 1;
  }
  const BALL_FRAME_SEAMS* f = Ball_GetFrameSeams();
  const bool forced = GameMode_IsOverrideEnabled() && f->GameMode_GetOverrideFlags &&
                      (f->GameMode_GetOverrideFlags() & DCL::kOverrideTopBit);
  // A handler who shields the ball cannot be stripped unless the override forces it.
  if (Ball_IsFacingOpponent(h, d) && !forced) return 0;
  const ActorAiRecord* hai = DCL::Ai(h);
  const float last = ai ? ai->defender.last_contact_time : -FLT_MAX;
  const float strip_value = hai ? hai->defender.strip_value : 0.0f;
  // All conditions must hold together: the flag drawn at entry, a contact at most 0.2 s old and a
  // handler strip value below 0.2.
  if (!ai || !ai->defender.may_strip || now - last > BALL_DEFENDER_STRIP_WINDOW ||
      strip_value >= BALL_DEFENDER_STRIP_VALUE)
    return 0;
  // The draw kind follows the handler's own contact state: state 3 gives 4, and a handler without
  // a record gives 1. The clamp keeps it within 1..6.
  const int32_t kind = std::clamp((hai ? hai->defender.state : 0) + 1, 1, 6);
  if (DCL::Draw(d, kind, Rules_GetRuleChance11(d)) && !DCL::Exempt(h)) {
    // The strip drawn as a call is the defender's foul on the handler.
    if (s.Rules_CallChargeOnBallHandler) s.Rules_CallChargeOnBallHandler(d, h);
    ai->defender.state = 0;
    ai->defender.state_time = now;
    return 1;
  }
  // No whistle, so the strip goes ahead; the handler is the first argument here, the defender the
  // second.
  return Ball_StartHolderContact(h, d, 0);
}

const BALL_POST_UP_PAIR_ROW* Ball_PickPostUpPairAnim(const GAME_ACTOR* m, const GAME_ACTOR* o) {
  if (!DCL::Placed(m) || !DCL::Placed(o)) return nullptr;
  const int32_t to = DCL::Heading(o->physics->position[0] - m->physics->position[0],
                                  o->physics->position[2] - m->physics->position[2]);
  // Unsigned degrees from 0 to 180 between the mover's facing and the direction to the other
  // player, so left and right share the same rows.
  const float angle = static_cast<float>(std::abs(DCL::Short16(to - m->physics->facing))) * 360.0f / 65536.0f;
  const BALL_POST_UP_PAIR_ROW* best = nullptr;
  float best_score = FLT_MAX;
  for (BALL_POST_UP_PAIR_ROW& r : DCL::pair_rows) {
    // Resolved clips are cached in the shared table; a row that did not resolve is tried again on
    // the next call.
    if (!r.clip) {
      ANIM_REF ref{r.name_hash, {}};
      r.clip = Ball_ResolveRowClip(ref);
    }
    if (!r.clip || angle > r.scale) continue;
    // The score is the same angle for every row, so the strict comparison keeps the first row that
    // fits. At 20 degrees a front row wins, at 50 a side row, at 130 none. The narrow rows must
    // stay ahead of the wide ones.
    if (angle < best_score) {
      best_score = angle;
      best = &r;
    }
  }
  return best;
}

// Every check runs before either player is switched, so a refusal there leaves both as they were.
// The mover must be in motion and facing within 30 degrees of his root motion.
int32_t Ball_TryStartPostUpPair(GAME_ACTOR* m, GAME_ACTOR* o) {
  if (!DCL::Placed(m) || !DCL::Placed(o) || !DCL::seams.post_up_pair_state) return 0;
  if (!Rules_IsActorInLane(m, DCL::kLaneMargin) || !Rules_IsActorInLane(o, DCL::kLaneMargin)) return 0;
  if (Util_Hypot(m->physics->velocity[0], m->physics->velocity[2]) < DCL::kPostSpeed) return 0;
  if (std::abs(DCL::Short16(m->physics->facing - Anim_GetRootMotionFacing(m))) > DCL::kPostFacing) return 0;
  if (m->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) return 0;
  const BALL_POST_UP_PAIR_ROW* row = Ball_PickPostUpPairAnim(m, o);
  if (!row) return 0;
  if (!MultiAnim_SwitchAnimState(m, DCL::seams.post_up_pair_state, nullptr) ||
      !MultiAnim_SwitchAnimState(o, DCL::seams.post_up_pair_state, nullptr))
    return 0;
  // Both players start the same clip at time 0 and the same rate, which keeps the pair in step.
  Anim_PlayOnActorSimple(m, row->clip, 0.0f, 0.1f, 1.0f, 0, 1, 0, nullptr);
  Anim_PlayOnActorSimple(o, row->clip, 0.0f, 0.1f, 1.0f, 0, 1, 0, nullptr);
  // Set on both sides, since Ball_OnDefenderContact skips a marked pair only when each names the
  // other.
  if (ActorAiRecord* a = DCL::Ai(m)) a->contact_partner = o;
  if (ActorAiRecord* b = DCL::Ai(o)) b->contact_partner = m;
  return 1;
}

/*
 * Starts the slap, steal, stumble, bump and rebound jump states, and plays hit and contest
 * reactions. An enter typically picks a move or clip, backs out if there is none, then locks the
 * state, fills its parameter block and hooks callbacks into the actor's contact record. Those
 * callbacks do the later work: the steal and slap ones belong to the contact code, while
 * Ball_OnReboundContact here settles catches and tie-ups in the air. The parameter block is reused
 * from state to state, so it must be written after the switch and before anything reads it. The
 * seams table and the installed clips are shared by all actors.
 */
#include "gameplay/ball/contact/steal_enters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/contact/contact_releases.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/shot_choice/finishing_moves.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/actor_services.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace steal_enters_local {
constexpr int32_t kSlapCategory = 0x29;
constexpr int32_t kStealCategory = 0x2a;
constexpr int32_t kTipCategory = 0x34;
constexpr int32_t kTipKind = 52;  // the tip state's slot-request kind
constexpr uint32_t kRaisedClipBits = 0x2000f000u;
constexpr int32_t kStumbleEvent = 38;
constexpr uint32_t kEarlyJumpFlag = 0x8000000u;
constexpr uint32_t kTipAfterBumpMove = 1u << 1;
constexpr uint32_t kReboundMark = 0x2000000u;
constexpr float kBallHighTouch = 243.84f;
constexpr int32_t kStrongHoldEvent = 25;
constexpr int32_t kHitKind24 = 24;

BALL_STEAL_ENTER_SEAMS seams{};
// True only while Ball_EnterStealReach runs the old state's finish. It is one flag for all actors,
// so it must be dropped as soon as that call returns.
bool restarting = false;
// The default set's clips by direction entry (resolved at each use, so a
// package unloaded leaves nothing stale); installed
// clips take their place.
ANIM_REF stumble_refs[5] = {{ANIM_CLIP_STUMBLE_R150, {}},
                            {ANIM_CLIP_STUMBLE_R90, {}},
                            {ANIM_CLIP_STUMBLE_FWD, {}},
                            {ANIM_CLIP_STUMBLE_L90, {}},
                            {ANIM_CLIP_STUMBLE_L150, {}}};
// The four directions, then the two with-ball entries.
ANIM_REF bump_refs[6] = {{ANIM_CLIP_BUMP_OFF_R60, {}}, {ANIM_CLIP_BUMP_OFF, {}},  {ANIM_CLIP_BUMP_OFF, {}},
                         {ANIM_CLIP_BUMP_OFF_L60, {}}, {ANIM_CLIP_BUMP_BALL, {}}, {ANIM_CLIP_BUMP_BALL, {}}};
const ANIM_CLIP* stumble_clips[5] = {};
const ANIM_CLIP* bump_clips[6] = {};
bool stumbles_installed = false, bumps_installed = false;
// An installed set replaces the defaults as a whole: a slot it left empty gives null here and does
// not fall back to the default clip.
const ANIM_CLIP* StumbleClip(int32_t i) {
  return stumbles_installed ? stumble_clips[i] : Anim_ResolveNameHash(&stumble_refs[i]);
}
// Slots 0 to 3 follow the direction entries, 4 and 5 the two with-ball entries.
const ANIM_CLIP* BumpClip(int32_t i) { return bumps_installed ? bump_clips[i] : Anim_ResolveNameHash(&bump_refs[i]); }

float Now() { return GameTimer_GetRootSeconds(); }
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// A player without a controller, or with a negative slot, counts as computer-controlled.
bool IsUser(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot >= 0; }
int32_t Category(const GAME_ACTOR* a) { return a && a->anim_state ? Anim_GetStateCategory(a) : -1; }
bool IsReaching(const GAME_ACTOR* a) {
  const int32_t k = Category(a);
  return k == kSlapCategory || k == kStealCategory;
}
int32_t Facing(const GAME_ACTOR* a) { return a->physics ? a->physics->facing : 0; }

// Step 2 of the slap reach, shared by the enters that find no move.
void NoMove(GAME_ACTOR* actor) {
  // Callers must have checked anim_state, which is used here without a test.
  if (actor->kind == ACTOR_KIND_PLAYER) actor->anim_state->pending_move = actor->anim_state->pending_move_argument = 0;
  // A request that leads back to the state that just found nothing would
  // enter it again without end.
  if (ACTOR_CONTROLLER* c = actor->controller; c && Anim_GetMoveState(c->requested_move) == actor->anim_state->desc)
    c->requested_move = 0;
  Anim_SwitchToRequestedMove(actor);
}
// Rule bit 4 of rule word 2, outside play type 3.
void EnergyCost(GAME_ACTOR* actor, float cost) {
  const BALL_CONTACT_SEAMS& cs = Ball_GetContactSeams();
  if (GameType_TestRuleBit(2, 4) && GameMode_GetPlayType() != 3 && cs.Player_AddEnergyCost)
    cs.Player_AddEnergyCost(actor, cost);
}
void PlayAt(GAME_ACTOR* actor, const ANIM_CLIP* clip, float time, float blend, float rate, int32_t turn) {
  Anim_PlayOnActorSimple(actor, clip, time, blend, rate, turn, 1, 0, nullptr);
}
void AppearanceCue(GAME_ACTOR* actor, int32_t kind) {
  if (!seams.CourtEval_PlayAppearanceCue) return;
  // Without a code lookup the kind itself serves as the cue code.
  const int32_t code = seams.Player_GetAppearanceCueCode ? seams.Player_GetAppearanceCueCode(actor, kind) : kind;
  seams.CourtEval_PlayAppearanceCue(code, actor, kind);
}
BALL_TIP_WORDS* TipWords(GAME_ACTOR* a) { return Anim_StateParams<BALL_TIP_WORDS>(a->anim_state); }
// Fits the tip contact, which also wants a velocity, to the two-actor form of pair_callback by
// passing the other player's own velocity.
int32_t TipBodyContact(GAME_ACTOR* actor, GAME_ACTOR* other) {
  return other && other->physics ? Ball_OnTipContact(actor, other, other->physics->velocity) : 0;
}
uint32_t JointBit(const TEAMAI_TOUCH_RECORD* t) { return t->part >= 0 && t->part < 31 ? 1u << t->part : 0u; }
// The time the actor has been in the contest state (its own, or its
// previous one's when it left it), else +infinity.
float ContestTime(const GAME_ACTOR* a) {
  const ANIM_STATE* s = a->anim_state;
  if (seams.contest_state && s->desc == seams.contest_state) return s->time_in_state;
  if (seams.contest_state && s->prev_desc == seams.contest_state) return s->prev_time_in_state;
  // Infinity makes the rebound jump's "less than the window" test fail for a player who was in no
  // contest.
  return std::numeric_limits<float>::infinity();
}
// The side's ball-hand event before its current time is the strong hold.
bool StrongHold(const GAME_ACTOR* a) {
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  return l && l->clip && Anim_GetSideEventBefore(l->clip, 0, l->time) == kStrongHoldEvent;
}
int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  // A player without a game state rates 25, below the 30 at which the steal's rate scale starts.
  return s ? Player_GetRating(s, i) : 25;
}
int32_t TieUpRating(const GAME_ACTOR* a) {
  const RULES_STATE* rs = Rules_GetState();
  // The offence is judged on rating 22 and everyone else on 23, also when there is no rules state.
  return Rating(a, rs && a->team == rs->offence ? 22 : 23);
}
// The rebound jump's reach for a computer player: the candidate's meeting
// point from -7.62 to 30.48 cm in height and within 30.48 cm on the floor.
bool OutOfJumpReach(const float offset[4]) {
  return offset[1] < -7.62f || offset[1] > 30.48f || Util_Hypot(offset[0], offset[2]) > 30.48f;
}
// A tip played by two: both bound to the move (action timer 2000), the
// partner locked in the partner state with the move's values, the two
// linked unless they already are.
void StartTipPartner(GAME_ACTOR* actor, const BALL_TIP_SEARCH& move) {
  GAME_ACTOR* partner = move.partner;
  // Replaces the 600 or 601 the jump has just set, so this must run after the jump's own timer is
  // written.
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->action_timer = 2000;
  // The switch comes first: the lock flag and the partner words below have to land in the partner
  // state, not in the one he is leaving.
  Anim_SwitchState(partner, &BALL_TIP_PARTNER_STATE);
  ANIM_STATE* ps = partner->anim_state;
  ps->state_flags |= ANIM_STATE_MOVE_LOCK;
  BALL_TIP_PARTNER_WORDS* w = Anim_StateParams<BALL_TIP_PARTNER_WORDS>(ps);
  *w = BALL_TIP_PARTNER_WORDS{{move.partner_values[0], move.partner_values[1]}, {0, 0}, BALL_TIP_PARTNER_WORD};
  if (!Actor_AreLinked(actor, partner)) {
    GAME_ACTOR* pair[2] = {actor, partner};
    Actor_LinkActors(pair, 2);
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(partner)) {
    // The running flag is set here for the partner only; the actor got his in
    // Ball_EnterReboundJump.
    ai->ai_flags = (ai->ai_flags & ~0x8u) | BALL_AI_ACTION_RUNNING;
    ai->action_timer = 2000;
  }
}
}  // namespace steal_enters_local
namespace SEL = steal_enters_local;

void Ball_SetStealEnterSeams(const BALL_STEAL_ENTER_SEAMS* s) { SEL::seams = s ? *s : BALL_STEAL_ENTER_SEAMS{}; }
const BALL_STEAL_ENTER_SEAMS* Ball_GetStealEnterSeams() { return &SEL::seams; }

int32_t Ball_InstallStumbleClips(const ANIM_CLIP* const* clips, int32_t count) {
  // A bad count or a missing list is refused before anything changes, so the clips in use stay. A
  // count of 0 is valid and brings the default set back.
  if (count < 0 || count > 5 || (count && !clips)) return 0;
  // Slots past the count are cleared. With three clips installed, directions 3 and 4 have none,
  // and a stumble that picks them plays nothing.
  for (int32_t i = 0; i < 5; ++i) SEL::stumble_clips[i] = i < count ? clips[i] : nullptr;
  SEL::stumbles_installed = count > 0;
  return 1;
}
int32_t Ball_InstallBumpClips(const ANIM_CLIP* const* clips, int32_t count) {
  // Same rules as for the stumbles, with six slots: the four directions, then the two with-ball
  // bumps.
  if (count < 0 || count > 6 || (count && !clips)) return 0;
  for (int32_t i = 0; i < 6; ++i) SEL::bump_clips[i] = i < count ? clips[i] : nullptr;
  SEL::bumps_installed = count > 0;
  return 1;
}

void Ball_EnterSlapReach(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  BALL_REACH_CHOICE choice{};
  const int32_t requested = actor->controller ? actor->controller->requested_move : 0;
  // A queued request wins over a fresh choice. If neither gives one, the choice is zeroed so that
  // leftovers cannot pass the animation test below.
  if (!Ball_TakeSlotRequest(actor, SEL::kSlapCategory, &choice, static_cast<int32_t>(sizeof choice)) &&
      !Ball_ChooseReachAction(&choice, actor, requested, 0))
    choice = BALL_REACH_CHOICE{};
  if (!choice.animations[0] && !choice.animations[1]) {
    SEL::NoMove(actor);
    return;
  }
  SEL::EnergyCost(actor, BALL_REACH_ENERGY_COST);
  if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor)) {
    // Mirroring swaps the hands. Flag 0x4 unmirrored arms the first mask, 0x6000; the same flag
    // mirrored arms the other, 0x180000. With neither flag set the mask is empty.
    const uint32_t bit3 = choice.move_flags & 0x8u, bit2 = choice.move_flags & 0x4u;
    const uint32_t first = choice.mirrored ? bit3 : bit2, second = choice.mirrored ? bit2 : bit3;
    r->catch_hands = (first ? BALL_CONTACT_ONE_HAND : 0u) | (second ? BALL_CONTACT_OTHER_HAND : 0u);
    r->callback = Ball_OnSlapContact;
  }
  BALL_ACTION_TUNING tuning;
  Ball_GetReachTuning(actor, &tuning);
  if (SEL::seams.Anim_PlayChoiceAction) SEL::seams.Anim_PlayChoiceAction(actor, &choice, &tuning);
  if (SEL::seams.CourtEval_OnDefensiveAction) SEL::seams.CourtEval_OnDefensiveAction(actor);
}

// Counts the attempt, then either plays the reach or, when the target is too far, finishes the old
// state instead. Both ways end in the same notices.
void Ball_EnterStealReach(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  BALL_STEAL_REACH_CHOICE c{};
  if (!SEL::seams.Ball_ChooseStealReach || !SEL::seams.Ball_ChooseStealReach(actor, &c)) {
    SEL::NoMove(actor);
    return;
  }
  const float now = SEL::Now();
  s->steal_attempts.count += 1;
  // The first attempt sets no wait; from the second on, the next is allowed only after the retry
  // delay. This is written before the range test, so an attempt from too far away counts too.
  s->steal_attempts.next_allowed = s->steal_attempts.count > 1 ? now + BALL_STEAL_RETRY_DELAY : now;
  bool reach = true;
  if (c.distance > BALL_STEAL_REACH_RANGE) {
    reach = false;
    // A finish that requests the reach again enters it inside this one:
    // that enter goes straight to the notices instead of finishing again.
    if (!SEL::restarting) {
      // Saved because the finish may switch the state; they stand in if it leaves no state set.
      const ANIM_STATE_DESC* self = s->desc;
      const float self_time = s->time_in_state;
      SEL::restarting = true;
      if (self && self->finish) self->finish(actor, nullptr);
      SEL::restarting = false;
      // If the finish led into a reach, a pending action or a recovery, that state is left to run
      // and is not restarted.
      const bool busy = SEL::IsReaching(actor) ||
                        (SEL::seams.MultiAnim_IsActionPending && SEL::seams.MultiAnim_IsActionPending(actor)) ||
                        (SEL::seams.Anim_IsInRecovery && SEL::seams.Anim_IsInRecovery(actor));
      if (!busy && self) {
        // The state the finish left is restarted in place without its
        // enter. Putting the reach back would keep a player who plays no
        // reach in a reach state that nothing ends, ball in hand or not.
        const ANIM_STATE_DESC* now_in = s->desc ? s->desc : self;
        const float now_time = s->desc ? s->time_in_state : self_time;
        // The exit runs on the state being restarted, while desc and the time still describe it.
        // Its enter is skipped, so the words below are reset by hand.
        if (s->desc && s->desc->exit) s->desc->exit(actor);
        s->prev_desc = now_in;
        s->prev_time_in_state = now_time;
        s->desc = now_in;
        s->time_in_state = 0.0f;
        s->move_index = -1;
      }
    }
  }
  if (reach) {
    Ball_ArmStealContact(actor, c.reach.mirrored);
    SEL::EnergyCost(actor, BALL_REACH_ENERGY_COST);
    // Cleared first because the block may still hold the previous state's data.
    BALL_REACH_WORDS* w = Anim_StateParams<BALL_REACH_WORDS>(s);
    *w = BALL_REACH_WORDS{};
    s->state_flags |= ANIM_STATE_MOVE_LOCK;
    const float r0 = c.reach.min_rate;
    // Maps rating 30 to the move's slowest rate and 100 to full speed. With a minimum of 0.8, a
    // rating of 65 gives 35 * 0.2 / 70 + 0.8 = 0.9. Nothing is clamped, so a rating of 25 gives
    // about 0.786.
    const float rate = (static_cast<float>(SEL::Rating(actor, 26)) - 30.0f) * (1.0f - r0) / (100.0f - 30.0f) + r0;
    const ANIM_CLIP* clip = c.reach.animations[c.reach.mirrored ? 1 : 0];
    // The turn is relative: the chosen heading less the current facing.
    if (clip) SEL::PlayAt(actor, clip, 0.0f, 0.0f, rate, c.reach.heading - SEL::Facing(actor));
    w->move_flags = c.reach.move_flags;
    w->contact_pending = 1;
    w->side = c.reach.mirrored ? 0 : 1;
    w->contact_time = SEL::Now();
    // Stays 0 until Ball_OnMoveEndEvent sets it, so body touches during the outward part of the
    // reach do not count.
    w->contact_flag = 0;
    w->contact_count = 0;
  }
  // From here on the code runs for reaches that were too far as well.
  if (SEL::IsUser(actor)) Rules_RecordMatchupPressure(actor);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ClearTallyDefenderWeight(actor, ball ? ball->holder : nullptr);
  if (SEL::seams.TeamAI_OnDefensiveAction) SEL::seams.TeamAI_OnDefensiveAction(actor);
}

void Ball_EnterStumble(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  Player_StopNamedScript(actor);
  const int32_t i = Ball_PickBumpDirection(BALL_STUMBLE_DIRECTIONS, 5, s->move_angle);
  const ANIM_CLIP* clip = i >= 0 ? SEL::StumbleClip(i) : nullptr;
  // Leaves before the lock is set, so a missing clip cannot hold the player in a stumble that
  // never plays.
  if (!clip) return;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_StateParams<BALL_BUMP_PARAMS>(s)->direction_code = BALL_STUMBLE_DIRECTIONS[i].code;
  GAME_BALL* ball = Ball_GetActorBall(actor);
  // Tests the clip that is still playing, so it has to come before the stumble clip starts at the
  // end.
  if (ball && (Ball_GetActorClipFlags(actor) & SEL::kRaisedClipBits) && actor->physics) {
    Ball_ReleaseFromHolder(ball, 3);
    // The ball leaves along the player's facing with some spread: a draw of 0.5 gives 335.28
    // across the floor, and another of 0.5 gives 228.6 upward.
    const float speed = 243.84f + 182.88f * SEL::RandomFloat();
    const float up = 152.4f + 152.4f * SEL::RandomFloat();
    // Turns the 16-bit facing into radians. 0x4000 becomes half of pi, so sine is 1 and the whole
    // floor speed goes along x; facing 0 sends it along z.
    const double f = static_cast<double>(SEL::Facing(actor) & 0xffff) * M_PI / 32768.0;
    const float v[4] = {speed * static_cast<float>(std::sin(f)), up, speed * static_cast<float>(std::cos(f)), 0.0f};
    Ball_SetActionVelocity(ball, v);
    if (actor->kind == ACTOR_KIND_PLAYER) Ball_NoteShotReleased(ball, actor, 0.01f, 0, 1.0f, 0.0f, 1.0f, 0);
  }
  // Playback skips ahead to the clip's stumble event; if its time is not above zero, the clip
  // starts from the beginning.
  const float at = Anim_GetEventTime(clip, SEL::kStumbleEvent);
  SEL::PlayAt(actor, clip, at > 0.0f ? at : 0.0f, 0.0f, 1.2f, 0);
}

// Bumps without the ball choose among four directions around the stored heading. With the ball
// there is a single entry, and the player is turned away from the basket.
void Ball_EnterBump(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  ANIM_STATE* s = actor->anim_state;
  BALL_BUMP_PARAMS* p = Anim_StateParams<BALL_BUMP_PARAMS>(s);
  const BALL_BUMP_DIRECTION* entries = BALL_BUMP_DIRECTIONS;
  int32_t first_clip = 0, count = 4, target = p->heading;
  if (p->with_ball) {
    // A higher strength makes the first entry likelier. With strength 0.7, a draw of 0.5 takes
    // entry 0 with clip 4 at rate 1.37; a draw of 0.8 takes entry 1 with clip 5 at rate 1.1.
    const int32_t k = SEL::RandomFloat() < p->strength ? 0 : 1;
    entries = &BALL_BUMP_WITH_BALL[k];
    first_clip = 4 + k;
    count = 1;
    // Half a turn added to the basket's angle gives the direction facing away from it.
    target = Rules_GetAngleToBasket(actor) + 0x8000;
  }
  const int32_t i = Ball_PickBumpDirection(entries, count, actor->physics->facing - target);
  const ANIM_CLIP* clip = i >= 0 ? SEL::BumpClip(first_clip + i) : nullptr;
  if (!clip) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Done after the clip check, so a bump that cannot play does not cost the player the ball.
  if (ball && ball->holder == actor && !GameMode_IsLocalVariant2()) Ball_ReleaseFromHolder(ball, 7);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  p->direction_code = entries[i].code;
  // The request is used up here, so the values still in the block do not ask for a second
  // with-ball bump.
  p->with_ball = 0;
  p->strength = -1.0f;
  Player_StopNamedScript(actor);
  SEL::PlayAt(actor, clip, 0.0f, 0.0f, entries[i].rate, target - actor->physics->facing);
  if (SEL::seams.Behavior_StartBumpRecovery) SEL::seams.Behavior_StartBumpRecovery(actor);
  if (SEL::seams.GameType_OnDeflect) SEL::seams.GameType_OnDeflect(actor);
  // The AI record's two reach radii are the collision body's.
  if (COLLISION_BODY* b = actor->body) b->capped_radius = b->radius = 2.0f * b->radius;
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags |= BALL_AI_ACTION_RUNNING;
    ai->action_timer = 550;
  }
  // Replaces the body contact callback that an earlier state, such as the steal reach, may have
  // left.
  if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor)) r->pair_callback = Anim_OnDeflectTouch;
  SEL::AppearanceCue(actor, 12);
}

// Stumble and bump share their finish and exit, so a change to either of those must suit both
// states. The enter is what sets them apart.
const ANIM_STATE_DESC BALL_STUMBLE_STATE = {0x2c000000u, Ball_EnterStumble, nullptr, Ball_FinishBumpState,
                                           Ball_ExitBumpState};
const ANIM_STATE_DESC BALL_BUMP_STATE = {0x2c000001u, Ball_EnterBump, nullptr, Ball_FinishBumpState, Ball_ExitBumpState};

// Looks for a move in order: the queued request, a finishing move, a tip found now, a loose ball
// grab. The first that takes over ends the search, and the jump is set up only for a queued or
// found tip.
void Ball_EnterReboundJump(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  BALL_TIP_SEARCH move{};
  bool have = Ball_TakeSlotRequest(actor, SEL::kTipKind, &move, static_cast<int32_t>(sizeof move)) && move.found;
  if (!have) {
    const int32_t requested = actor->controller ? actor->controller->requested_move : 0;
    // Tried before the tip search; when it starts, the player is already in another move and
    // nothing here may touch his state.
    if (requested == 99 && (SEL::seams.Ball_TryStartFinishingMove ? SEL::seams.Ball_TryStartFinishingMove(actor, 1)
                                                                     : Ball_TryStartFinishingMove(actor, 1)))
      return;
    // Wiped because a request that was taken but not marked as found may have left values in it.
    move = BALL_TIP_SEARCH{};
    have = Ball_FindReboundTip(&move, actor, 0) != 0;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (!have && ball && !ball->holder && SEL::seams.MultiAnim_TryLooseBallGrab &&
        SEL::seams.MultiAnim_TryLooseBallGrab(actor, 0, 2.0f))
      return;
    // A computer player whose best candidate meets the ball out of his
    // reach finishes the state at once.
    if (!have && !SEL::IsUser(actor) && SEL::OutOfJumpReach(move.offset)) {
      Anim_DefaultFinish(actor, nullptr);
      return;
    }
  }
  if (!have) {
    SEL::NoMove(actor);
    return;
  }
  // The parameter block still holds the words of the state before (its
  // pointers among them): the jump starts with no tip request and no
  // bumper, or the state's update would act on those bytes. A tip that
  // starts the state makes its request after this enter.
  *Anim_StateParams<BALL_TIP_WORDS>(s) = BALL_TIP_WORDS{};
  // Runs after the block is cleared, so what it may store there is not wiped. For users it depends
  // on a contest that is recent enough; the move's own flag asks for it in either case.
  if ((move.move_flags & SEL::kTipAfterBumpMove) ||
      (SEL::IsUser(actor) && SEL::ContestTime(actor) < BALL_REBOUND_CONTEST_WINDOW))
    Ball_TryTipAfterBump(actor);
  // The found move plays from the point the search chose, so that its hand
  // meets the ball when the search said; like the reaches, it holds the
  // player until it ends.
  if (move.animation) {
    SEL::PlayAt(actor, move.animation, move.start_time, BALL_REBOUND_BLEND, 1.0f, 0);
    s->state_flags |= ANIM_STATE_MOVE_LOCK;
  }
  SEL::EnergyCost(actor, BALL_REBOUND_ENERGY_COST);
  if (TEAMAI_CONTACT_RECORD* r = TeamAI_GetContactRecord(actor)) {
    // The jump hears the loose ball; a rebound held by a jumper (the ball
    // marked by his catch) is offered to the other jumpers for a tie-up
    // without the held-ball flag.
    r->flags |= TEAMAI_CONTACT_FREE_BALL;
    r->callback = Ball_OnReboundContact;
    // The record lets every joint through, because Ball_OnReboundContact does the narrowing itself
    // with the allowed joints of the tip words.
    r->catch_hands = BALL_CONTACT_EVERY_JOINT;
    r->pair_callback = SEL::TipBodyContact;
  }
  const float since = SEL::seams.Anim_GetTimeSinceSlotJump ? SEL::seams.Anim_GetTimeSinceSlotJump(actor) : 0.0f;
  // Without the slot-jump lookup the time counts as 0, so the flag alone then decides whether the
  // jump is early. The result picks the timer and is handed to the catch set-up.
  const bool early = (s->flag_word1 & SEL::kEarlyJumpFlag) && since < BALL_REBOUND_EARLY_LIMIT;
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags |= BALL_AI_ACTION_RUNNING;
    ai->action_timer = early ? 600 : 601;
  }
  const BALL_TIP_SEAMS* ts = Ball_GetTipSeams();
  if (ts->Ball_SetupCatch) ts->Ball_SetupCatch(actor, &move, early ? 1 : 0);
  if (SEL::seams.TeamAI_OnReboundJump) SEL::seams.TeamAI_OnReboundJump(actor);
  // Comes after the actor's own AI record is set, since pairing overwrites his timer. A move that
  // names the actor as his own partner is played alone.
  if (move.partner && move.partner != actor && move.partner->anim_state) SEL::StartTipPartner(actor, move);
  // Cleared for any kind of actor here, unlike in the no-move path, where only players are
  // cleared.
  s->pending_move = s->pending_move_argument = 0;
}

// Sorts the touch into a refusal, a tie-up with the jumper who holds the ball, or a catch. The
// checks run from cheap refusals to steps that change the ball, so a new refusal belongs above the
// first release.
int32_t Ball_OnReboundContact(GAME_ACTOR* actor, GAME_BALL* ball, float, int32_t, const TEAMAI_TOUCH_RECORD* touch) {
  if (!actor || !ball || !touch || !actor->anim_state) return 2;
  // The ball record keeps no hold-lock word: the refusal always applies.
  if ((ball->state == 3 && ball->shot_word) || ball->state == 9) return 2;
  if (SEL::seams.Ball_GetContestBall && SEL::seams.Ball_GetContestBall() == ball) return 2;
  const BALL_TIP_WORDS* w = SEL::TipWords(actor);
  // A touch that is turned down counts as no touch when the ball is held, and as allowed when it
  // is loose.
  const int32_t refused = ball->holder ? 2 : 1;
  if (!(SEL::JointBit(touch) & w->allowed_joints)) return refused;
  const GAME_BALL* current = Ball_GetCurrentBall();
  const RULES_STATE* rs = Rules_GetState();
  const bool defence = rs && actor->team && actor->team == rs->defence;
  // In these modes the defence may not touch at all, and the offence only while the ball is at
  // 243.84 or lower.
  if ((GameMode_IsLocalVariant2() || (current && current->state == 8)) &&
      (defence || ball->position[1] > SEL::kBallHighTouch))
    return 2;
  if (!w->grab) return refused;
  // The catch set-up of this jump planned the hands' catch.
  const bool caught = w->target_catch != 0;
  if (ball->holder) {
    if (SEL::seams.CourtEval_HasDrillOption && SEL::seams.CourtEval_HasDrillOption(0x1000000u)) return 2;
    const float now = SEL::Now();
    // The first comparison is strict, so a touch at the very moment of the pickup is refused;
    // later ones count until the window closes.
    if (!(now > ball->take_time && now - ball->take_time <= BALL_TIE_UP_PICKUP_WINDOW)) return 2;
    GAME_ACTOR* holder = Rules_GetBallHolder();
    // A tie-up needs an opponent who is himself still in the tip state, and an actor whose own
    // jump planned a catch.
    if (!holder || SEL::Category(holder) != SEL::kTipCategory || holder->team == actor->team || !caught) return 2;
    const ANIM_LAYER* l = actor->anim_player ? actor->anim_player->layer_a : nullptr;
    const float target = SEL::seams.Anim_GetTargetTime ? SEL::seams.Anim_GetTargetTime(actor) : 0.0f;
    // The hand must also be close to its planned catch moment, before or after it, since the gap
    // is taken as an absolute value.
    if (!l || std::fabs(target - l->time) > BALL_TIE_UP_TIME_GAP) return 2;
    const int32_t diff = SEL::TieUpRating(actor) - SEL::TieUpRating(holder);
    const bool actor_strong = SEL::StrongHold(actor), holder_strong = SEL::StrongHold(holder);
    // A strong hold by the holder selects a different margin, which the rating difference must
    // reach; meeting it exactly is enough.
    if (diff < (holder_strong ? BALL_TIE_UP_MARGIN_STRONG : BALL_TIE_UP_MARGIN)) return 2;
    // Past the margin there are two outcomes. If the actor has the strong hold and the holder does
    // not, he takes the ball outright and goes on to the catch below. Any other pairing becomes a
    // grab for the ball and ends here.
    if (!(actor_strong && !holder_strong)) {
      // Both grabs are cleared so that a later touch by either jumper is refused by the grab test
      // above.
      SEL::TipWords(actor)->grab = 0;
      SEL::TipWords(holder)->grab = 0;
      Ball_ReleaseFromHolder(ball, 7);
      Rules_WithdrawRebound(holder, ball);
      if (SEL::seams.MultiAnim_StartBallGrab) SEL::seams.MultiAnim_StartBallGrab(actor, ball, touch);
      Actor_StartRumble(actor, 10, -1.0f);
      return 0;
    }
    Ball_ReleaseFromHolder(ball, 7);
    Rules_WithdrawRebound(holder, ball);
  }
  // During free throws still to be shot the touch is refused. Otherwise goaltending is called and
  // the catch still goes ahead.
  if (Rules_IsInterferenceTouch(ball, actor)) {
    if (Rules_GetScoringState()->award.left > 0) return 2;
    Rules_CallGoaltending(actor, ball);
  }
  if (caught) {
    Ball_CatchByActor(actor, ball, 0);
    // Set after the catch, on the ball now held, to mark it as a jumper's rebound for the others.
    ball->flags |= SEL::kReboundMark;
  } else if (SEL::seams.Player_AllowsDirectCatch && SEL::seams.Player_AllowsDirectCatch(actor) && !ball->holder) {
    // The rules are told who has the ball before the catch itself is made.
    Rules_GiveBallToActor(ball, actor);
    Ball_CatchByActor(actor, ball, 0);
  } else if (SEL::seams.MultiAnim_StartBallGrab) {
    SEL::seams.MultiAnim_StartBallGrab(actor, ball, touch);
  }
  Actor_StartRumble(actor, 10, -1.0f);
  return 0;
}

namespace steal_enters_local {
// The reaction's play: lock, a held ball dropped out of play, the choice
// (its primary or alternative) from time 0, blended in over a third of a
// second, turned to its heading; the action words take its values.
void PlayHit(GAME_ACTOR* actor, const BALL_HIT_CHOICE& c) {
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  if (GAME_BALL* ball = Ball_GetActorBall(actor)) Ball_ReleaseFromHolder(ball, 8);
  const ANIM_CLIP* clip = c.animations[c.alternative ? 1 : 0];
  if (clip) PlayAt(actor, clip, 0.0f, 1.0f / 3.0f, 1.0f, c.heading - Facing(actor));
  // Only the action words are copied, not the whole choice. They go into the block of the state
  // that is current now, so callers have to switch states first.
  std::memcpy(Anim_StateParams<BALL_HIT_CHOICE>(actor->anim_state)->words, c.words, sizeof c.words);
}
}  // namespace steal_enters_local

// Tries a chosen reaction first, then the fallback. Kind 12 skips the choice and goes straight to
// the fallback. Returns 1 when a reaction was started, else 0.
int32_t Ball_StartHitReaction(GAME_ACTOR* actor, const BALL_HIT_RECORD* hit, int32_t kind) {
  if (!actor || !actor->anim_state) return 0;
  BALL_HIT_CHOICE c{};
  if (kind != 12 && SEL::seams.Ball_ChooseHitReaction && SEL::seams.Ball_ChooseHitReaction(actor, hit, kind, &c)) {
    const ANIM_STATE_DESC* state = kind == SEL::kHitKind24 ? SEL::seams.hit_state_kind24 : SEL::seams.hit_state;
    if (!state) return 0;
    // An actor already in the state is not switched again; the new hit simply plays over the old
    // one. A refused switch ends the attempt without trying the fallback.
    if (actor->anim_state->desc != state && !MultiAnim_SwitchAnimState(actor, state, nullptr)) return 0;
    Anim_ClearContactScratch(actor);
    SEL::PlayHit(actor, c);
    SEL::AppearanceCue(actor, 10);
    return 1;
  }
  // These four kinds have no fallback: kind 18 without a choice returns 0, while kind 16 would go
  // on.
  if (kind >= 17 && kind <= 20) return 0;
  return Ball_StartFallbackHitReaction(actor);
}

int32_t Ball_StartFallbackHitReaction(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  BALL_HIT_CHOICE c{};
  if (!SEL::seams.Ball_ChooseFallbackReaction || !SEL::seams.Ball_ChooseFallbackReaction(actor, 8, &c)) return 0;
  // A locked actor keeps his state and the reaction plays within it, so callers who want the
  // switch must drop the lock first.
  if (!(actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) && SEL::seams.hit_state) {
    uint8_t block[ANIM_STATE_PARAMS_BYTES];
    // The whole block is filled so that the new state is not handed uninitialised stack bytes.
    std::memset(block, 0x4e, sizeof block);
    MultiAnim_SwitchAnimState(actor, SEL::seams.hit_state, block);
  }
  SEL::PlayHit(actor, c);
  return 1;
}

// Returns 1 when the record is done with and 0 when it should be tried again; missing input counts
// as done.
int32_t Ball_UpdateHitReaction(GAME_ACTOR* actor, BALL_HIT_RECORD* hit) {
  if (!actor || !actor->anim_state || !hit) return 1;
  const float since = SEL::Now() - hit->time;
  int32_t kind = hit->kind;
  if (hit->recent && since < 2.0f) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && ball->state == 9) kind = hit->alternate_kind;
    if (!ball || ball->state != 4) return 0;
  }
  // Dropped before the start, because the fallback does not switch the state of a locked actor.
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Ball_StartHitReaction(actor, hit, kind);
  const int32_t k = SEL::Category(actor);
  // Without one of these two categories the record stays for another try until it is more than a
  // second old: 0 at 0.4 seconds, 1 at 1.1.
  return k == 0x3d || k == 0x3c || since > 1.0f ? 1 : 0;
}

// Goes over the user-controlled defenders and starts a contest reaction, or a bump, for those near
// enough to an opponent's action. Each test that fails skips that player and leaves his state as
// it was.
void Ball_StartUserDefenderReactions() {
  const RULES_STATE* rs = Rules_GetState();
  if (!rs || !rs->defence) return;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p->team != rs->defence || !SEL::IsUser(p) || !p->anim_state || !p->physics) continue;
    const ANIM_STATE* s = p->anim_state;
    if (SEL::Category(p) == 0x46) continue;
    // A locked player is busy with a move, except in the dribble state, whose lock is let through
    // here and dropped before the switch.
    if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && s->desc != &DRIBBLE_STATE) continue;
    GAME_ACTOR* target = SEL::seams.Behavior_GetGuardedActor ? SEL::seams.Behavior_GetGuardedActor(p) : nullptr;
    // With no assigned opponent, the nearest offensive player stands in.
    if (!target) target = Player_FindNearestOnTeam(rs->offence, nullptr, p->physics->position);
    if (!target) continue;
    // The controller is known to exist, since the user test above has read it. A set 0x100000 bit
    // skips the player; with no bits at all, a busy camera view does.
    const uint32_t assist = p->controller->assist_flags;
    if ((assist & 0x100000u) ||
        (!assist && SEL::seams.Camera_IsUserViewBusy && SEL::seams.Camera_IsUserViewBusy(p->controller->user_slot)))
      continue;
    float spot[4] = {};
    float time = 0.0f;
    if (!SEL::seams.MultiAnim_FindContestSpot || !SEL::seams.MultiAnim_FindContestSpot(target, p, spot, &time) ||
        Actor_IsHoldingBall(p))
      continue;
    // Without the lookup the kind is 0, which matches neither branch below, so nothing starts.
    const int32_t kind = SEL::seams.MultiAnim_ContestKind ? SEL::seams.MultiAnim_ContestKind(time, spot) : 0;
    const int32_t slot = p->controller->user_slot;
    if (SEL::seams.Presentation_IsUserSlotActive && SEL::seams.Presentation_IsUserSlotActive(slot, 1) &&
        SEL::seams.Presentation_IsUserSlotActive(slot, 0))
      continue;
    // Kind 2 can go either way: it becomes a bump toward the nearest opponent when a pass is
    // wanted, and otherwise falls to the contest branch with kinds 1, 3 and 4.
    if (kind == 2 && SEL::seams.Anim_WantsPassAfterContest && SEL::seams.Anim_WantsPassAfterContest(p)) {
      Ball_BumpToward(p, Player_FindNearestOnTeam(rs->offence, nullptr, p->physics->position), 0, 0);
    } else if (kind >= 1 && kind <= 4 && SEL::seams.contest_reaction_state &&
               !(SEL::seams.MultiAnim_IsContestBlocked && SEL::seams.MultiAnim_IsContestBlocked(p, 1, 4))) {
      p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      uint8_t block[ANIM_STATE_PARAMS_BYTES];
      std::memset(block, 0x4e, sizeof block);
      // The first four pointer-sized slots are zeroed over the fill and the target's address goes
      // into the first, so the new state finds either a real pointer or null there. With 8-byte
      // pointers that is 32 bytes.
      std::memset(block, 0, 4 * sizeof(void*));
      std::memcpy(block, &target, sizeof target);
      MultiAnim_SwitchAnimState(p, SEL::seams.contest_reaction_state, block);
    }
  }
}

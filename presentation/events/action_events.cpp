/*
 * Turns moments of play into director events: a poster checks the gate where it has one, gathers
 * players, distances and points into a small stack buffer and hands that on as the event's
 * payload. Repeats are held back by looking up earlier stored events or, for the backboard, by a
 * clock kept in the state. The end posters for back-downs and pump fakes read the defender's court
 * slot out of the stored start event, so the word order of start and end must change together. The
 * state also holds the shot mark and the signature intro flag, and lasts until the reset call.
 */
#include "presentation/events/action_events.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/records/player_data.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_bind.h"

namespace action_events_local {

// Both reaches are kept squared so they compare directly with Player_GetDistanceSqTo, without a
// square root.
constexpr float kPickReachSq = 209031.84375f;  // 457.2 cm
constexpr float kConeReachSq = 213.36f * 213.36f;
constexpr float kRepeatSeconds = 1.0f;
constexpr int32_t kGameClockExpiredRaise = 46;
constexpr int32_t kTipOffTalk = DIRECTOR_EVENT_POST_TIPOFF_BLABBER_TEAM1;

// With the clock at its reset value of 0, a backboard hit made with time left on the game clock
// passes as being above the last post's clock, so no separate first-hit flag is needed.
struct STATE {
  float backboard_clock;
  int32_t signature_intro_raised;
  const GAME_ACTOR* marked_shooter;
  int32_t marked;
};
STATE state{};

// Takes the event id, then the first and second payload parts, either of which may be null. The
// second part is the one a stored event gives back as part[1].
constexpr auto Post = &Presentation_PostDirectorEventParts;
constexpr auto PlayerWord = &Presentation_PlayerWord;
constexpr auto PutWord = &Presentation_PutWord;

bool Gated() { return !Presentation_ArePostersOpen(); }

// Lays the words end to end from byte 0 of the second part, so word n sits at byte 4n and whatever
// is not listed stays zero. The buffer holds 12 words and nothing checks the count; the longest
// list here, the crossover's, has 10.
void PostWords(int32_t id, std::initializer_list<uint32_t> words) {
  uint8_t b[48] = {};
  int32_t at = 0;
  for (uint32_t w : words) {
    PutWord(b, at, w);
    at += 4;
  }
  Post(id, nullptr, b);
}

// The home side's flag of an actor: his player's side bits when they read
// home or away, else his team record against the home record.
uint32_t SideFlag(const GAME_ACTOR* actor) {
  // The two side bits are bits 10 and 11 of word116: 0x400 reads as 1 and returns 1, while 0x800
  // reads as 2, names neither side and falls through to the team comparison.
  const PLAYERDATA* row = actor ? Actor_GetPlayerRow(actor) : nullptr;
  const uint32_t bits = row ? (row->word116 >> 10) & 3u : 0u;
  if (bits == 1u) return 1u;
  // A missing row also leaves bits at 0, so the row test keeps it from being taken for a home
  // player. A null actor ends up as 0 too, which is why callers test the actor first.
  if (bits == 0u && row) return 0u;
  return actor && actor->team != Player_GetTeamGameRecord(0) ? 1u : 0u;
}

// The result is still in centimetres; callers convert it with Presentation_Feet when they fill the
// payload.
float FeetToBasket(const GAME_ACTOR* actor) {
  return actor ? std::sqrt(Player_GetDistanceSqToAttackBasket(actor)) : 0.0f;
}

// The closest defender in front, else the nearest opponent within the
// cone's reach.
GAME_ACTOR* DefenderOf(const GAME_ACTOR* actor) {
  if (GAME_ACTOR* faced = Presentation_FindFacedOpponent(actor)) return faced;
  GAME_ACTOR* near = actor ? Player_FindNearestOpponent(actor, nullptr) : nullptr;
  // The faced opponent is taken at whatever distance the query gave it, but this fallback must be
  // strictly inside the reach: an opponent 213 cm away counts, one at 214 cm does not, and the
  // result is then null.
  return near && Player_GetDistanceSqTo(actor, near) < kConeReachSq ? near : nullptr;
}

// Turns a slot number from a stored event back into an actor. The slot is looked up in the record
// opposite the actor's own, so pass the attacker, not the defender.
GAME_ACTOR* OpponentInSlot(const GAME_ACTOR* actor, int32_t slot) {
  if (!actor || !actor->team) return nullptr;
  const TEAM_GAME_RECORD* other =
      actor->team == Player_GetTeamGameRecord(0) ? Player_GetTeamGameRecord(1) : Player_GetTeamGameRecord(0);
  return Player_FindBySlot(other, slot);
}

}  // namespace action_events_local

namespace AEL = action_events_local;

void Presentation_ResetActionPosters() { AEL::state = {}; }

void Presentation_PostInjuryEvent(GAME_ACTOR* actor, int32_t value) {
  if (AEL::Gated()) return;
  uint32_t a[2] = {AEL::PlayerWord(actor), static_cast<uint32_t>(value)};
  AEL::Post(DIRECTOR_EVENT_INJURY, a, nullptr);
}
void Presentation_PostInjuryFocusStartEvent(GAME_ACTOR* actor) {
  AEL::PostWords(DIRECTOR_EVENT_INJURY_FOCUS_START, {AEL::PlayerWord(actor)});
}
void Presentation_PostInjuryDoctorReportEvent(int32_t value) {
  AEL::PostWords(DIRECTOR_EVENT_INJURY_DOCTOR_REPORT, {static_cast<uint32_t>(value)});
}
void Presentation_PostInjuryAnimationEndedEvent() { AEL::PostWords(DIRECTOR_EVENT_INJURY_ANIMATION_ENDED, {}); }

void Presentation_PostTimeoutEndedEvent() {
  if (!AEL::Gated()) AEL::PostWords(DIRECTOR_EVENT_TIMEOUT_ENDED, {});
}
void Presentation_PostJumpBallSetupEvent() {
  if (!AEL::Gated()) AEL::PostWords(DIRECTOR_EVENT_JUMP_BALL_SETUP, {});
}
void Presentation_PostFreeThrowPlayerWarpEvent() {
  if (!AEL::Gated()) AEL::PostWords(DIRECTOR_EVENT_FREE_THROW_PLAYER_WARP, {});
}
void Presentation_PostShooterJumpEvent() {
  if (!AEL::Gated()) AEL::PostWords(DIRECTOR_EVENT_SHOOTER_JUMP, {});
}

void Presentation_PostJumpBallOverEvent() {
  if (AEL::Gated()) return;
  const RULES_STATE* rules = Rules_GetState();
  // Raised before the post below, because a posted event becomes the newest one and the talk would
  // then be handed the jump ball's end instead of what came before it.
  if (rules && rules->period == 1) ScriptBind_RaiseEventForNode(AEL::kTipOffTalk, Replay_GetNewestEvent());
  AEL::PostWords(DIRECTOR_EVENT_JUMP_BALL_OVER, {});
}

void Presentation_PostInboundEvent(GAME_ACTOR* inbounder, GAME_ACTOR* receiver) {
  if (!AEL::Gated()) AEL::PostWords(DIRECTOR_EVENT_INBOUND, {AEL::PlayerWord(inbounder), AEL::PlayerWord(receiver)});
}

void Presentation_PostQuarterStartEvent(int32_t value) {
  if (AEL::Gated()) return;
  AEL::PostWords(DIRECTOR_EVENT_QUARTER_START, {static_cast<uint32_t>(value)});
  const RULES_STATE* rules = Rules_GetState();
  // The side is 0 when record 0 has the ball and 1 otherwise; without a rules state it is 0. It is
  // posted after the quarter start, so the new possession follows that event.
  Presentation_PostChangeOfPossessionEvent(rules && rules->offence != Player_GetTeamGameRecord(0) ? 1 : 0);
}

void Presentation_PostDoubleTeamEvent(GAME_ACTOR* handler, GAME_ACTOR* defender1, GAME_ACTOR* defender2) {
  if (AEL::Gated()) return;
  const DIRECTOR_EVENT* last = Replay_FindEvent(DIRECTOR_EVENT_DOUBLE_TEAM);
  if (last && Replay_GetEventClock() - last->game_time <= AEL::kRepeatSeconds) return;
  AEL::PostWords(DIRECTOR_EVENT_DOUBLE_TEAM,
                 {AEL::PlayerWord(handler), AEL::PlayerWord(defender1), AEL::PlayerWord(defender2)});
}

void Presentation_PostPickCollisionEvent(GAME_ACTOR* screener, GAME_ACTOR* defender, int32_t contact_kind) {
  if (AEL::Gated() || !screener) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !ball->holder || !Rules_IsOnCourtPlayer(ball->holder)) return;
  // The distance runs from the ball holder to the screener, so contact at a screen far from the
  // ball is ignored. The negated comparison also drops a distance that is not a number.
  if (!(Player_GetDistanceSqTo(ball->holder, screener) < AEL::kPickReachSq)) return;
  const uint32_t kind = contact_kind == 0 ? 2u : contact_kind == 1 ? 1u : 0u;
  AEL::PostWords(DIRECTOR_EVENT_PICK_COLLISION, {AEL::PlayerWord(screener), AEL::PlayerWord(defender), kind});
}

void Presentation_PostBhbangedIntoDefEvent(GAME_ACTOR* handler, GAME_ACTOR* defender, int32_t value) {
  if (AEL::Gated()) return;
  AEL::PostWords(DIRECTOR_EVENT_BHBANGED_INTO_DEF,
                 {AEL::PlayerWord(handler), AEL::PlayerWord(defender), 0u, static_cast<uint32_t>(value)});
}

void Presentation_PostBallHitRimEvent(const float point[4]) {
  if (AEL::Gated() || !point) return;
  const DIRECTOR_EVENT* last = Replay_FindEvent(DIRECTOR_EVENT_BALL_HIT_RIM);
  // The stored event itself is the memory here, so no state is needed. With the last hit at 50.0
  // s, one at 50.9 s is dropped and one at 51.0 s is posted.
  if (last && last->elapsed_time > Replay_GetElapsedTime() - AEL::kRepeatSeconds) return;
  uint8_t b[16] = {};
  Presentation_PutPointBlock(b, 0, point);
  AEL::Post(DIRECTOR_EVENT_BALL_HIT_RIM, nullptr, b);
}

void Presentation_PostBallHitBackboardEvent(const float point[4]) {
  if (AEL::Gated() || !point) return;
  const float clock = Rules_GetGameClock();
  // The game clock counts down. After a post at 120.0, a hit at 119.5 is dropped and one at 118.9
  // is posted; a hit at 121.0 also passes, since the clock has been set up again in between.
  if (!(clock < AEL::state.backboard_clock - AEL::kRepeatSeconds || clock > AEL::state.backboard_clock)) return;
  // Stored only when a hit is posted, so a run of quick bounces is timed from the last posted one
  // and cannot keep pushing the next post away.
  AEL::state.backboard_clock = clock;
  uint8_t b[16] = {};
  Presentation_PutPointBlock(b, 0, point);
  AEL::Post(DIRECTOR_EVENT_BALL_HIT_BACKBOARD, nullptr, b);
}

void Presentation_PostBackDownStartEvent(GAME_ACTOR* handler, GAME_ACTOR* defender) {
  if (AEL::Gated()) return;
  const float apart = handler && defender ? Player_GetDistanceTo(handler, defender) : 0.0f;
  // The slot is word 3, byte 12, where the back-down's end reads it; moving a word here breaks
  // that lookup.
  AEL::PostWords(DIRECTOR_EVENT_BACK_DOWN_START,
                 {AEL::PlayerWord(handler), Presentation_Feet(AEL::FeetToBasket(handler)), Presentation_Feet(apart),
                  static_cast<uint32_t>(defender ? Actor_GetCourtSlot(defender) : 0)});
}

void Presentation_PostBackdownEndEvent(GAME_ACTOR* handler) {
  if (AEL::Gated() || !handler) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder != handler) return;
  const DIRECTOR_EVENT* start = Replay_FindEventInPossession(DIRECTOR_EVENT_BACK_DOWN_START);
  if (!start) return;
  // The start event names the defender by slot, so the end reports the same opponent even if
  // another is nearer by now. Both distances are measured afresh.
  const int32_t slot = static_cast<int32_t>(Presentation_GetWord(start->part[1], 12));
  GAME_ACTOR* defender = AEL::OpponentInSlot(handler, slot);
  const float apart = defender ? Player_GetDistanceTo(handler, defender) : 0.0f;
  AEL::PostWords(DIRECTOR_EVENT_BACKDOWN_END,
                 {AEL::PlayerWord(handler), AEL::PlayerWord(defender), Presentation_Feet(AEL::FeetToBasket(handler)),
                  Presentation_Feet(apart), static_cast<uint32_t>(slot)});
}

void Presentation_PostPumpFakeEvent(GAME_ACTOR* faker) {
  if (AEL::Gated()) return;
  GAME_ACTOR* defender = AEL::DefenderOf(faker);
  // Leaving here stores no event, so this fake gives the pump fake's end nothing to find.
  if (!defender) return;
  // The defender's slot is word 4, byte 16, which the pump fake's end reads back.
  AEL::PostWords(DIRECTOR_EVENT_PUMP_FAKE,
                 {AEL::PlayerWord(faker), AEL::PlayerWord(defender),
                  Presentation_Feet(Player_GetDistanceTo(faker, defender)), Presentation_Feet(AEL::FeetToBasket(faker)),
                  static_cast<uint32_t>(Actor_GetCourtSlot(defender)), 0u});
}

void Presentation_PostPumpFakeEndEvent(GAME_ACTOR* faker) {
  // There is no gate test here, but the poster still depends on the gated one: with no stored fake
  // in this possession it stops.
  const DIRECTOR_EVENT* fake = Replay_FindEventInPossession(DIRECTOR_EVENT_PUMP_FAKE);
  if (!fake || !faker) return;
  const int32_t slot = static_cast<int32_t>(Presentation_GetWord(fake->part[1], 16));
  GAME_ACTOR* defender = AEL::OpponentInSlot(faker, slot);
  const float apart = defender ? Player_GetDistanceTo(faker, defender) : 0.0f;
  AEL::PostWords(DIRECTOR_EVENT_PUMP_FAKE_END, {AEL::PlayerWord(faker), AEL::PlayerWord(defender),
                                                Presentation_Feet(apart), static_cast<uint32_t>(slot), 0u});
}

void Presentation_PostPlayerPickupBallEvent(GAME_ACTOR* actor, GAME_BALL* ball) {
  if (AEL::Gated()) return;
  uint8_t b[20] = {};
  AEL::PutWord(b, 0, AEL::PlayerWord(actor));
  // Stands in for the position when there is no ball, so the 16-byte block after the player word
  // is still filled.
  const float origin[4] = {};
  Presentation_PutPointBlock(b, 4, ball ? ball->position : origin);
  AEL::Post(DIRECTOR_EVENT_PLAYER_PICKUP_BALL, nullptr, b);
}

void Presentation_PostShotclockResetEvent(float seconds) {
  if (AEL::Gated()) return;
  // Fractions are cut off, so 23.9 gives 23. The test sends negative values to 0, since converting
  // a negative float to an unsigned integer is undefined.
  AEL::PostWords(DIRECTOR_EVENT_SHOTCLOCK_RESET, {seconds > 0.0f ? static_cast<uint32_t>(seconds) : 0u});
}

void Presentation_PostBallDeadEvent() {
  if (AEL::Gated()) return;
  const DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
  // Looks at the newest event alone, so a different event stored in between lets the ball go dead
  // again.
  if (newest && newest->id == DIRECTOR_EVENT_BALL_DEAD) return;
  AEL::PostWords(DIRECTOR_EVENT_BALL_DEAD, {});
}

void Presentation_PostJumpBlockStartEvent() { AEL::PostWords(DIRECTOR_EVENT_JUMP_BLOCK_START, {}); }
void Presentation_PostFreeThrowInitiatedEvent() { AEL::PostWords(DIRECTOR_EVENT_FREE_THROW_INITIATED, {}); }
void Presentation_PostDunkAnmFinishedEvent() { AEL::PostWords(DIRECTOR_EVENT_DUNK_ANM_FINISHED, {}); }

void Presentation_PostGameclockExpiredEvent() {
  AEL::PostWords(DIRECTOR_EVENT_GAMECLOCK_EXPIRED, {});
  ScriptBind_RaiseGameEvent(AEL::kGameClockExpiredRaise);
}

void Presentation_PostBallNeedsClearEvent(GAME_ACTOR* actor) {
  // Without the test a null actor would be reported as side 0.
  if (actor) AEL::PostWords(DIRECTOR_EVENT_BALL_NEEDS_CLEAR, {AEL::SideFlag(actor)});
}

void Presentation_PostAudioShotTypeEvent(GAME_ACTOR* actor, int32_t shot_type) {
  AEL::PostWords(DIRECTOR_EVENT_AUDIO_SHOT_TYPE, {AEL::PlayerWord(actor), static_cast<uint32_t>(shot_type)});
}
void Presentation_PostAudioShotFancinessEvent(GAME_ACTOR* actor, int32_t fanciness) {
  AEL::PostWords(DIRECTOR_EVENT_AUDIO_SHOT_FANCINESS, {AEL::PlayerWord(actor), static_cast<uint32_t>(fanciness)});
}

void Presentation_PostBoxOutEvent(GAME_ACTOR* actor1, GAME_ACTOR* actor2) {
  AEL::PostWords(DIRECTOR_EVENT_BOX_OUT, {AEL::PlayerWord(actor1), AEL::PlayerWord(actor2)});
}

void Presentation_PostBallSaveAttemptEvent(GAME_ACTOR* saver) {
  // Shares its layout with the save's outcome: saver at byte 0, ball block from 8, result at 24.
  // Bytes 4 to 7, the receiver's place there, stay zero.
  uint8_t b[28] = {};
  AEL::PutWord(b, 0, AEL::PlayerWord(saver));
  Presentation_PutBallBlock(b, 8);
  AEL::PutWord(b, 24, 1);
  AEL::Post(DIRECTOR_EVENT_BALL_SAVE_ATTEMPT, nullptr, b);
}

void Presentation_PostBallSaveOutcomeEvent(GAME_ACTOR* saver, GAME_ACTOR* receiver, int32_t outcome) {
  // Outcome 1 stands by itself, but 2 to 4 need both actors: outcome 3 with no receiver is sent as
  // 0, as is any number outside 1 to 4.
  uint32_t result = 0;
  if (outcome == 1) result = 1;
  else if (outcome >= 2 && outcome <= 4 && saver && receiver) result = static_cast<uint32_t>(outcome);
  uint8_t b[28] = {};
  AEL::PutWord(b, 0, AEL::PlayerWord(saver));
  AEL::PutWord(b, 4, AEL::PlayerWord(receiver));
  Presentation_PutBallBlock(b, 8);
  AEL::PutWord(b, 24, result);
  AEL::Post(DIRECTOR_EVENT_BALL_SAVE_OUTCOME, nullptr, b);
}

void Presentation_PostBallSavedFromOutOfBoundsEvent(GAME_ACTOR* actor) {
  AEL::PostWords(DIRECTOR_EVENT_BALL_SAVED_FROM_OUT_OF_BOUNDS, {AEL::PlayerWord(actor)});
}

void Presentation_PostBoxoutActionEvent(GAME_ACTOR* actor1, GAME_ACTOR* actor2, int32_t value1, int32_t value2) {
  AEL::PostWords(DIRECTOR_EVENT_BOXOUT_ACTION, {AEL::PlayerWord(actor1), AEL::PlayerWord(actor2),
                                                static_cast<uint32_t>(value1), static_cast<uint32_t>(value2)});
}

void Presentation_PostChangeDefensiveAssignmentEvent(GAME_ACTOR* defender, GAME_ACTOR* old_man, GAME_ACTOR* new_man,
                                                     int32_t value) {
  AEL::PostWords(DIRECTOR_EVENT_CHANGE_DEFENSIVE_ASSIGNMENT, {AEL::PlayerWord(defender), AEL::PlayerWord(old_man),
                                                             AEL::PlayerWord(new_man), static_cast<uint32_t>(value)});
}

void Presentation_PostFakePassEvent(GAME_ACTOR* actor) {
  if (AEL::Gated() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  AEL::PostWords(DIRECTOR_EVENT_FAKE_PASS, {AEL::PlayerWord(actor)});
}
void Presentation_PostDiveForBallEvent(GAME_ACTOR* actor) {
  if (!AEL::Gated()) AEL::PostWords(DIRECTOR_EVENT_DIVE_FOR_BALL, {AEL::PlayerWord(actor)});
}
void Presentation_PostChangeShotEvent(GAME_ACTOR* actor) {
  if (!AEL::Gated()) AEL::PostWords(DIRECTOR_EVENT_CHANGE_SHOT, {AEL::PlayerWord(actor)});
}

void Presentation_PostLooseBallEvent(int32_t post) {
  ScriptBind_RaiseGameEvent(DIRECTOR_EVENT_BALL_BOUNCED);
  if (post) AEL::PostWords(DIRECTOR_EVENT_LOOSE_BALL, {0u, 0u, 0u, 0u, 0u});
}

void Presentation_PostCrossoverSingleMoveEvent(GAME_ACTOR* handler, int32_t move_kind, int32_t value) {
  // (sub-kind, kind) by move kind 0..11; kind 3 posts nothing.
  static constexpr int32_t kPairs[12][2] = {{0, 1}, {0, 1}, {0, 2}, {-1, -1}, {3, 5}, {3, 6},
                                            {0, 4}, {4, 8}, {6, 10}, {5, 9}, {7, 11}, {8, 12}};
  // The range is tested before the table is indexed, and the negative sub-kind marks the move that
  // posts nothing.
  if (!handler || move_kind < 0 || move_kind > 11 || kPairs[move_kind][0] < 0) return;
  GAME_ACTOR* defender = AEL::DefenderOf(handler);
  if (!defender) return;
  // Angles are 16-bit with 65536 to the full turn, so the difference is wrapped to the short way
  // round: facings 65000 and 1000 give 64000, which becomes -1536, about 8.4 degrees.
  const int32_t facing =
      static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(handler) - Anim_GetActorFacing(defender)));
  // Measured from face to face: opposite facings give 0 and equal facings 180. The -1536 above
  // gives 171.56, sent as 171.
  const float degrees = std::fabs(180.0f - std::fabs(static_cast<float>(facing)) * 0.0054931640625f);
  float basket[4] = {};
  Actor_GetBasketPoint(basket, Player_GetAttackDirection(handler));
  const float h_basket = Player_GetDistanceSqToPoint(handler, basket);
  const float d_basket = Player_GetDistanceSqToPoint(defender, basket);
  // How far the actor is turned away from the basket on the floor plane, from 0 when facing it to
  // 32768 with his back to it. The absolute value is taken as an int, so -32768 does not overflow.
  const auto heading_to = [&](const GAME_ACTOR* a) {
    float p[4] = {};
    Player_GetPosition(a, p);
    const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - p[0], basket[2] - p[2]));
    return std::abs(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(a) - to)));
  };
  // Word 6 is 1 when the handler faces the basket more squarely than the defender, else 2, a tie
  // included. Word 7 is 1 when the defender is at least as near the basket; squared distances
  // order the same way as plain ones.
  AEL::PostWords(DIRECTOR_EVENT_CROSSOVER_SINGLE_MOVE,
                 {AEL::PlayerWord(handler), AEL::PlayerWord(defender),
                  Presentation_Feet(Player_GetDistanceTo(handler, defender)), static_cast<uint32_t>(degrees),
                  static_cast<uint32_t>(kPairs[move_kind][0]), static_cast<uint32_t>(kPairs[move_kind][1]),
                  heading_to(handler) >= heading_to(defender) ? 2u : 1u, d_basket <= h_basket ? 1u : 0u,
                  static_cast<uint32_t>(Actor_GetCourtSlot(defender)), static_cast<uint32_t>(value)});
}

// There is room for one mark: a second call replaces the first actor.
void Presentation_MarkShotActor(GAME_ACTOR* actor) {
  AEL::state.marked_shooter = actor;
  AEL::state.marked = 1;
}

int32_t Presentation_TakeShotMark(const GAME_ACTOR* actor) {
  // The separate flag keeps a null actor from matching the cleared pointer. Asking about the wrong
  // actor uses the mark up as well: mark one player, ask about another, and the first then gets 0.
  const int32_t marked = AEL::state.marked && AEL::state.marked_shooter == actor ? 1 : 0;
  AEL::state.marked_shooter = nullptr;
  AEL::state.marked = 0;
  return marked;
}

void Presentation_RaiseSignatureIntroOnce(GAME_ACTOR* actor) {
  // An away player or a null actor leaves the flag unset, so the first home player can still raise
  // the intro later.
  if (AEL::state.signature_intro_raised || !actor || AEL::SideFlag(actor) != 0) return;
  AEL::state.signature_intro_raised = 1;
  ScriptBind_RaiseGameEvent(DIRECTOR_EVENT_SIGNATURE_INTRO_STARTED);
}

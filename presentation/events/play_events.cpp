/*
 * Packs what the rules and shot code report into director events, and reads earlier events back to
 * fill later ones. A poster usually asks Presentation_ArePostersOpen first, writes words at fixed
 * offsets and hands them to Post or Append. A shot goes in order through its start, its shoot
 * event and the made or missed poster, which posts no outcome unless the possession holds both
 * earlier events. Shot-kind marks gather meanwhile in play_flags, the one mutable global here.
 * Offsets are a contract: a word moved in a writer must move in its readers too.
 */
#include "presentation/events/play_events.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/passes/catch_checks.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/action_events.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/possession_events.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/replay/director_events.h"
#include "presentation/teaser/teaser.h"
#include "script/bind/script_bind.h"
#include "stats/trackers/stat_trackers.h"

namespace play_events_local {

// The three reaches are 7, 6 and 3 feet in centimetres (7 * 30.48 = 213.36). They are squared
// where used, because the distance queries return squared distances.
constexpr float kConeReach = 213.36f;
constexpr float kMateReach = 182.88f;
constexpr float kBallReach = 91.44f;
constexpr int32_t kAndOneFoul = 11;
constexpr int32_t kInboundWorking = 3;
constexpr float kPassDeflectionGap = 0.07f;
// Bits 14 to 18 and bit 2; one of them set in a pass's bits is enough to mark it special.
constexpr uint32_t kSpecialPassBits = 0x7c000u | 0x4u;

// Bit n is set by Presentation_MarkShotKind(n). The word is copied into the shot outcome but not
// cleared there, so it keeps its value until the next shot start.
uint32_t play_flags = 0;

constexpr auto PlayerWord = &Presentation_PlayerWord;
constexpr auto Post = &Presentation_PostDirectorEventParts;
constexpr auto Append = &Presentation_AppendDirectorEvent;
constexpr auto PutWord = &Presentation_PutWord;
constexpr auto GetWord = &Presentation_GetWord;
constexpr auto PutBlock = &Presentation_PutPointBlock;
constexpr auto PutActorBlock = &Presentation_PutActorBlock;
constexpr auto PutBallBlock = &Presentation_PutBallBlock;

const TEAM_GAME_RECORD* Defence() {
  const RULES_STATE* r = Rules_GetState();
  return r ? r->defence : nullptr;
}

// The current possession's shoot event and shot start; both or neither.
bool FindShot(const DIRECTOR_EVENT** shoot, const DIRECTOR_EVENT** start) {
  *start = Replay_FindEventInPossession(DIRECTOR_EVENT_SHOT_INITIATED);
  *shoot = Replay_FindEventInPossession(DIRECTOR_EVENT_SHOOT);
  // Both out pointers are written even when this returns false, so callers may use them only after
  // a true result.
  return *start && *shoot;
}

// Rebuilds the outcome from the payloads Presentation_PostShootEvent and PostShotStart wrote: from
// the shoot event the shooter at 0, the distance class at 12 and the actor block at 44 (three
// floats of spot, then the direction at 56), and from the shot start the category at 4.
void PostOutcome(const DIRECTOR_EVENT* shoot, const DIRECTOR_EVENT* start, bool made, int32_t points,
                 bool without_shooter) {
  PRESENTATION_SHOT_OUTCOME o{};
  const void* s = shoot->part[1];
  o.shooter = GetWord(s, 0);
  for (int32_t i = 0; i < 3; ++i) {
    const uint32_t w = GetWord(s, 44 + 4 * i);
    // The payload word holds a float's bit pattern, so the bits are copied; a cast would convert
    // the integer's value instead.
    std::memcpy(&o.spot[i], &w, 4);
  }
  const uint32_t d = GetWord(s, 56);
  float direction;
  std::memcpy(&direction, &d, 4);
  // Drops the fraction toward zero while keeping the float type: 37.9 becomes 37.0 and -37.9
  // becomes -37.0.
  o.direction = static_cast<float>(static_cast<int32_t>(direction));
  if (made) {
    const DIRECTOR_EVENT* foul = Replay_FindEventInPossession(DIRECTOR_EVENT_FOUL);
    const bool and_one = foul && static_cast<int32_t>(GetWord(foul->part[1], 20)) == kAndOneFoul;
    // made and and_one_foul exclude each other: a basket in a possession whose foul has type 11
    // gives made 0 and and_one_foul 1. A miss leaves both at 0, so made 0 alone does not mean the
    // shot missed.
    o.made = and_one ? 0 : 1;
    o.and_one_foul = and_one ? 1 : 0;
  }
  o.category = static_cast<uint8_t>(GetWord(start->part[1], 4));
  o.distance_class = static_cast<uint8_t>(GetWord(s, 12));
  o.points = static_cast<uint8_t>(points);
  o.missed_without_shooter = !made && without_shooter ? 1 : 0;
  o.play_flags = play_flags;
  Append(DIRECTOR_EVENT_SHOT_OUTCOME, &o, nullptr);
}

// The shot category of a shot start: 7 in game state 14 (a free throw),
// else by the shooter's animation category; the move queries that tell
// dunks, lay-ups and post moves apart are not in the program.
int32_t ShotCategory(const GAME_ACTOR* shooter) {
  // Tested before the animation, so in state 14 the result is 7 whatever the shooter is doing,
  // even for a null shooter. Elsewhere a null shooter falls to the default 0.
  if (GameType_GetCurrentStateId() == 14) return 7;
  switch (shooter ? Anim_GetStateCategory(shooter) : 0) {
    case 22: return 3;
    case 23: return 4;
    case 39:
    case 0x32: return 5;
    default: return 0;
  }
}

// Callers check the gate themselves. Words not written here stay 0 from the buffer's initialiser.
void PostShotStart(GAME_ACTOR* shooter, int32_t value) {
  uint8_t b[80] = {};
  PutWord(b, 0, PlayerWord(shooter));
  PutWord(b, 4, static_cast<uint32_t>(ShotCategory(shooter)));
  PutWord(b, 24, static_cast<uint32_t>(Presentation_TakeShotMark(shooter)));
  PutWord(b, 36, Rules_GetOffenceDirection() == 1 ? 1u : 0u);
  PutWord(b, 40, static_cast<uint32_t>(value));
  PutActorBlock(b, 56, shooter);
  Post(DIRECTOR_EVENT_SHOT_INITIATED, nullptr, b);
  // Marks set before the start are dropped here, so a shot kind must be marked after its shot
  // start to reach the outcome.
  play_flags = 0;
}

// Whole seconds of shot clock, capped at its length, 0 below 1.
uint32_t ShotClockSeconds() {
  const float clock = Rules_GetShotClock();
  // Times under a second read 0 instead of being rounded up: 0.4 gives 0, 1.0 gives 1 and 13.2
  // gives 14. The cap below matters only when the clock stands above its length.
  if (clock < 1.0f) return 0;
  const float length = Rules_GetShotClockLength();
  return static_cast<uint32_t>(std::fmin(std::ceil(clock), length));
}

// The contact of an offensive foul: 2, plus 1 when the fouler faces the
// fouled player, plus 2 when the fouled player faces him (the players'
// post queries have no source).
uint32_t ContactCode(const GAME_ACTOR* fouler, const GAME_ACTOR* fouled) {
  // The result runs from 2 to 5: 2 when neither faces the other or a player is null, 5 when both
  // do.
  if (!fouler || !fouled) return 2;
  return 2u + (CourtEval_IsFacing(fouled, fouler) ? 1u : 0u) + (CourtEval_IsFacing(fouler, fouled) ? 2u : 0u);
}

// 1 when no opponent stands within 213.36 cm of the actor.
uint32_t StandsClear(const GAME_ACTOR* actor) {
  const GAME_ACTOR* near = actor ? Player_FindNearestOpponent(actor, nullptr) : nullptr;
  // A null actor or no opponent at all counts as clear, and so does an opponent at exactly the
  // reach. The test on near must come first, as it keeps the distance query from getting a null
  // actor.
  return !near || Player_GetDistanceSqTo(actor, near) >= kConeReach * kConeReach ? 1u : 0u;
}

}  // namespace play_events_local

namespace PLE = play_events_local;

int32_t Presentation_ArePostersOpen() {
  if (Presentation_IsTeaserActive()) return 0;
  // The || binds tighter than the ?:, so the whole condition picks 1 or 0: play type 3 gives 1
  // only with option 1, and other play types give 1 at once.
  return GameMode_GetPlayType() != 3 || Player_IsPlayType3Option1() ? 1 : 0;
}

void Presentation_PostShotInitiatedEvent(GAME_ACTOR* shooter, int32_t value) {
  if (Presentation_ArePostersOpen()) PLE::PostShotStart(shooter, value);
}

void Presentation_MarkShotKind(int32_t n) {
  // The range check keeps the shift defined, since shifting a 32-bit value by a negative count or
  // by 32 or more is undefined. Other n are ignored; n = 5 sets 0x20.
  if (n >= 0 && n < 32) PLE::play_flags |= 1u << n;
}
uint32_t Presentation_GetPlayFlags() { return PLE::play_flags; }

void Presentation_PostShootEvent(GAME_ACTOR* shooter) {
  if (!Presentation_ArePostersOpen()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  int32_t points = Rules_GetTwoPointValue();
  // The ball's three-point flag is tested first and so wins over state 14; with neither, the
  // two-point value stands.
  if (ball && (ball->flags & 0x400u)) points = Rules_GetThreePointValue();
  else if (GameType_GetCurrentStateId() == 14) points = Rules_GetFreeThrowValue();
  // The nearest opponent stands for the nearest actor in the shooter's
  // cone (no cone query exists); beyond 213.36 cm there is none, class 4.
  const GAME_ACTOR* near = shooter ? Player_FindNearestOpponent(shooter, nullptr) : nullptr;
  // From here on a null near means nobody is close, which also selects class 4 in word 12. An
  // opponent at exactly the reach is dropped too.
  if (near && Player_GetDistanceSqTo(shooter, near) >= PLE::kConeReach * PLE::kConeReach) near = nullptr;
  uint8_t b[80] = {};
  PLE::PutWord(b, 0, PLE::PlayerWord(shooter));
  PLE::PutWord(b, 4, PLE::PlayerWord(near));
  PLE::PutWord(b, 8, 2);  // two-handed: no hand query
  PLE::PutWord(b, 12, near ? 0u : 4u);
  const uint32_t seconds = PLE::ShotClockSeconds();
  PLE::PutWord(b, 32, seconds);
  PLE::PutWord(b, 36, static_cast<uint32_t>(points));
  PLE::PutActorBlock(b, 44, shooter);
  // Compares the rounded-up seconds with the game clock, not the raw shot clock. With 13.2 on the
  // shot clock and 13.5 on the game clock, 14 <= 13.5 fails and the word is 0.
  PLE::PutWord(b, 60, Rules_IsShotClockActive() && static_cast<float>(seconds) <= Rules_GetGameClock() ? 1u : 0u);
  // The start has to enter the history before the shoot event, because the outcome takes its
  // category from it and FindShot fails without it. Posting it here also clears play_flags, so
  // earlier marks are lost. If Presentation_PostShotInitiatedEvent already ran in this possession,
  // its start and the marks since are kept.
  if (!Replay_FindEventInPossession(DIRECTOR_EVENT_SHOT_INITIATED)) PLE::PostShotStart(shooter, 0);
  PLE::Post(DIRECTOR_EVENT_SHOOT, nullptr, b);
}

void Presentation_PostShotMadeEvents(GAME_ACTOR* shooter, int32_t points) {
  if (!Presentation_ArePostersOpen()) return;
  // The assist does not depend on the shot pair: it is posted even when FindShot then fails and no
  // made shot follows.
  if (Stats_WasLastShotAssisted()) {
    uint32_t assister = Presentation_WindowWord(Stats_GetLastAssister());
    uint32_t quick = Stats_WasLastAssistQuick() ? 1u : 0u;
    PLE::Post(DIRECTOR_EVENT_ASSIST, &assister, &quick);
  }
  const DIRECTOR_EVENT* shoot = nullptr;
  const DIRECTOR_EVENT* start = nullptr;
  if (!PLE::FindShot(&shoot, &start)) return;
  PLE::PostOutcome(shoot, start, true, points, false);
  // Word 0 is read back by Presentation_GetPossessionChangeReason, which compares the points with
  // the free-throw value to tell a free throw from a basket.
  uint32_t made[2] = {static_cast<uint32_t>(points), PLE::PlayerWord(shooter)};
  PLE::Post(DIRECTOR_EVENT_MADE_SHOT, nullptr, made);
}

void Presentation_PostShotMissedEvents(int32_t points, GAME_ACTOR* shooter) {
  if (!Presentation_ArePostersOpen()) return;
  const DIRECTOR_EVENT* shoot = nullptr;
  const DIRECTOR_EVENT* start = nullptr;
  if (!PLE::FindShot(&shoot, &start)) return;
  // The search begins at the newest shot start, so a repeated report of one miss is dropped, while
  // a second attempt with its own start in the same possession can still post its miss.
  if (Replay_FindEventAfterUntil(start, DIRECTOR_EVENT_MISSED_SHOT, DIRECTOR_EVENT_POSSESSION_INFO))
    return;  // this shot's miss is posted
  // A null shooter only sets missed_without_shooter; the shooter word of the outcome still comes
  // from the shoot event.
  PLE::PostOutcome(shoot, start, false, points, shooter == nullptr);
  PLE::Post(DIRECTOR_EVENT_MISSED_SHOT, nullptr, nullptr);
}

void Presentation_PostReboundEvent(GAME_ACTOR* rebounder) {
  if (!Presentation_ArePostersOpen()) return;
  // A null rebounder is never defensive, so it is posted as an offensive rebound with the 1 in
  // part A.
  const bool defensive = rebounder && rebounder->team == PLE::Defence();
  uint32_t a[2] = {PLE::PlayerWord(rebounder), defensive ? 0u : 1u};
  uint8_t b[52] = {};
  PLE::PutBallBlock(b, 0);
  // The opposing player nearest the ball, when he stands within reach of
  // it (the players' positions stand for their hand points).
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const float origin[4] = {};
  const float* spot = ball ? ball->position : origin;
  const TEAM_GAME_RECORD* them = rebounder && rebounder->team ? rebounder->team->opponent : nullptr;
  GAME_ACTOR* contester = them ? Player_FindNearestOnTeam(them, nullptr, spot) : nullptr;
  // Written as a negated less-than, so an opponent at exactly the reach does not contest.
  if (contester && !(Player_GetDistanceSqToPoint(contester, spot) < PLE::kBallReach * PLE::kBallReach))
    contester = nullptr;
  PLE::PutWord(b, 16, contester ? 1u : 0u);
  PLE::PutWord(b, 24, contester ? 0u : 1u);
  // What the shot's possession saw after its shot start.
  const int32_t previous = Replay_GetPossessionIndex() - 1;
  // The shot's events are looked up one possession back. In possession 0 the index is -1, the
  // lambda returns null, and the words built from it (20, 28, 32, 40 and 44) are 0.
  const auto last = [previous](int32_t id) {
    return previous >= 0 ? Replay_FindLastEventOfPossession(id, previous) : nullptr;
  };
  const DIRECTOR_EVENT* start = last(DIRECTOR_EVENT_SHOT_INITIATED);
  // Requires a strictly later time than the shot start, but lets an event through when no start
  // was found.
  const auto after_start = [start](const DIRECTOR_EVENT* e) {
    return e && (!start || e->game_time > start->game_time);
  };
  const DIRECTOR_EVENT* block = last(DIRECTOR_EVENT_BLOCK);
  // Unlike after_start, this needs a start and accepts an equal time: with the start at 30.0, a
  // block at 30.0 counts, while a loose ball at 30.0 does not.
  PLE::PutWord(b, 20, block && start && block->game_time >= start->game_time ? 1u : 0u);
  const DIRECTOR_EVENT* box_out = last(DIRECTOR_EVENT_BOX_OUT);
  // The a[0] test stops a rebounder whose word is 0 from matching an empty player word. boxed also
  // guarantees that box_out is not null for the two reads that use it.
  const bool boxed = after_start(box_out) && a[0];
  // The box-out payload names two players, at 0 and 4. Word 28 tells that the rebounder is the
  // first, word 40 that he is the second.
  PLE::PutWord(b, 28, boxed && PLE::GetWord(box_out->part[1], 0) == a[0] ? 1u : 0u);
  PLE::PutWord(b, 32, after_start(last(DIRECTOR_EVENT_LOOSE_BALL)) ? 1u : 0u);
  PLE::PutWord(b, 40, boxed && PLE::GetWord(box_out->part[1], 4) == a[0] ? 1u : 0u);
  const DIRECTOR_EVENT* tip = last(DIRECTOR_EVENT_REBOUND_TIP);
  PLE::PutWord(b, 44, after_start(tip) && a[0] && PLE::GetWord(tip->part[1], 0) == a[0] ? 1u : 0u);
  PLE::PutWord(b, 48, rebounder && Anim_GetStateCategory(rebounder) == 0x2f ? 1u : 0u);
  PLE::Post(DIRECTOR_EVENT_REBOUND, a, b);
  // {rebounder, contester, the ball's block}: the layout the rules and the
  // rebound queries read.
  uint8_t side[24] = {};
  PLE::PutWord(side, 0, a[0]);
  PLE::PutWord(side, 4, PLE::PlayerWord(contester));
  PLE::PutBallBlock(side, 8);
  // This follows the general rebound as a second event. The defensive one is what
  // Presentation_GetPossessionChangeReason looks for; the general event is not in its table.
  PLE::Post(defensive ? DIRECTOR_EVENT_DEFENSE_REBOUND : DIRECTOR_EVENT_OFFENSE_REBOUND, nullptr, side);
}

void Presentation_PostBlockEvent(GAME_ACTOR* blocker, GAME_ACTOR* shooter, int32_t value) {
  if (!Presentation_ArePostersOpen() || GameType_GetCurrentStateId() != GAME_STATE_LIVE || !blocker || !shooter)
    return;
  uint32_t a = PLE::PlayerWord(blocker);
  // Word 3 is 1 when the blocked shooter is the man the blocker was assigned to; words 2 and 4
  // stay 0.
  uint32_t b[5] = {PLE::PlayerWord(shooter), static_cast<uint32_t>(value), 0,
                   blocker->assignment == shooter ? 1u : 0u, 0};
  PLE::Post(DIRECTOR_EVENT_BLOCK, &a, b);
}

// The type decides which words are filled; those that do not apply stay 0, so a reader must check
// the type at 20 before trusting a 0 elsewhere. PostOutcome reads that same word to recognise a
// type 11 foul.
void Presentation_PostFoulEvent(int32_t type, GAME_ACTOR* actor1, GAME_ACTOR* actor2, int32_t flag, int32_t value) {
  if (!Presentation_ArePostersOpen()) return;
  uint32_t a = PLE::PlayerWord(actor1);
  uint8_t b[52] = {};
  PLE::PutWord(b, 0, PLE::PlayerWord(actor2));
  if (type == 7) PLE::PutBallBlock(b, 4);
  else PLE::PutActorBlock(b, 4, actor1);
  PLE::PutWord(b, 20, static_cast<uint32_t>(type));
  if (type == 7) PLE::PutWord(b, 24, static_cast<uint32_t>(Presentation_FindFoulSituation(actor1)));
  if (type == 17 || type == 19 || type == 25) PLE::PutWord(b, 28, PLE::ContactCode(actor1, actor2));
  if (type == 8 && actor1) {
    const GAME_ACTOR* mate = Actor_FindNearestTeammateInCone(actor1, actor1, 1);
    PLE::PutWord(b, 32, mate && Player_GetDistanceSqTo(actor1, mate) < PLE::kMateReach * PLE::kMateReach ? 1u : 0u);
  }
  if (type == 7) {
    const RULES_STATE* r = Rules_GetState();
    // A null actor has no team, so the offence stands in. The result is compared by pointer with
    // team record 0.
    const TEAM_GAME_RECORD* team = actor1 ? actor1->team : (r ? r->offence : nullptr);
    PLE::PutWord(b, 36, team != Player_GetTeamGameRecord(0) ? 1u : 0u);
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  PLE::PutWord(b, 40, !ball || !ball->holder ? 1u : 0u);
  if (type == 19) PLE::PutWord(b, 44, static_cast<uint32_t>(flag));
  // Without a value the fouled player's animation tells it (its bit 22).
  const uint32_t hand = actor2 && actor2->anim_state ? (actor2->anim_state->flag_word1 >> 22) & 1u : 0u;
  // A value of 0 means "not given" and falls back to the animation bit, so a caller cannot force a
  // 0 when that bit is set.
  PLE::PutWord(b, 48, value ? static_cast<uint32_t>(value) : hand);
  PLE::Post(DIRECTOR_EVENT_FOUL, &a, b);
  // The whistle swells the game's intensity for two seconds.
  Actor_StartFoulSwell();
  // The rules hear the whistle before play goes on, except for the fouls
  // that let it (and an offensive one with its flag).
  if (type != 11 && type != 12 && type != 25 && !(type == 19 && flag)) ScriptBind_FlushEventQueue();
}

// Works in two steps: first the newest event among eight kinds picks a table row, then animation,
// ball and older events may replace the row's value. The early returns are ordered, and the first
// that fits wins.
int32_t Presentation_FindFoulSituation(const GAME_ACTOR* actor) {
  if (!actor) return 1;
  struct ROW {
    int32_t id, value;
  };
  // Row order settles ties, because the search below replaces a row only for a strictly later
  // time: a catch and a pass both at 40.0 give the catch.
  static constexpr ROW kRows[] = {{DIRECTOR_EVENT_BALL_DEFLECTED, 6}, {DIRECTOR_EVENT_BALL_SLAPPED, 3},
                                  {DIRECTOR_EVENT_BLOCK, 4},          {DIRECTOR_EVENT_INBOUND, 2},
                                  {DIRECTOR_EVENT_BALL_CAUGHT, 1},    {DIRECTOR_EVENT_PLAYER_PICKUP_BALL, 1},
                                  {DIRECTOR_EVENT_PASS, 2},           {DIRECTOR_EVENT_SHOOT, 0}};
  int32_t row = 1;  // the slap's row when no row has an event
  float newest = 0.0f;
  for (int32_t i = 0; i < 8; ++i) {
    const DIRECTOR_EVENT* e = Replay_FindEventInPossession(kRows[i].id);
    // newest starts at 0, so an event stamped 0.0 is never chosen.
    if (e && e->game_time > newest) {
      newest = e->game_time;
      row = i;
    }
  }
  const int32_t id = kRows[row].id;
  const int32_t category = Anim_GetStateCategory(actor);
  const DIRECTOR_EVENT* catch_event = Replay_FindEventInPossession(DIRECTOR_EVENT_BALL_CAUGHT);
  // An inbound as the newest event can also give 7, provided the possession holds a catch.
  if ((id == DIRECTOR_EVENT_BALL_CAUGHT || id == DIRECTOR_EVENT_INBOUND) && catch_event && category == 0x11) return 7;
  if (id == DIRECTOR_EVENT_PLAYER_PICKUP_BALL && Replay_FindEventInPossession(DIRECTOR_EVENT_PLAYER_PICKUP_BALL) &&
      category == 0x22)
    return 8;
  const DIRECTOR_EVENT* pass = Replay_FindEventInPossession(DIRECTOR_EVENT_PASS);
  // Word 0 of the catch is the catcher and word 36 of the pass its receiver, as the two posters
  // wrote them. When they match, the inbound goes on to its table value 2.
  if (id == DIRECTOR_EVENT_INBOUND &&
      (!pass || PLE::GetWord(catch_event ? catch_event->part[1] : nullptr, 0) != PLE::GetWord(pass->part[1], 36)))
    return 1;
  if (kRows[row].value == 6) {
    const DIRECTOR_EVENT* newer = Replay_FindEventInPossession(DIRECTOR_EVENT_BALL_DEFLECTED);
    const DIRECTOR_EVENT* older = newer ? Replay_FindOlderEventInPossession(newer, DIRECTOR_EVENT_BALL_DEFLECTED) : nullptr;
    // Two deflections since the pass give 3. With the pass at 50.0 and deflections at 50.5 and
    // 51.0, the older one is after the pass; had it been at 49.0, the team test below would decide
    // between 5 and 6.
    if (older && (!pass || older->game_time > pass->game_time)) return 3;
    const RULES_STATE* r = Rules_GetState();
    return r && actor->team == r->offence ? 5 : 6;
  }
  // Covers both the catch and the pick-up rows. The 1 stands only while the actor still holds the
  // current ball and is in neither animation category 0x14 nor 0x15.
  if (kRows[row].value == 1) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (!ball || ball->holder != actor || category == 0x14 || category == 0x15) return 3;
  }
  return kRows[row].value;
}

void Presentation_PostTurnoverEvent(GAME_ACTOR* actor, int32_t kind) {
  if (!Presentation_ArePostersOpen()) return;
  uint32_t b[2] = {PLE::PlayerWord(actor), static_cast<uint32_t>(kind)};
  PLE::Post(DIRECTOR_EVENT_TURNOVER, nullptr, b);
}

void Presentation_PostBallDeflectedEvent(GAME_ACTOR* actor) {
  if (!Presentation_ArePostersOpen() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  // The clock runs down, so the period's opening is its highest values: in a period of 720 s
  // nothing is posted above 715.0, and exactly 715.0 posts.
  if (Rules_GetGameClock() > Rules_GetPeriodLength() - 5.0f) return;
  uint32_t b = PLE::PlayerWord(actor);
  PLE::Post(DIRECTOR_EVENT_BALL_DEFLECTED, nullptr, &b);
}

void Presentation_PostBallSlappedEvent(GAME_ACTOR* slapper, GAME_ACTOR* handler) {
  if (!Presentation_ArePostersOpen() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  if (Rules_GetGameClock() > Rules_GetPeriodLength() - 5.0f) return;
  uint32_t b[2] = {PLE::PlayerWord(slapper), PLE::PlayerWord(handler)};
  PLE::Post(DIRECTOR_EVENT_BALL_SLAPPED, nullptr, b);
}

void Presentation_PostReboundTipEvent(GAME_ACTOR* tipper) {
  if (!Presentation_ArePostersOpen()) return;
  uint32_t b = PLE::PlayerWord(tipper);
  PLE::Post(DIRECTOR_EVENT_REBOUND_TIP, nullptr, &b);
}

void Presentation_PostShootingFoulNoShotEvent(GAME_ACTOR*, GAME_ACTOR*) {
  if (!Presentation_ArePostersOpen()) return;
  PLE::Post(DIRECTOR_EVENT_SHOOTING_FOUL_NO_SHOT, nullptr, nullptr);
}

// Does not ask the gate, open a possession or raise the free-throw script event, unlike the normal
// trip to the line. The start has the layout of Presentation_PostFreeThrowStartEvent, with 0
// awarded. FT1's shooter word is 0, so the shooter is found only in the start.
void Presentation_PostSingleFreeThrowEvents(int32_t made) {
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  uint32_t start[3] = {PLE::PlayerWord(s ? s->award.shooter : nullptr), 0, 6};
  PLE::Post(DIRECTOR_EVENT_FREE_THROW_START, nullptr, start);
  uint32_t ft[2] = {0, made == 1 ? 1u : 0u};
  PLE::Post(DIRECTOR_EVENT_FT1, ft, nullptr);
}

void Presentation_PostFreeThrowStartEvent() {
  if (!Presentation_ArePostersOpen()) return;
  // The rules finish with the whistle before the trip opens its possession.
  ScriptBind_FlushEventQueue();
  // Opening the possession before the start is posted puts the start and the throws after it into
  // the new possession.
  Presentation_PostPossessionInfoEvent();
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  const int32_t kind = s ? s->award.kind : 0;
  uint32_t b[3] = {PLE::PlayerWord(s ? s->award.shooter : nullptr), static_cast<uint32_t>(s ? s->award.awarded : 0),
                   static_cast<uint32_t>(kind >= 1 && kind <= 10 ? kind : 0)};
  PLE::Post(DIRECTOR_EVENT_FREE_THROW_START, nullptr, b);
}

void Presentation_PostFreeThrowEvent(uint32_t shooter, int32_t made) {
  const DIRECTOR_EVENT* start = Replay_FindEvent(DIRECTOR_EVENT_FREE_THROW_START);
  if (!start) return;
  int32_t id = DIRECTOR_EVENT_FT1;
  // Walks from the newest start toward the present to see which throws exist. With none the id
  // stays FT1, after FT1 it is FT2, and after FT1 and FT2 it is FT3. The id check on the FT1
  // branch keeps it from stepping back from FT3 to FT2.
  for (const DIRECTOR_EVENT* n = Replay_GetNewerEvent(start); n; n = Replay_GetNewerEvent(n)) {
    if (n->id == DIRECTOR_EVENT_FT3) return;  // the sequence is complete
    if (n->id == DIRECTOR_EVENT_FT2) id = DIRECTOR_EVENT_FT3;
    else if (n->id == DIRECTOR_EVENT_FT1 && id == DIRECTOR_EVENT_FT1) id = DIRECTOR_EVENT_FT2;
  }
  uint32_t a[2] = {shooter, made ? 1u : 0u};
  PLE::Post(id, a, nullptr);
  // Must directly follow the post, since it passes on whatever event is newest in the history, and
  // that has to be the throw.
  ScriptBind_RaiseEventForNode(DIRECTOR_EVENT_FREETHROW_SHOT, Replay_GetNewestEvent());
}

void Presentation_PostFreeThrowMadeEvent(GAME_ACTOR* shooter) {
  if (Presentation_ArePostersOpen()) Presentation_PostFreeThrowEvent(PLE::PlayerWord(shooter), 1);
}

void Presentation_PostFreeThrowMissedEvent() {
  if (!Presentation_ArePostersOpen()) return;
  const DIRECTOR_EVENT* shoot = nullptr;
  const DIRECTOR_EVENT* start = nullptr;
  if (!PLE::FindShot(&shoot, &start)) return;
  Presentation_PostFreeThrowEvent(PLE::GetWord(shoot->part[1], 0), 0);
}

void Presentation_PostPassEvent(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t kind, const float target[4],
                                int32_t bounce, int32_t lob, uint32_t bits) {
  if (!Presentation_ArePostersOpen()) return;
  const int32_t state = GameType_GetCurrentStateId();
  const RULES_STATE* r = Rules_GetState();
  const bool inbound = state == GAME_STATE_DEAD_BALL && r && r->inbound_phase == PLE::kInboundWorking;
  if (state != GAME_STATE_LIVE && !inbound) return;
  // Maps kinds 0 to 4 to the payload's codes, which are not in sequence: kind 2 gives 4 and kind 3
  // gives 3. A kind outside the table gives 0.
  static constexpr uint32_t kKindCode[5] = {1, 2, 4, 3, 6};
  uint8_t b[80] = {};
  PLE::PutActorBlock(b, 0, passer);
  const float origin[4] = {};
  PLE::PutBlock(b, 16, target ? target : origin);
  PLE::PutWord(b, 32, PLE::PlayerWord(passer));
  PLE::PutWord(b, 36, PLE::PlayerWord(receiver));
  PLE::PutWord(b, 40, kind >= 0 && kind < 5 ? kKindCode[kind] : 0u);
  PLE::PutWord(b, 44, bounce ? 1u : 0u);
  PLE::PutWord(b, 52, lob ? 1u : 0u);
  PLE::PutWord(b, 56, passer && receiver && TeamAI_CanCatch(passer, receiver) ? 1u : 0u);
  PLE::PutWord(b, 60, inbound ? 1u : 0u);
  PLE::PutWord(b, 68, PLE::StandsClear(passer));
  PLE::PutWord(b, 72, PLE::StandsClear(receiver));
  PLE::PutWord(b, 76, (bits & PLE::kSpecialPassBits) ? 1u : 0u);
  PLE::Post(DIRECTOR_EVENT_PASS, nullptr, b);
}

void Presentation_PostBallCaughtEvent(GAME_ACTOR* catcher, GAME_BALL* ball) {
  if (!Presentation_ArePostersOpen()) return;
  uint8_t b[24] = {};
  PLE::PutWord(b, 0, PLE::PlayerWord(catcher));
  const float origin[4] = {};
  PLE::PutBlock(b, 4, ball ? ball->position : origin);
  PLE::PutWord(b, 20, GameType_GetCurrentStateId() == GAME_STATE_LIVE ? 1u : 0u);
  PLE::Post(DIRECTOR_EVENT_BALL_CAUGHT, nullptr, b);
  // Tried again on later catches until a break is in the possession, because
  // Presentation_PostFastBreakEvent has conditions of its own and may post nothing. The second
  // test keeps this path to one break per possession.
  if (Replay_HasEventInPossession(DIRECTOR_EVENT_BALL_CROSS_HALF_COURT_LINE) &&
      !Replay_HasEventInPossession(DIRECTOR_EVENT_FAST_BREAK))
    Presentation_PostFastBreakEvent();
}

void Presentation_PostFastBreakEvent() {
  if (!Presentation_ArePostersOpen() || GameType_GetCurrentStateId() != GAME_STATE_LIVE || GameMode_IsLocalVariant2())
    return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !ball->holder || !Rules_IsOnCourtPlayer(ball->holder)) return;
  uint32_t b[2] = {};
  PLE::Post(DIRECTOR_EVENT_FAST_BREAK, nullptr, b);
}

void Presentation_PostPlayerWarpEvent() { PLE::Post(DIRECTOR_EVENT_PLAYER_WARP, nullptr, nullptr); }

void Presentation_PostBallClearedEvent(GAME_ACTOR* actor) {
  uint32_t b = PLE::PlayerWord(actor);
  PLE::Post(DIRECTOR_EVENT_BALL_CLEARED, nullptr, &b);
}

void Presentation_PostPressbookPhotoEvent(GAME_ACTOR* actor) {
  uint32_t b = PLE::PlayerWord(actor);
  PLE::Post(DIRECTOR_EVENT_PRESSBOOK_PHOTO, nullptr, &b);
}

void Presentation_PostStealEvent(GAME_ACTOR* stealer) {
  if (!Presentation_ArePostersOpen()) return;
  const DIRECTOR_EVENT* caught = Replay_FindEventInPossession(DIRECTOR_EVENT_BALL_CAUGHT);
  const DIRECTOR_EVENT* pass = Replay_FindEventInPossession(DIRECTOR_EVENT_PASS);
  const DIRECTOR_EVENT* deflected = Replay_FindEventInPossession(DIRECTOR_EVENT_BALL_DEFLECTED);
  uint32_t intercepted = 0;
  // With the pass at 20.00, a newest deflection at 20.05 gives 0, as the ball was touched first,
  // and one at 20.10 gives 1. With no deflection the result is 1. A catch later than the pass
  // means the pass was completed, so it stays 0.
  if (pass && (!caught || pass->game_time >= caught->game_time))
    intercepted = !deflected || deflected->game_time > pass->game_time + PLE::kPassDeflectionGap ? 1u : 0u;
  uint32_t a = PLE::PlayerWord(stealer);
  uint8_t b[20] = {};
  PLE::PutBallBlock(b, 0);
  PLE::PutWord(b, 16, intercepted);
  PLE::Post(DIRECTOR_EVENT_STEAL, &a, b);
}

void Presentation_PostTimeoutEvent(TEAM_GAME_RECORD* team, int32_t value) {
  if (!Presentation_ArePostersOpen()) return;
  // The side is told by comparing record pointers: 0 for team record 0, 1 for another record.
  uint32_t b[2] = {static_cast<uint32_t>(value), team != Player_GetTeamGameRecord(0) ? 1u : 0u};
  PLE::Post(DIRECTOR_EVENT_TIMEOUT, nullptr, b);
}

void Presentation_PostQuarterEndEvent(int32_t value) {
  if (!Presentation_ArePostersOpen()) return;
  uint32_t b = static_cast<uint32_t>(value);
  PLE::Post(DIRECTOR_EVENT_QUARTER_END, nullptr, &b);
}

void Presentation_PostQuarterEndEvent2() { Presentation_PostQuarterEndEvent(2); }

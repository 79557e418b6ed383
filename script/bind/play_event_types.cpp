/*
 * Answers script fields about fouls, free throws, passes, injuries, fast breaks, ball saves and
 * court points. Most event readers take the value's node with NodeOf, read words from its parts
 * and search older or newer events for related ones; others ignore the value and ask the current
 * rules, ball or injury state. The point readers work on the vector, direction and unit held in
 * the value itself. Tables near the end bind readers to field numbers by their order,
 * ScriptBind_FindPlayEventTypeRows picks a table by type, and ScriptBind_FillPlayEventGlobals
 * installs the calls that produce the starting values.
 */
#include "script/bind/play_event_types.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/records/player_data.h"
#include "script/bind/court_zones.h"
#include "script/bind/layer_natives.h"
#include "script/bind/event_reads.h"
#include "script/bind/shot_event_types.h"

namespace play_event_types_local {

// Event kinds as compared with Kind and passed to the searches. The three free throw kinds must
// stay consecutive, because FreeThrowsMade adds a loop index to kFreeThrow1.
enum : int32_t {
  kMade = 3,
  kShotInitiated = 6,
  kBlock = 8,
  kFoul = 11,
  kPumpFake = 13,
  kInjury = 14,
  kInbound = 21,
  kPass = 22,
  kFreeThrow1 = 23,
  kFreeThrow2 = 24,
  kFreeThrow3 = 25,
  kQuarterEnd = 26,
  kBackDownStart = 28,
  kBallCaught = 32,
  kFreeThrowStart = 35,
  kDoubleTeam = 36,
  kBangedIntoDefender = 39,
  kTimeout = 43,
  kDropStep = 47,
  kLooseBall = 51,
  kFastBreak = 56,
  kFakePass = 60,
  kCrossoverSingleMove = 70,
  kProHop = 73,
  kTurboProHop = 74,
  kBallSaveAttempt = 98,
  kBallSaveOutcome = 99,
};

// One foot is 30.48 centimetres; positions are held in centimetres and scaled by this where a
// field reports feet.
constexpr float kFeetPerCm = 0.0328084f;
// 47 feet in centimetres, half the length of a 94-foot court.
constexpr float kHalfLength = 1432.56f;
constexpr uint32_t kPlayerType = 138;

using namespace event_reads;

// -------------------------------------------------------------- fouls

int32_t FoulCode(const void* n) { return Int(Part(n, 1), 5); }

// Code 18 gives 3 whatever came before. Otherwise the answer is 1 when the older block is less
// than 3.5 seconds back: for a foul at 20.0, a block at 17.0 gives 1 and one at 16.5 gives 0, as
// the limit itself is excluded.
int32_t FoulAfterBlock(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  if (FoulCode(n) == 18) return SetInt(r, 3);
  const void* block = OlderIn(n, kBlock);
  return SetInt(r, block && Stamp(n) < Stamp(block) + 3.5f ? 1 : 0);
}
int32_t RecentFoul(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // The kind is tested first, so the stamp counts for a foul alone. Exactly 2 seconds still counts
  // as recent.
  return SetBool(r, Kind(n) == kFoul && Now() <= Stamp(n) + 2.0f);
}
int32_t SecondsSinceFoul(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // A value that holds no foul gives 0.0, the same as a foul posted this instant, so 0.0 does not
  // prove that there was one.
  return SetReal(r, Kind(n) == kFoul ? Now() - Stamp(n) : 0.0f);
}
int32_t FoulCollision(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const void* bang = OlderIn(n, kBangedIntoDefender);
  // A contact 2 seconds old or older is replaced by a null node; the field still succeeds, and
  // CollisionFlag then reports -1.
  return SetNode(r, bang && Stamp(n) - Stamp(bang) < 2.0f ? bang : nullptr);
}
int32_t FoulFlag12(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return Kind(n) == kFoul ? SetBool(r, Word(Part(n, 1), 12) != 0) : 0;
}

// Shares the codes out with ShootingFoulCode: 0 to 13 and 16 are reported here, 14, 15 and 17 to
// 26 there, and the field that does not own a code gives -1. Code 16 thus reads 16 here and -1
// there. A foul without part 1 counts as code 0 here but as -1 there.
int32_t PlainFoulCode(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return SetInt(r, -1);
  if (!Part(n, 1)) return SetInt(r, 0);
  const int32_t c = FoulCode(n);
  return SetInt(r, (c >= 0 && c <= 13) || c == 16 ? c : -1);
}
int32_t ShootingFoulCode(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  const int32_t c = n && Part(n, 1) ? FoulCode(n) : -1;
  return SetInt(r, c == 14 || c == 15 || (c >= 17 && c <= 26) ? c : -1);
}
// The return value says whether there is an answer and value carries it, so an answer of 0 stays
// distinct from none. FoulClass writes a result just when this returns 1.
int32_t FoulClassTest(const void* n, int32_t* value) {
  *value = 0;
  if (!n) return 1;
  const uint8_t* part = Part(n, 1);
  const int32_t code = FoulCode(n);
  // These codes are settled as 0. Besides 7 and 15, what gets past is 0 to 2, 4 to 6, 8 to 10, 13,
  // 14, 17 and 24, which end as 1, and negative codes, which end as 0.
  if (code > 24 || code == 3 || code == 11 || code == 12 || code == 16 || (code >= 18 && code <= 23)) return 1;
  if (code == 15) {
    // This compares the rules' present teams, not something stored with the foul, so the answer
    // can change while the node stays the same.
    const RULES_STATE* rules = Rules_GetState();
    *value = rules->defence == rules->last_defending_team ? 1 : 0;
    return 1;
  }
  if (code == 7) {
    const int32_t foul_class = Int(part, 6);
    if (!part || foul_class == 0 || foul_class == 3) return 1;
    SCRIPT_POSSESSION_STANDING standing{};
    // Without the possession's standing there is no answer. With it, the value is 1 when the home
    // offence and word 9 disagree: a home offence with word 9 zero gives 1, with word 9 set gives
    // 0.
    if (!S().possession_standing || !S().possession_standing(PossessionOf(n), &standing)) return 0;
    *value = (standing.offence_is_home == 1) != (Word(part, 9) != 0) ? 1 : 0;
    return 1;
  }
  *value = code >= 0 ? 1 : 0;
  return 1;
}
int32_t FoulClass(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  int32_t v = 0;
  return FoulClassTest(NodeOf(self), &v) ? SetInt(r, v) : 0;
}
int32_t LateFoul(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  const PLAYERDATA* fouler = Kind(n) == kFoul ? PlayerAt(Part(n, 0), 0) : nullptr;
  if (!fouler) return SetBool(r, false);
  const float clock = Rules_GetGameClock();
  // Before period 4, or with more than 120 seconds on the clock, the answer is true without a look
  // at the score.
  if (Rules_GetState()->period < 4 || clock > 120.0f) return SetBool(r, true);
  // Either of the two bits in 0xC00 puts the fouler on side 1; with both clear he is on side 0.
  const int32_t side = (fouler->word116 & 0xC00u) != 0 ? 1 : 0;
  const int32_t margin = Rules_GetScoreMargin(Player_GetTeamGameRecord(side));
  // True when the margin is not negative, or is worse than a twelfth of the clock plus 8. With 60
  // seconds left the limit is 5 + 8 = 13, so a margin of -13 gives false and -14 gives true.
  return SetBool(r, margin >= 0 || static_cast<float>(-margin) > clock * 0.083333336f + 8.0f);
}
int32_t DefencePlaysKind3Or4(const SCRIPT_VALUE*, uint8_t argument, SCRIPT_VALUE* r) {
  // The field exists for argument 0 alone. It reports the play of the team defending now, whatever
  // event the value holds.
  if (argument) return 0;
  const int32_t code = Actor_GetTeamPlayRecordWord(Rules_GetState()->defence);
  return SetBool(r, code == 3 || code == 4);
}
int32_t FoulFlag11(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // Word 11 is considered for code 19 alone; any other code gives false, not a missing field.
  return SetBool(r, n && FoulCode(n) == 19 && Word(Part(n, 1), 11) != 0);
}

int32_t FoulExtra6(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n || FoulCode(n) != 6) return 0;
  // The flag is inverted: a nonzero word 10 gives 0 and a zero one gives 1.
  return SetInt(r, 1 - (Word(Part(n, 1), 10) != 0 ? 1 : 0));
}
int32_t FoulExtra7(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n || FoulCode(n) != 7) return 0;
  // The same word decides the code 7 case in FoulClassTest, where 0 and 3 settle the answer as 0.
  return SetInt(r, Int(Part(n, 1), 6));
}

int32_t CollisionFlag(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // Three answers: -1 without a node, otherwise 1 or 0 for the flag in word 3.
  return SetInt(r, !n ? -1 : Word(Part(n, 1), 3) != 0 ? 1 : 0);
}
int32_t CollisionValue(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return n ? SetInt(r, Int(Part(n, 1), 2)) : 0;
}

// -------------------------------------------------------------- free throws

const void* TripStart(const SCRIPT_VALUE* self) {
  // The fields below search forward from the start of a trip, so a node of another kind counts as
  // no trip.
  const void* n = NodeOf(self);
  return Kind(n) == kFreeThrowStart ? n : nullptr;
}
int32_t NextFreeThrow(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = TripStart(self);
  if (!n) return 0;
  // The answer is the number of the next throw: 1 before the first is posted, 2 once the first is,
  // and 3 once the second is. It stays at 3 after the third.
  if (!NewerOf(n, kFreeThrow1)) return SetInt(r, 1);
  return SetInt(r, NewerOf(n, kFreeThrow2) ? 3 : 2);
}
int32_t FreeThrowsLeft(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  // Read from the current award, so it needs no node and does not depend on which trip the value
  // holds.
  return SetInt(r, Rules_GetScoringState()->award.left);
}
int32_t FreeThrowsMade(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = TripStart(self);
  if (!n) return SetInt(r, 0);
  const int32_t awarded = Rules_GetScoringState()->award.awarded;
  int32_t made = 0;
  // An award of 2 looks at kinds 23 and 24. The cap at 3 keeps a larger award from running on into
  // kind 26, the quarter's end.
  for (int32_t i = 0; i < awarded && i < 3; ++i)
    if (const void* ft = NewerOf(n, kFreeThrow1 + i)) made += Word(Part(ft, 0), 1) != 0 ? 1 : 0;
  return SetInt(r, made);
}
int32_t FreeThrowsAwarded(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  return SetInt(r, Rules_GetScoringState()->award.awarded);
}
int32_t LastFreeThrowMade(const SCRIPT_VALUE* self, SCRIPT_VALUE* r) {
  const void* n = TripStart(self);
  // Searched from the third throw down, so the highest-numbered one posted decides. Before the
  // first throw the field is missing, not false.
  const void* f = NewerOf(n, kFreeThrow3);
  if (!f) f = NewerOf(n, kFreeThrow2);
  if (!f) f = NewerOf(n, kFreeThrow1);
  return f ? SetBool(r, Word(Part(f, 0), 1) != 0) : 0;
}

// -------------------------------------------------------------- block, double team, injury

int32_t BallSpeed(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const GAME_BALL* b = Ball_GetCurrentBall();
  if (!b) return SetReal(r, 0.0f);
  const float* v = b->velocity;
  // The length of the velocity vector, scaled from centimetres to feet: (300, 0, 400) has length
  // 500 and gives about 16.4.
  return SetReal(r, std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) * kFeetPerCm);
}
// Serves both the block and the double team tables. Exactly 3 seconds still counts.
int32_t WithinThreeSeconds(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return SetBool(r, n && Now() <= Stamp(n) + 3.0f);
}
// This looks at the value's node; the two fields after it ask the current injury state and ignore
// the value.
int32_t InjuryPosted(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) { return SetBool(r, NodeOf(self) != nullptr); }
int32_t InjuryFlag(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) { return SetBool(r, Player_IsInjuryPending() != 0); }
int32_t InjuryKind(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) { return SetInt(r, Player_GetInjuryGroup()); }

// -------------------------------------------------------------- passes

int32_t PassLength(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const uint8_t* p = Part(NodeOf(self), 1);
  if (!NodeOf(self)) return 0;
  // Words 0 to 2 are one end of the pass and words 4 to 6 the other; word 3 between them is the
  // factor that PassStart uses.
  const float dx = Real(p, 4) - Real(p, 0), dy = Real(p, 5) - Real(p, 1), dz = Real(p, 6) - Real(p, 2);
  // The cast drops the fraction: a pass of 500 centimetres is 16.4 feet and gives 16.
  return SetInt(r, static_cast<int32_t>(std::sqrt(dx * dx + dy * dy + dz * dz) * kFeetPerCm));
}
int32_t GiveAndGo(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const void* p = OlderIn(n, kPass);
  const uint8_t* a = Part(n, 1);
  const uint8_t* b = Part(p, 1);
  // Words 8 and 9 must be swapped between the two passes: one with 8 = X and 9 = Y, then one with
  // 8 = Y and 9 = X, no more than 2 seconds apart.
  return SetBool(r, p && Word(a, 9) == Word(b, 8) && Word(a, 8) == Word(b, 9) && Stamp(n) - Stamp(p) <= 2.0f);
}
int32_t PassStart(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const uint8_t* p = Part(n, 1);
  // An unset word 15, or a pass from a possession that is not the current one, gives -1.
  if (!Word(p, 15) || PossessionOf(n) != CurrentPossession()) return SetInt(r, -1);
  // The lengthwise coordinate is multiplied by word 3, so the sign is relative to direction and
  // not to a fixed end of the court.
  const float c = Real(p, 2) * Real(p, 3);
  const float a = std::fabs(c);
  // 91.44 centimetres is 3 feet, a band on both sides of the middle line that gives 0. Beyond it,
  // 1 and 2 lie on the positive side and 3 and 4 on the negative, the higher of each pair past the
  // end line. A coordinate of -1500 with factor -1 becomes 1500 and gives 2.
  if (a < 91.44f) return SetInt(r, 0);
  if (c >= 0.0f) return SetInt(r, a <= kHalfLength ? 1 : 2);
  return SetInt(r, a <= kHalfLength ? 3 : 4);
}
int32_t PassOrigin(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  if (!Word(Part(n, 1), 15)) return SetInt(r, -1);
  int32_t steps = 0;
  // Walks back one event at a time, so the nearest event of the five kinds decides. The cap of
  // 4096 steps bounds the walk on a long chain.
  for (const void* e = OlderLink(n); e && steps < 4096; e = OlderLink(e), ++steps) switch (Kind(e)) {
      case kMade: return SetInt(r, 0);
      case kQuarterEnd: return SetInt(r, 1);
      case kFoul: return SetInt(r, 2);
      case kTimeout: return SetInt(r, 3);
      case kInbound: return SetInt(r, 4);
      default: break;
    }
  // Nothing is written here, so the field is missing; a stored 0 means a made basket instead.
  return 0;
}
int32_t PassOutOfDoubleTeam(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const void* d = OlderIn(n, kDoubleTeam);
  // The double team must be less than 1.5 seconds older than the pass; exactly 1.5 gives false.
  return SetBool(r, d && Stamp(n) < Stamp(d) + 1.5f);
}

// -------------------------------------------------------------- record event, catches, breaks

int32_t RecordMoves(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // A value without a node falls back to the newest event, so the move fields can still search
  // from there.
  return SetNode(r, n ? n : NewestNode());
}
int32_t LatestMove(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  static constexpr int32_t kMoves[] = {kCrossoverSingleMove, kBackDownStart, kDropStep, kFakePass,
                                       kProHop,              kTurboProHop,   kPumpFake};
  const void* best = nullptr;
  // Takes the newest event of each kind before this node and keeps the latest stamp. The
  // comparison is strict, so on equal stamps the kind listed first wins.
  for (int32_t k : kMoves)
    if (const void* m = OlderOf(n, k); m && (!best || Stamp(m) > Stamp(best))) best = m;
  return best ? SetNode(r, best) : 0;
}
int32_t LatestShot(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  // Without an older shot the field is missing; no null node is stored.
  const void* shot = OlderOf(NodeOf(self), kShotInitiated);
  return shot ? SetNode(r, shot) : 0;
}
int32_t LooseBallCaught(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const uint8_t* p = Part(n, 1);
  const void* loose = OlderIn(n, kLooseBall);
  const void* caught = OlderIn(n, kBallCaught);
  const float at[4] = {Real(p, 1), Real(p, 2), Real(p, 3), 1.0f};
  // The loose ball must be newer than the last catch, so a ball already caught since gives false,
  // and so does having no earlier catch at all. The position test gets 60.96 centimetres, which is
  // 2 feet.
  return SetBool(r, loose && Word(p, 5) && Player_IsInsideCourt(at, 60.96f) && caught && Stamp(loose) > Stamp(caught));
}

// Word 0 must exceed word 1, and word 1 may be at most 2: 3 against 2 passes, while 4 against 3
// fails in spite of the extra player.
bool Advantage(const void* n) {
  const uint8_t* p = Part(n, 1);
  const int32_t a = Int(p, 0), d = Int(p, 1);
  return n && a != 0 && d < a && d <= 2;
}
int32_t BreakAdvantage(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  return SetBool(r, Advantage(NodeOf(self)));
}
int32_t RecentAdvantage(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  const void* f = Newest(kFastBreak);
  // Just the newest break is tested. If it had no advantage the answer is false, even when an
  // older one within 3.5 seconds did.
  return SetBool(r, Advantage(f) && Now() - Stamp(f) < 3.5f);
}
int32_t SecondsSinceAdvantage(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  int32_t steps = 0;
  // Unlike RecentAdvantage, this passes over breaks without an advantage until it finds one that
  // had it, for at most 4096 steps.
  for (const void* f = Newest(kFastBreak); f && steps < 4096; f = OlderOf(f, kFastBreak), ++steps)
    if (Advantage(f)) return SetReal(r, Now() - Stamp(f));
  // With no such break the largest float is stored, so a rule asking for fewer than some number of
  // seconds fails without a special case.
  return SetReal(r, FLT_MAX);
}

// -------------------------------------------------------------- ball saves, milestones

template <int32_t W>
int32_t SavePlayer(const SCRIPT_VALUE* self, SCRIPT_VALUE* r) {
  // W is the word of part 1 that names the player; the table uses 0 and 1. The field is missing
  // when no player is found.
  const PLAYERDATA* p = PlayerAt(Part(NodeOf(self), 1), W);
  return p ? Script_SetObjectValue(r, p, 0) : 0;
}
int32_t SaveOutcome(const SCRIPT_VALUE* self, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // BallSave clears this word on an attempt that has no recent outcome, so such an attempt reads
  // as 0.
  return n ? SetInt(r, Int(Part(n, 1), 6)) : 0;
}
template <bool ROW>
int32_t MilestoneWord(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const uint32_t w = Word(Part(n, 1), 1);
  // One word carries two numbers, the upper 16 bits and the lower 16: 0x00030007 gives 3 for ROW
  // and 7 otherwise.
  return SetInt(r, static_cast<int32_t>(ROW ? w >> 16 : w & 0xffffu));
}

// -------------------------------------------------------------- court points

void PointOf(const SCRIPT_VALUE* v, float out[4]) {
  // Copies all four floats, so the readers below can change their point without touching the
  // value.
  std::memcpy(out, v->value.vector, 16);
}
int32_t StorePoint(SCRIPT_VALUE* r, const float p[4], int32_t direction, uint32_t unit) {
  if (!r) return 0;
  // The fourth component and the unit are written after the setter, so whatever it leaves there is
  // replaced.
  Script_SetOwnedVectorValue(r, p, direction, 0);
  r->value.vector[3] = p[3];
  r->extra = unit;
  return 1;
}
int32_t PointUnchanged(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  return StorePoint(r, p, self->direction, self->extra);
}
int32_t PointAbsolute(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  // All four components lose their sign, but the direction is handed on unchanged.
  for (float& c : p) c = std::fabs(c);
  return StorePoint(r, p, self->direction, self->extra);
}
int32_t PointAttackFrame(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  const float d = static_cast<float>(self->direction);
  // The two floor axes turn with the direction while the height stays. With direction -1, (100, 0,
  // -500) becomes (100, 0, 500); with direction 1 it becomes (-100, 0, -500).
  p[0] *= -d;
  p[2] *= d;
  return StorePoint(r, p, self->direction, self->extra);
}
int32_t PointInFeet(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  // Expects centimetres and does not look at the unit held in the value. The fourth component is
  // not a length and is left alone.
  for (int32_t i = 0; i < 3; ++i) p[i] *= kFeetPerCm;
  return StorePoint(r, p, self->direction, SCRIPT_POINT_FEET);
}
int32_t PointInCentimetres(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  // Nothing is converted; the coordinates are handed on and marked as centimetres, which UnitsRow
  // relies on to choose its constants.
  return StorePoint(r, p, self->direction, SCRIPT_POINT_CENTIMETRES);
}
int32_t PointZone(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  return SetInt(r, ScriptBind_ClassifyCourtPoint(p));
}
int32_t PointOutsideFrontCourt(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  return SetBool(r, ScriptBind_IsPointOutsideFrontCourt(p) != 0);
}
int32_t PointInPaint(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  // The sign of the sideways coordinate and the height are dropped, so left and right give the
  // same answer and a point in the air counts as the floor below it.
  p[0] = std::fabs(p[0]);
  p[1] = 0.0f;
  return SetBool(r, ScriptBind_IsPointInPaint(p) != 0);
}
template <int32_t K>
int32_t UnitsRow(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!self) return 0;
  float p[4];
  PointOf(self, p);
  // Any unit other than centimetres is taken as feet.
  const bool cm = self->extra == SCRIPT_POINT_CENTIMETRES;
  float v;
  if constexpr (K < 3) {
    v = p[K];
  } else if constexpr (K == 3) {
    // The distance to the end line on the positive side: a point at 20 feet gives 27.
    v = (cm ? kHalfLength : 47.000004f) - p[2];
  } else {
    const float dz = p[2] - (cm ? 1274.445f : 41.8125f);
    v = std::sqrt(p[0] * p[0] + dz * dz);
  }
  // The fraction is cut toward zero, so 5.9 gives 5 and -3.7 gives -3.
  return SetInt(r, static_cast<int32_t>(v));
}

// -------------------------------------------------------------- globals

// Of the record's possession: its own node when of the kind, else the
// possession's newest of the kind; null without a node.
const void* OfPossession(const SCRIPT_EVENT* record, int32_t kind) {
  return record ? ScriptBind_FindRecordEvent(record->node, kind) : nullptr;
}
// NEEDED decides what a missing event means: true makes the call fail without writing, false
// stores a null node that the fields must then handle.
template <int32_t KIND, bool NEEDED>
int32_t PossessionEvent(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  const void* n = OfPossession(record, KIND);
  if (NEEDED && !n) return 0;
  return SetNode(r, n);
}
int32_t FreeThrowTrip(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  // Without a node in the record the search starts from the newest event. A node that is itself a
  // trip's start is used as it stands.
  const void* n = record && record->node ? record->node : NewestNode();
  if (!n) return 0;
  return SetNode(r, Kind(n) == kFreeThrowStart ? n : OlderOf(n, kFreeThrowStart));
}
int32_t OlderInjury(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  // There is no fallback to the newest event here: a record without a node gives a null node.
  return SetNode(r, record && record->node ? OlderOf(record->node, kInjury) : nullptr);
}
int32_t EmptyValue(const SCRIPT_EVENT*, uint8_t, SCRIPT_VALUE* r) { return r ? Script_SetValueType(r, 0) : 0; }
int32_t RecordNode(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  return SetNode(r, record ? record->node : nullptr);
}
int32_t BallPoint(const SCRIPT_EVENT*, uint8_t, SCRIPT_VALUE* r) {
  const GAME_BALL* b = Ball_GetCurrentBall();
  // The current offence's direction travels with the point, and PointAttackFrame later uses it. A
  // null result makes StorePoint return 0, so the write below is not reached.
  if (!b || !StorePoint(r, b->position, Rules_GetOffenceDirection(), SCRIPT_POINT_CENTIMETRES)) return 0;
  // StorePoint copied the ball's own fourth component; it is replaced by 1.
  r->value.vector[3] = 1.0f;
  return 1;
}
int32_t BallSave(const SCRIPT_EVENT*, SCRIPT_VALUE* r) {
  const float now = Now();
  const void* attempt = Newest(kBallSaveAttempt);
  const void* outcome = Newest(kBallSaveOutcome);
  // Attempt and outcome age separately, and either is dropped once it is more than 3 seconds old.
  if (attempt && now - Stamp(attempt) > 3.0f) attempt = nullptr;
  if (outcome && now - Stamp(outcome) > 3.0f) outcome = nullptr;
  // An outcome counts just together with a recent attempt; on its own it falls through to the null
  // node.
  if (attempt && outcome) return SetNode(r, outcome);
  if (attempt) {
    // Bytes 24 to 27 are the 32-bit word of index 6 that SaveOutcome reads, so an attempt still
    // without an outcome reports 0. The write goes to the event's part itself, so this read
    // changes the event.
    if (uint8_t* p = Part(attempt, 1)) std::memset(p + 24, 0, 4);
    return SetNode(r, attempt);
  }
  return SetNode(r, nullptr);
}

// -------------------------------------------------------------- tables

constexpr auto A = &ArgRow;
// A builds rows for readers that take the argument byte, O for readers without it; the function's
// signature decides which one fits.
constexpr auto O = &ObjRow;
// Closes the tables below. The array sizes include it, so adding a field means raising the size by
// one and keeping this row last.
constexpr SCRIPT_FIELD_ROW kEnd = {};

// A row's position is its field number and its first argument the type of the result, so
// reordering rows changes what scripts read. The same holds for the tables below.
const std::array<SCRIPT_FIELD_ROW, 8> kFoulRows = {
    A(SCRIPT_TYPE_FOUL_TYPE, &Facet), A(SCRIPT_TYPE_FOUL_EXTRA, &Facet), A(1, &FoulAfterBlock),
    A(1, &RecentFoul),                   A(0, &SecondsSinceFoul),              A(SCRIPT_TYPE_COLLISION, &FoulCollision),
    A(1, &FoulFlag12),                   kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 7> kFoulTypeRows = {
    A(1, &PlainFoulCode), A(1, &ShootingFoulCode),     A(1, &FoulClass), A(1, &LateFoul),
    A(1, &DefencePlaysKind3Or4), A(1, &FoulFlag11), kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 3> kFoulExtraRows = {A(1, &FoulExtra6), A(1, &FoulExtra7), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kCollisionRows = {A(1, &CollisionFlag), A(1, &CollisionValue), kEnd};
const std::array<SCRIPT_FIELD_ROW, 6> kFreeThrowRows = {
    A(1, &NextFreeThrow), A(1, &FreeThrowsLeft), A(1, &FreeThrowsMade), A(1, &FreeThrowsAwarded),
    O(1, &LastFreeThrowMade), kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 3> kBlockRows = {A(0, &BallSpeed), A(1, &WithinThreeSeconds), kEnd};
const std::array<SCRIPT_FIELD_ROW, 2> kDoubleTeamRows = {A(1, &WithinThreeSeconds), kEnd};
const std::array<SCRIPT_FIELD_ROW, 4> kInjuryRows = {A(1, &InjuryPosted), A(1, &InjuryFlag), A(1, &InjuryKind), kEnd};
const std::array<SCRIPT_FIELD_ROW, 2> kLooseBallRows = {A(SCRIPT_TYPE_EVENT_LEAD_IN, &Facet), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kPassRows = {A(SCRIPT_TYPE_PASS_DETAILS, &Facet), A(1, &PassLength), kEnd};
const std::array<SCRIPT_FIELD_ROW, 5> kPassDetailRows = {A(1, &GiveAndGo), A(1, &PassStart), A(1, &PassOrigin),
                                                         A(1, &PassOutOfDoubleTeam), kEnd};
const std::array<SCRIPT_FIELD_ROW, 2> kRecordEventRows = {A(SCRIPT_TYPE_EVENT_MOVES, &RecordMoves), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kEventMoveRows = {A(SCRIPT_TYPE_MOVE, &LatestMove),
                                                        A(SCRIPT_TYPE_SHOT, &LatestShot), kEnd};
const std::array<SCRIPT_FIELD_ROW, 2> kCatchRows = {A(1, &LooseBallCaught), kEnd};
const std::array<SCRIPT_FIELD_ROW, 4> kFastBreakRows = {A(1, &BreakAdvantage), A(1, &RecentAdvantage),
                                                        A(0, &SecondsSinceAdvantage), kEnd};
const std::array<SCRIPT_FIELD_ROW, 4> kBallSaveRows = {O(kPlayerType, &SavePlayer<0>), O(kPlayerType, &SavePlayer<1>),
                                                       O(1, &SaveOutcome), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kMilestoneRows = {A(1, &MilestoneWord<true>), A(1, &MilestoneWord<false>), kEnd};
// First step of a chain: these rows yield court points, whose rows yield points with a unit, whose
// rows yield whole numbers.
const std::array<SCRIPT_FIELD_ROW, 4> kDirectedPointRows = {A(SCRIPT_TYPE_COURT_POINT, &PointUnchanged),
                                                            A(SCRIPT_TYPE_COURT_POINT, &PointAbsolute),
                                                            A(SCRIPT_TYPE_COURT_POINT, &PointAttackFrame), kEnd};
const std::array<SCRIPT_FIELD_ROW, 6> kCourtPointRows = {
    A(SCRIPT_TYPE_COURT_POINT_UNITS, &PointInFeet), A(SCRIPT_TYPE_COURT_POINT_UNITS, &PointInCentimetres),
    A(1, &PointZone), A(1, &PointOutsideFrontCourt), A(1, &PointInPaint), kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 6> kUnitsRows = {A(1, &UnitsRow<0>), A(1, &UnitsRow<1>), A(1, &UnitsRow<2>),
                                                    A(1, &UnitsRow<3>), A(1, &UnitsRow<4>), kEnd};

}  // namespace play_event_types_local
namespace PETL = play_event_types_local;

const SCRIPT_FIELD_ROW* ScriptBind_FindPlayEventTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_FOUL: return Script_TableRows(PETL::kFoulRows, count);
    case SCRIPT_TYPE_FOUL_TYPE: return Script_TableRows(PETL::kFoulTypeRows, count);
    case SCRIPT_TYPE_FOUL_EXTRA: return Script_TableRows(PETL::kFoulExtraRows, count);
    case SCRIPT_TYPE_COLLISION: return Script_TableRows(PETL::kCollisionRows, count);
    case SCRIPT_TYPE_FREE_THROWS: return Script_TableRows(PETL::kFreeThrowRows, count);
    case SCRIPT_TYPE_BLOCK: return Script_TableRows(PETL::kBlockRows, count);
    case SCRIPT_TYPE_DOUBLE_TEAM: return Script_TableRows(PETL::kDoubleTeamRows, count);
    case SCRIPT_TYPE_INJURY: return Script_TableRows(PETL::kInjuryRows, count);
    case SCRIPT_TYPE_LOOSE_BALL: return Script_TableRows(PETL::kLooseBallRows, count);
    case SCRIPT_TYPE_PASS: return Script_TableRows(PETL::kPassRows, count);
    case SCRIPT_TYPE_PASS_DETAILS: return Script_TableRows(PETL::kPassDetailRows, count);
    case SCRIPT_TYPE_RECORD_EVENT: return Script_TableRows(PETL::kRecordEventRows, count);
    case SCRIPT_TYPE_EVENT_MOVES: return Script_TableRows(PETL::kEventMoveRows, count);
    case SCRIPT_TYPE_CATCH: return Script_TableRows(PETL::kCatchRows, count);
    case SCRIPT_TYPE_FAST_BREAK: return Script_TableRows(PETL::kFastBreakRows, count);
    case SCRIPT_TYPE_BALL_SAVE: return Script_TableRows(PETL::kBallSaveRows, count);
    case SCRIPT_TYPE_MILESTONE: return Script_TableRows(PETL::kMilestoneRows, count);
    case SCRIPT_TYPE_DIRECTED_POINT: return Script_TableRows(PETL::kDirectedPointRows, count);
    case SCRIPT_TYPE_COURT_POINT: return Script_TableRows(PETL::kCourtPointRows, count);
    case SCRIPT_TYPE_COURT_POINT_UNITS: return Script_TableRows(PETL::kUnitsRows, count);
    default: return nullptr;
  }
}

void ScriptBind_FillPlayEventGlobals(SCRIPT_GLOBAL_CALLS* calls) {
  // Just the entries below are set; the rest of the structure keeps what it had.
  if (!calls) return;
  using namespace play_event_types_local;
  calls->type69 = &FreeThrowTrip;
  calls->type41 = &PossessionEvent<kFoul, false>;
  // The pass is the one event asked for with NEEDED true, so without a pass this call fails where
  // its neighbours store a null node.
  calls->type77 = &PossessionEvent<kPass, true>;
  calls->type70 = &PossessionEvent<kBlock, false>;
  calls->type71 = &PossessionEvent<kDoubleTeam, false>;
  calls->type57 = &OlderInjury;
  calls->type63 = &PossessionEvent<kLooseBall, false>;
  calls->type28 = &EmptyValue;
  calls->type141 = &RecordNode;
  calls->type142 = &PossessionEvent<kBallCaught, false>;
  calls->type75 = &BallPoint;
  calls->type173 = &BallSave;
}

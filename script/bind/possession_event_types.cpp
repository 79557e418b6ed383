/*
 * Answers script reads about possessions, rebounds, picks, steals, dribble moves and substitutions
 * from the recorded event nodes. ScriptBind_FindPossessionTypeRows turns a type number into a
 * table whose rows pair a result type with a handler. A handler takes the node out of the script
 * value, reads numbered words from the node's parts and writes the result; returning 0 makes the
 * read fail. ScriptBind_FillPossessionGlobals installs handlers that start from an event record
 * instead. Nothing is cached here, so an answer can change as newer events and match state come
 * in.
 */
#include "script/bind/broadcast_rows.h"
#include "script/bind/possession_event_types.h"

#include <array>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/stoppage_word.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "script/bind/director_event_types.h"
#include "script/bind/event_reads.h"
#include "script/bind/layer_natives.h"
#include "script/bind/play_event_types.h"
#include "script/bind/shot_event_types.h"
#include "stats/value/stat_value.h"

namespace possession_event_types_local {

using namespace event_reads;

// Compared with what Kind reports for a node. The starts of moves and their end events are paired
// in ScriptBind_GetMoveEnd.
enum : int32_t {
  kShotInitiated = 6,
  kFoul = 11,
  kSteal = 12,
  kPumpFake = 13,
  kSinglePlayerSubstitution = 18,
  kSubstitutionDone = 19,
  kPass = 22,
  kBackDownStart = 28,
  kDoubleTeam = 36,
  kDropStep = 47,
  kDropStepEnd = 48,
  kFakePass = 60,
  kCrossoverSingleMove = 70,
  kProHop = 73,
  kTurboProHop = 74,
  kCrossoverEnd = 82,
  kBackDownEnd = 83,
  kPumpFakeEnd = 84,
  kHopStepEnd = 85,
  kRebound = 103,
};

// The dribble moves in the order every search goes through them.
constexpr int32_t kMoves[] = {kCrossoverSingleMove, kBackDownStart, kDropStep, kFakePass,
                              kProHop,              kTurboProHop,   kPumpFake};
constexpr uint32_t kPlayerType = 138;
constexpr uint32_t kRosterPlayerType = 112;
constexpr uint32_t kTeamType = 106;

// Buckets 0..6 by the shot-clock lengths left (column 1..6).
constexpr int32_t kCloseness[7][6] = {
    {1, 2, 3, 4, 4, 5}, {2, 2, 3, 2, 4, 5}, {0, 2, 3, 2, 4, 6}, {0, 0, 2, 4, 4, 8},
    {3, 2, 3, 4, 4, 0}, {13, 9, 5, 4, 4, 0}, {0, 0, 0, 0, 0, 0},
};

// The side of a player record: away when it carries a side bit.
int32_t SideOf(const PLAYERDATA* p) { return p && (p->word116 & 0xC00u) != 0 ? 1 : 0; }
// Gives null while no side_team hook is installed, so callers test the club before using it.
const TEAMDATA* SideTeam(int32_t side) { return S().side_team ? S().side_team(side) : nullptr; }
// A starter: the team copy's starting entry at his lineup slot is he.
bool IsStarter(const TEAMDATA* team, const PLAYERDATA* p) {
  // The slot is the three bits from bit 8 of word52: 0x300 gives slot 3.
  return team && p && RosterRecord_IsStarterAt(team, p, static_cast<int32_t>((p->word52 >> 8) & 7u)) != 0;
}
// Either side's team AI record has a substitution requested.
bool SubstitutionRequested() {
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    if (t && t->control && t->control->request_count) return true;
  }
  return false;
}

// The record's node: its own, else the history's newest.
const void* RecordNode(const SCRIPT_EVENT* record) { return ScriptBind_GetRecordEvent(record ? record->node : nullptr); }

// -------------------------------------------------------------- possession state

int32_t Standing(const SCRIPT_VALUE* self, SCRIPT_POSSESSION_STANDING* out) {
  // Fails without a node or without an installed hook. The standing asked for is that of the
  // node's possession, not of the current one.
  const void* n = NodeOf(self);
  return n && S().possession_standing && S().possession_standing(PossessionOf(n), out);
}
int32_t SwingRun(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  SCRIPT_POSSESSION_STANDING s{};
  return Standing(self, &s) ? SetInt(r, s.swing_run) : 0;
}
int32_t LeadChanges(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  SCRIPT_POSSESSION_STANDING s{};
  return Standing(self, &s) ? SetInt(r, s.lead_changes) : 0;
}
int32_t SinceLeadLost(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  SCRIPT_POSSESSION_STANDING s{};
  // A lost_lead entry of exactly -1 means no such moment, and entry 0 wins when both are set. With
  // a node stamped 95.8 and entries -1 and 60, the answer is 35, the fraction dropped. With
  // neither set the read succeeds with 0.
  if (!Standing(self, &s)) return 0;
  const float x = s.lost_lead[0] != -1.0f ? s.lost_lead[0] : s.lost_lead[1];
  if (x == -1.0f) return SetInt(r, 0);
  return SetInt(r, static_cast<int32_t>(Stamp(NodeOf(self)) - x));
}
// Takes nothing from the node, so it answers for the score as it stands now. A margin of 0 is the
// same from both sides, so one side's record is enough.
int32_t Tied(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  return SetBool(r, Rules_GetScoreMargin(Player_GetTeamGameRecord(0)) == 0);
}
int32_t Closeness(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) { return SetInt(r, ScriptBind_GetClosenessBucket()); }

// -------------------------------------------------------------- rebounds, picks, steals, lead-ins

int32_t FreshRebound(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // A rebound exactly 3 seconds old still counts.
  return n ? SetBool(r, Now() - Stamp(n) <= 3.0f) : 0;
}
int32_t PickValue(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // Without a node this succeeds with -1, where most rows here fail.
  return SetInt(r, n ? Int(Part(n, 1), 2) : -1);
}
int32_t PickScreener(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const PLAYERDATA* p = PlayerAt(Part(NodeOf(self), 1), 0);
  return p ? Script_SetObjectValue(r, p, 0) : 0;
}
int32_t StealPosition(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const uint8_t* p = Part(n, 1);
  // Word 3 is held as a float like the coordinates and is cut to an integer before it goes along
  // with the vector.
  const float v[4] = {Real(p, 0), Real(p, 1), Real(p, 2), 1.0f};
  return Script_SetOwnedVectorValue(r, v, static_cast<int32_t>(Real(p, 3)), 0);
}
// Both ends are open: an event with the same stamp as t does not count, nor does one exactly span
// older.
bool Within(const void* older, float t, float span) {
  const float s = Stamp(older);
  return older && s < t && t < s + span;
}
int32_t LeadIn(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  // The tests run from strongest to weakest and the first hit decides: the event's own word 4,
  // then a crossover, a pump fake, a double team.
  if (Word(Part(n, 1), 4)) return SetInt(r, 5);
  const float t = Stamp(n);
  // A recent crossover whose word is neither 0, 1 nor 3 does not end the search. For an event at
  // 100 with such a crossover at 98 and a pump fake at 99, the answer is 4.
  if (const void* c = OlderIn(n, kCrossoverSingleMove); Within(c, t, 2.5f)) {
    const uint32_t w = Word(Part(c, 1), 4);
    if (w == 0 || w == 1) return SetInt(r, 1);
    if (w == 3) return SetInt(r, 2);
  }
  if (Within(OlderIn(n, kPumpFake), t, 2.5f)) return SetInt(r, 4);
  // The double team gets a longer span of 5 seconds and, unlike Within, may carry the same stamp
  // as the event.
  const void* d = OlderIn(n, kDoubleTeam);
  return SetInt(r, d && t < Stamp(d) + 5.0f ? 3 : 0);
}
int32_t LeadInPlain(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // Tells three cases apart: -1 without a node, 0 when word 4 is set, 1 when it is clear.
  return SetInt(r, !n ? -1 : Word(Part(n, 1), 4) ? 0 : 1);
}

// -------------------------------------------------------------- moves

int32_t CrossoverCode(const void* n) {
  if (Kind(n) != kCrossoverSingleMove) return -1;
  // Words 2 and 3 trade places, and words 5..8 go to 11..14 because MoveCode uses 5..10 for the
  // other moves. The word is unsigned, so a negative value reads as above 8 and gives -1.
  static constexpr int32_t kCodes[9] = {0, 1, 3, 2, 4, 11, 12, 13, 14};
  const uint32_t w = Word(Part(n, 1), 4);
  return w <= 8 ? kCodes[w] : -1;
}
int32_t MoveCode(const void* n) {
  switch (Kind(n)) {
    case kPumpFake: return 10;
    case kBackDownStart: return 5;
    case kDropStep: return 6;
    case kFakePass: return 7;
    case kProHop: return 8;
    case kTurboProHop: return 9;
    case kCrossoverSingleMove: return CrossoverCode(n);
    default: return -1;
  }
}
// The latest of the moves a search finds; an equal stamp keeps the earlier kind.
template <typename FIND>
const void* LatestMove(FIND find) {
  // The search is passed in, so the same ranking serves moves before a node and moves within a
  // possession. Reordering kMoves changes which kind wins a tie.
  const void* best = nullptr;
  for (int32_t k : kMoves)
    if (const void* m = find(k); m && (!best || Stamp(m) > Stamp(best))) best = m;
  return best;
}

int32_t PreviousMove(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // Each kind is searched for separately and the newest hit wins. With no earlier move the read
  // fails.
  const void* m = n ? LatestMove([n](int32_t k) { return OlderOf(n, k); }) : nullptr;
  return m ? SetNode(r, m) : 0;
}
// Shows the same event under a narrower type when its kind fits. Two kinds are accepted so that
// one type can cover both hops; the single-kind types pass their kind twice.
template <int32_t KIND, int32_t OTHER>
int32_t MoveAs(const SCRIPT_VALUE* self, uint8_t argument, SCRIPT_VALUE* r) {
  const int32_t k = Kind(NodeOf(self));
  return k == KIND || k == OTHER ? Facet(self, argument, r) : 0;
}
int32_t MoveCodeRow(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) { return SetInt(r, MoveCode(NodeOf(self))); }
int32_t SinceMoveEnded(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  // Fails until the end event is recorded, and for fake passes, which have no end kind.
  const void* end = ScriptBind_GetMoveEnd(NodeOf(self));
  return end ? SetReal(r, Now() - Stamp(end)) : 0;
}
int32_t MoveToShot(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  // Looks for the newest shot of all, not the first one after the move: a move at 30 with shots at
  // 32 and 41 gives 11. The newest node is tested itself before the search goes to older ones.
  const void* newest = NewestNode();
  const void* shot = Kind(newest) == kShotInitiated ? newest : OlderOf(newest, kShotInitiated);
  // A newest shot older than the move means none has followed yet, so the read fails. An equal
  // stamp passes and gives 0.
  if (!shot || Stamp(shot) < Stamp(n)) return 0;
  return SetReal(r, Stamp(shot) - Stamp(n));
}

// Grades a move by comparing the words of its start with those of its end event. 0 is a start that
// does not qualify, 4 the strongest result, and 1 to 3 go by the change between the two. The
// return value says only whether an end event exists; the grade goes out through value.
int32_t Effectiveness(const void* move, int32_t* value) {
  const void* end = ScriptBind_GetMoveEnd(move);
  if (!end) return 0;
  const uint8_t* sp = Part(move, 1);
  const uint8_t* ep = Part(end, 1);
  auto s = [sp](int32_t w) { return Int(sp, w); };
  auto e = [ep](int32_t w) { return Int(ep, w); };
  switch (Kind(end)) {
    case kCrossoverEnd: {
      if (!sp || s(7) == 0 || s(3) > 90 || s(2) >= 10) return *value = 0, 1;
      if (!ep || e(7) == 0) return *value = 4, 1;
      // A change in word 6 is worth 10 on top of the gain in word 3. From 40 to 65 gives 25, grade
      // 2 if y is below 5; with word 6 changed it is 35, grade 3. A negative x gives 1 whatever y
      // is.
      const int32_t x = e(3) - s(3) + (e(6) != s(6) ? 10 : 0);
      const int32_t y = e(2) - s(2);
      *value = x < 0 ? 1 : (x > 30 || y >= 5) ? 3 : 2;
      return 1;
    }
    case kBackDownEnd: {
      if (!sp || s(2) > 5) return *value = 0, 1;
      const int32_t c = s(1);
      if (c <= 1) return *value = 0, 1;
      // The start's word 1 is set against the end's word 2, so a is how much of the starting
      // amount is gone at the end.
      const int32_t a = s(1) - e(2);
      if (a < 0) return *value = 1, 1;
      // Each grade needs a share of the start and an absolute amount. From 12, an end of 3 leaves
      // a at 9, above 8.4, for grade 4; an end of 6 gives 6, above 4.8, for grade 3; an end of 8
      // gives 4, for grade 2. From 5 down to 1 the 4 is a large share but not above 5, so it stops
      // at 3.
      const float fa = static_cast<float>(a), fc = static_cast<float>(c);
      if (fa > 0.7f * fc && a > 5 && (!ep || e(2) < 4)) return *value = 4, 1;
      *value = fa > 0.4f * fc && a >= 4 && !(ep && e(2) > 7) ? 3 : 2;
      return 1;
    }
    case kDropStepEnd: {
      if (!sp || s(4) == 0 || s(3) > 90 || s(2) >= 4) return *value = 0, 1;
      if (!ep || e(4) == 0) return *value = 4, 1;
      // Here a fall in either word gives 1, even when the other has risen past its limit.
      const int32_t x = e(3) - s(3), y = e(2) - s(2);
      *value = x < 0 || y < 0 ? 1 : (x > 30 || y >= 3) ? 3 : 2;
      return 1;
    }
    case kHopStepEnd: {
      if (!sp || s(5) == 0 || s(3) >= 10) return *value = 0, 1;
      if (!ep || e(5) == 0) return *value = 4, 1;
      // The gains are tested first, so one large gain outweighs a loss elsewhere: -5 in word 2
      // with +3 in word 3 gives 3. Grade 1 needs both of these words to fall; -5 with 0 gives 2.
      const int32_t e2 = e(2) - s(2), e3 = e(3) - s(3), e4 = e(4) - s(4);
      *value = (e2 > 30 || e3 > 2 || e4 > 30) ? 3 : (e2 < 0 && e3 < 0) ? 1 : 2;
      return 1;
    }
    case kPumpFakeEnd: {
      // Unlike the other moves, a missing start part does not give 0 here, and grade 4 is never
      // given.
      if (sp && (s(2) > 4 || s(5) != 0)) return *value = 0, 1;
      // The end's word 4 settles it at 3 whatever x is. Otherwise word 2 going from 3 to 1 gives
      // 1, and staying at 3 gives 2.
      const int32_t x = e(2) - s(2);
      *value = x >= 0 || e(4) != 0 ? (e(4) != 0 ? 3 : 2) : 1;
      return 1;
    }
    default: *value = -1; return 1;
  }
}
int32_t MoveEffectiveness(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  int32_t v = 0;
  // Fails while the move has no end event, so a script can tell an unfinished move from grade 0.
  return Effectiveness(NodeOf(self), &v) ? SetInt(r, v) : 0;
}
int32_t Crossover(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) { return SetInt(r, CrossoverCode(NodeOf(self))); }

// Word W of the move's part 1, or of its end event's when END.
template <int32_t W, bool END, bool TRUTH = false>
int32_t MoveWord(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  // The END rows fail until the end event is recorded, while the others can be read as soon as the
  // move begins.
  const void* from = END ? ScriptBind_GetMoveEnd(n) : n;
  if (!from) return 0;
  const int32_t v = Int(Part(from, 1), W);
  return TRUTH ? SetBool(r, v != 0) : SetInt(r, v);
}

// -------------------------------------------------------------- substitutions

const PLAYERDATA* GoingOff(const void* swap) { return PlayerAt(Part(swap, 0), 0); }
// A swap keeps the player going off in part 0 and the one coming on in part 1. Part 1 also holds
// the code that ranks swaps.
const PLAYERDATA* ComingOn(const void* swap) { return PlayerAt(Part(swap, 1), 0); }

int32_t Swaps(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return n ? SetInt(r, Int(Part(n, 1), 0)) : 0;
}
int32_t StoppedWithRequest(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  // The node only decides whether the read succeeds; the answer is about the present stoppage and
  // requests, not those at the event's time.
  return NodeOf(self) ? SetBool(r, Rules_StoppageWord() != 0 && SubstitutionRequested()) : 0;
}
int32_t Requested(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  return NodeOf(self) ? SetBool(r, SubstitutionRequested()) : 0;
}
// Takes the newest swap of all, not one tied to the script value. SideOf gives 0 without a player,
// so the club of side 0 comes out then.
const TEAMDATA* NewestSwapClub() { return SideTeam(SideOf(GoingOff(Newest(kSinglePlayerSubstitution)))); }
int32_t SwapClub(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  if (!NodeOf(self)) return 0;
  const TEAMDATA* club = NewestSwapClub();
  return club ? Script_SetPointerValue(r, club, 0) : 0;
}
int32_t MainSwap(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  // A batch without a main swap passes null on to SetNode, where SecondSwap fails instead.
  return n ? SetNode(r, ScriptBind_FindMainSwap(n, 1)) : 0;
}
int32_t SecondSwap(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  // A batch with a single swap can still have a second one: when the batch before it has exactly
  // the same stamp, that batch's main swap is taken.
  if (const void* s = ScriptBind_FindMainSwap(n, 2)) return SetNode(r, s);
  const void* older = OlderOf(n, kSubstitutionDone);
  const void* s = older && Stamp(older) == Stamp(n) ? ScriptBind_FindMainSwap(older, 1) : nullptr;
  return s ? SetNode(r, s) : 0;
}
template <int32_t W>
int32_t BatchWord(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return n ? SetInt(r, Int(Part(n, 1), W)) : 0;
}
int32_t PlayedStarters(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  const uint8_t* p = Part(n, 1);
  // Starts from word 1 less word 2 of this batch, then adds the listed players of the newest
  // swap's side whose value 77 is not 0. Words of 3 and 1 with two such players give 4.
  int32_t count = Int(p, 1) - Int(p, 2);
  const void* newest = Newest(kSinglePlayerSubstitution);
  if (SideTeam(SideOf(GoingOff(newest)))) {
    const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(SideOf(GoingOff(newest)));
    int32_t steps = 0;
    // The limit of 64 steps ends the walk even if the links form a ring. An actor that is not a
    // player ends it too.
    for (const GAME_ACTOR* a = t ? t->first_player : nullptr; a && steps < 64; ++steps) {
      const PLAYER_ACTOR* pa = Actor_AsPlayer(a);
      if (!pa) break;
      if (pa->player && Stats_GetPlayerValue(pa->player, 77, 0, 0) != 0.0f) ++count;
      a = pa->next_teammate;
    }
  }
  return SetInt(r, count);
}

int32_t AllSwaps(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  int32_t swaps = Int(Part(n, 1), 0);
  const void* older = OlderOf(n, kSubstitutionDone);
  // An equal stamp marks two batches made at the same moment, so 2 swaps here and 1 there give 3.
  // One older batch at most is added.
  if (older && Stamp(older) == Stamp(n)) swaps += Int(Part(older, 1), 0);
  return SetInt(r, swaps);
}
// The side of the main swap's player going off: its game record and team copy.
template <bool BENCH>
int32_t StartersLeft(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  if (!n) return 0;
  // The main swap decides the side for the whole count, so both lists below belong to one team.
  const int32_t side = SideOf(GoingOff(ScriptBind_FindMainSwap(n, 1)));
  const TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
  const TEAMDATA* team = SideTeam(side);
  int32_t starters = 0, steps = 0;
  if (BENCH) {
    for (const GAME_ACTOR* a = t ? t->first_bench : nullptr; a && steps < 64; ++steps) {
      // The cast only satisfies the parameter type; the walk does not change the actor. Bench
      // actors are linked by next_of_kind, players on court by next_teammate.
      const BENCH_ACTOR* b = Actor_AsBench(const_cast<GAME_ACTOR*>(a));
      if (!b) break;
      starters += IsStarter(team, b->player) ? 1 : 0;
      a = b->next_of_kind;
    }
  } else {
    for (const GAME_ACTOR* a = t ? t->first_player : nullptr; a && steps < 64; ++steps) {
      const PLAYER_ACTOR* pa = Actor_AsPlayer(a);
      if (!pa) break;
      starters += IsStarter(team, pa->player) ? 1 : 0;
      a = pa->next_teammate;
    }
  }
  // Takes off word 1 for the bench and word 2 for the court: 3 starters found on court with word 2
  // at 1 give 2. The result is not held at 0.
  return SetInt(r, starters - Int(Part(n, 1), BENCH ? 1 : 2));
}

template <bool ON>
int32_t SwapPlayer(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  const PLAYERDATA* p = n ? (ON ? ComingOn(n) : GoingOff(n)) : nullptr;
  return p ? Script_SetObjectValue(r, p, 0) : 0;
}
// Hands on the same node unchanged; the new type comes from the table row. This lets one swap be
// read through several smaller types.
int32_t Retype(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) { return SetNode(r, NodeOf(self)); }
int32_t BatchFacet(const SCRIPT_VALUE* self, uint8_t argument, SCRIPT_VALUE* r) {
  return NodeOf(self) ? Facet(self, argument, r) : 0;
}
template <int32_t PART, int32_t W>
int32_t SwapWord(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  return n ? SetInt(r, Int(Part(n, PART), W)) : 0;
}
int32_t ShortMinutes(const SCRIPT_VALUE* self, uint8_t, SCRIPT_VALUE* r) {
  const void* n = NodeOf(self);
  const uint8_t* p = Part(n, 1);
  // Applies only to swaps whose word 2 is 3; for others the read fails instead of answering false.
  if (!p || Int(p, 2) != 3) return 0;
  const PLAYERDATA* on = ComingOn(n);
  const float minutes = on ? Stats_GetPlayerValue(on, 125, 19, 0) : 0.0f;
  // Elapsed time plus regulation time left gives the whole length, and a fifth of it is the limit.
  // 1000.5 and 1879.5 make 2880, so a value below 576 answers true. Without an incoming player the
  // value is 0.
  const float whole = std::trunc(Rules_GetElapsedGameTime() + Rules_GetRegulationTimeLeft());
  return SetBool(r, minutes < whole * 0.2f);
}

// -------------------------------------------------------------- globals

int32_t RecordShot(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  return SetNode(r, ScriptBind_FindRecordEvent(RecordNode(record), kShotInitiated));
}
int32_t ShotBeforeFoul(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  const void* n = RecordNode(record);
  // Only foul codes 25 and 19 lead to a shot. In the other cases the read succeeds with a null
  // node instead of failing.
  const int32_t code = Int(Part(OlderOf(n, kFoul), 1), 5);
  if (!OlderOf(n, kFoul) || (code != 25 && code != 19)) return SetNode(r, nullptr);
  // The search starts at the record's node, not at the foul. Shots whose word 1 is 7 are passed
  // over, with a limit on the steps.
  const void* shot = OlderOf(n, kShotInitiated);
  int32_t steps = 0;
  while (shot && Part(shot, 1) && Int(Part(shot, 1), 1) == 7 && steps++ < 4096) shot = OlderOf(shot, kShotInitiated);
  return SetNode(r, shot);
}
int32_t RecordCrossover(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  const void* n = RecordNode(record);
  const void* c = OlderIn(n, kCrossoverSingleMove);
  // The crossover may be at most 5 seconds older than the record's event.
  if (!n || !c || Stamp(n) - Stamp(c) > 5.0f) return 0;
  const void* pass = OlderIn(n, kPass);
  // A pass at the crossover's own stamp or later cancels it. For an event at 50 and a crossover at
  // 46, a pass at 45 leaves it standing and one at 47 does not.
  if (pass && !(Stamp(pass) < Stamp(c))) return 0;
  return SetNode(r, c);
}
int32_t PossessionMove(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  const void* n = RecordNode(record);
  const int32_t possession = n ? PossessionOf(n) : CurrentPossession();
  // Only moves after the possession's newest pass count. With a pass at 20, a pump fake at 18 and
  // a drop step at 23, the drop step is the answer. Testing the newest of each kind is enough,
  // since older ones are earlier still.
  const void* pass = NewestIn(kPass, possession);
  const void* best = LatestMove([possession, pass](int32_t k) -> const void* {
    const void* m = NewestIn(k, possession);
    return m && (!pass || Stamp(m) > Stamp(pass)) ? m : nullptr;
  });
  return best ? SetNode(r, best) : 0;
}
template <int32_t KIND>
int32_t RecordEvent(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  return SetNode(r, ScriptBind_FindRecordEvent(RecordNode(record), KIND));
}
int32_t RecordSubstitution(const SCRIPT_EVENT* record, uint8_t, SCRIPT_VALUE* r) {
  const void* n = RecordNode(record);
  // When the record's own event is not a finished batch, the newest batch of all is used, even if
  // it came after that event.
  return SetNode(r, Kind(n) == kSubstitutionDone ? n : Newest(kSubstitutionDone));
}

// -------------------------------------------------------------- tables

constexpr auto A = &ArgRow;
constexpr auto O = &ObjRow;
// This zero row closes each table below. The array sizes count it: a size larger than its list
// adds further zero rows, and a smaller one does not compile.
constexpr SCRIPT_FIELD_ROW kEnd = {};

// Rows carry no number of their own, so their order is their identity; inserting or moving one
// changes what later rows mean to scripts.
const std::array<SCRIPT_FIELD_ROW, 6> kPossessionStateRows = {A(1, &SwingRun), A(1, &LeadChanges), A(1, &SinceLeadLost),
                                                          A(1, &Tied),     A(1, &Closeness),   kEnd};
const std::array<SCRIPT_FIELD_ROW, 2> kReboundRows = {A(1, &FreshRebound), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kPickRows = {A(1, &PickValue), A(kPlayerType, &PickScreener), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kStealRows = {A(SCRIPT_TYPE_STEAL_LEAD_IN, &Facet),
                                                A(SCRIPT_TYPE_DIRECTED_POINT, &StealPosition), kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kLeadInRows = {A(1, &LeadIn), A(1, &LeadInPlain), kEnd};
// The two rows of type 0 have handlers that set a real. Type 1 rows made with A set an integer or
// a truth value, so the type must follow the handler.
const std::array<SCRIPT_FIELD_ROW, 9> kMoveRows = {
    A(SCRIPT_TYPE_MOVE, &PreviousMove),
    A(SCRIPT_TYPE_BACK_DOWN, &MoveAs<kBackDownStart, kBackDownStart>),
    A(SCRIPT_TYPE_PUMP_FAKE, &MoveAs<kPumpFake, kPumpFake>),
    A(SCRIPT_TYPE_PRO_HOP, &MoveAs<kProHop, kTurboProHop>),
    A(1, &MoveCodeRow),
    A(0, &SinceMoveEnded),
    A(0, &MoveToShot),
    A(1, &MoveEffectiveness),
    kEnd,
};
// The rows do not follow word order, and the same word number is read from both the start and the
// end event, so each pair of arguments matters.
const std::array<SCRIPT_FIELD_ROW, 6> kBackDownRows = {A(1, &MoveWord<3, false>), A(1, &MoveWord<1, false>),
                                                   A(1, &MoveWord<2, true>),  A(1, &MoveWord<2, false>),
                                                   A(1, &MoveWord<3, true>),  kEnd};
const std::array<SCRIPT_FIELD_ROW, 7> kPumpFakeRows = {
    A(1, &MoveWord<4, false>), A(1, &MoveWord<5, false, true>), A(1, &MoveWord<4, true, true>),
    A(1, &MoveWord<2, false>), A(1, &MoveWord<2, true>),        A(1, &MoveWord<3, false>),
    kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 10> kProHopRows = {
    A(1, &MoveWord<6, false>), A(1, &MoveWord<5, false>), A(1, &MoveWord<5, true>),
    A(1, &MoveWord<2, false>), A(1, &MoveWord<2, true>),  A(1, &MoveWord<4, false>),
    A(1, &MoveWord<4, true>),  A(1, &MoveWord<3, false>), A(1, &MoveWord<3, true>),
    kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 2> kCrossoverRows = {A(1, &Crossover), kEnd};
const std::array<SCRIPT_FIELD_ROW, 12> kSubstitutionRows = {
    A(1, &Swaps),         A(1, &StoppedWithRequest), A(1, &Requested),
    A(kTeamType, &SwapClub), A(SCRIPT_TYPE_PLAYER_SWAP, &MainSwap), A(SCRIPT_TYPE_PLAYER_SWAP, &SecondSwap),
    A(SCRIPT_TYPE_SUBSTITUTION_COUNTS, &BatchFacet), A(1, &BatchWord<2>), A(1, &BatchWord<1>),
    A(1, &PlayedStarters), O(1, &ScriptBind_UpcomingScheduleRow), kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 10> kSubstitutionCountsRows = {
    A(1, &AllSwaps),     A(1, &BatchWord<6>), A(1, &BatchWord<2>), A(1, &BatchWord<1>), A(1, &StartersLeft<true>),
    A(1, &StartersLeft<false>), A(1, &BatchWord<4>), A(1, &BatchWord<3>), A(1, &BatchWord<5>), kEnd,
};
// The in and out rows return this same swap under another type, so the handlers of those types can
// read both of its parts.
const std::array<SCRIPT_FIELD_ROW, 6> kPlayerSwapRows = {
    A(kPlayerType, &SwapPlayer<true>), A(kPlayerType, &SwapPlayer<false>),
    A(SCRIPT_TYPE_SWAP_IN, &Retype),                A(SCRIPT_TYPE_SWAP_OUT, &Retype),
    A(1, &SwapWord<1, 3>),                          kEnd,
};
const std::array<SCRIPT_FIELD_ROW, 6> kSwapInRows = {A(SCRIPT_TYPE_SWAP_IN_MODE, &Retype), A(SCRIPT_TYPE_SWAP_IN_PLAYER, &Retype),
                                                 A(1, &SwapWord<1, 4>),                A(1, &ShortMinutes),
                                                 A(1, &SwapWord<1, 2>),                kEnd};
const std::array<SCRIPT_FIELD_ROW, 3> kSwapOutRows = {A(SCRIPT_TYPE_SWAP_OUT_PLAYER, &Retype), A(1, &SwapWord<0, 1>), kEnd};
// The same player pointer that the swap's own rows give as type 138 is given here as type 112;
// only the row's type differs.
const std::array<SCRIPT_FIELD_ROW, 3> kSwapInModeRows = {A(kRosterPlayerType, &SwapPlayer<true>),
                                                     A(1, &SwapWord<1, 5>), kEnd};
const std::array<SCRIPT_FIELD_ROW, 2> kSwapInPlayerRows = {A(kRosterPlayerType, &SwapPlayer<true>), kEnd};
const std::array<SCRIPT_FIELD_ROW, 2> kSwapOutPlayerRows = {A(kRosterPlayerType, &SwapPlayer<false>), kEnd};

}  // namespace possession_event_types_local
namespace PVTL = possession_event_types_local;

// The returned tables last as long as the program, so callers may keep the pointer. For an unknown
// type, count is left as it was.
const SCRIPT_FIELD_ROW* ScriptBind_FindPossessionTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_POSSESSION_STATE: return Script_TableRows(PVTL::kPossessionStateRows, count);
    case SCRIPT_TYPE_REBOUND: return Script_TableRows(PVTL::kReboundRows, count);
    case SCRIPT_TYPE_PICK: return Script_TableRows(PVTL::kPickRows, count);
    case SCRIPT_TYPE_STEAL: return Script_TableRows(PVTL::kStealRows, count);
    case SCRIPT_TYPE_STEAL_LEAD_IN:
    case SCRIPT_TYPE_EVENT_LEAD_IN: return Script_TableRows(PVTL::kLeadInRows, count);
    case SCRIPT_TYPE_MOVE: return Script_TableRows(PVTL::kMoveRows, count);
    case SCRIPT_TYPE_BACK_DOWN: return Script_TableRows(PVTL::kBackDownRows, count);
    case SCRIPT_TYPE_PUMP_FAKE: return Script_TableRows(PVTL::kPumpFakeRows, count);
    case SCRIPT_TYPE_PRO_HOP: return Script_TableRows(PVTL::kProHopRows, count);
    case SCRIPT_TYPE_CROSSOVER: return Script_TableRows(PVTL::kCrossoverRows, count);
    case SCRIPT_TYPE_SUBSTITUTION: return Script_TableRows(PVTL::kSubstitutionRows, count);
    case SCRIPT_TYPE_SUBSTITUTION_COUNTS: return Script_TableRows(PVTL::kSubstitutionCountsRows, count);
    case SCRIPT_TYPE_PLAYER_SWAP: return Script_TableRows(PVTL::kPlayerSwapRows, count);
    case SCRIPT_TYPE_SWAP_IN: return Script_TableRows(PVTL::kSwapInRows, count);
    case SCRIPT_TYPE_SWAP_OUT: return Script_TableRows(PVTL::kSwapOutRows, count);
    case SCRIPT_TYPE_SWAP_IN_MODE: return Script_TableRows(PVTL::kSwapInModeRows, count);
    case SCRIPT_TYPE_SWAP_IN_PLAYER: return Script_TableRows(PVTL::kSwapInPlayerRows, count);
    case SCRIPT_TYPE_SWAP_OUT_PLAYER: return Script_TableRows(PVTL::kSwapOutPlayerRows, count);
    default: return nullptr;
  }
}

void ScriptBind_FillPossessionGlobals(SCRIPT_GLOBAL_CALLS* calls) {
  // Only the entries named below are written; others in the structure keep their values.
  if (!calls) return;
  using namespace possession_event_types_local;
  calls->type86_row9 = &RecordShot;
  calls->type86_row10 = &ShotBeforeFoul;
  calls->type148 = &RecordCrossover;
  calls->type147 = &PossessionMove;
  calls->type61 = &RecordEvent<kSteal>;
  calls->type58 = &RecordEvent<kRebound>;
  calls->type38 = &RecordSubstitution;
}

// Both hops share one end kind. A fake pass falls to the default, so its end-based rows fail.
const void* ScriptBind_GetMoveEnd(const void* move) {
  using namespace possession_event_types_local;
  switch (Kind(move)) {
    case kPumpFake: return NewerIn(move, kPumpFakeEnd);
    case kBackDownStart: return NewerIn(move, kBackDownEnd);
    case kDropStep: return NewerIn(move, kDropStepEnd);
    case kCrossoverSingleMove: return NewerIn(move, kCrossoverEnd);
    case kProHop:
    case kTurboProHop: return NewerIn(move, kHopStepEnd);
    default: return nullptr;
  }
}

const void* ScriptBind_FindMainSwap(const void* node, int32_t k) {
  using namespace possession_event_types_local;
  if (!node || (k != 1 && k != 2)) return nullptr;
  // Begins with the nearest earlier swap as the best and walks back. The previous finished batch,
  // d, marks where this batch's swaps stop.
  const void* q = OlderIn(node, kSinglePlayerSubstitution);
  const void* d = OlderIn(node, kSubstitutionDone);
  const void* s = nullptr;
  auto code = [](const void* swap) { return Int(Part(swap, 1), 1); };
  int32_t steps = 0;
  for (const void* p = OlderIn(q, kSinglePlayerSubstitution); p && steps < 4096;
       p = OlderIn(p, kSinglePlayerSubstitution), ++steps) {
    // Swaps older than the previous batch belong to that batch or an earlier one. One with the
    // same stamp as d is still taken.
    if (d && Stamp(d) > Stamp(p)) break;
    // The lower code ranks first, and a tie keeps the newer swap. The old best must move to s
    // before q is replaced. Codes 5, 2, 3 from newest to oldest give 2 as the main swap and 3 as
    // the second.
    if (code(p) < code(q)) s = q, q = p;
    else if (!s || code(p) < code(s)) s = p;
  }
  return k == 1 ? q : s;
}

int32_t ScriptBind_GetClosenessBucket() {
  int32_t m = std::abs(Rules_GetScoreMargin(Player_GetTeamGameRecord(0)));
  // Level scores and margins of 25 or more are settled without the clock, so the rules state needs
  // to exist only for margins 1 to 24.
  if (m == 0) return 0;
  if (m >= 25) return 6;
  int32_t c = 6;
  if (Rules_GetState()->period >= 4) {
    const float length = Rules_GetShotClockLength();
    // With 50 seconds left and a length of 24, 50 / 24 + 1 is 3.08, so column 3. A length of 0 or
    // less uses column 6, as do periods before the fourth, and the limits are applied before the
    // conversion to an integer.
    const float columns = length > 0.0f ? std::trunc(Rules_GetGameClock() / length + 1.0f) : 6.0f;
    c = columns >= 6.0f ? 6 : columns <= 1.0f ? 1 : static_cast<int32_t>(columns);
  }
  // Each entry is the width of its bucket, so the margin is used up row by row. A margin of 12 in
  // column 6 loses 5 and 5, and the 2 left fits within 6: bucket 2. What is left stays above 0, so
  // a width of 0 skips its bucket.
  for (int32_t i = 0; i < 7; ++i) {
    const int32_t t = PVTL::kCloseness[i][c - 1];
    if (m <= t) return i;
    m -= t;
  }
  return 6;
}

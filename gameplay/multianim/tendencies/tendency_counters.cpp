/*
 * Counts what a team does during play and lets a computer team draw its choices from such counts.
 * Each recorder asks Recording for the team's blocks and does nothing unless the team's tendency
 * record is of the recording kind; the play-call functions ask for the applying kind in the same
 * way. Both sides work on the two static team blocks, so a recorder's counts are visible to the
 * readers at once. The play-call block is filled in order: ResetPlayCall clears it,
 * ChoosePlayCallSpot sets the first spot and ChooseSecondSpot the second. At game end
 * FoldGameTendencies hands each recording team's working block on to its stored record.
 */
#include "gameplay/multianim/tendencies/tendency_counters.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/multianim/tendencies/tendency_record.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/overall_rating.h"

namespace tendency_counters_local {

// Index 0 belongs to the home record; any other pointer, null included, lands on index 1.
TENDENCY_TEAM_BLOCKS blocks[2] = {};

// The built-in post spots in feet, in list order.
constexpr int8_t kPostSpots[][2] = {{0, 15}, {22, 32}, {-22, 32}, {0, 28}, {8, 37}, {-8, 37}};

// Each call takes one value from the shared game generator, so adding or dropping a draw shifts
// what later callers get.
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// Round half away from zero.
int8_t PackCoordinate(float cm) {
  const float feet = cm * 0.0328084f;
  // Negative values are mirrored before the floor: 2.5 feet gives 3 and -2.5 gives -3, where a
  // plain floor(x + 0.5) would give -2. The result has to fit a signed byte, so it holds for court
  // distances only.
  return static_cast<int8_t>(feet < 0.0f ? -std::floor(-feet + 0.5f) : std::floor(feet + 0.5f));
}

// The working block of a team whose record has the kind, else null.
TENDENCY_TEAM_BLOCKS* BlocksOfKind(const TEAM_GAME_RECORD* team, int32_t kind) {
  // The null comes from the record test alone, as the block lookup returns a block for any team.
  return MultiAnim_GetTendencyRecordOfKind(team, kind) ? MultiAnim_GetTendencyBlocks(team) : nullptr;
}

TENDENCY_TEAM_BLOCKS* Recording(const TEAM_GAME_RECORD* team) { return BlocksOfKind(team, TENDENCY_KIND_RECORD); }

// The offence's team, or the given team while there is no offence.
const TEAM_GAME_RECORD* AttackingTeam(const TEAM_GAME_RECORD* own) {
  const RULES_STATE* rules = Rules_GetState();
  return rules && rules->offence ? rules->offence : own;
}

// Planar distance in cm, height ignored. The basket is the one the offence attacks, so a defender
// is measured to the basket he guards; his own team's direction counts only while there is no
// offence.
float DistanceToAttackedBasket(const GAME_ACTOR* actor) {
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(AttackingTeam(actor->team)));
  const float* p = Actor_GetPositionOrOrigin(actor);
  const float dx = p[0] - basket[0], dz = p[2] - basket[2];
  return std::sqrt(dx * dx + dz * dz);
}

// The index is the state's place in the game state array, found by pointer difference. A player
// without a state, or past the 16 rows of the per-player counters, gives -1, which callers must
// test before indexing.
int32_t PlayerIndex(const GAME_ACTOR* player) {
  const PLAYER_GAME_STATE* s = Player_GetActorGameState(player);
  if (!s) return -1;
  const int32_t i = static_cast<int32_t>(s - Player_GetGameStates());
  return i >= 0 && i < TENDENCY_PLAYERS ? i : -1;
}

// k must be 0 to 3; it is not checked here.
void CountEvent(const TEAM_GAME_RECORD* team, int32_t k, float delta) {
  if (TENDENCY_TEAM_BLOCKS* b = Recording(team)) b->events[k] += delta;
}

// Reservoir choice over a spot table: entries whose slot bits are set and
// are not the player's own slot, each replacing the choice with
// probability 1 / seen. The table's first entry when none qualifies.
const TENDENCY_SPOT_RECORD* ChooseSpot(const TENDENCY_SPOT_RECORD* table, int32_t own_slot) {
  const TENDENCY_SPOT_RECORD* chosen = nullptr;
  int32_t seen = 0;
  for (int32_t i = 0; i < TENDENCY_SPOT_TABLE; ++i) {
    const int32_t slot = static_cast<int32_t>(table[i].slot_word & 7u);
    if (slot == 0 || slot == own_slot) continue;
    ++seen;
    // Every qualifier ends up equally likely. With three, the third wins 1/3 of the time, and the
    // second survives with 1/2 * 2/3 = 1/3. One draw is spent per qualifier, none for skipped
    // entries.
    if (Draw() * static_cast<float>(seen) < 1.0f) chosen = &table[i];
  }
  return chosen ? chosen : &table[0];
}

// A count of zero marks a free entry. The whole table is searched for the id before a free entry
// is taken, because halving can free an entry ahead of the one that already holds the id.
void RecordIdInto(TENDENCY_WORKING_BLOCK& w, int32_t id) {
  int32_t at = -1;
  for (int32_t i = 0; i < 10 && at < 0; ++i)
    if (w.ids[i].count && w.ids[i].id == id) at = i;
  for (int32_t i = 0; i < 10 && at < 0; ++i)
    if (!w.ids[i].count) {
      at = i;
      w.ids[i].id = id;
    }
  // With ten other ids in use a new id is dropped; nothing is evicted for it.
  if (at < 0) return;
  // Halving makes room for newcomers: counts 255, 9 and 1 become 127, 4 and 0, and the last entry
  // is free again.
  if (++w.ids[at].count == 255)
    for (auto& e : w.ids) e.count = static_cast<uint8_t>(e.count / 2);
}

}  // namespace tendency_counters_local
namespace TCL = tendency_counters_local;

// The null test keeps a null team from matching a home record that is itself null.
TENDENCY_TEAM_BLOCKS* MultiAnim_GetTendencyBlocks(const TEAM_GAME_RECORD* team) {
  return &TCL::blocks[team && team == Player_GetTeamGameRecord(0) ? 0 : 1];
}

// Value-initialising also nulls the actor pointers held in the blocks: last_receiver, focus and
// step_target.
void MultiAnim_ResetTendencyBlocks() {
  for (TENDENCY_TEAM_BLOCKS& b : TCL::blocks) b = TENDENCY_TEAM_BLOCKS{};
}

void MultiAnim_CountSaturating(uint8_t* counters, int32_t n, int32_t index) {
  if (!counters || index < 0 || index >= n) return;
  // Halving at once means no counter rests at 255, so the next increment cannot wrap to 0. {254,
  // 10, 3} counted at index 0 becomes {127, 5, 1}.
  if (++counters[index] == 255)
    for (int32_t i = 0; i < n; ++i) counters[i] = static_cast<uint8_t>(counters[i] / 2);
}

// Writes the spot and index fields of at most six entries. The slot word and the remaining words
// keep what the caller had there, as do entries past the sixth.
void MultiAnim_FillPostSpots(TENDENCY_SPOT_RECORD* out, int32_t count) {
  constexpr int32_t n = static_cast<int32_t>(sizeof TCL::kPostSpots / sizeof TCL::kPostSpots[0]);
  for (int32_t i = 0; out && i < count && i < n; ++i) {
    out[i].spot[0] = TCL::kPostSpots[i][0];
    out[i].spot[1] = TCL::kPostSpots[i][1];
    out[i].index = i;
  }
}

float MultiAnim_DrawByClockBracket(const TEAM_GAME_RECORD* team, int32_t* out_value) {
  const float left = Actor_GetClockTimeLeft();
  const int32_t bracket = left <= 8.0f ? 0 : (left <= 16.0f ? 1 : 2);
  const TENDENCY_CLOCK_PAIR* pairs = MultiAnim_GetTendencyBlocks(team)->working.clock_pairs[bracket];
  // Walks the weights by subtraction: with weights 0.5 and 0.3, a draw of 0.6 leaves 0.1 after the
  // first and picks the second, returning its weight 0.3. If the weights sum to less than 1, a
  // high draw falls through, returning 0 with out_value unwritten.
  float r = TCL::Draw();
  for (int32_t i = 0; i < 5; ++i) {
    if (!(pairs[i].weight > 0.0f)) continue;
    if (r < pairs[i].weight) {
      if (out_value) *out_value = pairs[i].value;
      return pairs[i].weight;
    }
    r -= pairs[i].weight;
  }
  return 0.0f;
}

void MultiAnim_PackSpot(const float point[4], int8_t out[2], int32_t direction) {
  if (!point || !out) return;
  // A negative direction turns the court half round by negating both x and z, so a spot means the
  // same whichever way the team attacks. Zero counts as positive.
  const float d = direction < 0 ? -1.0f : 1.0f;
  out[0] = TCL::PackCoordinate(d * point[0]);
  out[1] = TCL::PackCoordinate(d * point[2]);
}

void MultiAnim_PackActorSpot(const GAME_ACTOR* actor, int8_t out[2]) {
  if (!actor || !out) return;
  MultiAnim_PackSpot(Actor_GetPositionOrOrigin(actor), out, Actor_GetAttackDirection(actor->team));
}

// Undoes MultiAnim_PackSpot when given the same direction, since negating twice restores the sign.
// Rounding to whole feet can leave each axis up to 15.24 cm off, and the height comes back as 0.
void MultiAnim_UnpackSpot(const int8_t packed[2], float out[4], int32_t direction) {
  if (!packed || !out) return;
  const float d = direction < 0 ? -1.0f : 1.0f;
  out[0] = packed[0] * 30.48f * d;
  out[1] = 0.0f;
  out[2] = packed[1] * 30.48f * d;
  out[3] = 1.0f;
}

int32_t MultiAnim_IsInFrontCourt(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  // The line lies 10 feet (304.8 cm) past the court's centre, measured in the actor's own attack
  // direction even when his team is defending.
  return Actor_GetPositionOrOrigin(actor)[2] * static_cast<float>(Actor_GetAttackDirection(actor->team)) > 304.8f ? 1 : 0;
}

int32_t MultiAnim_IsMidRange(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const float d = TCL::DistanceToAttackedBasket(actor);
  // Strictly between 12 and 31 feet.
  return d > 365.76f && d < 944.88f ? 1 : 0;
}

int32_t MultiAnim_DrawMoveId(const GAME_ACTOR* player) {
  const PLAYER_GAME_STATE* state = Player_GetActorGameState(player);
  // The row indexes move_weights, so a row outside 0 to 15 must be turned away here.
  if (!state || state->tendency_row < 0 || state->tendency_row >= SCOUTING_MOVE_ROWS) return TENDENCY_MOVE_NONE;
  const float* weights = MultiAnim_GetScoutingBlock(player->team)->move_weights[state->tendency_row];
  const float d = TCL::DistanceToAttackedBasket(player);
  const float r = TCL::Draw();
  float sum = 0.0f;
  for (int32_t i = 0; i < SCOUTING_MOVE_WEIGHTS; ++i) {
    // A barred entry still adds to the sum, so its weight passes to the next allowed one. With
    // weights 0.3 and 0.2 and a draw of 0.1 from 500 cm, entry 0 is barred and entry 1 is taken at
    // sum 0.5, giving id 19.
    sum += weights[i];
    // Entries 0 and 8 are close finishes, 3 and 4 closer still.
    const bool allowed = (i == 0 || i == 8) ? d < 243.84f : ((i == 3 || i == 4) ? d < 152.4f : true);
    if (allowed && sum >= r) return 18 + i;
  }
  return TENDENCY_MOVE_NONE;
}

int32_t MultiAnim_GetPlayCallTarget(const GAME_ACTOR* actor, float out[4]) {
  if (!actor || !TCL::BlocksOfKind(actor->team, TENDENCY_KIND_APPLY)) return 0;
  const GAME_ACTOR* holder = Rules_GetBallHolder();
  // Only an opponent holding the ball cancels the target; a loose ball does not.
  if (holder && holder->team != actor->team) return 0;
  const TENDENCY_SPOT_RECORD& slot = MultiAnim_GetTendencyBlocks(actor->team)->play_call.spots[0];
  if (static_cast<int32_t>(slot.slot_word & 7u) != Actor_GetCourtSlot(actor)) return 0;
  // Bit 4 alone holds back the spot and bit 3 alone decides the result. So out may be filled while
  // 0 is returned, or left untouched while 1 is.
  if (!(slot.slot_word & 0x10u) && out) MultiAnim_UnpackSpot(slot.spot, out, Actor_GetAttackDirection(actor->team));
  return (slot.slot_word & 8u) ? 1 : 0;
}

void MultiAnim_ChoosePlayCallSpot(const GAME_ACTOR* player) {
  if (!player || !TCL::BlocksOfKind(player->team, TENDENCY_KIND_APPLY)) return;
  TENDENCY_TEAM_BLOCKS* b = MultiAnim_GetTendencyBlocks(player->team);
  // Both spots are cleared, so a second spot chosen earlier is lost; MultiAnim_ChooseSecondSpot
  // has to come after this call.
  b->play_call.spots[0] = b->play_call.spots[1] = TENDENCY_SPOT_RECORD{};
  const bool front = MultiAnim_IsInFrontCourt(player) != 0;
  b->play_call.bracket_word = front ? 4 : 2;
  b->play_call.spots[0] = *TCL::ChooseSpot(b->working.spot_tables[front ? 1 : 0], Actor_GetCourtSlot(player));
}

void MultiAnim_ChooseSecondSpot(const GAME_ACTOR* player, int32_t reset) {
  if (!player || !TCL::BlocksOfKind(player->team, TENDENCY_KIND_APPLY)) return;
  TENDENCY_TEAM_BLOCKS* b = MultiAnim_GetTendencyBlocks(player->team);
  // A reset only raises reset_word; the spots and the bracket word stay as they are until
  // MultiAnim_ResetPlayCall clears the block.
  if (reset) {
    b->play_call.reset_word = 1;
    return;
  }
  if (!MultiAnim_IsInFrontCourt(player)) return;
  b->play_call.bracket_word = 3;
  b->play_call.spots[1] = *TCL::ChooseSpot(b->working.spot_tables[2], Actor_GetCourtSlot(player));
}

void MultiAnim_ResetPlayCall() {
  const RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* offence = rules ? rules->offence : nullptr;
  if (!offence) return;
  TENDENCY_PLAY_CALL_BLOCK& p = MultiAnim_GetTendencyBlocks(offence)->play_call;
  p = TENDENCY_PLAY_CALL_BLOCK{};
  const GAME_ACTOR* holder = Rules_GetBallHolder();
  // Without a ball holder the block starts with the front-court word.
  p.bracket_word = holder && !MultiAnim_IsInFrontCourt(holder) ? 2 : 4;
}

int32_t MultiAnim_IsPlayCallTarget(const GAME_ACTOR* actor) {
  const RULES_STATE* rules = Rules_GetState();
  if (!actor || !rules || actor->team != rules->offence || !TCL::BlocksOfKind(actor->team, TENDENCY_KIND_APPLY))
    return 0;
  const TENDENCY_PLAY_CALL_BLOCK& p = MultiAnim_GetTendencyBlocks(actor->team)->play_call;
  // Step kind 10 follows whoever holds the ball now, while the other kinds use the target stored
  // with the step.
  const GAME_ACTOR* target = p.step_kind == 10 ? Rules_GetBallHolder() : p.step_target;
  return target == actor && Anim_IsAiOrAssisted(actor) ? 1 : 0;
}

float MultiAnim_GetSuccessRate(const GAME_ACTOR* player, float fallback) {
  if (!player) return fallback;
  const int32_t* pair = MultiAnim_GetTendencyBlocks(player->team)->working.success_pairs[MultiAnim_GetShotBand(player)];
  // The pair is {count, sum}, so a count of 4 with a sum of 3 gives 0.75. An empty band gives the
  // fallback.
  return pair[0] ? static_cast<float>(pair[1]) / static_cast<float>(pair[0]) : fallback;
}

int32_t MultiAnim_DrawPlayerMove(const GAME_ACTOR* player, int32_t* out_index) {
  const int32_t p = TCL::PlayerIndex(player);
  if (p < 0) return 0;
  const uint8_t* counts = MultiAnim_GetTendencyBlocks(player->team)->working.move_counters[p];
  int32_t chosen = -1, sum = 0;
  for (int32_t i = 0; i < 4; ++i) {
    sum += counts[i];
    if (sum < 1 || counts[i] == 0) continue;
    // Each non-empty counter replaces the choice with probability count / running sum. For {3, 0,
    // 1, 0} entry 0 is taken first, then entry 2 replaces it 1/4 of the time, leaving shares of
    // 3/4 and 1/4.
    if (TCL::Draw() < static_cast<float>(counts[i]) / static_cast<float>(sum)) chosen = i;
  }
  if (chosen < 0) return 0;
  if (out_index) *out_index = chosen;
  return 1;
}

void MultiAnim_RecordClockChoice(const TEAM_GAME_RECORD* team, int32_t value) {
  TENDENCY_TEAM_BLOCKS* b = TCL::Recording(team);
  if (!b || value < 0 || value >= 4) return;
  const int32_t margin = Rules_GetScoreMargin(team);
  // Margins from -9 to 10 share the middle bracket; -10 falls in the first and 11 in the last.
  const int32_t score = margin < -9 ? 0 : (margin <= 10 ? 1 : 2);
  const float left = Actor_GetClockTimeLeft();
  const int32_t time = left <= 8.0f ? 0 : (left <= 16.0f ? 1 : 2);
  // The cell keeps the latest choice, not a count, so each call overwrites the one before.
  b->working.clock_choices[score][time] = static_cast<uint8_t>(value);
}

void MultiAnim_RecordPassTarget(const GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!passer || !receiver) return;
  TENDENCY_TEAM_BLOCKS* b = TCL::Recording(passer->team);
  const RULES_STATE* rules = Rules_GetState();
  if (!b || (rules && passer->team == rules->defence)) return;
  TENDENCY_WORKING_BLOCK& w = b->working;
  // The sign of the passer's x, seen in the attack direction, picks the list; exactly 0 goes to
  // list 1.
  const int32_t list = Actor_GetPositionOrOrigin(passer)[0] * static_cast<float>(Actor_GetAttackDirection(passer->team)) < 0.0f ? 0 : 1;
  const float now = GameTimer_GetRootSeconds();
  // A full list takes no more entries, but the last-pass fields and the bracket counters below are
  // still updated.
  if (w.pass_list_counts[list] < TENDENCY_SPOT_TABLE) {
    TENDENCY_SPOT_RECORD& e = w.pass_lists[list][w.pass_list_counts[list]];
    e = TENDENCY_SPOT_RECORD{};
    e.slot_word = static_cast<uint32_t>(Actor_GetCourtSlot(receiver) & 7);
    // Bit 4 marks a catch less than a second after the team's previous recorded pass, so this must
    // run before last_pass_time is overwritten.
    if (w.last_receiver && now - w.last_pass_time < 1.0f) e.slot_word |= 0x10u;
    MultiAnim_PackActorSpot(receiver, e.spot);
    e.index = w.pass_list_counts[list]++;
  }
  w.last_receiver = receiver;
  w.last_list = list;
  w.last_pass_time = now;
  const int32_t overall = RosterRecord_GetOverallRating(Actor_GetPlayerRow(receiver));
  // Overall 80 and up is bracket 0, 60 to 79 bracket 1, and below 60 bracket 2.
  const int32_t bracket = overall >= 80 ? 0 : (overall < 60 ? 2 : 1);
  // These counters halve at 254, one short of every other group.
  if (++w.pass_targets[bracket] >= 254)
    for (uint8_t& c : w.pass_targets) c = static_cast<uint8_t>(c / 2);
}

void MultiAnim_FoldGameTendencies() {
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    TEAM_TENDENCY_RECORD* record = MultiAnim_GetTendencyRecordOfKind(team, TENDENCY_KIND_RECORD);
    if (!record) continue;
    TENDENCY_WORKING_BLOCK& w = MultiAnim_GetTendencyBlocks(team)->working;
    // The count goes up before the fold so that the fold sees this game included. Nothing here
    // clears the block, so a second call would count the same game again.
    ++w.game_count;
    MultiAnim_FoldTendencySteps(team, &w, record);
  }
}

void MultiAnim_CountTeamEventA(const TEAM_GAME_RECORD* team) { TCL::CountEvent(team, 0, 1.0f); }
void MultiAnim_CountTeamEventB(const TEAM_GAME_RECORD* team) { TCL::CountEvent(team, 1, 1.0f); }
void MultiAnim_CountTeamEventC(const TEAM_GAME_RECORD* team) { TCL::CountEvent(team, 2, 1.0f); }
void MultiAnim_CountTeamEventD(const TEAM_GAME_RECORD* team) { TCL::CountEvent(team, 3, 1.0f); }
// There is no floor: events[3] goes negative when this is called more often than
// MultiAnim_CountTeamEventD.
void MultiAnim_UncountTeamEventD(const TEAM_GAME_RECORD* team) { TCL::CountEvent(team, 3, -1.0f); }

void MultiAnim_CountShotContest(const GAME_ACTOR* player) {
  if (!player || MultiAnim_BallState() != 3 || GameMode_IsLocalVariant2()) return;
  TENDENCY_TEAM_BLOCKS* b = TCL::Recording(player->team);
  if (!b) return;
  uint8_t* pair = b->working.contest_pair;
  // Both halves shrink together to keep their ratio, and before the count rather than after it:
  // 255 becomes 127, then 128. Only the second byte is raised here.
  if (pair[1] == 255) {
    pair[0] = static_cast<uint8_t>(pair[0] / 2);
    pair[1] = static_cast<uint8_t>(pair[1] / 2);
  }
  ++pair[1];
}

int32_t MultiAnim_IsPastFrontLine(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const float depth =
      Actor_GetPositionOrOrigin(actor)[2] * static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  return depth > 304.8f ? 1 : 0;
}

int32_t MultiAnim_IsInMidRange(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const float d = Player_GetDistanceToAttackBasket(actor);
  return d > 365.76f && d < 944.88f ? 1 : 0;
}

void MultiAnim_CountGroup5(const TEAM_GAME_RECORD* team, int32_t index) {
  if (TENDENCY_TEAM_BLOCKS* b = TCL::Recording(team)) MultiAnim_CountSaturating(b->working.group5, 5, index);
}

void MultiAnim_CountGroup4(const TEAM_GAME_RECORD* team, int32_t index, const GAME_ACTOR* player) {
  TENDENCY_TEAM_BLOCKS* b = TCL::Recording(team);
  if (!b) return;
  MultiAnim_CountSaturating(b->working.group4, 4, index);
  const int32_t p = TCL::PlayerIndex(player);
  // The player's row halves on its own schedule, so the rows need not add up to the team's group.
  // A player without an index counts for the team only.
  if (p >= 0) MultiAnim_CountSaturating(b->working.player_group4[p], 4, index);
}

void MultiAnim_RecordId(const TEAM_GAME_RECORD* team, int32_t id) {
  TENDENCY_TEAM_BLOCKS* b = TCL::Recording(team);
  if (!b) return;
  TCL::RecordIdInto(b->working, id);
  // A low nibble of 3 marks an id that carries a clock choice in the 16 bits above it: 0x23
  // records choice 2, while 0x43 yields 4, which MultiAnim_RecordClockChoice ignores.
  if ((id & 0xf) == 3) MultiAnim_RecordClockChoice(team, (id >> 4) & 0xffff);
}

void MultiAnim_RecordIdAlt(const TEAM_GAME_RECORD* team, int32_t id) { MultiAnim_RecordId(team, id); }

void MultiAnim_GetIdShares(const TEAM_GAME_RECORD* team, float* out_a, float* out_b) {
  const TENDENCY_WORKING_BLOCK& w = MultiAnim_GetTendencyBlocks(team)->working;
  int32_t a = 0, b = 0;
  for (const auto& e : w.ids) {
    if (!e.count) continue;
    if (MultiAnim_GetMoveRowFlags(e.id) & 4) a += e.count;
    else b += e.count;
  }
  // The results are counts per game, not fractions: 12 counts over 3 games give 4.0.
  const float games = static_cast<float>(w.game_count ? w.game_count : 1);
  if (out_a) *out_a = static_cast<float>(a) / games;
  if (out_b) *out_b = static_cast<float>(b) / games;
}

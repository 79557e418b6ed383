/*
 * Scores how far each team's statistics stand from fixed or time-scaled thresholds and from the
 * opponent's, and keeps one winning offer, three leader lines and two top-five lists in a single
 * shared record. A rebuild clears that record, computes the thresholds, runs the story rules for
 * each team against the other, seeds the side leaders by rating and then lets game performance
 * replace them. The top fives are filled by a separate call, which has to follow the rebuild
 * because the rebuild empties them. Of the script getters, the refresh one can trigger a rebuild.
 */
#include "presentation/events/game_story.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/math/random.h"
#include "engine/util/sort.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/live_counters.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/small_accessors.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "script/bind/script_value.h"
#include "stats/value/stat_value.h"
#include "ui/menu/user_slots.h"

namespace game_story_local {

struct STORY_ROW {
  int32_t stat;
  float high, low;
  int32_t scaled;  // both thresholds per time unit
};
// The row number is the story id, and the rules below name rows by literal number, so rows can't
// be reordered freely. Rows 1, 3 and 5 hold ratios, which don't grow with playing time and so stay
// unscaled.
constexpr STORY_ROW kStories[PRESENTATION_STORY_COUNT] = {
    {55, 100.0f, 50.0f, 1}, {109, 0.5f, 0.3f, 0}, {7, 16.0f, 4.0f, 1},   {112, 0.45f, 0.2f, 0},
    {1, 10.0f, 1.0f, 1},    {110, 0.65f, 0.35f, 0}, {18, 30.0f, 10.0f, 1}, {108, 45.0f, 25.0f, 1},
    {13, 45.0f, 25.0f, 1},  {14, 45.0f, 25.0f, 1},  {15, 15.0f, 5.0f, 1},  {16, 12.0f, 5.0f, 1},
    {19, 17.0f, 5.0f, 1},   {67, 50.0f, 10.0f, 1},  {38, 50.0f, 5.0f, 1},  {69, 50.0f, 5.0f, 1},
    {29, 50.0f, 5.0f, 1},   {17, 15.0f, 5.0f, 1},
};

// Each id is also the kStories row with the same stat (7 is 108 in both), so
// Presentation_GetStoryStat turns a category back into its stat. Keep the two tables in step.
struct CATEGORY {
  int32_t id, stat;
  float weight;
};
// In the order offered.
constexpr CATEGORY kCategories[PRESENTATION_RANK_SLOTS] = {
    {0, 55, 3.2f}, {7, 108, 7.8f}, {6, 18, 8.6f}, {10, 15, 12.0f}, {11, 16, 14.0f}};

enum FORMATTER : int32_t { kNone, kInteger, kPercentage, kPair };
struct LABEL_ROW {
  int32_t stat;
  uint32_t label;
  FORMATTER formatter;
};
constexpr LABEL_ROW kLabels[] = {
    {1, 0xc79c38fcu, kInteger},   {7, 0x2571fecfu, kInteger},    {13, 0x5be18dc4u, kInteger},
    {14, 0x8a7d2b7eu, kInteger},  {15, 0x533e0568u, kInteger},   {16, 0xc62ecdabu, kInteger},
    {17, 0x402381f2u, kInteger},  {18, 0x405cbd27u, kInteger},   {19, 0xc6e5579du, kInteger},
    {108, 0x1eb32f22u, kInteger}, {109, 0xea091d28u, kPercentage}, {110, 0x27f5f7e3u, kPair},
    {112, 0x2571fecfu, kPair},
};
constexpr uint32_t kPairLabel = 0x6bf9d66cu;
constexpr uint32_t kStoryObjectType = 27;
constexpr uint32_t kPlayerObjectType = 26;
constexpr uint32_t kClubType = 106;

PRESENTATION_GAME_STORY story{};

const TEAMDATA* Side(int32_t side) { return Presentation_GetSideTeam(side); }
// A null team or player reads 0 here and in Player, so the rules and rankings need no null checks
// of their own.
float Team(const TEAMDATA* team, int32_t stat) { return team ? Stats_GetTeamValue(team, stat, 0, 0) : 0.0f; }
float Player(const PLAYERDATA* p, int32_t stat) { return p ? Stats_GetPlayerValue(p, stat, 0, 0) : 0.0f; }
// A ratio whose divisor is not above 0.1 reads 0.5.
float Ratio(float a, float b) { return b > 0.1f ? a / b : 0.5f; }
// Both factors are squared, so the score climbs quickly: a value of 60 against an opponent's 20
// and a high threshold of 40 gives d = 60 / 30 = 2 and f = 60 / 40 = 1.5, hence 100 x 4 x 2.25 =
// 900. The fraction is cut off.
int32_t Score(float d, float f) { return static_cast<int32_t>(100.0f * d * d * f * f); }
float High(int32_t s) { return story.thresholds[s][0]; }
float Low(int32_t s) { return story.thresholds[s][1]; }

void FillThresholds() {
  // The constant is 1 / 2880. At an elapsed time of 1440, u is 0.25, so story 0's 100 and 50
  // become 25 and 12.5; at time 0 the scaled thresholds are 0 and Ratio falls back to 0.5 for
  // them.
  const float u = Rules_GetElapsedGameTime() * 0.00034722223f * 0.5f;
  for (int32_t s = 0; s < PRESENTATION_STORY_COUNT; ++s) {
    const STORY_ROW& r = kStories[s];
    story.thresholds[s][0] = r.scaled ? r.high * u : r.high;
    story.thresholds[s][1] = r.scaled ? r.low * u : r.low;
  }
}

// The generic rule, with a further condition on the kind-1 offer.
void Generic(const TEAMDATA* team, const TEAMDATA* opponent, int32_t s, int32_t behind, bool kind1_allowed) {
  // s must be 0 to 17: the stat lookup tolerates other values, but High and Low index the
  // thresholds directly.
  const int32_t stat = Presentation_GetStoryStat(s);
  const float t = Team(team, stat), o = Team(opponent, stat);
  const float h = High(s), l = Low(s);
  // Passing both tests makes each ratio at least 1, so the score is 100 or more, unless a divisor
  // of 0.1 or less turns its ratio into 0.5 and cuts the score accordingly.
  if (kind1_allowed && t >= h && t > 1.5f * o) {
    Presentation_OfferStory(team, s, Score(Ratio(t, 1.5f * o), Ratio(t, h)), 1);
  } else if (t < l && t < 0.5f * o && o > l && behind) {
    // Falling short has no degree: the flat 100 ties with other such offers and loses to a clearly
    // stronger kind-1 offer.
    Presentation_OfferStory(team, s, 100, 2);
  }
}

// Players are matched by id and not by address, so a script value may hold a different record of
// the same player.
bool Listed(const PLAYERDATA* a, const PLAYERDATA* b) { return a && b && a->unique_id == b->unique_id; }

const PRESENTATION_LEADER_LINE* LineOf(const SCRIPT_VALUE* value) {
  const auto* p = value ? static_cast<const PLAYERDATA*>(Script_GetValueObject(value)) : nullptr;
  if (!p) return nullptr;
  for (const PRESENTATION_LEADER_LINE& line : story.lines)
    if (Listed(line.player, p)) return &line;
  return nullptr;
}

int32_t LineField(int32_t k, SCRIPT_VALUE* out) {
  const PLAYERDATA* p = story.lines[k].player;
  // An empty line returns 0 before the script call, leaving out untouched.
  return p && out ? Script_SetObjectValue(out, p, kPlayerObjectType) : 0;
}

// The arguments are cast straight to players, not to pointers to player pointers, as the array
// sorted in Presentation_BuildTopFives holds player pointers.
int CompareSort(const void* a, const void* b) {
  return Presentation_CompareSortValue(static_cast<const PLAYERDATA*>(a), static_cast<const PLAYERDATA*>(b));
}

}  // namespace game_story_local

namespace GSL = game_story_local;

const PRESENTATION_GAME_STORY* Presentation_GetGameStory() { return &GSL::story; }

void Presentation_InsertRanked(PRESENTATION_RANKED* list, float value, int32_t id) {
  if (!list) return;
  for (int32_t i = 0; i < PRESENTATION_RANK_SLOTS; ++i) {
    // The strict test places an equal value after those already listed, so among ties the id
    // offered first ranks higher.
    if (!(value > list->values[i])) continue;
    // Shifting runs from the bottom up so that no entry is overwritten before it has been copied.
    for (int32_t j = PRESENTATION_RANK_SLOTS - 1; j > i; --j) {
      list->values[j] = list->values[j - 1];
      list->ids[j] = list->ids[j - 1];
    }
    list->values[i] = value;
    list->ids[i] = id;
    return;
  }
}

// This adds to the list as the caller prepared it. Slots seeded with -1 let zero values in, so
// every category gets a place; slots seeded with 0 keep zero values out.
void Presentation_RankPlayerCategories(const PLAYERDATA* player, PRESENTATION_RANKED* list) {
  for (const GSL::CATEGORY& c : GSL::kCategories)
    Presentation_InsertRanked(list, GSL::Player(player, c.stat) * c.weight, c.id);
}

int32_t Presentation_GetBestCategory(const PLAYERDATA* player) {
  // With the -1 seeds a player whose stats are all 0, or a null player, yields category 0, the
  // first one offered.
  PRESENTATION_RANKED list{{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f}, {}};
  Presentation_RankPlayerCategories(player, &list);
  return list.values[0] > -3.4028235e38f ? list.ids[0] : 0;
}

float Presentation_GetPlayerSortValue(const PLAYERDATA* p) {
  using GSL::Player;
  return 2.0f * Player(p, 55) + Player(p, 108) + Player(p, 16) + Player(p, 18) + Player(p, 15) +
         0.01f * Player(p, 174);
}

int32_t Presentation_CompareSortValue(const PLAYERDATA* a, const PLAYERDATA* b) {
  const float x = Presentation_GetPlayerSortValue(a), y = Presentation_GetPlayerSortValue(b);
  return x > y ? 1 : x < y ? -1 : 0;
}

int32_t Presentation_GetBestLiveCounter(const USER_SLOT* slot) {
  if (!slot) return 18;
  // Presentation_GetCounterStat maps these counters to stats 55, 108, 15, 16 and 18, which carry
  // the same weights in kCategories. A changed weight belongs in both places. For example, 5 of
  // counter 18 give 16 and 2 of counter 4 give 24, so 4 wins.
  constexpr int32_t kCounters[5] = {18, 19, 4, 3, 2};
  constexpr float kWeights[5] = {3.2f, 7.8f, 12.0f, 14.0f, 8.6f};
  const int32_t index = VelkoMenu_GetUserSlotIndex(slot);
  int32_t best = kCounters[0];
  float best_value = 0.0f;
  for (int32_t i = 0; i < 5; ++i) {
    const float v = static_cast<float>(Rules_GetPlayerGameStat(index, kCounters[i])) * kWeights[i];
    if (i == 0 || v > best_value) {
      best = kCounters[i];
      best_value = v;
    }
  }
  return best;
}

int32_t Presentation_GetStoryStat(int32_t s) {
  return s >= 0 && s < PRESENTATION_STORY_COUNT ? GSL::kStories[s].stat : 55;
}

// Counter 18 has no case of its own and reaches 55 through the default, as does any unlisted
// counter.
int32_t Presentation_GetCounterStat(int32_t counter) {
  switch (counter) {
    case 0: return 14;
    case 1: return 13;
    case 2: return 18;
    case 3: return 16;
    case 4: return 15;
    case 5: return 17;
    case 6: return 19;
    case 7: return 7;
    case 9: return 5;
    case 11: return 1;
    case 13: return 11;
    case 19: return 108;
    case 20: return 3;
    default: return 55;
  }
}

// A stat without a row, such as 55, gives 0. Stats 7 and 112 share one label, so a label doesn't
// identify its stat.
uint32_t Presentation_GetStatLabel(int32_t stat) {
  for (const GSL::LABEL_ROW& r : GSL::kLabels)
    if (r.stat == stat) return r.label;
  return 0;
}
uint32_t Presentation_GetPairLabel() { return GSL::kPairLabel; }

// Keeps one winner without storing the offers. With a best score of 200, an offer of 220 replaces
// it and restarts the count at 1, 180 is dropped, and 205 counts as a near tie. The n-th tied
// candidate takes over with a chance of 1 in n, which gives tied offers about equal chances
// whatever their order.
void Presentation_OfferStory(const TEAMDATA* team, int32_t s, int32_t score, int32_t kind) {
  PRESENTATION_STORY& sel = GSL::story.selected;
  const float b = static_cast<float>(sel.best_score);
  const float offered = static_cast<float>(score);
  if (offered > b * 1.05f) {
    sel = PRESENTATION_STORY{team, s, kind, score, 1};
    return;
  }
  if (!(offered > b * 0.95f)) return;
  ++sel.candidates;
  const uint64_t draw = Util_GetRandomGenerator().Next();
  if (draw % static_cast<uint64_t>(sel.candidates) != 0) return;
  sel.team = team;
  sel.story = s;
  sel.kind = kind;
  // A lower near tie can win the selection but doesn't lower the bar, so a run of slightly weaker
  // offers can't drag the best score down.
  sel.best_score = std::max(sel.best_score, score);
}

void Presentation_EvaluateStatStory(const TEAMDATA* team, const TEAMDATA* opponent, int32_t s, int32_t behind) {
  GSL::Generic(team, opponent, s, behind, true);
}

void Presentation_EvaluateTeamStories(const TEAMDATA* team, const TEAMDATA* opponent) {
  using GSL::Team;
  // Behind means having less than three quarters of the opponent's stat 55: 50 against 80
  // qualifies (60 > 50), 60 against 80 doesn't.
  const int32_t behind = Team(opponent, 55) * 0.75f > Team(team, 55) ? 1 : 0;
  Presentation_EvaluateStatStory(team, opponent, 0, behind);
  if (Team(team, 4) > 10.0f) {
    const float t = Team(team, 109), o = Team(opponent, 109);
    // Story 1 tests against literals equal to its kStories row and not against story.thresholds,
    // so a change to that row has to be repeated here. With t 0.75 and o 0.25 the score is 100 x 2
    // x 2 x 1.5 x 1.5 = 900.
    if (t >= 0.5f && o < 0.3f) {
      Presentation_OfferStory(team, 1, GSL::Score(GSL::Ratio(t, 1.5f * o), t / 0.5f), 1);
    } else if (t <= 0.3f && o > 0.5f && behind) {
      Presentation_OfferStory(team, 1, 100, 2);
    }
  }
  Presentation_EvaluateStatStory(team, opponent, 2, behind);
  // The share test restricts just the kind-1 offer; falling short stays possible without it. For
  // example, 5 of stat 7 with 40 of stat 55 give 15 / 40 = 0.375, which passes.
  if (Team(team, 8) >= 10.0f)
    GSL::Generic(team, opponent, 3, behind, GSL::Ratio(3.0f * Team(team, 7), Team(team, 55)) > 0.3f);
  Presentation_EvaluateStatStory(team, opponent, 4, behind);
  if (Team(team, 2) >= 10.0f)
    GSL::Generic(team, opponent, 5, behind, GSL::Ratio(2.0f * Team(team, 1), Team(team, 55)) > 0.25f);
  for (const int32_t s : {7, 8, 9, 6, 10, 11, 13, 14, 15, 16})
    Presentation_EvaluateStatStory(team, opponent, s, behind);

  // Story 12 (turnovers) is the opponent's.
  {
    // The roles are swapped: a high count for the opponent is what makes this team stand out, and
    // a low one is what makes it fall short.
    const float t = Team(team, 19), o = Team(opponent, 19);
    const float h = GSL::High(12), l = GSL::Low(12);
    if (o >= h && o >= 1.5f * t) {
      Presentation_OfferStory(team, 12, GSL::Score(GSL::Ratio(o, 1.5f * t), GSL::Ratio(o, h)), 1);
    } else if (o < l && o <= 0.5f * t && t > l && behind) {
      Presentation_OfferStory(team, 12, 100, 2);
    }
  }
  // Story 17 exists just for a team that is behind. It is measured against the low threshold, and
  // its high one isn't used.
  if (!behind) return;
  const float t = Team(team, 17), o = Team(opponent, 17);
  const float l = GSL::Low(17);
  if (t >= l && t >= 1.5f * o)
    Presentation_OfferStory(team, 17, GSL::Score(GSL::Ratio(t, 1.5f * o), GSL::Ratio(t, l)), 2);
}

// The total covers all five weighted categories though the line keeps the top three. Counts of 10,
// 5, 2, 1 and 0 in kCategories order weigh 32, 39, 17.2, 12 and 0: the total is 100.2 and the line
// keeps categories 7, 0 and 6.
void Presentation_OfferSideLeader(int32_t side, const PLAYERDATA* player) {
  if (side != 0 && side != 1) return;
  PRESENTATION_RANKED list{{-1.0f, -1.0f, -1.0f, -1.0f, -1.0f}, {}};
  Presentation_RankPlayerCategories(player, &list);
  float sum = 0.0f;
  for (const float v : list.values) sum += v;
  PRESENTATION_LEADER_LINE& line = GSL::story.lines[side];
  if (!(sum > line.total)) return;
  line.player = player;
  for (int32_t k = 0; k < 3; ++k) {
    line.categories[k] = list.ids[k];
    line.values[k] = list.values[k];
  }
  line.total = sum;
}

void Presentation_SetBestPerformerLine() {
  const PLAYERDATA* player = Presentation_GetBestPerformer(2);
  // Zero seeds mean a category with no count isn't inserted, so unused places stay at category 0
  // with value 0.
  PRESENTATION_RANKED list{};
  Presentation_RankPlayerCategories(player, &list);
  PRESENTATION_LEADER_LINE& line = GSL::story.lines[2];
  line.player = player;
  for (int32_t k = 0; k < 3; ++k) {
    line.categories[k] = list.ids[k];
    line.values[k] = list.values[k];
  }
}

void Presentation_SeedSideLeadersByRating() {
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = GSL::Side(side);
    const PLAYERDATA* best = nullptr;
    int32_t best_rating = 0;
    for (const PLAYERDATA* p = team ? RosterRecord_GetFirstPlayer(team) : nullptr; p;
         p = RosterRecord_GetNextPlayer(team, p)) {
      const int32_t r = RosterRecord_GetOverallRating(p);
      if (!best || r > best_rating) best = p, best_rating = r;
    }
    GSL::story.lines[side].player = best;
  }
  // Zero totals let the first offer with a positive sum displace the rated player. Categories and
  // values aren't touched here; a rebuild has cleared them beforehand.
  GSL::story.lines[0].total = GSL::story.lines[1].total = 0.0f;
}

void Presentation_RebuildGameStory() {
  using namespace game_story_local;
  // The old selection has to go before any offer is made, since offers are judged against its best
  // score.
  story.selected = PRESENTATION_STORY{};
  for (PRESENTATION_LEADER_LINE& line : story.lines) line = PRESENTATION_LEADER_LINE{};
  for (auto& side : story.top_fives)
    for (PRESENTATION_TOP_FIVE_ENTRY& e : side) e = PRESENTATION_TOP_FIVE_ENTRY{};
  story.last_rebuild = Rules_Now();
  // The story rules read these thresholds, so they are filled before the first evaluation.
  FillThresholds();
  const TEAMDATA* home = Side(0);
  const TEAMDATA* away = Side(1);
  if (home && away) {
    Presentation_EvaluateTeamStories(home, away);
    Presentation_EvaluateTeamStories(away, home);
  }
  Presentation_SeedSideLeadersByRating();
  Presentation_SetBestPerformerLine();
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = Side(side);
    const PLAYERDATA* best = nullptr;
    float best_score = 0.0f;
    for (const PLAYERDATA* p = team ? RosterRecord_GetFirstPlayer(team) : nullptr; p;
         p = RosterRecord_GetNextPlayer(team, p)) {
      const float s = Presentation_GetPerformanceScore(p);
      // The score must exceed 0, so a side where nobody has performed yet keeps its leader by
      // rating, with empty categories.
      if (s > best_score) best = p, best_score = s;
    }
    if (best) Presentation_OfferSideLeader(side, best);
  }
}

void Presentation_BuildTopFives() {
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = GSL::Side(side);
    const PLAYERDATA* players[12] = {};
    int32_t n = 0;
    if (team) {
      // The cap of 12 matches the array size, and the n < active test also stops a player list
      // that runs longer than the active count.
      const int32_t active = std::min(RosterRecord_GetActiveRosterCount(team), 12);
      for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p && n < active;
           p = RosterRecord_GetNextPlayer(team, p))
        players[n++] = p;
    }
    Util_ShellSortPointers(reinterpret_cast<void**>(const_cast<PLAYERDATA**>(players)), n, &GSL::CompareSort, 1);
    // A missing team or a short roster leaves n below 5, and the remaining entries are cleared
    // instead of keeping old players.
    for (int32_t i = 0; i < 5; ++i)
      GSL::story.top_fives[side][i] =
          i < n ? PRESENTATION_TOP_FIVE_ENTRY{players[i], Presentation_GetBestCategory(players[i])}
                : PRESENTATION_TOP_FIVE_ENTRY{};
  }
}

const PLAYERDATA* Presentation_GetHomeLeader() { return GSL::story.lines[0].player; }
const PLAYERDATA* Presentation_GetAwayLeader() { return GSL::story.lines[1].player; }

const PLAYERDATA* Presentation_GetTopFivePlayer(int32_t side, int32_t i) {
  return side >= 0 && side <= 1 && i >= 0 && i <= 4 ? GSL::story.top_fives[side][i].player : nullptr;
}
// 0 is also a real category, so check the player for null to tell an empty entry apart.
int32_t Presentation_GetTopFiveCategory(int32_t side, int32_t i) {
  return side >= 0 && side <= 1 && i >= 0 && i <= 4 ? GSL::story.top_fives[side][i].category : 0;
}

int32_t Presentation_RefreshGameStoryObject(const SCRIPT_VALUE* value, SCRIPT_VALUE* out) {
  // Several reads at the same gameplay time share one rebuild, which also keeps a randomly broken
  // tie from changing between them.
  if (Rules_Now() != GSL::story.last_rebuild) Presentation_RebuildGameStory();
  return Presentation_GetGameStoryObject(value, out);
}
int32_t Presentation_GetGameStoryObject(const SCRIPT_VALUE* value, SCRIPT_VALUE* out) {
  return value && out ? Script_CopyValueWithType(out, value, GSL::kStoryObjectType) : 0;
}

int32_t Presentation_GetStoryTeamField(const SCRIPT_VALUE*, SCRIPT_VALUE* out) {
  return out ? Script_SetPointerValue(out, GSL::story.selected.team, GSL::kClubType) : 0;
}
int32_t Presentation_GetStoryMarginField(const SCRIPT_VALUE*, SCRIPT_VALUE* out) {
  if (!out) return 0;
  // The margin comes from the current statistics, not from the last rebuild. At 80 to 74 it is 6
  // for the home team and -6 for the away team; with no team selected it is also -6.
  const int32_t lead = static_cast<int32_t>(GSL::Team(GSL::Side(0), 55) - GSL::Team(GSL::Side(1), 55));
  const bool home = GSL::story.selected.team && GSL::story.selected.team == GSL::Side(0);
  return Script_SetIntValue(out, home ? lead : -lead, 0);
}
// Without a selection this gives 0, which is also story 0; the kind tells them apart, being 0 when
// nothing was selected.
int32_t Presentation_GetStoryId(const SCRIPT_VALUE*, SCRIPT_VALUE* out) {
  return out ? Script_SetIntValue(out, GSL::story.selected.story, 0) : 0;
}
int32_t Presentation_GetStoryKind(const SCRIPT_VALUE*, SCRIPT_VALUE* out) {
  return out ? Script_SetIntValue(out, GSL::story.selected.kind, 0) : 0;
}

int32_t Presentation_GetHomeLeaderField(const SCRIPT_VALUE*, SCRIPT_VALUE* out) { return GSL::LineField(0, out); }
int32_t Presentation_GetAwayLeaderField(const SCRIPT_VALUE*, SCRIPT_VALUE* out) { return GSL::LineField(1, out); }
int32_t Presentation_GetBestPerformerField(const SCRIPT_VALUE*, SCRIPT_VALUE* out) { return GSL::LineField(2, out); }

int32_t Presentation_GetLeaderLinePlayerField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out) {
  const PRESENTATION_LEADER_LINE* line = GSL::LineOf(value);
  return line && out ? Script_SetObjectValue(out, line->player, GSL::kPlayerObjectType) : 0;
}
// A best performer who also leads his side is answered from the side's line, because the lookup
// stops at the first match.
int32_t Presentation_GetLeaderCategoryField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out, int32_t k) {
  const PRESENTATION_LEADER_LINE* line = GSL::LineOf(value);
  if (!line || !out || k < 0 || k > 2) return 0;
  return Script_SetIntValue(out, line->categories[k], 0);
}
int32_t Presentation_GetLeaderValueField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out, int32_t k) {
  const PRESENTATION_LEADER_LINE* line = GSL::LineOf(value);
  if (!line || !out || k < 0 || k > 2) return 0;
  // This is the weighted value and not the count: 3 in category 0 weigh 9.6 and come out as 9.
  return Script_SetIntValue(out, static_cast<int32_t>(line->values[k]), 0);
}

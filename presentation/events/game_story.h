// The story of the game as the broadcast tells it: which team stands out
// (or falls short) in which statistic, each side's leader line, the best
// performer's line and each side's top five, rebuilt on demand from the
// current game's statistics (scope 0) with thresholds scaled by the time
// played. Story ids double as leader categories. Sides: 0 home, 1 away.
// Main thread only; a rebuild draws from the engine's generator only to
// break near ties between story offers.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct SCRIPT_VALUE;
struct TEAMDATA;
struct USER_SLOT;

constexpr int32_t PRESENTATION_STORY_COUNT = 18;
constexpr int32_t PRESENTATION_RANK_SLOTS = 5;

struct PRESENTATION_STORY {
  const TEAMDATA* team;
  int32_t story;
  int32_t kind;  // 1 stands out, 2 falls short (story 17: stands out while behind)
  int32_t best_score;
  int32_t candidates;
};
struct PRESENTATION_LEADER_LINE {
  const PLAYERDATA* player;
  int32_t categories[3];
  float values[3];
  float total;
};
struct PRESENTATION_TOP_FIVE_ENTRY {
  const PLAYERDATA* player;
  int32_t category;
};
// Five values with their ids, largest first.
struct PRESENTATION_RANKED {
  float values[PRESENTATION_RANK_SLOTS];
  int32_t ids[PRESENTATION_RANK_SLOTS];
};
struct PRESENTATION_GAME_STORY {
  PRESENTATION_STORY selected;
  PRESENTATION_LEADER_LINE lines[3];  // home leader, away leader, best performer
  PRESENTATION_TOP_FIVE_ENTRY top_fives[2][5];
  float thresholds[PRESENTATION_STORY_COUNT][2];  // {high, low}
  float last_rebuild;
};
const PRESENTATION_GAME_STORY* Presentation_GetGameStory();

void Presentation_RebuildGameStory();
void Presentation_BuildTopFives();
// The parts of a rebuild, in its order.
void Presentation_EvaluateTeamStories(const TEAMDATA* team, const TEAMDATA* opponent);
void Presentation_EvaluateStatStory(const TEAMDATA* team, const TEAMDATA* opponent, int32_t story, int32_t behind);
void Presentation_OfferStory(const TEAMDATA* team, int32_t story, int32_t score, int32_t kind);
void Presentation_SeedSideLeadersByRating();
void Presentation_SetBestPerformerLine();
void Presentation_OfferSideLeader(int32_t side, const PLAYERDATA* player);

// A new value goes in at the first slot it strictly exceeds; the rest move
// down and the last drops; a value that exceeds none is not inserted.
void Presentation_InsertRanked(PRESENTATION_RANKED* list, float value, int32_t id);
// The five weighted categories of a player: 0 points x 3.2, 7 rebounds x
// 7.8, 6 assists x 8.6, 10 steals x 12, 11 blocks x 14.
void Presentation_RankPlayerCategories(const PLAYERDATA* player, PRESENTATION_RANKED* list);
int32_t Presentation_GetBestCategory(const PLAYERDATA* player);
float Presentation_GetPlayerSortValue(const PLAYERDATA* player);
int32_t Presentation_CompareSortValue(const PLAYERDATA* a, const PLAYERDATA* b);
// Among the slot's live counters 18, 19, 4, 3 and 2 weighted 3.2, 7.8, 12,
// 14 and 8.6, the largest (the first maximum); 18 without a slot.
int32_t Presentation_GetBestLiveCounter(const USER_SLOT* slot);

int32_t Presentation_GetStoryStat(int32_t story);
int32_t Presentation_GetCounterStat(int32_t counter);
uint32_t Presentation_GetStatLabel(int32_t stat);
uint32_t Presentation_GetPairLabel();

const PLAYERDATA* Presentation_GetHomeLeader();
const PLAYERDATA* Presentation_GetAwayLeader();
// Null or 0 for a side above 1 or an entry above 4.
const PLAYERDATA* Presentation_GetTopFivePlayer(int32_t side, int32_t i);
int32_t Presentation_GetTopFiveCategory(int32_t side, int32_t i);

// Script fields. The object: rebuilt first when the gameplay time moved
// since the last rebuild (the refresh), copied with type 27.
int32_t Presentation_RefreshGameStoryObject(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
int32_t Presentation_GetGameStoryObject(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
int32_t Presentation_GetStoryTeamField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
// The selected team's lead (home points minus away, negated for the away
// side).
int32_t Presentation_GetStoryMarginField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
int32_t Presentation_GetStoryId(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
int32_t Presentation_GetStoryKind(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
// The lines' players as type-26 objects; nothing for an empty line.
int32_t Presentation_GetHomeLeaderField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
int32_t Presentation_GetAwayLeaderField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
int32_t Presentation_GetBestPerformerField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
// Of a type-26 player value: the first line (home, away, best performer)
// holding a player of his roster id; its category or truncated weighted
// value k (0..2).
int32_t Presentation_GetLeaderLinePlayerField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out);
int32_t Presentation_GetLeaderCategoryField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out, int32_t k);
int32_t Presentation_GetLeaderValueField(const SCRIPT_VALUE* value, SCRIPT_VALUE* out, int32_t k);

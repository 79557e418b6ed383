/*
 * Chooses which pregame storyline plays and tracks how far playback has got. A reset clears the
 * shared state and draws a featured player, which one of the conditions later depends on, so it
 * must come before a pick. The pick evaluates the conditions into the results array, gathers the
 * topics whose segments all hold, keeps those of the strongest class that suit the kind of game
 * and draws one. Playback then only moves two counters, started and finished, and the script rows
 * at the end turn the chosen topic and those counters into segment ids.
 */
#include "script/bind/intro_topics.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "engine/math/random.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "script/bind/layer_natives.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_registry.h"
#include "stats/value/stat_by_scope.h"

// The row index is the topic number, and the pick refers to some rows by number (71, 77, 80 and 94
// to 99) and to ranges such as 64 to 85, so rows can't be inserted or reordered without changing
// it. Short rows are filled with zeros by the language, which gives them their end mark; a row of
// six ids has none.
const uint8_t INTRO_TOPIC[SCRIPTBIND_TOPIC_COUNT][SCRIPTBIND_TOPIC_SEGMENTS] = {
    {1, 12, 30},        {1, 17, 30},         {3, 11, 30},         {6, 13, 11, 30},     {5, 11, 21, 30},
    {3, 17, 11, 30},    {2, 11, 30},         {1, 30, 19, 23, 28}, {4, 30, 15, 28},     {1, 30, 15, 28},
    {1, 30, 15, 28},    {5, 30, 15, 28},     {8, 30, 16, 29},     {1, 30, 16, 29},     {1, 30, 12, 24, 29},
    {1, 30, 22, 24, 29}, {3, 11, 30, 16, 29}, {7, 30, 12, 24, 29}, {7, 30, 19, 23, 28}, {4, 30, 15, 28},
    {6, 14, 11, 30},    {6, 14, 7, 30},      {6, 14, 30, 39, 25}, {6, 7, 12, 30},      {6, 13, 11, 30},
    {6, 19, 30, 38, 23, 28}, {6, 1, 12, 30}, {3, 11, 30, 27},     {2, 30, 21, 27},     {7, 17, 30, 27},
    {6, 11, 30, 27},    {1, 30, 22, 27},     {1, 13, 30, 27},     {3, 11, 30, 27},     {7, 12, 30, 27},
    {1, 19, 30, 27},    {4, 14, 30, 27},     {1, 30, 19, 25},     {1, 30, 21, 25},     {1, 30, 22, 25},
    {4, 30, 21, 25},    {2, 30, 21, 25},     {3, 11, 30, 22, 25}, {7, 30, 21, 25},     {5, 30, 22, 25},
    {7, 30, 17, 25},    {7, 30, 18, 38, 25}, {6, 7, 30, 21, 25},  {2, 11, 30, 21, 25}, {3, 11, 30, 22, 25},
    {7, 21, 30, 17, 25}, {5, 11, 30, 22, 25}, {2, 11, 30, 38, 25}, {3, 11, 30, 39, 25}, {7, 17, 30, 38, 25},
    {5, 11, 30, 38, 25}, {1, 20},            {2, 11, 30, 26},     {4, 11, 30, 26},     {1, 21, 30, 26},
    {6, 7, 30, 26},     {7, 13, 30, 26},     {14, 7, 30, 26},     {7, 22, 30, 26},     {6, 14, 30, 39, 25},
    {6, 7, 30, 39, 25}, {14, 7, 30, 39, 25}, {6, 7, 30, 39, 25},  {14, 7, 30, 39, 25}, {7, 13, 30, 39, 25},
    {7, 13, 30, 39, 25}, {7, 12, 30, 27},    {7, 13, 30, 26},     {14, 7, 30, 39, 25}, {7, 13, 30, 38, 25},
    {7, 30, 17, 25},    {7, 30, 21, 25},     {7, 12, 30, 27},     {7, 13, 30, 38, 25}, {14, 7, 30, 39, 25},
    {7, 13, 30, 27},    {13, 7, 30, 26},     {7, 14, 30, 35},     {13, 7, 30, 35},     {14, 7, 30, 24, 29},
    {7, 14, 30, 24, 29}, {4, 21, 30, 35},    {6, 11, 30, 35},     {7, 17, 30, 35},     {2, 11, 30, 35},
    {4, 11, 30, 36},    {3, 22, 30, 36},     {1, 18, 30, 36},     {7, 12, 30, 36},     {1},
    {7},                {7, 30},             {40, 30},            {9},                 {10},
};

namespace intro_topics_local {

constexpr int32_t kListCapacity = 100;
constexpr int32_t kFeaturedCapacity = 10;
constexpr int32_t kKind1 = 1, kKind3 = 3, kPhase1 = 11, kPhase2 = 12, kCategory25 = 25;

// Indexed by condition id. A pick only raises entries to 1 and doesn't lower them, so a condition
// that held at an earlier pick stays held until a reset or ScriptBind_SetConditionResult clears
// it.
int32_t results[SCRIPTBIND_CONDITION_COUNT] = {};
int32_t candidates[kListCapacity] = {}, candidate_count = 0;
int32_t finals[kListCapacity] = {}, final_count = 0;
int32_t chosen = 0, started = 0, finished = 0;
const void* featured = nullptr;

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }
// The cast to unsigned keeps the remainder in the callers' modulo non-negative, so it can serve as
// an array index.
uint32_t Draw() { return static_cast<uint32_t>(Util_GetRandomGenerator().Next()); }

const SCHEDULE_GAME* Game() { return RosterData_GetCurrentScheduledGame(); }
// Like the helpers below that go through S(), this treats a null argument or an absent service as
// "no", so the conditions can be evaluated with a partly filled service table.
bool GameIs(const SCHEDULE_GAME* g, int32_t test) { return g && S().game_test && S().game_test(g, test); }
bool TeamLine(const void* team, int32_t line) { return team && S().Audio_HasTeamLine && S().Audio_HasTeamLine(team, line); }
bool PlayerLine(const void* p, int32_t line) { return p && S().Audio_HasPlayerLine && S().Audio_HasPlayerLine(p, line); }
int32_t TeamId(const TEAMDATA* team) { return team ? team->team_id : -1; }
float Stat70(const TEAMDATA* team) { return Stats_GetTeamValueByScope(team, 70, 20, 0); }
bool Previous(const void* team) { return team && S().has_previous_game && S().has_previous_game(team); }
bool Story(int32_t id) { return S().story_condition && S().story_condition(id); }

bool Append(int32_t* list, int32_t* count, int32_t topic) {
  if (*count >= kListCapacity) return false;
  list[(*count)++] = topic;
  return true;
}

bool Listed(const void* const* list, int32_t n, const void* p) {
  for (int32_t i = 0; i < n; ++i)
    if (list[i] == p) return true;
  return false;
}

// Home's roster, then away's, in roster order, at most 10 candidates.
void ChooseFeatured() {
  // Candidates are gathered first and drawn once at the end, so each entry has the same chance. A
  // player must therefore not be entered twice, which is why the later additions check Listed.
  const void* picks[kFeaturedCapacity] = {};
  int32_t n = 0;
  const bool career = !(S().presentation_blocked && S().presentation_blocked()) && GameMode_GetLeagueMode() == 3;
  const PLAYERDATA* career_player = career ? GameMode_GetCareerPlayerInGame() : nullptr;
  for (const TEAMDATA* team : {GameMode_GetHomeTeam(), GameMode_GetAwayTeam()}) {
    for (const PLAYERDATA* p = team ? RosterRecord_GetFirstPlayer(team) : nullptr; p;
         p = RosterRecord_GetNextPlayer(team, p)) {
      // In career mode the career player is entered without any line or stat test, and the loop
      // leaves his team. Teammates ahead of him in roster order have by then gone through the
      // tests below and may be candidates too.
      if (career && career_player && p->unique_id == career_player->unique_id) {
        if (n < kFeaturedCapacity && !Listed(picks, n, p)) picks[n++] = p;
        break;  // the rest of this team is skipped
      }
      if (!career && RosterRecord_ReadField(p, PLAYERDATA_TEAM_ROLE) != 4) continue;  // no star mark
      if (PlayerLine(p, 35900) && n < kFeaturedCapacity) picks[n++] = p;
      // The capacity test here covers both additions below, which don't repeat it. The cast drops
      // the fraction, so a stat of 10.9 counts as 10 and fails; 11 is the least that passes.
      if (n >= kFeaturedCapacity || static_cast<int32_t>(Stats_GetPlayerValueByScope(p, 70, 20, 0)) <= 10) continue;
      const float recent = Stats_GetPlayerValueByScope(p, 135, 13, 7);
      const float season = Stats_GetPlayerValueByScope(p, 135, 20, 0);
      if (PlayerLine(p, 35901)) {
        if (recent > 80.0f && recent - season >= 15.0f && !Listed(picks, n, p)) picks[n++] = p;
      } else if (PlayerLine(p, 35902)) {
        if (recent < 40.0f && season - recent >= 30.0f && !Listed(picks, n, p)) picks[n++] = p;
      }
    }
  }
  // With no candidate nothing is drawn, so the generator doesn't advance and condition 26 fails.
  featured = n > 0 ? picks[Draw() % static_cast<uint32_t>(n)] : nullptr;
}

// Returns void so that the pick can set the topic and leave in a single return statement.
void Topic(int32_t* t, int32_t value) { *t = value; }

}  // namespace intro_topics_local

namespace ITL = intro_topics_local;

// During a capture even the old results and counters stay as they are. Otherwise the clearing
// comes first and ChooseFeatured last, since that function sets the featured player anew.
void ScriptBind_ResetIntroTopics(int32_t capture_active) {
  if (capture_active) return;
  for (int32_t& r : ITL::results) r = 0;
  ITL::candidate_count = ITL::final_count = 0;
  ITL::chosen = ITL::started = ITL::finished = 0;
  ITL::featured = nullptr;
  ITL::ChooseFeatured();
}

// Negative ids stand for an unknown arena and are refused before the comparison; otherwise two
// unknown arenas of -1 would count as a match.
int32_t ScriptBind_IsHomeAtHome() {
  const TEAMDATA* home = GameMode_GetHomeTeam();
  if (!home || !GameMode_GetVenue() || !ITL::S().venue_arena_id || !ITL::S().team_arena_id) return 0;
  const int32_t venue = ITL::S().venue_arena_id();
  const int32_t team = ITL::S().team_arena_id(home);
  return venue >= 0 && team >= 0 && venue == team ? 1 : 0;
}

int32_t ScriptBind_HasMatchupLine(int32_t base_line) {
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const TEAMDATA* away = GameMode_GetAwayTeam();
  return home && away && ITL::TeamLine(away, base_line + ITL::TeamId(home)) ? 1 : 0;
}

// Evaluates one condition from the live game state without storing it. Teams and game may be null
// here, so each case that needs them tests them first; an id that isn't handled answers 0.
int32_t ScriptBind_EvaluateIntroCondition(int32_t id) {
  namespace L = intro_topics_local;
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const TEAMDATA* away = GameMode_GetAwayTeam();
  const SCHEDULE_GAME* game = L::Game();
  const bool both = home && away && game;
  switch (id) {
    case 1: case 11: case 13: case 21: case 30: case 38: case 39: return 1;
    case 2: case 3: case 4: case 5: case 12: case 17: case 18: case 22: return ScriptBind_IsHomeAtHome();
    case 6: return ScriptBind_IsHomeAtHome() && L::S().crowd_fill && L::S().crowd_fill() > 0.95f;
    case 7: {
      if (game && (L::GameIs(game, L::kKind3) || L::GameIs(game, L::kKind1) || L::GameIs(game, L::kPhase1) ||
                   L::GameIs(game, L::kPhase2) || L::GameIs(game, L::kCategory25)))
        return 1;
      // Two teams that both stand at exactly 0 in this stat satisfy the condition even in an
      // ordinary game, and a special day does so without any game or team.
      if (home && away && L::Stat70(home) == 0.0f && L::Stat70(away) == 0.0f) return 1;
      return L::S().special_day && L::S().special_day() != -1 ? 1 : 0;
    }
    case 8: return ScriptBind_IsHomeAtHome() && ScriptBind_HasMatchupLine(34700);
    case 10: return GameMode_GetPlayType() == 8;
    case 14:
      return both && L::S().club_status_five && (L::S().club_status_five(home) || L::S().club_status_five(away));
    case 15: case 23: case 28: return both && L::Previous(home) && L::Previous(away);
    case 16: return both && L::S().home_context_value && L::S().home_context_value() > 0.0f;
    case 19: return ScriptBind_IsHomeAtHome() && ScriptBind_HasMatchupLine(34800);
    // Month 10 of 2011 passes the first date clause and month 3 of 2012 the second, while month 9
    // of 2012 passes neither. Unlike conditions 8 and 19, a matchup line held by either team about
    // the other is enough.
    case 20: {
      if (!ScriptBind_IsHomeAtHome() || !both) return 0;
      const uint32_t date = RosterData_GetGameDate(game);
      if (!date) return 0;
      const int32_t month = RosterData_GetDateMonth(date), year = RosterData_GetDateYear(date);
      const bool early = (month >= 9 && month <= 11 && year <= 2011) || (month <= 8 && year <= 2012);
      const float context = L::S().home_context_value ? L::S().home_context_value() : 0.0f;
      return early && context <= 0.0f &&
             (L::TeamLine(away, 34900 + L::TeamId(home)) || L::TeamLine(home, 34900 + L::TeamId(away)));
    }
    case 24:
      return both && L::TeamLine(away, 34321) && L::TeamLine(away, 34326) && L::TeamLine(home, 34321) &&
             L::TeamLine(home, 34326);
    // A missing team counts as fulfilled, and that test stands before the stat comparison so that
    // Stat70 is not reached with a null team. For an ordinary game both teams must be above 4; 5
    // and 4 fails.
    case 25:
      return game && (L::GameIs(game, L::kKind1) || L::GameIs(game, L::kPhase1) || L::GameIs(game, L::kPhase2) ||
                      L::GameIs(game, L::kCategory25) || !home || !away ||
                      (L::Stat70(home) > 4.0f && L::Stat70(away) > 4.0f));
    case 26: return L::featured ? 1 : 0;
    case 27: case 35: case 36: return L::Story(id) ? 1 : 0;
    case 29: return game ? 1 : 0;
    // Holds when the venue belongs to neither team. All three arena ids must be known, as an
    // unknown one would differ from the venue and pass by mistake. Condition 10 and the three game
    // tests come first because the pick has separate topics for those games.
    case 40: {
      if (ScriptBind_EvaluateIntroCondition(10)) return 0;
      if (game && (L::GameIs(game, L::kPhase2) || L::GameIs(game, L::kPhase1) || L::GameIs(game, L::kCategory25)))
        return 0;
      if (!home || !away) return 0;
      const int32_t venue = L::S().venue_arena_id ? L::S().venue_arena_id() : -1;
      const int32_t h = L::S().team_arena_id ? L::S().team_arena_id(home) : -1;
      const int32_t a = L::S().team_arena_id ? L::S().team_arena_id(away) : -1;
      return (venue >= 0 && h >= 0 && a >= 0 && venue != h && venue != a);
    }
    default: return 0;  // 0, 9, 31-34, 37 and ids past 40 never hold
  }
}

// Reads the stored results rather than evaluating, so the answer is only as fresh as the last
// pick. Zero ids are padding and are skipped.
int32_t ScriptBind_IsTopicAvailable(int32_t topic) {
  if (topic < 0 || topic >= SCRIPTBIND_TOPIC_COUNT) return 0;
  for (uint8_t id : INTRO_TOPIC[topic])
    if (id && !ITL::results[id]) return 0;
  return 1;
}

// A lower class is preferred by the pick. The order of the tests matters when a topic names ids
// from several classes: topic 29 is 7, 17, 30, 27 and gets class 0 for the 7, not class 2 for the
// 27. A topic out of range gets 5, the weakest.
int32_t ScriptBind_GetTopicClass(int32_t topic) {
  if (topic < 0 || topic >= SCRIPTBIND_TOPIC_COUNT) return 5;
  const auto has = [topic](std::initializer_list<int32_t> ids) {
    for (uint8_t s : INTRO_TOPIC[topic])
      for (int32_t id : ids)
        if (s && s == id) return true;
    return false;
  };
  if (has({7})) return 0;
  if (has({35, 36})) return 1;
  if (has({27})) return 2;
  if (has({20})) return 3;
  if (has({23, 24, 25, 15, 16, 26})) return 4;
  return 5;
}

// Early exits run from the most special case to the most general, and each sets the topic without
// building the candidate list. Modes 38 and 39 override even the conditions, but the results are
// filled before that, so the rules can read them whichever way the topic is chosen.
void ScriptBind_PickIntroTopic() {
  namespace L = intro_topics_local;
  for (int32_t id = 0; id < SCRIPTBIND_CONDITION_COUNT; ++id)
    if (ScriptBind_EvaluateIntroCondition(id)) L::results[id] = 1;
  const int32_t mode = ScriptBind_GetPresentationMode();
  if (mode == 38) return L::Topic(&L::chosen, 94 + (ScriptBind_EvaluateIntroCondition(7) ? 1 : 0));
  if (mode == 39) return L::Topic(&L::chosen, 0);
  if (L::results[10]) return L::Topic(&L::chosen, 99);
  if (L::results[40]) return L::Topic(&L::chosen, 97);
  const SCHEDULE_GAME* game = L::Game();
  // Without a scheduled game one of topics 0 to 6 is drawn, with no check that its conditions
  // hold.
  if (!game) return L::Topic(&L::chosen, static_cast<int32_t>(L::Draw() % 7u));
  if (L::GameIs(game, L::kPhase1) || L::GameIs(game, L::kPhase2) || L::GameIs(game, L::kCategory25))
    return L::Topic(&L::chosen, 96);
  L::candidate_count = L::final_count = 0;
  for (int32_t t = 1; t < SCRIPTBIND_TOPIC_COUNT; ++t) {
    // Topics 94 to 97 are reached only through the direct choices above, so they must not compete
    // here. Topic 0 is left out by the loop's start and serves as the fallback when nothing
    // qualifies.
    if (t == 38 || t == 39 || t == 46 || t == 50 || (t >= 94 && t <= 97)) continue;
    if (ScriptBind_IsTopicAvailable(t)) L::Append(L::candidates, &L::candidate_count, t);
  }
  if (L::candidate_count == 0) return L::Topic(&L::chosen, 0);
  // Starts at the weakest class, so if no candidate does better, all class 5 candidates stay in
  // play.
  int32_t smallest = 5;
  for (int32_t i = 0; i < L::candidate_count; ++i) {
    const int32_t c = ScriptBind_GetTopicClass(L::candidates[i]);
    if (c < smallest) smallest = c;
  }
  const bool k1 = L::GameIs(game, L::kKind1), k3 = L::GameIs(game, L::kKind3);
  for (int32_t i = 0; i < L::candidate_count; ++i) {
    const int32_t t = L::candidates[i];
    if (ScriptBind_GetTopicClass(t) != smallest) continue;
    // When condition 27 holds, games of kind 1 and kind 3 get a fixed topic at the first candidate
    // of the best class, and no draw takes place. The fixed rows 71, 77 and 80 all name condition
    // 27.
    if (k1 && L::results[27]) {
      const int32_t venue = L::S().venue_arena_id ? L::S().venue_arena_id() : -1;
      return L::Topic(&L::chosen, venue == 800 ? 80 : 77);
    }
    if (k3) {
      if (L::results[27]) return L::Topic(&L::chosen, 71);
      if (t >= 64 && t <= 70) L::Append(L::finals, &L::final_count, t);
    }
    if (k1 && t >= 72 && t <= 85) L::Append(L::finals, &L::final_count, t);
    // Topics 64 to 85 are reserved for the two special kinds: 64 to 71 for kind 3 and 72 to 85 for
    // kind 1. Other games may use only what lies outside that range.
    if (!k1 && !k3 && (t < 64 || t > 85)) L::Append(L::finals, &L::final_count, t);
  }
  // If the kind filter leaves no finalist, the topic keeps its earlier value, which is 0 after a
  // reset.
  if (L::final_count > 0) L::chosen = L::finals[L::Draw() % static_cast<uint32_t>(L::final_count)];
}

// The started counter advances even when there is no audio service, while finished advances only
// when the callback receives a null sound. The callback captures nothing, because the counter it
// raises is a namespace variable.
void ScriptBind_PlayTopicSegment() {
  if (ITL::S().Audio_PlayTopicSegment)
    ITL::S().Audio_PlayTopicSegment([](const void* sound) {
      if (!sound) ++ITL::finished;
    });
  ++ITL::started;
}

// Id 0 is refused because it would match the padding of a short row.
int32_t ScriptBind_TopicHasSegment(int32_t id) {
  if (id <= 0 || id > 40 || ITL::chosen < 0 || ITL::chosen >= SCRIPTBIND_TOPIC_COUNT) return 0;
  for (uint8_t s : INTRO_TOPIC[ITL::chosen])
    if (s == id) return 1;
  return 0;
}

int32_t ScriptBind_SelectedRowHasCondition(int32_t k) { return ScriptBind_TopicHasSegment(k); }

int32_t ScriptBind_GetChosenTopic() { return ITL::chosen; }
int32_t ScriptBind_GetConditionResult(int32_t id) {
  return id >= 0 && id < SCRIPTBIND_CONDITION_COUNT ? ITL::results[id] : 0;
}
const void* ScriptBind_GetFeaturedPlayer() { return ITL::featured; }
int32_t ScriptBind_GetSegmentsStarted() { return ITL::started; }
int32_t ScriptBind_GetSegmentsFinished() { return ITL::finished; }
// Stores any value unchecked; the functions that index the table with the chosen topic test its
// range themselves.
void ScriptBind_SetChosenTopic(int32_t topic) { ITL::chosen = topic; }
void ScriptBind_SetConditionResult(int32_t id, int32_t value) {
  if (id >= 0 && id < SCRIPTBIND_CONDITION_COUNT) ITL::results[id] = value ? 1 : 0;
}

namespace intro_topics_local {

// Past the end of a short row this gives the padding 0, and past the sixth position or for a bad
// topic -1. Negative positions aren't tested: the callers pass counters that start at 0 and only
// grow.
int32_t SegmentAt(int32_t position) {
  if (position >= SCRIPTBIND_TOPIC_SEGMENTS || chosen < 0 || chosen >= SCRIPTBIND_TOPIC_COUNT) return -1;
  return INTRO_TOPIC[chosen][position];
}
int32_t ChosenRow() { return chosen; }
int32_t NextSegment() { return SegmentAt(started); }
// The finished count is also the position of the first segment not yet finished. For topic 3 (6,
// 13, 11, 30) with two started and one finished, this answers 13, while NextSegment answers 11.
int32_t FinishedSegment() { return SegmentAt(finished); }
// Finds the first zero and answers the id before it. Topic 94 holds just 1 and gives 1; topic 25
// fills all six places, so the loop finds no zero and its sixth id, 28, is returned.
int32_t LastSegment() {
  if (chosen < 0 || chosen >= SCRIPTBIND_TOPIC_COUNT) return 0;
  int32_t last = INTRO_TOPIC[chosen][SCRIPTBIND_TOPIC_SEGMENTS - 1];
  for (int32_t i = 1; i < SCRIPTBIND_TOPIC_SEGMENTS; ++i)
    if (!INTRO_TOPIC[chosen][i]) return INTRO_TOPIC[chosen][i - 1];
  return last;
}

// The condition id is a template argument because a row's function receives no field number; each
// field therefore needs a function of its own.
template <int32_t K>
int32_t Condition(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  if (!result) return 0;
  return Script_SetBoolValue(result, ScriptBind_SelectedRowHasCondition(K), 0);
}

// Expands to one row per id in ascending order, so that field k reads condition k, followed by an
// empty end row that the reported count leaves out.
template <int32_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> ConditionRows(std::integer_sequence<int32_t, K...>) {
  return {Script_ObjectRow(1, &Condition<K>)..., SCRIPT_FIELD_ROW{}};
}
constexpr auto kConditionRows = ConditionRows(std::make_integer_sequence<int32_t, SCRIPTBIND_CONDITION_COUNT>{});
constexpr SCRIPT_FIELD_ROW kStoryRows[] = {
    Script_IntegerRow(1, &ChosenRow), Script_IntegerRow(1, &NextSegment), Script_IntegerRow(1, &FinishedSegment),
    Script_IntegerRow(1, &LastSegment), SCRIPT_FIELD_ROW{},
};

}  // namespace intro_topics_local

const SCRIPT_FIELD_ROW* ScriptBind_GetMatchupConditionRows(int32_t* count) {
  if (count) *count = SCRIPTBIND_CONDITION_COUNT;
  return ITL::kConditionRows.data();
}
const SCRIPT_FIELD_ROW* ScriptBind_GetMatchupStoryRows(int32_t* count) {
  if (count) *count = 4;
  return ITL::kStoryRows;
}

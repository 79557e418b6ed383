// Players and clubs as the rules read them, on hand-built records: the
// foul-trouble table and its late rules, the lean codes, the nickname ids,
// the height in inches, the time since a substitution over a small event
// history, and the club's side, scope selector, bonus count and fatigue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/ball_physics_types.h"
#include "gameplay/actors/team/coaching_profile.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "script/bind/player_types.h"
#include "script/bind/script_value.h"
#include "script/bind/speech_line_sets.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/team_types.h"
#include "script/runtime/script_dispatch.h"

namespace player_team_types_test {

struct READ {
  int32_t ok = 0;
  SCRIPT_VALUE out{};
  float Number() const { return Script_GetValueNumber(&out); }
};
READ Read(uint32_t type, uint32_t field, const void* object, uint8_t argument = 0) {
  SCRIPT_VALUE self{};
  self.type = type;
  Script_PutValueObject(&self, 0, object);
  READ r;
  r.ok = Script_CallMemberField(nullptr, field, &self, argument, &r.out);
  return r;
}

// Records in the address window, as the roster keeps them.
class PlayerRows : public ::testing::Test {
 protected:
  void SetUp() override {
    block = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    ASSERT_NE(block, nullptr);
    std::memset(block, 0, kBytes);
  }
  void TearDown() override {
    Script_SetGameServices(nullptr);
    Window_FreePages(block, kBytes);
  }
  PLAYERDATA* Player(int32_t k) { return new (block + k * sizeof(PLAYERDATA)) PLAYERDATA{}; }
  static constexpr uint64_t kBytes = 64 * 1024;
  uint8_t* block = nullptr;
};

TEST(FoulTrouble, TheThresholdTableAndItsLateRules) {
  struct CASE {
    int32_t fouls, foul_out, period;
    float clock;
    int32_t margin, expected;
  } cases[] = {
      {3, 6, 2, 400.0f, 0, 1},   // threshold 3 in the second period under the default row
      {2, 6, 2, 400.0f, 0, 0},
      {4, 6, 4, 180.0f, 0, 0},   // 240 s or less of the fourth: never
      {5, 6, 4, 300.0f, 0, 1},   // 5 reaches the fourth period's 5
      {4, 6, 5, 241.0f, 0, 0},   // overtime reads the fourth column
      {1, 5, 1, 700.0f, 0, 1},   // foul-out 5: 1, 2, 3, 4
      {2, 5, 3, 700.0f, 0, 0},
      {3, 4, 4, 600.0f, 0, 1},   // foul-out 4 caps at 3
      {2, 3, 3, 600.0f, 0, 1},   // foul-out 3: 1, 2, 2, 2
      {1, 2, 4, 600.0f, 0, 1},   // foul-out 2: always 1
      {1, 0, 1, 700.0f, 0, 0},   // any other count: 2 in the first period
      // Trailing by 5 or more with a quarter of the period left counts one
      // foul less, only after the first period.
      {3, 6, 2, 180.0f, -5, 0},
      {3, 6, 2, 180.0f, -4, 1},
      {3, 6, 2, 181.0f, -9, 1},
      {2, 6, 1, 100.0f, -9, 1},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(GameType_IsInFoulTroubleAt(c.fouls, c.foul_out, c.period, c.clock, 720.0f, c.margin), c.expected)
        << c.fouls << " fouls of " << c.foul_out << ", period " << c.period << ", " << c.clock << " s, margin "
        << c.margin;
  EXPECT_EQ(GameType_IsPlayerInFoulTrouble(nullptr), 0);
}

TEST(CoachLean, CodesAroundTheNeutralPoint) {
  const struct {
    float value;
    int32_t code;
  } cases[] = {{-0.2f, 0}, {-0.15f, 1}, {-0.01f, 1}, {0.0f, 2}, {0.1f, 3}, {0.15f, 4}, {3.0f, 4}};
  for (const auto& c : cases) EXPECT_EQ(ScriptBind_CoachLeanCode(c.value), c.code) << c.value;
}

TEST_F(PlayerRows, HeightNicknameAndTheNullPlayer) {
  PLAYERDATA* p = Player(0);
  p->height_cm = 200.66f;
  p->weight_lb = 215.9f;
  EXPECT_EQ(Read(138, 0, p).Number(), 79.0f);
  EXPECT_EQ(Read(138, 1, p).Number(), 215.0f);
  const struct {
    int32_t index, id;
  } nicknames[] = {{0, 2927}, {52, 2979}, {53, -1}, {-1, -1}, {63, -1}};
  for (const auto& n : nicknames) {
    RosterRecord_StoreField(p, RECORD_FIELD{156, 0, 7, 1}, n.index);
    const READ profile = Read(138, 4, p);
    ASSERT_EQ(profile.ok, 1);
    EXPECT_EQ(profile.out.type, SCRIPT_TYPE_PLAYER_PROFILE);
    const READ id = Read(SCRIPT_TYPE_PLAYER_PROFILE, 1, Script_GetValueObject(&profile.out));
    EXPECT_EQ(id.ok, 1);
    EXPECT_EQ(id.Number(), static_cast<float>(n.id)) << n.index;
  }
  // Row 26: his id among the listed players (first, a middle one, none).
  const struct {
    uint16_t id;
    float listed;
  } ids[] = {{1436, 1.0f}, {5, 1.0f}, {9999, 0.0f}};
  for (const auto& i : ids) {
    p->unique_id = i.id;
    EXPECT_EQ(Read(138, 26, p).Number(), i.listed) << i.id;
  }
  // A null player: row 8 says so, the facets succeed, their reading rows fail.
  const READ set = Read(138, 8, nullptr);
  EXPECT_EQ(set.ok, 1);
  EXPECT_EQ(set.Number(), 0.0f);
  EXPECT_EQ(Read(138, 0, nullptr).ok, 0);
  EXPECT_EQ(Read(138, 5, nullptr).ok, 1);
  EXPECT_EQ(Read(SCRIPT_TYPE_PLAYER_FOULS, 3, nullptr).ok, 0);
  EXPECT_EQ(Read(SCRIPT_TYPE_PLAYER_FOULS, 0, p).ok, 0) << "row 0 always fails";
  EXPECT_EQ(Read(SCRIPT_TYPE_PLAYER_PROFILE, 11, p).ok, 0);
}

// A history of substitution events, newest first: part 0 names who came
// in, part 1 who went out.
struct SUB_NODE {
  int32_t id;
  float elapsed;
  uint32_t part0[4];
  uint32_t part1[4];
  const SUB_NODE* older;
};
const SUB_NODE* g_newest = nullptr;
float g_now = 0.0f;

TEST_F(PlayerRows, SecondsSinceHeCameInWalkTheSubstitutionsFromTheNewest) {
  PLAYERDATA* came_in_early = Player(0);
  PLAYERDATA* came_in_late = Player(1);
  PLAYERDATA* went_out = Player(2);
  PLAYERDATA* never_named = Player(3);
  static SUB_NODE older, newest;
  older = {DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION, 70.0f, {Window_ToOffset(came_in_early)}, {}, nullptr};
  newest = {DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION, 95.0f, {Window_ToOffset(came_in_late)},
            {Window_ToOffset(went_out)}, &older};
  SCRIPT_GAME_SERVICES s{};
  s.elapsed_time = [] { return g_now; };
  s.Replay_FindEvent = [](int32_t id) -> const void* { return id == 18 ? g_newest : nullptr; };
  s.Replay_FindOlderEvent = [](const void* n, int32_t id) -> const void* {
    for (const SUB_NODE* o = static_cast<const SUB_NODE*>(n)->older; o; o = o->older)
      if (o->id == id) return o;
    return nullptr;
  };
  s.Replay_GetEventPart = [](const void* n, int32_t part) -> const void* {
    const SUB_NODE* node = static_cast<const SUB_NODE*>(n);
    return part == 0 ? node->part0 : node->part1;
  };
  s.Replay_GetEventElapsed = [](const void* n) { return static_cast<const SUB_NODE*>(n)->elapsed; };
  Script_SetGameServices(&s);
  g_now = 100.0f;

  g_newest = nullptr;
  EXPECT_EQ(Read(138, 14, came_in_early).ok, 0) << "no substitution yet";
  g_newest = &newest;
  const struct {
    const PLAYERDATA* player;
    float seconds;
  } cases[] = {{came_in_early, 30.0f}, {came_in_late, 5.0f}, {went_out, 0.0f}, {never_named, 100.0f}};
  for (const auto& c : cases) {
    const READ r = Read(138, 14, c.player);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.Number(), c.seconds);
  }
  EXPECT_EQ(Read(138, 14, nullptr).ok, 0);
}

TEAMDATA* g_home = nullptr;

TEST_F(PlayerRows, TheCoachesLeansAndMatchupsAreHisSidesProfile) {
  auto* home = new (block + 8 * sizeof(PLAYERDATA)) TEAMDATA{};
  auto* head = new (block + 8 * sizeof(PLAYERDATA) + sizeof(TEAMDATA)) COACHDATA{};
  auto* other = new (block + 8 * sizeof(PLAYERDATA) + sizeof(TEAMDATA) + sizeof(COACHDATA)) COACHDATA{};
  home->staff[0] = head;
  RosterRecord_StoreField(head, COACHDATA_STAFF_ID, 417);
  g_home = home;
  GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_team = [] { return g_home; };
  Player_SetMatchTeams(&teams);
  Player_ResetCoachingProfiles();
  TEAM_COACHING_PROFILE* profile = Player_GetCoachingProfile(0);
  ASSERT_NE(profile, nullptr);

  EXPECT_EQ(Read(105, 3, head).Number(), 0.0f) << "a neutral profile is not set";
  profile->leans[7] = 0.0000005f;
  EXPECT_EQ(ScriptBind_IsCoachProfileSet(0), 0) << "within a millionth of neutral";
  // Row 4 reads lean 1, row 5 lean 2, row 6 lean 0, row 7 lean 3, rows 8..14 leans 4..10.
  const float leans[11] = {-0.15f, 0.0f, 0.15f, -0.3f, 0.1f, -0.05f, 0.0f, 0.2f, 0.0f, 0.0f, -1.0f};
  for (int32_t k = 0; k < 11; ++k) profile->leans[k] = leans[k];
  const int32_t codes[11] = {/*row 4*/ 2, 4, 1, 0, 3, 1, 2, 4, 2, 2, 0};
  for (uint32_t row = 4; row <= 14; ++row) EXPECT_EQ(Read(105, row, head).Number(), codes[row - 4]) << row;
  EXPECT_EQ(Read(105, 3, head).Number(), 1.0f);
  EXPECT_EQ(Read(105, 15, head).Number(), 0.0f);
  profile->matchups[1] = 3;
  EXPECT_EQ(Read(105, 15, head).Number(), 1.0f);
  // Any other coach reads the away side's neutral profile.
  EXPECT_EQ(Read(105, 3, other).Number(), 0.0f);
  EXPECT_EQ(Read(105, 4, other).Number(), 2.0f);
  EXPECT_EQ(Read(105, 3, nullptr).ok, 0);
  // The staff id through the staff type only.
  const READ staff = Read(105, 0, head);
  ASSERT_EQ(staff.ok, 1);
  EXPECT_EQ(Read(staff.out.type, 0, head).Number(), 417.0f);
  EXPECT_EQ(Read(105, 0, nullptr).ok, 0);
  Player_ResetCoachingProfiles();
  Player_SetMatchTeams(nullptr);
}

TEST(TeamRows, SideScopeBonusAndFatigue) {
  // A club outside the match is the away side; so is a null one.
  TEAMDATA outside{};
  EXPECT_EQ(ScriptBind_TeamSide(&outside), 1);
  const READ side = Read(106, 5, &outside);
  ASSERT_EQ(side.ok, 1);
  EXPECT_EQ(side.out.type, SCRIPT_TYPE_TEAM_PROFILE);
  const READ away = Read(SCRIPT_TYPE_TEAM_PROFILE, 11, &outside);
  EXPECT_EQ(away.ok, 1);
  EXPECT_EQ(away.Number(), 1.0f);

  // The byte argument's scopes; any other argument scores 0 and succeeds.
  const int32_t scopes[11] = {0, -1, -1, 5, 1, 2, 3, 4, -1, 7, 8};
  for (uint8_t a = 0; a < 11; ++a) EXPECT_EQ(ScriptBind_StatScopeOfArgument(a), scopes[a]) << int{a};
  EXPECT_EQ(ScriptBind_StatScopeOfArgument(255), -1);
  const READ points = Read(SCRIPT_TYPE_TEAM_SCORE, 0, &outside, 1);
  EXPECT_EQ(points.ok, 1);
  EXPECT_EQ(points.Number(), 0.0f);
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_SCORE, 0, nullptr, 0).ok, 0);
  EXPECT_EQ(Read(106, 6, nullptr).ok, 1) << "a facet of a null club succeeds";
  EXPECT_EQ(Read(106, 1, nullptr).ok, 0) << "the retyped club does not";
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_EMPTY_A, 0, &outside).ok, 0);

  const struct {
    int32_t limit, period_fouls, late_fouls;
    float clock;
    int32_t expected;
  } bonus[] = {
      {5, 2, 1, 90.0f, 1},   // 1:30 left, one late foul: 2 - 1
      {5, 2, 0, 90.0f, 2},
      {5, 4, 0, 90.0f, 1},   // the period count is smaller
      {5, 2, 1, 120.0f, 3},  // not under two minutes
      {5, 6, 0, 300.0f, -1},
  };
  for (const auto& b : bonus)
    EXPECT_EQ(ScriptBind_FoulsToBonus(b.limit, b.period_fouls, b.late_fouls, b.clock), b.expected)
        << b.period_fouls << " and " << b.late_fouls << " at " << b.clock;

  const struct {
    float energy;
    int32_t level;
  } fatigue[] = {{0.5f, 3}, {0.55f, 2}, {0.6f, 1}, {0.64f, 1}, {0.65f, 0}, {1.0f, 0}};
  for (const auto& f : fatigue) EXPECT_EQ(ScriptBind_FatigueLevel(f.energy), f.level) << f.energy;
  // Five energies averaging 0.6 as the row sums them.
  const float energies[5] = {0.5f, 0.7f, 0.6f, 0.55f, 0.65f};
  float sum = 0.0f;
  for (float e : energies) sum += e;
  EXPECT_EQ(ScriptBind_FatigueLevel(sum / 5.0f), 1);
}

TEST_F(PlayerRows, ARivalryIsEitherClubNamingTheOtherAndTheSmallerByte) {
  auto* home = new (block) TEAMDATA{};
  auto* away = new (block + sizeof(TEAMDATA)) TEAMDATA{};
  home->team_id = 3, away->team_id = 8;
  home->bytes480[3] = 4, away->bytes480[3] = 2;
  away->byte135 = 7;
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  SCRIPT_VALUE self{};
  self.type = 106;
  Script_PutValueObject(&self, 0, away);
  SCRIPT_VALUE rivalry{};
  ASSERT_EQ(Script_CallMemberField(nullptr, 10, &self, 0, &rivalry), 1);
  ASSERT_EQ(rivalry.type, SCRIPT_TYPE_TEAM_RIVALRY);
  auto row = [&](uint32_t field) {
    READ r;
    r.ok = Script_CallMemberField(nullptr, field, &rivalry, 0, &r.out);
    return r;
  };
  EXPECT_EQ(row(0).Number(), 0.0f) << "not rivals";
  EXPECT_EQ(row(2).ok, 0);
  EXPECT_EQ(row(1).Number(), 2.0f);
  EXPECT_EQ(row(3).Number(), 7.0f);
  home->reference484 = reinterpret_cast<uint8_t*>(away);  // the home club names the away one
  EXPECT_EQ(row(0).Number(), 2.0f);
  EXPECT_EQ(row(2).Number(), 0.0f) << "the home byte is larger";
  away->bytes480[3] = 5;
  EXPECT_EQ(row(2).Number(), 1.0f);
  EXPECT_EQ(row(4).Number(), 1.0f);
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_RIVALRY, 1, away).ok, 1);
  EXPECT_EQ(Read(106, 10, away).ok, 1);
  GameMode_SetHomeTeam(nullptr);
  GameMode_SetAwayTeam(nullptr);
}

int32_t g_offence_is_home = 1;

TEST(TeamRows, ThePlayCallIsTheRunningPlaysCategoryOnOffenceAndTheSchemesCallOnDefence) {
  const struct {
    int32_t category, call;
  } offence[] = {{0, 1}, {1, 2}, {6, 3}, {7, 3}, {9, 5}, {10, 4}, {-1, 0}, {2, 0}, {15, 0}};
  for (const auto& o : offence) EXPECT_EQ(ScriptBind_OffenceCallOfCategory(o.category), o.call) << o.category;
  const int32_t defence[23] = {-1, 11, 20, 18, 14, 19, 15, 13, 22, 20, 21, 8, 10, 10, 8, 9, 9, 16, 16, 9, 23, -1, -1};
  for (int32_t scheme = 0; scheme < 23; ++scheme)
    EXPECT_EQ(ScriptBind_DefenceCallOfScheme(scheme), defence[scheme]) << scheme;

  // A club outside the match is the away side; the home side has the ball.
  TEAMDATA club{};
  EXPECT_EQ(ScriptBind_GetPlayCallCode(&club), -1) << "no possession record";
  SCRIPT_GAME_SERVICES s{};
  s.Replay_GetPossessionIndex = [] { return 0; };
  s.possession_standing = [](int32_t, SCRIPT_POSSESSION_STANDING* out) {
    *out = SCRIPT_POSSESSION_STANDING{};
    out->offence_is_home = g_offence_is_home;
    return 1;
  };
  Script_SetGameServices(&s);
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Player_GetTeamGameRecord(1));
  ASSERT_NE(control, nullptr);
  const int32_t kept = control->current_scheme;
  auto call = [&](uint32_t row) {
    SCRIPT_VALUE team{};
    team.type = 106;
    Script_PutValueObject(&team, 0, &club);
    SCRIPT_VALUE play{}, facet{};
    EXPECT_EQ(Script_CallMemberField(nullptr, 0, &team, 0, &play), 1);
    EXPECT_EQ(Script_CallMemberField(nullptr, 0, &play, 0, &facet), 1);
    EXPECT_EQ(facet.type, SCRIPT_TYPE_TEAM_PLAY_CALL);
    READ r;
    r.ok = Script_CallMemberField(nullptr, row, &facet, 0, &r.out);
    return r;
  };
  control->current_scheme = 21;
  EXPECT_EQ(ScriptBind_GetPlayCallCode(&club), -1);
  EXPECT_EQ(call(0).ok, 0) << "scheme 21 has no call";
  EXPECT_EQ(call(3).ok, 0);
  control->current_scheme = 2;
  EXPECT_EQ(call(0).Number(), 20.0f);
  EXPECT_EQ(call(1).Number(), 20.0f);
  EXPECT_EQ(call(2).ok, 0) << "not an offensive call";
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_DEFENCE_CALL, 0, &club).Number(), 20.0f);
  control->current_scheme = 0;
  EXPECT_EQ(call(3).Number(), 0.0f);
  // On offence without a running play: call 0, and the scheme still reads.
  g_offence_is_home = 0;
  control->current_scheme = 3;
  EXPECT_EQ(call(2).Number(), 0.0f);
  EXPECT_EQ(call(1).ok, 0);
  EXPECT_EQ(call(3).Number(), 18.0f);
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_OFFENCE_CALL, 0, &club).Number(), 0.0f);
  g_offence_is_home = 1;
  control->current_scheme = kept;
  Script_SetGameServices(nullptr);
}

TEST(TeamRows, TheBestRunIsTheFirstLargestOfAtLeastEightAndItsIndex) {
  Rules_ResetLiveCounters();
  TEAMDATA outside{};  // the away side's values
  int32_t* values = Rules_GetScoringRunValues(1);
  float* times = Rules_GetScoringRunStartTimes(1);
  ASSERT_TRUE(values && times);
  auto row = [&](uint32_t field) { return Read(SCRIPT_TYPE_TEAM_RUNS, field, &outside).Number(); };
  values[0] = 7, times[0] = 412.5f;
  values[9] = 8;  // below its index
  EXPECT_EQ(row(0), 0.0f);
  EXPECT_EQ(row(1), 0.0f);
  EXPECT_EQ(row(3), 412.0f) << "entry 0's time when no run qualifies";
  EXPECT_EQ(row(2), 7.0f);
  values[2] = 10, times[2] = 300.0f;
  values[4] = 10;  // as large, later
  values[6] = 9;
  EXPECT_EQ(row(0), 10.0f);
  EXPECT_EQ(row(1), 2.0f);
  EXPECT_EQ(row(3), 300.0f);
  EXPECT_EQ(row(4), 412.0f);
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_RUNS, 0, nullptr).ok, 0);
  Rules_ResetLiveCounters();
}

}  // namespace player_team_types_test

namespace player_team_types_test {

// The player statistics' row 2 keeps the player where type 64 reads him
// (word 1) as well as in the value field; each packed field is unsigned.
TEST_F(PlayerRows, PackedFieldsReadTheirBitsUnsignedThroughTheStatisticsNamespace) {
  PLAYERDATA* p = Player(0);
  auto* words = reinterpret_cast<uint32_t*>(p);
  words[192 / 4] = 0xABu << 17 | 0x7Fu << 25;
  words[196 / 4] = 0xF8000000u | 0x15u << 12 | 0x55u;
  words[316 / 4] = 0x3Fu | 0x2Au << 6;
  const READ stats = Read(138, 33, p);
  ASSERT_EQ(stats.ok, 1);
  SCRIPT_VALUE packed{};
  ASSERT_EQ(Script_CallMemberField(nullptr, 2, &stats.out, 0, &packed), 1);
  EXPECT_EQ(packed.type, 64u);
  EXPECT_EQ(Script_GetValueObject(&packed, 0), p);
  EXPECT_EQ(Script_GetValueObject(&packed, 1), p);
  const struct {
    uint32_t row;
    float value;
  } cases[] = {{0, 171.0f}, {1, 63.0f}, {2, 21.0f}, {3, 31.0f}, {4, 85.0f}, {5, 127.0f}, {6, 0.0f}, {12, 42.0f}};
  for (const auto& c : cases) {
    SCRIPT_VALUE out{};
    ASSERT_EQ(Script_CallMemberField(nullptr, c.row, &packed, 0, &out), 1) << c.row;
    EXPECT_EQ(out.type, 0u);
    EXPECT_EQ(Script_GetValueNumber(&out), c.value) << "row " << c.row;
  }
  // Row 3 of the namespace is the same player under 694; a null player fails both.
  SCRIPT_VALUE other{};
  ASSERT_EQ(Script_CallMemberField(nullptr, 3, &stats.out, 0, &other), 1);
  EXPECT_EQ(other.type, 694u);
  EXPECT_EQ(Script_GetValueObject(&other, 0), p);
  SCRIPT_VALUE none{}, out{};
  none.type = 133;
  EXPECT_EQ(Script_CallMemberField(nullptr, 2, &none, 0, &out), 0);
  EXPECT_EQ(Script_CallMemberField(nullptr, 3, &none, 0, &out), 0);
  none.type = 64;
  EXPECT_EQ(Script_CallMemberField(nullptr, 3, &none, 0, &out), 0);
}

}  // namespace player_team_types_test

namespace player_team_types_test {

struct CAPTURE {
  float start;
  uint32_t parameters;
};
const void* g_captured_actor = nullptr;
CAPTURE g_capture{};

// The actor's clip time left, controller word, planar speed and newest
// replay capture record (start and three signed parameters; zeros without
// one); the player's capture row keeps even a missing record.
TEST(ActorRows, ClipTimeControllerWordSpeedAndCaptureRecord) {
  ACTOR_PHYSICS physics{};
  const float moving[4] = {30.0f, 99.0f, -40.0f, 0.0f};
  std::copy(moving, moving + 4, physics.velocity);
  ANIM_CLIP clip{};
  clip.duration = 2.0f;
  ANIM_LAYER layer{};
  layer.clip = &clip;
  layer.time = 0.5f;
  ANIM_PLAYER player{};
  player.layer_a = &layer;
  ANIM_STATE state{};
  state.script_word = 1;
  GAME_ACTOR a{};
  a.kind = ACTOR_KIND_PLAYER;
  a.physics = &physics;
  a.anim_player = &player;
  a.anim_state = &state;
  SCRIPT_GAME_SERVICES s{};
  s.Replay_FindNewestCaptureRecord = [](const void* actor) -> const void* {
    return actor == g_captured_actor ? &g_capture : nullptr;
  };
  s.Replay_GetCaptureRecordStart = [](const void* r) { return static_cast<const CAPTURE*>(r)->start; };
  s.Replay_GetCaptureRecordParameters = [](const void* r) { return static_cast<const CAPTURE*>(r)->parameters; };
  Script_SetGameServices(&s);
  // Parameters -3 (bits 1-4), 17 (5-10) and -32 (11-16).
  g_capture = {41.5f, (0xDu << 1) | (17u << 5) | (0x20u << 11)};

  const struct {
    bool captured;
    uint32_t row;
    float value;
  } cases[] = {{true, 3, 1.5f},  {true, 8, 1.0f},   {true, 10, 50.0f}, {true, 12, 41.5f}, {true, 13, -3.0f},
               {true, 14, 17.0f}, {true, 15, -32.0f}, {false, 12, 0.0f}, {false, 13, 0.0f}, {false, 15, 0.0f}};
  for (const auto& c : cases) {
    g_captured_actor = c.captured ? &a : nullptr;
    const READ r = Read(SCRIPT_TYPE_ACTOR, c.row, &a);
    ASSERT_EQ(r.ok, 1) << c.row;
    EXPECT_EQ(r.Number(), c.value) << "row " << c.row << (c.captured ? " with a record" : " without");
  }
  a.anim_state = nullptr;
  EXPECT_EQ(Read(SCRIPT_TYPE_ACTOR, 8, &a).Number(), -1.0f) << "no controller";
  a.kind = ACTOR_KIND_REFEREE;
  EXPECT_EQ(Read(SCRIPT_TYPE_ACTOR, 3, &a).ok, 0) << "a player actor's row only";
  EXPECT_EQ(Read(SCRIPT_TYPE_ACTOR, 12, nullptr).ok, 0);

  // A record read through its own type; a player off the court keeps none.
  EXPECT_EQ(Read(SCRIPT_TYPE_PLAYER_CAPTURE, 0, &g_capture).Number(), 41.5f);
  EXPECT_EQ(Read(SCRIPT_TYPE_PLAYER_CAPTURE, 0, nullptr).ok, 0);
  PLAYERDATA bench{};
  const READ kept = Read(138, 31, &bench);
  EXPECT_EQ(kept.ok, 1);
  EXPECT_EQ(kept.out.type, SCRIPT_TYPE_PLAYER_CAPTURE);
  EXPECT_EQ(Script_GetValueObject(&kept.out), nullptr);
  Script_SetGameServices(nullptr);
}

}  // namespace player_team_types_test

namespace player_team_types_test {

int32_t g_possession = 0;
SCRIPT_POSSESSION_STANDING g_standing{};

// The score facet's possession-record rows for a club outside the match
// (the away side, margin 0) at event clock 100, and the player the record
// features for the side on offence.
TEST(TeamRows, LeadsAndStampsOfThePossessionRecordFromTheClubsSide) {
  PLAYERDATA featured_home{}, featured_away{};
  g_standing = {};
  g_standing.offence_is_home = 1;
  g_standing.largest_lead[0] = 6, g_standing.largest_lead[1] = 3;
  g_standing.fell_behind[0] = 40.0f, g_standing.fell_behind[1] = -1.0f;
  g_standing.lost_lead[0] = -1.0f, g_standing.lost_lead[1] = 70.5f;
  g_standing.ten_up_start[0] = 90.0f, g_standing.ten_up_start[1] = -1.0f;
  g_standing.last_ten[0] = 95.0f, g_standing.last_ten[1] = 99.0f;
  g_standing.featured[0] = &featured_home, g_standing.featured[1] = &featured_away;
  SCRIPT_GAME_SERVICES s{};
  s.Replay_GetPossessionIndex = [] { return g_possession; };
  s.possession_standing = [](int32_t, SCRIPT_POSSESSION_STANDING* out) {
    *out = g_standing;
    return 1;
  };
  s.event_clock = [] { return 100.0f; };
  Script_SetGameServices(&s);
  TEAMDATA club{};
  // Rows 3 and 4 the larger of the lead and the margin; 5-10 seconds since
  // a stamp (0 unset); 11 fails while the club's third stamp is unset.
  const struct {
    uint32_t row;
    int32_t ok;
    float value;
  } cases[] = {{3, 1, 3.0f},  {4, 1, 6.0f},  {5, 1, 60.0f}, {6, 1, 29.0f}, {7, 1, 0.0f},
               {8, 1, 0.0f},  {9, 1, 0.0f},  {10, 1, 10.0f}, {11, 0, 0.0f}, {12, 1, 5.0f}};
  for (const auto& c : cases) {
    const READ r = Read(SCRIPT_TYPE_TEAM_SCORE, c.row, &club);
    EXPECT_EQ(r.ok, c.ok) << c.row;
    if (c.ok) EXPECT_EQ(r.Number(), c.value) << "row " << c.row;
  }
  auto featured = [&] {
    const READ r = Read(SCRIPT_TYPE_TEAM_PLAYERS, 6, &club);
    return r.ok ? Script_GetValueObject(&r.out) : nullptr;
  };
  EXPECT_EQ(featured(), &featured_home);
  g_standing.offence_is_home = 0;
  EXPECT_EQ(featured(), &featured_away);
  g_possession = -1;
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_SCORE, 3, &club).ok, 0) << "no current possession";
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_PLAYERS, 6, &club).ok, 0);
  g_possession = 0;
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_SCORE, 5, nullptr).ok, 0);
  Script_SetGameServices(nullptr);
}

}  // namespace player_team_types_test

namespace player_team_types_test {

TEAMDATA* g_away = nullptr;

// The crowd momentum facet answers through registry B only (its type word
// 697 there): the side's recent and long momentum; none for a club of
// neither side.
TEST(TeamRows, CrowdMomentumReadsTheSidesTwoValuesInRegistryB) {
  TEAMDATA home{}, away{}, outside{};
  g_home = &home, g_away = &away;
  GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_team = [] { return g_home; };
  teams.away_team = [] { return g_away; };
  Player_SetMatchTeams(&teams);
  SCRIPT_GAME_SERVICES s{};
  s.Crowd_GetSideMomentum = [](int32_t side, int32_t which) { return side * 10.0f + which + 0.5f; };
  Script_SetGameServices(&s);
  auto read = [](uint32_t type, uint32_t field, const TEAMDATA* club, bool b) {
    SCRIPT_VALUE self{};
    self.type = type;
    Script_PutValueObject(&self, 0, club);
    READ r;
    r.ok = b ? Script_CallMemberFieldB(nullptr, field, &self, 0, &r.out)
             : Script_CallMemberField(nullptr, field, &self, 0, &r.out);
    return r;
  };
  const READ facet = read(106, 9, &away, true);
  ASSERT_EQ(facet.ok, 1);
  EXPECT_EQ(facet.out.type, 697u);
  EXPECT_EQ(read(697, 0, &away, true).Number(), 10.5f);
  EXPECT_EQ(read(697, 1, &away, true).Number(), 11.5f);
  EXPECT_EQ(read(697, 1, &home, true).Number(), 1.5f);
  EXPECT_EQ(read(697, 0, &outside, true).ok, 0);
  EXPECT_EQ(read(SCRIPT_TYPE_TEAM_CROWD_MOMENTUM, 0, &away, false).ok, 0) << "registry A's type word";
  // Row 13 does not read the club: no referee actor is allocated here.
  EXPECT_EQ(read(106, 13, nullptr, false).Number(), 1.0f);
  Player_SetMatchTeams(nullptr);
  Script_SetGameServices(nullptr);
}

}  // namespace player_team_types_test

namespace player_team_types_test {

// Game point only in play types 4 and 5: the club's points plus the basket
// in play against the target score, its margin plus it against the
// winning margin (a club outside the match: 0 points, margin 0).
TEST(TeamRows, GamePointNeedsTheTargetAndTheMarginWithTheBasketInPlay) {
  const int32_t type = GameMode_GetPlayType(), target = GameMode_GetTargetScore(), margin = GameMode_GetWinningMargin();
  TEAMDATA club{};
  const int32_t value = Rules_GetShotPoints();
  ASSERT_GT(value, 0);
  const struct {
    int32_t play_type, target, margin, ok;
    float game_point;
  } cases[] = {{4, value, value, 1, 1.0f}, {5, value, value, 1, 1.0f}, {4, value + 1, value, 1, 0.0f},
               {4, value, value + 1, 1, 0.0f}, {0, value, value, 0, 0.0f}, {3, value, value, 0, 0.0f}};
  for (const auto& c : cases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetTargetScore(c.target);
    GameMode_SetWinningMargin(c.margin);
    const READ r = Read(SCRIPT_TYPE_TEAM_GAME_POINT, 0, &club);
    EXPECT_EQ(r.ok, c.ok) << c.play_type;
    if (c.ok) EXPECT_EQ(r.Number(), c.game_point) << c.target << " " << c.margin;
  }
  EXPECT_EQ(Read(SCRIPT_TYPE_TEAM_GAME_POINT, 0, nullptr).ok, 0);
  GameMode_SetPlayType(type);
  GameMode_SetTargetScore(target);
  GameMode_SetWinningMargin(margin);
}

}  // namespace player_team_types_test

namespace player_team_types_test {

// Players namespace row 1: a defender's defensive lane clock (entries 6-10
// by court slot) runs unless it or an ancestor holds it.
TEST(PlayersNamespace, TheDefenceLaneClockRowFollowsTheDefendersSlots) {
  RULES_STATE* rules = Rules_GetState();
  ASSERT_NE(rules, nullptr);
  TEAM_GAME_RECORD* kept = rules->defence;
  PLAYER_ACTOR first{}, second{};
  first.kind = second.kind = ACTOR_KIND_PLAYER;
  first.court_slot = 1, second.court_slot = 3;
  first.next_teammate = &second;
  TEAM_GAME_RECORD defence{};
  defence.first_player = &first;
  rules->defence = &defence;
  GameTimer* const clocks[2] = {Rules_GetLaneClock(6), Rules_GetLaneClock(8)};
  const uint32_t flags[2] = {clocks[0]->timerFlags, clocks[1]->timerFlags};
  SCRIPT_VALUE self{};
  self.type = 154;
  auto row = [&] {
    SCRIPT_VALUE out{};
    EXPECT_EQ(Script_CallMemberField(nullptr, 1, &self, 0, &out), 1);
    return Script_GetValueNumber(&out);
  };
  clocks[0]->timerFlags = clocks[1]->timerFlags = GAMETIMER_LIVE | GAMETIMER_HELD;
  EXPECT_EQ(row(), 0.0f);
  clocks[1]->timerFlags = GAMETIMER_LIVE;  // the second defender's slot 3
  EXPECT_EQ(row(), 1.0f);
  clocks[1]->timerFlags = GAMETIMER_LIVE | GAMETIMER_HELD_BY_ANCESTOR;
  EXPECT_EQ(row(), 0.0f);
  rules->defence = nullptr;
  EXPECT_EQ(row(), 0.0f) << "no defence";
  clocks[0]->timerFlags = flags[0], clocks[1]->timerFlags = flags[1];
  rules->defence = kept;
}

}  // namespace player_team_types_test

namespace player_team_types_test {

int32_t g_name_line = -1, g_nickname_line = -1;

// Profile row 2: the speech line of his name, else his nickname's; no value
// when neither has one.
TEST(PlayerProfile, TheNameLineFallsBackToTheNickname) {
  SCRIPT_GAME_SERVICES s{};
  s.Speech_FindPlayerNameLine = [](const void*, int32_t nickname) { return nickname ? g_nickname_line : g_name_line; };
  Script_SetGameServices(&s);
  PLAYERDATA p{};
  const struct {
    int32_t name, nickname, ok;
    float line;
  } cases[] = {{412, 77, 1, 412.0f}, {-1, 77, 1, 77.0f}, {0, -1, 1, 0.0f}, {-1, -1, 0, 0.0f}};
  for (const auto& c : cases) {
    g_name_line = c.name, g_nickname_line = c.nickname;
    const READ r = Read(SCRIPT_TYPE_PLAYER_PROFILE, 2, &p);
    EXPECT_EQ(r.ok, c.ok) << c.name << " " << c.nickname;
    if (c.ok) EXPECT_EQ(r.Number(), c.line);
  }
  EXPECT_EQ(Read(SCRIPT_TYPE_PLAYER_PROFILE, 2, nullptr).ok, 0);
  Script_SetGameServices(nullptr);
}

// The speech banks a row asks: bank 0 for a player's name lines, bank 2 for
// a coach's; only the rows' own types ask, and a coach without a staff id
// asks nothing.
struct LINE_ASK {
  int32_t slot, line;
  const void* subject;
};
LINE_ASK g_asked[4];
int32_t g_asks = 0;
int32_t AskLine(int32_t slot, int32_t line, const void* subject) {
  if (g_asks < 4) g_asked[g_asks] = {slot, line, subject};
  ++g_asks;
  return line == 10 ? 1 : 0;
}
TEST_F(PlayerRows, NameLinesAreAskedOfBankZeroForAPlayerAndBankTwoForACoach) {
  SCRIPT_LINE_SERVICES lines{};
  lines.Audio_HasPlayerLine = &AskLine;
  lines.Audio_HasCoachLine = &AskLine;
  ScriptBind_SetLineServices(&lines);
  PLAYERDATA* p = Player(0);
  auto* coach = new (block + 2 * sizeof(PLAYERDATA)) COACHDATA{};
  RosterRecord_StoreField(coach, COACHDATA_STAFF_ID, 12);
  g_asks = 0;
  struct CASE {
    uint32_t type, row;
    const void* subject;
    float value;
    int32_t slot, line;
  } cases[] = {
      {138, 21, p, 0.0f, 0, 0},     {138, 22, p, 1.0f, 0, 10},
      {105, 16, coach, 0.0f, 2, 0}, {105, 17, coach, 1.0f, 2, 10},
  };
  for (const CASE& c : cases) {
    const READ r = Read(c.type, c.row, c.subject);
    EXPECT_EQ(r.ok, 1) << c.type << " row " << c.row;
    EXPECT_EQ(r.Number(), c.value) << c.type << " row " << c.row;
  }
  ASSERT_EQ(g_asks, 4);
  for (int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(g_asked[k].slot, cases[k].slot) << k;
    EXPECT_EQ(g_asked[k].line, cases[k].line) << k;
    EXPECT_EQ(g_asked[k].subject, cases[k].subject) << k;
  }
  // Not for a self value of another type word (a cast's), nor for a null
  // subject or a coach whose staff id is -1 (all thirteen bits set).
  const SCRIPT_FIELD_ROW* row = Script_GetFieldRow(Script_GetRegistry(SCRIPT_REGISTRY_V1), 138, 21);
  ASSERT_NE(row, nullptr);
  SCRIPT_VALUE cast{};
  cast.type = 115;
  Script_PutValueObject(&cast, 0, p);
  SCRIPT_VALUE out{};
  EXPECT_EQ(row->accessor.argument(&cast, 0, &out), 0);
  EXPECT_EQ(Read(138, 21, nullptr).ok, 0);
  RosterRecord_StoreField(coach, COACHDATA_STAFF_ID, 0x1FFF);
  EXPECT_EQ(Read(105, 16, coach).ok, 0);
  EXPECT_EQ(g_asks, 4);
  ScriptBind_SetLineServices(nullptr);
}

// The timeout caller's row reads the kind the rules stored for the last
// timeout, none while it is 2 (neither applied).
TEST(TeamRows, TheTimeoutCallerIsTheStoredKindUnlessNeitherApplied) {
  RULES_GAME_FLOW* flow = Rules_GetGameFlow();
  ASSERT_NE(flow, nullptr);
  TEAMDATA club{};
  const READ facet = Read(SCRIPT_TYPE_TEAM_PROFILE, 7, &club);
  ASSERT_EQ(facet.ok, 1);
  EXPECT_EQ(facet.out.type, SCRIPT_TYPE_TEAM_TIMEOUT_CALLER);
  const int32_t kept = flow->timeout_kind;
  for (int32_t kind : {0, 1, 2}) {
    flow->timeout_kind = kind;
    const READ r = Read(SCRIPT_TYPE_TEAM_TIMEOUT_CALLER, 0, &club);
    EXPECT_EQ(r.ok, kind == 2 ? 0 : 1) << kind;
    if (kind != 2) EXPECT_EQ(r.Number(), static_cast<float>(kind));
  }
  flow->timeout_kind = kept;
}

}  // namespace player_team_types_test

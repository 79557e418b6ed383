// The overlay texts over the league's stat rankings: the leader rows of the
// selected ranking, an element's stat rank, the tombstone's team places and
// player columns and the slab's columns, printed through the game's
// handler list with the default text package, over the default league
// whose leader tables are filled from the players' and teams' stored
// season values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/team_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/records/teams/team_queries.h"
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"
#include "league/schedule/schedule.h"
#include "league/roster/league_date.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/subject_featured.h"
#include "presentation/overlay/text/featured_game_texts.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/presentation_script.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/ranking_rows.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/ranking_texts.h"
#include "script/bind/presentation_variables.h"
#include "stats/context/stat_context.h"
#include "stats/ids/stat_ids.h"
#include "stats/names/stat_names.h"
#include "stats/ranking/leader_tables.h"
#include "stats/text/stat_text.h"
#include "stats/value/stat_by_scope.h"
#include "tests/league/roster_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/event_tokens.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"

namespace ranking_texts_test {

// The stat and scope ranked in most tests; SetUp fills the season values behind them.
constexpr int32_t kPoints = 55, kScope = 20;

// Read by the captureless service lambdas each time they are called, so a test can change the
// match's teams by assigning these. SetUp assigns both again for every test.
TEAMDATA* g_home = nullptr;
TEAMDATA* g_away = nullptr;

// Gives the game's own expansion of the rest of a token, so expected names follow the league's
// data instead of being spelled out. The flag must match the record's real type, as the pointer is
// cast without a check, and the rest must include its closing brace, as in NAME:LAST}.
std::u16string Expand(const void* record, bool team, const char16_t* rest) {
  char16_t out[128];
  KZSTRINGBUFFER pipe(out, 128);
  const char16_t* cursor = rest;
  if (team) {
    const auto* t = static_cast<const TEAMDATA*>(record);
    GameText_ExpandTeamToken(&pipe, &t, &cursor);
  } else {
    const auto* p = static_cast<const PLAYERDATA*>(record);
    GameText_ExpandPlayerToken(&pipe, &p, &cursor);
  }
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

// A stat that heads no leader table.
int32_t NoLeaderStat() {
  // Starts at 1 because stat 0 means an unused slot, and walks up until a stat has no ranking
  // column.
  int32_t s = 1;
  while (Overlay_GetStatRankingColumn(s) >= 0) ++s;
  return s;
}

// Builds a league with a known points ranking, the default texts and a running overlay. Two things
// hold for every test: the leader plays for a team outside the match, and second place belongs to
// the home team.
class RankingTexts : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    // Pages are handed out in whole granules, so the size is rounded up: a table one byte over a
    // granule takes two. The rounded size is kept because the pages are freed with it.
    size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    block_ = static_cast<uint8_t*>(Window_AllocPages(size_, 1));
    // The vector ends with this function while the bound table is read until TearDown, so the
    // bytes move to pages that last as long.
    std::memcpy(block_, table.data(), table.size());
    // Binds the table's real length, not the rounded page size.
    ASSERT_EQ(Util_GetLocalize().BindTable(block_, static_cast<uint32_t>(table.size())), 1);
    g_home = RosterData_GetTeam(0);
    g_away = RosterData_GetTeam(1);
    // Every test begins with these two services; one that installs its own set replaces them and
    // must supply the teams again if it needs them.
    OVERLAY_TOKEN_SERVICES s;
    s.Player_GetHomeGameTeam = [] { return static_cast<const TEAMDATA*>(g_home); };
    s.Player_GetAwayGameTeam = [] { return static_cast<const TEAMDATA*>(g_away); };
    Overlay_SetTokenServices(&s);
    STATS_CONTEXT_SERVICES context = {};
    // The context asks for the team of an untyped object, and this cast holds because only players
    // are passed as objects here.
    context.get_team_of_object = [](const void* o) { return RosterData_GetPlayerTeam(static_cast<const PLAYERDATA*>(o)); };
    Stats_SetContextServices(&context);
    Script_ResetPresentationVariables();
    Overlay_ClearRanking();
    column_ = Overlay_GetStatRankingColumn(kPoints);
    ASSERT_GE(column_, 0);
    // Season points: the third team's first player leads, the home team's
    // first is second, then descending through the first five teams.
    const int32_t player_field = STAT_SEASON_FIELD_TABLE[kPoints].player;
    const int32_t team_field = STAT_SEASON_FIELD_TABLE[kPoints].team;
    // A stat without a stored season field has an index at or past these limits, and writing
    // through it would miss the record.
    ASSERT_LT(player_field, STATS_NO_PLAYER_FIELD);
    ASSERT_LT(team_field, STATS_NO_TEAM_FIELD);
    for (int32_t t = 0; t < 5; ++t) {
      TEAMDATA* team = RosterData_GetTeam(t);
      ASSERT_GE(team->player_count, 2);
      for (int32_t i = 0; i < 2; ++i)
        RosterData_SetPlayerSeasonStat(team->players[i].get(), team, player_field, 100 - 10 * t - i);
      // Players get 100 less 10 per team and 1 for the second man: 100 and 99 at home, 90 and 89
      // away. Teams get 1000, 990, 980, 970 and 960.
      RosterData_SetTeamCurrentStat(team, team_field, 1000 - 10 * t);
    }
    TEAMDATA* third = RosterData_GetTeam(2);
    // The third team's 80 and 980 are overwritten with 500 and 5000. The teams then rank third
    // team, home, away, fourth, fifth.
    RosterData_SetPlayerSeasonStat(third->players[0].get(), third, player_field, 500);
    RosterData_SetTeamCurrentStat(third, team_field, 5000);
    // The order matters: values first, then the tables are dropped, then this column is built. A
    // table built earlier would still rank the league's old values.
    Stats_ResetLeaderTables();
    Stats_FinishRankingTable(column_);
    leader_ = third->players[0].get();
    second_ = g_home->players[0].get();
    // Ranks count from 1. The asserts stop the test here if a value elsewhere in the default
    // league beats the ones just stored.
    ASSERT_EQ(Stats_GetRankedRecord(1, column_, kScope, STATS_RANK_PLAYERS), leader_);
    ASSERT_EQ(Stats_GetRankedRecord(2, column_, kScope, STATS_RANK_PLAYERS), second_);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    Overlay_InstallTextHandler();
  }
  void TearDown() override {
    // The text handler goes before the overlay it reads from.
    Overlay_RemoveTextHandler();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_ClearRanking();
    Overlay_SetTombstoneTeam(nullptr);
    Overlay_SetTombstonePlayer(nullptr);
    Script_ResetPresentationVariables();
    Stats_SetContextServices(nullptr);
    Stats_ResetLeaderTables();
    Overlay_SetTokenServices(nullptr);
    // Unbound before its pages are freed, or the text lookup would still point into released
    // memory.
    Util_GetLocalize().UnbindTable(block_);
    Window_FreePages(block_, size_);
  }
  // Prints a text as the game does. The {0:...} tokens refer to argument 0, which is the head of
  // the game's handler list, so a token has to be found by the installed overlay handler to write
  // anything.
  static std::u16string Print(const char16_t* text) {
    char16_t out[512];
    KZSTRINGBUFFER pipe(out, 512);
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &argument};
    pipe.Format(text, &list);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  // Formats a record's value directly, without the overlay, to compare with what a token wrote.
  // Exactly one of the player and team pointers is set, according to the flag.
  static std::u16string Value(const void* record, bool team, int32_t stat = kPoints, int32_t scope = kScope) {
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    const STAT_RANKED_VALUE v{team ? nullptr : static_cast<const PLAYERDATA*>(record),
                              team ? static_cast<const TEAMDATA*>(record) : nullptr, stat, scope};
    Stats_FormatRankedValue(&pipe, &v, nullptr);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  uint8_t* block_ = nullptr;
  uint32_t size_ = 0;
  // The ranking column of points, looked up by stat since tables are addressed by column and not
  // by stat.
  int32_t column_ = 0;
  PLAYERDATA* leader_ = nullptr;
  PLAYERDATA* second_ = nullptr;
};

TEST_F(RankingTexts, TheRankedRecordsAndPlacesOfTheLeagueRanking) {
  // Rank 0 lies before the first place and 21 past the last, and both give no record. The same
  // goes for an unknown kind and for a column without a table.
  EXPECT_EQ(Stats_GetRankedRecord(0, column_, kScope, STATS_RANK_PLAYERS), nullptr);
  EXPECT_EQ(Stats_GetRankedRecord(21, column_, kScope, STATS_RANK_PLAYERS), nullptr);
  EXPECT_EQ(Stats_GetRankedRecord(1, column_, kScope, 2), nullptr) << "no third kind";
  EXPECT_EQ(Stats_GetRankedRecord(1, 40, kScope, STATS_RANK_PLAYERS), nullptr);
  EXPECT_EQ(Stats_GetRankedRecord(1, column_, kScope, STATS_RANK_TEAMS), RosterData_GetTeam(2));
  // Places are looked up by the scope's position among the scope choices, not by the scope number
  // itself, so 20 is translated first.
  const int32_t index = Stats_FindScopeChoice(kScope);
  EXPECT_EQ(Stats_GetRankPlace(leader_, STATS_RANK_PLAYERS, column_, index), 1);
  EXPECT_EQ(Stats_GetRankPlace(second_, STATS_RANK_PLAYERS, column_, index), 2);
  EXPECT_EQ(Stats_GetRankPlace(g_home, STATS_RANK_TEAMS, column_, index), 2);
  EXPECT_EQ(Stats_GetRankPlace(RosterData_GetTeam(20), STATS_RANK_TEAMS, column_, index), 0) << "unranked";
  // No scope choice stands at position 9, which reads as unranked, the same 0 as for a missing
  // record.
  EXPECT_EQ(Stats_GetRankPlace(leader_, STATS_RANK_PLAYERS, column_, 9), 0);
  EXPECT_EQ(Stats_GetRankPlace(nullptr, STATS_RANK_PLAYERS, column_, index), 0);
  // A player ranking's match entries: the home team's and the away
  // team's players among the first five.
  Overlay_SelectRanking(kPoints, kScope, STATS_RANK_PLAYERS);
  EXPECT_EQ(Overlay_GetRankedEntry(1), leader_);
  // The leader board reads the same selection; its players whichever kind is ranked.
  Overlay_SelectRanking(kPoints, kScope, STATS_RANK_TEAMS);
  EXPECT_EQ(Overlay_GetLeaderStat(), kPoints);
  EXPECT_EQ(Overlay_GetLeaderScope(), kScope);
  EXPECT_EQ(Overlay_IsLeaderModeTeam(), 1);
  // The board still names players while the selected kind is teams.
  EXPECT_EQ(Overlay_GetLeaderPlayer(1), leader_);
  EXPECT_EQ(Overlay_GetLeaderPlayer(2), second_);
  EXPECT_EQ(Overlay_GetLeaderPlayer(21), nullptr);
  // Selecting a stat without a table clears the selection instead of keeping the previous one, and
  // the getters then fall back to 0 and null.
  Overlay_SelectRanking(NoLeaderStat(), kScope, STATS_RANK_PLAYERS);
  EXPECT_EQ(Overlay_GetCurrentRanking().selected, 0);
  EXPECT_EQ(Overlay_GetRankedEntry(1), nullptr);
  EXPECT_EQ(Overlay_GetLeaderStat() + Overlay_GetLeaderScope() + Overlay_IsLeaderModeTeam(), 0);
  EXPECT_EQ(Overlay_GetLeaderPlayer(1), nullptr);
}

TEST_F(RankingTexts, LeaderRowsNameTheRankedEntriesAndMarkTheMatchsTeams) {
  // Rows count from 1 and each part is printed between bars, so a part that writes nothing still
  // shows in its place.
  const char16_t* kRow =
      u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TITLE1:NAME:LAST}|{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TITLE2:NAME:LAST}|"
      u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TEAM2:NAME:SHORT}|{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT1}|"
      u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT2}";
  EXPECT_EQ(Print(kRow), u"||||") << "no ranking selected";
  Overlay_SelectRanking(kPoints, kScope, STATS_RANK_PLAYERS);
  const std::u16string v1 = Value(leader_, false), v2 = Value(second_, false);
  // Guards against an empty comparison: if names or values expanded to nothing, the checks below
  // would pass without proving anything.
  ASSERT_FALSE(v1.empty());
  ASSERT_FALSE(Expand(leader_, false, u"NAME:LAST}").empty());
  ASSERT_FALSE(Expand(g_home, true, u"NAME:SHORT}").empty());
  // The leader's team is not in the match, so his row is plain. The second row is the home team's:
  // a star before the name and the team, and brackets around the value.
  EXPECT_EQ(Print(kRow), Expand(leader_, false, u"NAME:LAST}") + u"|*" + Expand(second_, false, u"NAME:LAST}") + u"|*" +
                             Expand(g_home, true, u"NAME:SHORT}") + u"|" + v1 + u"|[" + v2 + u"]");
  // A team ranking: the home team second and highlighted, no team column.
  Overlay_SelectRanking(kPoints, kScope, STATS_RANK_TEAMS);
  // The away team is third, so its value stands in brackets too. The team column stays blank since
  // the title already names the team.
  EXPECT_EQ(Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TITLE2:NAME:SHORT}|{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TEAM1:NAME:SHORT}|"
                  u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT2}|{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT3}"),
            u"*" + Expand(g_home, true, u"NAME:SHORT}") + u"||[" + Value(g_home, true) + u"]|[" +
                Value(RosterData_GetTeam(1), true) + u"]");
  EXPECT_EQ(v1, u"500");
  // A share stands inside the row's share text.
  int32_t share = 0;
  while (share < STATS_RANKING_TABLE_COUNT && Stats_GetValueType(Stats_GetCategoryStat(share)) != 3) ++share;
  // The search above stops at the first ranking table whose stat has value type 3, a share.
  // Running off the end would index past the tables, hence the assert.
  ASSERT_LT(share, STATS_RANKING_TABLE_COUNT);
  STAT_RANKING_TABLE* table = Stats_GetRankingTable(share);
  const int32_t share_stat = Stats_GetCategoryStat(share);
  int32_t entries = 0;
  // A table entry holds the packed value above the low 12 bits and the player's index plus 1 in
  // them. Index 4 is stored as 5, which leaves 0 free to mean no player.
  for (const PLAYERDATA* p : {leader_, second_})
    table->groups[0].players[0][entries++] =
        (Stats_PackRankValue(share_stat, 0.5f) << 12) | (RosterData_GetPlayerIndex(p) + 1);
  // The entries are written by hand, so the states of the group and the table are set by hand as
  // well, where SetUp leaves that to Stats_FinishRankingTable.
  table->groups[0].state = 2;
  table->state = 2;
  Overlay_SelectRanking(share_stat, kScope, STATS_RANK_PLAYERS);
  // Both hold 0.5 and keep the order they were written in. A share in the match's row gets the
  // star before its parentheses, not brackets.
  EXPECT_EQ(Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT1}|{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:STAT2}"),
            u"(" + Value(leader_, false, share_stat) + u")|*(" + Value(second_, false, share_stat) + u")");
  // Back to points, where all five places are known, for the checks that follow.
  Overlay_SelectRanking(kPoints, kScope, STATS_RANK_TEAMS);
  // A rank without an entry, and a part that is no row.
  EXPECT_EQ(Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TITLE5:NAME:SHORT}{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TITLE6}"),
            Expand(RosterData_GetTeam(4), true, u"NAME:SHORT}"));
  Overlay_SelectRanking(kPoints, kScope, STATS_RANK_PLAYERS);
  // Eleven is past the rows of the board even for a player ranking.
  EXPECT_EQ(Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:LEADERS:TITLE11:NAME}"), u"");
  // The tombstone lists the same rows in its leaders' mode only.
  EXPECT_EQ(Print(u"{0:OVERLAY:TOMBSTONE:LEADERS:STAT1}"), u"");
  // Mode 0, left by the reset in SetUp, writes nothing; mode 1 shows the leaders.
  Script_PresentationVariables().tombstone_mode = 1;
  EXPECT_EQ(Print(u"{0:OVERLAY:TOMBSTONE:LEADERS:STAT1}"), v1);
}

TEST_F(RankingTexts, TheElementsStatRankTellsFirstAndSecondPlaceTheLeaderAndTheValue) {
  OVERLAY_ELEMENT* panel = Overlay_Show(Overlay_GetManager(), 0x1234567u, 0);
  ASSERT_NE(panel, nullptr);
  // STAT_RANK tokens read the ranking value of the element set here, so this must come before
  // printing them.
  Overlay_SetTextHandlerElement(panel);
  const char16_t* kPlace = u"{0:OVERLAY:STAT_RANK:RANK_PLACE_Y21DIN1}";
  EXPECT_EQ(Print(kPlace), u"") << "no ranking value";
  // The place sentence exists for first and second place alone; a lower place leaves it empty,
  // though the value is still written.
  struct CASE {
    const PLAYERDATA* player;
    std::u16string place;
  } cases[] = {
      {leader_, u"Leads the league with " + Value(leader_, false)},
      {second_, u"Second in the league with " + Value(second_, false)},
      {RosterData_GetTeam(1)->players[0].get(), u""},  // third
  };
  for (const CASE& c : cases) {
    ASSERT_EQ(Overlay_SetElementRankingValue(panel, column_, c.player, kScope), 1);
    EXPECT_EQ(Print(kPlace), c.place);
    EXPECT_EQ(Print(u"{0:OVERLAY:STAT_RANK:RANK_VALUE_FBGAIM3}"), Value(c.player, false));
    // The league leader's name comes from the element's ranking column, so it is the same
    // whichever player the element is about.
    EXPECT_EQ(Print(u"{0:OVERLAY:STAT_RANK:LEAGUE_LEADER:NAME:LAST}"), Expand(leader_, false, u"NAME:LAST}"));
  }
  // The handler keeps the element's pointer, so it is cleared before the overlay shuts down.
  Overlay_SetTextHandlerElement(nullptr);
}

TEST_F(RankingTexts, TheTombstoneWritesTheTeamsPlacesAndThePlayersColumnsInTheirModes) {
  SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  // The third stat keeps the 0 of the reset, which makes its title print as nothing.
  v.tombstone_stats[0] = kPoints;
  v.tombstone_stats[1] = NoLeaderStat();  // no place
  v.tombstone_scopes[0] = kScope;
  v.tombstone_scopes[1] = 19;
  const char16_t* kTeam = u"{0:OVERLAY:TOMBSTONE:TOMBSTONE_TEAM_STAT_KZJAS94:STAT1:TEAM_PLACE_53ABGHI}|"
                          u"{0:OVERLAY:TOMBSTONE:TOMBSTONE_TEAM_STAT_KZJAS94:STAT2:TEAM_PLACE_53ABGHI}|"
                          u"{0:OVERLAY:TOMBSTONE:TOMBSTONE_TEAM_STAT_KZJAS94:STAT3:TITLE}";
  Overlay_SetTombstoneTeam(g_home);
  // Mode 4 belongs to the player columns, so the team's tokens stay blank although team and stats
  // are set.
  v.tombstone_mode = 4;
  EXPECT_EQ(Print(kTeam), u"||") << "another mode";
  v.tombstone_mode = 3;
  char16_t label[64];
  KZSTRINGBUFFER lp(label, 64);
  // The expected label comes from the stat name writer with the same stat.
  Stats_WriteStatName(&lp, kPoints, 0, 1);
  const std::u16string points(lp.WideBuffer(), lp.Length());
  ASSERT_FALSE(points.empty());
  // The home team's 1000 is second to the third team's 5000. The second stat has no ranking table,
  // so it has no place to write.
  EXPECT_EQ(Print(kTeam), u"2nd in " + points + u"||");
  EXPECT_EQ(Print(u"{0:OVERLAY:TOMBSTONE:TOMBSTONE_TEAM_STAT_KZJAS94:STAT1:TITLE}"), points);
  Overlay_SetTombstoneTeam(nullptr);
  EXPECT_EQ(Print(kTeam), u"||");

  // The player's columns, his side's team in context; a player of
  // neither side writes nothing.
  v.tombstone_mode = 4;
  // A copy, so that changing the side bits leaves the league's own record as it was.
  PLAYERDATA player = *second_;
  // Bits 10 and 11 hold the player's side: 0 is home, 1 away and 3 neither. Clearing them puts
  // this player on the home side.
  player.word116 &= ~(3u << 10);
  Overlay_SetTombstonePlayer(&player);
  const char16_t* kPlayer = u"{0:OVERLAY:TOMBSTONE:PLAYER:COLUMN_STAT_1_ABRA6V9:COLUMN1}|"
                            u"{0:OVERLAY:TOMBSTONE:PLAYER:COLUMN_STAT_1_ABRA6V9:LABEL}|"
                            u"{0:OVERLAY:TOMBSTONE:PLAYER:COLUMN_STAT_3_Y62CJBU:COLUMN1}";
  // The third column's stat is 0, so it ends the line empty.
  EXPECT_EQ(Print(kPlayer), Value(&player, false) + u"|" + points + u"|");
  player.word116 |= 3u << 10;
  EXPECT_EQ(Print(kPlayer), u"||");
  // The copy is a local, so the tombstone must let go of it before the test ends.
  Overlay_SetTombstonePlayer(nullptr);
}

TEST_F(RankingTexts, TheTombstoneStatsSortByTheTeamsPlaceUnrankedFirst) {
  // The home team is second in points; its other stats are unranked.
  SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  // Points starts in front. The other four have place 0, either for want of a ranking table or
  // because the slot is unused.
  const int32_t stats[5] = {kPoints, NoLeaderStat(), 0, NoLeaderStat(), 0};
  std::memcpy(v.tombstone_stats, stats, sizeof stats);
  v.tombstone_scopes[0] = kScope;
  Overlay_SetTombstoneTeam(g_home);
  Overlay_ScriptSortTombstoneStats();
  // Places sort upward, 0, 0, 0, 0, 2, so points moves from the first slot to the last.
  EXPECT_EQ(v.tombstone_stats[4], kPoints);
  Overlay_SetTombstoneTeam(nullptr);
}

TEST_F(RankingTexts, TheSlabsColumnsReadItsPlayersValuesInTheScriptsScopes) {
  // Elements are found by the hash of their name, and the SLAB tokens need this one to be up.
  OVERLAY_ELEMENT* slab = Overlay_Show(Overlay_GetManager(), Util_HashWideString(u"SlabOverlay", KZHASH_NO_LIMIT), 0);
  ASSERT_NE(slab, nullptr);
  PLAYERDATA player = *leader_;
  // The leader's real team is not in the match, so the copy is given the away side. With neither
  // side, the slab's player lines would stay blank.
  player.word116 = (player.word116 & ~(3u << 10)) | (1u << 10);  // away
  OVERLAY_PARAMETER* p = Overlay_GetOrAddParameter(&slab->parameters, "PLAYER"_kzhash);
  ASSERT_NE(p, nullptr);
  // Kind 1 marks the parameter as one that carries an object; the player goes into its first
  // place.
  p->kind = 1;
  Overlay_SetParameterObject(p, 0, &player);
  SCRIPT_PRESENTATION_VARIABLES& v = Script_PresentationVariables();
  v.slab_stats[0] = kPoints;
  v.slab_scopes[0] = kScope;
  // The second column gets a scope but no stat, so its scope name prints while its value stays
  // blank.
  v.slab_scopes[1] = 19;
  char16_t scope[64];
  KZSTRINGBUFFER sp(scope, 64);
  Stats_WriteScopeText(&sp, 19, 0);
  const std::u16string second_scope(sp.WideBuffer(), sp.Length());
  EXPECT_EQ(Print(u"{0:OVERLAY:SLAB:GENERIC:COLUMN_STAT_1_ABRA6V9:COLUMN1}|{0:OVERLAY:SLAB:GENERIC:SCOPE_NAME_2_1WLFFC1}|"
                  u"{0:OVERLAY:SLAB:GENERIC:COLUMN_STAT_2_TEWBO0X:COLUMN1}"),
            Value(&player, false) + u"|" + second_scope + u"|");
  // In slab mode 2 the column is the player's league place.
  v.slab_mode = 2;
  const std::u16string place = Print(u"{0:OVERLAY:SLAB:GENERIC:COLUMN_STAT_1_ABRA6V9:COLUMN1}");
  // Only the start of the place text is compared, enough to show a place in the column where the
  // value was.
  EXPECT_EQ(place.substr(0, 5), u"1st i");
  // The pairs' values and labels, and the home and away lines.
  const std::u16string pair = Print(u"{0:OVERLAY:SLAB:SLAB_PAIR_QZ5DAMU:PAIR_FIELD_GOALS_4JICD82:COLUMN2}");
  // The pair joins stats 3 and 4 with a dash. Its second column reads them in scope 19, the one
  // put into slab_scopes[1].
  EXPECT_EQ(pair, Value(&player, false, 3, 19) + u"-" + Value(&player, false, 4, 19));
  EXPECT_NE(Print(u"{0:OVERLAY:SLAB:SLAB_PAIR_QZ5DAMU:PAIR_FIELD_GOALS_4JICD82:LABEL}").find(u'-'), std::u16string::npos);
  // The same player writes a home line and no road line, so the two are filled independently.
  EXPECT_EQ(Print(u"{0:OVERLAY:SLAB:HOMEAWAY:HOME:PPG}").empty(), false);
  EXPECT_EQ(Print(u"{0:OVERLAY:SLAB:HOMEAWAY:ROAD:PPG}"), u"");
  player.word116 |= 3u << 10;  // neither side
  EXPECT_EQ(Print(u"{0:OVERLAY:SLAB:HOMEAWAY:HOME:PPG}"), u"");
}

TEST_F(RankingTexts, RankedValuesAndValueTokensWriteInTheStatsForms) {
  // The text-only stats write their made-attempted text for a team.
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  // The team stands in the second field with the player null; stat 214 yields a text such as
  // made-attempted rather than a single number.
  const STAT_RANKED_VALUE fg{nullptr, g_home, 214, 19};
  Stats_FormatRankedValue(&pipe, &fg, nullptr);
  EXPECT_NE(std::u16string(pipe.WideBuffer(), pipe.Length()).find(u'-'), std::u16string::npos);
  const STAT_RANKED_VALUE none{nullptr, nullptr, kPoints, 19};
  // A new buffer over the same characters starts at length 0, so the text written before does not
  // count.
  KZSTRINGBUFFER empty(out, 64);
  Stats_FormatRankedValue(&empty, &none, nullptr);
  EXPECT_EQ(empty.Length(), 0) << "no subject";
  // D2 asks for at least two digits and turns 7 into 07; a token that ends at once writes the
  // plain number.
  struct CASE {
    const char16_t* rest;
    const char16_t* reads;
  } cases[] = {{u"D2}", u"07"}, {u"}", u"7"}};
  for (const CASE& c : cases) {
    KZSTRINGBUFFER p(out, 64);
    const StatValueArgument value{kPoints, 7.0f};
    const char16_t* cursor = c.rest;
    Stats_ExpandStatValueToken(&p, &value, &cursor);
    EXPECT_EQ(std::u16string(p.WideBuffer(), p.Length()), c.reads);
  }
}

// Answers of the services below, changed for each case without installing the services again.
int32_t g_kind = 0, g_play_type = 0, g_year = 0;

TEST_F(RankingTexts, TheComparisonSlotsShowTheDefaultKindsTheCurrentOneFirstAndTheOlderGamesCounts) {
  // Replaces the services from SetUp, so both team getters are given once more for the panel texts
  // at the end.
  OVERLAY_TOKEN_SERVICES s;
  s.Player_GetHomeGameTeam = [] { return static_cast<const TEAMDATA*>(g_home); };
  s.Player_GetAwayGameTeam = [] { return static_cast<const TEAMDATA*>(g_away); };
  s.Presentation_GetComparisonKind = [] { return g_kind; };
  s.GameMode_GetPlayType = [] { return g_play_type; };
  s.GameMode_GetHistoricEraYear = [] { return g_year; };
  Overlay_SetTokenServices(&s);
  struct CASE {
    int32_t kind, play_type, year;
    int32_t stats[5];
  } cases[] = {
      {7, 0, 0, {109, 112, 110, 108, 19}},   // a default kind keeps its slot
      {2, 0, 0, {7, 109, 112, 110, 108}},    // another kind comes first
      {0, 0, 0, {55, 109, 112, 110, 108}},   // so does none: points
      {0, 8, 1975, {109, 18, 110, 108, 19}}, // an older game has no threes
      {6, 8, 1978, {109, 17, 110, 108, 19}},
      {2, 8, 1985, {7, 109, 112, 110, 108}},
  };
  // The default order is 109, 112, 110, 108, 19. Kind 2 stands for stat 7, which is not among
  // them, so 7 goes first, the others move down one and 19 drops out. With play type 8, the year
  // 1975 turns slot 1 from 112 into 18 and 1978 turns it into 17, while 1985 leaves 112 in place.
  for (const CASE& c : cases) {
    g_kind = c.kind;
    g_play_type = c.play_type;
    g_year = c.year;
    for (int32_t slot = 0; slot < 5; ++slot)
      EXPECT_EQ(Overlay_GetComparisonStat(slot), c.stats[slot]) << c.kind << " " << c.year << " slot " << slot;
  }
  // Slots run from 0 to 4, and one past them reads as no stat.
  EXPECT_EQ(Overlay_GetComparisonStat(5), 0);
  // The panel: free throws as made and attempted, a share in its text, a
  // slot's label; the away team for any part but HOME.
  g_kind = 7;
  g_play_type = 0;
  // The tokens count slots from 1: slot 1 is stat 109, a share and so in parentheses, and slot 4
  // is stat 108, labelled Rebounds. Slot 6 does not exist and writes nothing after the last bar.
  EXPECT_EQ(Print(u"{0:OVERLAY:TEAM_COMPARISON_D1WAZSM:COMPARE_SLOT_3_BLTAOPK:HOME}|"
                  u"{0:OVERLAY:TEAM_COMPARISON_B_69IAXLQ:COMPARE_SLOT_1_2G3AYCW:AWAY}|"
                  u"{0:OVERLAY:TEAM_COMPARISON_D1WAZSM:COMPARE_SLOT_4_HEQAYOR:AWAY}|"
                  u"{0:OVERLAY:TEAM_COMPARISON_D1WAZSM:COMPARE_LABEL_4_QJGCIMO}|"
                  u"{0:OVERLAY:TEAM_COMPARISON_D1WAZSM:COMPARE_SLOT_6:HOME}"),
            u"0-0|(" + Value(g_away, true, 109, 0) + u")|" + Value(g_away, true, 108, 0) + u"|Rebounds|");
  // The getter reads this global when called, so the home team vanishes at once, with no need to
  // set the services again.
  g_home = nullptr;
  EXPECT_EQ(Print(u"{0:OVERLAY:TEAM_COMPARISON_D1WAZSM:COMPARE_SLOT_3_BLTAOPK:HOME}"), u"") << "no home team";
  // Without the legends list (subject 232) its players write nothing.
  EXPECT_EQ(Print(u"{0:OVERLAY:FEATURED_PLAYERS_1M2ADQ1:PLAYER1:STAT1}{0:OVERLAY:FEATURED_PLAYERS_1M2ADQ1:PLAYER5:NAME}"),
            u"");
}

SCHEDULE_GAME* g_featured = nullptr;

// Returned by the career service below; null stands for a game without a career player.
const PLAYERDATA* g_career_player = nullptr;
TEST_F(RankingTexts, TheCareerPlayerTakesTheRestOfTheTokenAndNothingWithoutOne) {
  OVERLAY_TOKEN_SERVICES s;
  // Only this service is given, so the token cannot draw on the match's teams.
  s.GameMode_GetCareerPlayer = [] { return g_career_player; };
  Overlay_SetTokenServices(&s);
  const char16_t* kCareer = u"{0:OVERLAY:CAREER_PLAYER_A2EUX70:NAME:LAST}";
  EXPECT_EQ(Print(kCareer), u"");
  g_career_player = leader_;
  ASSERT_FALSE(Expand(leader_, false, u"NAME:LAST}").empty());
  // Whatever follows the token's own name goes to the player expander, so NAME:LAST reads as it
  // would for the player directly.
  EXPECT_EQ(Print(kCareer), Expand(leader_, false, u"NAME:LAST}"));
  // Reset because the global outlives the test and would otherwise keep pointing at a record of
  // this league.
  g_career_player = nullptr;
  Overlay_SetTokenServices(nullptr);
}

// The ladder scorebug's sides over the fixture's two teams.
int32_t g_per_side = 1, g_game_kind = 3, g_ladder_up = 1;
TEST_F(RankingTexts, TheLadderScorebugsSidesByThePlayersASide) {
  OVERLAY_TOKEN_SERVICES s;
  s.Player_GetHomeGameTeam = [] { return static_cast<const TEAMDATA*>(g_home); };
  s.Player_GetAwayGameTeam = [] { return static_cast<const TEAMDATA*>(g_away); };
  // The texts ask for a scorebug of kind 4, and any non-null answer means the ladder's is up.
  s.Overlay_GetScorebugOfKind = [](int32_t kind) {
    static SCOREBUG_TWENTY_ONE bug;  // any scorebug object stands for the current one
    return kind == 4 && g_ladder_up ? static_cast<SCOREBUG_BASE*>(&bug) : nullptr;
  };
  s.GameType_GetPlayersPerSide = [] { return g_per_side; };
  s.GameType_GetCurrentKind = [] { return g_game_kind; };
  // The argument picks the team: nonzero gives 17, which the cases expect for HOME, and 0 gives 12
  // for AWAY.
  s.Overlay_GetDisplayedScore = [](int32_t team_one) { return team_one ? 17 : 12; };
  Overlay_SetTokenServices(&s);
  const PLAYERDATA* home[2] = {g_home->players[0].get(), g_home->players[1].get()};
  const PLAYERDATA* away2 = g_away->players[1].get();
  ASSERT_FALSE(Expand(home[1], false, u"NAME:LAST}").empty());
  // The players a side decide which parts exist. With one, TEAM_NAME goes on into the player's own
  // tokens. With two, PLAYER1, PLAYER2 and PLAYER_SCORE take over from the team parts. With three,
  // TEAM_NAME is a fixed text that depends on the game kind: (Skins) for kind 3, Away for kind 4.
  struct CASE {
    int32_t per_side, kind;
    const char16_t* token;
    std::u16string reads;
  } cases[] = {
      {1, 3, u"HOME:TEAM_NAME:NAME:LAST", Expand(home[0], false, u"NAME:LAST}")},
      {1, 3, u"HOME:TEAM_SCORE", u"17"},
      {1, 3, u"AWAY:TEAM_SCORE", u"12"},
      {1, 3, u"HOME:PLAYER_SCORE", u""},  // two a side only
      {2, 3, u"HOME:PLAYER2:NAME:LAST", Expand(home[1], false, u"NAME:LAST}")},
      {2, 3, u"AWAY:PLAYER2:NAME:LAST", Expand(away2, false, u"NAME:LAST}")},
      {2, 3, u"AWAY:PLAYER2:LAST", u""},  // only with NAME
      {2, 3, u"AWAY:PLAYER_SCORE", u"12"},
      {2, 3, u"AWAY:TEAM_SCORE", u""},
      {2, 3, u"HOME:TEAM_NAME", u""},
      {3, 3, u"HOME:TEAM_NAME", u"(Shirts)"},
      {3, 3, u"AWAY:TEAM_NAME", u"(Skins)"},
      {3, 4, u"AWAY:TEAM_NAME", u"Away"},
      {3, 4, u"HOME:PLAYER1:NAME:LAST", u""},
      {3, 4, u"SIDE:TEAM_NAME", u""},
  };
  for (const CASE& c : cases) {
    g_per_side = c.per_side;
    g_game_kind = c.kind;
    // The closing brace is added here, which is why the tokens in the cases lack it. The joined
    // string lives until Print returns.
    EXPECT_EQ(Print((u"{0:OVERLAY:LADDER_SCOREBUG_BF6NI6N:" + std::u16string(c.token) + u"}").c_str()), c.reads)
        << "case " << (&c - cases);
  }
  g_ladder_up = 0;
  EXPECT_EQ(Print(u"{0:OVERLAY:LADDER_SCOREBUG_BF6NI6N:HOME:TEAM_NAME}"), u"") << "another scorebug is up";
  g_ladder_up = 1;
  Overlay_SetTokenServices(nullptr);
}

int32_t g_featured_round = 0;
TEST_F(RankingTexts, TheFeaturedGameWritesItsHeadlineTipOffTeamsAndDate) {
  // Starts from a fresh schedule, so the inserted game does not depend on the default league's
  // calendar.
  ASSERT_NE(roster_fixture::InstallFreshSchedule({0, 0, 40, 4, 4}), nullptr);
  g_featured = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 4, 19, 30));
  ASSERT_NE(g_featured, nullptr);
  RosterData_SetGameTeam0(g_featured, RosterData_GetTeam(2));
  RosterData_SetGameTeam1(g_featured, RosterData_GetTeam(3));
  // A copy of the whole service table, put back at the end because the table is shared.
  const OVERLAY_PRESENTATION_SERVICES saved = Overlay_GetPresentationServices();
  // Fills the second place of the list and leaves the first as it is, so index 0 has no game and
  // index 1 has this one.
  Overlay_GetPresentationServices().Overlay_FillFeaturedGames = [](const void** list, int32_t) { list[1] = g_featured; };
  // Has to run after the service is replaced, as this is what fetches the featured games through
  // it.
  Overlay_SetUpMatchSubjects();
  const char16_t* kCard = u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:FEATURED_GAME_HTCA3XA:FEATURED_HEADLINE_ENUF5Q6}|"
                          u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:FEATURED_GAME_HTCA3XA:RECORD:HOME:NAME:SHORT}|"
                          u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:FEATURED_GAME_HTCA3XA:RECORD:AWAY:NAME:SHORT}|"
                          u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:FEATURED_GAME_HTCA3XA:FEATURED_GAME_LINE_UAUBZ9O}";
  EXPECT_EQ(Print(kCard), u"|||") << "the first featured game is none";
  Overlay_SetFeaturedGameIndex(1);
  ASSERT_EQ(Overlay_GetFeaturedLeagueGame(), g_featured);
  ASSERT_EQ(Overlay_GetScheduleTeamFeaturedPlayer(g_featured, 0), nullptr);
  // A valid game is not enough: until the first team has a featured player, the whole card stays
  // blank, team names included.
  EXPECT_EQ(Print(kCard), u"|||") << "without the first team's featured player";
  OVERLAY_FEATURED_SERVICES featured;
  // Names each team's first player, which is also what subjects 179 and 180 are checked against
  // below.
  featured.Overlay_GetTeamFeaturedPlayer = [](const TEAMDATA* t) -> const PLAYERDATA* { return t->players[0].get(); };
  Overlay_SetFeaturedServices(&featured);
  const std::u16string date = Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:FEATURED_GAME_HTCA3XA:DATE:DATE}");
  ASSERT_FALSE(date.empty());
  // The date is printed by the game's own date token, and the same text must end both the headline
  // and the tip-off line.
  EXPECT_EQ(Print(kCard), u"Around the league: " + date + u"|" + Expand(RosterData_GetTeam(2), true, u"NAME:SHORT}") +
                              u"|" + Expand(RosterData_GetTeam(3), true, u"NAME:SHORT}") + u"|Tip-off " + date);
  // Its teams' featured players are subjects 179 and 180.
  EXPECT_EQ(Overlay_GetSubjectObject(179), RosterData_GetTeam(2)->players[0].get());
  EXPECT_EQ(Overlay_GetSubjectObject(180), RosterData_GetTeam(3)->players[0].get());
  // A playoff game's headline by its round, the first round 1.
  RosterData_SetGameKind(g_featured, 3);
  // These services carry only the playoff round, which is given for the featured game and is 0 for
  // any other.
  OVERLAY_TOKEN_SERVICES rounds;
  rounds.Overlay_GetPlayoffRound = [](const SCHEDULE_GAME* g) { return g == g_featured ? g_featured_round : 0; };
  Overlay_SetTokenServices(&rounds);
  // The first two rounds name the conference of the game's first team, where 0 is the eastern one.
  // The expected text follows the roster instead of assuming a side.
  const bool east = RosterRecord_GetTeamConference(RosterData_GetTeam(2)) == 0;
  struct CASE {
    int32_t round;
    std::u16string headline;
  } cases[] = {
      {1, east ? u"Eastern First Round" : u"Western First Round"},
      {2, east ? u"Eastern Semifinals" : u"Western Semifinals"},
      {3, u"Conference Finals"},
      {4, u""},  // the final
      {5, u"Playoffs"},
  };
  for (const CASE& c : cases) {
    g_featured_round = c.round;
    // Round 3 names no side, round 4 writes no headline at all, and a round past the final falls
    // back to the general word.
    EXPECT_EQ(Print(u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:FEATURED_GAME_HTCA3XA:FEATURED_HEADLINE_ENUF5Q6}"), c.headline)
        << c.round;
  }
  Overlay_SetTokenServices(nullptr);
  // Nothing was put at index 3, so the game and the subjects drawn from it go back to null
  // together.
  Overlay_SetFeaturedGameIndex(3);
  EXPECT_EQ(Overlay_GetFeaturedLeagueGame(), nullptr);
  EXPECT_EQ(Overlay_GetSubjectObject(179), nullptr);
  Overlay_SetFeaturedGameIndex(0);
  Overlay_SetFeaturedServices(nullptr);
  Overlay_GetPresentationServices() = saved;
  // Run again once the earlier services are back, so that the subjects give up the inserted game
  // before the schedule holding it is cleared.
  Overlay_SetUpMatchSubjects();
  RosterData_ClearSchedule(nullptr);
}

// Whether a living season is being played, as told to the calendar.
int32_t g_living = 0;

TEST_F(RankingTexts, TheCalendarShowsTheLivingSeasonsWeekendAndElsewhereOnlyItsTitle) {
  OVERLAY_TOKEN_SERVICES s;
  s.GameMode_IsLivingSeasonGame = [] { return g_living; };
  Overlay_SetTokenServices(&s);
  const char16_t* kCalendar = u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:CALENDAR_6D0BLCO:TITLE}|"
                              u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:CALENDAR_6D0BLCO:DATE}|"
                              u"{0:OVERLAY:LEAGUE_PANEL_9C7HB18:CALENDAR_6D0BLCO:VENUE:NAME:SHORT}";
  g_living = 0;
  // Outside the living season the date and venue tokens are recognised but write nothing, leaving
  // the two bars.
  EXPECT_EQ(Print(kCalendar), u"League Weekend||");
  g_living = 1;
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const STADIUMDATA* venue = RosterData_FindVenueById(30, nullptr);
  // The weekend's venue is looked up by its id in the default league. If it were missing, the
  // venue expander would be handed a null record.
  ASSERT_NE(venue, nullptr);
  GameText_ExpandVenueToken(&pipe, &venue, u"NAME:SHORT}");
  ASSERT_GT(pipe.Length(), 0);
  // The dates are fixed texts of the default season, while the venue's short name comes from the
  // league's data.
  EXPECT_EQ(Print(kCalendar),
            u"League Weekend|Feb 18, 2011 to Feb 20, 2011|At " + std::u16string(pipe.WideBuffer(), pipe.Length()));
}

}  // namespace ranking_texts_test

#include <memory>

#include "gameplay/players/order/match_teams.h"
#include "tests/support/overlay_layout_package.h"
#include "tools/ui/layout_writer.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"

namespace ranking_texts_test {

// A team ranking's places as subjects 1110..1114 and the match's teams
// among its first five as 1115 and 1116; the rows of the ranking that
// belong to the match play the highlight once their item has played out.
TEST_F(RankingTexts, RankedTeamSubjectsAndTheRowsOfTheMatchsTeamsHighlight) {
  EXPECT_EQ(Overlay_GetSubjectValue(1110), nullptr) << "no ranking selected";
  // A player ranking's places name the players' teams.
  Overlay_SelectRanking(kPoints, kScope, STATS_RANK_PLAYERS);
  EXPECT_EQ(Overlay_GetSubjectValue(1110), RosterData_GetTeam(2));
  EXPECT_EQ(Overlay_GetSubjectValue(1111), g_home);
  Overlay_SelectRanking(kPoints, kScope, STATS_RANK_TEAMS);
  EXPECT_EQ(Overlay_GetSubjectValue(1110), RosterData_GetTeam(2));
  EXPECT_EQ(Overlay_GetSubjectValue(1111), g_home);
  EXPECT_EQ(Overlay_GetSubjectValue(1114), RosterData_GetTeam(4));
  // Fifth place, the last of the five subjects for the ranking's places.
  EXPECT_EQ(Overlay_GetSubjectValue(1115), nullptr) << "no match";
  GAMEPLAY_MATCH_TEAMS teams{};
  // The match's teams for the gameplay side, separate from the overlay's token services set in
  // SetUp; subjects 1115 and 1116 need these.
  teams.home_team = [] { return g_home; };
  teams.away_team = [] { return g_away; };
  Player_SetMatchTeams(&teams);
  TEAMDATA* first_in_match = static_cast<TEAMDATA*>(Overlay_GetSubjectValue(1115));
  ASSERT_NE(first_in_match, nullptr);
  // The ranking runs third team, home, away, so the home team is the first of the match's teams
  // found in it. It is compared by team id.
  EXPECT_EQ(first_in_match->team_id, g_home->team_id);
  EXPECT_EQ(Overlay_GetSubjectValue(1116), g_away) << "third place";

  constexpr uint32_t kContext = "RANKING_ROW_TEST"_kzhash, kRow = "ROW"_kzhash;
  // Empties the resource registry first, so the lookup by context below can find nothing but this
  // package's layout.
  overlay_test::PACKAGE::ResetRegistry();
  auto package = std::make_unique<overlay_test::PACKAGE>();
  layout_writer::LAYOUT l;
  l.items.push_back(layout_writer::Scene(kRow, u"row_scene", 0, 0.0f, 4.0f));
  // The two segments start at different frames, 30 for the highlight and 90 for the plain play, so
  // the item's range start tells which one was applied.
  l.items.push_back(layout_writer::Segment(OVERLAY_RANKING_HIGHLIGHT_SEGMENT, 30, 60, 30, 60, 1));
  l.items.push_back(layout_writer::Segment(OVERLAY_RANKING_PLAY_SEGMENT, 90, 120, 90, 120, 1));
  ASSERT_EQ(package->Load(kContext, "rows.iff",
                          overlay_test::PACKAGE::Build({{u"rank_layout", l}}, {{u"row_scene", 4.0f}}, {})),
            1);
  auto* layout = static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, kContext, "rank_layout"_kzhash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  ASSERT_NE(layout, nullptr);
  // The layout's elements are bound before its item is looked up and used.
  VelkoMenu_BindLayoutElements(layout, nullptr, 1, kContext);
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, kRow);
  ASSERT_NE(item, nullptr);
  struct CASE {
    int32_t row;
    float time;     // the item's time against its range's end
    int32_t start;  // the frame the row's range starts at after the call; -1 unchanged
  } cases[] = {
      {1, 0.0f, 30},   // second place, the home team: highlighted
      {0, 0.0f, 90},   // first place, a team elsewhere
      {1, -0.5f, -1},  // still playing
      {9, 0.0f, -1},   // past the nine rows
  };
  // Each case sets the range back to 0 to 1 second, since a highlighted row moves it. Time offset
  // 0 puts the item at its end, finished, and -0.5 puts it at 0.5, still playing. Rows count from
  // 0 here, so row 1 is second place, the home team, and starts at frame 30.
  for (const CASE& c : cases) {
    item->range_start = 0.0f;
    item->range_end = 1.0f;
    item->time = 1.0f + c.time;
    const OVERLAY_RANKING_ROW record{c.row, item, layout};
    Overlay_HighlightRankingRow(&record);
    // The range is kept in seconds, so the expected frame is converted; a row that must not change
    // is still at 0.
    EXPECT_FLOAT_EQ(item->range_start, c.start < 0 ? 0.0f : VelkoMenu_FramesToSeconds(c.start)) << c.row;
  }
  const OVERLAY_RANKING_ROW no_item{1, nullptr, layout};
  // A record without an item must be passed over; the call has nothing to return, so coming back
  // from it is the check.
  Overlay_HighlightRankingRow(&no_item);
  // The table of teams is a local, so it is taken out before it goes. The package is dropped last
  // because the layout and the item belong to it.
  Player_SetMatchTeams(nullptr);
  package.reset();
}

}  // namespace ranking_texts_test

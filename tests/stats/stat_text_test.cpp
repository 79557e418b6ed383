#include <gtest/gtest.h>

#include <set>

#include "engine/hash/name_hash.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/season/split_stats.h"
#include "stats/availability/stat_availability.h"
#include "stats/ids/stat_ids.h"
#include "stats/names/stat_names.h"
#include "stats/text/stat_text.h"
#include "tests/stats/stat_text_fixture.h"

namespace stat_text_test {

using stat_text_fixture::Out;
using stat_text_fixture::STAT_TEXT_TEST;

uint32_t Upper(const char* name) { return Util_HashNameConst(name); }

TEST(StatNames, NameHashesGiveTheirIdsAndTheTableCoversItsIds) {
  struct CASE {
    const char* name;
    int32_t id;
  };
  for (const CASE& c : {CASE{"GAMESPLAYED", 70}, CASE{"REBOUNDS", 108}, CASE{"LOSSES", 75}, CASE{"POINTS", 0},
                        CASE{"TOTALPOINTS", 55}, CASE{"MVP", 81}, CASE{"CHAMPION", 90}, CASE{"", 0}})
    EXPECT_EQ(Stats_FindStatByNameHash(Upper(c.name)), c.id) << c.name;
  std::set<int32_t> ids;
  std::set<uint32_t> hashes;
  for (const STAT_NAME_PAIR& p : Stats_NameTable) {
    ids.insert(p.stat_id);
    hashes.insert(p.name_hash);
  }
  EXPECT_EQ(hashes.size(), 212u);
  for (int32_t id = 1; id <= 216; ++id)
    EXPECT_EQ(ids.count(id), id == 107 || id == 204 || id == 211 || id == 213 ? 0u : 1u) << id;
}

TEST(StatNames, TextRowsFollowTheAliasAndScopeRowsTheirStyle) {
  static int32_t chosen = 0;
  static const STATS_ALIAS_SERVICES aliases = {[] { return chosen; }, nullptr};
  Stats_SetAliasServices(&aliases);
  EXPECT_EQ(Stats_FindStatTextRow(218), &Stats_StatTextTable[0]);  // unset: the empty first row
  chosen = 55;
  ASSERT_NE(Stats_FindStatTextRow(218), nullptr);
  EXPECT_EQ(Stats_FindStatTextRow(218)->stat_id, 55);
  Stats_SetAliasServices(nullptr);
  EXPECT_EQ(Stats_FindStatTextRow(20), nullptr);
  // Rows from 78 on fill three forms, 178 four, the others six.
  auto filled = [](int32_t id) {
    int32_t n = 0;
    for (uint32_t t : Stats_FindStatTextRow(id)->text) n += t != 0;
    return n;
  };
  EXPECT_EQ(filled(55), 6);
  EXPECT_EQ(filled(178), 4);
  EXPECT_EQ(filled(210), 3);
  EXPECT_EQ(Stats_FindScopeTextRow(6), nullptr);
  ASSERT_NE(Stats_FindScopeTextRow(0), nullptr);
  EXPECT_EQ(Stats_FindScopeTextRow(0)->second, 0u);
  // A player's season share with nothing in 205 and 206 is 0, not 0 / 0.
  static const PLAYERDATA player = {};
  EXPECT_EQ(Stats_GetPlayerSeasonRecordStat(&player, 212, 19, 0), 0.0f);
  EXPECT_EQ(Stats_GetPlayerSeasonRecordStat(nullptr, 55, 19, 0), 0.0f);
  EXPECT_EQ(Stats_GetPlayerSeasonRecordStat(&player, 214, 19, 0), 0.0f);
}

TEST_F(STAT_TEXT_TEST, ScopeTextsByStyleAndToken) {
  EXPECT_EQ(Out([](KZSTRINGBUFFER* p) { Stats_WriteScopeText(p, 24, 0); }), u"S24.1");
  EXPECT_EQ(Out([](KZSTRINGBUFFER* p) { Stats_WriteScopeText(p, 24, STATS_SCOPE_STYLE_SECOND); }), u"S24.2");
  EXPECT_EQ(Stats_WriteScopeText(nullptr, 6, 0), 0);
  // Scope 0 has no second text: id 0 goes to the formatter, which finds nothing.
  EXPECT_EQ(Out([](KZSTRINGBUFFER* p) { EXPECT_EQ(Stats_WriteScopeText(p, 0, STATS_SCOPE_STYLE_SECOND), 1); }), u"");
  EXPECT_EQ(Stats_WriteScopeText(nullptr, 24, Upper("OTHER")), 0);
  const char16_t* token = u"TIME:time:NAME}after";
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_WriteScopeTextToken(p, 19, &token); }), u"S19.1");
  EXPECT_EQ(Stats_WriteScopeTextToken(nullptr, 19, nullptr), 0);
}

TEST_F(STAT_TEXT_TEST, StatNameFormsBySelectorContextAndValue) {
  struct CASE {
    uint32_t selector;
    int32_t season;
    float value;
    const char16_t* out;
  };
  for (const CASE& c : {CASE{0, 0, 1.0f, u"55.1"}, CASE{0, 0, 2.0f, u"55.2"}, CASE{0, 1, 1.0f, u"55.5"},
                        CASE{Upper("SEASON"), 0, 2.0f, u"55.5"}, CASE{0x3a5fe09fu, 1, 2.0f, u"55.1"},
                        CASE{0x36d8a4b5u, 0, 1.0f, u"55.3"}, CASE{0x36d8a4b5u, 1, 1.0f, u"55.6"}})
    EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_FormatStatName(p, 55, c.selector, c.season, c.value); }), c.out)
        << std::hex << c.selector << " season " << c.season << " value " << c.value;
  // A real-valued stat never takes the singular form; a stat without a row writes nothing.
  EXPECT_EQ(Out([](KZSTRINGBUFFER* p) { Stats_FormatStatName(p, 109, 0, 0, 1.0f); }), u"109.2");
  EXPECT_EQ(Out([](KZSTRINGBUFFER* p) { Stats_FormatStatName(p, 20, 0, 0, 1.0f); }), u"");
  // Stat id fields: NAME tokens are skipped, the next one selects; outside a match is a season context.
  const int32_t id = 55;
  SetMatchRunning(1);
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_FormatStatIdArgument(p, &id, u"NAME:NAME:SEASON}"); }), u"55.5");
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_FormatStatIdArgument(p, &id, u"NAME:NAME}"); }), u"55.2");
  SetMatchRunning(0);
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_FormatStatIdArgument(p, &id, u"NAME:NAME}"); }), u"55.5");
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_FormatStatIdArgument(p, &id, nullptr); }), u"");
}

TEST_F(STAT_TEXT_TEST, ValueFormsTakeTheirArguments) {
  struct CASE {
    int32_t id;
    float value;
    uint32_t token;  // 0: read from the format
    const char16_t* format;
    const char16_t* out;
  };
  for (const CASE& c : {CASE{55, 0.4567f, 0x24af7e89u, nullptr, u"H45"},
                        CASE{109, 0.4567f, 0xb624fa46u, nullptr, u"F.4567"},
                        CASE{174, 125.0f, 0, u"TIME}", u"2m5s"},
                        CASE{174, 59.9f, 0, u"time}", u"0m59s"},
                        CASE{109, 0.4567f, 0xf9921a61u, nullptr, u"T457"},
                        CASE{109, 1.25f, 0xf9921a61u, nullptr, u"1.25+250"},
                        CASE{55, 12.9f, 0, u"D2}", u"D2(12)"},
                        CASE{55, -12.9f, 0, u"D3}", u"D3(-12)"},
                        CASE{109, 0.5f, 0x232638e3u, nullptr, u"C50"},
                        CASE{121, 0.5f, 0x232638e3u, nullptr, u"R.5"},
                        CASE{121, 3.0f, 0x7f2f14b7u, nullptr, u"W3"},
                        CASE{121, 3.5f, 0x7f2f14b7u, nullptr, u"X3.5"},
                        CASE{55, 12.0f, 0, u"UNKNOWN}", u"C12"},
                        CASE{109, 0.5f, 0, nullptr, u"P50"},
                        CASE{121, 2.5f, 0, u"}", u"R2.5"},
                        CASE{55, 2.0f, 0, u"NAME}", u"55.2"}})
    EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_WriteStatValue(p, c.id, c.value, c.format, c.token); }), c.out)
        << c.id << " " << c.value << " " << std::hex << c.token;
  // The callback reads the same forms from its field.
  const StatValueArgument a = {55, 12.9f};
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_FormatStatValueArgument(p, &a, u"D2}"); }), u"D2(12)");
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_FormatStatValueArgument(p, nullptr, u"D2}"); }), u"");
  EXPECT_EQ(Util_GetFractionalPart(-0.25f), 0.75f);
  EXPECT_EQ(Util_GetFractionalPart(2.5f), 0.5f);
}

// A player whose split record (scope 17) holds 7 of 15 field goals and 12 points.
class StatRequests : public STAT_TEXT_TEST {
 protected:
  void SetUp() override {
    STAT_TEXT_TEST::SetUp();
    RosterData_SetStoredStatC(&line_, 3, 7.0f);
    RosterData_SetStoredStatC(&line_, 4, 15.0f);
    RosterData_SetStoredStatC(&line_, 55, 12.0f);
    Stats_SetPlayerRecordContext(&line_);
    Stats_SetTeamRecordContext(&team_line_);
  }
  void TearDown() override {
    Stats_SetPlayerRecordContext(nullptr);
    Stats_SetTeamRecordContext(nullptr);
    STAT_TEXT_TEST::TearDown();
  }
  std::u16string Field(StatTextArgument a, const char16_t* format) {
    return Out([&](KZSTRINGBUFFER* p) { Stats_FormatStatTextArgument(p, &a, format); });
  }
  SPLIT_PLAYER_LINE line_ = {};
  SPLIT_TEAM_LINE team_line_ = {};
  PLAYERDATA player_ = {};
  TEAMDATA team_ = {};
  const PLAYERDATA* Player() const { return &player_; }
};

TEST_F(StatRequests, MadeAttemptedTextsPassMadeThenAttempted) {
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_WriteMadeAttemptedText<3, 4>(p, Player(), 17); }), u"7/15");
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_WriteMadeAttemptedText<7, 8>(p, Player(), 17); }), u"0/0");
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_WriteMadeAttemptedText<3, 4>(p, nullptr, 1); }), u"0/0");
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_WriteMadeAttemptedText<3, 4>(p, nullptr, 17); }), u"7/15");
  // Through a text argument: 214 for the player, the team's writer without one, 213 nothing.
  StatTextArgument a = {};
  a.player = Player();
  a.stat_id = 214;
  a.scope = 17;
  EXPECT_EQ(Field(a, u"VALUE}"), u"7/15");
  EXPECT_EQ(Field(a, u"D2}"), u"7/15");
  RosterData_SetStoredStatD(&team_line_, 3, 30.0f);
  RosterData_SetStoredStatD(&team_line_, 4, 61.0f);
  a.player = nullptr;
  a.team = &team_;
  EXPECT_EQ(Field(a, u"D2}"), u"30/61");
  a.stat_id = 213;
  EXPECT_EQ(Field(a, u"VALUE}"), u"");
}

TEST_F(StatRequests, TextArgumentKinds) {
  StatTextArgument a = {};
  a.player = Player();
  a.stat_id = 55;
  a.scope = 17;
  a.numbers[0] = 3.75f;
  a.numbers[2] = -2.0f;
  struct CASE {
    uint32_t kind;
    const char16_t* format;
    const char16_t* out;
  };
  for (const CASE& c : {CASE{0, u"D2}", u"D2(12)"}, CASE{0, u"VALUE:D3}", u"D3(12)"}, CASE{0, u"}", u"C12"},
                        CASE{0, u"NAME}", u"55.2"}, CASE{0, u"TIME}", u""}, CASE{0, u"NUMBER:0}", u"H3"},
                        CASE{0, u"NUMBER:2}", u"H-2"}, CASE{0, u"NUMBER:9}", u"H3"},
                        CASE{0x521bc153u, u"0}", u"PI3"}, CASE{0x521bc153u, u"2}", u"H-2"},
                        CASE{0xc2d7a2d0u, u"}", u"12"}, CASE{Upper("D2"), u"}", u"D2(12)"},
                        CASE{Upper("PLAYER"), u"NAME}", u""}, CASE{0xf7d440b9u, u"}", u"0"}}) {  // no tables: rank 0
    a.token_kind = c.kind;
    EXPECT_EQ(Field(a, c.format), c.out) << std::hex << c.kind << " " << std::u16string(c.format).size();
  }
  a.token_kind = 0;
  EXPECT_EQ(Field(a, nullptr), u"");
  // The team's value less the player's, in the value's own format.
  RosterData_SetStoredStatD(&team_line_, 55, 100.0f);
  a.team = &team_;
  a.token_kind = 0xff215b46u;
  EXPECT_EQ(Field(a, u"D2}"), u"D2(88)");
  // Subjects go to the text providers' expanders: the season-record player first.
  static std::u16string seen;
  STATS_TEXT_SERVICES s = {};
  s.expand_player = [](KZSTRINGBUFFER*, const PLAYERDATA* const*, const char16_t** c) { seen = u"P:" + std::u16string(*c); };
  s.expand_team = [](KZSTRINGBUFFER*, const TEAMDATA* const*, const char16_t** c) { seen = u"T:" + std::u16string(*c); };
  s.expand_season_player = [](KZSTRINGBUFFER*, const PLAYERDATA* const*, const char16_t**) { seen = u"S"; };
  Stats_SetTextServices(&s);
  a.token_kind = 0;
  Field(a, u"SUBJECT:NAME}");
  EXPECT_EQ(seen, u"P:NAME}");
  Field(a, u"TEAM:NAME}");
  EXPECT_EQ(seen, u"T:NAME}");
  a.season_player = Player();
  Field(a, u"SUBJECT}");
  EXPECT_EQ(seen, u"S");
  a.season_player = nullptr;
  a.team = nullptr;
  // Season scopes take the season forms of the name; the empty request reads 0.
  a.scope = 19;
  EXPECT_EQ(Field(a, u"NAME}"), u"55.5");
  EXPECT_EQ(Field(StatTextArgument{}, u"}"), u"C0");
}

TEST_F(StatRequests, StatTokensReadAStatAndAScopeInEitherOrder) {
  struct CASE {
    const char16_t* token;
    int32_t match;
    const char16_t* out;
  };
  for (const CASE& c : {CASE{u"TOTALPOINTS:TIME}", 1, u"S0.1"}, CASE{u"TOTALPOINTS:TIME}", 0, u"S19.1"},
                        CASE{u"totalpoints:home:TIME}", 0, u"S28.1"}, CASE{u"HOME:TOTALPOINTS:TIME}", 0, u"S28.1"},
                        CASE{u"TOTALPOINTS:NAME}", 1, u"55.2"}, CASE{u"HOME:NOSTAT}", 0, u""},
                        CASE{u"HOME:POINTS}", 0, u""}, CASE{u":TOTALPOINTS}", 0, u""}, CASE{u"}", 0, u""},
                        CASE{u"GAMESPLAYED:TIME", 1, u"S0.1"}, CASE{u"TOTALPOINTS}:TIME", 1, u"C0"}}) {
    SetMatchRunning(c.match);
    const char16_t* cursor = c.token;
    EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_ExpandPlayerStatToken(p, Player(), &cursor); }), c.out)
        << std::string(c.token, c.token + std::char_traits<char16_t>::length(c.token));
  }
  // A scope name after the stat picks the scope; a format name is the pending kind.
  SetMatchRunning(0);
  const char16_t* cursor = u"TOTALPOINTS:D2}";
  StatTextArgument r = {};
  r.player = Player();
  EXPECT_EQ(Out([&](KZSTRINGBUFFER* p) { Stats_ExpandStatToken(p, &r, &cursor); }), u"D2(0)");
}

}  // namespace stat_text_test

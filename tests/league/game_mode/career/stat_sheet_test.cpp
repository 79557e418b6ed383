// The update rate, the timed-notice entry points and the stat sheet
// tokens, over a season line of the default league's team and texts bound
// from a table the writer builds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "league/game_mode/career/stat_sheet.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/season/season_lines.h"
#include "league/season/split_stats.h"
#include "league/season/stats_link.h"
#include "tests/league/roster_fixture.h"
#include "tools/localize/localize_writer.h"

namespace stat_sheet_test {

// A token text whose name hash is the given one: a prefix and four bytes
// that steer the CRC onto it (the register walked back from the target
// picks the table entries, then forward from the prefix the bytes).
std::u16string TokenNamed(uint32_t hash) {
  uint32_t table[256];
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  auto safe = [](uint32_t b) { return b >= 0x21 && b < 0x7F && !(b >= 'a' && b <= 'z') && b != ':' && b != '}'; };
  for (uint32_t attempt = 0; attempt < 100000; ++attempt) {
    std::u16string text = u"T";
    for (uint32_t a = attempt; a; a /= 26) text += static_cast<char16_t>(u'A' + a % 26);
    uint32_t reg = 0xFFFFFFFFu;
    for (char16_t c : text) reg = (reg >> 8) ^ table[(reg ^ c) & 0xFF];
    uint32_t index[4];
    uint32_t r = hash ^ 0xFFFFFFFFu;
    for (int k = 3; k >= 0; --k) {
      for (uint32_t i = 0; i < 256; ++i)
        if (table[i] >> 24 == r >> 24) index[k] = i;
      r = (r ^ table[index[k]]) << 8;
    }
    std::u16string tail;
    for (int k = 0; k < 4; ++k) {
      tail += static_cast<char16_t>((reg ^ index[k]) & 0xFF);
      reg = (reg >> 8) ^ table[index[k]];
    }
    bool ok = true;
    for (char16_t c : tail) ok = ok && safe(c);
    if (!ok) continue;
    text += tail;
    const char16_t* cursor = text.c_str();
    EXPECT_EQ(Util_ReadTokenNameHash(&cursor), hash) << "forged name";
    return text;
  }
  ADD_FAILURE() << "no name for " << hash;
  return u"";
}

// Derived ids as the engine would give them for the line in context.
const void* context = nullptr;
float DerivedValue(const TEAMDATA* team, int32_t id, int32_t scope, int32_t) {
  if (team || scope != 16 || !context) return -1.0f;
  switch (id) {
    case 109: return 0.456f;
    case 110: return 2.5f;
    case 112: return 0.25f;
    default: return static_cast<float>(id);
  }
}

struct NOTICE_CALL {
  int32_t calls = 0;
  uint8_t bytes[6] = {};
  void* subject = nullptr;
  float value = 0.0f;
  int32_t flag = 0;
  int32_t expire[3] = {};
} notices;
int32_t notices_enabled = 0;
int32_t half_rate = 0;
int32_t subject_object = 0, subject_value = 0;

GAMEMODE_STAT_SHEET_SERVICES Services() {
  GAMEMODE_STAT_SHEET_SERVICES s = {};
  s.is_half_rate = [] { return half_rate; };
  s.is_notice_list_enabled = [] { return notices_enabled; };
  s.post_timed_notice = [](uint8_t a, uint8_t b, uint8_t c, void* subject, uint8_t d, uint8_t e, float value,
                           uint8_t f, int32_t flag) -> int32_t {
    notices = {notices.calls + 1, {a, b, c, d, e, f}, subject, value, flag, {}};
    return 77;
  };
  s.expire_timed_notices = [](int32_t time, const void* filter, int32_t bound) -> int32_t {
    notices.expire[0] = time, notices.expire[1] = filter ? 1 : 0, notices.expire[2] = bound;
    return time + 1;
  };
  s.subject_kind = [](int32_t id) { return id; };
  s.subject_object = [](int32_t) -> void* { return &subject_object; };
  s.subject_value = [](int32_t) -> void* { return &subject_value; };
  s.format_fraction = [](KZSTRINGBUFFER* pipe, float value) {
    // The text module's rule, over the bound texts.
    float shown = value >= 1.0f ? value : value * 1000.0f;
    FORMAT_ARGUMENT argument = {&shown, Util_WriteArgFloat};
    FORMAT_ARGUMENT_LIST list = {0, 1, &argument};
    Util_GetLocalize().FormatString(pipe, value >= 1.0f ? 0xE930813Eu : 0xAAB557E0u, &list);
  };
  return s;
}

class StatSheet : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    const GAMEMODE_STAT_SHEET_SERVICES s = Services();
    GameMode_SetStatSheetServices(&s);
  }
  void TearDown() override {
    GameMode_SetStatSheetServices(nullptr);
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetSeasonStatsContexts(nullptr);
  }
};

TEST_F(StatSheet, UpdateRateFollowsTheCamerasHalfRate) {
  GameMode_ResetUpdateRate();
  EXPECT_EQ(GameMode_GetUpdateRate(), 60);
  half_rate = 1;
  GameMode_RefreshUpdateRate();
  EXPECT_EQ(GameMode_GetUpdateRate(), 30);
  GameMode_ResetUpdateRate();
  EXPECT_EQ(GameMode_GetUpdateRate(), 60);
  GameMode_RefreshUpdateRate();
  half_rate = 0;
  GameMode_RefreshUpdateRate();
  EXPECT_EQ(GameMode_GetUpdateRate(), 60);
  GameMode_SetStatSheetServices(nullptr);
  half_rate = 1;
  GameMode_RefreshUpdateRate();
  EXPECT_EQ(GameMode_GetUpdateRate(), 60) << "no cameras, full rate";
  half_rate = 0;
}

TEST_F(StatSheet, TimedMessagesReachTheListOnlyWhileItIsEnabled) {
  notices = {};
  notices_enabled = 0;
  EXPECT_EQ(GameMode_PostTimedMessage(1, 2, 3, 0, 4, 5, 6, 7, 1), 0);
  EXPECT_EQ(notices.calls, 0);
  notices_enabled = 1;
  EXPECT_EQ(GameMode_PostTimedMessage(1, 2, 3, 1, 4, 5, 200, 7, 1), 77);
  EXPECT_EQ(notices.calls, 1);
  EXPECT_EQ(notices.subject, &subject_object) << "kind 1: a player subject";
  EXPECT_EQ(notices.value, 200.0f);
  EXPECT_EQ(std::vector<uint8_t>(notices.bytes, notices.bytes + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(notices.flag, 1);
  GameMode_PostTimedMessage(1, 2, 3, 2, 4, 5, 6, 7, 0);
  EXPECT_EQ(notices.subject, &subject_value) << "kind 2";
  notices_enabled = 0;

  EXPECT_EQ(GameMode_ExpireTimedMessages(1234), 1235);
  EXPECT_EQ(notices.expire[0], 1234);
  EXPECT_EQ(notices.expire[1], 0) << "no filter";
  EXPECT_EQ(notices.expire[2], 0x7FFFFFFF);
}

TEST_F(StatSheet, EachTokenOfTheTableWithAndWithoutGames) {
  LoadDefault();
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(LocalizeWriter_Build({{0x3E7D1E37u, u"n{0:F1}"},
                                    {0xE930813Eu, u"f{0:F2}"},
                                    {0xAAB557E0u, u"m{0:F0}"},
                                    {0x7F604D90u, u"team {0}"},
                                    {0x2689508Au, u"id {0}"},
                                    {0x0DE17737u, u"[{0}]"},
                                    {0xC95CB91Du, u"kind2"},
                                    {0x02E3E727u, u"kind5"}},
                                   &bytes));
  void* table = Window_AllocPages(bytes.size(), 1);
  std::memcpy(table, bytes.data(), bytes.size());
  ASSERT_EQ(Util_GetLocalize().BindTable(table, bytes.size()), 1);
  SCHEDULE_SERVICES services = {};
  services.is_derived = [](int32_t id) -> int32_t { return id >= 107 && id <= 203; };
  services.get_team_value = DerivedValue;
  RosterData_SetScheduleServices(&services);
  SEASON_STATS_CONTEXTS contexts = {};
  contexts.set_season_team_context = [](const void* line) { context = line; };
  RosterData_SetSeasonStatsContexts(&contexts);

  const TEAMDATA* team = RosterData_GetTeam(3);
  ASSERT_NE(team, nullptr);
  SEASON_TEAM_LINE line = {};
  RosterData_InitTeamSeasonLine(&line, team, 0);
  RosterData_SetStoredStatB(&line, 13, 30.0f);
  RosterData_SetStoredStatB(&line, 14, 12.0f);
  GAMEMODE_STAT_SHEET_ROW row = {&line, nullptr, 0, team->team_id};
  const std::u16string name(team->name.get());

  auto expand = [&](uint32_t hash) {
    char16_t buffer[128] = {};
    KZSTRINGBUFFER pipe(buffer, 128);
    const std::u16string token = TokenNamed(hash) + u"}";
    GameMode_ExpandStatSheetToken(&pipe, &row, token.c_str());
    pipe.Flush(0);
    return std::u16string(buffer);
  };
  struct CASE {
    uint32_t hash;
    const char16_t* no_games;  // stat 70 is 0
    const char16_t* six_games;
  };
  const CASE cases[] = {
      {0x16681DEFu, u"n114.0", u"n114.0"}, {0x1BE7CD83u, u"f2.50", u"f2.50"}, {0x629B191Cu, u"n117.0", u"n117.0"},
      {0x6CFD5A26u, u"m250", u"m250"},     {0x7E0165BAu, u"n30.0", u"n5.0"},  {0x85A9F8D4u, u"n123.0", u"n123.0"},
      {0x9C6C26FCu, u"m456", u"m456"},     {0xAEF75D23u, u"n42.0", u"n7.0"},  {0xD2847313u, u"n122.0", u"n122.0"},
      {0xF46A500Du, u"[0]", u"[6]"},
  };
  for (int32_t games : {0, 6}) {
    RosterData_SetStoredStatB(&line, 74, static_cast<float>(games / 2));
    RosterData_SetStoredStatB(&line, 75, static_cast<float>(games - games / 2));
    for (const CASE& c : cases) EXPECT_EQ(expand(c.hash), games ? c.six_games : c.no_games) << std::hex << c.hash;
  }
  // The row label by the row's kind.
  EXPECT_EQ(expand(0xBA4BBA9Du), u"team " + name);
  row.kind = 1;
  const std::string id = std::to_string(team->team_id);
  EXPECT_EQ(expand(0xBA4BBA9Du), u"id " + std::u16string(id.begin(), id.end()));
  row.kind = 2;
  EXPECT_EQ(expand(0xBA4BBA9Du), u"[kind2]");
  row.kind = 5;
  EXPECT_EQ(expand(0xBA4BBA9Du), u"[kind5]");
  for (int32_t kind : {6, -1, 1000}) {
    row.kind = kind;
    EXPECT_EQ(expand(0xBA4BBA9Du), u"") << kind;
  }
  row.kind = 0;

  // Unknown tokens, another team's line and no source write nothing / 0.
  EXPECT_EQ(expand(0x12345678u), u"");
  row.team_id = team->team_id + 1;
  EXPECT_EQ(expand(0x7E0165BAu), u"n0.0");
  row = {nullptr, nullptr, 0, team->team_id};
  EXPECT_EQ(expand(0xF46A500Du), u"[0]");
  char16_t buffer[8] = {};
  KZSTRINGBUFFER pipe(buffer, 8);
  EXPECT_EQ(GameMode_ExpandStatSheetToken(&pipe, nullptr, u"X}"), 0);
  EXPECT_EQ(GameMode_ExpandStatSheetToken(&pipe, &row, nullptr), 0);

  Util_GetLocalize().UnbindTable(table);
  Window_FreePages(table, bytes.size());
}

}  // namespace stat_sheet_test

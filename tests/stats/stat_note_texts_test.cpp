// The note texts: each builder's text with its producers' arguments in
// order, over a text layer that spells every value out ("hash(args)"), in
// a match whose box lines the producers read.
#include "stats/engine/note_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/resource/static_context.h"
#include "engine/text/pipe.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "stats/engine/timed_notices.h"
#include "shell/main/league/roster_services.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/replay_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/text_resource_handlers.h"
#include "tools/localize/default_texts.h"
#include "ui/menu/text_value.h"

namespace stat_note_texts_test {

// Text values as strings: word k names texts[k - 1]; 0 is empty.
struct SPELLER {
  std::vector<std::string> texts;
  std::map<const PLAYERDATA*, uint32_t> short_keys;
  static SPELLER& Get() {
    static SPELLER s;
    return s;
  }
  static std::string& At(void* v) { return Get().texts[*static_cast<uintptr_t*>(v) - 1]; }
  static void New(void* out, std::string text) {
    Get().texts.push_back(std::move(text));
    *static_cast<uintptr_t*>(out) = Get().texts.size();
  }
  static std::string Of(const void* v) {
    const uintptr_t w = *static_cast<const uintptr_t*>(v);
    if (!w) return "";
    const std::string& t = Get().texts[w - 1];
    return t.size() >= 9 && t[8] == '(' ? t + ")" : t;  // a format closes its arguments
  }
};

std::string Hex(uint32_t h) {
  char b[16];
  std::snprintf(b, sizeof b, "%08x(", h);
  return b;
}

class NoteTexts : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    SPELLER::Get() = SPELLER{};
    STATS_NOTE_TEXT_SERVICES s = {};
    s.set_format = [](void* out, uint32_t hash) { SPELLER::New(out, Hex(hash)); };
    s.add_integer = [](void* v, int32_t n) { SPELLER::At(v) += "i" + std::to_string(n) + " "; };
    s.add_float = [](void* v, float f) {
      char b[32];
      std::snprintf(b, sizeof b, "f%.1f ", f);
      SPELLER::At(v) += b;
    };
    s.add_text = [](void* v, const void* a) { SPELLER::At(v) += "[" + SPELLER::Of(a) + "] "; };
    s.set_empty = [](void* out) { *static_cast<uintptr_t*>(out) = 0; };
    s.team_name = [](void* out, const TEAMDATA* t) { SPELLER::New(out, t == &Copies()[0] ? "HOME" : "AWAY"); };
    s.player_name = [](void* out, const PLAYERDATA* p, int32_t form) {
      SPELLER::New(out, "P" + std::to_string(form) + ":" + std::to_string(p - replay_fixture::Rows().rows[0]));
    };
    s.short_name_key = [](const PLAYERDATA* p) {
      const auto it = SPELLER::Get().short_keys.find(p);
      return it == SPELLER::Get().short_keys.end() ? 7u : it->second;
    };
    Stats_SetNoteTextServices(&s);
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES sc = saved_;
    sc.get_active_match = [] { return 1; };
    sc.get_home_game_team = [] { return &Copies()[0]; };
    sc.get_away_game_team = [] { return &Copies()[1]; };
    RosterData_SetScheduleServices(&sc);
    StartReplayMatch();
    Rules_StartBoxScores();
    for (int32_t side = 0; side < 2; ++side) {
      Copies()[side] = TEAMDATA{};
      for (int32_t i = 0; i < 3; ++i)
        Copies()[side].players[Copies()[side].player_count++] = replay_fixture::Rows().rows[side] + i;
    }
  }
  void TearDown() override {
    Stats_SetNoteTextServices(nullptr);
    RosterData_SetScheduleServices(&saved_);
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  static TEAMDATA* Copies() {
    static TEAMDATA copies[2] = {};
    return copies;
  }
  static PLAYERDATA* Row(int32_t i) { return replay_fixture::Rows().rows[0] + i; }
  static STAT_NOTE Note(int32_t row, int32_t kind, int32_t scope, const PLAYERDATA* p, const TEAMDATA* t) {
    STAT_NOTE n{};
    n.row = row, n.stat_kind = kind, n.scope = scope, n.player = p, n.team = t;
    return n;
  }
  static std::string Build(const STAT_NOTE& n, int32_t builder) {
    uintptr_t out = 0;
    Stats_BuildNoteText(&n, builder, &out);
    return SPELLER::Of(&out);
  }
  SCHEDULE_SERVICES saved_ = {};
};

TEST_F(NoteTexts, BuildersFillTheirArgumentsInOrder) {
  for (int32_t i = 0; i < 3; ++i) Rules_RecordFreeThrowMade(Slot(Home(), 1));
  // Row 3: the kind's text B, the team's name, its points (a count).
  const STAT_NOTE team = Note(3, 1, 0, nullptr, &Copies()[0]);
  EXPECT_EQ(Build(team, 0), Hex(0x0e93a0f7u) + "[" + Hex(Stats_GetNoteKindText(1, 0, 1)) + ")] [HOME] [" +
                                Hex(0x6032e319u) + "f3.0 )] )");
  // Row 37's third builder: the away team's name and value.
  EXPECT_EQ(Build(Note(37, 1, 0, nullptr, nullptr), 2),
            Hex(0xb5312d8bu) + "[AWAY] [" + Hex(0x6032e319u) + "f0.0 )] )");
  // No builder 3 for row 3, and no row 84.
  uintptr_t out = 0;
  EXPECT_EQ(Stats_BuildNoteText(&team, 1, &out), 0);
  EXPECT_EQ(out, 0u);
  STAT_NOTE bad = team;
  bad.row = 84;
  EXPECT_EQ(Stats_BuildNoteText(&bad, 0, &out), 0);
  EXPECT_EQ(Stats_GetNoteBuilder(62, 0)->count, 0) << "a text without arguments";
}

TEST_F(NoteTexts, ProducersNeedTheirSubjectsAndPickTheirForms) {
  const PLAYERDATA* scorer = Row(0);
  const STAT_NOTE player = Note(4, 1, 7, scorer, &Copies()[0]);
  uintptr_t out = 0;
  Stats_ProduceNoteArgument(&player, 6, &out);
  EXPECT_EQ(SPELLER::Of(&out), "P1:0") << "the short name: no team-mate shares it with another number";
  Stats_ProduceNoteArgument(&player, 19, &out);
  EXPECT_EQ(SPELLER::Of(&out), Hex(Stats_GetNoteScopeText(7, 0)) + ")");
  EXPECT_EQ(Stats_GetNoteScopeText(7, 0), Stats_GetNoteScopeText(7, 0));
  EXPECT_EQ(Stats_GetNoteScopeText(6, 0), 0u) << "scope 6 is not in the list";
  EXPECT_NE(Stats_GetNoteKindText(3, 0, 0), Stats_GetNoteKindText(3, 24, 0));

  const STAT_NOTE teamless = Note(4, 1, 0, nullptr, nullptr);
  for (int32_t position : {0, 1, 4, 5, 6, 9, 12, 13, 15, 17, 18, 21, 22, 14, 16, 23, -1}) {
    out = 0;
    Stats_ProduceNoteArgument(&teamless, position, &out);
    EXPECT_EQ(out, 0u) << position;
  }

  // 14 and 16: the note team's timeouts taken in the match, as a count and
  // as an ordinal; the home side's two leave the away side's at none.
  GAME_ACTOR* caller = Slot(Home(), 1);
  for (int32_t i = 0; i < 2; ++i) Rules_PostTimeoutCalled(caller->team, 3 - i, 0, 0);
  const STAT_NOTE home = Note(55, 1, 0, nullptr, &Copies()[0]);
  Stats_ProduceNoteArgument(&home, 14, &out);
  EXPECT_EQ(SPELLER::Of(&out), Hex(0x6032e319u) + "i2 )");
  Stats_ProduceNoteArgument(&home, 16, &out);
  EXPECT_EQ(SPELLER::Of(&out), Hex(0xfab12795u) + "i2 )");
  const STAT_NOTE away = Note(55, 1, 0, nullptr, &Copies()[1]);
  Stats_ProduceNoteArgument(&away, 16, &out);
  EXPECT_EQ(SPELLER::Of(&out), Hex(0xcc92fa83u) + "i0 )");
}

// The long name when a team-mate with another number shares the short one;
// percentages carry their tenths digit.
TEST_F(NoteTexts, LongNamesAndPercentages) {
  SPELLER::Get().short_keys[Row(0)] = 9;
  SPELLER::Get().short_keys[Row(2)] = 9;
  RosterRecord_SetPlayerNumber(Row(0), 4);
  RosterRecord_SetPlayerNumber(Row(2), 4);
  uintptr_t out = 0;
  const STAT_NOTE note = Note(4, 3, 0, Row(0), &Copies()[0]);
  Stats_ProduceNoteArgument(&note, 6, &out);
  EXPECT_EQ(SPELLER::Of(&out), "P1:0") << "the same number: no need to tell them apart";
  RosterRecord_SetPlayerNumber(Row(2), 11);
  Stats_ProduceNoteArgument(&note, 6, &out);
  EXPECT_EQ(SPELLER::Of(&out), "P2:0");
  SPELLER::Get().short_keys[Row(0)] = 0;
  Stats_ProduceNoteArgument(&note, 6, &out);
  EXPECT_EQ(SPELLER::Of(&out), "P0:0") << "an empty short name: the default one";

  // Three of three free throws: kind 6 is the free-throw percentage.
  GAME_ACTOR* shooter = Slot(Home(), 1);
  for (int32_t i = 0; i < 3; ++i) Rules_RecordFreeThrowMade(shooter);
  const STAT_NOTE pct = Note(5, 6, 0, Actor_GetPlayerRow(shooter), &Copies()[0]);
  Stats_ProduceNoteArgument(&pct, 12, &out);
  EXPECT_EQ(SPELLER::Of(&out), Hex(0x92e9997fu) + "f100.0 f0.0 )");
  RosterRecord_SetPlayerNumber(Row(0), 0);
  RosterRecord_SetPlayerNumber(Row(2), 0);
}

// The double-figure list of the whole match: only values of 10 or more,
// in the order points, assists, steals, rebounds, blocks.
TEST_F(NoteTexts, DoubleFiguresListTheirItems) {
  GAME_ACTOR* shooter = Slot(Home(), 1);
  for (int32_t i = 0; i < 12; ++i) Rules_RecordFreeThrowMade(shooter);
  const STAT_NOTE note = Note(34, 1, 0, Actor_GetPlayerRow(shooter), &Copies()[0]);
  EXPECT_EQ(Build(note, 1), Hex(0x2babefc1u) + "[" + Hex(0x667f6ca3u) + "[" + Hex(0x12fa32abu) + "i12 [" +
                                Hex(Stats_GetNoteKindText(1, 0, 1)) + ")] )] [] [] [] [] )] )");
}

// The shipped texts through the program's text layer: in a match whose
// frames run, the scorer of two free throws gets a note of row 0 from the
// queue (prepared and switched on as an overlay would), and its text reads
// his name and his points.
class ShippedNoteTexts : public NoteTexts {
 protected:
  void SetUp() override {
    NoteTexts::SetUp();
    Main_InstallStatNoteTexts();
    test_support::ResetResourceRegistry();
    test_support::RegisterTextResourceHandlers();  // the member carries the menu text's tables
    Util_GetLocalize().Init();
    std::vector<uint8_t> set;
    ASSERT_EQ(LocalizeWriter_BuildDefaultPackages(&set, &member_), 1);
    files_.Add("loc_english.iff", member_);
    ASSERT_EQ(Util_LoadContext(&table_, "loc_english.iff"_kzhash, u"pkgmem:loc_english.iff", 0, &heap_.list, nullptr,
                               nullptr, 0, 0, package_test::kTag, __LINE__),
              1);
  }
  void TearDown() override {
    Stats_ResetNoteQueue();
    table_.Unload();
    Util_GetLocalizeResourceHandler().Unlink();
    NoteTexts::TearDown();
  }
  static std::u16string Written(TEXT_VALUE* t) {
    char16_t buffer[256] = {};
    KZSTRINGBUFFER out(buffer, 256);
    TEXT_VALUE::Write(t, &out);
    return std::u16string(out.WideBuffer(), static_cast<size_t>(out.Length()));
  }
  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> member_;
  KZSTATICCONTEXT table_;
};

TEST_F(ShippedNoteTexts, AScorersNoteReadsHisNameAndPoints) {
  GAME_ACTOR* shooter = Slot(Home(), 1);
  PLAYERDATA* row = Actor_GetPlayerRow(shooter);
  auto* names = static_cast<char16_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(names, nullptr);
  std::memcpy(names, u"Jordan", 7 * sizeof(char16_t));
  std::memcpy(names + 16, u"Avery", 6 * sizeof(char16_t));
  const PLAYERDATA saved = *row;
  row->first_name = names;
  row->last_name = names + 16;
  Player_StepGameFrame(1.0f / 60.0f);
  Rules_RecordFreeThrowMade(shooter);
  Rules_RecordFreeThrowMade(shooter);
  Player_StepGameFrame(1.0f / 60.0f);
  Stats_PrepareNoteQueue(1);
  ASSERT_EQ(Stats_AddNotes(0, 1, 0, Actor_GetPlayerRow(shooter), nullptr, 1, 5.0f, 0, 0), 1);
  const STAT_NOTE* note = nullptr;
  for (const STAT_NOTE& n : Stats_GetNoteCategory(0)->slots)
    if (!n.free) note = &n;
  ASSERT_NE(note, nullptr);
  TEXT_VALUE text;
  ASSERT_EQ(Stats_BuildNoteText(note, 0, reinterpret_cast<STAT_NOTE_TEXT*>(&text)), 1);
  EXPECT_EQ(Written(&text), u"Jordan A. has 2 points");
  TEXT_VALUE::Release(&text);
  *row = saved;
  Window_FreePages(names, KZWINDOW_GRANULE);
}

}  // namespace stat_note_texts_test

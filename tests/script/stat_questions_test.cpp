// The rules' stat questions read link by link through the registries, and
// the three flag tables with what their owners hand down.
#include <gtest/gtest.h>

#include <vector>

#include "audio/speech/commentary_funnel.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "script/bind/highlight_types.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/stat_query_builders.h"
#include "script/runtime/script_dispatch.h"
#include "stats/window/window_stats.h"

namespace stat_questions_test {

struct READ {
  int32_t ok;
  SCRIPT_VALUE value;
};
READ Chain(SCRIPT_VALUE v, std::initializer_list<uint32_t> fields, bool v2 = false) {
  READ r{1, v};
  for (uint32_t f : fields) {
    SCRIPT_VALUE next{};
    r.ok = v2 ? Script_CallMemberFieldB(nullptr, f, &r.value, 0, &next)
              : Script_CallMemberField(nullptr, f, &r.value, 0, &next);
    r.value = next;
  }
  return r;
}
SCRIPT_VALUE Object(uint32_t type, const void* record) {
  SCRIPT_VALUE v{};
  v.type = type;
  Script_PutValueObject(&v, 0, record);
  return v;
}
const void* Word(const READ& r, int32_t k) { return Script_GetValueObject(&r.value, k); }
float Number(const READ& r) { return Script_GetValueNumber(&r.value); }

PLAYERDATA g_player = {};
TEAMDATA g_team = {};
int g_subjects[200] = {};

TEST(StatQuestions, TheStartsPutTheirSubjectInTheirWordAndTheBuildersNameTheirWords) {
  // A scope question from a player has him in word 1; a window question in
  // word 0; the team's the other way round.
  READ scope = Chain(Object(SCRIPT_TYPE_PLAYER, &g_player), {34});
  ASSERT_EQ(scope.ok, 1);
  EXPECT_EQ(scope.value.type, SCRIPT_TYPE_PLAYER_SCOPE_QUERY);
  EXPECT_EQ(Word(scope, 0), nullptr);
  EXPECT_EQ(Word(scope, 1), &g_player);
  READ window = Chain(Object(SCRIPT_TYPE_PLAYER, &g_player), {35});
  EXPECT_EQ(window.value.type, SCRIPT_TYPE_PLAYER_WINDOW_QUERY);
  EXPECT_EQ(Word(window, 0), &g_player);
  EXPECT_EQ(Word(window, 1), nullptr);
  READ team_scope = Chain(Object(SCRIPT_TYPE_TEAM, &g_team), {23});
  EXPECT_EQ(team_scope.value.type, SCRIPT_TYPE_TEAM_SCOPE_QUERY);
  EXPECT_EQ(Word(team_scope, 0), &g_team);
  READ team_window = Chain(Object(SCRIPT_TYPE_TEAM, &g_team), {24});
  EXPECT_EQ(team_window.value.type, SCRIPT_TYPE_TEAM_WINDOW_QUERY);
  EXPECT_EQ(Word(team_window, 1), &g_team);
  EXPECT_EQ(Chain(Object(SCRIPT_TYPE_PLAYER, nullptr), {34}).ok, 0);
  EXPECT_EQ(Chain(Object(SCRIPT_TYPE_TEAM, nullptr), {24}).ok, 0);

  // The scope kinds and their extras, to their stats types.
  struct CASE {
    SCRIPT_VALUE start;
    uint32_t kind_field, extra_field, stats_type, kind, extra;
  };
  const CASE cases[] = {
      {scope.value, 1, 3, 264, 1, 4},  {scope.value, 1, 8, 269, 1, 9},  {scope.value, 2, 0, 270, 2, 1},
      {scope.value, 4, 6, 290, 4, 7},  {team_scope.value, 1, 2, 300, 1, 2}, {team_scope.value, 4, 6, 327, 4, 7},
  };
  for (const CASE& c : cases) {
    READ r = Chain(c.start, {c.kind_field, c.extra_field});
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.value.type, c.stats_type);
    EXPECT_EQ(Script_GetValueWord(&r.value, 2), c.kind);
    EXPECT_EQ(r.value.extra, c.extra);
    EXPECT_EQ(Word(r, 1), Word(READ{1, c.start}, 1)) << "the subject kept";
  }
  EXPECT_EQ(Chain(scope.value, {0}).ok, 0) << "row 0 is the overlays'";

  // No builder row gives a window above 31; the overlays' rows fail.
  for (const SCRIPT_VALUE& q : {window.value, team_window.value}) {
    const bool team = q.type == SCRIPT_TYPE_TEAM_WINDOW_QUERY;
    for (uint32_t row = team ? 2 : 0; row < (team ? 34u : 32u); ++row) {
      const uint32_t r = team ? row - 2 : row;
      READ built = Chain(q, {row});
      const bool overlays = r == 4 || r == 5 || r == 7 || r == 8 || r == 9;
      EXPECT_EQ(built.ok, overlays ? 0 : 1) << row;
      if (overlays) continue;
      EXPECT_EQ(Script_GetValueWord(&built.value, 2), r);
      EXPECT_EQ(built.value.type, (team ? SCRIPT_TYPE_TEAM_WINDOW_STATS : SCRIPT_TYPE_PLAYER_WINDOW_STATS) + r);
    }
  }

  // The event question: after flag, event kind, then a subject's object.
  SCRIPT_SUBJECT_SERVICES subjects{};
  subjects.Overlay_GetSubjectObject = [](int32_t id) -> void* { return &g_subjects[id]; };
  Script_SetSubjectServices(&subjects);
  READ event = Chain(team_window.value, {1, 3, 11});
  Script_SetSubjectServices(nullptr);
  ASSERT_EQ(event.ok, 1);
  EXPECT_EQ(event.value.type, SCRIPT_TYPE_EVENT_STATS);
  EXPECT_EQ(Script_GetValueWord(&event.value, 3), 1u);
  EXPECT_EQ(event.value.extra, 3u);
  EXPECT_EQ(Word(event, 0), &g_subjects[118]);
  EXPECT_EQ(Word(event, 1), &g_team);

  // V2 numbers the scope and window types 8 higher and keeps 3-6.
  READ b = Chain(Object(SCRIPT_TYPE_PLAYER, &g_player), {34, 1, 3}, true);
  EXPECT_EQ(b.value.type, 264u + 8u);
  EXPECT_EQ(Chain(Object(SCRIPT_TYPE_TEAM, &g_team), {24, 0, 2}, true).value.type, SCRIPT_TYPE_EVENT_SUBJECTS);
}

TEST(StatQuestions, AScopeStatOfZeroFailsWhereTheWindowStatIsZero) {
  // Outside a match the leader tables answer 0 for every question: the
  // scope stat has no value while the window stat of the same player reads
  // 0.0 (a null record too, and a window above 31).
  READ scope = Chain(Object(SCRIPT_TYPE_PLAYER, &g_player), {34, 1, 0, 5});
  EXPECT_EQ(scope.ok, 0);
  EXPECT_EQ(Script_GetValueWord(&scope.value, 3), 5u) << "the stat id written first";
  READ window = Chain(Object(SCRIPT_TYPE_PLAYER, &g_player), {35, 31, 63});
  ASSERT_EQ(window.ok, 1);
  EXPECT_EQ(window.value.type, 0u);
  EXPECT_EQ(Script_GetValueNumber(&window.value), 0.0f);
  SCRIPT_VALUE wide{};
  wide.type = SCRIPT_TYPE_PLAYER_WINDOW_STATS;
  Script_PutValueObject(&wide, 0, &g_player);
  Script_PutValueWord(&wide, 2, 32);
  EXPECT_EQ(Chain(wide, {0}).ok, 1);
  EXPECT_EQ(Number(Chain(wide, {0})), 0.0f);
  // Row 40 asks the presentation's current stat: none set, no value.
  EXPECT_EQ(Chain(Object(SCRIPT_TYPE_PLAYER, &g_player), {34, 1, 0, 40}).ok, 0);
}

TEST(StatQuestions, FlagTablesReadTheirOwnersEntries) {
  // The commentary's flags are its noted subjects.
  Audio_BeginCommentaryFunnel();
  Audio_NoteCommentaryFunnelSubject(5);
  SCRIPT_VALUE any{};
  any.type = SCRIPT_TYPE_COMMENTARY_FLAGS;
  for (uint32_t k : {4u, 5u, 78u}) {
    READ r = Chain(any, {k});
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.value.type, 1u);
    EXPECT_EQ(Script_GetValueNumber(&r.value), k == 5 ? 1.0f : 0.0f) << k;
  }
  Audio_EndCommentaryFunnel();
  EXPECT_EQ(Chain(any, {79}).ok, 0) << "79 rows";
  any.type = SCRIPT_TYPE_COMMENTARY_FLAGS + 9;
  EXPECT_EQ(Chain(any, {78}, true).ok, 1) << "V2 590";

  // Overlay flags and reel markers through what the presentation hands down:
  // clip k holds the markers k and k + 1; a clip index is taken toward zero.
  static std::vector<int32_t> asked;
  asked.clear();
  SCRIPT_GAME_SERVICES game{};
  game.Overlay_GetOverlayFlag = [](int32_t k) { return k == 25 ? 1 : 0; };
  SCRIPT_HIGHLIGHT_SERVICES reel{};
  reel.Replay_GetReelClip = [](int32_t index) -> const void* {
    asked.push_back(index);
    return index >= 0 && index < 3 ? &g_subjects[index] : nullptr;
  };
  reel.Replay_ClipHasMarker = [](const void* clip, int32_t key) {
    const int32_t k = static_cast<int32_t>(static_cast<const int*>(clip) - g_subjects);
    return key == k || key == k + 1 ? 1 : 0;
  };
  Script_SetGameServices(&game);
  ScriptBind_SetHighlightServices(&reel);
  any.type = SCRIPT_TYPE_OVERLAY_FLAGS;
  EXPECT_EQ(Number(Chain(any, {25})), 1.0f);
  EXPECT_EQ(Number(Chain(any, {24})), 0.0f);
  EXPECT_EQ(Chain(any, {26}).ok, 0);
  SCRIPT_VALUE clip{};
  clip.type = SCRIPT_REEL_CLIP_FLAGS;
  Script_PutValueNumber(&clip, 0, 2.9f);
  EXPECT_EQ(Number(Chain(clip, {3})), 1.0f);
  EXPECT_EQ(Number(Chain(clip, {4})), 0.0f);
  EXPECT_EQ(asked.back(), 2);
  Script_PutValueNumber(&clip, 0, 3.0f);
  READ beyond = Chain(clip, {3});
  EXPECT_EQ(beyond.ok, 1);
  EXPECT_EQ(Script_GetValueNumber(&beyond.value), 0.0f) << "beyond the reel's clips";
  EXPECT_EQ(Chain(clip, {28}).ok, 0) << "28 rows";
  Script_SetGameServices(nullptr);
  ScriptBind_SetHighlightServices(nullptr);
  Script_PutValueNumber(&clip, 0, 1.0f);
  EXPECT_EQ(Number(Chain(clip, {1})), 0.0f) << "no reel handed down";
}

}  // namespace stat_questions_test

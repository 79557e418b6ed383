// Halftime's states: the blimp's movie table and choice, the rookie
// showcase's items, the panel's and the showcase's tokens, the studio
// show's skip rule and the around-the-league segment over a day of games
// (its featured games, its list pages and times, the wipe without a list).
#include "presentation/flow/halftime_states.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "presentation/events/possession_events.h"
#include "presentation/flow/break_services.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"
#include "render/resource/texture.h"
#include "render/scene/materials/texture_slot.h"
#include "tests/league/roster_fixture.h"
#include "tests/render/scene/scene_fixture.h"
#include "ui/scene/ui_database.h"
#include "tests/ui/text_token_fixture.h"

namespace flow_tree_local {
extern ::STUDIO_SHOW_STATE STUDIO_SHOW_STATE;
extern ::AROUND_THE_LEAGUE_STATE AROUND_THE_LEAGUE_STATE;
extern ::AROUND_THE_LEAGUE_LIST_STATE AROUND_THE_LEAGUE_LIST_STATE;
extern ::HALFTIME_PANEL_STATE HALFTIME_PANEL_STATE;
extern ::HALFTIME_BLIMP_STATE HALFTIME_BLIMP_STATE;
extern ::HALFTIME_ROOKIE_SHOWCASE_STATE HALFTIME_ROOKIE_SHOWCASE_STATE;
}  // namespace flow_tree_local

namespace halftime_states_test {

namespace FTL = flow_tree_local;
using namespace text_token_fixture;

// ---- the blimp ----

TEST(HALFTIME_BLIMP, TheMovieNamesFollowTheTableAndTwoTakesAreChosenEvenly) {
  char name[64];
  ASSERT_EQ(Presentation_FormatBlimpMovie(HALFTIME_BLIMP_TABLE[3], "BOS", name, sizeof name), 1);
  EXPECT_STREQ(name, "blimp_BOS_004_02_N.mov");
  ASSERT_EQ(Presentation_FormatBlimpMovie(HALFTIME_BLIMP_TABLE[0], "NY", name, sizeof name), 1);
  EXPECT_STREQ(name, "blimp_NY_009_01_N.mov");
  EXPECT_EQ(Presentation_FormatBlimpMovie(HALFTIME_BLIMP_TABLE[0], "NY", name, 10), 0) << "too small";
  // Every row is a night row; four venues have two takes.
  int32_t venues[32] = {};
  for (const HALFTIME_BLIMP_ROW& r : HALFTIME_BLIMP_TABLE) {
    EXPECT_EQ(r.night, 1);
    ++venues[r.venue];
  }
  EXPECT_EQ(venues[4] + venues[17] + venues[11], 6);
  EXPECT_EQ(venues[9] + venues[31] + venues[29] + venues[6] + venues[15], 5);

  // No schedule: night. Venue 4's two takes about evenly, venue 9's one
  // take always, venue 5 none.
  RosterData_ClearSchedule(nullptr);
  ASSERT_EQ(Presentation_IsNightGame(), 1);
  Util_GetGameRandomGenerator().Seed(11);
  int32_t takes[HALFTIME_BLIMP_ROWS] = {};
  for (int32_t i = 0; i < 2000; ++i) ++takes[Presentation_PickBlimpRow(4)];
  EXPECT_EQ(takes[2] + takes[3], 2000);
  EXPECT_GT(takes[2], 900);
  EXPECT_GT(takes[3], 900);
  EXPECT_EQ(Presentation_PickBlimpRow(9), 0);
  EXPECT_EQ(Presentation_PickBlimpRow(5), -1);
}

class HALFTIME_BLIMP_DAY : public roster_fixture::ROSTER_TEST {
 protected:
  void TearDown() override {
    GameMode_SetVenue(nullptr);
    RosterData_ClearSchedule(nullptr);
  }
};

TEST_F(HALFTIME_BLIMP_DAY, AVenueWithoutRowsOrADayGameSkipsTheBlimp) {
  SCHEDULE* schedule = nullptr;
  SCHEDULE_GAME* game = StartCurrentGame(&schedule);
  ASSERT_NE(game, nullptr);
  STADIUMDATA venue{};
  GameMode_SetVenue(&venue);
  const struct {
    uint32_t venue;
    int32_t hour;
    int32_t available;
  } cases[] = {{17, 19, 1}, {17, 20, 1}, {17, 18, 0}, {17, 13, 0}, {5, 21, 0}, {0x7FF, 21, 0}};
  for (const auto& c : cases) {
    venue.word48 = c.venue;
    RosterData_SetGameDate(RosterData_GetCurrentScheduledGame(), RosterData_MakeDate(2011, 10, 2, c.hour, 0));
    EXPECT_EQ(Presentation_IsNightGame(), c.hour >= 19 ? 1 : 0) << c.hour;
    EXPECT_EQ(FTL::HALFTIME_BLIMP_STATE.IsAvailable(), c.available) << c.venue << " " << c.hour;
  }
  venue.word48 = 0x7FF;  // bits 0-10 sign-extended
  EXPECT_EQ(Presentation_GetBlimpVenue(), -1);
}

// ---- the rookie showcase ----

TEST(HALFTIME_ROOKIE_SHOWCASE, TheTwoItemsByTheLowestAndHighestRatings) {
  const struct {
    int32_t rating[7];
    ROOKIE_SHOWCASE_ITEM a, b;
  } cases[] = {
      // Seven equal ratings: at 3 or more (0, strong) and (5, strong);
      // below 3 (6, weak) and (5, weak).
      {{3, 3, 3, 3, 3, 3, 3}, {0, 0}, {5, 0}},
      {{5, 5, 5, 5, 5, 5, 5}, {0, 0}, {5, 0}},
      {{2, 2, 2, 2, 2, 2, 2}, {6, 1}, {5, 1}},
      {{0, 0, 0, 0, 0, 0, 0}, {6, 1}, {5, 1}},
      // A low rating and a high one: (highest, strong) and (lowest, weak).
      {{1, 5, 3, 3, 3, 3, 3}, {1, 0}, {0, 1}},
      // Both low: the lowest and the next lowest, weak.
      {{2, 1, 2, 0, 2, 2, 1}, {3, 1}, {6, 1}},
      // Both high: the highest and the next highest, strong.
      {{4, 3, 5, 4, 3, 5, 4}, {2, 0}, {5, 0}},
  };
  for (const auto& c : cases) {
    ROOKIE_SHOWCASE_ITEM items[2];
    Presentation_ChooseShowcaseItems(c.rating, items);
    EXPECT_EQ(items[0].category, c.a.category) << c.rating[0] << c.rating[1];
    EXPECT_EQ(items[0].weak, c.a.weak) << c.rating[0] << c.rating[1];
    EXPECT_EQ(items[1].category, c.b.category) << c.rating[0] << c.rating[1];
    EXPECT_EQ(items[1].weak, c.b.weak) << c.rating[0] << c.rating[1];
  }
}

int32_t bucket = 0;
TEST(HALFTIME_ROOKIE_SHOWCASE, TheDraftPositionRatesCategoryOneAndPicksTheBucketAndItsText) {
  FLOW_SHOW_SERVICES s;
  s.Overlay_GetDraftBucket = [] { return bucket; };
  s.Presentation_RateCareerGoal = [](int32_t category) { return category == 0 ? 4 : 3; };
  Flow_SetShowServices(&s);
  RECORDING_TEXTS texts;
  texts.Bind({{0xdf8f40beu, 0}, {0x43b7f007u, 0}, {0xf761924eu, 0}, {0x4c3108a1u, 0}, {0xe455f644u, 0},
              {0x924d332du, 0}, {0x8fe4db83u, 0}, {0x28cc3b83u, 0}, {0xdae5b981u, 0}, {0xec375185u, 0},
              {0xbbe879c4u, 0}});
  const struct {
    int32_t bucket, rating1, draft;
    uint32_t text;
  } cases[] = {{3, 2, 2, 0xf761924eu}, {8, 3, 0, 0xdf8f40beu}, {11, 4, 0, 0xdf8f40beu},
               {13, 5, 0, 0xdf8f40beu}, {5, 2, 1, 0x43b7f007u}, {0, 1, 0, 0xdf8f40beu}};
  for (const auto& c : cases) {
    bucket = c.bucket;
    ROOKIE_SHOWCASE r;
    Presentation_RateCareerRookie(&r);
    EXPECT_EQ(r.rating[1], c.rating1) << c.bucket;
    EXPECT_EQ(r.draftBucket, c.draft) << c.bucket;
    // Rating 7: the ceiling of the mean of 0..6.
    EXPECT_EQ(r.rating[7], (4 + c.rating1 + 5 * 3 + 6) / 7) << c.bucket;
  }
  // The showcase's tokens as the state's showcase holds them.
  bucket = 3;
  FLOW_STATE::EnterState(&FTL::HALFTIME_ROOKIE_SHOWCASE_STATE, nullptr);
  FLOW_STATE::Finish(&FTL::HALFTIME_ROOKIE_SHOWCASE_STATE, FLOW_EXIT_DECIDED);
  const auto expand = [](std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      Presentation_ExpandRookieShowcaseToken(p, &cursor);
    });
  };
  EXPECT_EQ(expand({0x03aff116u}), Rec(0xf761924eu));
  const uint32_t categories[8] = {0x44335cd0u, 0x25bffaa0u, 0x0a6b1b2au, 0xe4e00b6fu,
                                  0x6d1285a1u, 0x456a08bau, 0xcbf29a76u, 0x5611cb51u};
  const uint32_t names[8] = {0x4c3108a1u, 0xe455f644u, 0x924d332du, 0x8fe4db83u,
                             0x28cc3b83u, 0xdae5b981u, 0xec375185u, 0xbbe879c4u};
  for (int32_t k = 0; k < 8; ++k) EXPECT_EQ(expand({0xc07f858du, categories[k]}), Rec(names[k])) << k;
  EXPECT_EQ(expand({0xc07f858du, 0x12345678u}), u"");
  Flow_SetShowServices(nullptr);
}

// ---- the halftime panel ----

// The default league's first two teams as the match's sides.
class HALFTIME_PANEL : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_home_game_team = [] { return RosterData_GetTeam(0); };
    s.get_away_game_team = [] { return RosterData_GetTeam(1); };
    RosterData_SetScheduleServices(&s);
  }
  void TearDown() override { RosterData_SetScheduleServices(&saved_); }
  SCHEDULE_SERVICES saved_{};
};

int32_t user_slot_two = 0;
TEST_F(HALFTIME_PANEL, TheSlotsPutUsersFirstAndTheirTokensWriteTheirTexts) {
  FLOW_SHOW_SERVICES s;
  s.Overlay_GetUserForPosition = [](int32_t side, int32_t slot) { return side == 0 && slot == 2 ? user_slot_two : -1; };
  Flow_SetShowServices(&s);
  RECORDING_TEXTS texts;
  texts.Bind({{0x10e22473u, 0}, {0x70f7d723u, 0}, {0x35c4ed1fu, 0}, {0x1f8b9efcu, 0}});
  user_slot_two = 3;
  Presentation_FillHalftimePanelSlots();
  const HALFTIME_PANEL_SLOT* slots = Presentation_GetHalftimePanelSlots();
  for (int32_t i = 0; i < HALFTIME_PANEL_SLOTS; ++i) ASSERT_NE(slots[i].player, nullptr) << i;
  EXPECT_EQ(slots[0].user, 3) << "the user's slot sorts first";
  for (int32_t i = 1; i < 5; ++i) {
    EXPECT_EQ(slots[i].user, -1);
    if (i > 1) {
      EXPECT_GE(Presentation_GetHalftimePanelScore(slots[i - 1].player),
                Presentation_GetHalftimePanelScore(slots[i].player));
    }
  }
  const auto expand = [](uint32_t slot, uint32_t field) {
    const std::u16string rest = Rest({slot, field});
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      Presentation_ExpandHalftimePanelToken(p, &cursor);
    });
  };
  // Side 0 slot 0 has the user, side 1 slot 0 none.
  const struct {
    uint32_t slot, field;
    std::u16string text;
  } rows[] = {
      {0xfbb86850u, 0x03dd0c60u, Rec(0x10e22473u)}, {0xd3cd0077u, 0x03dd0c60u, u""},
      {0xfbb86850u, 0xd291e7fau, Rec(0x35c4ed1fu)}, {0xd3cd0077u, 0xd291e7fau, u""},
      {0xd3cd0077u, 0xae0e6c84u, Rec(0x70f7d723u)}, {0x12345678u, 0x03dd0c60u, u""},
  };
  for (const auto& r : rows) EXPECT_EQ(expand(r.slot, r.field), r.text) << std::hex << r.slot << " " << r.field;
  Flow_SetShowServices(nullptr);
}

// The panel's images: a slot's picture (the user's online picture, else the
// player's portrait), the no-user and hidden parts and the user's badge.
class SLOT_VALUES final : public KZUIDATABASE {
 public:
  explicit SLOT_VALUES(int32_t slot) { values_.push_back({HALFTIME_PANEL_IMAGE_SLOT, UI_VALUE::Int(slot)}); }
  int32_t Lookup(uint32_t key, UI_VALUE* out) override {
    for (const auto& [k, v] : values_)
      if (k == key) {
        *out = v;
        return 1;
      }
    return 0;
  }
  int32_t SetValue(uint32_t key, const UI_VALUE* value) override {
    values_.push_back({key, *value});
    return 1;
  }
  int32_t Remove(uint32_t) override { return 0; }
  int32_t Count() override { return static_cast<int32_t>(values_.size()); }
  void ValueAt(UI_VALUE* out, int32_t i) override { *out = values_[static_cast<size_t>(i)].second; }
  uint32_t KeyAt(int32_t i) override { return values_[static_cast<size_t>(i)].first; }

 private:
  std::vector<std::pair<uint32_t, UI_VALUE>> values_;
};
GFX_TEXTURE* g_user_picture = nullptr;
GFX_TEXTURE* g_portrait = nullptr;

TEST_F(HALFTIME_PANEL, TheImagesShowTheUsersPictureOrThePlayersPortraitAndTheBadgeOfTheUsersTier) {
  FLOW_SHOW_SERVICES s;
  s.Overlay_GetUserForPosition = [](int32_t side, int32_t slot) { return side == 0 && slot == 2 ? 3 : -1; };
  s.Online_GetUserPicture = [](int32_t user, int32_t kind) { return user == 3 && kind == 3 ? g_user_picture : nullptr; };
  s.Overlay_GetPlayerPortrait = [](const PLAYERDATA*) { return g_portrait; };
  s.PlayerCreate_GetUserBadgeTier = [](int32_t user) { return user == 3 ? 4 : 0; };
  Flow_SetShowServices(&s);
  Presentation_FillHalftimePanelSlots();
  ASSERT_EQ(Presentation_GetHalftimePanelSlots()[0].user, 3);
  ASSERT_EQ(Presentation_GetHalftimePanelSlots()[1].user, -1);

  scene_writer::SCENE written;
  scene_writer::DEFINITION d;
  d.name_hash = 0x600u;
  d.data_size = 96;
  scene_writer::SLOT texture_slot;
  texture_slot.name_hash = 0xB6E7AE40u;
  texture_slot.binding_offset = 16;
  texture_slot.sampler_offset = 36;
  d.slots.push_back(texture_slot);
  written.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = 0x601u;
  n.definition = 0;
  n.data.assign(96, 0);
  written.nodes.push_back(n);
  scene_fixture::BOUND_SCENE scene(written);
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* node = scene.Node(0);
  auto bound = [&] { return reinterpret_cast<GFX_TEXTURE_BINDING*>(node->data.get() + 16)->texture.get(); };
  scene_fixture::WINDOW_BLOCK memory(static_cast<uint32_t>(2 * sizeof(GFX_TEXTURE)));
  auto* textures = reinterpret_cast<GFX_TEXTURE*>(memory.bytes);
  for (int32_t i = 0; i < 2; ++i) Gfx_InitTextureWithFormat(&textures[i], 2, 21, 8, 8, 1, 1, 1, nullptr, nullptr, 1, 0, 0);
  g_user_picture = &textures[0];
  g_portrait = &textures[1];

  const uint32_t panel = HALFTIME_PANEL_IMAGE_ELEMENTS[1];
  constexpr uint32_t kKept = 0x5u;
  const struct {
    const char* what;
    uint32_t element;
    int32_t slot;
    uint32_t binding;
    int32_t handled;
    uint32_t pass_mask;
    GFX_TEXTURE* texture;
    int32_t none;  // 0x656ac9cd written: -1 not written
  } cases[] = {
      {"the user's picture", panel, 0, HALFTIME_PANEL_PICTURES[0], 1, ~0u, g_user_picture, 0},
      {"a player's portrait", panel, 1, HALFTIME_PANEL_PICTURES[2], 1, ~0u, g_portrait, 0},
      {"the no-user part with a user", panel, 0, HALFTIME_PANEL_NO_USER, 1, 0u, nullptr, -1},
      {"the no-user part without", panel, 1, HALFTIME_PANEL_NO_USER, 1, ~0u, nullptr, -1},
      {"the hidden part", panel, 1, HALFTIME_PANEL_HIDDEN, 1, 0u, nullptr, -1},
      {"the user's tier-4 badge", panel, 0, HALFTIME_PANEL_BADGES[4], 1, ~0u, nullptr, -1},
      {"another badge", panel, 0, HALFTIME_PANEL_BADGES[0], 1, 0u, nullptr, -1},
      {"no user, no badge", panel, 1, HALFTIME_PANEL_BADGES[0], 1, 0u, nullptr, -1},
      {"another binding", panel, 0, 0x1234u, 0, kKept, nullptr, -1},
      {"another element", 0x4321u, 0, HALFTIME_PANEL_HIDDEN, 0, kKept, nullptr, -1},
      {"a slot past ten", panel, 10, HALFTIME_PANEL_HIDDEN, 0, kKept, nullptr, -1},
  };
  for (const auto& c : cases) {
    Gfx_SetSceneTexture(node, 0xB6E7AE40u, nullptr);
    node->pass_mask = kKept;
    SLOT_VALUES values(c.slot);
    EXPECT_EQ(Presentation_BindHalftimePanelMaterial(node, 0, c.element, &values, c.binding), c.handled) << c.what;
    EXPECT_EQ(node->pass_mask, c.pass_mask) << c.what;
    EXPECT_EQ(bound(), c.texture) << c.what;
    int32_t none = -1;
    KZUIDATABASE::GetInt(&values, 0x656ac9cdu, &none);
    EXPECT_EQ(none, c.none) << c.what;
  }
  // Without pictures the picture part hides and says so.
  g_user_picture = nullptr;
  SLOT_VALUES values(0);
  EXPECT_EQ(Presentation_BindHalftimePanelMaterial(node, 0, panel, &values, HALFTIME_PANEL_PICTURES[1]), 1);
  EXPECT_EQ(node->pass_mask, 0u);
  int32_t none = -1;
  KZUIDATABASE::GetInt(&values, 0x656ac9cdu, &none);
  EXPECT_EQ(none, 1);
  Flow_SetShowServices(nullptr);
}

// ---- the studio show and around the league ----

struct TRACE {
  std::vector<int32_t> entered;
  std::vector<std::pair<int32_t, int32_t>> left;
  std::vector<float> left_at;
  float now = 0.0f;
};
TRACE* trace = nullptr;
void Note(const FLOW_STATE* s, int32_t entered, int32_t code) {
  if (entered) {
    trace->entered.push_back(s->id);
  } else {
    trace->left.push_back({s->id, code});
    trace->left_at.push_back(trace->now);
  }
}
float skip_from = 1e9f, skip_to = -1.0f;
float speech_left = 0.0f;

class STUDIO_SEGMENTS : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    Overlay_ResetPresentationComponents();
    trace_ = TRACE{};
    trace = &trace_;
    Flow_SetTraceHook(&Note);
    skip_from = 1e9f;
    skip_to = -1.0f;
    speech_left = 0.0f;
    FLOW_SERVICES f{};
    f.Player_PollSkipPress = [](int32_t*, int32_t, int32_t) {
      return trace->now >= skip_from && trace->now <= skip_to ? 1 : 0;
    };
    Flow_SetServices(&f);
    FLOW_SHOW_SERVICES s;
    s.Audio_GetSequenceTimeLeft = [] { return speech_left; };
    Flow_SetShowServices(&s);
  }
  void TearDown() override {
    Flow_SetTraceHook(nullptr);
    Flow_SetServices(nullptr);
    Flow_SetShowServices(nullptr);
    Overlay_ShutdownPresentationComponents();
    Presentation_EndLeagueData();
    trace = nullptr;
    RosterData_ClearSchedule(nullptr);
  }
  // The current game and n other games of its day, then the block begun.
  void Day(int32_t n) {
    SCHEDULE* schedule = nullptr;
    ASSERT_NE(StartCurrentGame(&schedule), nullptr);
    for (int32_t i = 0; i < n; ++i) {
      SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2011, 10, 2, 12 + i % 7, i));
      ASSERT_NE(g, nullptr);
      RosterData_SetGameTeam0(g, RosterData_GetTeam(2 + 2 * i));
      RosterData_SetGameTeam1(g, RosterData_GetTeam(3 + 2 * i));
    }
    RosterData_SetCurrentGame(
        RosterData_FindTeamGameOfDay(RosterData_MakeDate(2011, 10, 2, 19, 30), RosterData_GetTeam(0)));
    Presentation_BeginLeagueData();
  }
  // Ticks the state entered alone until it and its effect end.
  void Run(FLOW_STATE* state, float seconds, float dt = 0.25f) {
    trace_.now = 0.0f;
    FLOW_STATE::EnterState(state, nullptr);
    while (trace_.now < seconds && (state->active || state->effect)) {
      trace_.now += dt;
      FLOW_STATE::Tick(state, dt);
    }
  }
  float LeftAt(int32_t id) const {
    for (size_t i = 0; i < trace_.left.size(); ++i)
      if (trace_.left[i].first == id) return trace_.left_at[i];
    return -1.0f;
  }
  int32_t LeftCode(int32_t id) const {
    for (const auto& [i, code] : trace_.left)
      if (i == id) return code;
    return -1;
  }
  TRACE trace_;
};

TEST_F(STUDIO_SEGMENTS, ASkipInTheStudioShowsFirstFourSecondsEndsOnlyTheSegmentShowingThenTheWholeShow) {
  // No league games: the show ends with its wipe when its children are
  // done, or at once on a skip after 4 s. The speech runs out, so the team
  // stats leave after 4 s by themselves.
  Day(0);
  speech_left = 0.0f;
  skip_from = 3.0f;
  skip_to = 3.0f;
  Run(&FTL::STUDIO_SHOW_STATE, 120.0f);
  // The press at 3 s ended the team stats (2) only; the show went on.
  EXPECT_EQ(LeftCode(2), FLOW_EXIT_SKIP);
  EXPECT_FLOAT_EQ(LeftAt(2), 3.0f);
  EXPECT_EQ(trace_.entered, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(LeftCode(1), FLOW_EXIT_DECIDED);

  trace_ = TRACE{};
  skip_from = 6.0f;
  skip_to = 6.0f;
  Run(&FTL::STUDIO_SHOW_STATE, 120.0f);
  // After 4 s the press ends the whole show with the skip's code, through
  // its wipe (a frame later).
  EXPECT_EQ(LeftCode(1), FLOW_EXIT_SKIP);
  EXPECT_FLOAT_EQ(LeftAt(1), 6.25f);
}

TEST_F(STUDIO_SEGMENTS, AroundTheLeagueShowsItsFeaturedGamesThenTheListOrEndsWithTheWipe) {
  const struct {
    int32_t games;
    std::vector<int32_t> entered;
  } cases[] = {
      {14, {5, 6, 6, 7}},  // two featured, then the list
      {3, {5, 6, 6, 6}},   // all featured, no list: the wipe ends it
      {0, {}},             // nothing to show: not available
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    Day(c.games);
    trace_ = TRACE{};
    if (!FTL::AROUND_THE_LEAGUE_STATE.IsAvailable()) {
      EXPECT_TRUE(c.entered.empty()) << c.games;
      continue;
    }
    Run(&FTL::AROUND_THE_LEAGUE_STATE, 200.0f);
    EXPECT_EQ(trace_.entered, c.entered) << c.games;
    EXPECT_FALSE(FTL::AROUND_THE_LEAGUE_STATE.active) << c.games;
  }
}

TEST_F(STUDIO_SEGMENTS, ASkipInAroundTheLeaguesFirstThreeSecondsEndsOnlyTheGameShowingThenTheWholeSegment) {
  // Three featured games, each shown for 4 s (the speech has run out);
  // their wipes hand over within 0.75 s and end once they have. A press at
  // 2.5 s or 3 s ends the first game only (6, its own skip) and the next
  // games follow; at 3.5 s the segment (5) ends whole with the skip's code
  // through its wipe.
  auto* wipe = static_cast<TRANSITION_WIPE*>(Presentation_GetSubjectWipeTransition());
  const float kept_hand_over = wipe->handOverTime;
  wipe->handOverTime = 0.5f;
  const struct {
    float press;
    int32_t segment_code;
    std::vector<int32_t> entered;
  } cases[] = {
      {2.5f, FLOW_EXIT_DECIDED, {5, 6, 6, 6}},
      {3.0f, FLOW_EXIT_DECIDED, {5, 6, 6, 6}},
      {3.5f, FLOW_EXIT_SKIP, {5, 6}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    Day(3);
    Overlay_Init(Overlay_GetManager(), 0, 0);  // each game shows its element
    skip_from = c.press;
    skip_to = c.press;
    trace_ = TRACE{};
    trace_.now = 0.0f;
    FLOW_STATE* segment = &FTL::AROUND_THE_LEAGUE_STATE;
    FLOW_STATE::EnterState(segment, nullptr);
    while (trace_.now < 60.0f && (segment->active || segment->effect)) {
      trace_.now += 0.25f;
      FLOW_STATE::Tick(segment, 0.25f);
      // A wipe's element plays out once it has handed over.
      for (FLOW_STATE_TRANSITION_EXECUTION* t : {Presentation_GetSubjectWipeTransition(), Presentation_GetWipeTransition()})
        if (static_cast<TRANSITION_WIPE*>(t)->handedOver)
          if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), static_cast<TRANSITION_WIPE*>(t)->elementHash, nullptr))
            e->flags &= ~OVERLAY_FLAG_VISIBLE;
    }
    EXPECT_EQ(trace_.entered, c.entered) << c.press;
    EXPECT_EQ(LeftCode(5), c.segment_code) << c.press;
    EXPECT_EQ(LeftCode(6), FLOW_EXIT_SKIP) << "the first game ends at the press: " << c.press;
    EXPECT_NEAR(LeftAt(6), c.press, 0.3f) << c.press;
    if (c.segment_code == FLOW_EXIT_SKIP)
      EXPECT_FLOAT_EQ(LeftAt(5), c.press + 3.25f) << "at the wipe's latest hand-over: " << c.press;
    else
      EXPECT_GT(LeftAt(5), c.press + 8.0f) << "two more games of 4 s: " << c.press;
    EXPECT_FALSE(segment->active) << c.press;
  }
  wipe->handOverTime = kept_hand_over;
}

TEST_F(STUDIO_SEGMENTS, TheListsPagesShowInTurnForTheSpeechsShareOrFourSeconds) {
  // The list scene asks for the next page as each page's time runs out.
  const struct {
    int32_t games;      // 14: pages of 4, 4, 4; 6: one page of 4
    float speech;       // the speech time left when the list starts
    float leaves_after;
    int32_t pages_seen;
  } cases[] = {
      // A page's time runs out once its clock is past it (a frame of
      // 0.25 s later).
      {14, 0.0f, 12.75f, 3},   // no speech: 4 s a page
      {14, 2.0f, 12.75f, 3},   // 2 s is no page time
      {14, 18.0f, 18.75f, 3},  // 18 s over 3 pages: 6 s a page
      {6, 0.0f, 4.25f, 1},     // one page: its 4 s
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    Day(c.games);
    speech_left = c.speech;
    ASSERT_EQ(FTL::AROUND_THE_LEAGUE_LIST_STATE.IsAvailable(), 1) << c.games;
    trace_ = TRACE{};
    trace_.now = 0.0f;
    FLOW_STATE::EnterState(&FTL::AROUND_THE_LEAGUE_LIST_STATE, nullptr);
    std::vector<int32_t> pages{Presentation_GetLeagueListPage()};
    while (trace_.now < 60.0f && FTL::AROUND_THE_LEAGUE_LIST_STATE.active) {
      trace_.now += 0.25f;
      const float before = FTL::AROUND_THE_LEAGUE_LIST_STATE.pageClock;
      FLOW_STATE::Tick(&FTL::AROUND_THE_LEAGUE_LIST_STATE, 0.25f);
      if (FTL::AROUND_THE_LEAGUE_LIST_STATE.active && FTL::AROUND_THE_LEAGUE_LIST_STATE.pageClock < before) {
        EXPECT_EQ(AROUND_THE_LEAGUE_LIST_HANDLER::HandleGameEvent(LEAGUE_LIST_NEXT_PAGE), 1);
        pages.push_back(Presentation_GetLeagueListPage());
      }
    }
    EXPECT_FLOAT_EQ(LeftAt(7), c.leaves_after) << c.games << " " << c.speech;
    EXPECT_EQ(static_cast<int32_t>(pages.size()), c.pages_seen) << c.games << " " << c.speech;
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], static_cast<int32_t>(i));
  }
  EXPECT_EQ(AROUND_THE_LEAGUE_LIST_HANDLER::HandleGameEvent(0x12345678u), 0);
}

TEST_F(STUDIO_SEGMENTS, ThePanelIsNeverEnteredOutsideHistoricOrBlockedGames) {
  GameMode_SetPlayType(0);
  EXPECT_EQ(FTL::HALFTIME_PANEL_STATE.IsAvailable(), 0);
  GameMode_SetPlayType(8);
  EXPECT_EQ(FTL::HALFTIME_PANEL_STATE.IsAvailable(), 1) << "a historic game";
  GameMode_SetPlayType(0);
}

}  // namespace halftime_states_test

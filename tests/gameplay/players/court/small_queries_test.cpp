#include "gameplay/players/court/small_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/state/rules_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/roster/history/arena_records.h"
#include "gameplay/anim/clip/anim_player.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace small_queries_test {

using match_fixture::MATCH_TEST;

// ------------------------------------------------- bringing the ball up

class BRING_UP_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    holder_ = Slot(Home(), 1);
    ball_ = ACTOR_ATTACHMENT{ACTOR_ATTACHMENT_BALL, nullptr, nullptr};
    holder_->attachments = &ball_;
    // Every opponent well beyond the holder towards the basket home attacks (+z).
    for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), 0.0f, 1000.0f);
  }
  void TearDown() override {
    holder_->attachments = nullptr;
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* holder_ = nullptr;
  ACTOR_ATTACHMENT ball_{};
};

TEST_F(BRING_UP_TEST, TheHolderUpToTheReachWithNobodyBehindBringsItUp) {
  ASSERT_EQ(Home()->court_side->attack_direction, 1);
  struct CASE {
    const char* name;
    float holder_z;
    float opponent_z;  // of away slot 3
    int32_t expected;
  };
  const CASE cases[] = {
      {"exactly 304.8 past centre", 304.8f, 1000.0f, 1},
      {"an opponent level with him", 304.8f, 304.8f, 1},
      {"an opponent just behind him", 304.8f, 304.0f, 0},
      {"beyond the reach", 305.0f, 1000.0f, 0},
      {"in his own half", -600.0f, -500.0f, 1},
  };
  for (const CASE& c : cases) {
    Place(holder_, 0.0f, c.holder_z);
    Place(Slot(Away(), 3), 0.0f, c.opponent_z);
    EXPECT_EQ(Player_IsBringingBallUp(holder_), c.expected) << c.name;
  }
  holder_->attachments = nullptr;
  Place(holder_, 0.0f, 0.0f);
  EXPECT_EQ(Player_IsBringingBallUp(holder_), 0) << "no ball";
  EXPECT_EQ(Player_IsBringingBallUp(nullptr), 0);
}

TEST_F(BRING_UP_TEST, TheAttackDirectionTurnsTheAxis) {
  // The away side attacks -z: 304.8 towards -z is its reach.
  holder_->attachments = nullptr;
  GAME_ACTOR* away = Slot(Away(), 1);
  away->attachments = &ball_;
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Home(), s), 0.0f, -1000.0f);
  Place(away, 0.0f, -304.8f);
  EXPECT_EQ(Player_IsBringingBallUp(away), 1);
  Place(Slot(Home(), 2), 0.0f, -300.0f);
  EXPECT_EQ(Player_IsBringingBallUp(away), 0);
  away->attachments = nullptr;
}

// ------------------------------------------------- exertion

TEST(SmallQueries, ExertionLevelBySprintAndClipWord) {
  ACTOR_CONTROLLER controller{};
  ANIM_PLAYER player{};
  GAME_ACTOR actor{};
  actor.controller = &controller;
  actor.anim_player = &player;
  struct CASE {
    int32_t user_slot;
    uint32_t assist, buttons, clip_word;
    int32_t expected;
  };
  const CASE cases[] = {
      {-1, 0, 1, 0, 0},         // computer sprint
      {-1, 0, 4, 0x40, 3},      // a computer ignores button 2
      {2, 0, 4, 0, 0},          // human sprint on button 2
      {2, 1, 1, 0x80, 2},       // assisted: no sprint
      {-1, 0, 1, 0x10, 4},      // clip bit 4 comes before the sprint
      {-1, 0, 0, 0x40 | 0x80, 3},
      {-1, 0, 0, 0x80, 2},
      {-1, 0, 0, 0x100, 1},
      {-1, 0, 0, 0x200, 1},
      {-1, 0, 0, 0, 2},
  };
  for (const CASE& c : cases) {
    controller.user_slot = c.user_slot;
    controller.assist_flags = c.assist;
    controller.buttons = c.buttons;
    player.clip_word = c.clip_word;
    EXPECT_EQ(Player_GetExertionLevel(&actor), c.expected) << c.user_slot << " " << c.buttons << " " << c.clip_word;
  }
}

// ------------------------------------------------- player type, position and size

PLAYERDATA Row(int32_t primary, int32_t secondary, float height = 200.0f) {
  PLAYERDATA p;
  std::memset(static_cast<void*>(&p), 0, sizeof p);
  p.word52 = static_cast<uint32_t>(primary) << 8 | static_cast<uint32_t>(secondary) << 11;
  p.height_cm = height;
  return p;
}

// Ratings 12 and 13 and levels 50..56 make the composite.
void SetComposite(PLAYERDATA* p, int32_t rating, int32_t level) {
  RosterRecord_SetFieldByIndex(p, 12, rating);
  RosterRecord_SetFieldByIndex(p, 13, rating);
  for (int32_t i = 50; i <= 56; ++i) RosterRecord_SetFieldByIndex(p, i, level);
}

TEST(SmallQueries, PlayerTypeIsTheFirstRowThatHolds) {
  struct FIELD {
    int32_t index, value;
  };
  struct CASE {
    const char* name;
    int32_t rating, level;  // composite sources
    FIELD fields[4];
    int32_t expected;
  };
  const CASE cases[] = {
      {"row 0", 99, 95, {{14, 90}, {57, 60}}, 0},
      {"row 1", 99, 95, {{62, 85}, {57, 80}}, 1},
      {"row 2, first alternative", 80, 60, {{3, 76}}, 2},
      {"row 2, second alternative", 80, 60, {{2, 85}}, 2},
      {"row 3", 25, 40, {{3, 85}}, 3},
      {"row 4", 25, 40, {{40, 95}, {41, 95}}, 4},
      {"row 5", 25, 40, {{2, 80}}, 5},
      {"no row", 25, 40, {}, 6},
  };
  for (const CASE& c : cases) {
    PLAYERDATA p = Row(0, 5);
    SetComposite(&p, c.rating, c.level);
    for (const FIELD& f : c.fields)
      if (f.index) RosterRecord_SetFieldByIndex(&p, f.index, f.value);
    EXPECT_EQ(Player_ClassifyPlayerType(&p), c.expected)
        << c.name << " (composite " << RosterRecord_GetCompositeRating(&p) << ")";
  }
  EXPECT_EQ(Player_ClassifyPlayerType(nullptr), 6);
}

TEST(SmallQueries, PlayerTypeTableIsData) {
  const PLAYER_TYPE_ROW* table = Player_GetPlayerTypeTable();
  for (int32_t r = 0; r < PLAYER_TYPE_ROWS; ++r) EXPECT_EQ(table[r].result, r);
  // Row 2's or-entry splits its two alternatives.
  int32_t ors = 0;
  for (const PLAYER_TYPE_ENTRY& e : table[2].entries) ors += e.kind == PLAYER_TYPE_OR;
  EXPECT_EQ(ors, 1);
  // A hand-made row: a failing first alternative and a holding second one.
  PLAYERDATA p = Row(0, 5);
  const PLAYER_TYPE_ROW row = {9, {{PLAYER_TYPE_AT_LEAST, 2, 99}, {PLAYER_TYPE_OR, 0, 0}, {PLAYER_TYPE_AT_MOST, 2, 25},
                                   {PLAYER_TYPE_END, 0, 0}}};
  EXPECT_EQ(Player_PlayerTypeRowMatches(&row, &p), 1);
  const PLAYER_TYPE_ROW none = {9, {{PLAYER_TYPE_AT_LEAST, 2, 99}, {PLAYER_TYPE_OR, 0, 0}, {PLAYER_TYPE_AT_LEAST, 2, 99},
                                    {PLAYER_TYPE_END, 0, 0}}};
  EXPECT_EQ(Player_PlayerTypeRowMatches(&none, &p), 0);
}

TEST(SmallQueries, PositionKeyCountsNoSecondaryAsThePrimary) {
  struct CASE {
    int32_t primary, secondary;
    float key;
  };
  const CASE cases[] = {{2, 5, 22.0f}, {1, 3, 13.0f}, {0, 5, 0.0f}, {4, 4, 44.0f}, {3, 0, 30.0f}};
  for (const CASE& c : cases) {
    const PLAYERDATA p = Row(c.primary, c.secondary);
    EXPECT_EQ(Player_GetPositionKey(&p), c.key) << c.primary << " " << c.secondary;
  }
}

TEST(SmallQueries, SizeOrderByHeightThenSizeKey) {
  struct CASE {
    PLAYERDATA a, b;
    int32_t expected;
  };
  const CASE cases[] = {
      {Row(4, 5, 200.0f), Row(0, 5, 201.0f), -1},  // height first
      {Row(0, 5, 202.0f), Row(4, 5, 201.0f), 1},
      {Row(2, 0, 200.0f), Row(3, 0, 200.0f), -1},  // key 2 against 4
      {Row(4, 3, 200.0f), Row(3, 4, 200.0f), 0},   // equal keys
      {Row(3, 5, 200.0f), Row(3, 2, 200.0f), 1},   // no secondary: 8 against 5
      {Row(2, 5, 200.0f), Row(4, 0, 200.0f), 0},   // 4 against 4
      {Row(7, 6, 200.0f), Row(5, 5, 200.0f), 0},   // codes above 5 are no position
  };
  for (const CASE& c : cases) EXPECT_EQ(Player_ComparePlayersBySize(&c.a, &c.b), c.expected);
  const int32_t classes[] = {0, 0, 1, 2, 2, 0, 0, 0};
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(Player_GetPositionSizeClass(i), classes[i]) << i;
  EXPECT_EQ(Player_GetPositionSizeClass(-1), 0);
}

// ------------------------------------------------- venue spots and formations

TEST(SmallQueries, VenueSpotSideTest) {
  STADIUMDATA* saved = GameMode_GetVenue();
  GameMode_SetVenue(nullptr);
  struct CASE {
    int32_t home;
    float spot[4];
    int32_t expected;
  };
  const CASE cases[] = {
      {0, {762.0f, 0, 100.0f, 1}, 0},   // exactly 762 fails
      {0, {-762.0f, 0, 100.0f, 1}, 0},
      {0, {763.0f, 0, 100.0f, 1}, 1},
      {0, {-763.0f, 0, 0.0f, 1}, 1},    // z 0 is on both sides
      {1, {-763.0f, 0, 0.0f, 1}, 1},
      {0, {763.0f, 0, -1.0f, 1}, 0},
      {1, {763.0f, 0, -1.0f, 1}, 1},
      {1, {763.0f, 0, 1.0f, 1}, 0},
      {1, {763.0f, 0, -1.0f, 0}, 0},    // w must be 1
  };
  for (const CASE& c : cases) EXPECT_EQ(Player_IsVenueSpotOnSide(c.home, c.spot), c.expected) << c.spot[0];
  EXPECT_EQ(Player_IsVenueSpotOnSide(1, nullptr), 0);

  STADIUMDATA venue{};
  venue.word48 = 1u << 29;  // the venue swaps the sides
  GameMode_SetVenue(&venue);
  const float away_spot[4] = {800.0f, 0.0f, -50.0f, 1.0f};
  EXPECT_EQ(Player_IsVenueSpotOnSide(1, away_spot), 0);
  EXPECT_EQ(Player_IsVenueSpotOnSide(0, away_spot), 1);
  GameMode_SetVenue(saved);
  EXPECT_EQ(Player_AcceptAnySpot(nullptr), 1);
}

TEST(SmallQueries, FormationRowsBeyondFourAreTheOtherSide) {
  PLAYER_FORMATION_TABLE table{};
  const int32_t header[5] = {1, 0, 3, 2, 4};
  std::memcpy(table.mirror_column, header, sizeof header);
  for (int32_t r = 0; r < PLAYER_FORMATION_ROWS; ++r)
    for (int32_t c = 0; c < PLAYER_FORMATION_COLUMNS; ++c)
      table.rows[r][c] = {r * 5 + c, 0x100u + static_cast<uint32_t>(r * 5 + c)};
  table.rows[3][1] = {12, 0xABu};
  table.rows[2][3] = {72, 7u};
  table.rows[4][4] = {45, 9u};
  table.rows[1][0] = {41, 5u};
  struct CASE {
    int32_t row, column, mirror;
    PLAYER_FORMATION_ENTRY expected;
  };
  const CASE cases[] = {
      {6, 0, 0, {43, 0xABu}},  // row 3 mirrored: column 1, zone 12 -> 43
      {3, 1, 0, {12, 0xABu}},
      {3, 0, 1, {43, 0xABu}},
      {6, 0, 1, {3 * 5 + 0, 0x100u + 15}},  // two inversions: row 3 as it stands
      {5, 2, 0, {72, 7u}},                  // 72 is no zone: unchanged
      {7, 4, 0, {14, 9u}},                  // 45 -> 14
      {1, 1, 1, {10, 5u}},                  // 41 -> 10
      {0, 0, 1, {1, 0x101u}},               // below 10: unchanged
  };
  for (const CASE& c : cases) {
    PLAYER_FORMATION_ENTRY out{-1, 0};
    ASSERT_EQ(Player_GetFormationZone(&table, c.row, c.column, c.mirror, &out), 1) << c.row << " " << c.column;
    EXPECT_EQ(out.zone, c.expected.zone) << c.row << " " << c.column << " " << c.mirror;
    EXPECT_EQ(out.flags, c.expected.flags) << c.row << " " << c.column << " " << c.mirror;
  }
  PLAYER_FORMATION_ENTRY out{-1, 0};
  EXPECT_EQ(Player_GetFormationZone(&table, 8, 0, 0, &out), 0);
  EXPECT_EQ(Player_GetFormationZone(&table, -1, 0, 0, &out), 0);
  EXPECT_EQ(Player_GetFormationZone(&table, 0, 5, 0, &out), 0);
  table.mirror_column[2] = 9;  // a damaged map
  EXPECT_EQ(Player_GetFormationZone(&table, 0, 2, 1, &out), 0);
  EXPECT_EQ(out.zone, -1);
  EXPECT_EQ(Player_GetFormationZone(nullptr, 0, 0, 0, &out), 0);
}

// ------------------------------------------------- draws and bit tests

TEST(SmallQueries, RandomUnitDrawsFromTheEngineGenerator) {
  RANDOM_GENERATOR& engine = Util_GetRandomGenerator();
  RANDOM_GENERATOR& game = Util_GetGameRandomGenerator();
  const RANDOM_GENERATOR game_before = game;
  RANDOM_GENERATOR engine_copy = engine;
  for (int32_t i = 0; i < 20; ++i) {
    const float u = Player_RandomUnit();
    EXPECT_EQ(u, Util_RandomBitsToFloat(static_cast<uint32_t>(engine_copy.Next())));
    EXPECT_GE(u, 0.0f);
    EXPECT_LT(u, 1.0f);
  }
  EXPECT_EQ(std::memcmp(&game, &game_before, sizeof game), 0) << "the game sequence moved";
}

TEST(SmallQueries, NaNAndMaskTests) {
  EXPECT_EQ(Player_IsNaNFloat(std::numeric_limits<float>::quiet_NaN()), 1);
  EXPECT_EQ(Player_IsNaNFloat(-std::numeric_limits<float>::quiet_NaN()), 1);
  EXPECT_EQ(Player_IsNaNFloat(std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(Player_IsNaNFloat(3.0f), 0);
  EXPECT_EQ(Player_MaskContains(0xF000000000000001ull, 0x8000000000000001ull), 1);
  EXPECT_EQ(Player_MaskContains(0xF000000000000001ull, 0x0000000100000001ull), 0);
  EXPECT_EQ(Player_MaskContains(0, 0), 1);
}

// ------------------------------------------------- animation rows

// Clips and multi-actor animations in the address window, as packages
// hold them.
class ANIM_ROW_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block_, nullptr);
    for (int32_t i = 0; i < 6; ++i) clips_[i] = reinterpret_cast<ANIM_CLIP*>(block_ + 64 * i);
    multi_ = MakeMulti(1024, 3);
  }
  void TearDown() override { Window_FreePages(block_, KZWINDOW_GRANULE); }
  // A multi-actor animation whose actor k plays clip 3 + k.
  ANIM_MULTI_CLIP* MakeMulti(int32_t at, int32_t count) {
    auto* m = reinterpret_cast<ANIM_MULTI_CLIP*>(block_ + at);
    m->actor_count = count;
    auto* entries = reinterpret_cast<ANIM_MULTI_CLIP_ENTRY*>(m + 1);
    for (int32_t k = 0; k < count; ++k) entries[k].clip = clips_[3 + k];
    return m;
  }
  static ANIM_REF Ref(void* p) {
    ANIM_REF r{0x1234u, nullptr};
    r.animation = static_cast<ANIM_CLIP*>(p);
    return r;
  }
  uint8_t* block_ = nullptr;
  ANIM_CLIP* clips_[6] = {};
  ANIM_MULTI_CLIP* multi_ = nullptr;
};

TEST_F(ANIM_ROW_TEST, RowAndPairChoices) {
  PLAYER_ANIM_ROW row{{Ref(clips_[0]), Ref(clips_[1])}, 0};
  PLAYER_ROW_OWNER owner{&row, 0, nullptr};
  EXPECT_EQ(Player_SelectRowClip(&owner), clips_[0]);
  owner.second = 1;
  EXPECT_EQ(Player_SelectRowClip(&owner), clips_[1]);
  row.animations[1] = Ref(multi_);
  for (uint32_t flag : {0x40u, 0x80u}) {
    row.flags = flag;
    EXPECT_EQ(Player_SelectRowClip(&owner), clips_[3]) << flag;
  }
  row.animations[1] = Ref(nullptr);
  EXPECT_EQ(Player_SelectRowClip(&owner), nullptr);

  struct CASE {
    uint32_t flags;
    int32_t second;
    int32_t clip;  // -1 null
  };
  row.animations[0] = Ref(clips_[0]);
  row.animations[1] = Ref(multi_);
  const CASE cases[] = {{0x1u, 1, 3}, {0x41u, 1, 3}, {0x40u, 1, 4}, {0x0u, 0, 0}, {0x20u, 0, 0}};
  for (const CASE& c : cases) {
    row.flags = c.flags;
    EXPECT_EQ(Player_SelectPairClip(&row, c.second), c.clip < 0 ? nullptr : clips_[c.clip]) << c.flags;
  }
  row.flags = 0x20u;
  EXPECT_EQ(Player_IsRowFlag5Clear(&owner), 0);
  row.flags = 0xDFu;
  EXPECT_EQ(Player_IsRowFlag5Clear(&owner), 1);
  EXPECT_EQ(Player_SelectRowClip(nullptr), nullptr);
}

TEST_F(ANIM_ROW_TEST, RequestClipsAndFlags) {
  PLAYER_OWNER_ANIMS anims{{Ref(nullptr), Ref(clips_[2])}};
  PLAYER_ROW_OWNER owner{nullptr, 0, &anims};
  struct CASE {
    uint32_t kind, code;
    void* animation;
    int32_t clip;  // -1 null
  };
  const CASE cases[] = {
      {4, 0x80000000u, clips_[0], 2},   // special: the first alternative is null
      {3, 0x80000000u, clips_[0], 0},   // another kind: the reference itself
      {4, 0x80000100u, multi_, 3},      // not exactly the special code: k = 1
      {0, 0x00000200u, multi_, 4},      // k = 2
      {0, 0x00000300u, multi_, 5},      // k = 3
      {0, 0x00000000u, clips_[1], 1},   // k = 0
  };
  for (const CASE& c : cases) {
    const PLAYER_ANIM_REQUEST r{c.kind, c.code, Ref(c.animation)};
    EXPECT_EQ(Player_GetRequestClip(&owner, &r), c.clip < 0 ? nullptr : clips_[c.clip]) << c.kind << " " << c.code;
  }
  anims.special[0] = Ref(clips_[1]);
  const PLAYER_ANIM_REQUEST special{4, 0x80000000u, Ref(nullptr)};
  EXPECT_EQ(Player_GetRequestClip(&owner, &special), clips_[1]);
  // An actor entry past the animation's count gives null.
  ANIM_MULTI_CLIP* pair = MakeMulti(2048, 2);
  const PLAYER_ANIM_REQUEST third{0, 0x300u, Ref(pair)};
  EXPECT_EQ(Player_GetRequestClip(&owner, &third), nullptr);

  const struct {
    uint32_t kind, code;
    int32_t bit30, flags;
  } bits[] = {
      {0, 0, 0, 0},
      {0, 0x00001000u, 0, 1},           // code bit 12
      {0, 0x00800000u, 0, 1},           // code bit 23
      {0, 0x01000000u, 0, 0},           // bit 24 is not among them
      {0x100u, 0, 0, 1},                // kind under 0x70000100 without bit 30
      {0x100u, 0x40000000u, 1, 0},      // ... but not with it
      {0x10000u, 0x40000000u, 1, 1},    // kind under 0x3D0000 with bit 30
      {0x10000u, 0, 0, 0},
  };
  for (const auto& b : bits) {
    const PLAYER_ANIM_REQUEST r{b.kind, b.code, Ref(nullptr)};
    EXPECT_EQ(Player_IsRequestBit30(&r), b.bit30) << b.kind << " " << b.code;
    EXPECT_EQ(Player_RequestHasFlags(&r), b.flags) << b.kind << " " << b.code;
  }
}

// ------------------------------------------------- record operations

TEST(SmallQueries, SituationCodeShiftsTheTimesEvenForTheSameCode) {
  Rules_ResetRecords();
  GameTimer_SetRootSeconds(10.0f);
  EXPECT_EQ(Player_SetRulesStateCode(4), 0);
  GameTimer_SetRootSeconds(12.5f);
  EXPECT_EQ(Player_SetRulesStateCode(4), 4);
  const RULES_SITUATION_CODE* s = Rules_GetSituationCode();
  EXPECT_EQ(s->code, 4);
  EXPECT_EQ(s->previous_code, 4);
  EXPECT_EQ(s->time, 12.5f);
  EXPECT_EQ(s->previous_time, 10.0f);
  GameTimer_SetRootSeconds(0.0f);
  Rules_ResetRecords();
}

TEST(SmallQueries, RulesRecordCopiesAndPossessionTimer) {
  Rules_ResetRecords();
  GAME_ACTOR someone{};
  RULES_CONTACT_RECORD* contact = Rules_GetContactRecord();
  contact->actor = &someone;
  contact->count = 3;
  RULES_CONTACT_RECORD copy{};
  Player_CopyContactRecord(&copy);
  EXPECT_EQ(copy.actor, &someone);
  EXPECT_EQ(copy.count, 3);
  Rules_GetSecondRecord()->words[4] = 77;
  Player_SavePreviousRulesRecord();
  EXPECT_EQ(Rules_GetPreviousSecondRecord()->words[4], 77);
  EXPECT_EQ(Player_IsPossessionTimerNegative(), 0);
  Rules_GetPossessionTimer()->value = -0.01f;
  EXPECT_EQ(Player_IsPossessionTimerNegative(), 1);
  Rules_ResetRecords();
  EXPECT_EQ(Player_IsPossessionTimerNegative(), 0);
  EXPECT_EQ(Rules_GetContactRecord()->actor, nullptr);
}

TEST(SmallQueries, AClipIsMarkedByEitherBallChannel) {
  const struct {
    std::vector<uint32_t> channels;
    int32_t marked;
  } kCases[] = {
      {{}, 0}, {{0x7432485Bu}, 1}, {{0x7F115583u}, 1}, {{0x12345678u}, 0}, {{0x12345678u, 0x7F115583u}, 1},
  };
  for (const auto& c : kCases) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(2);
    for (uint32_t hash : c.channels) {
      CLIP_WRITER_NAMED_CHANNEL channel;
      channel.name_hash = hash;
      channel.keys.assign(2, clip_fixture::Joint({1, 0, 0, 0}));
      d.named.push_back(channel);
    }
    clip_fixture::WINDOW_CLIP clip(d);
    EXPECT_EQ(Player_ClipHasMarkedChannel(clip.Clip()), c.marked) << c.channels.size();
  }
  EXPECT_EQ(Player_ClipHasMarkedChannel(nullptr), 0);
}

class PLAY_CLIP_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
};

TEST_F(PLAY_CLIP_TEST, TheClipStartsAtItsTimeAndRateWithUserWordOne) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(4);
  d.duration = 1.0f;
  clip_fixture::WINDOW_CLIP clip(d);
  GAME_ACTOR* a = Slot(Home(), 2);
  ASSERT_NE(a->anim_player, nullptr);
  Player_PlayClipAt(a, clip.Clip(), 0.25f, 0.8f, 0);
  const ANIM_PLAYER* p = a->anim_player;
  EXPECT_EQ(p->layer_a->clip, clip.Clip());
  EXPECT_FLOAT_EQ(p->layer_a->time, 0.25f);
  EXPECT_FLOAT_EQ(p->layer_a->rate, 0.8f);
  EXPECT_EQ(p->user_word, 1);

  Player_PlayClipAt(a, nullptr, 0.5f, 1.0f, 0);  // nothing to start: the clip plays on
  Player_PlayClipAt(nullptr, clip.Clip(), 0.5f, 1.0f, 0);
  EXPECT_EQ(p->layer_a->clip, clip.Clip());
  EXPECT_FLOAT_EQ(p->layer_a->time, 0.25f);
}

TEST(SmallQueries, ControlInputAndTeamControl) {
  ACTOR_CONTROLLER c{};
  c.stick_magnitude = 0.75f;
  c.stick_angle = 0x4000;
  c.buttons = 5;
  c.requested_move = 12;
  c.move_arg = 3;
  c.force_switch = 1;
  c.move_locks = 0xF0;
  PLAYER_CONTROL_INPUT saved{};
  Player_SaveControlInput(&c, &saved);
  ACTOR_CONTROLLER trial = c;
  std::memset(static_cast<void*>(&trial.stick_magnitude), 0, sizeof(PLAYER_CONTROL_INPUT));
  Player_RestoreControlInput(&trial, &saved);
  EXPECT_EQ(trial.stick_magnitude, 0.75f);
  EXPECT_EQ(trial.stick_angle, 0x4000);
  EXPECT_EQ(trial.buttons, 5u);
  EXPECT_EQ(trial.requested_move, 12);
  EXPECT_EQ(trial.move_arg, 3);
  EXPECT_EQ(trial.force_switch, 1);
  EXPECT_EQ(trial.move_locks, 0xF0u);

  GAME_ACTOR actor{};
  actor.controller = &c;
  actor.kind = ACTOR_KIND_BENCH;
  Player_SetAssistAndClearInput(&actor, 0x20000);
  EXPECT_EQ(c.buttons, 5u) << "only players";
  actor.kind = ACTOR_KIND_PLAYER;
  Player_SetAssistAndClearInput(&actor, 0x20000);
  EXPECT_EQ(c.assist_flags, 0x20000u);
  EXPECT_EQ(c.buttons, 0u);
  EXPECT_EQ(c.stick_magnitude, 0.0f);
  EXPECT_EQ(c.stick_angle, 0x4000);

  TeamCoachRecord control{};
  const struct {
    uint32_t flags;
    int32_t user, bits01;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {4, 0, 0}, {3, 1, 1}};
  for (const auto& k : cases) {
    control.flags = k.flags;
    EXPECT_EQ(Player_IsUserTeamControl(&control), k.user) << k.flags;
    EXPECT_EQ(Player_TeamControlHasBits01(&control), k.bits01) << k.flags;
  }
  EXPECT_EQ(Player_IsUserTeamControl(nullptr), 0);
  EXPECT_EQ(Player_TeamControlHasBits01(nullptr), 0);
}

float WordFloat(uint32_t w) {
  float f;
  std::memcpy(&f, &w, sizeof f);
  return f;
}

TEST(SmallQueries, MotionRecordResetsKeepTheirOwnersWord) {
  PLAYER_MOTION_RECORD_A a;
  std::memset(&a, 0xAB, sizeof a);
  Player_ResetMotionRecordA(&a);
  for (int32_t w = 0; w < 25; ++w) {
    if (w == 10 || w == 11)
      EXPECT_EQ(WordFloat(a.words[w]), -1.0f) << w;
    else if (w == 14)
      EXPECT_EQ(WordFloat(a.words[w]), 1.0f);
    else if (w == 19)
      EXPECT_EQ(a.words[w], 0xABABABABu);
    else
      EXPECT_EQ(a.words[w], 0u) << w;
  }
  PLAYER_MOTION_RECORD_B b;
  std::memset(&b, 0xCD, sizeof b);
  Player_ResetMotionRecordB(&b);
  for (int32_t w = 0; w < 26; ++w) {
    if (w == 21)
      EXPECT_EQ(WordFloat(b.words[w]), 1.0f);
    else if (w == 22)
      EXPECT_EQ(b.words[w], 0xCDCDCDCDu);
    else
      EXPECT_EQ(b.words[w], 0u) << w;
  }
  PLAYER_TWO_ENTRIES two;
  std::memset(&two, 0xEE, sizeof two);
  Player_ClearTwoEntries(&two);
  const PLAYER_TWO_ENTRIES zero{};
  EXPECT_EQ(std::memcmp(&two, &zero, sizeof two), 0);
}

TEST(SmallQueries, EntryWordsOfTheCountedEntriesOnly) {
  PLAYER_MULTI_LIST list{};
  list.count = 2;
  Player_SetEntryWord1(&list, 11);
  Player_SetEntryWord2(&list, 22);
  Player_SetEntryWord3(&list, 33);
  for (int32_t i = 0; i < PLAYER_MULTI_LIST_ENTRIES; ++i) {
    const uint32_t on = i < 2 ? 1u : 0u;
    EXPECT_EQ(list.entries[i][0], 0u);
    EXPECT_EQ(list.entries[i][1], 11u * on) << i;
    EXPECT_EQ(list.entries[i][2], 22u * on) << i;
    EXPECT_EQ(list.entries[i][3], 33u * on) << i;
  }
  list.count = 40;  // a damaged count stays inside the six entries
  Player_SetEntryWord1(&list, 5);
  EXPECT_EQ(list.entries[5][1], 5u);
  EXPECT_EQ(list.count, 40);
}

TEST(SmallQueries, TimedBlockWaitAndIndexedFloat) {
  GameTimer_SetRootSeconds(8.0f);
  PLAYER_TIMED_BLOCK block{2.0f, 1.0f, 0, 9, 1234, 0.5f};
  Player_StartPhysicsTimer(&block, 3.5f);
  EXPECT_EQ(block.value, 3.5f);
  EXPECT_EQ(block.start_time, 8.0f);
  EXPECT_EQ(block.active, 1);
  EXPECT_EQ(block.counter, 0);
  EXPECT_EQ(block.kept, 1234);
  EXPECT_EQ(block.factor, 1.0f);
  const struct {
    float time;
    int32_t passed;
  } waits[] = {{0.0f, 0}, {-1.0f, 0}, {7.9f, 1}, {8.0f, 0}, {9.0f, 0}};
  for (const auto& w : waits) EXPECT_EQ(Player_IsTimePassed(&w.time), w.passed) << w.time;
  GameTimer_SetRootSeconds(0.0f);

  PLAYER_INDEXED_FLOATS f{0, 1.5f, 2.5f};
  EXPECT_EQ(Player_PickIndexedFloat(&f), 1.5f);
  f.index = -1;
  EXPECT_EQ(Player_PickIndexedFloat(&f), 2.5f);
}

TEST(SmallQueries, BlockEntryAddressClampsTheIndexBothWays) {
  static uint8_t block[10248 + 80 * 60];
  uint8_t* base = block;
  struct CASE {
    int32_t section, index;
    int32_t offset;
  };
  const CASE cases[] = {
      {1, 90, 5444 + 60 * 79}, {0, 0, 640}, {0, 79, 640 + 60 * 79}, {0, -3, 640}, {1, -2147483647 - 1, 5444},
      {2, 5, 10248 + 300},     {7, 80, 10248 + 60 * 79},            {-1, 1, 10248 + 60},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(Player_GetBlockEntryAddress(base, c.section, c.index) - base, c.offset) << c.section << " " << c.index;
  EXPECT_EQ(Player_GetBlockEntryAddress(nullptr, 0, 0), nullptr);
}

}  // namespace small_queries_test

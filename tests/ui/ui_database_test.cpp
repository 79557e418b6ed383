/*
 * Checks how the UI's values and databases behave: coloned paths are looked up segment by segment,
 * values convert according to their tags, and keyed entries are kept in order. The path tests
 * start at the global root, which leads to built-in databases such as the game mode's, while the
 * storage tests fill a dynamic database of their own. An expression value ties the two together,
 * since resolving it runs a path lookup again, first in the database given and then through the
 * root. The fixture's tests share the process-wide root and league mode, so the mode is saved
 * before a test and put back after it.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/hash/name_hash.h"
#include "league/game_mode/state/league_header.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/scene/ui_database.h"

namespace ui_database_test {

namespace {

uint32_t H(const char* word) { return Util_HashString(word, 64); }

struct UiDatabase : ::testing::Test {
  void SetUp() override {
    UiTest_EnsureUiHeap();
    root = VelkoMenu_GetGlobalDatabase();
    VelkoMenu_SetRootDatabase(root);
    // The root outlives a single test, so the built-in databases are registered just when the game
    // mode's key is missing. Later tests in the same process find it and skip this.
    if (!root->Lookup(UIDB_KEY_GAMEMODE, nullptr)) VelkoMenu_RegisterBuiltinDatabases(root);
    mode = GameMode_GetLeagueMode();
  }
  void TearDown() override { GameMode_SetLeagueMode(mode); }
  // The result starts as junk, payload 0xDEAD and tag 0xBEEF. When a test then sees an integer 0
  // after a miss, GetByName must have written it; a lookup that left the value alone would fail.
  UI_VALUE Get(const char16_t* path, int32_t* found) {
    UI_VALUE v = {0xDEAD, 0xBEEF};
    root->GetByName(&v, UiTest_Text(path), found);
    return v;
  }
  UIDB_GLOBAL* root = nullptr;
  int32_t mode = 0;
};

}  // namespace

TEST_F(UiDatabase, PathsResolveSegmentBySegmentFromTheRoot) {
  GameMode_SetLeagueMode(1);
  int32_t found = -1;
  UI_VALUE v = Get(u"GAMEMODE:FRANCHISE", &found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(v.tag, UI_TAG_INT);
  EXPECT_EQ(v.payload, 1u);
  GameMode_SetLeagueMode(3);
  v = Get(u"GAMEMODE:FRANCHISE", &found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(v.payload, 0u);

  struct CASE {
    const char16_t* path;
    int32_t found;
    uint32_t tag;
  } cases[] = {
      {u"GAMEMODE", 1, UI_TAG_DATABASE},    // the database itself
      {u"GAMEMODE:", 1, UI_TAG_DATABASE},   // a trailing colon leaves an empty rest
      {u"gamemode:franchise", 0, UI_TAG_INT},  // no case folding
      {u"GAMEMODE::FRANCHISE", 0, UI_TAG_INT},  // key 0 in the nested database
      {u"PLATFORM}WIN32DX", 1, UI_TAG_INT},  // '}' ends a segment too
      {u"NOSUCH:FRANCHISE", 0, UI_TAG_INT},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
    v = Get(c.path, &found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(v.tag, c.tag);
    if (!c.found) EXPECT_EQ(v.payload, 0u);
  }
  // The value still holds the last case, a miss, so it is an integer 0 and converts to no
  // database.
  EXPECT_EQ(UI_VALUE::ToDatabase(&v, nullptr), nullptr);
  v = Get(u"GAMEMODE", &found);
  EXPECT_EQ(UI_VALUE::ToDatabase(&v, nullptr), VelkoMenu_GetBuiltinDatabase(UIDB_KEY_GAMEMODE));
}

TEST_F(UiDatabase, ExpressionEntriesArePassedOverAndConversionsFollowThem) {
  KZUIDYNAMICDATABASE db;
  const UI_VALUE expression = UI_VALUE::Expression(UiTest_Text(u"GAMEMODE:NOT_CAREER"));
  ASSERT_EQ(db.SetValue(H("LINK"), &expression), 1);
  const UI_VALUE seven = UI_VALUE::Int(7);
  db.SetValue(H("SEVEN"), &seven);
  int32_t found = 0;
  UI_VALUE v = UI_VALUE::Empty();
  // The first segment names the expression: the second is looked up here.
  db.GetByName(&v, UiTest_Text(u"LINK:SEVEN"), &found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(v.payload, 7u);
  db.GetByName(&v, UiTest_Text(u"LINK"), &found);  // key 0 next: not found
  EXPECT_EQ(found, 0);

  GameMode_SetLeagueMode(1);
  EXPECT_EQ(UI_VALUE::ToInt(&expression, &db), 1) << "not in db, so through the root";
  UI_VALUE resolved;
  // With no database passed, the path can be found through the root alone. Mode 1 was set above,
  // so NOT_CAREER has an integer to give.
  ASSERT_EQ(UI_VALUE::Resolve(&expression, &resolved, nullptr), 1);
  EXPECT_EQ(resolved.tag, UI_TAG_INT);

  // An expression that resolves through itself stops at the nesting limit
  // and reads as none.
  const UI_VALUE self = UI_VALUE::Expression(UiTest_Text(u"SELF"));
  db.SetValue(H("SELF"), &self);
  EXPECT_EQ(UI_VALUE::ToInt(&self, &db), 0);
  EXPECT_EQ(UI_VALUE::Resolve(&self, &resolved, &db), 0);
}

TEST(UiValue, ConversionsFollowTheirTags) {
  UiTest_EnsureUiHeap();
  const UI_VALUE f = UI_VALUE::Float(-2.7f), i = UI_VALUE::Int(7);
  // The fraction is cut towards zero: -2.7 gives -2, where rounding down would give -3.
  EXPECT_EQ(UI_VALUE::ToInt(&f, nullptr), -2);
  EXPECT_EQ(UI_VALUE::ToFloat(&i, nullptr), 7.0f);
  const UI_VALUE s = UI_VALUE::String(UiTest_Text(u"PLAYER"));
  EXPECT_EQ(UI_VALUE::ToHash(&s, nullptr), H("PLAYER"));
  const UI_VALUE t = UI_VALUE::Text(UiTest_Text(u"x"));
  EXPECT_EQ(UI_VALUE::ToString(&t, nullptr), nullptr);
  EXPECT_EQ(UI_VALUE::ToInt(&s, nullptr), 0);
  UI_VALUE str = s;
  // A string can't be counted up: the call answers 0 and must leave the payload, here a text
  // pointer, untouched.
  EXPECT_EQ(UI_VALUE::Increment(&str), 0);
  EXPECT_EQ(str.payload, s.payload);
  UI_VALUE n = UI_VALUE::Float(1.5f);
  ASSERT_EQ(UI_VALUE::Decrement(&n), 1);
  EXPECT_EQ(n.FloatBits(), 0.5f);
  EXPECT_EQ(UI_VALUE_TYPE_INDEX[0], UI_TAG_FLOAT);
  EXPECT_EQ(UI_VALUE_TYPE_INDEX[6], UI_TAG_STRING);
}

TEST(UiDynamicDatabase, KeysStaySortedUnsignedAndArraysGrowAndShrinkByHalves) {
  UiTest_EnsureUiHeap();
  KZUIDYNAMICDATABASE db;
  const UI_VALUE one = UI_VALUE::Int(1);
  // The two keys differ in how they compare. Read as signed, 0x80000000 is negative and would come
  // first; read as unsigned it follows 0x7FFFFFFF. It is added first so that insertion order can't
  // pass for sorting.
  db.SetValue(0x80000000u, &one);
  db.SetValue(0x7FFFFFFFu, &one);
  EXPECT_EQ(db.KeyAt(0), 0x7FFFFFFFu);
  EXPECT_EQ(db.KeyAt(1), 0x80000000u);
  db.Clear();
  EXPECT_EQ(db.capacity, 0);

  // Capacity after each insert: 2 at the first key, doubled to 4 when the third no longer fits and
  // to 8 at the fifth.
  const int32_t grown[] = {2, 2, 4, 4, 8, 8, 8, 8};
  for (int32_t k = 0; k < 8; ++k) {
    db.SetValue(static_cast<uint32_t>(k + 1), &one);
    EXPECT_EQ(db.capacity, grown[k]) << k;
  }
  const UI_VALUE two = UI_VALUE::Int(2);
  db.SetValue(3, &two);
  EXPECT_EQ(db.Count(), 8) << "replacing keeps the count";
  // Down from 8: 4 at count 4, then 4 at 3, 2 and 1; freed at 0.
  const int32_t shrunk[] = {8, 8, 8, 4, 4, 4, 4, 0};
  for (int32_t k = 0; k < 8; ++k) {
    ASSERT_EQ(db.Remove(static_cast<uint32_t>(k + 1)), 1);
    EXPECT_EQ(db.capacity, shrunk[k]) << "count " << db.Count();
  }
  EXPECT_FALSE(db.entries);
  EXPECT_EQ(db.Remove(1), 0);
}

TEST(UiDynamicDatabase, MatchesAMapOverRandomOperations) {
  UiTest_EnsureUiHeap();
  KZUIDYNAMICDATABASE db;
  std::map<uint32_t, uint32_t> model;
  // The fixed seed repeats the same operations on each run, so a failure can be reproduced.
  std::mt19937 random(181);
  for (int32_t op = 0; op < 5000; ++op) {
    // A small key range so that sets, replaces and removes all happen.
    const uint32_t key = random() % 64 * 0x04000001u;
    const uint32_t what = random() % 4;
    if (what < 2) {
      const UI_VALUE v = UI_VALUE::Int(static_cast<int32_t>(random()));
      ASSERT_EQ(db.SetValue(key, &v), 1);
      model[key] = v.payload;
    } else if (what == 2) {
      ASSERT_EQ(db.Remove(key), model.erase(key) ? 1 : 0);
    } else if (random() % 50 == 0) {
      db.Clear();
      model.clear();
    }
    ASSERT_EQ(db.Count(), static_cast<int32_t>(model.size()));
    UI_VALUE v = UI_VALUE::Empty();
    const auto it = model.find(key);
    // The key just worked on is read back after each operation, so a wrong insert, replace or
    // removal shows at once and not at the final walk.
    ASSERT_EQ(db.Lookup(key, &v), it != model.end() ? 1 : 0);
    if (it != model.end()) ASSERT_EQ(v.payload, it->second);
  }
  int32_t i = 0;
  // The map walks its keys in ascending unsigned order, which is the order the database must give
  // by index.
  for (const auto& [key, value] : model) {
    ASSERT_EQ(db.KeyAt(i), key);
    UI_VALUE v;
    db.ValueAt(&v, i++);
    ASSERT_EQ(v.payload, value);
  }
  // The array may be at most twice as long as the count, with a floor of 4: 5 entries allow 10,
  // while 1 entry or none allows 4.
  EXPECT_LE(db.capacity, 2 * (db.Count() < 2 ? 2 : db.Count()));
}

TEST_F(UiDatabase, BuiltInDatabasesEnumerateInTheirTableOrder) {
  KZUIDATABASE* game_mode = VelkoMenu_GetBuiltinDatabase(UIDB_KEY_GAMEMODE);
  ASSERT_EQ(game_mode->Count(), 8);
  EXPECT_EQ(game_mode->KeyAt(0), H("FRANCHISE"));
  EXPECT_EQ(game_mode->KeyAt(4), H("NOT_CAREER"));
  KZUIDATABASE* overlays = VelkoMenu_GetBuiltinDatabase(UIDB_KEY_OVERLAYS);
  ASSERT_EQ(overlays->Count(), 5);
  // Preset to a hash of 5, so that the integer 0 expected below has to come from ValueAt.
  UI_VALUE v = {5, UI_TAG_HASH};
  overlays->ValueAt(&v, 4);
  EXPECT_EQ(v.tag, UI_TAG_INT);
  EXPECT_EQ(v.payload, 0u);
  EXPECT_EQ(overlays->Lookup(0xA4F0A6D2u, &v), 0);
  const UI_VALUE one = UI_VALUE::Int(1);
  EXPECT_EQ(game_mode->SetValue(1, &one), 0) << "static databases refuse writes";
  EXPECT_EQ(game_mode->Clear(), 0);
  // The root's first two keys stand in ascending order, whereas a built-in database keeps the
  // order of its table.
  EXPECT_EQ(root->KeyAt(0) < root->KeyAt(1), true);
  int32_t value = -1;
  ASSERT_EQ(KZUIDATABASE::GetInt(VelkoMenu_GetBuiltinDatabase(UIDB_KEY_PLATFORM), H("WIN32DX"), &value), 1);
  EXPECT_EQ(value, 1);
}

}  // namespace ui_database_test

// The highlight material as the rules read it, over a replay double: the
// reel and its clip cursors, the clips, the entry list and its entries,
// the package views, ratings and per-subject tests, with no reel, a
// three-clip reel and packages that qualify for some subjects.
#include <gtest/gtest.h>

#include <cstdint>

#include "script/bind/enum_constants.h"
#include "script/bind/highlight_types.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"

namespace highlight_types_test {

// No member has a default here, so Read starts it from zeros; a read that fails then leaves ok at
// 0.
struct READ {
  int32_t ok;
  SCRIPT_VALUE out;
};
// What the number means depends on the type: a clip index for the reel types, an entry index for
// the entries, a package number for the package types. The v2 flag sends the read through registry
// B.
READ Read(uint32_t type, uint32_t field, float number = 0.0f, bool v2 = false) {
  SCRIPT_VALUE object{};
  object.type = type;
  Script_PutValueNumber(&object, 0, number);
  READ r{0, {}};
  r.ok = v2 ? Script_CallMemberFieldB(nullptr, field, &object, 0, &r.out)
            : Script_CallMemberField(nullptr, field, &object, 0, &r.out);
  return r;
}
float N(const READ& r) { return Script_GetValueNumber(&r.out); }

// The double: a reel of `clips` clips on clip `current`; packages 5 (any
// player subject of record `star`) and 9 (the team record `club`).
struct REPLAY_DOUBLE {
  // The hooks are captureless lambdas, so the state they share has to be static. A test steers the
  // double by setting clips, and reads back rating_asked and tests to see what the fields asked
  // for.
  static inline int32_t clips = 0, current = 0, rating_asked = 0;
  static inline const TEAMDATA* club = nullptr;
  static inline const PLAYERDATA* star = nullptr;
  static inline int32_t tests = 0;
  static SCRIPT_HIGHLIGHT_SERVICES Services() {
    SCRIPT_HIGHLIGHT_SERVICES s{};
    s.Replay_IsReelPlaying = [] { return clips > 0 ? 1 : 0; };
    s.Replay_IsReelInPhase6 = [] { return 0; };
    s.Replay_GetReelClipCount = [] { return clips; };
    s.Replay_GetCurrentClipIndex = [] { return clips > 0 ? current : -1; };
    // The outputs are written only when there is a reel, so a caller must check the return first.
    // The cursor's field 4 is the second output minus the first, 5.5 - 2.0 = 3.5; fields 6 and 7
    // read 2.0 and 3.0 as they are.
    s.reel_timing = [](float* a, float* b, float* t, float* v) {
      if (!clips) return 0;
      *a = 2.0f, *b = 5.5f, *t = 3.0f, *v = 1.0f;
      return 1;
    };
    // The handle is only an address inside the reel's bounds and null outside them. The double
    // never reads through it, and the validity hook just tests it for null.
    s.Replay_GetReelClip = [](int32_t i) -> const void* { return i >= 0 && i < clips ? &clips : nullptr; };
    s.Replay_IsClipValid = [](const void* c) { return c ? 1 : 0; };
    s.Replay_GetClipKind = [](const void*) { return 7; };
    s.Replay_GetClipParticipant = [](const void*, int32_t k) { return 100 + k; };
    // Type field k asks for descriptor field k - 4, so field 6 asks for 2 and reads 20 on entry 0.
    // Off the list, descriptor fields 0, 1 and 4 give 0 and the rest -1.
    s.Replay_GetEntryField = [](int32_t i, int32_t f) { return i == 0 ? f * 10 : (f == 0 || f == 1 || f == 4 ? 0 : -1); };
    s.Replay_IsHighlightPackageAvailable = [](int32_t p) { return p == 5 || p == 9 ? 1 : 0; };
    // Package 5 rates half a point per clip after the first: 1 clip gives 0 and 18 give 8.5. Every
    // other package gives -1, which the rating fields treat as no value.
    s.Replay_GetHighlightPackageRating = [](int32_t p, int32_t n) {
      rating_asked = n;
      return p == 5 ? static_cast<float>(n) * 0.5f - 0.5f : -1.0f;
    };
    // The null checks matter: star and club start out null, and without them a subject naming
    // nobody would match.
    s.Replay_TestHighlightPackage = [](const TEAMDATA* t, const PLAYERDATA* p, const PLAYERDATA*, int32_t n) {
      ++tests;
      return (n == 5 && p && p == star) || (n == 9 && t && t == club) ? 1 : 0;
    };
    return s;
  }
};

class HighlightTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the subject services because the last test replaces them; TearDown puts them back even
    // if that test stops early.
    kept_ = Script_GetSubjectServices();
    const SCRIPT_HIGHLIGHT_SERVICES s = REPLAY_DOUBLE::Services();
    ScriptBind_SetHighlightServices(&s);
    // The double's state is static and survives between tests, so each one starts again with no
    // reel.
    REPLAY_DOUBLE::clips = 0, REPLAY_DOUBLE::current = 0, REPLAY_DOUBLE::tests = 0;
  }
  void TearDown() override {
    ScriptBind_SetHighlightServices(nullptr);
    Script_SetSubjectServices(&kept_);
  }
  SCRIPT_SUBJECT_SERVICES kept_;
};

TEST_F(HighlightTypes, WithoutAReelItsFieldsAreFalseOrZeroAndTheCursorsMissing) {
  for (uint32_t field = 0; field <= 5; ++field) {
    const READ r = Read(SCRIPT_HIGHLIGHT_REEL, field);
    EXPECT_EQ(r.ok, 1) << field;
    EXPECT_EQ(N(r), 0.0f) << field;
  }
  // Field 8 does have a value without a reel: a cursor holding -1. What is missing is everything
  // read from a cursor, as the loops below show.
  const READ cursor = Read(SCRIPT_HIGHLIGHT_REEL, 8);
  EXPECT_EQ(cursor.ok, 1);
  EXPECT_EQ(N(cursor), -1.0f);
  EXPECT_EQ(cursor.out.type, SCRIPT_REEL_CLIP_CURSOR);
  for (uint32_t field = 0; field <= 8; ++field) EXPECT_EQ(Read(SCRIPT_REEL_CLIP_CURSOR, field).ok, 0) << field;
  for (uint32_t field = 0; field <= 3; ++field) EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_ENTRY_CURSOR, field).ok, 0) << field;
  // The empty table: the same answers.
  ScriptBind_SetHighlightServices(nullptr);
  // With no services there is no hook to answer -1, yet the field still does.
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_REEL, 8)), -1.0f);
  EXPECT_EQ(Read(SCRIPT_REEL_CLIP, 1, 0.0f).ok, 0);
}

TEST_F(HighlightTypes, TheNextClipOfBothIndexTypesStopsAtTheLastClipOfAFiveClipReel) {
  REPLAY_DOUBLE::clips = 5;
  // The index is cut to a whole number before the step, so 3.9 counts as clip 3 and its next is 4.
  // Clip 4 is the last of five and has no next, nor has an index beyond it. The next column is not
  // compared where ok is 0.
  const struct {
    float index;
    int32_t ok;
    float next;
  } cases[] = {{0.0f, 1, 1.0f}, {3.0f, 1, 4.0f}, {3.9f, 1, 4.0f}, {4.0f, 0, 0.0f}, {9.0f, 0, 0.0f}};
  for (uint32_t type : {SCRIPT_HIGHLIGHT_ENTRY_CURSOR, SCRIPT_REEL_CLIP_CURSOR})
    for (const auto& k : cases) {
      const READ r = Read(type, 3, k.index);
      EXPECT_EQ(r.ok, k.ok) << type << " " << k.index;
      if (k.ok) EXPECT_EQ(N(r), k.next) << type << " " << k.index;
    }
  REPLAY_DOUBLE::clips = 0;
  EXPECT_EQ(Read(SCRIPT_REEL_CLIP_CURSOR, 3, 0.0f).ok, 0) << "no reel";
}

TEST_F(HighlightTypes, TheCursorsWalkAThreeClipReelWithinItsBounds) {
  REPLAY_DOUBLE::clips = 3;
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_REEL, 4)), 3.0f);
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_REEL, 0)), 1.0f);
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_REEL, 1)), 1.0f) << "current and not in phase 6";
  // From the current clip, next until the last.
  READ r = Read(SCRIPT_HIGHLIGHT_REEL, 8);
  ASSERT_EQ(r.ok, 1);
  int32_t walked = 0;
  float index = N(r);
  // The walk ends only when a next clip is missing, so if field 3 stopped checking its bound this
  // loop would not end. From clip 0 it takes two steps and rests on 2.
  for (;;) {
    const READ next = Read(SCRIPT_REEL_CLIP_CURSOR, 3, index);
    if (!next.ok) break;
    EXPECT_EQ(N(next), index + 1.0f);
    index = N(next);
    ++walked;
  }
  EXPECT_EQ(walked, 2);
  EXPECT_EQ(index, 2.0f) << "the walk stops after clip 2";
  EXPECT_EQ(Read(SCRIPT_REEL_CLIP_CURSOR, 2, 0.0f).ok, 0) << "no clip before the first";
  // Field 2 steps back as field 3 steps forward, and it has no value at index 0.
  EXPECT_EQ(N(Read(SCRIPT_REEL_CLIP_CURSOR, 2, 2.0f)), 1.0f);
  EXPECT_EQ(N(Read(SCRIPT_REEL_CLIP_CURSOR, 1, 2.0f)), 0.0f);
  const READ clip = Read(SCRIPT_REEL_CLIP_CURSOR, 0, 1.0f);
  EXPECT_EQ(clip.out.type, SCRIPT_REEL_CLIP);
  // The timing fields read the reel, not the cursor's clip.
  EXPECT_EQ(N(Read(SCRIPT_REEL_CLIP_CURSOR, 4, 1.0f)), 3.5f);
  EXPECT_EQ(N(Read(SCRIPT_REEL_CLIP_CURSOR, 6, 0.0f)), 2.0f);
  EXPECT_EQ(N(Read(SCRIPT_REEL_CLIP_CURSOR, 7, 0.0f)), 3.0f);
  // The clip's kind and first two participants; none past the clips.
  EXPECT_EQ(N(Read(SCRIPT_REEL_CLIP, 1, 2.0f)), 7.0f);
  // Field 4 asks for participant 1, the second, and the double answers 100 + 1.
  EXPECT_EQ(N(Read(SCRIPT_REEL_CLIP, 4, 2.0f)), 101.0f);
  // With three clips, index 3 is one past the end. It has no value, and neither has a negative
  // index.
  EXPECT_EQ(Read(SCRIPT_REEL_CLIP, 1, 3.0f).ok, 0);
  EXPECT_EQ(Read(SCRIPT_REEL_CLIP, 3, -1.0f).ok, 0);
  EXPECT_EQ(Read(SCRIPT_REEL_CLIP, 2, 1.0f).out.type, SCRIPT_REEL_CLIP_FLAGS);
  // The entry cursor is bounded by the reel too.
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_ENTRY_CURSOR, 0, 1.0f).out.type, SCRIPT_HIGHLIGHT_ENTRY);
  // Index 2 is the reel's last clip, so the entry cursor has no next either.
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_ENTRY_CURSOR, 3, 2.0f).ok, 0);
}

TEST_F(HighlightTypes, EntriesPackagesAndRatings) {
  // Entry 0's descriptor fields pass through; an index past the list reads
  // 0 for fields 4, 5 and 8 and -1 for 6, 7, 9 and 10.
  const struct {
    uint32_t field;
    float first, outside;
  } entries[] = {{4, 0, 0}, {5, 10, 0}, {6, 20, -1}, {7, 30, -1}, {8, 40, 0}, {9, 50, -1}, {10, 60, -1}};
  for (const auto& e : entries) {
    EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_ENTRY, e.field, 0.0f)), e.first) << e.field;
    EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_ENTRY, e.field, 4.0f)), e.outside) << e.field;
  }
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_ENTRY, 11, 4.0f).ok, 0);
  // Ratings: field k measures k + 1 clips; a negative rating is missing, 0 a value.
  READ r = Read(SCRIPT_HIGHLIGHT_PACKAGE_RATINGS, 17, 5.0f);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(REPLAY_DOUBLE::rating_asked, 18);
  EXPECT_EQ(N(r), 8.5f);
  r = Read(SCRIPT_HIGHLIGHT_PACKAGE_RATINGS, 0, 5.0f);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(REPLAY_DOUBLE::rating_asked, 1);
  EXPECT_EQ(N(r), 0.0f);
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_PACKAGE_RATINGS, 3, 6.0f).ok, 0);
  // The package id's views and cast; availability; numbers past the table.
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_PACKAGE_ID, 0, 5.0f).out.type, SCRIPT_HIGHLIGHT_PACKAGE_TESTS);
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_PACKAGE_ID, 4, 5.0f).out.type, SCRIPT_HIGHLIGHT_PACKAGE_RATINGS);
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_PACKAGE_TESTS, 0, 9.0f)), 1.0f);
  // Past the package table the availability field reads 0, while a rating there has no value at
  // all.
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_PACKAGE_TESTS, 0, 86.0f)), 0.0f);
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_PACKAGE_TESTS, 2, 5.0f).out.type, SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST);
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_PACKAGE_RATINGS, 0, 90.0f).ok, 0);
}

TEST_F(HighlightTypes, EachSubjectFieldTestsThePackageForWhatTheSubjectNamesNow) {
  // Only the addresses of these two count. The double compares them with what it is given and
  // never reads a player or team through them.
  static int star_record = 0, club_record = 0;
  REPLAY_DOUBLE::star = reinterpret_cast<const PLAYERDATA*>(&star_record);
  REPLAY_DOUBLE::club = reinterpret_cast<const TEAMDATA*>(&club_record);
  // Starts from the kept services and replaces two hooks, so the others stay as they were.
  SCRIPT_SUBJECT_SERVICES s = kept_;
  // Object subject 1102 (field 1101) and 1308 (V2 field 1128) name the
  // star; team subject 1261 (field 99) the club.
  s.Overlay_GetSubjectObject = [](int32_t id) -> void* { return id == 1102 || id == 1308 ? &star_record : nullptr; };
  s.Overlay_GetSubjectValue = [](int32_t id) -> void* { return id == 1261 ? &club_record : nullptr; };
  Script_SetSubjectServices(&s);
  // A package qualifies only through its own sort of subject: package 5 answers 1 for the star but
  // 0 for the club, and package 9 does the reverse. Field 0 and field 98 name nobody here and read
  // 0. A failed test is still a value, so ok is 1 in every row.
  const struct {
    uint32_t type, field;
    float package;
    bool v2;
    float answer;
  } cases[] = {
      {SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, 1101, 5, false, 1}, {SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, 0, 5, false, 0},
      {SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, 1101, 0, false, 0}, {SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, 1101, 9, false, 0},
      {SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, 1128, 5, true, 1},  {SCRIPT_HIGHLIGHT_PACKAGE_TEAM_TEST, 99, 9, false, 1},
      {SCRIPT_HIGHLIGHT_PACKAGE_TEAM_TEST, 98, 9, false, 0},     {SCRIPT_HIGHLIGHT_PACKAGE_TEAM_TEST, 99, 5, false, 0},
  };
  for (const auto& c : cases) {
    // V2 numbers its types differently, so the type is mapped before registry B is asked.
    const READ r = Read(c.v2 ? Script_MapTypeToV2(c.type) : c.type, c.field, c.package, c.v2);
    EXPECT_EQ(r.ok, 1) << c.type << " " << c.field;
    EXPECT_EQ(N(r), c.answer) << c.type << " " << c.field << " " << c.package;
  }
  // Fields count from 0, so V1's last one is 1127; field 1128 exists in V2 alone.
  EXPECT_EQ(Read(SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, 1128, 5).ok, 0) << "V1 has 1128 fields";
  // Every read asks anew; a number past the table asks nothing.
  const int32_t before = REPLAY_DOUBLE::tests;
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, 1101, 5)), 1.0f);
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, 1101, 5)), 1.0f);
  EXPECT_EQ(REPLAY_DOUBLE::tests, before + 2);
  EXPECT_EQ(N(Read(SCRIPT_HIGHLIGHT_PACKAGE_TEAM_TEST, 99, 200)), 0.0f);
  EXPECT_EQ(REPLAY_DOUBLE::tests, before + 2);
}

}  // namespace highlight_types_test

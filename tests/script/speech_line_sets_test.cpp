// Speech lines as the rules name them: each set's fields attach their
// line ids in the database's order (both registries), a line reference
// keeps its subject and its unconverted id, and the line types ask the
// speech banks (a double here): the loading lines ask the match's lookups
// in a match and the loading screens' outside; a null subject fails.
#include <gtest/gtest.h>

#include <cstdint>

#include "script/bind/script_value.h"
#include "script/bind/speech_line_sets.h"
#include "script/runtime/script_dispatch.h"

namespace speech_line_sets_test {

// Two steps are covered: a field of a line set turns a subject into a line reference, and a field
// of that reference asks the speech banks about the line. The subject travels in slot 0 of the
// value and the line id in slot 1, in both directions. The first test needs no services, while the
// second installs doubles that note in BANKS which bank was asked. That state carries over from
// one read to the next, so the order of the reads matters.
struct READ {
  int32_t ok;
  SCRIPT_VALUE out;
};
// The type is used as given, so a caller that sets v2 must map it with Script_MapTypeToV2 first.
// The line id matters for the line types; the sets are read with 0.
READ Read(uint32_t type, uint32_t field, const void* subject, uint32_t line = 0, bool v2 = false) {
  SCRIPT_VALUE object{};
  object.type = type;
  Script_PutValueObject(&object, 0, subject);
  Script_PutValueWord(&object, 1, line);
  READ r{0, {}};
  r.ok = v2 ? Script_CallMemberFieldB(nullptr, field, &object, 0, &r.out)
            : Script_CallMemberField(nullptr, field, &object, 0, &r.out);
  return r;
}

TEST(SpeechLineSets, FieldsAttachTheirLinesInTheDatabasesOrder) {
  // Only the address of this variable is compared; it stands for a subject and holds no team data.
  static int team = 0;
  const struct {
    uint32_t set, field;
    bool v2;
    uint32_t line, line_type;
  } cases[] = {
      {TEAM_COMMENTARY_LINES, 50, false, 43053, TEAM_COMMENTARY_LINE},
      {TEAM_COMMENTARY_LINES, 51, false, 10001, TEAM_COMMENTARY_LINE},
      {TEAM_COMMENTARY_LINES, 908, false, 60399, TEAM_COMMENTARY_LINE},
      {TEAM_COMMENTARY_LINES, 36, false, 43010, TEAM_COMMENTARY_LINE},
      {TEAM_TAKE_LINES, 0, false, 60000, TEAM_TAKE_LINE},
      {TEAM_TAKE_LINES, 177, false, 60372, TEAM_TAKE_LINE},
      {TEAM_LOADING_LINES, 19, false, 43010, TEAM_LOADING_LINE},
      {TEAM_LOADING_LINES, 35, false, 44036, TEAM_LOADING_LINE},
      {TEAM_LOADING_LINES, 36, false, 43000, TEAM_LOADING_LINE},
      {TEAM_LOADING_LINES, 82, false, 44035, TEAM_LOADING_LINE},
      {PLAYER_COMMENTARY_LINES, 70, false, 59000, PLAYER_COMMENTARY_LINE},
      {PLAYER_COMMENTARY_LINES, 71, false, 10001, PLAYER_COMMENTARY_LINE},
      {PLAYER_COMMENTARY_LINES, 262, false, 60000, PLAYER_COMMENTARY_LINE},
      {PLAYER_COMMENTARY_LINES, 468, false, 60378, PLAYER_COMMENTARY_LINE},
      {PLAYER_COMMENTARY_LINES, 262, true, 59010, PLAYER_COMMENTARY_LINE},
      {PLAYER_COMMENTARY_LINES, 265, true, 60000, PLAYER_COMMENTARY_LINE},
      {PLAYER_COMMENTARY_LINES, 471, true, 60378, PLAYER_COMMENTARY_LINE},
      {PLAYER_TAKE_LINES, 0, false, 35155, PLAYER_TAKE_LINE},
      {PLAYER_TAKE_LINES, 1, false, 60000, PLAYER_TAKE_LINE},
      {PLAYER_TAKE_LINES, 195, false, 60378, PLAYER_TAKE_LINE},
      {PLAYER_LOADING_LINES, 0, false, 15055, PLAYER_LOADING_LINE},
      {PLAYER_LOADING_LINES, 153, false, 44392, PLAYER_LOADING_LINE},
      {COACH_COMMENTARY_LINES, 0, false, 29900, COACH_COMMENTARY_LINE},
      {COACH_COMMENTARY_LINES, 62, false, 60248, COACH_COMMENTARY_LINE},
  };
  for (const auto& c : cases) {
    const uint32_t set = c.v2 ? Script_MapTypeToV2(c.set) : c.set;
    const READ r = Read(set, c.field, &team, 0, c.v2);
    EXPECT_EQ(r.ok, 1) << c.set << " " << c.field;
    EXPECT_EQ(Script_GetValueWord(&r.out, 1), c.line) << c.set << " " << c.field;
    EXPECT_EQ(Script_GetValueObject(&r.out, 0), &team);
    EXPECT_EQ(r.out.type, c.v2 ? Script_MapTypeToV2(c.line_type) : c.line_type);
  }
  // The last field of each set and nothing past it.
  const struct {
    uint32_t set, count;
  } sizes[] = {{TEAM_COMMENTARY_LINES, 909}, {TEAM_TAKE_LINES, 178},   {TEAM_LOADING_LINES, 83},
               {PLAYER_COMMENTARY_LINES, 469}, {PLAYER_TAKE_LINES, 196}, {PLAYER_LOADING_LINES, 154},
               {COACH_COMMENTARY_LINES, 63}};
  // Each count is tried from both sides: with 909 fields, 908 must succeed and 909 must fail.
  for (const auto& z : sizes) {
    EXPECT_EQ(Read(z.set, z.count - 1, &team).ok, 1) << z.set;
    EXPECT_EQ(Read(z.set, z.count, &team).ok, 0) << z.set;
  }
  // The second registry has three more player commentary fields than the first, 472 against 469,
  // so 471 is its last.
  EXPECT_EQ(Read(Script_MapTypeToV2(PLAYER_COMMENTARY_LINES), 472, &team, 0, true).ok, 0);
  // A null subject still makes a reference.
  const READ none = Read(TEAM_TAKE_LINES, 3, nullptr);
  EXPECT_EQ(none.ok, 1);
  EXPECT_EQ(Script_GetValueObject(&none.out, 0), nullptr);
}

// The doubles are lambdas without captures, so they leave what they saw in static members. A
// slot_asked of -1 means that no slot was asked, and lookup matters only for its address.
struct BANKS {
  static inline int32_t slot_asked = -1, lookup_asked = 0, in_match = 0, picks = 0;
  static inline int lookup = 0;
};

TEST(SpeechLineSets, TheLineTypesAskTheBanksForTheSubject) {
  static int player = 0, team = 0;
  SCRIPT_LINE_SERVICES s{};
  s.Audio_HasPlayerLine = [](int32_t slot, int32_t line, const void*) {
    BANKS::slot_asked = slot;
    // Only 60001 is known, so 60001 and 60002 give both possible answers for the same player.
    return line == 60001 ? 1 : 0;
  };
  s.Audio_HasTeamLine = [](int32_t slot, int32_t, const void*) {
    BANKS::slot_asked = slot;
    return 1;
  };
  s.Audio_HasCoachLine = [](int32_t slot, int32_t, const void*) {
    BANKS::slot_asked = slot;
    return 0;
  };
  s.Audio_HasPlayerLineInLookup = [](void* lookup, int32_t, const void*) {
    // This notes whether the pointer handed out by the loading lookup getter is the one that
    // arrives here.
    BANKS::lookup_asked = lookup == &BANKS::lookup;
    return 1;
  };
  s.FrontEndPage_GetLoadingPlayerSpeechLookup = []() -> void* { return &BANKS::lookup; };
  // The answer -1 stands for no take. Counting the calls shows how many attempts a field makes
  // before it gives up.
  s.Audio_PickLineTake = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t*) {
    ++BANKS::picks;
    return -1;
  };
  ScriptBind_SetLineServices(&s);
  const SCRIPT_GAME_SERVICES kept = Script_GetGameServices();
  // Starting from a copy of the current services changes active_match alone, and kept can be put
  // back unchanged at the end.
  SCRIPT_GAME_SERVICES g = kept;
  g.active_match = [] { return BANKS::in_match; };
  Script_SetGameServices(&g);

  READ r = Read(PLAYER_COMMENTARY_LINE, 0, &player, 60001);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(Script_GetValueNumber(&r.out), 1.0f);
  EXPECT_EQ(BANKS::slot_asked, 1);
  r = Read(PLAYER_COMMENTARY_LINE, 0, &player, 60002);
  // An unknown line is an answer of 0, not a failed call; the coach read below likewise succeeds
  // although its bank says no.
  EXPECT_EQ(Script_GetValueNumber(&r.out), 0.0f);
  // The set fields accept a null subject and build a reference from it; the failure comes only
  // here, when the reference is asked.
  EXPECT_EQ(Read(PLAYER_COMMENTARY_LINE, 0, nullptr, 60001).ok, 0) << "a null subject fails";
  Read(TEAM_COMMENTARY_LINE, 0, &team, 43010);
  EXPECT_EQ(BANKS::slot_asked, 2);
  r = Read(COACH_COMMENTARY_LINE, 0, &team, 29900);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(BANKS::slot_asked, 3);
  // Loading lines: the loading screen's lookup outside a match, slots 8
  // and 9 in one.
  BANKS::slot_asked = -1;
  r = Read(PLAYER_LOADING_LINE, 0, &player, 15055);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(BANKS::lookup_asked, 1);
  EXPECT_EQ(BANKS::slot_asked, -1);
  // The installed lambda reads this variable at each call, so the match begins without installing
  // the services again.
  BANKS::in_match = 1;
  Read(PLAYER_LOADING_LINE, 0, &player, 15055);
  EXPECT_EQ(BANKS::slot_asked, 8);
  Read(TEAM_LOADING_LINE, 0, &team, 43010);
  EXPECT_EQ(BANKS::slot_asked, 9);
  // Without takes both take fields answer 0; the player tries p then n.
  for (uint32_t field : {0u, 1u}) {
    r = Read(PLAYER_TAKE_LINE, field, &player, 60000);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(Script_GetValueNumber(&r.out), 0.0f);
  }
  // Two fields with two attempts each make 4 picks. The check stands before the null team read, so
  // that read cannot affect the count.
  EXPECT_EQ(BANKS::picks, 4);
  EXPECT_EQ(Read(TEAM_TAKE_LINE, 1, nullptr, 60000).ok, 0);
  // The checks above are EXPECTs, which do not leave the test, so a failed one still gets here and
  // later tests do not inherit the doubles.
  Script_SetGameServices(&kept);
  ScriptBind_SetLineServices(nullptr);
}

}  // namespace speech_line_sets_test

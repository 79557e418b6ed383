// The rules' variables in the program's own game (tools/app/kzmatch_game.h)
// on the built data set: the match's presentation start puts every
// variable back to its initial value and each match frame advances the
// timers by its step; the default presentation-audio rules count the
// game's possession changes and mark its timeouts; the per-player and
// per-team records follow the places of the match's roster teams.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/small_accessors.h"
#include "league/roster/roster_lookup.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/replay/director_events.h"
#include "presentation/teaser/teaser.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/natives/native_call.h"
#include "script/runtime/script_dispatch.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace script_variables_game_test {

template <class... A>
void Row(uint32_t row, A... args) {
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, &rows);
  reinterpret_cast<void (*)(A...)>(table[row].native)(args...);
}

// The n-th (from 0) listed player of a roster team, null past the list.
PLAYERDATA* Listed(const TEAMDATA* team, int32_t n) {
  PLAYERDATA* p = RosterRecord_GetFirstPlayer(team);
  for (int32_t i = 0; p && i < n; ++i) p = RosterRecord_GetNextPlayer(team, p);
  return p;
}

// Presentation subjects as the test names them: 1 and 2 the first listed
// players of home and away, 3 and 4 the two teams.
void* SubjectObject(int32_t id) {
  if (id == 1) return Listed(GameMode_GetHomeTeam(), 0);
  if (id == 2) return Listed(GameMode_GetAwayTeam(), 0);
  return nullptr;
}
void* SubjectValue(int32_t id) {
  if (id == 3) return GameMode_GetHomeTeam();
  if (id == 4) return GameMode_GetAwayTeam();
  return nullptr;
}

struct WATCH {
  int64_t checked_at = 60;
  bool checked = false;
  // Frames under the pregame teaser's screen: the match screen is covered,
  // so no match frame (and no timer) runs in them.
  int64_t teaser_frames = 0;
  // Frames a break held for a commentary line: the match frame pauses
  // whole in them.
  int64_t paused_frames = 0;
  float timer_at_start = 0.0f, word50_at_start = 0.0f;
  float timer_gain = 0.0f, word50_gain = 0.0f;
  uint32_t words51_52 = 0;
  // The possession changes: every change of the offence after the game's
  // opening possession (the offence of its first frame of live play).
  bool opened = false;
  const void* offence = nullptr;
  int32_t changes = 0;
  // Each period's start posts a change of possession to its offence too.
  int32_t period_starts = 0;
  bool listening = false;
  // The changes of possession posted to the rules (the counting rule's
  // event), at the changes above and at period starts.
  int32_t posted_changes = 0;
  DIRECTOR_EVENT_LISTENER listener{[](int32_t, const DIRECTOR_EVENT* node) {
                                     if (node->id == DIRECTOR_EVENT_QUARTER_START) ++watching->period_starts;
                                     if (node->id == DIRECTOR_EVENT_CHANGE_OF_POSSESSION) ++watching->posted_changes;
                                   },
                                   nullptr};
  static inline WATCH* watching = nullptr;

  static float Word(int32_t record, int32_t w) { return std::bit_cast<float>(Script_GetPlayerVars(record)->words[w]); }
  static void OnFrame(int64_t frame, void* context) {
    WATCH* self = static_cast<WATCH*>(context);
    const RULES_STATE* r = Rules_GetState();
    if (!self->listening) {
      self->listening = true;
      watching = self;
      Presentation_AddDirectorEventListener(&self->listener);
    }
    if (!self->opened && GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
      self->opened = true;
      self->offence = r->offence;
    } else if (self->opened && r->offence && r->offence != self->offence) {
      self->offence = r->offence;
      ++self->changes;
    }
    self->paused_frames += Main_WasMatchPausedForSpeech();
    if (Presentation_IsTeaserActive()) {
      ++self->teaser_frames;
      if (frame >= self->checked_at && !self->checked) self->checked_at = frame + 1;
    }
    if (frame == self->checked_at) {
      self->timer_at_start = Script_GetGlobalFloat(2);
      self->word50_at_start = Word(5, 50);
    }
    if (frame == self->checked_at + 60) {
      self->timer_gain = Script_GetGlobalFloat(2) - self->timer_at_start;
      self->word50_gain = Word(5, 50) - self->word50_at_start;
      self->words51_52 = Script_GetPlayerVars(5)->words[51] ^ Script_GetPlayerVars(23)->words[52];
      self->checked = true;
    }
  }
};

// The match's calls into the variables, by name.
int32_t g_begins = 0;
int64_t g_updates = 0;
void Trace(const char* name) {
  const std::string s = name;
  g_begins += s.rfind("Overlay_BeginMatchPresentation", 0) == 0;
  g_updates += s.rfind("Overlay_UpdateMatchPresentation", 0) == 0;
}

class SCRIPT_VARIABLES_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(SCRIPT_VARIABLES_GAME, TheDefaultRulesCountTheGamesPossessionChangesAndTheFramesAdvanceTheTimers) {
  // Events an earlier game left queued are not this game's.
  ScriptBind_DiscardEventQueue();
  Script_SetGlobalNumber(40, 999);  // the match start puts it back to 0
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  g_begins = 0;
  g_updates = 0;
  Match_SetTrace(&Trace);
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  Match_SetTrace(nullptr);
  EXPECT_EQ(g_begins, 1) << "the match's presentation starts once";
  EXPECT_GE(g_updates, result.frames - 1 - watch.teaser_frames - watch.paused_frames)
      << "and every match frame advances the timers";
  EXPECT_GT(watch.teaser_frames, 0) << "the teaser played first";
  std::printf("[ game ] %d possession changes, %d period starts, %d posted changes, counter 40 %d\n", watch.changes,
              watch.period_starts, watch.posted_changes, Script_GetGlobalInt(40));
  EXPECT_GT(watch.changes, 10);
  EXPECT_GE(watch.period_starts, 4);
  EXPECT_GE(watch.posted_changes, watch.changes) << "every change of the offence is posted";
  EXPECT_EQ(Script_GetGlobalInt(40), watch.posted_changes) << "the rule counts every posted change";
  // Sixty match frames: the per-player timer grew by the steps timer 2
  // (from the same 9999.0) grew by; the other two floats stood.
  ASSERT_TRUE(watch.checked);
  EXPECT_GT(watch.timer_gain, 0.5f);
  EXPECT_EQ(watch.word50_gain, watch.timer_gain);
  EXPECT_EQ(watch.words51_52, std::bit_cast<uint32_t>(9999.0f) ^ std::bit_cast<uint32_t>(9999.0f));
}

TEST_F(SCRIPT_VARIABLES_GAME, PlayerAndTeamRecordsFollowTheRosterTeamsPlaces) {
  const SCRIPT_SUBJECT_SERVICES kept = Script_GetSubjectServices();
  SCRIPT_SUBJECT_SERVICES subjects = kept;
  subjects.Overlay_GetSubjectObject = &SubjectObject;
  subjects.Overlay_GetSubjectValue = &SubjectValue;
  Script_SetSubjectServices(&subjects);

  static int32_t results[16];
  static bool done;
  done = false;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  options.frame = [](int64_t frame, void*) {
    if (frame != 30) return;
    const TEAMDATA* home = GameMode_GetHomeTeam();
    const TEAMDATA* away = GameMode_GetAwayTeam();
    results[0] = Script_GetPlayerVarSlot(Listed(home, 0));
    results[1] = Script_GetPlayerVarSlot(Listed(away, 0));
    results[2] = Script_GetPlayerVarSlot(Listed(away, 11));
    const PLAYERDATA* thirteenth = Listed(away, 12);
    results[3] = thirteenth ? Script_GetPlayerVarSlot(thirteenth) : -1;
    results[4] = Script_GetTeamVarSlot(home);
    results[5] = Script_GetTeamVarSlot(away);
    const TEAMDATA* third = nullptr;
    for (int32_t i = 0; !third && RosterData_GetTeam(i); ++i)
      if (RosterData_GetTeam(i) != home && RosterData_GetTeam(i) != away) third = RosterData_GetTeam(i);
    results[6] = third ? Script_GetTeamVarSlot(third) : -3;
    results[7] = Script_GetTeamVarSlot(nullptr);
    // The natives by subject id, and the member rows by record.
    Row<uint32_t, uint16_t>(1068, 1, 2);      // player flag 0 of subject 1 with 2
    Row<uint32_t>(1117, 1);                   // player number 47 of subject 1 decremented
    Row<uint32_t, uint16_t>(1115, 2, 65535);  // player number 47 of subject 2 set
    Row<uint32_t, uint16_t>(1068, 7, 1);      // subject 7 names nobody
    Row<uint32_t, uint16_t>(1130, 3, 1);      // team flag 0 of the home team
    Row<uint32_t>(1197, 4);                   // team number 66 of the away team incremented
    results[8] = static_cast<int32_t>(Script_GetPlayerVars(0)->words[0]);
    results[9] = static_cast<int32_t>(Script_GetPlayerVars(0)->words[47]);
    results[10] = static_cast<int32_t>(Script_GetPlayerVars(12)->words[47]);
    results[11] = static_cast<int32_t>(Script_GetTeamVars(0)->words[0]);
    results[12] = static_cast<int32_t>(Script_GetTeamVars(1)->words[66]);
    SCRIPT_VALUE object{};
    Script_PutValueObject(&object, 0, Listed(home, 0));
    object.type = 635;
    SCRIPT_VALUE out{};
    results[13] = Script_CallMemberField(nullptr, 0, &object, 0, &out)
                      ? static_cast<int32_t>(Script_GetValueNumber(&out)) * 10 + static_cast<int32_t>(out.type)
                      : -1;
    object.type = 638;
    results[14] =
        Script_CallMemberField(nullptr, 0, &object, 0, &out) ? static_cast<int32_t>(Script_GetValueNumber(&out)) : 99;
    Script_PutValueObject(&object, 0, nullptr);
    results[15] = Script_CallMemberField(nullptr, 0, &object, 0, &out);
    done = true;
  };
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  Script_SetSubjectServices(&kept);
  ASSERT_TRUE(done);
  EXPECT_EQ(results[0], 0) << "the home team's first listed player";
  EXPECT_EQ(results[1], 12) << "the away team's first listed player";
  EXPECT_EQ(results[2], 23) << "the away team's twelfth";
  EXPECT_EQ(results[3], -1) << "a thirteenth has no record";
  EXPECT_EQ(results[4], 0);
  EXPECT_EQ(results[5], 1);
  EXPECT_EQ(results[6], 1) << "a third team maps to the away record";
  EXPECT_EQ(results[7], -1);
  EXPECT_EQ(results[8], 1) << "a flag set with 2 stores 1";
  EXPECT_EQ(results[9], -1) << "a decrement at 0 goes below 0";
  EXPECT_EQ(results[10], 65535) << "the 16-bit value is zero-extended";
  EXPECT_EQ(results[11], 1);
  EXPECT_EQ(results[12], 1);
  EXPECT_EQ(results[13], 11) << "the flag reads 1.0 typed 1";
  EXPECT_EQ(results[14], -1);
  EXPECT_EQ(results[15], 0) << "a null object fails the row";
}

// The timeout rules of the presentation-audio database: a timeout sets
// flag 50; its end counts it in counter 41 and clears the flag only once a
// possession change is counted.
TEST_F(SCRIPT_VARIABLES_GAME, TheTimeoutRulesTestTheFlagAndTheCounterInTheirConditions) {
  static int32_t seen[6];
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = [](int64_t frame, void*) {
    if (frame != 20) return;
    Script_SetGlobalNumber(40, 0);
    ScriptBind_RaiseGameEvent(225);
    seen[0] = Script_IsGlobalSet(50);
    ScriptBind_RaiseGameEvent(132);  // no possession change counted yet
    seen[1] = Script_IsGlobalSet(50);
    seen[2] = Script_GetGlobalInt(41);
    ScriptBind_RaiseGameEvent(33);
    seen[3] = Script_GetGlobalInt(40);
    ScriptBind_RaiseGameEvent(132);
    seen[4] = Script_IsGlobalSet(50);
    seen[5] = Script_GetGlobalInt(41);
  };
  options.stop = [](void*) -> int32_t { return seen[5] != 0 ? 1 : 0; };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  EXPECT_EQ(result.stopped, 1);
  // Stopped under the pregame teaser, the game is left as a quit leaves it:
  // the teaser over and the match closed (its posters open to later games).
  EXPECT_EQ(Presentation_IsTeaserActive(), 0);
  EXPECT_EQ(Main_GetActiveMatch(), 0);
  EXPECT_EQ(seen[0], 1) << "the timeout sets the flag";
  EXPECT_EQ(seen[1], 1) << "without a counted change the end's rule does not fire";
  EXPECT_EQ(seen[2], 0);
  EXPECT_EQ(seen[3], 1);
  EXPECT_EQ(seen[4], 0) << "the end's rule clears the flag";
  EXPECT_EQ(seen[5], 1) << "and counts the timeout";
}

}  // namespace script_variables_game_test

// The director packages in the program's own game (tools/app/kzmatch_game.h)
// on the built data set: "directoraudio.iff" is bound from module start,
// the match loads the other three, so four slots are bound while it plays;
// the events the match raises start rules every period, whose running
// actions hold their channels in the match's frames. At this seed the box
// score is the one played with every slot disabled; the director's cameras
// reach the game itself (a throw-in's players wait while no gameplay camera
// shows, and the director draws from the game's generator), so at other
// seeds (3 among them) the two games part. The match start and end stop
// the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "script/runtime/rule_eval.h"
#include "script/runtime/rule_instances.h"
#include "script/runtime/rule_slots.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace director_game_test {

int32_t BoundSlots() {
  int32_t n = 0;
  for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) n += Script_GetDatabaseInSlot(i) != nullptr;
  return n;
}

struct WATCH {
  bool disable = false;
  int32_t most_slots = 0;
  int64_t camera_frames = 0;  // frames in which a rule held the camera's channel
  int32_t period = 0;
  uint32_t fired_at_start = 0;
  std::vector<uint32_t> fired_by_period;  // rules started in each period

  static void OnFrame(int64_t, void* context) {
    WATCH* self = static_cast<WATCH*>(context);
    self->most_slots = std::max(self->most_slots, BoundSlots());
    if (self->disable)
      for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) Script_DisableDatabaseSlot(i);
    self->camera_frames += Script_IsChannelBusy(4);
  }
  static void OnProgress(const KZMATCH_PROGRESS& p, void* context) {
    WATCH* self = static_cast<WATCH*>(context);
    if (self->disable)
      for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) Script_DisableDatabaseSlot(i);
    if (p.period < 1) return;
    if (self->fired_by_period.size() < static_cast<size_t>(p.period)) self->fired_by_period.resize(p.period, 0);
    self->fired_by_period[p.period - 1] = Script_GetRulesFiredCount() - self->fired_at_start;
  }
};

std::vector<std::string> g_trace;
void Trace(const char* name) {
  const std::string s = name;
  if (s.rfind("Script", 0) == 0) g_trace.push_back(s.substr(0, s.find('(')));
}

class DIRECTOR_GAME : public program_game::UNDRAWN_PROGRAM_GAME {
 protected:
  static KZMATCH_RESULT Play(WATCH* watch) {
    KZMATCH_OPTIONS options;
    options.period_minutes = 1;
    options.seed = 4;
    options.frame = &WATCH::OnFrame;
    options.progress = &WATCH::OnProgress;
    options.context = watch;
    watch->fired_at_start = Script_GetRulesFiredCount();
    KZMATCH_RESULT result;
    EXPECT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
    for (int32_t i = 0; i < RULE_DATABASE_SLOTS; ++i) Script_EnableDatabaseSlot(i);
    return result;
  }
};

TEST_F(DIRECTOR_GAME, FourSlotsBindAndRulesFireEveryPeriodWithoutChangingTheBoxScore) {
  ASSERT_EQ(BoundSlots(), 2) << "directoraudio.iff and the career front end's database are bound from module start";
  g_trace.clear();
  Match_SetTrace(&Trace);
  WATCH with;
  const KZMATCH_RESULT played = Play(&with);
  Match_SetTrace(nullptr);
  EXPECT_EQ(with.most_slots, 5) << "the four director packages and the career database";
  EXPECT_EQ(BoundSlots(), 2) << "the match's release unloads group 1";
  ASSERT_GE(with.fired_by_period.size(), 4u);
  uint32_t before = 0;
  for (size_t p = 0; p < 4; ++p) {
    EXPECT_GT(with.fired_by_period[p], before) << "period " << p + 1;
    before = with.fired_by_period[p];
  }
  EXPECT_GT(with.camera_frames, 0) << "a running rule holds the camera's channel in the match's frames";
  // The match start and end reset the rules; every frame updates them.
  const auto resets = std::count(g_trace.begin(), g_trace.end(), "Script_ResetDirectorDatabases");
  EXPECT_EQ(resets, 2);
  EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "ScriptBind_UpdateRules"), g_trace.end());
  for (int32_t c = 0; c < RULE_CHANNEL_COUNT; ++c) EXPECT_EQ(Script_GetChannelCount(c), 0) << c;
  EXPECT_EQ(Script_GetRulesClock(), 0.0f);

  WATCH without;
  without.disable = true;
  const KZMATCH_RESULT quiet = Play(&without);
  EXPECT_EQ(without.fired_by_period.empty() ? 0u : without.fired_by_period.back(), 0u);
  EXPECT_EQ(KzMatch_FormatResult(played), KzMatch_FormatResult(quiet));
}

}  // namespace director_game_test

// The match's fixed-list calls whose owners exist run the owners' functions
// instead of reaching the catch-all call.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "shell/match/match_services.h"

namespace match_bound_calls_test {

std::vector<std::string> caught;

TEST(MatchBoundCalls, SettingsRestoreRunsTheRealRestoreAndSkipsTheCatchAll) {
  MATCH_SERVICES s = Match_EmptyWorld();
  s.call = [](const char* name) { caught.emplace_back(name); };
  Match_SetServices(&s);
  GameMode_CreateSettingsBackup();
  ASSERT_NE(GameMode_Settings().heap_backup, nullptr);
  GameMode_SetDifficulty(2);
  GameMode_BackupSettings();
  GameMode_SetDifficulty(3);
  Match_Call("GameMode_RestoreSettings");
  EXPECT_EQ(GameMode_GetDifficulty(), 2);
  Match_CallWith("GameMode_SelectHomeUniform", 0);  // no home team: the choice is none, nothing caught
  Match_Call("Audio_StopAllStreams");
  EXPECT_EQ(caught, std::vector<std::string>{"Audio_StopAllStreams"});
  Match_SetServices(nullptr);
}

// An unbound call with an argument reaches the catch-all as its text, with
// or without a trace, and the trace sees the same text; a bound one is
// traced but not caught.
TEST(MatchBoundCalls, UnboundCallsWithArgumentsReachTheCatchAllAsText) {
  static std::vector<std::string> traced;
  for (const bool trace : {false, true}) {
    caught.clear();
    traced.clear();
    MATCH_SERVICES s = Match_EmptyWorld();
    s.call = [](const char* name) { caught.emplace_back(name); };
    Match_SetServices(&s);
    void (*const keep)(const char*) = [](const char* name) { traced.emplace_back(name); };
    Match_SetTrace(trace ? keep : nullptr);
    Match_CallTimed("Audio_FadeCrowd", 1.5f);
    Match_CallWith("Audio_SetCrowdLevel", -3);
    Match_CallWith("GameMode_SelectHomeUniform", 0);
    const std::vector<std::string> unbound{"Audio_FadeCrowd(1.5)", "Audio_SetCrowdLevel(-3)"};
    EXPECT_EQ(caught, unbound) << trace;
    if (trace) {
      const std::vector<std::string> all{"Audio_FadeCrowd(1.5)", "Audio_SetCrowdLevel(-3)",
                                         "GameMode_SelectHomeUniform(0)"};
      EXPECT_EQ(traced, all);
    } else {
      EXPECT_TRUE(traced.empty());
    }
    Match_SetTrace(nullptr);
    Match_SetServices(nullptr);
  }
}

// A name is found by its text, not its address: a buffer reused with
// another name (bound or not, short or long) gets that name's answer.
TEST(MatchBoundCalls, AReusedNameBufferIsLookedUpByItsNewText) {
  caught.clear();
  MATCH_SERVICES s = Match_EmptyWorld();
  s.call = [](const char* name) { caught.emplace_back(name); };
  Match_SetServices(&s);
  GameMode_CreateSettingsBackup();
  const std::string long_name(60, 'x');
  char buffer[80];
  for (int32_t round = 0; round < 2; ++round) {
    GameMode_SetDifficulty(2);
    GameMode_BackupSettings();
    GameMode_SetDifficulty(3);
    std::strcpy(buffer, "GameMode_RestoreSettings");
    Match_Call(buffer);
    EXPECT_EQ(GameMode_GetDifficulty(), 2) << round;
    std::strcpy(buffer, "Audio_StopAllStreams");
    Match_Call(buffer);
    std::strcpy(buffer, long_name.c_str());
    Match_Call(buffer);
    Match_Call(buffer);
  }
  const std::vector<std::string> unbound{"Audio_StopAllStreams", long_name, long_name};
  EXPECT_EQ(caught, (std::vector<std::string>{unbound[0], unbound[1], unbound[2], unbound[0], unbound[1], unbound[2]}));
  Match_SetServices(nullptr);
}

// The match start's team-AI call spends the resume option (an empty resume
// buffer reads nothing) without reaching the catch-all.
TEST(MatchBoundCalls, TeamAiMatchStartSpendsTheResumeOption) {
  caught.clear();
  MATCH_SERVICES s = Match_EmptyWorld();
  s.call = [](const char* name) { caught.emplace_back(name); };
  Match_SetServices(&s);
  GameMode_SetLocalOptionB(1);
  Match_Call("TeamAI_ResetMatch");
  EXPECT_EQ(GameMode_GetLocalOptionB(), 0);
  EXPECT_TRUE(caught.empty());
  Match_SetServices(nullptr);
}

}  // namespace match_bound_calls_test

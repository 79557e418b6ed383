// Presentation subjects in the program's own game (tools/app/kzmatch_game.h):
// after every frame the ball holder's subject is the actor holding the ball
// (the possession's first catcher while the ball is loose),
// and the "PT_SUBJECT" text of the defending team and of the home starter 1
// prints the live team's and player's names, the defending team's changing
// with the possession.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/localize/localize.h"
#include "engine/text/pipe.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "presentation/events/event_queries.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/replay_queries.h"
#include "presentation/overlay/subject_registers.h"
#include "presentation/replay/director_events.h"
#include "tests/shell/match/program_game.h"
#include "tests/ui/text_token_fixture.h"
#include "tools/app/kzmatch_game.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"

namespace subjects_game_test {

// The name fields of the team and player tokens: the team's name in its
// first form, the player's given and family name.
const std::u16string kTeamName = text_token_fixture::Rest({0x68B693B2u, 0x0D0244DCu});
const std::u16string kPlayerName = text_token_fixture::Rest({0x68B693B2u, 0x777724AFu});

std::u16string Subject(const std::u16string& token) {
  char16_t out[128] = {};
  KZSTRINGBUFFER pipe(out, 128);
  const char16_t* cursor = token.c_str();
  KZLOCALIZE_PARAMETER_HANDLER::Dispatch(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL, &pipe, PT_SUBJECT_NAMESPACE,
                                         &cursor);
  return std::u16string(out, pipe.Length());
}
std::u16string Team(const TEAMDATA* team) {
  char16_t out[128] = {};
  KZSTRINGBUFFER pipe(out, 128);
  const char16_t* cursor = kTeamName.c_str();
  GameText_ExpandTeamToken(&pipe, &team, &cursor);
  return std::u16string(out, pipe.Length());
}
std::u16string Player(const PLAYERDATA* player) {
  char16_t out[128] = {};
  KZSTRINGBUFFER pipe(out, 128);
  const char16_t* cursor = kPlayerName.c_str();
  GameText_ExpandPlayerToken(&pipe, &player, &cursor);
  return std::u16string(out, pipe.Length());
}

struct SEEN {
  int64_t frames = 0, holder_frames = 0, fallback_frames = 0, holder_faults = 0, text_faults = 0, starter_faults = 0;
  std::set<const void*> holders;
  std::set<std::u16string> defending;
  std::u16string starter;
};

class SUBJECTS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(SUBJECTS_GAME, TheHoldersSubjectAndTheDefendingTeamsTextFollowTheGame) {
  SEEN seen;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.context = &seen;
  options.frame = [](int64_t, void* context) {
    SEEN& s = *static_cast<SEEN*>(context);
    ++s.frames;
    if (!Overlay_GetPlayingReel()) {
      // With no holder (the ball in the air) the subject falls back to the
      // possession's first catcher: a court player, or none.
      GAME_ACTOR* holder = Anim_GetBallHolder();
      GAME_ACTOR* subject = Overlay_GetSubjectActor(64);
      if (holder ? subject != holder : subject && subject->kind != ACTOR_KIND_PLAYER) ++s.holder_faults;
      if (holder) ++s.holder_frames, s.holders.insert(holder);
      if (!holder && subject) ++s.fallback_frames;
    }
    Overlay_AttachSubjectTextHandler();
    const TEAMDATA* defence = Presentation_GetDefenceTeamOf(Replay_GetNewestEvent());
    const std::u16string text = Subject(u"TEAM_DEFENSE:" + kTeamName);
    if (text != Team(defence)) ++s.text_faults;
    if (defence && !text.empty()) s.defending.insert(text);
    const TEAMDATA* home = Player_GetHomeGameTeam();
    const PLAYERDATA* first = home && home->player_count > 0 ? home->players[0].get() : nullptr;
    const std::u16string starter = Subject(u"home_starter_1:" + kPlayerName);
    if (starter != Player(first)) ++s.starter_faults;
    if (!starter.empty()) s.starter = starter;
    Overlay_DetachSubjectTextHandler();
  };
  options.stop = [](void* context) {
    const SEEN& s = *static_cast<const SEEN*>(context);
    return s.holders.size() >= 4 && s.defending.size() >= 2 ? 1 : 0;
  };
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::printf("[ game ] %lld frames, %lld with a holder, %lld on the first catcher, %zu holders, %zu defending names\n",
              static_cast<long long>(seen.frames), static_cast<long long>(seen.holder_frames),
              static_cast<long long>(seen.fallback_frames), seen.holders.size(), seen.defending.size());
  EXPECT_GT(seen.holder_frames, 0);
  EXPECT_GE(seen.holders.size(), 4u) << "the ball went round";
  EXPECT_EQ(seen.holder_faults, 0) << "subject 64 is the holder of every live frame that has one";
  EXPECT_EQ(seen.defending.size(), 2u) << "both teams defended, each printed by name";
  EXPECT_EQ(seen.text_faults, 0) << "TEAM_DEFENSE prints the defending team of the frame";
  EXPECT_FALSE(seen.starter.empty()) << "the home starter's name";
  EXPECT_EQ(seen.starter_faults, 0);
}

}  // namespace subjects_game_test

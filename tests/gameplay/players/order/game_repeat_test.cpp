#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/gameplay/behavior/draw_count.h"
#include "tests/support/match_fixture.h"

namespace game_repeat_test {

struct FRAME_RECORD {
  int32_t draws;   // game generator draws in the frame
  uint64_t state;  // StateHash after the frame
  bool operator==(const FRAME_RECORD&) const = default;
};

uint64_t Mix(uint64_t h, const void* bytes, size_t n) {
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

template <typename T>
uint64_t Mix(uint64_t h, const T& value) {
  return Mix(h, &value, sizeof value);
}

// The generator, every actor's place, animation move and time, stack depth
// and expression mode, the ball and the offence slots.
uint64_t StateHash(const TEAM_GAME_RECORD* offence) {
  const RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  uint64_t h = Mix(14695981039346656037ull, g.words);
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->physics) h = Mix(Mix(Mix(h, a->physics->position), a->physics->velocity), a->physics->facing);
    if (a->anim_state) h = Mix(Mix(h, a->anim_state->move_index), a->anim_state->time_in_state);
    if (a->behavior_stack) h = Mix(h, a->behavior_stack->count);
    if (a->expression) h = Mix(Mix(h, a->expression->mode_id), a->expression->current_clip);
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  h = Mix(Mix(Mix(h, ball->position), ball->state), ball->holder ? ball->holder->id : -1);
  for (int32_t slot = 1; slot <= 5; ++slot) {
    const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecordAt(offence->side_index, slot);
    h = Mix(Mix(h, r->spot), r->state);
  }
  return h;
}

class GameRepeat : public match_fixture::GAME_START_TEST {
 protected:
  // Each frame of a seeded live possession from the game start.
  static std::vector<FRAME_RECORD> RunGame(uint32_t seed, int32_t frames);
};

std::vector<FRAME_RECORD> GameRepeat::RunGame(uint32_t seed, int32_t frames) {
  const TEAM_GAME_RECORD* o = StartLivePossession(seed);
  std::vector<FRAME_RECORD> run;
  for (int32_t f = 0; f < frames; ++f) {
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    Player_StepGameFrame(1.0f / 60.0f);
    run.push_back({draw_count::DrawsSince(before, 1 << 16), StateHash(o)});
  }
  return run;
}

int32_t FirstDifference(const std::vector<FRAME_RECORD>& a, const std::vector<FRAME_RECORD>& b) {
  for (size_t f = 0; f < a.size() && f < b.size(); ++f)
    if (!(a[f] == b[f])) return static_cast<int32_t>(f);
  return a.size() == b.size() ? -1 : static_cast<int32_t>(std::min(a.size(), b.size()));
}

// A seeded game plays the same frames whatever game the process played
// before it: nothing a game leaves behind reaches the next one.
TEST_F(GameRepeat, ASeededGameRepeatsFrameForFrameAfterAnyEarlierGame) {
  match_fixture::TEAM_ROWS& rows = match_fixture::Rows();
  const match_fixture::TEAM_ROWS inputs = rows;  // each game starts from these rows
  const std::vector<FRAME_RECORD> first = RunGame(71, 600);
  int32_t drawing = 0;
  for (const FRAME_RECORD& r : first) drawing += r.draws > 0 ? 1 : 0;
  EXPECT_GT(drawing, 100) << "the possession draws";
  // What runs between: nothing (the same game follows itself), or another
  // seed's shorter game with every home player at position 0.
  struct BETWEEN {
    const char* game;
    int32_t frames;
  };
  for (const BETWEEN b : {BETWEEN{"right after it", 0}, BETWEEN{"after another game", 300}}) {
    SCOPED_TRACE(b.game);
    if (b.frames) {
      for (PLAYERDATA& p : rows.rows[0]) p.word52 &= ~(7u << 8);
      RunGame(9, b.frames);
    }
    rows = inputs;
    const std::vector<FRAME_RECORD> again = RunGame(71, 600);
    const int32_t f = FirstDifference(first, again);
    EXPECT_EQ(f, -1) << "the first frame that differs; its draws " << (f >= 0 ? first[f].draws : 0) << " then "
                     << (f >= 0 ? again[f].draws : 0);
  }
  rows = inputs;
}


// A play still running when a game ends (the street game's winning basket
// came in the middle of one) is over at the next game's start: its players
// were actors of the pools the start reuses, and a holder of the new game
// took his spot from the old play.
TEST_F(GameRepeat, APlayRunningWhenAGameEndsNamesNobodyInTheNext) {
  const TEAM_GAME_RECORD* o = StartLivePossession(5);
  GAME_ACTOR* holder = o->first_player;
  ASSERT_TRUE(holder);
  SetPlayState* play = Ball_GetSetPlayState();
  GAME_ACTOR* players[PLAY_SLOTS] = {holder};
  Ball_StartSetPlayState(play, 1u, nullptr, players, 1.0f, 1.0f);
  play->block.targets_valid = 1;
  play->start_time = 10.0f;
  ASSERT_EQ(Actor_HasPlayTargetPoint(holder), 1) << "the play names him";

  Player_StartGame(1);
  EXPECT_EQ(Actor_HasPlayTargetPoint(holder), 0);
  EXPECT_EQ(play->block.targets_valid, 0);
  EXPECT_EQ(play->play, 0u);
  EXPECT_EQ(play->data, nullptr);
  for (const GAME_ACTOR* p : play->players) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(play->start_time, PLAY_NEVER);
}

}  // namespace game_repeat_test

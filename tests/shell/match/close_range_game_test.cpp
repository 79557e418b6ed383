// Close-range shots in the program's own game (tools/app/kzmatch_game.h)
// on the built data set: its named scripts and shot tables, the league's
// players with their per-game ratings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace close_range_game_test {


// Each close-range shot from its start (the shooter's script playing a
// clip in the shooting states) to the rules' verdict, read off the
// shooter's box line: his two-point attempts and makes.
struct CLOSE_SHOTS {
  struct SHOT {
    const PLAYERDATA* row = nullptr;
    uint32_t kind = 0;  // the clip's release kind: 0x2000 lay-up, 0x4000 dunk
    int32_t attempts = 0, makes = 0, points = 0, free_throws = 0;  // at the start
    float chance = -1.0f;
    uint32_t flags = 0;
    // Blocked out of his hands: the block's touch released the ball as a
    // shot in flight, with no launch and so no make chance of its own.
    int32_t stripped = 0;
    int32_t judged = 0, made = 0, scored = 0;
  };
  std::vector<SHOT> shots;
  GAME_ACTOR* shooter = nullptr;
  int32_t released = 0;
  int32_t dunks_judged = 0;
  int32_t ended = 0;
  // What the test still needs, counted over this game and the earlier ones:
  // the game ends once every kind and verdict has been judged.
  int32_t layups = 0, dunks = 0, made = 0, missed = 0;

  static int32_t Category(const GAME_ACTOR* a) {
    return a->anim_state && a->anim_state->desc ? static_cast<int32_t>(a->anim_state->desc->id >> 24) : -1;
  }
  static int32_t Counter(const PLAYERDATA* p, int32_t c) { return GameMode_MatchGetBoxCounter(p, GAMEMODE_BOX_TOTAL, c); }
  static void OnFrame(int64_t, void* context) {
    CLOSE_SHOTS* self = static_cast<CLOSE_SHOTS*>(context);
    if (self->ended) return;
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (self->shooter) {
      SHOT& s = self->shots.back();
      if (!self->released && b->state == 3 && b->shooter == self->shooter) {
        self->released = 1;
        const RULES_SCORING_STATE* rs = Rules_GetScoringState();
        s.stripped = (b->flags & 0x800u) && rs->block_valid && rs->block_shooter == self->shooter;
        if (!s.stripped) Ball_GetLastLaunchRole(&s.flags, nullptr, nullptr, &s.chance);
      }
      const int32_t attempts = Counter(s.row, GAMEMODE_BOX_TWOS_ATTEMPTED);
      if (self->released && attempts == s.attempts &&
          Counter(s.row, GAMEMODE_BOX_FREE_THROWS_ATTEMPTED) > s.free_throws) {
        self->shots.pop_back();  // fouled and missed: no attempt, his free throws instead
        self->shooter = nullptr;
      } else if (self->released && attempts > s.attempts && b->state != 3) {
        s.judged = 1;
        s.made = Counter(s.row, GAMEMODE_BOX_TWOS_MADE) - s.makes;
        s.scored = GameMode_MatchGetBoxPoints(s.row, GAMEMODE_BOX_TOTAL) - s.points;
        self->dunks_judged += s.kind == 0x4000u;
        self->layups += s.kind == 0x2000u;
        self->dunks += s.kind == 0x4000u;
        self->made += s.made;
        self->missed += 1 - s.made;
        self->shooter = nullptr;
      } else if (!self->released && Category(self->shooter) != 0x16 && Category(self->shooter) != 0x17) {
        self->shots.pop_back();  // no release: not a shot
        self->shooter = nullptr;
      }
    }
    if (!self->shooter) {
      for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
        const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(p);
        const int32_t c = Category(p);
        if (!r || !r->next || !r->own_clip || (c != 0x16 && c != 0x17) || b->holder != p) continue;
        SHOT s;
        s.row = Actor_GetPlayerRow(p);
        s.kind = Anim_ClipFlagWord(r->own_clip) & 0x6000u;
        s.attempts = Counter(s.row, GAMEMODE_BOX_TWOS_ATTEMPTED);
        s.makes = Counter(s.row, GAMEMODE_BOX_TWOS_MADE);
        s.points = GameMode_MatchGetBoxPoints(s.row, GAMEMODE_BOX_TOTAL);
        s.free_throws = Counter(s.row, GAMEMODE_BOX_FREE_THROWS_ATTEMPTED);
        self->shots.push_back(s);
        self->shooter = p;
        self->released = 0;
        break;
      }
    }
    // Two dunks judged, or all the test needs: the game ends here, as the
    // game flow ends one.
    const int32_t enough = self->layups > 0 && self->dunks > 0 && self->made > 0 && self->missed > 0;
    if ((self->dunks_judged >= 2 || enough) && !self->shooter && GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
      self->ended = 1;
      Rules_SetGameOver(1);
      Rules_EndGame(0);
      GameType_SetState(12);
    }
  }
};

class CLOSE_RANGE_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

// The default game's holders near the basket lay the ball up and dunk.
// Every one released is judged by the rules as a two-point attempt, made
// or missed, a make worth two; a lay-up leaves with its own make chance
// unless a block strips it from his hands (a blocked attempt).
TEST_F(CLOSE_RANGE_GAME, InTheProgramsGameLayUpsAndDunksAreJudgedAndScoredAsTwos) {
  // Seeded whole games until both kinds have been seen (any change of play
  // moves them between seeds; a dunk comes about once a game, so short
  // periods can go without one): every close shot of each is checked. The
  // walk starts at seed 3, whose game dunks in its first period (seed 2's,
  // 28 close shots over four periods, has none).
  int32_t layups = 0, dunks = 0, made = 0, missed = 0;
  for (uint32_t seed = 3; seed <= 13 && (layups == 0 || dunks == 0 || made == 0 || missed == 0); ++seed) {
    KZMATCH_OPTIONS options;
    options.period_minutes = 12;
    options.seed = seed;
    CLOSE_SHOTS watch;
    watch.layups = layups;
    watch.dunks = dunks;
    watch.made = made;
    watch.missed = missed;
    options.frame = &CLOSE_SHOTS::OnFrame;
    options.context = &watch;
    KZMATCH_RESULT result;
    ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
    for (const CLOSE_SHOTS::SHOT& s : watch.shots) {
      if (!s.judged) continue;
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", kind " << s.kind << ", chance " << s.chance
                                      << ", flags " << s.flags << ", stripped " << s.stripped);
      layups += s.kind == 0x2000u;
      dunks += s.kind == 0x4000u;
      EXPECT_TRUE(s.kind == 0x2000u || s.kind == 0x4000u);
      EXPECT_GE(s.made, 0);
      EXPECT_LE(s.made, 1);
      EXPECT_EQ(s.scored, 2 * s.made);
      if (s.kind == 0x2000u && !s.stripped) EXPECT_GT(s.chance, 0.0f);
      made += s.made;
      missed += 1 - s.made;
    }
  }
  EXPECT_GT(layups, 0);
  EXPECT_GE(dunks, 1);
  EXPECT_GT(made, 0);
  EXPECT_GT(missed, 0);
}

}  // namespace close_range_game_test

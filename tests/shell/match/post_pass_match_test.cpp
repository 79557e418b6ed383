// A default match through the program's frame step: a holder in the post
// state passes with a plain pass move out of the post; the throw plays the
// clip of the pass table's row the choice takes (the default data's chest
// pass, or the one row a loaded table offers for the pass kind), the ball leaves
// his hands at the clip's release event toward the team-mate, and the
// team-mate catches it.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/rules/court/post_up_start.h"
#include "tests/shell/match/default_match.h"
#include "tools/anim/pass_table_writer.h"

namespace post_pass_match_test {
namespace {

using default_match::DEFAULT_MATCH;

constexpr int32_t kPlainPass = 7;
constexpr uint32_t kKind0 = 0x2u;  // the row flag a chest-kind plan wants

class POST_PASS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Anim_ClearPassTable();
    GAME_START_TEST::TearDown();
  }
  // The nearest team-mate on court.
  static GAME_ACTOR* Mate(GAME_ACTOR* p) {
    GAME_ACTOR* best = nullptr;
    float best_d = 0.0f;
    for (int32_t slot = 1; slot <= 5; ++slot) {
      GAME_ACTOR* m = Slot(p->team, slot);
      if (!m || m == p || !m->physics) continue;
      const float dx = m->physics->position[0] - p->physics->position[0];
      const float dz = m->physics->position[2] - p->physics->position[2];
      if (!best || dx * dx + dz * dz < best_d) best = m, best_d = dx * dx + dz * dz;
    }
    return best;
  }
};

TEST_F(POST_PASS_MATCH, APostHoldersPlainPassThrowsTheClipOfTheTablesRow) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  // The program's table file as the default data writes it, and one that
  // offers only a bounce pass for the chest kind besides the default row.
  std::vector<uint8_t> shipped;
  ASSERT_EQ(PassTableWriter_Build(PassTableWriter_DefaultRows(), &shipped), 1);
  std::vector<PASS_TABLE_FILE_ROW> offered = {PassTableWriter_DefaultRows()[0]};
  PASS_TABLE_FILE_ROW bounce = offered[0];
  bounce.index = 5;
  bounce.animation_hash = ANIM_CLIP_PASS_BOUNCE;
  bounce.flags1 = kKind0;
  offered.push_back(bounce);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(PassTableWriter_Build(offered, &bytes), 1);

  struct CASE {
    const char* table;
    const std::vector<uint8_t>* file;
    int32_t row;  // a row whose clip is thrown
  } cases[] = {{"default data: a row of the chest pass, the default row's clip", &shipped, 0},
               {"a row for the kind", &bytes, 5}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_EQ(Anim_LoadPassTableBlob(c.file->data(), static_cast<uint32_t>(c.file->size())), 1);
    ASSERT_NE(Anim_GetPassRowClip(Anim_GetPassTableRow(c.row), 0), nullptr) << "its clip is loaded";
    // A holder in live play, free to move, put in the post.
    GAME_ACTOR* p = nullptr;
    for (int32_t f = 0; f < 4 * 7200 && !p; ++f) {
      DEFAULT_MATCH::Step();
      GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && h && h->kind == ACTOR_KIND_PLAYER &&
          !(h->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) && Mate(h))
        p = h;
    }
    ASSERT_NE(p, nullptr) << "no holder in live play";
    GAME_ACTOR* mate = Mate(p);
    Anim_SwitchState(p, &Player_PostState);
    ASSERT_EQ(Anim_GetStateCategory(p), 0x24);
    ASSERT_EQ(Rules_StartPostPass(p, kPlainPass, Actor_GetCourtSlot(mate), 0), 1);
    const PASS_TABLE_ROW* row = Anim_GetPassTableRow(c.row);
    EXPECT_EQ(Anim_GetStateCategory(p), 0x0c) << "the plain pass state throws it";
    EXPECT_EQ(p->anim_player->layer_a->clip, Anim_GetPassRowClip(row, 0));
    const PASS_BLOCK* plan = MultiAnim_GetPassBlock(p);
    EXPECT_EQ(plan->pending, 1);
    EXPECT_EQ(plan->receiver, mate);
    EXPECT_EQ(p->anim_state->pass_record.receiver, mate);

    GAME_BALL* ball = Ball_GetCurrentBall();
    int32_t f = 0;
    for (; f < 60 && ball->holder == p; ++f) DEFAULT_MATCH::Step();
    ASSERT_NE(ball->holder, p) << "the ball never left his hands";
    EXPECT_EQ(ball->last_holder, p);
    EXPECT_EQ(ball->receiver, mate);
    for (; f < 4 * 60 && !ball->holder; ++f) DEFAULT_MATCH::Step();
    EXPECT_EQ(ball->holder, mate) << "the team-mate caught it";
  }
}

}  // namespace
}  // namespace post_pass_match_test

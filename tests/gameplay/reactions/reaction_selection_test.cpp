// The situation tags, the mood window and the catalogue's choice by tags,
// weight, grade, owner and where the animation takes the player.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/gameplay/reactions/reaction_fixture.h"

namespace reaction_selection_test {
namespace {

using reaction_fixture::Row;

class REACTION_SELECTION : public reaction_fixture::REACTION_TEST {
 protected:
  // Whether a record with these tags fits the actor now.
  static bool Fits(GAME_ACTOR* actor, std::initializer_list<int32_t> tags) {
    REACTION_TAGS r, t;
    GameType_BuildReactionSituation(&t, actor, &r, GameType_GetReactionGameState(), 0);
    return ReactionTags_Fit(ReactionTags_Of(tags), r, t) != 0;
  }
  int32_t Chosen(GAME_ACTOR* actor, const ANIM_CLIP* clip, int32_t n) {
    int32_t hits = 0;
    for (int32_t i = 0; i < n; ++i) {
      REACTION_CHOICE c{};
      if (GameType_SelectReaction(actor, GameType_GetReactionCatalogue()->situations[0][0], 10, 0, 0, &c) &&
          c.animation == clip)
        ++hits;
    }
    return hits;
  }
};

TEST_F(REACTION_SELECTION, SituationTagsExcludeAndRequireByTheMoment) {
  StartWith({});
  GAME_ACTOR* shooter = Player(1);
  GAME_ACTOR* mate = Player(2);
  GAME_ACTOR* opponent = Slot(Away(), 1);
  GAME_ACTOR* bench = Actor_GetFirstBench();
  Ball_GetCurrentBall()->shooter = shooter;
  struct CASE {
    const char* what;
    GAME_ACTOR* actor;
    std::initializer_list<int32_t> tags;
    bool fits;
  } cases[] = {
      {"the shooter takes 14", shooter, {14}, true},
      {"his team-mate takes 17", mate, {17}, true},
      {"his team-mate not 14", mate, {14}, false},
      {"a bystander not 14", opponent, {14}, false},
      {"a bystander not 17", opponent, {17}, false},
      {"no whistle, no call code: not 35", shooter, {35}, false},
      {"no whistle, no call code: not 45", shooter, {45}, false},
      {"no whistle: 23 stays free", shooter, {23}, true},
      {"no whistle: 29 stays free", shooter, {29}, true},
      {"outside a foul: not 12", shooter, {12}, false},
      {"outside a foul: not 13", shooter, {13}, false},
      {"outside a foul: not 15", mate, {15}, false},
      {"outside a foul: not 16", mate, {16}, false},
      {"a bench player takes 64", bench, {64}, true},
      {"a bench player takes 65", bench, {65}, true},
      {"an on-court player takes 64", shooter, {64}, true},
      {"an on-court player not 65", shooter, {65}, false},
      {"a player not 66", shooter, {66}, false},
      {"a player not 67", shooter, {67}, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.actor, nullptr);
    EXPECT_EQ(Fits(c.actor, c.tags), c.fits);
  }
  // Kinds 11 and 12 require their own tags.
  GAME_ACTOR crowd{};
  crowd.kind = ACTOR_KIND_GAME_TYPE_A;
  EXPECT_FALSE(Fits(&crowd, {64}));
  EXPECT_TRUE(Fits(&crowd, {67}));
  EXPECT_FALSE(Fits(&crowd, {}));
  crowd.kind = ACTOR_KIND_GAME_TYPE_B;
  EXPECT_TRUE(Fits(&crowd, {66}));
}

// A whistle of the last 2 s requires its tag; a call code with a tag
// requires that one; without both, 35-45 are excluded.
TEST_F(REACTION_SELECTION, WhistlesAndCallCodesRequireTheirTags) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  REACTION_WORLD_SERVICES w{};
  static int32_t code = -1;
  w.Rules_GetLastCallCode = [] { return code; };
  GameType_SetReactionWorldServices(&w);
  code = 12;
  EXPECT_TRUE(Fits(a, {35}));
  EXPECT_FALSE(Fits(a, {}));
  code = 9;
  EXPECT_FALSE(Fits(a, {36}));
  EXPECT_TRUE(Fits(a, {}));
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->whistle_kind = 2;
  s->whistle_time = Rules_Now();
  EXPECT_TRUE(Fits(a, {24}));
  EXPECT_FALSE(Fits(a, {23}));
  s->whistle_kind = 0;
  code = -1;
}

// Within 10 s of his last reaction no record with a mood tag fits him.
TEST_F(REACTION_SELECTION, MoodTagsWaitTenSecondsAfterAReaction) {
  StartWith({});
  GameType_SetState(GAME_STATE_DEAD_BALL);
  GAME_ACTOR* a = Player(1);
  // Just scored on offence: a mood is drawn (negative) with chance 0.1 or more.
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  Rules_GetScoringState()->basket_scored = 1;
  int32_t mood_seen = 0;
  for (int32_t i = 0; i < 200 && !mood_seen; ++i) mood_seen = Fits(a, {10}) || Fits(a, {11});
  EXPECT_TRUE(mood_seen);
  GameType_StampReaction(a);
  for (int32_t i = 0; i < 200; ++i) {
    ASSERT_FALSE(Fits(a, {10}));
    ASSERT_FALSE(Fits(a, {11}));
  }
}

TEST_F(REACTION_SELECTION, TheMirroredVariantSwapsTheFreeThrowSides) {
  const REACTION_TAGS m = GameType_MirrorReactionTags(ReactionTags_Of({70, 72, 14}));
  EXPECT_TRUE(ReactionTags_Has(m, 71) && ReactionTags_Has(m, 73) && ReactionTags_Has(m, 14));
  EXPECT_FALSE(ReactionTags_Has(m, 70) || ReactionTags_Has(m, 72));
}

TEST_F(REACTION_SELECTION, WeightsDrawInProportion) {
  const ANIM_CLIP* look = nullptr;
  const ANIM_CLIP* shift = nullptr;
  StartWith({Row(ANIM_CLIP_IDLE_LOOK, {}, 100.0f)});
  look = Clip(ANIM_CLIP_IDLE_LOOK);
  shift = Clip(ANIM_CLIP_IDLE_SHIFT);
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(Chosen(Player(), look, 20), 20);
  rows_ = {Row(ANIM_CLIP_IDLE_LOOK, {}), Row(ANIM_CLIP_IDLE_SHIFT, {})};
  GameType_GetReactionCatalogue()->situations[0][0] = {rows_.data(), 2};
  GameType_PrepareReactionCatalogue();
  // Both variants of both records are candidates: two clips, even odds.
  const int32_t a = Chosen(Player(), look, 10000);
  EXPECT_NEAR(a, 5000, 250);
  EXPECT_NEAR(Chosen(Player(), shift, 10000), 5000, 250);
  rows_ = {Row(ANIM_CLIP_IDLE_LOOK, {}, 0.5f)};
  rows_[0].b.name_hash = 0;  // one variant: one candidate
  GameType_GetReactionCatalogue()->situations[0][0] = {rows_.data(), 1};
  GameType_PrepareReactionCatalogue();
  EXPECT_NEAR(Chosen(Player(), look, 10000), 5000, 250);
}

// A record naming a player is taken only in the special pass and only for
// him; a record whose animation does not resolve is never played.
TEST_F(REACTION_SELECTION, PlayerRecordsOnlyInTheSpecialPass) {
  REACTION_RECORD own = Row(ANIM_CLIP_IDLE_LOOK, {});
  REACTION_RECORD missing = Row(0x12345678u, {});
  StartWith({own, missing});
  GAME_ACTOR* him = Player(1);
  const uint32_t hash = Player_GetNameHash(Actor_GetPlayerRow(him));
  const REACTION_TABLE& t = GameType_GetReactionCatalogue()->situations[0][0];
  REACTION_CHOICE c{};
  // Another player's record (a hash he does not have) is never his.
  rows_[0].name_hash = hash + 1;
  EXPECT_EQ(GameType_SelectReaction(him, t, 10, 1, 0, &c), 0);
  rows_[0].name_hash = hash;
  EXPECT_EQ(GameType_SelectReaction(him, t, 10, 0, 0, &c), 0);
  // A bench actor of the same name is no on-court player.
  EXPECT_EQ(GameType_SelectReaction(Actor_GetFirstBench(), t, 10, 1, 0, &c), 0);
  ASSERT_EQ(GameType_SelectReaction(him, t, 10, 1, 0, &c), 1);
  EXPECT_EQ(c.special, 1);
  EXPECT_EQ(c.animation, Clip(ANIM_CLIP_IDLE_LOOK));
}

TEST_F(REACTION_SELECTION, GradesFollowRatingAndCrowdAndRuleBitTwoCaps) {
  StartWith({});
  GAME_ACTOR* a = Player(1);
  static float momentum = 0.0f;
  REACTION_WORLD_SERVICES w{};
  w.Audio_GetCrowdMomentum = [] { return momentum; };
  GameType_SetReactionWorldServices(&w);
  const TUNING_CURVE2 curve = {25.0f, 99.0f, 0.7f, 1.3f};
  const float c = TeamAI_EvalCurve2(&curve, static_cast<float>(Player_GetRating(Player_GetActorGameState(a), 63)));
  const struct {
    float intensity;
    int32_t grade;
  } cases[] = {{0.39f, 0}, {0.41f, 1}, {0.56f, 1}, {0.58f, 2}, {0.69f, 2}, {0.71f, 3}, {1.0f, 3}};
  for (const auto& k : cases) {
    momentum = k.intensity / (c * 0.005f) - 100.0f;
    EXPECT_EQ(GameType_GetReactionGrade(a), k.grade) << k.intensity;
  }
  GameType_SetRuleWord(2, 1u << 2);
  EXPECT_EQ(GameType_GetReactionGrade(a), 2);
  GameType_SetRuleWord(2, 0);
}

// Tags 47 and 48 need the animation's end point 152.4 cm inside the court;
// any record whose motion ends beyond the lines is rejected.
TEST_F(REACTION_SELECTION, WhereTheAnimationEndsDecides) {
  StartWith({Row(ANIM_CLIP_RUN_STOP, {})});
  const ANIM_CLIP* clip = Clip(ANIM_CLIP_RUN_STOP);
  ASSERT_NE(clip, nullptr);
  GAME_ACTOR* a = Player(1);
  a->scale = 1.0f;
  a->physics->facing = 0;
  float end[4];
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Anim_ApplyRootMotion(clip, start, 0.0f, clip->duration, 0, 1.0f, end, nullptr, 0);
  const float travel = end[2];
  ASSERT_GT(travel, 10.0f);
  // Ending 100 cm inside the end line: playable, but not with 47.
  Place(a, 0.0f, 1432.56f - 100.0f - travel);
  EXPECT_EQ(GameType_ReactionLeavesCourt(a, clip), 0);
  EXPECT_EQ(GameType_IsReactionPlayable(ReactionTags_Of({}), a, clip, REACTION_ANY_PLAYER, 0, 1, 0), 1);
  EXPECT_EQ(GameType_IsReactionPlayable(ReactionTags_Of({47}), a, clip, REACTION_ANY_PLAYER, 0, 1, 0), 0);
  EXPECT_EQ(GameType_IsReactionPlayable(ReactionTags_Of({48}), a, clip, REACTION_ANY_PLAYER, 0, 1, 0), 0);
  Place(a, 0.0f, 1432.56f - 200.0f - travel);
  EXPECT_EQ(GameType_IsReactionPlayable(ReactionTags_Of({47}), a, clip, REACTION_ANY_PLAYER, 0, 1, 0), 1);
  // Past the end line.
  Place(a, 0.0f, 1432.56f + 5.0f - travel);
  EXPECT_EQ(GameType_ReactionLeavesCourt(a, clip), 1);
  REACTION_CHOICE c{};
  EXPECT_EQ(GameType_SelectReaction(a, GameType_GetReactionCatalogue()->situations[0][0], 10, 0, 0, &c), 0);
}

// The three load-time values of a move record, and no move reaction to a
// point within 60.96 cm.
TEST_F(REACTION_SELECTION, MoveRecordsKeepTheirRootValuesAndNeedRoom) {
  const MOVE_REACTION_RECORD m = reaction_fixture::MoveRow(ANIM_CLIP_RUN_STOP);
  StartWith({}, {m});
  const MOVE_REACTION_RECORD& r = moves_[0];
  const ANIM_CLIP* clip = Clip(ANIM_CLIP_RUN_STOP);
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
  EXPECT_FLOAT_EQ(r.length_sq, d.dx * d.dx + d.dz * d.dz);
  EXPECT_EQ(r.root_angle, Anim_SampleRootAngle(clip, 0.0f));
  GAME_ACTOR* a = Player(1);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;
  MOVE_REACTION_CHOICE c{};
  const float near[4] = {0.0f, 0.0f, 60.0f, 1.0f};
  EXPECT_EQ(GameType_SelectMoveReaction(a, near, moves_.data(), 1, 0, 0, &c), 0);
  const float far[4] = {0.0f, 0.0f, 400.0f, 1.0f};
  EXPECT_EQ(GameType_SelectMoveReaction(a, far, moves_.data(), 1, 0, 0, &c), 1);
}

// One draw for the 0.3 special pass of a situation selection, none more
// when no record fits.
TEST_F(REACTION_SELECTION, TheSpecialPassTakesOneDraw) {
  StartWith({});
  REACTION_CHOICE c{};
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(GameType_SelectSituationReaction(&c, 10, Player(), 0), 0);
  EXPECT_EQ(reaction_fixture::DrawsSince(before), 1);
}

}  // namespace
}  // namespace reaction_selection_test

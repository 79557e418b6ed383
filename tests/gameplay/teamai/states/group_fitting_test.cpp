#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/court_path.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/teamai/states/group_fitting.h"
#include "league/records/player_data.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace group_fitting_test {

using match_fixture::MATCH_TEST;

uint32_t FloatWord(float f) {
  uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  return w;
}

// A two-channel table in the window: channel 0 at the origin facing 0,
// channel 1 a metre along +x facing back (0x8000).
struct CHANNELS {
  ANIM_MULTI_CLIP header;
  ANIM_MULTI_ACTOR_ENTRY entries[2];
};

class GroupFitting : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    pages_ = Window_AllocPages(4096, 1);
    ASSERT_NE(pages_, nullptr);
    std::memset(pages_, 0, 4096);
    channels_ = static_cast<CHANNELS*>(pages_);
    channels_->header.actor_count = 2;
    channels_->entries[1].words[0] = FloatWord(100.0f);
    channels_->entries[1].words[2] = 0x8000;
    row_ = GROUP_ANIM_ROW{};
    row_.animations[0].animation = reinterpret_cast<ANIM_CLIP*>(channels_);
    row_.animations[1].animation = reinterpret_cast<ANIM_CLIP*>(channels_);
    row_.distance_weight = row_.angle_weight = 1.0f;
    row_.flags_a = GROUP_ROW_NO_ORIENTATION | GROUP_ROW_NO_CLEAR_PATH | GROUP_ROW_NO_EVENT_TEST;
    for (int32_t i = 0; i < 2; ++i) {
      row_.participants[i].position_weight = 1.0f;
    }
  }
  void TearDown() override {
    for (auto& [row, name] : renamed_) row->last_name = name;
    Window_FreePages(pages_, 4096);
    MATCH_TEST::TearDown();
  }
  // The fit of the row for two actors with the group at the origin facing 0.
  GROUP_ANIM_FIT FitOf(GAME_ACTOR* a, GAME_ACTOR* b) {
    GROUP_ANIM_FIT f{};
    f.candidate = &row_;
    f.list.actors[0] = a;
    f.list.actors[1] = b;
    f.list.count = 2;
    f.list.resource = &channels_->header;
    f.alignment.anchor[3] = 1.0f;
    f.alignment.scale = 1.0f;
    f.list.rate = 1.0f;
    return f;
  }
  static void Stand(GAME_ACTOR* a, float x, float z, int32_t facing) {
    Place(a, x, z);
    a->physics->facing = facing;
  }
  // Gives the actor's player a family name of his own (the fixture's
  // players share theirs), kept in the window; the old name comes back at
  // the tear-down.
  uint32_t NameOf(GAME_ACTOR* a, char16_t tag) {
    PLAYERDATA* row = Actor_GetPlayerRow(a);
    char16_t* text = reinterpret_cast<char16_t*>(static_cast<char*>(pages_) + 2048) + 8 * renamed_.size();
    text[0] = u'Q', text[1] = tag, text[2] = 0;
    renamed_.push_back({row, row->last_name});
    row->last_name = text;
    return Player_GetNameHash(row);
  }
  void* pages_ = nullptr;
  CHANNELS* channels_ = nullptr;
  std::vector<std::pair<PLAYERDATA*, KZPTR32<char16_t>>> renamed_;
  GROUP_ANIM_ROW row_{};
};

TEST_F(GroupFitting, RolesThatResolveToTheSameActorNeverGiveAFitWithARepeatedActor) {
  row_.participants[0].role = 8;  // the reference actor's team, on court
  row_.participants[1].role = 10;  // the same list, then the bench
  GAME_ACTOR* reference = Slot(Home(), 1);
  GROUP_ANIM_FIT fit{};
  fit.candidate = &row_;
  int32_t combinations = 0;
  std::set<std::pair<GAME_ACTOR*, GAME_ACTOR*>> seen;
  for (int32_t ok = TeamAI_FindGroupParticipants(reference, &fit); ok;
       ok = TeamAI_NextGroupParticipants(reference, &fit)) {
    ++combinations;
    EXPECT_NE(fit.list.actors[0], fit.list.actors[1]);
    EXPECT_TRUE(seen.insert({fit.list.actors[0], fit.list.actors[1]}).second) << "each combination once";
  }
  // Five on court, each with the other four and the seven on the bench.
  EXPECT_EQ(combinations, 5 * 11);
}

// A clip with more channels than a match has participant slots: a channel
// past the slots has no participant and gets no place (it read past the
// match's actor list).
TEST_F(GroupFitting, AChannelPastTheParticipantSlotsHasNoStartPlace) {
  channels_->header.actor_count = MULTI_ANIM_PARTICIPANTS + 1;
  GROUP_ANIM_FIT fit = FitOf(Slot(Home(), 1), Slot(Away(), 1));
  float place[4];
  int32_t heading = 0;
  EXPECT_EQ(TeamAI_GetGroupStartPlace(&fit, MULTI_ANIM_PARTICIPANTS, place, &heading), 0);
  EXPECT_EQ(TeamAI_GetGroupStartPlace(&fit, MULTI_ANIM_PARTICIPANTS - 1, place, &heading), 1);
}

TEST_F(GroupFitting, AParticipantWithin24CmOfItsStartPlaceCountsNoDistance) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  Stand(a, 0.0f, 0.0f, 0);
  Stand(b, 100.0f, 0.0f, 0x8000);
  GROUP_ANIM_FIT fit = FitOf(a, b);
  float place[4];
  int32_t heading = 0;
  ASSERT_EQ(TeamAI_GetGroupStartPlace(&fit, 1, place, &heading), 1);
  EXPECT_NEAR(place[0], 100.0f, 1e-3f);
  EXPECT_NEAR(place[2], 0.0f, 1e-3f);
  EXPECT_EQ(heading, static_cast<int16_t>(0x8000));
  EXPECT_FLOAT_EQ(TeamAI_GetGroupFitCost(&fit, 1.0f, 1.0f), 0.0f);
  Stand(b, 100.0f, 20.0f, 0x8000);
  EXPECT_FLOAT_EQ(TeamAI_GetGroupFitCost(&fit, 1.0f, 1.0f), 0.0f) << "20 cm off is no distance";
  Stand(b, 100.0f, 30.0f, 0x8000);
  EXPECT_NEAR(TeamAI_GetGroupFitCost(&fit, 1.0f, 1.0f), 15.0f, 1e-3f) << "30 cm over one of two weights";
  // 45 degrees off on both weigh as one foot.
  Stand(b, 100.0f, 0.0f, 0x8000 + 0x2000);
  EXPECT_NEAR(TeamAI_GetGroupFitCost(&fit, 0.0f, 1.0f), 30.48f / 2.0f, 1e-2f) << "the mean over both";
}

TEST_F(GroupFitting, ANegativeStartTimeHasNoCostButTheSearchTakesItAsZero) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  Stand(a, 0.0f, 0.0f, 0);
  Stand(b, 100.0f, 0.0f, 0x8000);
  GROUP_ANIM_FIT fit = FitOf(a, b);
  fit.list.start_time = -1.0f;
  EXPECT_EQ(TeamAI_GetGroupFitCost(&fit, 1.0f, 1.0f), GROUP_NO_FIT);
  row_.start_time = -1.0f;
  row_.participants[0].role = 1;   // the reference actor
  row_.participants[1].role = 13;  // the opponents on court
  GROUP_ANIM_FIT search{};
  search.candidate = &row_;
  const float cost = TeamAI_FindCheapestGroupFit(a, &search);
  EXPECT_LT(cost, GROUP_NO_FIT);
  EXPECT_EQ(search.list.start_time, 0.0f);
  EXPECT_EQ(search.list.actors[0], a);
  EXPECT_EQ(search.list.actors[1]->team, Away());
}

TEST_F(GroupFitting, AMirroredFitSwapsTheSideHandPhaseAndCourtSideBits) {
  row_.participants[0].flags = (1u << 14) | (1u << 19) | (1u << 21) | GROUP_COURT_SIDE;
  const uint32_t normal = TeamAI_GroupParticipantFlags(&row_, 0, 0);
  const uint32_t mirrored = TeamAI_GroupParticipantFlags(&row_, 0, 1);
  EXPECT_EQ(normal, row_.participants[0].flags);
  EXPECT_EQ(mirrored, (1u << 15) | (1u << 20) | (1u << 22) | GROUP_COURT_SIDE);
  // The court-side bit: z <= 0 for the normal version, z >= 0 mirrored.
  row_.participants[0].flags = GROUP_COURT_SIDE;
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* b = Slot(Away(), 2);
  Stand(a, 0.0f, 300.0f, 0);
  Stand(b, 100.0f, -300.0f, 0);
  GROUP_ANIM_FIT fit = FitOf(a, b);
  EXPECT_EQ(TeamAI_CheckGroupParticipants(&fit, a), 0);
  fit.mirrored = 1;
  EXPECT_EQ(TeamAI_CheckGroupParticipants(&fit, a), 1);
}

TEST_F(GroupFitting, TheActorHeightIsThePlayersOrTheScaledStandardOne) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  EXPECT_GT(TeamAI_ActorHeight(p), 150.0f);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  referee->scale = 1.1f;
  EXPECT_NEAR(TeamAI_ActorHeight(referee), 172.72f * 1.1f, 1e-3f);
}

TEST_F(GroupFitting, ARequiredNameTakesOnlyThatPlayerAndOnlyForAPlayerReference) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  const uint32_t hash_a = NameOf(a, u'a');
  const uint32_t hash_b = NameOf(b, u'b');
  ASSERT_NE(hash_a, hash_b);
  struct CASE {
    uint32_t name;
    const GAME_ACTOR* reference;
    int32_t fits;
  } cases[] = {
      {0u, a, 1},                     // a zero-filled slot names nobody
      {MULTI_ANIM_ANY_PLAYER, a, 1},
      {MULTI_ANIM_ANY_PLAYER, referee, 1},
      {hash_b, a, 1},
      {hash_a, a, 0},                 // another player's name
      {hash_b, referee, 0},           // a name needs a player reference
      {0u, referee, 1},
  };
  GROUP_ANIM_FIT fit = FitOf(a, b);
  for (const CASE& c : cases) {
    row_.participants[1].required_name = c.name;
    EXPECT_EQ(TeamAI_CheckGroupParticipants(&fit, c.reference), c.fits) << std::hex << c.name;
  }
}

TEST_F(GroupFitting, TheCheapestFitTakesTheNamedOpponentOverABetterPlacedOne) {
  for (GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor)
    if (o->physics) Place(o, 5000.0f, 5000.0f);
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* placed = Slot(Away(), 1);  // exactly where the animation wants him
  GAME_ACTOR* named = Slot(Away(), 3);
  Stand(a, 0.0f, 0.0f, 0);
  Stand(placed, 100.0f, 0.0f, 0x8000);
  Stand(named, 300.0f, 200.0f, 0);
  NameOf(placed, u'p');
  const uint32_t name = NameOf(named, u'n');
  const uint32_t team_mate = NameOf(Slot(Home(), 2), u't');
  row_.participants[0].role = 1;   // the reference actor
  row_.participants[1].role = 13;  // the opponents on court
  struct CASE {
    uint32_t name;
    const GAME_ACTOR* taken;  // null: no fit
  } cases[] = {
      {MULTI_ANIM_ANY_PLAYER, placed},
      {name, named},
      {team_mate, nullptr},  // not an opponent
  };
  for (const CASE& c : cases) {
    row_.participants[1].required_name = c.name;
    GROUP_ANIM_FIT search{};
    search.candidate = &row_;
    const float cost = TeamAI_FindCheapestGroupFit(a, &search);
    if (!c.taken) {
      EXPECT_EQ(cost, GROUP_NO_FIT);
      continue;
    }
    ASSERT_LT(cost, GROUP_NO_FIT) << std::hex << c.name;
    EXPECT_EQ(search.list.actors[1], c.taken) << std::hex << c.name;
  }
}

TEST_F(GroupFitting, TheHeightMatchSkipsPairsTheExemptionMaskNamesUpToItsHighWord) {
  // Four participants; the last stands apart by `gap` cm. Participants 1
  // and 2 are exempt from him by their flag bits 31 and 30, so participant
  // 0's mask decides: bits 30 and 31 of the flag word reach participants 1
  // and 2, bit 0 of the exemption word participant 3.
  GAME_ACTOR* actors[4] = {Slot(Home(), 1), Slot(Home(), 2), Slot(Away(), 1), Slot(Away(), 2)};
  float kept[4];
  for (int32_t i = 0; i < 4; ++i) {
    kept[i] = Actor_GetPlayerRow(actors[i])->height_cm;
    Actor_GetPlayerRow(actors[i])->height_cm = 200.0f;
  }
  GROUP_ANIM_FIT fit = FitOf(actors[0], actors[1]);
  fit.list.actors[2] = actors[2];
  fit.list.actors[3] = actors[3];
  fit.list.count = 4;
  row_.participants[1].flags = 1u << 31;
  row_.participants[2].flags = 1u << 30;
  struct CASE {
    uint32_t row_flags;
    float gap;
    uint32_t flags0, exempt0;
    int32_t fits;
  } cases[] = {
      {GROUP_ROW_HEIGHT_MATCH, 20.0f, 0u, 0u, 0},
      {GROUP_ROW_HEIGHT_MATCH, 20.0f, (1u << 30) | (1u << 31), 0u, 0},  // the flag word reaches only two on
      {GROUP_ROW_HEIGHT_MATCH, 20.0f, 0u, 1u, 1},
      {GROUP_ROW_HEIGHT_MATCH, 20.0f, 0u, 2u, 0},  // a fifth participant's bit
      {GROUP_ROW_HEIGHT_MATCH, 10.0f, 0u, 0u, 1},  // within 10.16 cm
      {0u, 20.0f, 0u, 0u, 1},                      // the row asks no height match
  };
  for (const CASE& c : cases) {
    row_.flags_a = (row_.flags_a & ~GROUP_ROW_HEIGHT_MATCH) | c.row_flags;
    Actor_GetPlayerRow(actors[3])->height_cm = 200.0f + c.gap;
    row_.participants[0].flags = c.flags0;
    row_.participants[0].height_exempt_high = c.exempt0;
    EXPECT_EQ(TeamAI_CheckGroupParticipants(&fit, actors[0]), c.fits)
        << std::hex << c.flags0 << " " << c.exempt0 << std::dec << " gap " << c.gap;
  }
  for (int32_t i = 0; i < 4; ++i) Actor_GetPlayerRow(actors[i])->height_cm = kept[i];
}

TEST_F(GroupFitting, TheCourtPathIsBlockedByAnyActorsCircleAcrossTheWidenedSegment) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  // Everybody else far off; the referee is the only one who may block.
  for (GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor)
    if (o->physics) Place(o, 5000.0f, 5000.0f);
  const float from[4] = {0.0f, 0.0f, 0.0f, 1.0f}, to[4] = {400.0f, 0.0f, 0.0f, 1.0f};
  Place(a, 0.0f, 0.0f);
  Place(b, 400.0f, 0.0f);
  const float reach = 30.48f + Actor_GetCollisionRadius(referee);
  struct CASE {
    float x, z;
    int32_t blocked;
  } cases[] = {
      {200.0f, 0.0f, 1},             // on the segment
      {200.0f, reach - 1.0f, 1},     // its circle reaches into the widened path
      {200.0f, reach + 1.0f, 0},     // beside it
      {-reach + 1.0f, 0.0f, 1},      // behind the start, still touching
      {400.0f + reach + 1.0f, 0.0f, 0},
  };
  for (const CASE& c : cases) {
    Place(referee, c.x, c.z);
    EXPECT_EQ(Actor_TestCourtPath(from, to, 30.48f, a, b), c.blocked) << c.x << ", " << c.z;
  }
  Place(referee, 5000.0f, 5000.0f);
  Place(a, 200.0f, 0.0f);
  EXPECT_EQ(Actor_TestCourtPath(from, to, 30.48f, a, b), 0) << "the two participants never block";
  EXPECT_EQ(Actor_TestCourtPath(from, to, 30.48f, nullptr, b), 1);
}

TEST_F(GroupFitting, TheClearPathBetweenTwoParticipantsRefusesAnOfficialBetweenThem) {
  row_.flags_a &= ~GROUP_ROW_NO_CLEAR_PATH;
  for (GAME_ACTOR* o = Actor_GetFirstActor(); o; o = o->next_actor)
    if (o->physics) Place(o, 5000.0f, 5000.0f);
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  Stand(a, 0.0f, 0.0f, 0);
  Stand(b, 300.0f, 0.0f, 0x8000);
  GROUP_ANIM_FIT fit = FitOf(a, b);
  EXPECT_EQ(TeamAI_AlignGroup(&fit, nullptr), 1);
  Place(referee, 150.0f, 10.0f);  // not a player: only the court path sees him
  EXPECT_EQ(TeamAI_AlignGroup(&fit, nullptr), 0);
}

// ------------------------------------------------- the default set's greeting

class GreetingFit : public GroupFitting {
 protected:
  // The greeting's fit for two players standing at its channels' places.
  GROUP_ANIM_FIT Greeting() {
    GAME_ACTOR* a = Slot(Home(), 1);
    GAME_ACTOR* b = Slot(Away(), 1);
    Stand(a, 0.0f, 0.0f, 0);
    Stand(b, 0.0f, 120.0f, 0x8000);
    GROUP_ANIM_FIT f = FitOf(a, b);
    f.list.resource = Anim_FindMultiClip(ANIM_PACKAGE_GROUP_HASH, ANIM_GROUP_GREET);
    return f;
  }
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(GreetingFit, ReachIsMeasuredToTheChannelsContactEventNotItsEnd) {
  GROUP_ANIM_FIT fit = Greeting();
  ASSERT_NE(fit.list.resource, nullptr) << "the default set holds the greeting";
  // The first channel steps 20 cm in by its contact at 0.6 s and ends 5 cm
  // in: a point ahead of it is refused while 20 + 121.92 cm reach past it.
  struct CASE {
    uint32_t bit;
    float z;
    int32_t passes;
  } cases[] = {
      {GROUP_ROW_REACH_DIRECTION, 135.0f, 0},  // at the clip's end (5 cm) it would pass
      {GROUP_ROW_REACH_DIRECTION, 150.0f, 1},
      {GROUP_ROW_REACH_END, 20.0f + 91.0f, 1},
      {GROUP_ROW_REACH_END, 20.0f + 92.0f, 0},
  };
  for (const CASE& c : cases) {
    row_.flags_a = GROUP_ROW_NO_ORIENTATION | GROUP_ROW_NO_CLEAR_PATH | GROUP_ROW_NO_EVENT_TEST | c.bit;
    const float point[4] = {0.0f, 0.0f, c.z, 1.0f};
    EXPECT_EQ(TeamAI_CheckGroupReach(&fit, point), c.passes) << c.bit << " at " << c.z;
  }
}

TEST_F(GreetingFit, ABallCarrierFitsOnlyOnASideEventHisHandAllows) {
  row_.participants[0].flags = GROUP_CARRIES_BALL;
  GROUP_ANIM_FIT fit = Greeting();
  GAME_ACTOR* a = fit.list.actors[0];
  EXPECT_EQ(TeamAI_CheckGroupParticipants(&fit, a), 0) << "he must carry the ball";
  Ball_AllocateBalls(1);
  Rules_GiveBallToActor(Ball_GetCurrentBall(), a);
  // The channel plants foot A (event 23, the side in force from its start):
  // hand bit 0 of his buttons must be set.
  struct CASE {
    uint32_t buttons;
    int32_t fits;
  } cases[] = {{0u, 0}, {2u, 0}, {1u, 1}, {3u, 1}};
  for (const CASE& c : cases) {
    a->controller->buttons = c.buttons;
    EXPECT_EQ(TeamAI_CheckGroupParticipants(&fit, a), c.fits) << c.buttons;
  }
  a->controller->buttons = 0;
}

TEST_F(GreetingFit, ABusyParticipantIsTurnedByHisUpperBodyAgainstHisChannels) {
  GROUP_ANIM_FIT fit = Greeting();
  GAME_ACTOR* a = fit.list.actors[0];
  ASSERT_NE(fit.list.resource, nullptr);
  ASSERT_NE(a->anim_player, nullptr);
  ASSERT_NE(a->anim_player->layer_a, nullptr);
  // Participant 0 alone weighs: the group takes his wanted turn.
  row_.participants[1].position_weight = 0.0f;
  row_.participants[0].angle_weight = 1.0f;
  ANIM_LAYER& layer = *a->anim_player->layer_a;
  const ANIM_LAYER kept = layer;
  layer.clip = Anim_MultiClipEntries(fit.list.resource)[0].clip.get();
  layer.time = 0.0f;
  const int32_t facings[] = {0, 0x1000, -0x3000};
  for (int32_t facing : facings) {
    a->physics->facing = facing;
    row_.participants[0].flags = 0;
    ASSERT_EQ(TeamAI_AlignGroup(&fit, nullptr), 1);
    const int32_t plain = fit.alignment.targets[0].heading;
    EXPECT_EQ(plain, static_cast<int16_t>(facing));
    // Standing in his channel's own pose he is turned no differently.
    row_.participants[0].flags = GROUP_MAY_BE_BUSY;
    ASSERT_EQ(TeamAI_AlignGroup(&fit, nullptr), 1);
    EXPECT_NEAR(fit.alignment.targets[0].heading, plain, 2) << facing;
  }
  layer = kept;
}

}  // namespace group_fitting_test

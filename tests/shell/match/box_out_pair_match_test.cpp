// A default match through the program's frame step: while a shot is up, a
// rebounder who meets his man starts the box-out pair from the shipped pair
// lists and both play its clip.
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/shell/match/default_match.h"

namespace box_out_pair_match_test {

using default_match::DEFAULT_MATCH;

class BOX_OUT_PAIR_MATCH : public match_fixture::GAME_START_TEST {};

constexpr uint32_t kPushButton = 1u << 4;
constexpr int32_t kHalfTurn = 0x8000;

bool InPair(const GAME_ACTOR* a) { return a->anim_state && (a->anim_state->desc->id >> 24) == 0x33u; }

// The basket the shot went up at: the offence's.
int32_t HeadingToAttackedBasket(const GAME_ACTOR* a) {
  const float bz = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * 1274.445f;
  const float* p = a->physics->position;
  return static_cast<int32_t>(Util_Atan2Angle16(-p[0], bz - p[2]));
}

void Face(GAME_ACTOR* a, int32_t heading) {
  a->anim_player->heading = heading & 0xffff;
  a->physics->facing = heading & 0xffff;
}

struct OUTCOME {
  int32_t lists_resolved = 0;
  bool started = false;
  bool both_in_pair = false;
  bool linked = false;
  bool first_plays = false, second_plays = false;
  bool second_inside = false;
  int32_t held_frames = 0;
  std::vector<float> positions;
};

// Plays seed's match to its first shot from live play: the first
// rebounder of the defence pressing the box-out button who may box out
// there, and his man, both free; false when the match never gets there.
bool PlayToFirstShot(GAME_ACTOR** defender, GAME_ACTOR** man) {
  for (int32_t f = 0; f < 8 * 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (b->state != 3 || GameType_GetCurrentStateId() != GAME_STATE_LIVE || Rules_GetState()->free_throw_in_flight)
      continue;
    for (GAME_ACTOR* p = Rules_GetState()->defence->first_player; p; p = Actor_GetNextTeammate(p)) {
      GAME_ACTOR* o = Actor_GetOpponent(p);
      if (!p->controller || !(p->controller->buttons & kPushButton) || !o || o == b->shooter ||
          (p->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) || (o->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ||
          !Anim_MayBoxOut(p))
        continue;
      *defender = p;
      *man = o;
      return true;
    }
  }
  return false;
}

// Puts b at (x, z) of a's frame facing `heading` (z ahead), both facing it.
void PlaceBeside(GAME_ACTOR* a, GAME_ACTOR* b, int32_t heading, float x, float z) {
  float s, c;
  Util_AngleSinCos(heading, &s, &c);
  b->physics->position[0] = a->physics->position[0] + s * z + c * x;
  b->physics->position[2] = a->physics->position[2] + c * z - s * x;
  Face(a, heading);
  Face(b, heading);
}

// The plain box-out: the rebounder pressing the box-out button with his man
// 70 cm at his back (away from the basket the shot went up at); the contact entry
// starts the pair; then a second on.
OUTCOME BoxOutAtFirstShot(uint32_t seed) {
  OUTCOME out;
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(seed);
  for (int32_t list = 0; list < ANIM_BOX_OUT_PAIR_LISTS; ++list) {
    ANIM_BOX_OUT_PAIR_LIST* l = Anim_GetBoxOutPairList(list);
    out.lists_resolved += l && l->count >= 1 && Anim_GetRefMultiAnimation(&l->clips[0]) != nullptr;
  }
  GAME_ACTOR *a = nullptr, *man = nullptr;
  if (!PlayToFirstShot(&a, &man)) return out;
  PlaceBeside(a, man, HeadingToAttackedBasket(a), 0.0f, -70.0f);
  out.started = Anim_TryRunningBoxOut(a, man) != 0;
  if (!out.started) return out;
  out.both_in_pair = InPair(a) && InPair(man);
  out.linked = Anim_BoxOutWords(a->anim_state)->partner == man && Anim_BoxOutWords(man->anim_state)->partner == a;
  ANIM_MULTI_CLIP* m = Anim_GetRefMultiAnimation(&Anim_GetBoxOutPairList(0)->clips[0]);
  out.first_plays = m && a->anim_player->layer_a->clip == Anim_GetMultiClipActorClip(m, 0);
  out.second_plays = m && man->anim_player->layer_a->clip == Anim_GetMultiClipActorClip(m, 1);
  out.second_inside = (man->anim_state->flag_word1 & ANIM_INSIDE_POSITION) != 0;
  for (int32_t k = 0; k < 60; ++k) {
    DEFAULT_MATCH::Step();
    out.held_frames += InPair(a) && InPair(man);
  }
  for (const GAME_ACTOR* p : {a, man})
    for (int32_t i = 0; i < 3; ++i) out.positions.push_back(p->physics->position[i]);
  return out;
}

TEST_F(BOX_OUT_PAIR_MATCH, ShotUpStartsTheShippedBoxOutPairAndBothPlayIt) {
  const OUTCOME first = BoxOutAtFirstShot(7);
  EXPECT_EQ(first.lists_resolved, ANIM_BOX_OUT_PAIR_LISTS) << "the game start ships every list with a resolved clip";
  ASSERT_TRUE(first.started);
  EXPECT_TRUE(first.both_in_pair);
  EXPECT_TRUE(first.linked);
  EXPECT_TRUE(first.first_plays);
  EXPECT_TRUE(first.second_plays);
  EXPECT_TRUE(first.second_inside) << "the plain box-out gives the second player the inside position";
  EXPECT_GT(first.held_frames, 0) << "the pair holds on after the start";
  // A second game start in the same process replays the first.
  const OUTCOME again = BoxOutAtFirstShot(7);
  ASSERT_EQ(first.positions.size(), 6u);
  ASSERT_EQ(again.positions.size(), first.positions.size());
  EXPECT_EQ(0, std::memcmp(first.positions.data(), again.positions.data(), first.positions.size() * sizeof(float)));
}

// The running box-out: an attacker 2 m from the basket pressing the push
// button meets the defender arriving beside him; the list of that side
// starts, its clip's place for the defender lies where he stands (a short
// slide) and neither holds the inside position.
TEST_F(BOX_OUT_PAIR_MATCH, ArrivingBesideStartsTheRunningBoxOutOfThatSide) {
  struct CASE {
    float across;
    int32_t list;
  };
  for (const CASE c : {CASE{55.0f, 1}, CASE{-55.0f, 2}}) {
    SCOPED_TRACE(c.across);
    DEFAULT_MATCH match;
    DEFAULT_MATCH::Start(7);
    GAME_ACTOR *defender = nullptr, *man = nullptr;
    ASSERT_TRUE(PlayToFirstShot(&defender, &man));
    const float bz = static_cast<float>(Player_GetAttackDirection(man)) * 1274.445f;
    man->physics->position[0] = 0.0f;
    man->physics->position[2] = bz - (bz > 0.0f ? 200.0f : -200.0f);
    man->controller->buttons |= kPushButton;
    PlaceBeside(man, defender, HeadingToAttackedBasket(man), c.across, -10.0f);
    ASSERT_TRUE(Anim_TryRunningBoxOut(defender, man));
    ASSERT_TRUE(InPair(man) && InPair(defender));
    const ANIM_BOX_OUT_WORDS* wm = Anim_BoxOutWords(man->anim_state);
    const ANIM_BOX_OUT_WORDS* wd = Anim_BoxOutWords(defender->anim_state);
    EXPECT_EQ(wm->list_index, c.list);
    EXPECT_EQ(wm->partner, defender);
    ANIM_MULTI_CLIP* m = Anim_GetRefMultiAnimation(&Anim_GetBoxOutPairList(c.list)->clips[0]);
    EXPECT_EQ(man->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(m, 0));
    EXPECT_EQ(defender->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(m, 1));
    EXPECT_LT(std::hypot(wd->path_dx - wm->path_dx, wd->path_dz - wm->path_dz), 15.0f);
    EXPECT_EQ(man->anim_state->flag_word1 & ANIM_INSIDE_POSITION, 0u);
    EXPECT_EQ(defender->anim_state->flag_word1 & ANIM_INSIDE_POSITION, 0u);
  }
}

// The box-out's contact moment is where the referee judges the two bodies:
// with the ball coming down beside them and every collision call coming up,
// the pair calls one collision foul, between its own two players.
struct JUDGED {
  int32_t (*draw)(GAME_ACTOR*, int32_t, float) = nullptr;
  std::vector<std::pair<GAME_ACTOR*, GAME_ACTOR*>> collisions;
};
JUDGED g_judged;

// The pair is judged at the first seed whose first shot's ball stays up
// long enough for the pair to reach its contact (a close shot comes down
// before it).
TEST_F(BOX_OUT_PAIR_MATCH, TheBoxOutsContactJudgesOneCollisionFoulBetweenThePair) {
  int32_t frames = 0, used = 0;
  std::string tried;
  for (const uint32_t seed : {3u, 1u, 2u, 4u, 5u, 6u}) {
    DEFAULT_MATCH match;
    DEFAULT_MATCH::Start(seed);
    GAME_ACTOR *a = nullptr, *man = nullptr;
    ASSERT_TRUE(PlayToFirstShot(&a, &man));
    // Neither goes for the ball before it comes down: a rebounder whose
    // rolled delay has run out lets go of the box-out button and runs to
    // the landing point, which ends the pair before its contact.
    a->behavior_stack->rebound_delay = man->behavior_stack->rebound_delay = 10.0f;
    // The pair a metre down the ball's flight, so that it passes over them.
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const float speed = std::hypot(ball->velocity[0], ball->velocity[2]);
    ASSERT_GT(speed, 0.0f);
    Place(a, ball->position[0] + 100.0f * ball->velocity[0] / speed,
          ball->position[2] + 100.0f * ball->velocity[2] / speed);
    PlaceBeside(a, man, HeadingToAttackedBasket(a), 0.0f, -70.0f);

    g_judged = JUDGED{};
    const BALL_FRAME_SEAMS frame = *Ball_GetFrameSeams();
    const BALL_CONTACT_SEAMS contact = Ball_GetContactSeams();
    g_judged.draw = frame.Rules_DrawRefereeCall;
    BALL_FRAME_SEAMS f = frame;
    f.Rules_DrawRefereeCall = [](GAME_ACTOR* actor, int32_t kind, float p) {
      return kind == 5 ? 1 : g_judged.draw ? g_judged.draw(actor, kind, p) : 0;
    };
    Ball_SetFrameSeams(&f);
    BALL_CONTACT_SEAMS c = contact;
    c.Rules_CallCollisionFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* fouled) {
      g_judged.collisions.push_back({fouler, fouled});
    };
    Ball_SetContactSeams(&c);

    const bool started = Anim_TryRunningBoxOut(a, man) != 0;
    for (frames = 0; started && frames < 90 && (InPair(a) || InPair(man)); ++frames) DEFAULT_MATCH::Step();
    Ball_SetFrameSeams(&frame);
    Ball_SetContactSeams(&contact);
    ASSERT_TRUE(started) << "seed " << seed;
    tried += " " + std::to_string(seed) + " (" + std::to_string(frames) + " frames)";
    if (frames <= 24) continue;
    used = static_cast<int32_t>(seed);
    int32_t between = 0;
    for (const auto& [fouler, fouled] : g_judged.collisions)
      between += (fouler == a && fouled == man) || (fouler == man && fouled == a);
    EXPECT_EQ(between, 1) << "one call for the one contact of the pair, seed " << seed;
    break;
  }
  EXPECT_NE(used, 0) << "no seed's pair played past its contact:" << tried;
}

}  // namespace box_out_pair_match_test



#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace multi_anim_search_test {
namespace {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using clip_fixture::WINDOW_MULTI;
using match_fixture::MATCH_TEST;

// Two still parts: slot 0 at the origin, slot 1 200 cm ahead facing back.
std::vector<CLIP_DESCRIPTION> TwoParts() {
  CLIP_DESCRIPTION a = Plain(31), b = Plain(31);
  const float z = 200.0f;
  std::memcpy(&b.actor_words[1], &z, 4);
  b.actor_words[2] = 0x8000;
  return {a, b};
}

// A strategy that records every assignment that reaches the alignment and
// accepts none, so the search walks every assignment; it counts the flag
// tests, one per assignment and side.
struct RECORDING_UTIL : MULTI_ANIM_UTIL {
  struct SEEN {
    GAME_ACTOR *a, *b;
    int32_t lead;
    bool operator==(const SEEN&) const = default;
  };
  mutable std::vector<SEEN> seen;
  mutable int32_t flag_tests = 0;
  int32_t FlagsMatch(const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST* r, int32_t side) const override {
    ++flag_tests;
    return MULTI_ANIM_UTIL::FlagsMatch(c, r, side);
  }
  void OnStart(MULTI_ANIM_MATCH* m) const override { seen.push_back({m->list.actors[0], m->list.actors[1], m->lead}); }
  int32_t Accept(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH*) const override { return 0; }
};

// A strategy whose score is the candidate's distance weight.
struct FIXED_SCORE_UTIL : MULTI_ANIM_UTIL {
  float CheckCandidate(const MULTI_ANIM_MATCH* m, float, float) const override { return m->candidate->distance_weight; }
  int32_t ValidateAgainstActors(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH*) const override { return 1; }
};

class MultiAnimSearch : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, 3000.0f, 3000.0f);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetSearchSettings();
    MATCH_TEST::TearDown();
  }
  MULTI_ANIM_CANDIDATE Candidate(const WINDOW_MULTI& clip, int32_t role0, int32_t role1) {
    MULTI_ANIM_CANDIDATE c{};
    c.animations[0].name_hash = c.animations[1].name_hash = 1;
    c.animations[0].animation = c.animations[1].animation = reinterpret_cast<ANIM_CLIP*>(clip.Multi());
    c.participants[0] = {role0, 0, 1.0f, 1.0f};
    c.participants[1] = {role1, 0, 1.0f, 1.0f};
    c.flags_a = MULTI_ANIM_SKIP_INTERRUPT;
    c.weight = 1.0f;
    c.distance_weight = c.angle_weight = 1.0f;
    return c;
  }
};

TEST_F(MultiAnimSearch, TwoTeamSlotsTryEveryOrderedPairOnceAndNeverOneActorTwice) {
  WINDOW_MULTI clip(TwoParts());
  MULTI_ANIM_CANDIDATE c = Candidate(clip, 13, 13);
  std::vector<GAME_ACTOR*> team;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) team.push_back(a);
  ASSERT_EQ(team.size(), 5u);
  std::vector<std::pair<GAME_ACTOR*, GAME_ACTOR*>> reached;
  for (GAME_ACTOR* req : team) {
    MULTI_ANIM_REQUEST r{};
    r.actors[0] = req;
    RECORDING_UTIL u;
    MULTI_ANIM_MATCH out{};
    EXPECT_EQ(MultiAnim_MatchCandidate(&u, &c, &r, &out, 0), MULTI_ANIM_NO_SCORE);
    // The odometer's model: all 25 ordered pairs of the team list, the last
    // slot fastest, each tested on both mirror sides; the assignment test
    // passes a pair of two actors one of which is the requester, who leads
    // from the first slot that holds it.
    std::vector<RECORDING_UTIL::SEEN> model;
    for (GAME_ACTOR* a : team)
      for (GAME_ACTOR* b : team)
        if (a != b && (a == req || b == req)) model.insert(model.end(), 2, {a, b, a == req ? 0 : 1});
    EXPECT_EQ(u.flag_tests, 25 * 2);
    EXPECT_EQ(u.seen, model);
    for (const RECORDING_UTIL::SEEN& s : u.seen) reached.emplace_back(s.a, s.b);
  }
  // Over the five requesters every ordered pair of two players reaches the
  // alignment, none with one actor twice.
  std::vector<std::pair<GAME_ACTOR*, GAME_ACTOR*>> distinct;
  for (GAME_ACTOR* a : team)
    for (GAME_ACTOR* b : team)
      if (a != b) distinct.emplace_back(a, b);
  std::sort(reached.begin(), reached.end());
  reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(reached, distinct);
}

TEST_F(MultiAnimSearch, BestMatchPrefersALaterCandidateWithinTenTimesItsWeight) {
  WINDOW_MULTI clip(TwoParts());
  struct CASE {
    float later_weight;
    int32_t later_wins;
  } cases[] = {{0.5f, 1}, {0.1f, 0}, {0.2f, 0}, {0.21f, 1}};
  for (const CASE& k : cases) {
    MULTI_ANIM_CANDIDATE a = Candidate(clip, 1, 2), b = Candidate(clip, 1, 2);
    a.distance_weight = 10.0f;
    b.distance_weight = 12.0f;
    b.weight = k.later_weight;
    const MULTI_ANIM_CANDIDATE* table[] = {&a, &b};
    MULTI_ANIM_REQUEST r{};
    r.actors[0] = Slot(Home(), 1);
    r.actors[1] = Slot(Away(), 1);
    MULTI_ANIM_MATCH out{};
    FIXED_SCORE_UTIL u;
    const float score = MultiAnim_FindBestMatch(&u, table, 2, &r, &out);
    EXPECT_EQ(out.candidate == &b, k.later_wins != 0) << k.later_weight;
    EXPECT_EQ(score, k.later_wins ? 12.0f : 10.0f);
  }
}

TEST_F(MultiAnimSearch, RandomMatchDrawsOncePerPassingCandidateAndNeverTakesWeightZero) {
  WINDOW_MULTI clip(TwoParts());
  MULTI_ANIM_CANDIDATE zero = Candidate(clip, 1, 2), filtered = Candidate(clip, 1, 2), one = Candidate(clip, 1, 2);
  zero.weight = 0.0f;
  filtered.flags_a |= 1u << 20;  // fails the request's mask on both sides
  MULTI_ANIM_REQUEST r{};
  r.actors[0] = Slot(Home(), 1);
  r.actors[1] = Slot(Away(), 1);
  r.mask = 1u << 20;
  FIXED_SCORE_UTIL u;
  MULTI_ANIM_MATCH out{};
  struct CASE {
    std::vector<const MULTI_ANIM_CANDIDATE*> table;
    int32_t draws;
    const MULTI_ANIM_CANDIDATE* chosen;
  } cases[] = {
      {{&zero, &filtered, &zero}, 2, nullptr},
      {{&zero, &one, &filtered}, 2, &one},
      {{&one}, 1, &one},
  };
  for (const CASE& k : cases) {
    Util_GetGameRandomGenerator().Seed(77);
    const float s = MultiAnim_FindRandomMatch(&u, k.table.data(), static_cast<int32_t>(k.table.size()), &r, &out);
    const uint64_t next = Util_GetGameRandomGenerator().Next();
    Util_GetGameRandomGenerator().Seed(77);
    for (int32_t d = 0; d < k.draws; ++d) Util_GetGameRandomGenerator().Next();
    EXPECT_EQ(Util_GetGameRandomGenerator().Next(), next) << "one draw per passing candidate";
    EXPECT_EQ(s == MULTI_ANIM_NO_SCORE, k.chosen == nullptr);
    if (k.chosen) EXPECT_EQ(out.candidate, k.chosen);
  }
}

// The alignment's slot 0 at the origin facing +z; the constraint's point in
// the direction `angle` (16-bit units).
MULTI_ANIM_CONSTRAINT Toward(int32_t kind, double angle) {
  const double r = angle * 2.0 * 3.14159265358979 / 65536.0;
  return {kind, {static_cast<float>(1000.0 * std::sin(r)), 0.0f, static_cast<float>(1000.0 * std::cos(r)), 1.0f}};
}

TEST_F(MultiAnimSearch, DirectionConstraintsTurnOnceAndTakeTheSectorAboveAnEdge) {
  MULTI_ANIM_CANDIDATE c{};
  MULTI_ANIM_MATCH m{};
  m.candidate = &c;
  m.list.count = 2;
  m.alignment.anchor[3] = 1.0f;
  m.alignment.targets[1].position[2] = 100.0f;
  const MULTI_ANIM_UTIL& u = *MultiAnim_GetBaseUtil();
  struct CASE {
    uint32_t allowed;
    MULTI_ANIM_CONSTRAINT first, second;
    int32_t pass;
    int32_t turned;
  } cases[] = {
      // 4096 is the edge between ahead and +45: it belongs to +45.
      {1u << 6, Toward(2, 4096), {}, 1, 0},
      {1u << 6, Toward(2, 4095), {}, 1, 1},
      {1u << 5, Toward(2, 4200), {}, 1, 1},
      // Both need a turn: one turn serves both when they agree, else fail.
      {1u << 6, Toward(2, -2000), Toward(2, -2000), 1, 1},
      {1u << 6, Toward(2, -2000), Toward(2, 20000), 0, 1},
      // Allowed already: the second may still use the one turn.
      {1u << 6, Toward(2, 5000), Toward(2, -2000), 1, 1},
      {1u << 12, Toward(2, 0), {}, 0, 0},  // 180 only: neither neighbour of ahead
  };
  for (const CASE& k : cases) {
    c.flags_a = k.allowed;
    m.alignment.targets[0] = {{0, 0, 0, 1}, 0, {0, 0}};
    m.alignment.targets[1] = {{0, 0, 100.0f, 1}, 0, {0, 0}};
    MULTI_ANIM_REQUEST r{};
    r.constraints[0] = k.first;
    r.constraints[1] = k.second;
    EXPECT_EQ(u.ApplyDirectionConstraints(&r, &m), k.pass) << std::hex << k.allowed;
    EXPECT_EQ(m.alignment.targets[0].heading != 0, k.turned != 0) << std::hex << k.allowed;
  }
  // Kind 1 faces the point exactly, once.
  c.flags_a = MULTI_ANIM_FACE_EXACTLY;
  m.alignment.targets[0] = {{0, 0, 0, 1}, 0, {0, 0}};
  MULTI_ANIM_REQUEST r{};
  r.constraints[0] = Toward(1, 8192);
  EXPECT_EQ(u.ApplyDirectionConstraints(&r, &m), 1);
  EXPECT_NEAR(m.alignment.targets[0].heading, 8192, 2);
  r.constraints[1] = Toward(1, 8192);
  m.alignment.targets[0].heading = 0;
  EXPECT_EQ(u.ApplyDirectionConstraints(&r, &m), 0) << "a second exact face needs a second turn";
}

TEST_F(MultiAnimSearch, ScoreCountsOnlyDistancesBeyondTheToleranceAndRefusesZeroWeights) {
  MULTI_ANIM_PARTICIPANT_LIST l{};
  MULTI_ANIM_ALIGNMENT al{};
  l.count = 2;
  l.actors[0] = Slot(Home(), 1);
  l.actors[1] = Slot(Home(), 2);
  l.weights[0] = l.weights[1] = {1.0f, 1.0f};
  Place(l.actors[0], 20.0f, 0.0f);   // within 24.384 of (0, 0)
  Place(l.actors[1], 100.0f, 0.0f);  // 100 from (0, 0)
  for (GAME_ACTOR* a : {l.actors[0], l.actors[1]}) a->physics->facing = 0;
  const float ft = 0.0328084f * 12.0f * 2.54f;
  struct CASE {
    float a, b;
    float score;
  } cases[] = {
      {1.0f, 0.0f, 100.0f * ft},   // the mean of the one distance beyond
      {2.0f, 2.0f, 50.0f * ft},    // no heading error: half the blend
      {0.0f, 0.0f, MULTI_ANIM_NO_SCORE},
  };
  for (const CASE& k : cases) EXPECT_NEAR(MultiAnim_ScoreAlignment(&l, &al, k.a, k.b), k.score, 1e-3f) << k.a;
  Place(l.actors[1], 0.0f, 24.0f);
  EXPECT_EQ(MultiAnim_ScoreAlignment(&l, &al, 1.0f, 0.0f), 0.0f) << "every participant close: no distance term";
  l.weights[0].position = l.weights[1].position = 0.0f;
  EXPECT_EQ(MultiAnim_ScoreAlignment(&l, &al, 1.0f, 1.0f), MULTI_ANIM_NO_SCORE) << "nothing was fitted";
}

const ANIM_STATE_DESC kState2E = {0x2E000000u}, kState50 = {0x50000000u}, kState4E = {0x4E000000u},
                      kState2C = {0x2C000000u};

// Slot 1's part clips: none of the grip events, a grip event alone, and a
// grip with the hand events 16 and 15.
std::vector<CLIP_DESCRIPTION> GripParts(std::vector<CLIP_WRITER_EVENT> events) {
  std::vector<CLIP_DESCRIPTION> parts = TwoParts();
  parts[1].events = std::move(events);
  return parts;
}

TEST_F(MultiAnimSearch, EachParticipantTestRefusesAlone) {
  WINDOW_MULTI plain(TwoParts()), grip(GripParts({{23, 0.2f, {}}})), grip16(GripParts({{16, 0.1f, {}}, {24, 0.2f, {}}})),
      grip15(GripParts({{15, 0.1f, {}}, {25, 0.2f, {}}}));
  const WINDOW_MULTI* parts[] = {&plain, &grip, &grip16, &grip15};
  CLIP_DESCRIPTION held = Plain(31);
  held.events = {{4, 0.5f, {}}};
  WINDOW_CLIP playing(held);  // interruptible from 0.5 s
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* court = Slot(Away(), 1);
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_NE(bench, nullptr);
  static int32_t row6 = 1;
  static const int32_t* (*const position_row)(int32_t) = [](int32_t) -> const int32_t* {
    static int32_t row[8];
    row[6] = row6;
    return row;
  };
  struct CASE {
    const char* what;
    uint32_t flags = 0;       // slot 1's participant flags
    int32_t role1 = 2;        // slot 1's role
    uint32_t cand_flags = 0;  // toggled in the candidate's flags
    const ANIM_STATE_DESC* state = nullptr;
    int32_t user_slot = -1;
    float height_gap = 0.0f;
    const MULTI_ANIM_UTIL* util = nullptr;
    int32_t on_bench = 0;       // slot 1 is a bench player
    int32_t position_row = -1;  // its position row's available word; -1 no row
    float layer_time = -1.0f;   // its playing clip's time; -1 none
    int32_t left_handed = 0;
    int32_t holds_ball = 0;
    int32_t part = 0;  // slot 1's part clip in `parts`
    uint32_t word1 = 0;
    int32_t pass;
  } cases[] = {
      {.what = "plain", .pass = 1},
      {.what = "height", .flags = MULTI_ANIM_PART_SAME_HEIGHT, .height_gap = 20.0f, .pass = 0},
      {.what = "height close", .flags = MULTI_ANIM_PART_SAME_HEIGHT, .height_gap = 5.0f, .pass = 1},
      {.what = "category 0x2e", .state = &kState2E, .pass = 0},
      {.what = "category 0x50", .state = &kState50, .pass = 0},
      {.what = "category 0x4e", .state = &kState4E, .pass = 0},
      {.what = "0x4e, injury without bits", .state = &kState4E, .util = MultiAnim_GetInjuryUtil(), .pass = 0},
      {.what = "0x4e, injury with bit 14", .cand_flags = 1u << 14, .state = &kState4E,
       .util = MultiAnim_GetInjuryUtil(), .pass = 1},
      {.what = "0x2c, role above 4", .role1 = 19, .state = &kState2C, .pass = 0},
      {.what = "0x2c, role 2", .state = &kState2C, .pass = 1},
      {.what = "computer only", .flags = MULTI_ANIM_PART_CPU_ONLY, .user_slot = 0, .pass = 0},
      {.what = "opponent of word 1", .flags = 1u << 5, .pass = 0},
      // The bench player's position row: word 6 at 0 marks it unavailable;
      // no row leaves it available.
      {.what = "bench, no row", .on_bench = 1, .pass = 1},
      {.what = "bench, available", .on_bench = 1, .position_row = 1, .pass = 1},
      {.what = "bench, unavailable", .on_bench = 1, .position_row = 0, .pass = 0},
      {.what = "on court, row unread", .position_row = 0, .pass = 1},
      // The interruption point (event 4) still ahead refuses unless the
      // candidate skips the test.
      {.what = "event 4 ahead", .cand_flags = MULTI_ANIM_SKIP_INTERRUPT, .layer_time = 0.2f, .pass = 0},
      {.what = "event 4 passed", .cand_flags = MULTI_ANIM_SKIP_INTERRUPT, .layer_time = 0.6f, .pass = 1},
      {.what = "event 4 ahead, skipped", .layer_time = 0.2f, .pass = 1},
      {.what = "hand clear, left", .flags = MULTI_ANIM_PART_HAND_CLEAR, .left_handed = 1, .pass = 0},
      {.what = "hand clear, right", .flags = MULTI_ANIM_PART_HAND_CLEAR, .pass = 1},
      {.what = "hand set, right", .flags = MULTI_ANIM_PART_HAND_SET, .pass = 0},
      {.what = "hand set, left", .flags = MULTI_ANIM_PART_HAND_SET, .left_handed = 1, .pass = 1},
      // The ball holder's part needs a grip event (23-26); a hand event
      // refuses while the holder's word has that hand's bit.
      {.what = "holder, no grip", .holds_ball = 1, .pass = 0},
      {.what = "holder, grip", .holds_ball = 1, .part = 1, .pass = 1},
      {.what = "no holder, no grip", .part = 0, .word1 = 0xC00000u, .pass = 1},
      {.what = "holder, event 16, bit 23", .holds_ball = 1, .part = 2, .word1 = 0x800000u, .pass = 0},
      {.what = "holder, event 16, bit 22", .holds_ball = 1, .part = 2, .word1 = 0x400000u, .pass = 1},
      {.what = "holder, event 15, bit 22", .holds_ball = 1, .part = 3, .word1 = 0x400000u, .pass = 0},
      {.what = "holder, event 15, bit 23", .holds_ball = 1, .part = 3, .word1 = 0x800000u, .pass = 1},
  };
  MULTIANIM_SEAMS seams{};
  seams.Arena_GetPositionRow = position_row;
  for (const CASE& k : cases) {
    GAME_ACTOR* b = k.on_bench ? bench : court;
    const WINDOW_MULTI& clip = *parts[k.part];
    MULTI_ANIM_CANDIDATE c = Candidate(clip, 1, k.role1);
    c.participants[1].flags = k.flags;
    c.flags_a ^= k.cand_flags;
    MULTI_ANIM_MATCH m{};
    m.candidate = &c;
    m.list.count = 2;
    m.list.resource = clip.Multi();
    m.list.actors[0] = a;
    m.list.actors[1] = b;
    const ANIM_STATE_DESC* kept = b->anim_state->desc;
    const uint32_t kept_word1 = b->anim_state->flag_word1;
    if (k.state) b->anim_state->desc = k.state;
    b->anim_state->flag_word1 = k.word1;
    b->controller->user_slot = k.user_slot;
    PLAYERDATA* row = Actor_GetPlayerRow(b);
    const PLAYERDATA kept_row = *row;
    row->height_cm = Actor_GetPlayerRow(a)->height_cm + k.height_gap;
    RosterRecord_StoreField(row, PLAYERDATA_HANDEDNESS, k.left_handed);
    row6 = k.position_row;
    MultiAnim_SetSeams(k.position_row >= 0 ? &seams : nullptr);
    ANIM_LAYER* layer = b->anim_player->layer_a;
    const ANIM_LAYER kept_layer = *layer;
    if (k.layer_time >= 0.0f) layer->clip = playing.Clip(), layer->time = k.layer_time;
    if (k.holds_ball) Ball_SetHolder(Ball_GetCurrentBall(), b);
    MULTI_ANIM_REQUEST r{};
    r.actors[0] = a;
    r.actors[1] = b;  // b's opponent is someone of team 0, not b itself
    const MULTI_ANIM_UTIL* u = k.util ? k.util : MultiAnim_GetBaseUtil();
    EXPECT_EQ(u->CheckParticipant(&m, &r, &m.list, 1), k.pass) << k.what;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    *layer = kept_layer;
    MultiAnim_SetSeams(nullptr);
    *row = kept_row;
    b->anim_state->desc = kept;
    b->anim_state->flag_word1 = kept_word1;
    b->controller->user_slot = -1;
  }
}

TEST_F(MultiAnimSearch, AResourceWithFewerPartsThanSlotsGivesNoMatch) {
  WINDOW_MULTI one({Plain(31)});
  WINDOW_MULTI two(TwoParts());
  FIXED_SCORE_UTIL u;
  MULTI_ANIM_REQUEST r{};
  r.actors[0] = Slot(Home(), 1);
  r.actors[1] = Slot(Away(), 1);
  MULTI_ANIM_MATCH out{};
  MULTI_ANIM_CANDIDATE c = Candidate(one, 1, 2);
  EXPECT_EQ(MultiAnim_MatchCandidate(&u, &c, &r, &out, 0), MULTI_ANIM_NO_SCORE) << "one part for two slots";
  c = Candidate(two, 1, 2);
  EXPECT_EQ(MultiAnim_MatchCandidate(&u, &c, &r, &out, 0), 10.0f * 0.0f + 1.0f);
  // A thirteen-actor count is refused before any part is read.
  reinterpret_cast<ANIM_MULTI_CLIP*>(two.Multi())->actor_count = 13;
  EXPECT_EQ(MultiAnim_MatchCandidate(&u, &c, &r, &out, 0), MULTI_ANIM_NO_SCORE);
  reinterpret_cast<ANIM_MULTI_CLIP*>(two.Multi())->actor_count = 2;
  ANIM_MULTI_ACTOR_ENTRY& part1 = Anim_MultiClipEntries(two.Multi())[1];
  const ANIM_MULTI_ACTOR_ENTRY kept = part1;
  part1.clip = nullptr;
  EXPECT_EQ(MultiAnim_MatchCandidate(&u, &c, &r, &out, 0), MULTI_ANIM_NO_SCORE) << "a part without a clip";
  part1 = kept;
  c.animations[0].animation = c.animations[1].animation = nullptr;
  EXPECT_EQ(MultiAnim_MatchCandidate(&u, &c, &r, &out, 0), MULTI_ANIM_NO_SCORE) << "no resource";
}

TEST_F(MultiAnimSearch, ActorsStandingWhereTheClipPutsThemKeepTheirPlaces) {
  WINDOW_MULTI clip(TwoParts());
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  // The layout turned by 90 degrees: slot 1 200 cm along +x of slot 0.
  Place(a, 100.0f, 50.0f);
  Place(b, 300.0f, 50.0f);
  Anim_TurnActorTo(a, 0x4000);
  Anim_TurnActorTo(b, 0xC000);
  MULTI_ANIM_CANDIDATE c = Candidate(clip, 1, 2);
  MULTI_ANIM_MATCH m{};
  m.candidate = &c;
  m.list.resource = clip.Multi();
  m.list.count = 2;
  m.list.actors[0] = a, m.list.actors[1] = b;
  m.list.weights[0] = m.list.weights[1] = {1.0f, 1.0f};
  a->scale = b->scale = 1.0f;
  MultiAnim_GetBaseUtil()->AlignParticipants(&m);
  EXPECT_NEAR(m.alignment.anchor[0], 200.0f, 1e-3f);
  EXPECT_NEAR(m.alignment.anchor[2], 50.0f, 1e-3f);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(m.alignment.targets[i].position[0], m.list.actors[i]->physics->position[0], 0.05f) << i;
    EXPECT_NEAR(m.alignment.targets[i].position[2], 50.0f, 0.05f) << i;
  }
  EXPECT_EQ(m.alignment.targets[0].heading, 0x4000);
  EXPECT_EQ(m.alignment.targets[1].heading, 0xC000);
  EXPECT_LT(MultiAnim_GetBaseUtil()->CheckCandidate(&m, 1.0f, 1.0f), 0.01f);
  // All-zero position weights fit nothing and score no match.
  m.list.weights[0].position = m.list.weights[1].position = 0.0f;
  MultiAnim_GetBaseUtil()->AlignParticipants(&m);
  EXPECT_EQ(MultiAnim_GetBaseUtil()->CheckCandidate(&m, 1.0f, 1.0f), MULTI_ANIM_NO_SCORE);
}

TEST_F(MultiAnimSearch, NearAHalfTurnTheHeaviestAngleWeightFixesTheBranch) {
  // Three parts 120 degrees apart around the origin; the actors stand there
  // turned by +179 degrees (slot 0) and -179 degrees (slots 1 and 2).
  std::vector<CLIP_DESCRIPTION> parts(3, Plain(31));
  const double r = 100.0;
  for (int32_t i = 0; i < 3; ++i) {
    const double t = i * 2.0943951;
    const float x = static_cast<float>(r * std::sin(t)), z = static_cast<float>(r * std::cos(t));
    std::memcpy(&parts[i].actor_words[0], &x, 4);
    std::memcpy(&parts[i].actor_words[1], &z, 4);
  }
  WINDOW_MULTI clip(parts);
  MULTI_ANIM_CANDIDATE c{};
  MULTI_ANIM_MATCH m{};
  m.candidate = &c;
  m.list.resource = clip.Multi();
  m.list.count = 3;
  const double turn[3] = {179.0, -179.0, -179.0};
  const float weight[3] = {1.0f, 3.0f, 1.0f};
  for (int32_t i = 0; i < 3; ++i) {
    GAME_ACTOR* a = Slot(Home(), i + 1);
    a->scale = 1.0f;
    const double t = i * 2.0943951 + turn[i] * 3.14159265358979 / 180.0;
    Place(a, static_cast<float>(r * std::sin(t)), static_cast<float>(r * std::cos(t)));
    m.list.actors[i] = a;
    m.list.weights[i] = {1.0f, weight[i]};
  }
  MultiAnim_GetBaseUtil()->AlignParticipants(&m);
  // Slot 1 first: -179; slot 0 then pulls by -2 over 4, slot 2 by +0.5
  // over 5: the turn stays at the half turn instead of averaging to -107.
  const double deg = static_cast<int16_t>(static_cast<uint16_t>(m.alignment.targets[0].heading)) * 360.0 / 65536.0;
  EXPECT_NEAR(deg, -179.4, 0.2);
}

}  // namespace
}  // namespace multi_anim_search_test

// Close-range shots in a default match: a holder near the basket lays the
// ball up or dunks it, with the shipped named scripts and shot tables.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/ball/shots/shot_search.h"
#include "gameplay/ball/shots/shot_record.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/ball/shots/shot_tables.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_operations.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/default_clips_fixture.h"
#include "tools/anim/script_assembler.h"
#include "tools/anim/shot_table_writer.h"

namespace close_range_shot_test {

using default_clips_fixture::LOADED_CLIPS;

// The shipped scripts, assembled from their source, and the shipped shot
// tables (or others); both emptied again on leaving.
struct SHIPPED_SHOTS {
  explicit SHIPPED_SHOTS(const std::vector<uint8_t>& table = ShotTableWriter_BuildDefault()) {
    std::ifstream in(std::string(KZ_SOURCE_DIR) + "/tools/anim/named_scripts.kzs");
    std::stringstream source;
    source << in.rdbuf();
    std::vector<uint8_t> blob;
    std::string error;
    EXPECT_EQ(ScriptAssembler_Build(source.str(), &blob, &error), 1) << error;
    EXPECT_EQ(Player_LoadNamedScriptBlob(blob.data(), static_cast<uint32_t>(blob.size())), 1);
    EXPECT_EQ(Ball_InstallShotTables(table.data(), static_cast<uint32_t>(table.size())), 1);
  }
  ~SHIPPED_SHOTS() {
    const uint8_t empty[4] = {};
    Player_LoadNamedScriptBlob(empty, 4);
    Player_ResolveNamedScripts();
    Ball_ClearShotTables();
  }
};

// The shots of a default match: each close-range shot from its start to
// the rules' verdict on it.
struct SHOT {
  GAME_ACTOR* shooter = nullptr;
  const ANIM_CLIP* clip = nullptr;
  int32_t script = -1;  // the named-script row running at the start
  float distance = 0.0f;  // at the start
  const GAME_ACTOR* defender = nullptr;  // the chooser's defender word at the start
  bool released = false;
  int32_t release_frame = 0;
  float chance = -1.0f;  // of the launch
  int32_t verdict = 0;   // 1 made, -1 missed
  bool closed = false;   // the shooter let another shot go before a verdict came
  int32_t frames_to_leave = -1;  // from the release until the shooter left the shooting states
  int32_t points = 0;
};

class CLOSE_RANGE_SHOT : public match_fixture::GAME_START_TEST {
 protected:
  // The services the test found, whether or not it listens: putting back an
  // unset copy would leave the next test's match with no box-score recorders.
  void SetUp() override {
    match_fixture::GAME_START_TEST::SetUp();
    saved_ = *Rules_GetScoringServices();
  }
  void TearDown() override {
    GameMode_SetScaleLevel(0, 0, 0);
    Rules_SetScoringServices(&saved_);
    match_fixture::GAME_START_TEST::TearDown();
  }
  static std::vector<SHOT>& Shots() {
    static std::vector<SHOT> shots;
    return shots;
  }
  static SHOT* Open(const GAME_ACTOR* shooter) {
    for (auto it = Shots().rbegin(); it != Shots().rend(); ++it)
      if (it->shooter == shooter && it->released && !it->verdict && !it->closed) return &*it;
    return nullptr;
  }
  // Hears the rules' verdicts on the shots (after the shell's own).
  void Listen() {
    Shots().clear();
    RULES_SCORING_SERVICES s = *Rules_GetScoringServices();
    s.Presentation_PostShotMadeEvents = [](GAME_ACTOR* shooter, int32_t points) {
      if (SHOT* o = Open(shooter)) o->verdict = 1, o->points = points;
    };
    s.Presentation_PostShotMissedEvents = [](int32_t, GAME_ACTOR* shooter) {
      if (SHOT* o = Open(shooter)) o->verdict = -1;
    };
    Rules_SetScoringServices(&s);
  }
  // Plays until that many close-range shots have their verdicts (within
  // the time), following each from its start.
  void Play(uint32_t seed, int32_t wanted, int32_t minutes) {
    GameMode_SetScaleLevel(0, 0, 1);  // the level the program's module start-up sets
    default_match::DEFAULT_MATCH::Start(seed);
    Listen();
    SHOT* current = nullptr;
    int32_t tail = -1;  // the frames still played once enough shots are judged
    int32_t previous_state = -1;
    for (int32_t f = 0; f < minutes * 60 * 60 && tail != 0; ++f) {
      default_match::DEFAULT_MATCH::Step();
      // A shot that got no verdict (a foul on it, a violation) is closed
      // when its shooter lets the ball go again: the next verdict is not
      // its own.
      const GAME_BALL* flight = Ball_GetCurrentBall();
      if (flight->state == 3 && previous_state != 3)
        for (SHOT& s : Shots())
          if (s.shooter == flight->shooter && s.released && !s.verdict) s.closed = true;
      previous_state = flight->state;
      int32_t done = 0;
      for (const SHOT& s : Shots()) done += s.verdict != 0;
      if (tail > 0) --tail;
      if (done >= wanted && tail < 0) tail = 120;
      const GAME_BALL* b = Ball_GetCurrentBall();
      for (SHOT& s : Shots()) {
        if (!s.released || s.frames_to_leave >= 0) continue;
        if (Category(s.shooter) != 0x16 && Category(s.shooter) != 0x17) s.frames_to_leave = f - s.release_frame;
      }
      if (current && !current->released && b->state == 3 && b->shooter == current->shooter) {
        current->released = true;
        current->release_frame = f;
        Ball_GetLastLaunchRole(nullptr, nullptr, nullptr, &current->chance);
        current = nullptr;
      } else if (current && !current->released && Category(current->shooter) != 0x16 &&
                 Category(current->shooter) != 0x17) {
        current = nullptr;  // it ended without a release
      }
      if (current) continue;
      for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
        const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(p);
        const int32_t c = Category(p);
        if (!r || !r->next || (c != 0x16 && c != 0x17) || b->holder != p) continue;
        SHOT s;
        s.shooter = p;
        s.clip = r->own_clip;
        for (int32_t row : {31, 32, 34})
          if (r->name_hash == Player_GetNamedScriptRow(row)->name_hash) s.script = row;
        s.distance = std::sqrt(Player_DistanceToBasketSquared(p));
        s.defender = Anim_ShotWords(p->anim_state)->defender;
        EXPECT_EQ(p->anim_player->layer_a->clip, r->own_clip) << "the script plays the chooser's clip";
        EXPECT_TRUE(r->modes & SCRIPT_MODE_CLIP_EVENTS) << "with its events, the release among them";
        Shots().push_back(s);
        current = &Shots().back();
        break;
      }
    }
  }
  static int32_t Category(const GAME_ACTOR* a) {
    return a->anim_state && a->anim_state->desc ? static_cast<int32_t>(a->anim_state->desc->id >> 24) : -1;
  }
  RULES_SCORING_SERVICES saved_{};
};

// Holders near the basket lay the ball up or dunk: the standard or
// approach script plays the row's clip from within the close range, the
// clip's release launches the ball with a chance of its own, and the rules
// score a make as two and count a miss.
TEST_F(CLOSE_RANGE_SHOT, AHolderNearTheBasketLaysTheBallUpOrDunksAndItGoesInOrMisses) {
  SHIPPED_SHOTS shipped;
  int32_t made = 0, missed = 0;
  std::string tried;
  // Twelve judged shots of a seed's game; the seeds play on until one's
  // shots have six or more, makes and misses both among them. Every shot
  // followed keeps the rules below.
  for (const uint32_t seed : {7u, 1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    default_match::DEFAULT_MATCH match;
    const ANIM_CLIP* layup = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_LAYUP);
    const ANIM_CLIP* dunk = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_DUNK);
    const ANIM_CLIP* drive = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_DUNK_DRIVE);
    Play(seed, 12, 12);
    made = missed = 0;
    for (const SHOT& s : Shots()) {
      SCOPED_TRACE(testing::Message() << "a shot from " << s.distance << " cm");
      EXPECT_TRUE(s.clip == layup || s.clip == dunk || s.clip == drive);
      EXPECT_TRUE(s.script == 31 || s.script == 34) << s.script;
      EXPECT_LE(s.distance, Anim_GetCloseShotRange(s.shooter));
      if (!s.verdict) continue;
      EXPECT_TRUE(s.released);
      EXPECT_GE(s.chance, 0.0f);
      EXPECT_LE(s.chance, 1.0f);
      if (s.verdict > 0) EXPECT_EQ(s.points, 2);
      // Once its script has ended the shooter is taken on to the default
      // state: he does not stay locked in the shot.
      EXPECT_GE(s.frames_to_leave, 0);
      EXPECT_LT(s.frames_to_leave, 90);
      made += s.verdict > 0;
      missed += s.verdict < 0;
    }
    if (Shots().size() >= 6u && made > 0 && missed > 0) break;
    tried += " " + std::to_string(seed) + " (" + std::to_string(Shots().size()) + " shots, " + std::to_string(made) +
             " made, " + std::to_string(missed) + " missed)";
  }
  ASSERT_GE(Shots().size(), 6u) << "tried:" << tried;
  EXPECT_GT(made, 0) << "tried:" << tried;
  EXPECT_GT(missed, 0) << "tried:" << tried;
}

// The approach table alone: every close-range shot is the approach
// lay-up, whose chooser writes no defender. Its words start clean at the
// shot start: the state switch's fill, which the release read as the
// defender's pointer, is gone.
TEST_F(CLOSE_RANGE_SHOT, AnApproachLayUpStartsFromCleanWordsAndReleases) {
  std::vector<SHOT_TABLE_WRITER_ROW> rows[BALL_SHOT_TABLE_KINDS] = {
      {}, {}, ShotTableWriter_DefaultRows(BALL_SHOT_TABLE_APPROACH)};
  SHIPPED_SHOTS shipped(ShotTableWriter_Build(rows));
  default_match::DEFAULT_MATCH match;
  // With the default league's shooters taking threes, close shots come
  // fewer a minute.
  Play(7, 3, 7);
  ASSERT_GE(Shots().size(), 3u);
  for (const SHOT& s : Shots()) {
    EXPECT_EQ(s.script, 34);
    EXPECT_EQ(s.clip, LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_LAYUP));
    EXPECT_EQ(s.defender, nullptr);
    if (s.verdict) EXPECT_TRUE(s.released);
  }
}

// A close shot leaves the hands in front of the backboard. A holder whose
// lay-up run-up would carry the ball behind the board (close in and facing
// the basket, or beside it facing the end line) is given another shot, or
// none: whatever he starts there lets the ball go in front of the board.
TEST_F(CLOSE_RANGE_SHOT, ACloseShotLeavesTheHandsInFrontOfTheBackboard) {
  SHIPPED_SHOTS shipped;
  default_match::DEFAULT_MATCH match;
  GameMode_SetScaleLevel(0, 0, 1);
  struct CASE {
    const char* name;
    float x, in_front;
    bool facing_end_line;
  } cases[] = {{"straight in, 150 cm out", 0.0f, 150.0f, false},
               {"beside the basket, facing the end line", 190.0f, 40.0f, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    TEAM_GAME_RECORD* o = StartLivePossession(7);
    GAME_ACTOR* p = Slot(o, 1);
    const float d = static_cast<float>(Actor_GetAttackDirection(o));
    Place(p, c.x, d * (1274.445f - c.in_front));
    Anim_TurnActorTo(p, c.facing_end_line ? (d > 0.0f ? 0 : 0x8000) : Rules_GetAngleToBasket(p));
    p->controller->requested_move = 23;
    Anim_SwitchState(p, &StateMoves17);  // the shot's start: a close shot, else a jump shot
    const GAME_BALL* b = Ball_GetCurrentBall();
    bool released = false;
    for (int32_t f = 0; f < 120 && !released; ++f) {
      default_match::DEFAULT_MATCH::Step();
      released = b->state == 3 && b->shooter == p;
    }
    ASSERT_TRUE(released);
    EXPECT_LT(Ball_GetShotRecord()->release[2] * d, 1310.64f - Ball_GetRadius())
        << "let go at x " << Ball_GetShotRecord()->release[0];
  }
}

// A holder who starts his lay-up where the rows take it (a close-shot
// holder shoots once within 366 cm) is carried in by its run-up and lets
// the ball go at the rim: within 122 cm of the basket's centre, yet in front
// of the ring (under it, about 180 cm up, no flight goes in; 45.72 cm out
// is the closest a searched make was found) and of the board.
TEST_F(CLOSE_RANGE_SHOT, ALayUpFromItsRowsLetsTheBallGoAtTheRim) {
  SHIPPED_SHOTS shipped;
  default_match::DEFAULT_MATCH match;
  GameMode_SetScaleLevel(0, 0, 1);
  const ANIM_CLIP* layup = LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_LAYUP);
  for (const float out : {350.0f, 366.0f, 385.0f}) {
    SCOPED_TRACE(testing::Message() << out << " cm out");
    TEAM_GAME_RECORD* o = StartLivePossession(7);
    GAME_ACTOR* p = Slot(o, 1);
    const float d = static_cast<float>(Actor_GetAttackDirection(o));
    Place(p, 0.0f, d * (1274.445f - out));
    Anim_TurnActorTo(p, Rules_GetAngleToBasket(p));
    p->controller->requested_move = 23;
    Anim_SwitchState(p, &StateMoves17);
    ASSERT_EQ(Player_GetScriptRecord(p)->own_clip, layup);
    const GAME_BALL* b = Ball_GetCurrentBall();
    bool released = false;
    for (int32_t f = 0; f < 120 && !released; ++f) {
      default_match::DEFAULT_MATCH::Step();
      released = b->state == 3 && b->shooter == p;
    }
    ASSERT_TRUE(released);
    const float* at = Ball_GetShotRecord()->release;
    const float z = at[2] - d * 1274.445f;
    const float from_centre = std::sqrt(at[0] * at[0] + z * z);
    EXPECT_LT(from_centre, 121.92f);
    EXPECT_GT(from_centre, 45.72f);
    EXPECT_LT(at[2] * d, 1310.64f - Ball_GetRadius());
  }
}

}  // namespace close_range_shot_test

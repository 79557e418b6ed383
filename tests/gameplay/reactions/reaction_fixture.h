// A started match with the default clip set loaded and a test catalogue:
// one standing table in situation slot 0 (and any other the test fills),
// resolved through the program's load-time preparation. Gameplay tests
// only.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/reactions/reaction_catalogue.h"
#include "gameplay/reactions/reaction_states.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace reaction_fixture {

inline REACTION_RECORD Row(uint32_t clip, std::initializer_list<int32_t> tags, float weight = 1.0f) {
  REACTION_RECORD r{};
  r.a.name_hash = clip;
  r.b.name_hash = clip;
  r.tags = ReactionTags_Of(tags);
  r.grade_mask = 0x0F;
  r.weight = weight;
  r.name_hash = REACTION_ANY_PLAYER;
  return r;
}

inline MOVE_REACTION_RECORD MoveRow(uint32_t clip) {
  MOVE_REACTION_RECORD m{};
  m.a.name_hash = clip;
  m.grade_mask = 0x0F;
  m.weight = 1.0f;
  m.end = -1.0f;
  m.name_hash = REACTION_ANY_PLAYER;
  return m;
}

// How many values the game's generator handed out since the copy.
inline int32_t DrawsSince(const RANDOM_GENERATOR& before) {
  RANDOM_GENERATOR g = before;
  for (int32_t n = 0; n < 1000; ++n) {
    if (std::memcmp(&g, &Util_GetGameRandomGenerator(), sizeof g) == 0) return n;
    g.Next();
  }
  return -1;
}

class REACTION_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    clips_ = new default_clips_fixture::LOADED_CLIPS();
  }
  void TearDown() override {
    GameType_RestoreReactionCatalogue();
    GameType_SetReactionWorldServices(nullptr);
    GameType_SetReactionStateServices(nullptr);
    GameType_ResetReactionFlags();
    MATCH_TEST::TearDown();
    delete clips_;
  }
  // Installs the rows as slot 0's table (and the move rows as group 0's
  // near table), starts the match in live play and prepares the catalogue.
  void StartWith(std::vector<REACTION_RECORD> rows, std::vector<MOVE_REACTION_RECORD> moves = {}) {
    rows_ = std::move(rows);
    moves_ = std::move(moves);
    REACTION_CATALOGUE c{};
    c.situations[0][0] = {rows_.empty() ? nullptr : rows_.data(), static_cast<int32_t>(rows_.size())};
    c.groups[0][MOVE_TABLE_NEAR] = {moves_.empty() ? nullptr : moves_.data(), static_cast<int32_t>(moves_.size())};
    *GameType_GetReactionCatalogue() = c;
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    match_fixture::SetClock(2, 400.0f);
    Util_GetGameRandomGenerator().Seed(11);
  }
  GAME_ACTOR* Player(int32_t slot = 1) { return Slot(Home(), slot); }
  static const ANIM_CLIP* Clip(uint32_t hash) { return default_clips_fixture::LOADED_CLIPS::Clip(hash); }
  std::vector<REACTION_RECORD> rows_;
  std::vector<MOVE_REACTION_RECORD> moves_;
  default_clips_fixture::LOADED_CLIPS* clips_ = nullptr;
};

}  // namespace reaction_fixture

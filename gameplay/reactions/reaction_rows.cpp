// The program's reaction rows: a small set over the default clip set. The
// shooter pumps his fist at his made basket; a player a call names shrugs
// at the call; at the game's end the winners pump their fists and the
// losers shrug. Every other table is empty.
#include <initializer_list>
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/reactions/reaction_catalogue.h"

namespace reaction_rows_local {

constexpr uint8_t kAnyGrade = 0x0F;

REACTION_RECORD Row(uint32_t clip, std::initializer_list<int32_t> tags) {
  REACTION_RECORD r{};
  r.a.name_hash = clip;
  r.b.name_hash = clip;
  r.tags = ReactionTags_Of(tags);
  r.grade_mask = kAnyGrade;
  r.weight = 1.0f;
  r.name_hash = REACTION_ANY_PLAYER;
  return r;
}

// Slot 0: the shooter (tag 14), whom the rules' positive reaction names
// after his made basket or when he is fouled.
REACTION_RECORD live_rows[] = {Row(ANIM_CLIP_REACT_FIST_PUMP, {14})};
// Slots 1-3: whoever the rules ask to react to a call.
REACTION_RECORD foul_rows[] = {Row(ANIM_CLIP_REACT_SHRUG, {})};
// Slots 6-8: winners (47) and losers (48).
REACTION_RECORD end_rows[] = {Row(ANIM_CLIP_REACT_FIST_PUMP, {47}), Row(ANIM_CLIP_REACT_SHRUG, {48})};

}  // namespace reaction_rows_local
namespace RRL = reaction_rows_local;

REACTION_CATALOGUE GameType_DefaultReactionCatalogue() {
  REACTION_CATALOGUE c{};
  c.situations[0][0] = {RRL::live_rows, 1};
  for (int32_t slot : {1, 2, 3}) c.situations[slot][0] = {RRL::foul_rows, 1};
  for (int32_t slot : {6, 7, 8}) c.situations[slot][0] = {RRL::end_rows, 2};
  // Slot 2 falls back on slot 0's table.
  c.situations[2][1] = c.situations[0][0];
  // Groups 1-13 fall back on group 0's two tables, but 5, 9 and 10.
  for (int32_t g = 1; g < REACTION_MOVE_GROUPS; ++g) {
    if (g == 5 || g == 9 || g == 10) continue;
    c.groups[g][MOVE_TABLE_NEAR_FALLBACK] = c.groups[0][MOVE_TABLE_NEAR];
    c.groups[g][MOVE_TABLE_FAR_FALLBACK] = c.groups[0][MOVE_TABLE_FAR];
  }
  return c;
}

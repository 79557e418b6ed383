#include "gameplay/rules/practice/practice_item_plays.h"

#include <cstring>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/drills/move_drill_tracker.h"
#include "gameplay/players/drills/drill_flow.h"
#include "gameplay/rules/practice/drill_manager.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/practice/practice_situations.h"

namespace practice_item_plays_local {

// A steady step: no stick and no action asked, so any stray action fails it.
constexpr MoveDrillStep kSettle{0, 0, 0, {0, 0, 0}, 0.25f, 0.75f};
constexpr MoveDrillStep kHold{0, 0, 0, {0, 0, 0}, 0.5f, 1.0f};
constexpr uint32_t kSteady = MOVE_DRILL_BIT_ACTIONS_HELD | MOVE_DRILL_BIT_ACTIONS_MISSING;

const MoveDrillStep* const kSetSteps[] = {&kSettle, &kHold, nullptr};
constexpr MoveDrillGroup kSetGroup{0, 1, kSteady, 0, 0};
const MoveDrillGroup* const kSetGroups[] = {&kSetGroup, nullptr};

const MoveDrillStep* const kPickSteps[] = {&kSettle, &kHold, &kSettle, nullptr};
constexpr MoveDrillGroup kPickFirst{0, 0, kSteady, 0, 0};
constexpr MoveDrillGroup kPickSecond{1, 2, kSteady, 0, 0};
const MoveDrillGroup* const kPickGroups[] = {&kPickFirst, &kPickSecond, nullptr};

const MoveDrillStep* const kInboundSteps[] = {&kHold, nullptr};
constexpr MoveDrillGroup kInboundGroup{0, 0, kSteady, 0, 0};
const MoveDrillGroup* const kInboundGroups[] = {&kInboundGroup, nullptr};

const MoveDrillSequence kPlays[RULES_ITEM_PLAYS] = {
    {kSetSteps, kSetGroups, 0},
    {kPickSteps, kPickGroups, 0},
    {kInboundSteps, kInboundGroups, 0},
};

RULES_PLAY_ITEM* playing = nullptr;

int32_t OnPlayEnd(int32_t success, int32_t* restart, MoveDrillResult* result) {
  // The lesson screen decides what comes next; the tracker does not retry.
  if (restart) *restart = 0;
  Rules_ForwardPracticeResult(success, playing, result);
  return success;
}

}  // namespace practice_item_plays_local

namespace PIP = practice_item_plays_local;

const MoveDrillSequence* Rules_GetItemPlaySequence(int32_t play) {
  return play >= 1 && play <= RULES_ITEM_PLAYS ? &PIP::kPlays[play - 1] : nullptr;
}

int32_t Rules_StartPracticeItemPlay(RULES_PRACTICE_SEQUENCE* c, RULES_PLAY_ITEM* item, GAME_ACTOR* handler,
                                    int32_t free_order) {
  const MoveDrillSequence* sequence = item ? Rules_GetItemPlaySequence(item->play) : nullptr;
  if (!c || !sequence || !handler) return 0;
  MoveDrillTracker* t = Player_GetMoveDrillTracker();
  if (t->mode != MOVE_DRILL_MODE_OFF && t->actor == handler && t->sequence == sequence && PIP::playing == item) return 1;
  PIP::playing = item;
  Player_ArmMoveDrill(handler, sequence, nullptr, &PIP::OnPlayEnd);
  if (t->mode != MOVE_DRILL_MODE_ARMED) return 0;
  t->mode = free_order ? MOVE_DRILL_MODE_FREE : MOVE_DRILL_MODE_FIXED;
  t->step_start = GameTimer_GetRootSeconds();
  t->group_index = 0;
  t->deviation_time = 0.0f;
  return 1;
}

void Rules_ForwardPracticeResult(int32_t result, RULES_PLAY_ITEM* item, MoveDrillResult* record) {
  Rules_OnPracticeResult(Rules_GetPracticeSequence(), result, item, record);
}

void Rules_OnPracticeResult(RULES_PRACTICE_SEQUENCE* c, int32_t result, RULES_PLAY_ITEM* item,
                            const MoveDrillResult* record) {
  if (!c || !item || item != c->item) return;
  int32_t step[sizeof(MoveDrillResult) / sizeof(int32_t)] = {};
  if (record) std::memcpy(step, record, sizeof step);
  Rules_OnSequenceOverlayStep(result, nullptr, step);
}

// The play of a practice lesson's item: the move sequence its play word
// names (1..3 ship: the half-court set, the pick-and-roll and the inbound
// each ask the handler to keep the ball steady through their timed steps,
// with no stray action) run on the ball handler by the move-drill tracker,
// and the result of the attempt forwarded to the practice controller. The
// controller answers it as the step of the lesson screen: a success of the
// current item in sequence state 3 marks it taken and opens the next one.
// A result for an item that is no longer the controller's is ignored.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MoveDrillResult;
struct MoveDrillSequence;
struct RULES_PLAY_ITEM;
struct RULES_PRACTICE_SEQUENCE;

constexpr int32_t RULES_ITEM_PLAYS = 3;

// The sequence of a play word; null outside 1..RULES_ITEM_PLAYS.
const MoveDrillSequence* Rules_GetItemPlaySequence(int32_t play);
// Starts the item's play for the handler: fixed order, or any group in
// free order with the flag (sequence state 4). Nothing for an item without
// a play or a handler; an attempt of the same play already running on the
// handler goes on. 1 when the attempt runs.
int32_t Rules_StartPracticeItemPlay(RULES_PRACTICE_SEQUENCE* controller, RULES_PLAY_ITEM* item, GAME_ACTOR* handler,
                                    int32_t free_order);
// The result callback of the play: hands (the controller, result, item,
// record) on to the controller's result operation.
void Rules_ForwardPracticeResult(int32_t result, RULES_PLAY_ITEM* item, MoveDrillResult* record);
void Rules_OnPracticeResult(RULES_PRACTICE_SEQUENCE* controller, int32_t result, RULES_PLAY_ITEM* item,
                            const MoveDrillResult* record);

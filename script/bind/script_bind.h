// Game events into the rules. A raised kind becomes a SCRIPT_EVENT record
// {kind, possession, 0, history node or null, game-time stamp, generator
// mark}: a record for a node carries the node's possession and stamp, one
// without a node the current possession (-1 before the history opens) and
// the history's game time now. A record is evaluated at once or deferred
// into a queue of 20 that the per-frame rules update (rule_layer.h) and
// the posters of the possession-changing events flush.
//
// Before a record of a colour-commentary kind (117..139) with a node is
// queued or evaluated, the star-commentary events it implies are raised at
// once; the play kinds 3 and 8..12 raised directly first advance the
// milestone counters, which post milestone events into the history.
//
// Records are marked for the engine's generator, so the rules' draws never
// move the game's sequence. Main thread only; an immediate raise from a
// rule response nests in the running evaluation.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/director_event_ids.h"
#include "script/runtime/script_registry.h"

struct PLAYERDATA;

constexpr int32_t SCRIPTBIND_EVENT_QUEUE = 20;
constexpr int32_t SCRIPTBIND_MILESTONE_SLOTS = 40;
constexpr int32_t SCRIPTBIND_MILESTONE_COUNTERS = 6;

constexpr uint32_t DIRECTOR_EVENT_MADE_SHOT_KIND = 3;

void ScriptBind_InitGameEvents();
// Non-zero when the rule databases answer; out holds five values (cleared
// when they do not).
int32_t ScriptBind_QueryValue(int32_t a, int32_t b, float out[5]);
// The record a kind is raised with, without a node.
SCRIPT_EVENT ScriptBind_MakeGameEvent(int32_t event_id);

// Immediate raises answer the evaluation's result (1 when a rule
// responded); the Ex forms defer.
int32_t ScriptBind_RaiseGameEvent(int32_t event_id);
void ScriptBind_RaiseGameEventEx(int32_t event_id);
int32_t ScriptBind_RaiseEventForNode(int32_t event_id, const void* node);
void ScriptBind_RaiseEventForNodeEx(int32_t event_id, const void* node);
// The history's append: the node's id, the current possession, the node's
// stamp; at once for a nonzero flag, else deferred. Null does nothing.
// Milestones are not advanced.
int32_t ScriptBind_RaiseHistoryEvent(const void* node, int32_t immediate);
// Deferred, without node, when either side's coaching profile
// (respectively player matchup assignment) is set.
void ScriptBind_RaiseCoachProfileChanged();
void ScriptBind_RaiseCoachMatchupsChanged();

// The common end of every raise: the star events of each record first,
// then the records queued whole (dropped whole when they do not fit) or
// evaluated.
int32_t ScriptBind_DispatchEvents(const SCRIPT_EVENT* records, int32_t count, int32_t defer);
// Sets the star parameters and evaluates a star-commentary record for the
// node at once.
int32_t ScriptBind_RaiseStarCommentary(int32_t sub_kind, const void* object, const void* node);
int32_t ScriptBind_GetStarSubKind();
const void* ScriptBind_GetStarObject();
void ScriptBind_ClearStarCommentary();

// With a record queued and a match or the career database running:
// evaluates the queue in one call and empties it (an event a rule raises
// meanwhile waits for the next flush); else leaves it.
int32_t ScriptBind_FlushEventQueue();
// Empties the queue without evaluating it.
void ScriptBind_DiscardEventQueue();
int32_t ScriptBind_GetQueuedEventCount();
const SCRIPT_EVENT* ScriptBind_GetQueuedEvents();

// The 40 milestone slots: bound at match start from the per-game player
// records in order, cleared at match end.
void ScriptBind_BindMilestonePlayers();
void ScriptBind_ClearMilestonePlayers();
void ScriptBind_UpdateMilestones();
// How many of points, assists, rebounds, blocks and steals stand at 10 or
// more in the scope (above 5 reads 5); 0 for a player without game state.
uint16_t ScriptBind_CountDoubleDigitStats(const PLAYERDATA* player, int32_t scope);
const PLAYERDATA* ScriptBind_GetMilestonePlayer(int32_t slot);
uint16_t ScriptBind_GetMilestoneCounter(int32_t slot, int32_t counter);

// The node the rules are working on: the running response's record's node,
// else the record being collected, else (or when that has none) the
// history's newest node.
const void* ScriptBind_GetContextEvent();

// Event 192 after a lineup change, deferred.
void ScriptBind_PostLineupChangeEvent();
// No binding marks an actor yet: clearing the marks leaves nothing.
void ScriptBind_ClearActorMarks();

// The pregame storyline: 100 topics of up to six segments, each segment a
// condition id 1..40 that must hold for the coming game (home at home, a
// sell-out crowd, a rivalry line, a holiday game and so on). A pick
// evaluates the 41 conditions, chooses one topic and the rules play it
// segment by segment; a featured player is chosen at match start for the
// player segments. The rules read the chosen topic through the rows of the
// matchup-story type (176) and the chosen topic's conditions through the
// 41 fields of the matchup-conditions type (175).
//
// Draws come from the engine's generator. Main thread only.
#pragma once
#include <cstdint>

struct SCRIPT_FIELD_ROW;

constexpr int32_t SCRIPTBIND_TOPIC_COUNT = 100;
constexpr int32_t SCRIPTBIND_TOPIC_SEGMENTS = 6;
constexpr int32_t SCRIPTBIND_CONDITION_COUNT = 41;

// The constant topic table: segment ids in order, 0 ends a row.
extern const uint8_t INTRO_TOPIC[SCRIPTBIND_TOPIC_COUNT][SCRIPTBIND_TOPIC_SEGMENTS];

// Match start: everything cleared and the featured player chosen (nothing
// while a replay capture runs: capture_active nonzero).
void ScriptBind_ResetIntroTopics(int32_t capture_active = 0);
void ScriptBind_PickIntroTopic();
int32_t ScriptBind_EvaluateIntroCondition(int32_t id);
int32_t ScriptBind_IsTopicAvailable(int32_t topic);
int32_t ScriptBind_GetTopicClass(int32_t topic);
void ScriptBind_PlayTopicSegment();
int32_t ScriptBind_TopicHasSegment(int32_t id);
int32_t ScriptBind_IsHomeAtHome();
int32_t ScriptBind_HasMatchupLine(int32_t base_line);
// 0 for 0, above 40 or a chosen topic above 99; else whether the chosen
// topic names the condition.
int32_t ScriptBind_SelectedRowHasCondition(int32_t k);

int32_t ScriptBind_GetChosenTopic();
int32_t ScriptBind_GetConditionResult(int32_t id);
const void* ScriptBind_GetFeaturedPlayer();
int32_t ScriptBind_GetSegmentsStarted();
int32_t ScriptBind_GetSegmentsFinished();
// Tests and the rule layer's reset: the chosen topic and the results set.
void ScriptBind_SetChosenTopic(int32_t topic);
void ScriptBind_SetConditionResult(int32_t id, int32_t value);

const SCRIPT_FIELD_ROW* ScriptBind_GetMatchupConditionRows(int32_t* count);
const SCRIPT_FIELD_ROW* ScriptBind_GetMatchupStoryRows(int32_t* count);

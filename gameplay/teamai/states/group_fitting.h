// Group animation fitting: whether a group animation row can be played with
// the actors at hand, where its common origin and heading must be, and how
// far the actors stand from the places it starts them at. The row is the
// multi-actor candidate (players/clips/multi_anim_types.h) and the fit its
// match record: of a participant slot the role, the flag word, the
// height-exemption word, the position and heading weights and the required
// name (0 or MULTI_ANIM_ANY_PLAYER: any player); the row's distance and
// heading weights and its facing offset (degrees); the match's anchor,
// heading, scale and resource (the multi-clip's actor entries {channel
// clip, start x, start z, start heading}).
//
// A channel reaches its contact at its first event 35 after the start time
// (its end without one); a participant of flag bit 17 is turned by the line
// through his shoulders and head, his current pose's against his channel's;
// a ball carrier's channel must take the ball on a side (its side event in
// force 0.3 s after the start is 23 to 26, 23 and 24 asking for bits 0 and
// 1 of his button word); the clear path between two participants is also the court
// path test (actors/collision/court_path.h).
//
// What the tests would read of code no routine gives yet answers as its
// empty world: no focus player, paired actors, scripted walks, delayed
// release or substitution entry exist (participants that need them are
// refused), every performance tier is 0, no phase value is set, and
// the usability refusals of the historic game, the contact hold, the
// special state, the walk-off, the held state and the camera subject never
// apply. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/clips/multi_anim_types.h"

struct GAME_ACTOR;
struct ANIM_MULTI_CLIP;
struct ANIM_CLIP;

using GROUP_ANIM_ROW = MULTI_ANIM_CANDIDATE;
using GROUP_ANIM_FIT = MULTI_ANIM_MATCH;
// A participant entry of a row.
using GROUP_ANIM_PARTICIPANT = MULTI_ANIM_SLOT;

// Participant flag bits the fitting reads by name.
constexpr uint32_t GROUP_KEEP_POSITION = 1u << 8;
constexpr uint32_t GROUP_KEEP_HEADING = 1u << 9;
constexpr uint32_t GROUP_NEAREST_OF_ROLE = 1u << 10;
constexpr uint32_t GROUP_PHASE_UNTESTED = 1u << 16;
constexpr uint32_t GROUP_MAY_BE_BUSY = 1u << 17;
constexpr uint32_t GROUP_CARRIES_BALL = 1u << 18;
constexpr uint32_t GROUP_COURT_SIDE = 1u << 25;
// Row flag bits (first word).
constexpr uint32_t GROUP_ROW_REACH_DIRECTION = 1u << 2;
constexpr uint32_t GROUP_ROW_REACH_END = 1u << 3;
constexpr uint32_t GROUP_ROW_FACE_TARGET = 1u << 23;
constexpr uint32_t GROUP_ROW_FACE_BASKET = 1u << 24;
constexpr uint32_t GROUP_ROW_FACE_AWAY = 1u << 25;
constexpr uint32_t GROUP_ROW_NO_ORIENTATION = 1u << 27;
constexpr uint32_t GROUP_ROW_NO_CLEAR_PATH = 1u << 28;
constexpr uint32_t GROUP_ROW_NO_EVENT_TEST = 1u << 29;
constexpr uint32_t GROUP_ROW_HEIGHT_MATCH = 1u << 30;

constexpr float GROUP_NO_FIT = 3.4028235e38f;

// The participant entry's words.
uint32_t TeamAI_GroupParticipantFlags(const GROUP_ANIM_ROW* row, int32_t i, int32_t mirrored);
float TeamAI_GroupPositionWeight(const GROUP_ANIM_ROW* row, int32_t i);
float TeamAI_GroupHeadingWeight(const GROUP_ANIM_ROW* row, int32_t i);
// The row's participants, until a zero role (at most 4).
int32_t TeamAI_CountGroupParticipants(const GROUP_ANIM_ROW* row);
// The channel table of the normal (0) or mirrored (1) version; null none.
const ANIM_MULTI_CLIP* TeamAI_GetGroupChannels(const GROUP_ANIM_ROW* row, int32_t mirrored);

float TeamAI_ActorHeight(const GAME_ACTOR* actor);
float TeamAI_PlanarDistance(const GAME_ACTOR* a, const GAME_ACTOR* b);
GAME_ACTOR* TeamAI_FindNearestPlayerToPoint(const float point[4]);

GAME_ACTOR* TeamAI_FirstActorOfRole(int32_t role, GAME_ACTOR* reference);
GAME_ACTOR* TeamAI_NextActorOfRole(int32_t role, GAME_ACTOR* actor);
int32_t TeamAI_IsGroupParticipantUsable(const GAME_ACTOR* actor);
// Every role given a usable actor, no actor twice; 0 when none is left.
int32_t TeamAI_FindGroupParticipants(GAME_ACTOR* reference, GROUP_ANIM_FIT* fit);
int32_t TeamAI_NextGroupParticipants(GAME_ACTOR* reference, GROUP_ANIM_FIT* fit);
int32_t TeamAI_CheckGroupParticipants(const GROUP_ANIM_FIT* fit, const GAME_ACTOR* reference);

// Where the animation starts participant i: position (x, 0, z, 1) and
// 16-bit heading; 0 without a channel for it.
int32_t TeamAI_GetGroupStartPlace(const GROUP_ANIM_FIT* fit, int32_t i, float out[4], int32_t* heading);
// A group member's own animation from the group's start time, blended in
// over the blend time at the rate (1 for none above 0) with the turn onto
// his start heading.
void TeamAI_PlayGroupMember(GAME_ACTOR* actor, const ANIM_CLIP* animation, float start_time, float blend, float rate,
                            int32_t turn);
int32_t TeamAI_AlignGroup(GROUP_ANIM_FIT* fit, const float point[4]);
int32_t TeamAI_CheckGroupReach(GROUP_ANIM_FIT* fit, const float point[4]);
float TeamAI_GetGroupFitCost(const GROUP_ANIM_FIT* fit, float distance_weight, float heading_weight);
// Both versions of the fit's row with every participant combination in
// which the reference actor takes a part; the cheapest fit is left in fit.
float TeamAI_FindCheapestGroupFit(GAME_ACTOR* reference, GROUP_ANIM_FIT* fit);

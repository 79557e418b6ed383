// The head and assistant coaches on the sidelines: staff slots 0 home head
// coach, 1 away head coach, 2 home assistant, 3 away assistant (the match
// teams' staff of roles 0 and 1, the first of each). Coaches are drawn
// with the player model of a record filled from their staff record; the
// model slots are the player models', reached through ARENA_SIDELINE_SERVICES
// (an empty entry: the slot has no model). Main thread only.
#pragma once
#include <cstdint>

struct COACHDATA;
struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t ARENA_STAFF_SLOTS = 4;
constexpr float ARENA_COACH_HEIGHT_WITHOUT_MODEL = 72.0f;

struct ARENA_SIDELINE_SERVICES {
  // The match's home (0) and away (1) team.
  const TEAMDATA* (*Main_GetMatchTeam)(int32_t side) = nullptr;
  // The player record of the slot's loaded coach model, null without one.
  const PLAYERDATA* (*PlayerModel_GetCoachModel)(int32_t slot) = nullptr;
  // Hands a pose to the slot's player model.
  void (*PlayerModel_SetCoachPose)(int32_t slot, const void* pose) = nullptr;
  // Draws the slot's player model in a draw mode with the pose and transforms.
  void (*PlayerModel_DrawCoach)(int32_t slot, int32_t mode, const void* pose, const float* transform_a,
                                const float* transform_b, int32_t options) = nullptr;
  // The menu setting the draw modes follow, and live play.
  int32_t (*GameMode_GetMenuSetting)() = nullptr;
  int32_t (*Rules_IsPlayLive)() = nullptr;
};
void Arena_SetSidelineServices(const ARENA_SIDELINE_SERVICES* services);
const ARENA_SIDELINE_SERVICES& Arena_GetSidelineServices();

// The slot's staff record (team by the slot's side, role by its row), or null.
const COACHDATA* Arena_GetSidelineStaff(int32_t slot);
// 1 when both match teams have a head coach and an assistant.
int32_t Arena_HaveSidelineStaff();
// Makes a player record that draws as the staff member: his two rating
// bytes into ratings 29 and 14, his names, his looks into the appearance
// word (with the coach's body type), each write through the player's write
// guard and marking it modified; the player's further reference at +48
// is cleared.
void Arena_FillCoachPlayer(PLAYERDATA* player, const COACHDATA* staff);
// 1 when the slot has a coach model.
int32_t Arena_HasCoachModel(int32_t slot);
// The slot model's height scale, 72 without a model.
float Arena_GetCoachHeight(int32_t slot);
// Three vectors (x, y, z, w each) times the slot model's height scale.
void Arena_ScaleCoachVectors(int32_t slot, float vectors[12]);
void Arena_SetCoachPose(int32_t slot, const void* pose);
// The draw mode of a coach: 1 or 2 under menu setting 2, else 3 or 4, the
// second of each pair while play is live.
int32_t Arena_GetCoachDrawMode();
// The slot's player model drawn in that mode; nothing under the sideline
// setting 1 or without a model.
void Arena_DrawSidelineCoach(int32_t slot, const void* pose, const float* transform_a, const float* transform_b,
                             int32_t options);

// The venue's two overlay badges: badge 0 for the home side, badge 1 for
// the away side, each shown while the venue enables it, its side's
// condition holds and no presentation element covers it.
constexpr uint32_t ARENA_VENUE_BADGES[2] = {0x28ab2b18u, 0x123f42acu};
struct OVERLAY_MANAGER;
struct ARENA_BADGE_SERVICES {
  OVERLAY_MANAGER* (*Overlay_GetManager)() = nullptr;
  int32_t (*Main_IsVenueBadgeSwitchOn)() = nullptr;
  int32_t (*GameType_GetState)() = nullptr;
  int32_t (*Replay_IsReelPlaying)() = nullptr;
  // The venue's flag for badge k, its side's condition, a covering element.
  int32_t (*Arena_IsVenueBadgeEnabled)(int32_t k) = nullptr;
  int32_t (*Main_IsBadgeSideCondition)(int32_t k) = nullptr;
  int32_t (*Presentation_IsBadgeCovered)(int32_t k) = nullptr;
};
void Arena_SetBadgeServices(const ARENA_BADGE_SERVICES* services);
const ARENA_BADGE_SERVICES& Arena_GetBadgeServices();
// Per frame: both hidden while the switch is off, the game type is in its
// state 12 or a reel plays; else each shown or hidden by its own tests.
void Arena_UpdateVenueBadges();
// Badge k's element, made when missing: anchor 3 (badge 0) or 1 (badge 1)
// at (0, -0.08).
void Arena_ShowVenueBadge(int32_t k);

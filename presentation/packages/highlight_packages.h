// What fills the package queue: the clip rating, the period scope, the
// moment tests, the selectors that pick one clip or moment by a rule and
// append it, the opening and closing moments, the in and out points of
// clips and package items, the wipe between clips and the scorebug around
// a package reel. Every selector walks the attached store and the queue;
// none allocates. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/highlight_queue.h"

struct DIRECTOR_EVENT;
struct HIGHLIGHT_REEL;
struct GFX_VIEW;

// The moment weights of the best-moment pick (weight of a moment kind).
using PACKAGE_MOMENT_WEIGHTS = int32_t (*)(int32_t moment_kind);
int32_t Presentation_LinearMomentWeight(int32_t moment_kind);
int32_t Presentation_TableMomentWeight(int32_t moment_kind);

// I x (a r + b) for the rated kinds 7, 8, 9, 10, 15, 18 and 19 (one draw
// each call), 0 for every other kind.
float Presentation_RateHighlightClip(const REPLAY_CAPTURE* clip);
int32_t Presentation_IsClipInPeriodScope(const REPLAY_CAPTURE* clip, int32_t scope);
int32_t Presentation_IsMomentDistinct(const REPLAY_MOMENT* moment, int32_t strict);
int32_t Presentation_IsMomentApart(const REPLAY_MOMENT* moment);

int32_t Presentation_QueueFirstClipOfKind(int32_t scope, int32_t kind);
int32_t Presentation_QueueBestBigPlay(int32_t scope, const TEAMDATA* team);
int32_t Presentation_QueueBestInvolvingClip(int32_t scope, const PLAYERDATA* player);
int32_t Presentation_QueueBestMoment(int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                                     PACKAGE_MOMENT_WEIGHTS weights, int32_t strict);
int32_t Presentation_QueueBestMomentOfKind(int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                                           int32_t moment_kind, int32_t strict);
int32_t Presentation_QueueBestMomentOfClass(int32_t scope, int32_t moment_class, const TEAMDATA* team);
int32_t Presentation_QueueRandomClassMoment(int32_t scope, const TEAMDATA* team);
int32_t Presentation_QueueRandomRoleClip(int32_t scope, const PLAYERDATA* player);
int32_t Presentation_QueueBestSupportClip(int32_t scope, const PLAYERDATA* player);
int32_t Presentation_QueueBestPlayerClipOfKind(int32_t scope, const PLAYERDATA* player, int32_t kind);
int32_t Presentation_QueueBestClipWithTag(int32_t scope, const PLAYERDATA* player, int32_t tag_key);
int32_t Presentation_QueueBestTeamClipInWindow(const TEAMDATA* team, float start, float end);
int32_t Presentation_QueueBestPlayerScoringClip(const PLAYERDATA* player);
int32_t Presentation_QueueBestPhoto(const void* subject);
int32_t Presentation_QueueOpeningMoment(const PLAYERDATA* player);
int32_t Presentation_QueueClosingMoment(const PLAYERDATA* player);

// The re-tease's reel-override hooks (the clip and the item's queue index
// as its slot): 1 with *out set when they answer, else the rules below do.
// Null entries never answer.
struct PACKAGE_REEL_HOOKS {
  int32_t (*Presentation_GetReteaseInPoint)(const REPLAY_CAPTURE* clip, int32_t slot, float* out) = nullptr;
  int32_t (*Presentation_GetReteaseOutPoint)(const REPLAY_CAPTURE* clip, int32_t slot, float* out) = nullptr;
  int32_t (*Presentation_IsReteasePlaying)() = nullptr;
};
void Presentation_SetPackageReelHooks(const PACKAGE_REEL_HOOKS* hooks);
const PACKAGE_REEL_HOOKS& Presentation_GetPackageReelHooks();

float Presentation_GetClipInPoint(const REPLAY_CAPTURE* clip);
float Presentation_GetClipOutPoint(const REPLAY_CAPTURE* clip);
// The in point the reel keeps for item i is passed back to the out point.
float Presentation_GetPackageItemInPoint(int32_t item);
float Presentation_GetPackageItemOutPoint(int32_t item, float in_point);
float Presentation_GetEventTimeNear(const REPLAY_CAPTURE* clip, int32_t id, float offset);
float Presentation_GetClipEventTime(const REPLAY_CAPTURE* clip);
float Presentation_GetClipEventTimeOrMax(const REPLAY_CAPTURE* clip);

// ---- the wipe between clips ----
// The descriptor the last wipe choice wrote (cleared by the reset).
const HIGHLIGHT_WIPE_DESCRIPTOR& Presentation_GetWipeDescriptor();
void Presentation_ResetWipeDescriptor();
// The team the last choice gave the "TEAM" element; null none.
const TEAMDATA* Presentation_GetWipeTeam();
// What the wipe choice reads of other subsystems; null entries answer 0 or
// none.
struct PACKAGE_WIPE_SERVICES {
  int32_t (*Overlay_HasClipboardSelection)() = nullptr;
  int32_t (*Camera_GetReplayCategory)() = nullptr;  // the director's current replay category
  int32_t (*GameMode_CheckLeagueState2)() = nullptr;
  int32_t (*RosterData_ScheduledGameHasLogos)() = nullptr;
  const REPLAY_QUEUE_ITEM* (*FrontEnd_GetPanelFirstItem)() = nullptr;  // the highlight panel's first saved item
};
void Presentation_SetPackageWipeServices(const PACKAGE_WIPE_SERVICES* services);
const PACKAGE_WIPE_SERVICES& Presentation_GetPackageWipeServices();
// Kinds 0 and 2 come before a clip, 1 and 3 after; the fade, wipe or
// player screen it settles on becomes the reel's next transition.
int32_t Presentation_ChooseReelWipe(const HIGHLIGHT_REEL* reel, int32_t kind);
// The current reel's next transition: the player screen of that kind.
void Presentation_SetReelPlayerScreen(int32_t kind, const PLAYERDATA* value);

// Hide and restore the scorebug around a package reel.
struct PACKAGE_SCOREBUG_SERVICES {
  void (*Overlay_SetScorebugVisible)(int32_t visible) = nullptr;
  int32_t (*Overlay_IsScorebugHeld)() = nullptr;
  int32_t (*Replay_IsInstantReplayActive)() = nullptr;
};
void Presentation_SetPackageScorebugServices(const PACKAGE_SCOREBUG_SERVICES* services);
const PACKAGE_SCOREBUG_SERVICES& Presentation_GetPackageScorebugServices();
void Presentation_BeginPackageReel();
void Presentation_EndPackageReel();

// Draws the match world for one replay frame.
struct PACKAGE_FRAME_SERVICES {
  void (*Main_SetupMatchDraw)(GFX_VIEW* view) = nullptr;
  void (*Replay_DrawFrameWorld)(const void* frame, GFX_VIEW* view) = nullptr;
  void (*Arena_BeginRenderMode)() = nullptr;
  void (*Arena_ApplyVenueColour)(GFX_VIEW* view, int32_t flags) = nullptr;
  void (*Arena_EndRenderMode)() = nullptr;
};
void Presentation_SetPackageFrameServices(const PACKAGE_FRAME_SERVICES* services);
const PACKAGE_FRAME_SERVICES& Presentation_GetPackageFrameServices();
void Presentation_DrawReplayFrame(const void* frame);

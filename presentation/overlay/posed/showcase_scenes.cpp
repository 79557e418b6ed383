/*
 * Runs one showcase at a time from a single run record, with the fixed choices in a table of rows
 * and outside work reached through service pointers. A start picks the row and looks for its set;
 * once the set can be used, slots get an anchor, a model and a clip, and until then the update
 * keeps trying. After that the update moves the clock, enters segments and poses models, the
 * submit call hands on the valid ones, and the draw call renders the set. Stopping reads the run
 * to release what it holds, so the reset comes last.
 */
#include "presentation/overlay/posed/showcase_scenes.h"

#include <algorithm>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/overlay/posed/showcase_draw.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"

namespace showcase_scenes_local {

// Ends a timeline. It is stored and compared unchanged, so the exact float comparisons below hold;
// a row whose first entry is this has no segments at all.
constexpr float E = OVERLAY_SHOWCASE_TIMELINE_END;
// The cue time given for a segment that does not exist or before the start, so a started showcase
// counts as at such a cue from 5 s of scene time on.
constexpr float kNoCue = 5.0f;
// The showcase's own camera.
constexpr float kEye[3] = {0.0f, 100.0f, 0.0f};
constexpr float kTarget[3] = {0.0f, 100.0f, 500.0f};
constexpr float kUp[3] = {0.0f, 1.0f, 0.0f};
constexpr float kFov = 60.0f;

// Leaves the second clip's hash at 0, which PlaySlot takes as no blend. An end of -1 stands for
// the clip's own length, known only once the clip is found.
constexpr OVERLAY_SHOWCASE_ANCHOR Anchor(const char* clip, const char* model, float start, float end,
                                         int32_t first, int32_t last) {
  return OVERLAY_SHOWCASE_ANCHOR{Util_HashNameConst(clip), Util_HashNameConst(model), start, end, 0u, 0.0f,
                                 first, last, {}};
}

// The five kinds. Anchor 0 is the focus player's when one is given (the
// centre spot); the other slots draw free anchors from their ranges.
const OVERLAY_SHOWCASE_ROW kRows[OVERLAY_SHOWCASE_KINDS] = {
    {Util_HashNameConst("showcase_player_screen"), 1, {}, {}, 4,
     {Anchor("showcase_pose_stand", "anchor0", 0.0f, -1.0f, 0, 3), Anchor("showcase_pose_arms", "anchor1", 0.0f, -1.0f, 0, 3),
      Anchor("showcase_pose_ball", "anchor2", 0.0f, -1.0f, 0, 3), Anchor("showcase_pose_turn", "anchor3", 0.0f, -1.0f, 0, 3)},
     0, 1, 0, 1, 100.0f, {1.0f, 1.0f}, {E}, {}, {}, 1.0f, 1.0f, {}, {1}, {}, 0, 0.0f},
    {Util_HashNameConst("showcase_team_lineup"), 0, {Util_HashNameConst("set_back")}, {Util_HashNameConst("set_front")}, 6,
     {Anchor("showcase_pose_stand", "spot_centre", 0.0f, -1.0f, 0, 5), Anchor("showcase_pose_arms", "spot_left", 0.0f, -1.0f, 0, 5),
      Anchor("showcase_pose_ball", "spot_right", 0.0f, -1.0f, 0, 5), Anchor("showcase_pose_turn", "spot_far_left", 0.0f, -1.0f, 0, 5),
      Anchor("showcase_pose_stand", "spot_far_right", 0.0f, -1.0f, 0, 5), Anchor("showcase_pose_arms", "spot_back", 0.0f, -1.0f, 0, 5)},
     1, 1, 0, 5, 100.0f, {1.0f, 1.0f}, {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, E},
     {Util_HashNameConst("lineup_cue0"), Util_HashNameConst("lineup_cue1"), Util_HashNameConst("lineup_cue2"),
      Util_HashNameConst("lineup_cue3"), Util_HashNameConst("lineup_cue4")},
     {1, 2, 3, 4, 5}, 0.25f, 2.0f, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 2},
     {Util_HashNameConst("lineup_whoosh"), Util_HashNameConst("lineup_whoosh"), Util_HashNameConst("lineup_whoosh"),
      Util_HashNameConst("lineup_whoosh"), Util_HashNameConst("lineup_hit")},
     1, 5.0f},
    {Util_HashNameConst("showcase_highlight_player"), 0, {Util_HashNameConst("set_back")}, {}, 1,
     {Anchor("showcase_pose_ball", "spot_centre", 0.0f, -1.0f, 0, 0)},
     0, 1, 0, 1, 100.0f, {1.0f, 1.0f}, {E}, {}, {}, 1.0f, 1.0f, {}, {1}, {}, 0, 3.0f},
    {Util_HashNameConst("showcase_player_lineup"), 0, {Util_HashNameConst("set_back")}, {Util_HashNameConst("set_front")}, 1,
     {Anchor("showcase_pose_arms", "spot_centre", 0.0f, -1.0f, 0, 0)},
     0, 1, 0, 1, 100.0f, {1.0f, 1.0f}, {E}, {}, {}, 1.0f, 1.0f, {}, {1}, {}, 0, 3.0f},
    {Util_HashNameConst("showcase_highlight_scene"), 1, {}, {}, 0, {}, 0, 0, 1, 1, 100.0f, {1.0f, 1.0f}, {E}, {}, {},
     1.0f, 1.0f, {}, {}, {}, 0, 0.0f},
};

OVERLAY_SHOWCASE_SERVICES services;
OVERLAY_SHOWCASE_RUN run;

// An out-of-range kind falls back to row 0, so callers may read the row without checking, even
// when no showcase runs.
const OVERLAY_SHOWCASE_ROW& Row() { return kRows[run.kind >= 0 && run.kind < OVERLAY_SHOWCASE_KINDS ? run.kind : 0]; }
bool HasTimeline() { return Row().timeline[0] != E; }
int32_t SegmentCount() {
  int32_t n = 0;
  while (n < OVERLAY_SHOWCASE_MAX_SEGMENTS && Row().timeline[n] != E) ++n;
  return n;
}
// Timeline entries are 60 Hz frames: 180 gives 3 s.
float SegmentStart(int32_t s) { return Row().timeline[s] / 60.0f; }
// The segment's end: the next frame time, or the row's end time.
float SegmentEnd(int32_t s) {
  // The array has one entry more than the maximum of segments, so s + 1 stays inside it for the
  // last one. In the team line-up segment 3 ends at 240 / 60 = 4 s, while segment 4 meets the end
  // marker and takes the row's 5 s.
  const float next = s + 1 <= OVERLAY_SHOWCASE_MAX_SEGMENTS ? Row().timeline[s + 1] : E;
  return next == E ? Row().end_time : next / 60.0f;
}
int32_t SegmentAt(float t) {
  int32_t seg = -1;
  for (int32_t s = 0; s < SegmentCount(); ++s)
    if (SegmentStart(s) <= t) seg = s;
  return seg;
}
// Without a timeline all slots play throughout; with one, a slot plays only during its own
// segment.
bool SlotPlays(int32_t slot) { return !HasTimeline() || Row().slot_segment[slot] == run.segment; }
// A UI scene is timed by its set. Model scenes, and a UI scene lacking the set or the service, use
// the timeline time kept in the run.
float SceneTime() {
  return Row().ui_scene && services.Showcase_GetSceneTime && run.set ? services.Showcase_GetSceneTime(run.set)
                                                                       : run.timeline_time;
}

// Zero is a real segment and a real anchor, so both need -1 after the reset to mean none. The draw
// list is emptied first because the models handed over live inside the run.
void ClearRun() {
  Overlay_ClearShowcaseDrawList();
  run = OVERLAY_SHOWCASE_RUN{};
  run.speed = 1.0f;
  run.segment = -1;
  for (int32_t& a : run.slot_anchor) a = -1;
}

// A slot's clip from its start to its end at the speed, held to its
// segment by the slot's timing mode.
void PlaySlot(int32_t slot, float speed) {
  const int32_t a = run.slot_anchor[slot];
  if (a < 0 || !services.Showcase_FindClip) return;
  const OVERLAY_SHOWCASE_ANCHOR& anchor = run.anchors[slot];
  const ANIM_CLIP* clip = services.Showcase_FindClip(run.set, anchor.clip_hash);
  if (!clip) {
    // A slot whose clip is missing becomes idle: the update, the hand-over and the anchor query
    // all pass over a slot with anchor -1.
    run.slot_anchor[slot] = -1;
    return;
  }
  OVERLAY_SHOWCASE_MODEL& m = run.models[slot];
  Overlay_StartShowcaseAnimation(&m, clip, OVERLAY_SHOWCASE_LOOP, 0);
  float start = anchor.start, end = anchor.end < 0.0f ? clip->duration : anchor.end;
  if (HasTimeline()) {
    const int32_t seg = Row().slot_segment[slot];
    // With a 3 s clip and a 1 s segment at speed 1, the start mode plays 0 to 1 s and the end mode
    // plays 2 to 3 s. A clip shorter than the segment keeps its own range, and the remaining mode
    // leaves the anchor's times alone.
    const float length = (SegmentEnd(seg) - SegmentStart(seg)) * speed;
    if (Row().slot_timing[slot] == OVERLAY_SHOWCASE_AT_SEGMENT_START) end = std::min(end, start + length);
    else if (Row().slot_timing[slot] == OVERLAY_SHOWCASE_AT_SEGMENT_END) start = std::max(0.0f, end - length);
  }
  // Written after the animation is started, so that the anchor's range is the one that stands. The
  // loop returns to the same start.
  m.primary.time = start;
  m.primary.loop_start = start;
  m.primary.end = end;
  if (anchor.second_clip_hash) {
    if (const ANIM_CLIP* second = services.Showcase_FindClip(run.set, anchor.second_clip_hash)) {
      m.secondary = OVERLAY_SHOWCASE_LAYER{second, 0.0f, 0.0f, second->duration, 1.0f, OVERLAY_SHOWCASE_LOOP};
      m.blending = 1;
      m.blend_duration = 1.0f;
      // The primary's weight is blend time over duration, so a second weight of 0.3 starts the
      // primary at 0.7.
      m.blend_time = 1.0f - anchor.second_weight;
    }
  }
}

// Gives each slot of the row an anchor and sets up its model there. Needs the set in the run,
// because spots and clips are looked up in it, and runs before Begin.
void PlaceModels() {
  const OVERLAY_SHOWCASE_ROW& row = Row();
  int32_t focus_at = -1;
  for (int32_t i = 0; i < run.count && focus_at < 0; ++i)
    if (run.focus && run.players[i] == run.focus) focus_at = i;
  // A focus player who is not among the given players reserves nothing, and anchor 0 is then drawn
  // like the others.
  const bool focus_given = focus_at >= 0;
  // A focus player beyond the row's slots is shown in the first one.
  if (focus_at >= row.model_slots && row.model_slots > 0) std::swap(run.players[0], run.players[focus_at]);
  bool taken[OVERLAY_SHOWCASE_MAX_ANCHORS] = {};
  if (focus_given) taken[0] = true;  // the focus anchor waits for him
  for (int32_t slot = 0; slot < row.model_slots && slot < OVERLAY_SHOWCASE_SLOTS; ++slot) {
    run.slot_anchor[slot] = -1;
    if (row.anchor_count <= 0) continue;
    // A slot beyond the given players still takes an anchor, with a null player and no record.
    const PLAYERDATA* player = slot < run.count ? run.players[slot] : nullptr;
    int32_t a = -1;
    if (focus_given && player == run.focus) {
      a = 0;
    } else {
      // A free anchor of the slot's range, drawn evenly.
      const OVERLAY_SHOWCASE_ANCHOR& own = row.anchors[std::min(slot, row.anchor_count - 1)];
      // The anchor count is at least 1 here, so the clamps have ordered bounds and the range holds
      // at least one anchor.
      const int32_t first = std::clamp(own.selector_first, 0, row.anchor_count - 1);
      const int32_t last = std::clamp(own.selector_last, first, row.anchor_count - 1);
      uint32_t free = 0;
      for (int32_t k = first; k <= last; ++k) free += !taken[k];
      // With the whole range taken the slot stays idle at -1.
      if (free == 0) continue;
      // The remainder keeps the pick in range whatever the service returns; without a service the
      // first free anchor is taken. The count drops only on free anchors: with anchor 0 taken, a
      // pick of 2 passes 1 and 2 and lands on 3.
      uint32_t pick = services.random ? services.random(free) % free : 0u;
      for (int32_t k = first; k <= last && a < 0; ++k)
        if (!taken[k] && pick-- == 0) a = k;
    }
    taken[a] = true;
    run.slot_anchor[slot] = a;
    run.anchors[slot] = row.anchors[a];
    OVERLAY_SHOWCASE_MODEL& m = run.models[slot];
    // The reset must precede the player, spot and clip written below, as it would wipe them.
    m = OVERLAY_SHOWCASE_MODEL{};
    m.player = player;
    SHOWCASE_MODEL_SLOT::Attach(&m, services.Showcase_FindPlayerRecord && player
                                        ? services.Showcase_FindPlayerRecord(player)
                                        : nullptr);
    // These defaults stand wherever the service writes nothing: the origin, heading 0 and the
    // reference height, which gives size 1.
    OVERLAY_SHOWCASE_SPOT spot{{0.0f, 0.0f, 0.0f, 1.0f}, 0, 1, 1.0f, row.reference_height};
    if (services.Showcase_FindSpot) services.Showcase_FindSpot(run.set, run.anchors[slot].model_hash, &spot);
    m.position = spot.position;
    // 32768 is half a turn in 16-bit angles, used when the spot has no heading and its axis is
    // negative.
    m.heading = spot.has_heading ? spot.heading : (spot.axis_sign < 0.0f ? 32768 : 0);
    // A 90 high spot over a reference of 100 gives size 0.9; the floor keeps the size above zero.
    m.size = std::max(spot.height / row.reference_height, 0.0001f);
    PlaySlot(slot, 1.0f);
  }
  if (services.Audio_PlaySound && row.segment_sounds[0]) services.Audio_PlaySound(row.segment_sounds[0]);
}

void Begin() {
  run.started = 1;
  if (services.Showcase_PushMenu) services.Showcase_PushMenu();
}

// Starts the segment's slots, cue and sound at one speed. Only a row with a real range between its
// fit limits follows the music, and only while music plays; otherwise the speed is 1.
void EnterSegment(int32_t seg) {
  const OVERLAY_SHOWCASE_ROW& row = Row();
  run.segment = seg;
  float speed = 1.0f;
  const bool music = services.Audio_IsMusicSequencePlaying && services.Audio_IsMusicSequencePlaying();
  if (row.fit_max > row.fit_min && music && services.Audio_GetTimeToMusicSection)
    speed = Overlay_FitShowcaseSpeed(SegmentEnd(seg) - SegmentStart(seg),
                                     services.Audio_GetTimeToMusicSection(row.music_sections[seg]), row.fit_min,
                                     row.fit_max);
  run.speed = speed;
  for (int32_t slot = 0; slot < row.model_slots && slot < OVERLAY_SHOWCASE_SLOTS; ++slot)
    if (row.slot_segment[slot] == seg && run.slot_anchor[slot] >= 0) {
      PlaySlot(slot, speed);
      // Set after PlaySlot, which starts the animation afresh and sets no rate for the primary
      // itself.
      run.models[slot].primary.rate = speed;
    }
  if (services.Audio_TriggerMusicCue && row.music_cues[seg]) services.Audio_TriggerMusicCue(row.music_cues[seg]);
  if (services.Audio_PlaySound && row.segment_sounds[seg]) services.Audio_PlaySound(row.segment_sounds[seg]);
}

}  // namespace showcase_scenes_local

namespace SHSL = showcase_scenes_local;

const OVERLAY_SHOWCASE_ROW& Overlay_GetShowcaseRow(int32_t kind) {
  return SHSL::kRows[kind >= 0 && kind < OVERLAY_SHOWCASE_KINDS ? kind : 0];
}
// The table is copied, so the caller's need not outlive the call; null puts back the empty
// entries.
void Overlay_SetShowcaseServices(const OVERLAY_SHOWCASE_SERVICES* services) {
  SHSL::services = services ? *services : OVERLAY_SHOWCASE_SERVICES{};
}
const OVERLAY_SHOWCASE_SERVICES& Overlay_GetShowcaseServices() { return SHSL::services; }
const OVERLAY_SHOWCASE_RUN& Overlay_GetShowcaseRun() { return SHSL::run; }

float Overlay_FitShowcaseSpeed(float length, float until, float min, float max) {
  // Covers a section already reached and avoids dividing by zero. Otherwise, with limits 0.25 and
  // 2, a 1 s segment with music 0.8 s away plays at 1.25, and one with music 10 s away is held at
  // 0.25.
  if (until <= 0.0f) return max;
  return std::clamp(length / until, min, max);
}

void Overlay_InitShowcases() { SHSL::ClearRun(); }
void Overlay_ShutdownShowcases() {
  SHSL::ClearRun();
  Overlay_ReleaseShowcaseDrawList();
}

void Overlay_StartShowcase(int32_t kind, int32_t count, const PLAYERDATA* const* players, const PLAYERDATA* focus) {
  using namespace SHSL;
  // A bad kind returns before the reset, leaving a running showcase as it was.
  if (kind < 0 || kind >= OVERLAY_SHOWCASE_KINDS) return;
  ClearRun();
  run.kind = kind;
  run.count = std::clamp(count, 0, OVERLAY_SHOWCASE_SLOTS);
  for (int32_t i = 0; i < run.count; ++i) run.players[i] = players ? players[i] : nullptr;
  run.focus = focus;
  const OVERLAY_SHOWCASE_ROW& row = Row();
  run.set = services.Showcase_FindSet ? services.Showcase_FindSet(row.set_hash, row.ui_scene) : nullptr;
  if (!run.element_requested) Overlay_RequestShowcaseElement(kind);
  if (run.set && !row.wait_for_set) PlaceModels();
  run.active = 1;
  // A row that does not wait begins as soon as its set is found. A waiting row begins here only if
  // the set is loaded or nothing can tell; otherwise it stays active but not started, and the
  // update begins it.
  if (run.set && !row.wait_for_set) Begin();
  else if (run.set && (!services.Showcase_IsSetLoaded || services.Showcase_IsSetLoaded(run.set))) {
    PlaceModels();
    Begin();
  }
}

void Overlay_StartPlayerShowcase(int32_t kind, const PLAYERDATA* player, const PLAYERDATA* focus) {
  // A local array is enough, since the start copies the pointers into the run.
  const PLAYERDATA* one[1] = {player};
  Overlay_StartShowcase(kind, 1, one, focus);
}

void Overlay_ScriptStartShowcase(uint8_t kind, const uint16_t ids[5]) {
  const PLAYERDATA* players[OVERLAY_SHOWCASE_SLOTS] = {};
  int32_t n = 0;
  const auto& s = SHSL::services;
  for (; n < OVERLAY_SHOWCASE_SLOTS && ids && s.Overlay_GetPresentationSubject; ++n) {
    players[n] = s.Overlay_GetPresentationSubject(ids[n]);
    // The first id without a subject ends the list, so later ids are not used.
    if (!players[n]) break;
  }
  Overlay_StartShowcase(kind, n, players, nullptr);
}

void Overlay_UpdateShowcase(float dt) {
  using namespace SHSL;
  if (!run.active) return;
  const OVERLAY_SHOWCASE_ROW& row = Row();
  run.elapsed += dt;
  if (!run.started) {
    // Tries again for a set that could not be found at the start.
    if (!run.set && services.Showcase_FindSet) run.set = services.Showcase_FindSet(row.set_hash, row.ui_scene);
    if (run.set && (!services.Showcase_IsSetLoaded || services.Showcase_IsSetLoaded(run.set))) {
      PlaceModels();
      Begin();
    }
    if (!run.started) return;
  }
  // Comes before the finished check, so the camera keeps moving after a model scene's timeline has
  // ended.
  if (row.update_camera && services.Camera_Update) services.Camera_Update(dt);
  if (run.finished) return;
  if (row.ui_scene) {
    if (SceneTime() > run.elapsed) {
      run.finished = 1;
      run.total += run.elapsed;
      run.active = 0;
      return;
    }
  } else {
    if (services.Showcase_AdvanceSet) services.Showcase_AdvanceSet(run.set, dt * run.speed);
    run.timeline_time += dt * run.speed;
    const int32_t seg = SegmentAt(run.timeline_time);
    // One long step can pass several segments; only the latest is entered, and the cues and sounds
    // of those between are not triggered here. The speed it sets applies from the next update.
    if (seg != run.segment && seg >= 0) EnterSegment(seg);
    if (run.timeline_time > row.end_time) run.finished = 1;
  }
  // Plain dt, because the segment's speed is already in the primary's rate. Slots outside their
  // segment get 0, which holds their clip time while they are still posed.
  for (int32_t slot = 0; slot < row.model_slots && slot < OVERLAY_SHOWCASE_SLOTS; ++slot)
    if (run.slot_anchor[slot] >= 0) Overlay_UpdateShowcaseModel(&run.models[slot], 0, SlotPlays(slot) ? dt : 0.0f);
  // Once the fade has begun and the menu is on top, the cues of segments not yet reached go out in
  // order before the menu is popped: in segment 2 of the line-up, those of 3 and 4.
  if (run.fade_started && services.Showcase_IsMenuOnTop && services.Showcase_IsMenuOnTop()) {
    for (int32_t s = run.segment + 1; s < SegmentCount(); ++s)
      if (services.Audio_TriggerMusicCue && row.music_cues[s]) services.Audio_TriggerMusicCue(row.music_cues[s]);
    if (services.Showcase_PopMenu) services.Showcase_PopMenu();
  }
}

void Overlay_DrawShowcase(MENU_PROCESS*) {
  using namespace SHSL;
  if (!run.started || run.finished || !run.set || !services.Showcase_DrawSet) return;
  if (Row().ui_scene) {
    if (!(services.Showcase_IsMenuOnTop && services.Showcase_IsMenuOnTop())) services.Showcase_DrawSet(run.set, nullptr);
    return;
  }
  GFX_VIEW kept;
  // The caller's view is kept by value and put back after the passes; without one, the view is
  // cleared to null again.
  const int32_t had_view = Gfx_CopyCurrentView(&kept);
  GFX_VIEW view;
  Overlay_GetShowcaseView(&view);
  Gfx_SetView(&view);
  services.Showcase_DrawSet(run.set, Row().first_pass);
  Overlay_DrawShowcasePlayers();
  services.Showcase_DrawSet(run.set, Row().second_pass);
  Gfx_SetView(had_view ? &kept : nullptr);
}

void Overlay_GetShowcaseView(GFX_VIEW* view) {
  if (!view) return;
  Gfx_InitPerspectiveView(view, nullptr);
  // 60 degrees become 10922 in 16-bit angle units, the fraction dropped.
  view->SetHorizontalFov(static_cast<int32_t>(SHSL::kFov * 65536.0f / 360.0f), 1);
  Overlay_LookAtWithUp(view, SHSL::kEye, SHSL::kTarget, SHSL::kUp);
}

float Overlay_GetShowcaseCueTime(int32_t segment) {
  using namespace SHSL;
  if (!run.started || segment < 0 || segment >= SegmentCount()) return kNoCue;
  return SegmentStart(segment);
}

int32_t Overlay_IsShowcaseAtCue(int32_t segment) {
  using namespace SHSL;
  return run.active && run.started && SceneTime() >= Overlay_GetShowcaseCueTime(segment) ? 1 : 0;
}

// The segment is ignored. A row with end time 0 is past its end at any scene time from 0 up once
// started.
int32_t Overlay_IsShowcasePastEnd(int32_t) {
  using namespace SHSL;
  return run.started && SceneTime() >= Row().end_time ? 1 : 0;
}

// Holds back one hand-over: the next submit clears this flag and leaves the list empty.
void Overlay_SkipShowcaseEndCheck() { SHSL::run.skip_hand_over = 1; }

void Overlay_SubmitShowcaseModels() {
  using namespace SHSL;
  // The list holds this frame's hand-over only.
  Overlay_ClearShowcaseDrawList();
  if (run.skip_hand_over) {
    run.skip_hand_over = 0;
    return;
  }
  if (!run.started || SceneTime() > Row().end_time) return;
  const OVERLAY_SHOWCASE_ROW& row = Row();
  if (!row.ui_scene)
    for (int32_t slot = 0; slot < row.model_slots && slot < OVERLAY_SHOWCASE_SLOTS; ++slot)
      if (run.slot_anchor[slot] >= 0 && SlotPlays(slot) && run.models[slot].valid && services.Overlay_SubmitPlayerModel)
        services.Overlay_SubmitPlayerModel(&run.models[slot]);
  // A row without anchors places no models; its players are given to the replay's tracking
  // instead, while a highlight reel plays.
  if (row.anchor_count == 0 && services.Replay_IsHighlightReelPlaying && services.Replay_IsHighlightReelPlaying() &&
      services.Replay_TrackPlayer)
    for (int32_t i = 0; i < run.count; ++i) services.Replay_TrackPlayer(run.players[i]);
}

void Overlay_ShowcaseFadeCheck(int32_t* owner_done, int32_t segment) {
  using namespace SHSL;
  // Moved ahead of the checks, so each call adds to the total even when no fade starts, and
  // elapsed counts from the latest call.
  run.total += run.elapsed;
  run.elapsed = 0.0f;
  if (!run.started || run.fade_started || run.timeline_time < 1.0f) return;
  if (Row().early_fade && !(Overlay_GetShowcaseCueTime(segment) > run.timeline_time + 0.75f)) return;
  run.fade_started = 1;
  if (services.Main_StartScreenFade)
    services.Main_StartScreenFade(2, OVERLAY_SHOWCASE_FADE_COLOUR, OVERLAY_SHOWCASE_FADE_SECONDS);
  if (owner_done) *owner_done = 1;
}

void Overlay_RequestShowcaseElement(int32_t kind) {
  using namespace SHSL;
  if (run.element_requested || kind < 0 || kind >= OVERLAY_SHOWCASE_KINDS) return;
  // The hash is kept so that the release names the same element as the request; the flag allows
  // one request until it is released or the run is reset.
  run.element = kRows[kind].set_hash;
  run.element_requested = 1;
  if (services.Overlay_RequestElement) services.Overlay_RequestElement(run.element);
}

void Overlay_ReleaseShowcaseElement() {
  using namespace SHSL;
  if (!run.element_requested) return;
  if (services.Overlay_ReleaseElement) services.Overlay_ReleaseElement(run.element);
  run.element_requested = 0;
}

int32_t Overlay_GetShowcaseAnchor(const PLAYERDATA* player, int32_t corner, float out[4]) {
  using namespace SHSL;
  // A null player is refused because slots without a player hold null and would match. On a 0
  // answer the output is untouched.
  if (!player || corner < 0 || corner > 3 || !out) return 0;
  for (int32_t slot = 0; slot < OVERLAY_SHOWCASE_SLOTS; ++slot)
    if (run.slot_anchor[slot] >= 0 && run.models[slot].player == player) {
      std::memcpy(out, run.anchors[slot].corners[corner], 3 * sizeof(float));
      out[3] = 1.0f;
      return 1;
    }
  return 0;
}

void Overlay_StopShowcase() {
  using namespace SHSL;
  // Only a UI scene's set is released here. The set, element and flags are read from the run, so
  // ClearRun has to come last.
  if (run.set && Row().ui_scene && services.Showcase_ReleaseSet) services.Showcase_ReleaseSet(run.set);
  Overlay_ReleaseShowcaseElement();
  if (run.active || run.started) {
    if (run.kind == 1 && services.ScriptBind_RaiseGameEvent) {
      services.ScriptBind_RaiseGameEvent(286);
      if (run.fade_started) services.ScriptBind_RaiseGameEvent(227);
    }
  }
  ClearRun();
}

float Overlay_GetShowcaseTotalTime() { return SHSL::run.total; }
int32_t Overlay_IsShowcaseActive() { return SHSL::run.active; }
int32_t Overlay_GetShowcaseKind() { return SHSL::run.kind; }

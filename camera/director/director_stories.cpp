/*
 * Keeps a fixed table of weighted story rows in the shared director state and turns one of them
 * into the current selection. Camera_AddStory fills rows, the raise and lower calls shift their
 * weights, and Camera_DecayStories ages them by the time step it is given. Camera_SetSelection or
 * one of the candidate choosers then writes the selection, which the selection getters and
 * Camera_StartSelectionReel read, so a choice has to come before them. The remaining functions
 * pick a weighted focus subject, disarm shot conditions and answer queries about the top shot and
 * the firing cues. Host services are optional function pointers, tested before each call.
 */
#include "camera/director/director_stories.h"

#include <algorithm>
#include <cstring>

#include "camera/core/camera_system.h"
#include "camera/core/context_objects.h"
#include "camera/stages/focus_stages.h"
#include "camera/stages/position_stages.h"
#include "engine/math/random.h"

// The row index is the story kind number, so inserting a row in the middle renumbers every later
// kind. The second value indexes CAMERA_STORY_CATEGORY_NAMES: kind 6 is BEST_RECENT_PLAY with
// category 3, HIGHLIGHT.
const CAMERA_STORY_KIND CAMERA_STORY_KIND_TABLE[CAMERA_STORY_KINDS] = {
    {"NONE", 0},
    {"RT_SCORING_RUN", 2},
    {"RT_FIRST_10_FGS", 2},
    {"RT_FIRST_10_REBS", 2},
    {"RT_DORVAN_STATS", 2},
    {"RT_PLAYER_IN_GAME", 2},
    {"BEST_RECENT_PLAY", 3},
    {"HIGHLIGHT_AND_ONE", 3},
    {"HIGHLIGHT_POWER_DUNK", 3},
    {"HIGHLIGHT_ALLEY_OOP", 3},
    {"HIGHLIGHT_BLOCK", 3},
    {"HIGHLIGHT_BUZZER_BEATER", 3},
    {"QUARTER_BREAK_SCORING", 4},
    {"PLAYER_REBOUNDING", 4},
    {"PLAYER_SCORING", 4},
    {"PLAYER_STEALS", 4},
    {"PLAYER_BLOCKS", 4},
    {"PLAYER_ASSISTS", 4},
    {"PLAYER_THREES", 4},
    {"PLAYER_STRUGGLING", 4},
    {"PLAYER_POST_THREAT", 4},
    {"PLAYER_SIXTH_MAN", 4},
    {"PLAYER_ALL_AROUND", 4},
    {"PLAYER_SLASHER", 4},
    {"TEAM_REBOUNDING", 4},
    {"TEAM_SCORING", 4},
    {"TEAM_STEALS", 4},
    {"TEAM_BLOCKS", 4},
    {"TEAM_ASSISTS", 4},
    {"TEAM_THREES", 4},
    {"TEAM_DEFENSE", 4},
    {"TEAM_SECOND_CHANCE", 4},
    {"TEAM_FAST_BREAK", 4},
    {"TEAM_TURNOVERS", 4},
    {"TEAM_SCORING_RUN", 4},
    {"BENCH_SCORING", 4},
    {"COLD_SHOOTING", 4},
    {"POINTS_IN_PAINT", 4},
};
const char* const CAMERA_STORY_CATEGORY_NAMES[CAMERA_STORY_CATEGORIES] = {"INVALID", "ACTION_REPLAY", "REALTIME",
                                                                          "HIGHLIGHT", "MONTAGE"};

namespace camera_stories_local {

CAMERA_DIRECTOR& D() { return Camera_GetDirector(); }
const CAMERA_SERVICES& Sv() { return Camera_GetServices(); }
// A missing service counts as not updating, so the two countdowns that test this then keep
// running.
bool IsUpdating() { return Sv().Main_IsMatchUpdating && Sv().Main_IsMatchUpdating(); }
// Guards every index into the kind table and the per-kind flag arrays. Kind 0 passes.
bool ValidKind(int32_t kind) { return kind >= 0 && kind < CAMERA_STORY_KINDS; }

// Ids resolved as the story operations take them; 0 is no filter.
struct IDS {
  const CAMERA_GAME_OBJECT* a = nullptr;
  const CAMERA_GAME_OBJECT* b = nullptr;
  const void* team = nullptr;
};
// Turns script ids into pointers. Id 0 leaves its pointer null and succeeds; a nonzero id that
// finds nothing, or has no service to look it up, fails the whole call. On failure the output may
// be partly filled, so callers must drop it.
bool Resolve(int32_t a, int32_t b, int32_t team, IDS* out) {
  const CAMERA_SERVICES& s = Sv();
  if (a != 0 && !(s.Overlay_GetSubjectObject && (out->a = s.Overlay_GetSubjectObject(a)))) return false;
  if (b != 0 && !(s.Overlay_GetSubjectObject && (out->b = s.Overlay_GetSubjectObject(b)))) return false;
  if (team != 0 && !(s.Overlay_GetSubjectValue && (out->team = s.Overlay_GetSubjectValue(team)))) return false;
  return true;
}
const void* TeamOf(const CAMERA_GAME_OBJECT* o) {
  return o && Sv().Overlay_GetObjectTeam ? Sv().Overlay_GetObjectTeam(o) : nullptr;
}
const void* Opponent(const void* team) {
  return team && Sv().Overlay_GetOpponentTeam ? Sv().Overlay_GetOpponentTeam(team) : nullptr;
}
// Null pointers and kind 0 act as wildcards here, unlike the exact comparison in Camera_AddStory
// and Camera_SetSelection, where null matches only null.
bool Matches(const DirectorStoryRow& r, int32_t kind, const IDS& ids) {
  return r.used && (kind == 0 || r.kind == kind) && (!ids.a || r.subject_a == ids.a) &&
         (!ids.b || r.subject_b == ids.b) && (!ids.team || r.team == ids.team);
}

// Shared body of raise and lower. Kind 0 with all ids 0 reaches every used row.
void Adjust(int32_t kind, int32_t a, float amount, int32_t b, int32_t team, const float values[4]) {
  IDS ids;
  if (!ValidKind(kind) || !Resolve(a, b, team, &ids)) return;
  for (DirectorStoryRow& r : D().candidates) {
    if (!Matches(r, kind, ids)) continue;
    // The weight is not clamped to the row's floor here. A row pushed to or below its floor stays
    // there, because Camera_DecayStories skips it.
    r.weight += amount;
    if (values) {
      // The optional values can only lengthen or speed up a row's settings, never reduce them,
      // whichever sign the amount has: a lifetime of 8 given 5 stays 8.
      r.early_rate = std::max(r.early_rate, values[0]);
      r.late_rate = std::max(r.late_rate, values[1]);
      r.switch_age = std::max(r.switch_age, values[2]);
      r.lifetime = std::max(r.lifetime, values[3]);
    }
  }
}

// The timer is left alone; Camera_GetInterestSubject can still read it from entry 36 after that
// entry has fired.
void DisarmEntry(CAMERA_CONDITION& c) {
  c.armed = c.pending = 0;
  c.delay = 0.0f;
  c.delay_frames = 0;
}

// The first firing cue in array order wins. The kind, event kind, offset and count getters all
// search this way, so they describe the same cue as long as the array does not change between
// calls.
const CAMERA_CUE* Firing(const CAMERA_CUE* cues) {
  for (int32_t i = 0; i < CAMERA_CUES; ++i)
    if (cues[i].firing) return &cues[i];
  return nullptr;
}

}  // namespace camera_stories_local

namespace DSTL = camera_stories_local;

// Adding a story that already exists, with the same kind, subjects and team, refreshes its row
// instead of taking a second one.
void Camera_AddStory(int32_t kind, int32_t subject_a, float weight, int32_t subject_b, int32_t team, float early_rate,
                     float late_rate, float switch_age, float lifetime, float floor) {
  DSTL::IDS ids;
  if (!DSTL::ValidKind(kind) || !DSTL::Resolve(subject_a, subject_b, team, &ids)) return;
  CAMERA_DIRECTOR& d = DSTL::D();
  for (DirectorStoryRow& r : d.candidates) {
    if (!r.used || r.kind != kind || r.subject_a != ids.a || r.subject_b != ids.b || r.team != ids.team) continue;
    // A repeat can raise the weight but not lower it, while the rates, lifetime and floor are
    // replaced outright. Resetting the age restarts the decay from its early phase.
    r.weight = std::max(r.weight, weight);
    r.early_rate = early_rate;
    r.late_rate = late_rate;
    r.switch_age = switch_age;
    r.lifetime = lifetime;
    r.floor = floor;
    r.age = 0.0f;
    return;
  }
  DirectorStoryRow* row = nullptr;
  for (DirectorStoryRow& r : d.candidates)
    if (!r.used) {
      row = &r;
      break;
    }
  // With no free row, the lowest weight is evicted, and the earliest row on a tie. The new weight
  // is not compared, so the new story gets in even if it is the weakest.
  if (!row) {
    row = &d.candidates[0];
    for (DirectorStoryRow& r : d.candidates)
      if (r.weight < row->weight) row = &r;
  }
  *row = DirectorStoryRow{1,          kind,      ids.team,   DSTL::Opponent(ids.team), ids.a,    ids.b, weight, 0.0f,
                          early_rate, late_rate, switch_age, lifetime,                floor};
  d.kind_has_rows[kind] = 1;
}

// Unlike the raise and lower calls, kind 0 is no wildcard here, since the kind is compared
// directly before the filters.
void Camera_RemoveStories(int32_t kind, int32_t subject_a, int32_t subject_b, int32_t team) {
  DSTL::IDS ids;
  if (!DSTL::ValidKind(kind) || !DSTL::Resolve(subject_a, subject_b, team, &ids)) return;
  CAMERA_DIRECTOR& d = DSTL::D();
  for (DirectorStoryRow& r : d.candidates) {
    if (!r.used || r.kind != kind) continue;
    // A team filter also takes rows whose first subject belongs to that team, even when the row
    // itself stores no team.
    const bool plays_for = ids.team && DSTL::TeamOf(r.subject_a) == ids.team;
    DSTL::IDS exact = ids;
    if (DSTL::Matches(r, kind, exact) || plays_for) r = DirectorStoryRow{};
  }
  d.kind_has_rows[kind] = 0;
}

void Camera_RaiseStories(int32_t kind, int32_t a, float amount, int32_t b, int32_t team, const float values[4]) {
  DSTL::Adjust(kind, a, amount, b, team, values);
}
// Only the weight change is negated; the four values are passed on unchanged.
void Camera_LowerStories(int32_t kind, int32_t a, float amount, int32_t b, int32_t team, const float values[4]) {
  DSTL::Adjust(kind, a, -amount, b, team, values);
}

// Ageing stops while the match is updating. A row also stops decaying once its age reaches its
// lifetime or its weight reaches its floor, but it stays in the table and can still be chosen.
void Camera_DecayStories(float dt) {
  if (DSTL::IsUpdating()) return;
  for (DirectorStoryRow& r : DSTL::D().candidates) {
    if (!r.used || !(r.age < r.lifetime) || !(r.weight > r.floor)) continue;
    r.age += dt;
    // The age is advanced first, so the rate depends on the new age. With weight 10, early rate 2,
    // late rate 1, switch age 1 and steps of 0.5, the first step gives 9; the second reaches age
    // 1, uses the late rate and gives 8.5.
    const float rate = r.switch_age > r.age ? r.early_rate : r.late_rate;
    r.weight = std::max(r.weight - rate * dt, r.floor);
  }
}

void Camera_CountDownSubjects(float dt) {
  if (DSTL::IsUpdating()) return;
  for (CAMERA_SUBJECT_SLOT& s : DSTL::D().slots) {
    if (!(s.remaining > 0.0f)) continue;
    // An expiring slot is reset whole, not just its time, so no stale subject data stays behind.
    if (dt >= s.remaining)
      s = CAMERA_SUBJECT_SLOT{};
    else
      s.remaining -= dt;
  }
}

// Every nonzero id must resolve before anything is written, so a failed call leaves the previous
// selection intact.
void Camera_SetSelection(int32_t kind, int32_t subject_a, int32_t subject_b, int32_t team, int32_t other_team) {
  DSTL::IDS ids;
  const void* other = nullptr;
  if (!DSTL::ValidKind(kind) || !DSTL::Resolve(subject_a, subject_b, team, &ids)) return;
  if (other_team != 0 && !(DSTL::Sv().Overlay_GetSubjectValue && (other = DSTL::Sv().Overlay_GetSubjectValue(other_team))))
    return;
  CAMERA_DIRECTOR& d = DSTL::D();
  d.selection = CAMERA_SELECTION{kind, ids.team, other, ids.a, ids.b};
  d.kind_used[kind] = 1;
  // The story now selected is taken out of the candidates so that a later choice cannot pick the
  // same row again. Only exact matches go; a null subject or team must be null in the row too.
  for (DirectorStoryRow& r : d.candidates)
    if (r.used && r.kind == kind && r.subject_a == ids.a && r.subject_b == ids.b && r.team == ids.team)
      r = DirectorStoryRow{};
}

void Camera_ClearSelection() { DSTL::D().selection = CAMERA_SELECTION{}; }

// Disarms the entry on the top shot and, if it is marked as inherited, on the shots beneath it.
void Camera_DisarmCondition(int32_t entry) {
  if (entry < 0 || entry >= CAMERA_CONDITIONS) return;
  CAMERA_DIRECTOR& d = DSTL::D();
  CAMERA_SHOT& top = *Camera_GetTopShot();
  CAMERA_CONDITION& c = top.conditions[entry];
  DSTL::DisarmEntry(c);
  if (top.key == CAMERA_DIRECTOR_MODE_KEY || !c.inherit) return;
  // The walk stops at the first shot where the entry is not armed. With the top at 3 and the entry
  // armed in 2 and 0 but not in 1, shot 2 is disarmed and shot 0 keeps its entry.
  for (int32_t i = d.current_shot - 1; i >= 0 && d.shots[i].conditions[entry].armed; --i)
    DSTL::DisarmEntry(d.shots[i].conditions[entry]);
  c.inherit = 0;
}

// Lists used rows by falling weight through repeated selection, storing row indices rather than
// copies. The strict comparison puts the lower index first on ties: weights 3, 7, 7 give rows 1,
// 2, 0.
void Camera_BuildStoryDisplay() {
  CAMERA_DIRECTOR& d = DSTL::D();
  CAMERA_STORY_DISPLAY& show = d.display;
  bool listed[CAMERA_STORY_ROWS] = {};
  show.count = 0;
  for (int32_t n = 0; n < CAMERA_STORY_ROWS; ++n) {
    int32_t best = -1;
    for (int32_t i = 0; i < CAMERA_STORY_ROWS; ++i)
      if (d.candidates[i].used && !listed[i] && (best < 0 || d.candidates[i].weight > d.candidates[best].weight))
        best = i;
    if (best < 0) break;
    listed[best] = true;
    show.rows[show.count++] = best;
  }
  const KZVECTOR4 eye{0.0f, 0.0f, -10.0f, 1.0f};
  const KZVECTOR4 origin{0.0f, 0.0f, 0.0f, 1.0f};
  const KZVECTOR4 up{0.0f, 1.0f, 0.0f, 0.0f};
  Camera_SetViewLook(&show.view, &origin, &eye, &up, 18.0f);
  if (DSTL::Sv().VelkoMenu_ApplyViewAspect) DSTL::Sv().VelkoMenu_ApplyViewAspect(&show.view);
}

void Camera_SetDirectorHeld(int32_t flag) { DSTL::D().held = flag; }
void Camera_ClearDirectorScratch() {
  if (DSTL::Sv().Script_ClearScratchSlot) DSTL::Sv().Script_ClearScratchSlot(20);
}

void Camera_AddWeightedSubject(int32_t id, float weight) {
  CAMERA_DIRECTOR& d = DSTL::D();
  // Further entries are dropped once the list is full; Camera_ChooseWeightedSubject empties it.
  if (d.weighted_count >= CAMERA_WEIGHTED_SUBJECTS) return;
  d.weighted[d.weighted_count++] = CAMERA_WEIGHTED_SUBJECT{id, weight};
}

// Scores the queued subjects, puts the winner on the top shot's focus and consumes the list. An
// empty list returns 0 and leaves the focus unchanged.
int32_t Camera_ChooseWeightedSubject(int32_t skip_current) {
  CAMERA_DIRECTOR& d = DSTL::D();
  if (d.weighted_count <= 0) return 0;
  CAMERA_OBJECT* cam = Camera_GetTopShot()->camera;
  const int32_t current = cam ? cam->focus.targets[0].kind : 0;
  // The first entry is the fallback when every entry is skipped. A list holding just the current
  // subject therefore returns it even with skip_current set.
  int32_t result = d.weighted[0].id;
  // Starting at the lowest finite float lets a score of 0 win when nothing better is present.
  float best = -3.4028235e38f;
  for (int32_t i = 0; i < d.weighted_count; ++i) {
    const CAMERA_WEIGHTED_SUBJECT& p = d.weighted[i];
    if (skip_current && p.id == current) continue;
    float score = 0.0f;
    if (Camera_ResolveContextObject(cam, p.id))
      score = 0.0f;  // no presentation player table: every actor's interest is 0
    else if (p.id == 21 || p.id == 22 || (p.id >= 23 && p.id <= 2037))
      continue;
    else
      score = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())) * 20.0f * p.weight;
    if (score > best) {
      best = score;
      result = p.id;
    }
  }
  if (cam) Camera_SetFocusTarget(&cam->focus, 0, result);
  d.weighted_count = 0;
  return result;
}

int32_t Camera_IsDirectorActive() { return DSTL::D().active; }
int32_t Camera_GetTopShotIndex() { return DSTL::D().current_shot; }
int32_t Camera_GetShotKey() { return Camera_GetTopShot()->key; }
// At the bottom of the stack there is no earlier shot, so the bottom shot's own key is returned.
int32_t Camera_GetPreviousShotKey() {
  const CAMERA_DIRECTOR& d = DSTL::D();
  return d.current_shot > 0 ? d.shots[d.current_shot - 1].key : d.shots[0].key;
}
int32_t Camera_GetLastFiredCondition() { return Camera_GetTopShot()->last_fired; }
int32_t Camera_GetShotCutCount() { return Camera_GetTopShot()->cut_count; }
float Camera_GetShotElapsed() { return Camera_GetTopShot()->elapsed; }
float Camera_GetShotSinceCut() { return Camera_GetTopShot()->since_cut; }
CAMERA_OBJECT* Camera_GetShotCamera() { return Camera_GetTopShot()->camera; }
int32_t Camera_IsConditionArmed(int32_t entry) {
  return entry >= 0 && entry < CAMERA_CONDITIONS ? Camera_GetTopShot()->conditions[entry].armed : 0;
}
// Entry 36 carries its result as a float in the timer field. It counts while armed or when it was
// the last to fire; otherwise the answer is 0.
int32_t Camera_GetInterestSubject() {
  const CAMERA_SHOT& s = *Camera_GetTopShot();
  return s.conditions[36].armed || s.last_fired == 36 ? static_cast<int32_t>(s.conditions[36].timer) : 0;
}
int32_t Camera_GetShotRegister(int32_t index) {
  return index >= 0 && index < 6 ? Camera_GetTopShot()->registers.registers[index] : 0;
}
// Slots are numbered from 1 to 8 and index the array directly, so slot 0 is refused, whereas
// registers run from 0 to 5.
int32_t Camera_GetShotValueSlot(int32_t slot) {
  return slot >= 1 && slot <= 8 ? Camera_GetTopShot()->registers.value_slots[slot] : 0;
}
int32_t Camera_GetShotCounter() { return Camera_GetTopShot()->registers.counter; }
const CAMERA_GAME_OBJECT* Camera_GetSingleSubject() { return DSTL::D().single_subject; }
int32_t Camera_CountFocusRequests() {
  int32_t n = 0;
  for (const CAMERA_SUBJECT_SLOT& s : DSTL::D().slots) n += s.remaining > 0.0f ? 1 : 0;
  return n;
}
// A return of 0 can mean either that no cue fires or that the firing cue holds 0; the sibling
// getters share this.
int32_t Camera_GetFiringReelCueKind() {
  const CAMERA_CUE* c = DSTL::Firing(DSTL::D().reel_cues);
  return c ? c->kind : 0;
}
int32_t Camera_GetFiringReelCueEventKind() {
  const CAMERA_CUE* c = DSTL::Firing(DSTL::D().reel_cues);
  return c ? c->event_kind : 0;
}
float Camera_GetFiringReelCueOffset() {
  const CAMERA_CUE* c = DSTL::Firing(DSTL::D().reel_cues);
  return c ? c->offset : 0.0f;
}
int32_t Camera_GetFiringReelCueCount() {
  const CAMERA_CUE* c = DSTL::Firing(DSTL::D().reel_cues);
  return c ? c->count : 0;
}
int32_t Camera_GetFiringClockCueKind() {
  const CAMERA_CUE* c = DSTL::Firing(DSTL::D().clock_cues);
  return c ? c->kind : 0;
}
int32_t Camera_GetFiringClockCueEventKind() {
  const CAMERA_CUE* c = DSTL::Firing(DSTL::D().clock_cues);
  return c ? c->event_kind : 0;
}
float Camera_GetFiringClockCueOffset() {
  const CAMERA_CUE* c = DSTL::Firing(DSTL::D().clock_cues);
  return c ? c->offset : 0.0f;
}
int32_t Camera_GetFiringClockCueCount() {
  const CAMERA_CUE* c = DSTL::Firing(DSTL::D().clock_cues);
  return c ? c->count : 0;
}
int32_t Camera_GetSelectionKind() { return DSTL::D().selection.kind; }
const CAMERA_GAME_OBJECT* Camera_GetSelectionSubjectA() { return DSTL::D().selection.subject_a; }
const CAMERA_GAME_OBJECT* Camera_GetSelectionSubjectB() { return DSTL::D().selection.subject_b; }
// Falls back to the first subject's team, so a selection made by player alone still yields a team.
const void* Camera_GetSelectionTeam() {
  const CAMERA_SELECTION& s = DSTL::D().selection;
  return s.team ? s.team : DSTL::TeamOf(s.subject_a);
}
// The override given to Camera_SetSelection wins. Otherwise the opponent is derived from the team
// above, including its fallback to the subject.
const void* Camera_GetSelectionOtherTeam() {
  const CAMERA_SELECTION& s = DSTL::D().selection;
  return s.other_team_override ? s.other_team_override : DSTL::Opponent(Camera_GetSelectionTeam());
}
int32_t Camera_IsStoryKindUsed(int32_t kind) { return DSTL::ValidKind(kind) ? DSTL::D().kind_used[kind] : 0; }
int32_t Camera_StoryKindHasRows(int32_t kind) { return DSTL::ValidKind(kind) ? DSTL::D().kind_has_rows[kind] : 0; }

void Camera_CutShotToSite(int32_t site, int32_t argument) {
  CAMERA_OBJECT* cam = Camera_GetTopShot()->camera;
  if (!cam || site < 0 || site >= CAMERA_DIRECTOR_SITES) return;
  // No site keeps an evaluation record of this frame yet: the position
  // stage takes the site directly.
  Camera_SetPositionSite(&cam->position, site, cam, argument);
}

// Candidate choice (the story rows).
namespace camera_stories_local {
// Categories and single kinds can be excluded separately; either one rules a row out.
bool Eligible(const DirectorStoryRow& r) {
  const CAMERA_DIRECTOR& d = D();
  if (!r.used || !ValidKind(r.kind)) return false;
  const int32_t cat = CAMERA_STORY_KIND_TABLE[r.kind].category;
  return !d.category_excluded[cat] && !d.kind_excluded[r.kind];
}
// Null arguments do not filter. Form 1 accepts only rows without teams, form 2 only rows without
// subjects, and form 0 accepts both.
void Choose(const CAMERA_GAME_OBJECT* a, const CAMERA_GAME_OBJECT* b, const void* va, const void* vb, int32_t form) {
  CAMERA_DIRECTOR& d = D();
  int32_t chosen = -1;
  for (int32_t i = 0; i < CAMERA_STORY_ROWS; ++i) {
    const DirectorStoryRow& r = d.candidates[i];
    if (!Eligible(r)) continue;
    if ((a && r.subject_a != a) || (b && r.subject_b != b) || (va && r.team != va) || (vb && r.other_team != vb))
      continue;
    if (form == 1 && (r.team || r.other_team)) continue;
    if (form == 2 && (r.subject_a || r.subject_b)) continue;
    if (chosen < 0 || r.weight > d.candidates[chosen].weight)
      chosen = i;
    else if (r.weight == d.candidates[chosen].weight && Util_RandomBool())
      chosen = i;
  }
  // Category exclusions last for one choice and are cleared even when no row qualifies. This must
  // follow the scan, which reads them through Eligible; kind exclusions stay.
  for (int32_t& c : d.category_excluded) c = 0;
  if (chosen < 0) return;
  const DirectorStoryRow& r = d.candidates[chosen];
  // The override is left null, so Camera_GetSelectionOtherTeam derives the opponent. The chosen
  // row stays in the table, unlike in Camera_SetSelection.
  d.selection = CAMERA_SELECTION{r.kind, r.team, nullptr, r.subject_a, r.subject_b};
  d.kind_used[r.kind] = 1;
}
}  // namespace camera_stories_local

void Camera_ChooseCandidate(const CAMERA_GAME_OBJECT* a, const CAMERA_GAME_OBJECT* b, const void* va,
                            const void* vb) {
  DSTL::Choose(a, b, va, vb, 0);
}
void Camera_ChooseCandidateBySubjects(const CAMERA_GAME_OBJECT* a, const CAMERA_GAME_OBJECT* b) {
  DSTL::Choose(a, b, nullptr, nullptr, 1);
}
void Camera_ChooseCandidateByValues(const void* va, const void* vb) { DSTL::Choose(nullptr, nullptr, va, vb, 2); }

int32_t Camera_GetSelectedCategory() {
  const int32_t k = DSTL::D().selection.kind;
  return DSTL::ValidKind(k) ? CAMERA_STORY_KIND_TABLE[k].category : 0;
}
// Counts used rows whether or not their kind or category is excluded, unlike the category count
// below.
int32_t Camera_CountCandidates(int32_t kind) {
  int32_t n = 0;
  for (const DirectorStoryRow& r : DSTL::D().candidates) n += r.used && r.kind == kind ? 1 : 0;
  return n;
}
// An excluded category counts as 0. Ask before choosing a candidate, because the choice clears the
// category exclusions and changes the answer.
int32_t Camera_CountCandidatesOfCategory(int32_t category) {
  const CAMERA_DIRECTOR& d = DSTL::D();
  if (category < 0 || category >= CAMERA_STORY_CATEGORIES || d.category_excluded[category]) return 0;
  int32_t n = 0;
  for (const DirectorStoryRow& r : d.candidates)
    n += r.used && DSTL::ValidKind(r.kind) && CAMERA_STORY_KIND_TABLE[r.kind].category == category &&
                 !d.kind_excluded[r.kind]
             ? 1
             : 0;
  return n;
}

void Camera_StartSelectionReel(int32_t a, int32_t b, int32_t c, int32_t flag) {
  const CAMERA_SERVICES& s = DSTL::Sv();
  if (!s.Replay_StartReel) return;
  const CAMERA_SELECTION& sel = DSTL::D().selection;
  // The stored team is passed as it is, without the fallback to the subject's team that
  // Camera_GetSelectionTeam applies.
  void* reel = s.Replay_StartReel(sel.team, sel.subject_a, sel.subject_b, a, b, c, flag);
  // Playback is requested only if a reel was returned, so a failed start ends quietly.
  if (reel && s.Replay_PlayQueuedClips) s.Replay_PlayQueuedClips(reel);
}

/*
 * Turns photo requests into stored pages of the pressbook. A request is retried by the frame
 * update until the camera solver finds a view; the photo then waits in a shot slot, marked by a
 * director event, until a short replay piece around that event can be stored. The store's callback
 * copies the slot's record into the page list. The natives change the current shot, so their edits
 * reach the page only if made before that copy. One static state block holds requests, shots and
 * pages, while the engine calls sit in a separate service table.
 */
#include "presentation/overlay/pressbook/pressbook_capture.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/pressbook/photo_spots.h"
#include "presentation/overlay/replay_queries.h"
#include "presentation/replay/director_events.h"

// Rows of one kind are alternatives, as with the four rows of kind 42. The lookup reads the whole
// table, so the rows need not be sorted or adjacent.
const PRESSBOOK_CAPTION_ROW PRESSBOOK_CAPTIONS[PRESSBOOK_CAPTION_ROWS] = {
    {0, 0x45ba4964},  {1, 0x4704c141},  {1, 0xeb25484d},  {2, 0x7f2f0b30},  {3, 0x841fbf68},  {6, 0x566494f5},
    {4, 0xd24c2e24},  {7, 0x46c2c26c},  {8, 0x9e0ab5aa},  {10, 0xcf234339}, {12, 0x3037f4a2}, {13, 0x123523e8},
    {14, 0x34e30148}, {14, 0x6a56669c}, {15, 0x342d810b}, {16, 0xf517af60}, {17, 0x6ceb41a5}, {18, 0x650eae26},
    {18, 0xf0ae4462}, {18, 0xb53e934b}, {19, 0xf857020a}, {20, 0x5f64b378}, {22, 0xee458a39}, {22, 0xa045548c},
    {23, 0x454ace7d}, {26, 0xb35260ca}, {26, 0xe7c6275e}, {30, 0x8d0ed629}, {30, 0x8ffc77a1}, {32, 0xfbfe4d89},
    {33, 0x6967830d}, {33, 0x40e2c8d4}, {34, 0xb5e6e4f4}, {34, 0xb4cafb42}, {35, 0xdc1f2098}, {35, 0x4f051116},
    {37, 0xe6608b6f}, {38, 0xa7942bf1}, {36, 0x2aaccb97}, {39, 0xa74dd7ba}, {39, 0xe101cace}, {42, 0xbd8df192},
    {42, 0x1e4e14c9}, {42, 0xdeb0be07}, {42, 0x8b4a59ba}, {43, 0x7f954ffc}, {43, 0x157780a3}, {44, 0x70ec8dec},
    {45, 0x8b465157}, {49, 0x9505fd5a}, {49, 0x533258aa},
};

namespace {

// The current shot is a pointer into this block's own shot slots. Code that clears a slot must
// also drop the pointer when it refers to that slot, or the natives would go on working on an
// empty record.
PRESSBOOK_STATE capture_state;
// Kept apart from the state so that clearing the state leaves the services connected.
PRESSBOOK_SERVICES capture_services;

constexpr int32_t kMaxSamples = 40;
// About two degrees, where 65536 units make a full turn.
constexpr int32_t kMinStep = 364;
constexpr float kMinFieldOfView = 18.0f;

uint32_t PhotoNext() { return static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()); }
float PhotoDraw() { return Util_RandomBitsToFloat(PhotoNext()); }

int32_t PhotoCapturing() { return capture_services.Replay_IsCapturing && capture_services.Replay_IsCapturing(); }
int32_t PhotoReelPlaying() { return capture_services.Replay_IsReelPlaying && capture_services.Replay_IsReelPlaying(); }

int16_t Angle16(int32_t angle) { return static_cast<int16_t>(static_cast<uint16_t>(angle)); }

float PhotoDistance(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool PhotoHidden(const float from[4], const GAME_ACTOR* actor) {
  // A missing actor counts as visible, which lets the solver ask about the second subject without
  // first testing that there is one.
  return actor && capture_services.Camera_IsActorHidden && capture_services.Camera_IsActorHidden(from, actor, 2, 37);
}

// The actor must match in either case. Beyond that, the same animation event is enough, or the
// same kind if it is one of the move kinds.
bool SimilarTo(const PHOTO_RECORD& r, const GAME_ACTOR* actor, const void* anim_event, int32_t kind) {
  if (r.actor_a.get() != actor) return false;
  return r.anim_event.get() == static_cast<const uint8_t*>(anim_event) || (Overlay_IsPhotoMoveKind(kind) && r.kind == kind);
}

void PhotoNormalise(float v[3]) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // A vector of zero length is left as it is, which avoids a division by zero.
  if (l > 0.0f)
    for (int i = 0; i < 3; ++i) v[i] /= l;
}

// Projects the point through the record's camera (up (0, 1, 0)) into clip
// space; false when it lies behind the camera.
bool PhotoProject(const PHOTO_RECORD& r, float aspect, const float p[4], float out[2]) {
  float f[3] = {r.focus[0] - r.position[0], r.focus[1] - r.position[1], r.focus[2] - r.position[2]};
  PhotoNormalise(f);
  float right[3] = {f[2], 0.0f, -f[0]};  // up x forward
  PhotoNormalise(right);
  const float up[3] = {f[1] * right[2] - f[2] * right[1], f[2] * right[0] - f[0] * right[2],
                       f[0] * right[1] - f[1] * right[0]};
  const float d[3] = {p[0] - r.position[0], p[1] - r.position[1], p[2] - r.position[2]};
  const float z = d[0] * f[0] + d[1] * f[1] + d[2] * f[2];
  if (z <= 0.0f) return false;
  // The field of view is a vertical angle in degrees. Only the horizontal result is divided by the
  // aspect, so both coordinates run from -1 to 1 across the picture.
  const float t = std::tan(r.field_of_view * 0.5f * 3.14159265f / 180.0f);
  out[0] = (d[0] * right[0] + d[1] * right[1] + d[2] * right[2]) / (z * t * aspect);
  out[1] = (d[0] * up[0] + d[1] * up[1] + d[2] * up[2]) / (z * t);
  return true;
}

// Narrows the field of view a degree at a time until the ball, with its
// projected radius, lies inside the view.
void KeepBallInFrame(PHOTO_RECORD* r) {
  float ball[4];
  if (!capture_services.Ball_GetPosition || !capture_services.Ball_GetPosition(ball)) return;
  const float aspect = capture_services.Display_GetAspect ? capture_services.Display_GetAspect() : 16.0f / 9.0f;
  const float offset[4] = {ball[0] + 45.72f, ball[1] + 45.72f, ball[2] + 45.72f, 1.0f};
  while (r->field_of_view >= kMinFieldOfView) {
    float c[2], e[2];
    if (!PhotoProject(*r, aspect, ball, c)) return;
    const float radius = PhotoProject(*r, aspect, offset, e) ? std::hypot(e[0] - c[0], e[1] - c[1]) : 0.0f;
    if (std::fabs(c[0]) <= 1.0f - radius && std::fabs(c[1]) <= 1.0f - radius) return;
    r->field_of_view -= 1.0f;
  }
}

}  // namespace

PRESSBOOK_SERVICES& Overlay_GetPressbookServices() { return capture_services; }
PRESSBOOK_STATE& Overlay_GetPressbookState() { return capture_state; }

// The flag is set last because the clearing wipes it too. Overlay_ClearPressbookCapture leaves it
// at 0, and a store callback that arrives afterwards is then ignored.
void Overlay_ResetPressbookCapture() {
  std::memset(&capture_state, 0, sizeof(capture_state));
  if (capture_services.Camera_ResetPhotoCamera) capture_services.Camera_ResetPhotoCamera();
  Overlay_ResetPhotoSpots();
  capture_state.enabled = 1;
}

void Overlay_ClearPressbookCapture() {
  std::memset(&capture_state, 0, sizeof(capture_state));
  Overlay_ResetPhotoSpots();
}

void Overlay_UpdatePressbookCapture(float dt) {
  capture_state.time_since_shot += dt;
  for (PRESSBOOK_REQUEST_SLOT& slot : capture_state.requests) {
    if (!slot.active) continue;
    slot.time_to_live -= dt;
    // The photo is tried every frame from the start, and for three seconds after the time to live
    // runs out. A request with 2 seconds is thus tried for about 5. Success also frees the slot,
    // since the shot holds its own copy of the record.
    if (Overlay_TakePhoto(&slot.record) || slot.time_to_live < -3.0f) std::memset(&slot, 0, sizeof(slot));
  }
  for (PRESSBOOK_SHOT_SLOT& slot : capture_state.shots) {
    if (!slot.active || slot.capturing) continue;
    slot.waiting += dt;
    // The stored piece reaches a quarter of a second past the event, so the shot waits at least
    // that long before asking for it.
    if (slot.waiting < 0.25f) continue;
    if ((capture_services.Replay_IsStoreBusy && capture_services.Replay_IsStoreBusy()) || !PhotoCapturing() || PhotoReelPlaying()) continue;
    const float t = capture_services.Replay_GetCaptureTime ? capture_services.Replay_GetCaptureTime(slot.event) : -1.0f;
    // A negative time means that the event has no usable capture time. The shot asks again on
    // later frames and is given up once it has waited four seconds.
    if (t < 0.0f) {
      if (slot.waiting >= 4.0f) {
        if (capture_state.current_shot == &slot) capture_state.current_shot = nullptr;
        std::memset(&slot, 0, sizeof(slot));
      }
      continue;
    }
    // Marked before the call because Overlay_StorePressbookPage looks for a capturing slot; if the
    // callback ran inside the call, it would otherwise find none. The mark also keeps the slot
    // from being reused or removed meanwhile.
    slot.capturing = 1;
    if (!capture_services.Replay_StorePiece ||
        !capture_services.Replay_StorePiece(PRESSBOOK_PIECE_CATEGORY, t - 0.25f, t + 0.25f, Overlay_StorePressbookPage))
      slot.capturing = 0;  // refused: asked again next frame
  }
}

int32_t Overlay_AddPhotoRequest(const PHOTO_RECORD* record, float time_to_live) {
  if (!record) return 0;
  for (PRESSBOOK_REQUEST_SLOT& slot : capture_state.requests) {
    if (slot.active) continue;
    slot.record = *record;
    slot.active = 1;
    slot.time_to_live = time_to_live;
    // The counter is raised before use, so ids start at 1 after a reset and 0 is free to mean that
    // no slot was available.
    slot.record.request_id = ++capture_state.request_counter;
    return slot.record.request_id;
  }
  return 0;
}

uint32_t Overlay_PickPhotoCaption(int32_t kind) {
  uint32_t choice = 0, seen = 0;
  for (const PRESSBOOK_CAPTION_ROW& row : PRESSBOOK_CAPTIONS) {
    if (row.kind != kind) continue;
    ++seen;
    // The k-th matching row replaces the choice with a chance of one in k. For kind 42 the fourth
    // row wins one time in four, and the first three end up with a quarter each. A kind without
    // rows yields 0.
    if (PhotoNext() % seen == 0) choice = row.caption_id;
  }
  return choice;
}

int32_t Overlay_TakePhoto(PHOTO_RECORD* record) {
  if (!record || !PhotoCapturing() || PhotoReelPlaying() || capture_state.page_count >= PRESSBOOK_MAX_PAGES) return 0;
  PRESSBOOK_SHOT_SLOT* slot = nullptr;
  for (PRESSBOOK_SHOT_SLOT& s : capture_state.shots)
    if (!s.active) {
      slot = &s;
      break;
    }
  // With no free slot, the shot that has waited the least gives up its place. Shots already being
  // stored are never taken, so the photo fails if all of them are capturing.
  if (!slot)
    for (PRESSBOOK_SHOT_SLOT& s : capture_state.shots)
      if (!s.capturing && (!slot || s.waiting < slot->waiting)) slot = &s;
  if (!slot) return 0;
  GAME_ACTOR* a = record->actor_a.get();
  if (!a) return 0;
  // The camera is solved before the slot is touched, so a failed attempt leaves a waiting shot in
  // place. The windows are 60 degrees when the subjects face alike and 180 when they face opposite
  // ways.
  if (!Overlay_SolvePhotoCamera(record, a, record->actor_b.get(), 6, 10923, 32768, record->kind, 0, 0, -1.0f))
    return 0;
  if (!record->caption_id) record->caption_id = Overlay_PickPhotoCaption(record->kind);
  PHOTO_TIME_STAMP stamp;
  Overlay_StampPhotoTime(&stamp);
  record->period = stamp.period;
  record->game_clock = stamp.game_clock;
  DIRECTOR_EVENT event = {};
  event.id = DIRECTOR_EVENT_AMBIENT_START;
  // The event marks the photo's moment in the replay. It must be appended before the newest event
  // is read, because the shot later asks for the capture time of exactly that node.
  Replay_AppendDirectorEvent(&event);
  DIRECTOR_EVENT* node = Replay_GetNewestEvent();
  record->event_time = node ? node->elapsed_time : 0.0f;
  std::memset(slot, 0, sizeof(*slot));
  slot->active = 1;
  slot->record = *record;
  slot->event = node;
  capture_state.current_shot = slot;
  capture_state.time_since_shot = 0.0f;
  return 1;
}

void Overlay_StorePressbookPage(int32_t clip_id) {
  if (!capture_state.enabled) return;
  for (PRESSBOOK_SHOT_SLOT& slot : capture_state.shots) {
    if (!slot.capturing) continue;
    // A clip id of -1 stores no page, and neither does a full page list, but the slot is released
    // in both cases. The first capturing slot is taken as the clip's owner.
    if (clip_id != -1 && capture_state.page_count < PRESSBOOK_MAX_PAGES) {
      slot.record.store_value = capture_services.Replay_GetStoreValue ? capture_services.Replay_GetStoreValue() : 0;
      slot.record.clip_id = clip_id;
      capture_state.pages[capture_state.page_count++] = slot.record;
    }
    if (capture_state.current_shot == &slot) capture_state.current_shot = nullptr;
    std::memset(&slot, 0, sizeof(slot));
    return;
  }
}

int32_t Overlay_HasSimilarPhoto(const GAME_ACTOR* actor, const void* anim_event, int32_t kind) {
  if (Overlay_IsPresentationBlocked()) return 0;
  for (int32_t i = 0; i < capture_state.page_count; ++i)
    if (SimilarTo(capture_state.pages[i], actor, anim_event, kind)) return 1;
  for (const PRESSBOOK_SHOT_SLOT& slot : capture_state.shots)
    if (slot.active && SimilarTo(slot.record, actor, anim_event, kind)) return 1;
  // Even without a match, a move kind is reported as already photographed about half the time,
  // which thins out such photos. The answer can therefore differ between two equal calls.
  if (Overlay_IsPhotoMoveKind(kind)) return static_cast<int32_t>(PhotoNext() & 1u);
  return 0;
}

int32_t Overlay_GetPressbookPageCount() { return capture_state.page_count; }
int32_t Overlay_CountPressbookPages(int32_t) { return capture_state.page_count; }

PHOTO_RECORD* Overlay_GetPressbookPage(int32_t index) {
  return index >= 0 && index < capture_state.page_count ? &capture_state.pages[index] : nullptr;
}

PHOTO_RECORD* Overlay_FindPressbookPage(int32_t request_id) {
  for (int32_t i = 0; i < capture_state.page_count; ++i)
    if (capture_state.pages[i].request_id == request_id) return &capture_state.pages[i];
  return nullptr;
}

void Overlay_RemovePressbookEntries(int32_t request_id) {
  // Photos taken directly through Overlay_RequestGameplayPhoto carry id 0, so accepting 0 here
  // would delete all of those together.
  if (!request_id) return;
  for (PRESSBOOK_REQUEST_SLOT& slot : capture_state.requests)
    if (slot.record.request_id == request_id) std::memset(&slot, 0, sizeof(slot));
  // A shot being stored is kept, because the store callback still has to find its slot.
  for (PRESSBOOK_SHOT_SLOT& slot : capture_state.shots)
    if (!slot.capturing && slot.record.request_id == request_id) {
      if (capture_state.current_shot == &slot) capture_state.current_shot = nullptr;
      std::memset(&slot, 0, sizeof(slot));
    }
  for (int32_t i = 0; i < capture_state.page_count;) {
    if (capture_state.pages[i].request_id != request_id) {
      ++i;
      continue;
    }
    // Closes the gap and keeps the pages in order. The index stays where it is, since the next
    // page has just moved into this place and must be tested as well.
    std::memmove(&capture_state.pages[i], &capture_state.pages[i + 1], sizeof(PHOTO_RECORD) * (capture_state.page_count - i - 1));
    std::memset(&capture_state.pages[--capture_state.page_count], 0, sizeof(PHOTO_RECORD));
  }
}

void Overlay_LoadPressbookPages(int32_t count, const void* entries) {
  // A count of 0 is accepted without entries and empties the list. A count out of range changes
  // nothing.
  if (count < 0 || count > PRESSBOOK_MAX_PAGES || (count && !entries)) return;
  const uint8_t* e = static_cast<const uint8_t*>(entries);
  for (int32_t i = 0; i < count; ++i) std::memcpy(&capture_state.pages[i], e + 160 * i, sizeof(PHOTO_RECORD));
  capture_state.page_count = count;
}

// ---- natives ----

int32_t Overlay_RequestPhoto(int32_t subject_a, int32_t subject_b, float time_to_live, float score, int32_t kind) {
  if (!capture_state.current_shot || !capture_state.current_shot->record.actor_a) return 0;
  PHOTO_RECORD r = {};
  GAME_ACTOR* a = Overlay_GetSubjectActor(subject_a);
  r.score = score;
  r.actor_a = Overlay_PhotoReference(a);
  r.actor_b = Overlay_PhotoReference(Overlay_GetSubjectActor(subject_b));
  r.player_a = Overlay_PhotoReference(a ? Overlay_GetActorPlayer(a) : nullptr);
  r.kind = static_cast<int16_t>(kind);
  return Overlay_AddPhotoRequest(&r, time_to_live);
}

void Overlay_AddShotScore(float amount) {
  if (capture_state.current_shot && capture_state.current_shot->record.actor_a) capture_state.current_shot->record.score += amount;
}

void Overlay_SetShotTag(int32_t value) {
  if (capture_state.current_shot && capture_state.current_shot->record.actor_a)
    capture_state.current_shot->record.tag = static_cast<uint8_t>(value);
}

int32_t Overlay_FrameShot(int32_t flip, int32_t preset, float zoom, float window_0, float window_180) {
  if (!capture_state.current_shot || !capture_state.current_shot->record.actor_a) return 0;
  PHOTO_RECORD& r = capture_state.current_shot->record;
  // A window of -1 selects the default, 60 degrees for subjects facing alike and 180 for opposite
  // ones; other values are in degrees.
  const int32_t w0 = window_0 == -1.0f ? 10923 : Util_DegreesToAngle16(window_0);
  const int32_t w180 = window_180 == -1.0f ? 32768 : Util_DegreesToAngle16(window_180);
  return Overlay_SolvePhotoCamera(&r, r.actor_a.get(), r.actor_b.get(), preset, w0, w180, r.kind, flip, 1, zoom);
}

void Overlay_FrameShotWithPresets(int32_t position_preset, int32_t preset, float zoom) {
  if (!capture_state.current_shot || !capture_state.current_shot->record.actor_a) return;
  PHOTO_RECORD& r = capture_state.current_shot->record;
  GAME_ACTOR* a = r.actor_a.get();
  float focus[4];
  Overlay_GetSubjectPosition(a, focus);
  (void)position_preset;  // the photo camera takes both presets through its framing
  PHOTO_CAMERA_FRAME frame = {};
  // The shot's present position is the starting point for the framing, whose result then replaces
  // both position and focus. A negative zoom stands for a factor of 0.75.
  if (capture_services.Camera_FramePhoto) capture_services.Camera_FramePhoto(r.position, focus, a, nullptr, preset, &frame);
  std::memcpy(r.position, frame.position, sizeof(r.position));
  std::memcpy(r.focus, frame.focus, sizeof(r.focus));
  r.field_of_view = frame.field_of_view * (zoom < 0.0f ? 0.75f : zoom);
  if (r.field_of_view < kMinFieldOfView) r.field_of_view = kMinFieldOfView;
  r.lens = frame.lens;
  r.up[0] = 0.0f;
  r.up[1] = 1.0f;
  r.up[2] = 0.0f;
  r.up[3] = 0.0f;
}

float Overlay_GetShotFieldOfView() {
  return capture_state.current_shot ? capture_state.current_shot->record.field_of_view : -1.0f;
}

PLAYERDATA* Overlay_GetShotPlayer() { return capture_state.current_shot ? capture_state.current_shot->record.player_a.get() : nullptr; }

int32_t Overlay_RequestGameplayPhoto(const GAME_ACTOR* actor, PLAYERDATA* player, const void* anim_event,
                                     uint32_t anim_event_value, int32_t kind, float score) {
  // Unlike Overlay_RequestPhoto, this tries the photo at once and queues nothing, so a failed
  // attempt is not repeated.
  if (!actor || Overlay_HasSimilarPhoto(actor, anim_event, kind)) return 0;
  PHOTO_RECORD r = {};
  r.score = score;
  r.actor_a = Overlay_PhotoReference(const_cast<GAME_ACTOR*>(actor));
  r.player_a = Overlay_PhotoReference(player);
  r.anim_event = Overlay_PhotoReference(static_cast<uint8_t*>(const_cast<void*>(anim_event)));
  r.anim_event_value = anim_event_value;
  r.kind = kind;
  return Overlay_TakePhoto(&r);
}

// ---- camera solver ----

int32_t Overlay_GetSubjectFacing(const GAME_ACTOR* actor, int32_t flip) {
  uint16_t heading = 0;
  Overlay_GetActorHeading(actor, &heading);
  static constexpr float kForward[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  float axis[4] = {};
  Overlay_TransformActorDirection(actor, 2, kForward, axis);
  const int32_t a = static_cast<int32_t>(Util_Atan2Angle16(axis[0], axis[2]));
  // Halfway between the actor's heading and the direction of its bone slot 2, taken the short way
  // round. A heading of 0 with the bone at 90 degrees gives 45. The flip adds half a turn.
  int32_t facing = heading + static_cast<int32_t>(Angle16(a - heading) * 0.5f);
  if (flip) facing += 32768;
  return static_cast<uint16_t>(facing);
}

int32_t Overlay_InterpolateAngleWindow(int32_t value, int32_t from, int32_t to, int32_t window_from,
                                       int32_t window_to) {
  constexpr float kToDegrees = 0.005493164f;
  const float v = value * kToDegrees, f = from * kToDegrees, t = to * kToDegrees;
  const float wf = window_from * kToDegrees, wt = window_to * kToDegrees;
  // Angles of 0 to 180 degrees mapped on a window of 60 to 180 turn 90 into 120. An empty source
  // range gives the first window value.
  float w = t != f ? wf + (v - f) * (wt - wf) / (t - f) : wf;
  const float lo = wf < wt ? wf : wt, hi = wf < wt ? wt : wf;
  if (w < lo) w = lo;
  if (w > hi) w = hi;
  return Angle16(Util_DegreesToAngle16(w));
}

float Overlay_WeighPhotoSamples(const int32_t* valid, int32_t n, float* weights) {
  float total = 0.0f;
  const float half = n * 0.5f;
  for (int32_t i = 0; i < n; ++i) {
    weights[i] = 0.0f;
    if (!valid[i]) continue;
    // Samples near the middle of the fan are preferred, with the factor falling from 1 to 0.2 at
    // the edge.
    float centre = 1.0f - 0.8f * std::fabs(half - i) / half;
    centre = centre < 0.2f ? 0.2f : (centre > 1.0f ? 1.0f : centre);
    int32_t left = 0, start = i;
    while (start >= 0 && valid[start]) ++left, --start;
    // A run of valid samples that reaches an end of the fan is not penalised on that side. Inside
    // the fan a sample needs at least three valid ones on each side, itself included; the middle
    // of a lone run of five gets 1/6 times 1/6, while any shorter lone run weighs nothing.
    if (start < 0) left += 50;
    int32_t right = 0, end = i;
    while (end < n && valid[end]) ++right, ++end;
    float lf = (left - 2) / 6.0f, rf = end >= n ? 1.0f : (right - 2) / 6.0f;
    lf = lf < 0.0f ? 0.0f : (lf > 1.0f ? 1.0f : lf);
    rf = rf < 0.0f ? 0.0f : (rf > 1.0f ? 1.0f : rf);
    weights[i] = centre * lf * rf;
    total += weights[i];
  }
  return total;
}

int32_t Overlay_SolvePhotoCamera(PHOTO_RECORD* out, const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t preset,
                                 int32_t window_0, int32_t window_180, int32_t kind, int32_t flip,
                                 int32_t skip_refinement, float zoom) {
  if (!out || !a) return 0;
  // 1. The centre and the line between the subjects.
  float pa[4], centre[4];
  Overlay_GetSubjectPosition(a, pa);
  std::memcpy(centre, pa, sizeof(centre));
  int32_t line = 0, blocked = 0;
  if (b) {
    float pb[4];
    Overlay_GetSubjectPosition(b, pb);
    const float d[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The centre lies at most 100 units from the first subject: at a distance of 400 the share is
    // 0.25, and at 80 it is the midpoint, 40 units away.
    const float share = len > 100.0f ? 100.0f / len : 0.5f;
    for (int i = 0; i < 3; ++i) centre[i] = pa[i] + d[i] * share;
    line = static_cast<int32_t>(Util_Atan2Angle16(d[0], d[2]));
    // Half-width of the headings near the line through both subjects, where one would stand in
    // front of the other. It grows as they come closer.
    blocked = std::abs(static_cast<int32_t>(Util_Atan2Angle16(12.192f, len)));
  }
  // 2. The centre heading and the window.
  const int32_t fa = Overlay_GetSubjectFacing(a, flip);
  int32_t heading = fa, width = window_0;
  if (b) {
    const int32_t d = Angle16(Overlay_GetSubjectFacing(b, 0) - fa);
    // The centre heading leans three tenths of the way towards the second subject's facing, so the
    // first one dominates.
    heading = fa + static_cast<int32_t>(0.3f * d);
    // Half a turn wraps to -32768 in the signed result, hence the absolute value.
    width = std::abs(Overlay_InterpolateAngleWindow(std::abs(d), 0, 32768, window_0, window_180));
  }
  // 3-4. The samples and their candidate positions.
  const int32_t half = width / 2;
  // A window of 32768 gives a step of 840 and fills all 40 samples. One of 10923 would give 280,
  // is raised to 364 and yields 31.
  int32_t step = 2 * half / 39;
  if (step < kMinStep) step = kMinStep;
  int32_t valid[kMaxSamples];
  float positions[kMaxSamples][4];
  int32_t n = 0;
  for (int32_t h = heading - half; h <= heading + half && n < kMaxSamples; h += step, ++n) {
    valid[n] = 0;
    // Skipped samples keep an unset position. That is harmless only because they stay invalid,
    // weigh 0 and so cannot be chosen.
    if (blocked && (std::abs(Angle16(h - line)) < blocked || std::abs(Angle16(h - line - 32768)) < blocked)) continue;
    PHOTO_CAMERA_RECORD cam = {};
    Overlay_PlacePhotoCameraFromHeading(&cam, centre, h, a, b);
    std::memcpy(positions[n], cam.position, sizeof(cam.position));
    valid[n] = !PhotoHidden(cam.position, a) && !PhotoHidden(cam.position, b) && PhotoDistance(cam.position, centre) >= 250.0f;
  }
  // 5-6. Weights and the choice.
  float weights[kMaxSamples];
  const float total = Overlay_WeighPhotoSamples(valid, n, weights);
  // The record is first written after this point, so a failed solve leaves it unchanged.
  if (!(total > 0.0f)) return 0;
  // A weighted draw: each sample takes its share off the number until one share exceeds what is
  // left. With shares 0.2, 0.5 and 0.3, a draw of 0.6 leaves 0.4 after the first and picks the
  // second.
  float rest = PhotoDraw();
  int32_t chosen = -1;
  for (int32_t i = 0; i < n; ++i) {
    const float w = weights[i] / total;
    if (w > rest) {
      chosen = i;
      break;
    }
    rest -= w;
  }
  // Rounding can leave a small rest after the last sample; the last one with any weight is then
  // used.
  if (chosen < 0)
    for (int32_t i = n - 1; i >= 0 && chosen < 0; --i)
      if (weights[i] > 0.0f) chosen = i;
  // 7. The photo camera frames the subjects from there.
  std::memcpy(out->position, positions[chosen], sizeof(out->position));
  std::memcpy(out->focus, centre, sizeof(out->focus));
  out->focus[3] = 1.0f;
  // Filled in advance so that position and focus survive if no framing service is set. The field
  // of view is then 0 and is lifted to the minimum below.
  PHOTO_CAMERA_FRAME frame = {};
  std::memcpy(frame.position, out->position, sizeof(frame.position));
  std::memcpy(frame.focus, out->focus, sizeof(frame.focus));
  if (capture_services.Camera_FramePhoto) capture_services.Camera_FramePhoto(out->position, out->focus, a, b, preset, &frame);
  std::memcpy(out->position, frame.position, sizeof(out->position));
  std::memcpy(out->focus, frame.focus, sizeof(out->focus));
  out->field_of_view = frame.field_of_view;
  // 8. A slight roll and the zoom.
  const float r = PhotoDraw();
  // Ranges over about 15 degrees to either side and is halved for the up vector. The same draw
  // sets the default zoom: 0.5 gives a level camera and a factor of 0.825.
  const int32_t roll = -2731 + static_cast<int32_t>(5462.0f * r);
  float sine, cosine;
  Util_AngleSinCos(roll / 2, &sine, &cosine);
  out->up[0] = sine;
  out->up[1] = cosine;
  out->up[2] = 0.0f;
  out->up[3] = 0.0f;
  if (zoom > 0.0f) {
    out->field_of_view *= zoom;
    // For a widened view, the focus height moves halfway back to the height of the subjects'
    // centre.
    if (zoom > 1.0f) out->focus[1] += (centre[1] - out->focus[1]) * 0.5f;
  } else {
    out->field_of_view *= 0.75f + 0.15f * r;
  }
  if (out->field_of_view < kMinFieldOfView) out->field_of_view = kMinFieldOfView;
  out->lens = frame.lens;
  // 9. Depth of field.
  if (!skip_refinement && capture_services.Overlay_RefinePhotoFraming) capture_services.Overlay_RefinePhotoFraming(out, a, b);
  // 10. The ball stays in the picture.
  if (Overlay_IsPhotoEventAllowed(kind) && zoom < 2.0f) KeepBallInFrame(out);
  return 1;
}

// Press photos of a match: requests, shots waiting for their clip, the
// filed pages (at most 256), and the camera solver that frames a shot
// around one or two subjects. One static block, cleared at match start and
// end. The replay store and capture, the photo camera and the visibility
// test are handed in through PRESSBOOK_SERVICES; a null entry answers none
// (no capture running, nothing hidden, no store), so without a capture no
// photo is taken. Main thread only; every random draw is the
// presentation's generator.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct DIRECTOR_EVENT;

constexpr int32_t PRESSBOOK_MAX_PAGES = 256;
constexpr int32_t PRESSBOOK_REQUEST_SLOTS = 2;
constexpr int32_t PRESSBOOK_SHOT_SLOTS = 4;
constexpr int32_t PRESSBOOK_CAPTION_ROWS = 51;
constexpr int32_t PRESSBOOK_PIECE_CATEGORY = 3;

// The page record; also the first 144 bytes of a saved pressbook entry, so
// its references stay 32-bit.
struct PHOTO_RECORD {
  float score;                  // +0
  KZPTR32<GAME_ACTOR> actor_a;  // +4
  KZPTR32<GAME_ACTOR> actor_b;  // +8
  KZPTR32<PLAYERDATA> player_a; // +12
  KZPTR32<uint8_t> anim_event;  // +16: the animation-event record
  uint32_t anim_event_value;    // +20
  uint8_t tag;                  // +24
  uint8_t pad25[3];
  int32_t request_id;           // +28
  int32_t kind;                 // +32
  uint32_t caption_id;          // +36
  uint8_t pad40[8];
  float position[4];            // +48
  float focus[4];               // +64
  float up[4];                  // +80
  float field_of_view;          // +96
  float lens;                   // +100
  uint8_t pad104[8];
  int32_t period;               // +112
  float game_clock;             // +116
  float event_time;             // +120
  int32_t store_value;          // +124
  int32_t clip_id;              // +128
  uint8_t pad132[12];
};
static_assert(sizeof(PHOTO_RECORD) == 144, "photo record");
static_assert(offsetof(PHOTO_RECORD, actor_a) == 4 && offsetof(PHOTO_RECORD, actor_b) == 8 &&
                  offsetof(PHOTO_RECORD, player_a) == 12 && offsetof(PHOTO_RECORD, anim_event) == 16 &&
                  offsetof(PHOTO_RECORD, anim_event_value) == 20 && offsetof(PHOTO_RECORD, tag) == 24 &&
                  offsetof(PHOTO_RECORD, request_id) == 28 && offsetof(PHOTO_RECORD, kind) == 32 &&
                  offsetof(PHOTO_RECORD, caption_id) == 36 && offsetof(PHOTO_RECORD, position) == 48 &&
                  offsetof(PHOTO_RECORD, focus) == 64 && offsetof(PHOTO_RECORD, up) == 80 &&
                  offsetof(PHOTO_RECORD, field_of_view) == 96 && offsetof(PHOTO_RECORD, lens) == 100 &&
                  offsetof(PHOTO_RECORD, period) == 112 && offsetof(PHOTO_RECORD, game_clock) == 116 &&
                  offsetof(PHOTO_RECORD, event_time) == 120 && offsetof(PHOTO_RECORD, store_value) == 124 &&
                  offsetof(PHOTO_RECORD, clip_id) == 128,
              "photo record offsets");

struct PRESSBOOK_REQUEST_SLOT {
  int32_t active;
  float time_to_live;
  uint8_t pad[8];
  PHOTO_RECORD record;
};
static_assert(sizeof(PRESSBOOK_REQUEST_SLOT) == 160, "request slot");

struct PRESSBOOK_SHOT_SLOT {
  int32_t active;
  int32_t capturing;
  float waiting;
  uint32_t pad12;
  PHOTO_RECORD record;
  DIRECTOR_EVENT* event;  // the history node that stamps the moment
  uint8_t pad[8];
};
static_assert(sizeof(PRESSBOOK_SHOT_SLOT) == 176, "shot slot");

struct PRESSBOOK_STATE {
  int32_t enabled;
  PRESSBOOK_REQUEST_SLOT requests[PRESSBOOK_REQUEST_SLOTS];
  PRESSBOOK_SHOT_SLOT shots[PRESSBOOK_SHOT_SLOTS];
  PRESSBOOK_SHOT_SLOT* current_shot;
  int32_t page_count;
  PHOTO_RECORD pages[PRESSBOOK_MAX_PAGES];
  int32_t request_counter;
  float time_since_shot;
};

struct PRESSBOOK_CAPTION_ROW {
  int32_t kind;
  uint32_t caption_id;
};
extern const PRESSBOOK_CAPTION_ROW PRESSBOOK_CAPTIONS[PRESSBOOK_CAPTION_ROWS];

// What the photo camera makes of a framing: the camera object's position,
// focus, field of view (degrees) and lens output.
struct PHOTO_CAMERA_FRAME {
  float position[4];
  float focus[4];
  float field_of_view;
  float lens;
};

struct PRESSBOOK_SERVICES {
  int32_t (*Replay_IsCapturing)() = nullptr;
  int32_t (*Replay_IsReelPlaying)() = nullptr;
  // The replay store has an operation pending.
  int32_t (*Replay_IsStoreBusy)() = nullptr;
  // The time of a history node within the current capture; negative when
  // the moment is not in the capture buffer (yet).
  float (*Replay_GetCaptureTime)(const DIRECTOR_EVENT* node) = nullptr;
  // Stores a piece of the category from t0 to t1; the store calls done
  // with the clip id (-1 on failure). 1 when the request is accepted.
  int32_t (*Replay_StorePiece)(int32_t category, float t0, float t1, void (*done)(int32_t clip_id)) = nullptr;
  int32_t (*Replay_GetStoreValue)() = nullptr;
  int32_t (*Rules_GetPeriod)() = nullptr;
  float (*Rules_GetGameClock)() = nullptr;
  // 1 when the actor's reference point is hidden from the position.
  int32_t (*Camera_IsActorHidden)(const float from[4], const GAME_ACTOR* actor, int32_t point, int32_t mask) = nullptr;
  // 1 when the sight line from the position to the actor is obstructed.
  int32_t (*Camera_TestSightToActor)(const float from[4], const GAME_ACTOR* actor) = nullptr;
  // Resets the photo camera, frames subjects a (and b) from the position
  // with the preset, focus height from its output; fills the frame.
  void (*Camera_FramePhoto)(const float position[4], const float focus[4], const GAME_ACTOR* a,
                            const GAME_ACTOR* b, int32_t preset, PHOTO_CAMERA_FRAME* out) = nullptr;
  // A default camera given the point as subject, stepped once: its position.
  void (*Camera_PlaceDefault)(const float point[4], float out[4]) = nullptr;
  void (*Camera_ResetPhotoCamera)() = nullptr;
  // The photo framing refinement (depth of field) of the record.
  void (*Overlay_RefinePhotoFraming)(void* record, const GAME_ACTOR* a, const GAME_ACTOR* b) = nullptr;
  // The current ball's position; 0 when there is no ball.
  int32_t (*Ball_GetPosition)(float out[4]) = nullptr;
  float (*Display_GetAspect)() = nullptr;
};
PRESSBOOK_SERVICES& Overlay_GetPressbookServices();

PRESSBOOK_STATE& Overlay_GetPressbookState();
void Overlay_ResetPressbookCapture();
void Overlay_ClearPressbookCapture();
void Overlay_UpdatePressbookCapture(float dt);

int32_t Overlay_AddPhotoRequest(const PHOTO_RECORD* record, float time_to_live);
int32_t Overlay_TakePhoto(PHOTO_RECORD* record);
void Overlay_StorePressbookPage(int32_t clip_id);
int32_t Overlay_HasSimilarPhoto(const GAME_ACTOR* actor, const void* anim_event, int32_t kind);
int32_t Overlay_GetPressbookPageCount();
int32_t Overlay_CountPressbookPages(int32_t flag);
PHOTO_RECORD* Overlay_GetPressbookPage(int32_t index);
PHOTO_RECORD* Overlay_FindPressbookPage(int32_t request_id);
void Overlay_RemovePressbookEntries(int32_t request_id);
// Copies the first 144 bytes of each 160-byte saved entry; above 256 nothing.
void Overlay_LoadPressbookPages(int32_t count, const void* entries);
// The caption id of a kind: a uniform pick among its rows, 0 for none.
uint32_t Overlay_PickPhotoCaption(int32_t kind);

// Rule-script natives.
int32_t Overlay_RequestPhoto(int32_t subject_a, int32_t subject_b, float time_to_live, float score, int32_t kind);
void Overlay_AddShotScore(float amount);
void Overlay_SetShotTag(int32_t value);
int32_t Overlay_FrameShot(int32_t flip, int32_t preset, float zoom, float window_0, float window_180);
void Overlay_FrameShotWithPresets(int32_t position_preset, int32_t preset, float zoom);
float Overlay_GetShotFieldOfView();
PLAYERDATA* Overlay_GetShotPlayer();

// The gameplay request path of a photo event: a request for the acting
// player, taken at once when nothing similar exists. 1 when a photo was taken.
int32_t Overlay_RequestGameplayPhoto(const GAME_ACTOR* actor, PLAYERDATA* player, const void* anim_event,
                                     uint32_t anim_event_value, int32_t kind, float score);

// A 32-bit reference of the record to an object: its window offset, or 0
// for an object outside the window (which a page cannot keep).
template <typename T>
KZPTR32<T> Overlay_PhotoReference(T* p) {
  return KZPTR32<T>::FromOffset(p && Window_Contains(p) ? Window_ToOffset(p) : 0);
}

// Heading of the subject for framing: half-way from the actor's heading to
// its reference point's forward axis; flipped by half a turn with flip.
int32_t Overlay_GetSubjectFacing(const GAME_ACTOR* actor, int32_t flip);
// Windows are 16-bit angles. 1 when an angle was found; writes the record's camera.
int32_t Overlay_SolvePhotoCamera(PHOTO_RECORD* out, const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t preset,
                                 int32_t window_0, int32_t window_180, int32_t kind, int32_t flip,
                                 int32_t skip_refinement, float zoom);
int32_t Overlay_InterpolateAngleWindow(int32_t value, int32_t from, int32_t to, int32_t window_from,
                                       int32_t window_to);

// The solver's sample weights from the valid flags (exposed for checking
// the run rules): writes n weights, answers their total.
float Overlay_WeighPhotoSamples(const int32_t* valid, int32_t n, float* weights);

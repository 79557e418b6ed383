// The re-tease: the match's best moments replayed to music from a template
// of up to 32 slots, each asking for one kind of clip and carrying up to
// ten timed cues; and the replay channel that records the scoreboard into
// every capture frame so a replay shows the score of its time.
//
// Templates come from the static context "retease.iff" (hash 0xf1922144):
// the handler refuses a damaged item, the loader keeps at most 32 valid
// ones in package order. Every number is little-endian. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct REPLAY_CAPTURE;
class KZRESOURCECONTEXT;

constexpr uint32_t RETEASE_TEMPLATE_KIND = 0xbb05a9c1u;
constexpr uint32_t RETEASE_CONTEXT_HASH = 0xf1922144u;
constexpr int32_t RETEASE_MAX_TEMPLATES = 32;
constexpr int32_t RETEASE_MAX_SLOTS = 32;
constexpr int32_t RETEASE_MAX_EVENTS = 10;
constexpr int32_t RETEASE_SLOT_KINDS = 51;  // 0..50
constexpr int32_t RETEASE_MAX_CUES = 10;
constexpr int32_t RETEASE_MAX_SPEEDS = 10;

struct RETEASE_EVENT {
  int32_t type;
  int32_t a;
  union {
    int32_t b;
    float b_float;
  };
  float c;
};
static_assert(sizeof(RETEASE_EVENT) == 16);

struct RETEASE_SLOT {
  float music_start;
  float music_end;
  int32_t kind;  // 0..50
  RETEASE_EVENT events[RETEASE_MAX_EVENTS];
  int32_t event_count;  // 0..10
};
static_assert(sizeof(RETEASE_SLOT) == 176);
static_assert(offsetof(RETEASE_SLOT, event_count) == 172);

// The item's layout; the music name follows the fixed part and runs to its
// terminator, which must lie inside the item.
constexpr uint32_t RETEASE_SLOTS_OFFSET = 0;
constexpr uint32_t RETEASE_COUNT_OFFSET = 5632;
constexpr uint32_t RETEASE_UNREAD_OFFSET = 5636;
constexpr uint32_t RETEASE_MUSIC_OFFSET = 5764;
constexpr int32_t RETEASE_MUSIC_MAX = 127;  // units kept, a terminator after

struct RETEASE_TEMPLATE {
  RETEASE_SLOT slots[RETEASE_MAX_SLOTS];
  int32_t slot_count;
  uint8_t unread[128];
};
static_assert(sizeof(RETEASE_TEMPLATE) == RETEASE_MUSIC_OFFSET);
static_assert(offsetof(RETEASE_TEMPLATE, slot_count) == RETEASE_COUNT_OFFSET);

// What a slot kind asks of the replay store: the best moment of a range of
// moment kinds, the last moment of one kind, the best moment of kind 1 of
// one play type, or the best-scored clip of one clip kind (28: tagged).
enum RETEASE_SEARCH : int32_t {
  RETEASE_SEARCH_BEST_MOMENT = 0,
  RETEASE_SEARCH_LAST_MOMENT = 1,
  RETEASE_SEARCH_PLAY_TYPE = 2,
  RETEASE_SEARCH_TAGGED_CLIP = 3,
  RETEASE_SEARCH_CLIP_KIND = 4,
};
struct RETEASE_SLOT_KIND {
  int32_t search;
  int32_t first;  // moment kind, play type or clip kind
  int32_t last;
};
extern const RETEASE_SLOT_KIND RETEASE_SLOT_KIND_TABLE[RETEASE_SLOT_KINDS];

// Checks one template item: 0 when valid, else the handler's error (a
// short item, a count above 32, an event count above 10, a slot kind
// outside 0..50, a music name without its terminator inside the item).
int32_t Presentation_CheckReteaseTemplate(const void* data, uint32_t bytes);
// The music name of a checked item (UTF-16 units, null-terminated).
const char16_t* Presentation_GetReteaseMusicName(const RETEASE_TEMPLATE* t);

// The module's lifecycle: loads the templates at presentation start, clears
// them (and everything chosen or held) at its end. The templates are the
// bound, valid items of the loaded context (the one of that hash when none
// is given).
void Presentation_LoadReteaseTemplates();
void Presentation_LoadReteaseTemplatesFrom(KZRESOURCECONTEXT* context);
void Presentation_ClearRetease();
int32_t Presentation_GetReteaseTemplateCount();
const RETEASE_TEMPLATE* Presentation_GetReteaseTemplate(int32_t i);
int32_t Presentation_GetChosenReteaseIndex();  // -1: none

// The search: finds the first template every slot of which finds a clip
// (filtered by the teaser music's suffix when one is named); 1 when one is
// chosen. Unless keep_queue, the package queue is emptied at the end.
struct RETEASE_REQUEST {
  int32_t period_scope;
};
int32_t Presentation_FindReteaseTemplate(const RETEASE_REQUEST* request, int32_t slot_limit, int32_t keep_queue);
// The search as the recipe of package row 4: with build flag 1 it fills
// the queue with the chosen template's clips (every slot, whatever the
// count); with 0 it answers whether a template can be filled and leaves the
// queue and the chosen template as they were.
int32_t Presentation_ReteaseRecipe(const TEAMDATA* team, const PLAYERDATA* player, const PLAYERDATA* second,
                                   int32_t row, int32_t build, int32_t count);
// Points the re-tease's store and queue entries at the attached highlight
// store and its package queue: possessions and play clips usable when
// shown, inside the period scope and not queued; a clip's base value is its
// importance (the store keeps no segment values).
struct RETEASE_SERVICES;
void Presentation_BindReteaseToHighlightStore(RETEASE_SERVICES* services);
// A clip's base value plus its segment values; kind 23 scores lowest.
float Presentation_GetClipScore(const REPLAY_CAPTURE* clip);
// Fills one slot kind from the store into the package queue; 1 when found.
int32_t Presentation_FillReteaseSlot(int32_t kind, int32_t period_scope);
// The reel's callbacks (the reel calls them; the play installs them).
void Presentation_OnReteaseReelStart();
void Presentation_OnReteaseClipStart(int32_t clip);
void Presentation_OnReteaseReelEnd();
// The cue list of the current clip's slot and the speed table (rate 1
// outside every interval).
int32_t Presentation_GetReteaseCueCount();
float Presentation_GetReteaseRate(float reel_time);
float Presentation_GetReteaseMusicTime();
void Presentation_PrepareRetease();
void Presentation_ChooseRandomRetease();
void Presentation_PlayRetease();
void Presentation_ReleaseRetease();
void Presentation_UpdateRetease(float dt);
int32_t Presentation_IsReteasePlaying();
int32_t Presentation_IsReteaseReady();

// The reel-override hooks: while a template is chosen, the times on the
// clip's clock at which the clip of a slot starts and stops. 1 with *out
// set when they answer; 0 leaves the caller's own rule to answer.
int32_t Presentation_GetReteaseInPoint(const REPLAY_CAPTURE* clip, int32_t slot, float* out);
int32_t Presentation_GetReteaseOutPoint(const REPLAY_CAPTURE* clip, int32_t slot, float* out);

// The replay scoreboard channel: 8 bytes a capture frame.
constexpr int32_t RETEASE_SCOREBOARD_BYTES = 8;
// The scoreboard's replay channel, "SB": one 8-byte keyframe a recorded frame.
constexpr uint16_t RETEASE_SCOREBOARD_CHANNEL = 0x4253;
struct REPLAY_SCOREBOARD {
  int32_t score_one;
  int32_t score_two;
  float game_clock;  // seconds
  float shot_clock;
  int32_t period;
  int32_t scorebug_flag;
};
// Packs a frame's entry: scores in 8 bits, the clocks' ceilings clamped to
// 1023 s and 31 s, the period in 3 bits, the flag in 1.
void Presentation_EncodeScoreboard(const REPLAY_SCOREBOARD& board, uint8_t out[RETEASE_SCOREBOARD_BYTES]);
// The decoded board between two entries: scores, period and flag of the
// first, the clocks interpolated by the fraction and clamped between both.
void Presentation_DecodeScoreboard(const uint8_t* entry, const uint8_t* next, float fraction);
const REPLAY_SCOREBOARD& Presentation_GetReplayScoreboard();
// Links the channel at presentation reset and unlinks it at shutdown; the
// frame step writes the match's board unless the match is held or a reel
// is in phase 6.
struct REPLAY_CHANNEL;
REPLAY_CHANNEL* Presentation_GetScoreboardChannel();
void Presentation_LinkScoreboardChannel();
void Presentation_UnlinkScoreboardChannel();
void Presentation_RecordScoreboard();

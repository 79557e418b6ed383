// The ball path of an actor: while a ball belongs to the actor's animation
// (held, handed on, dribbled) its position follows timed keys built from
// the animation's hand events, with floor keys placed between hand keys
// as a bounce rhythm. Keys are relative to the owner's root until they are
// resolved into world positions. Actors 0..9 (the on-court players by pool
// index) have static paths; the others one main-heap block. A path holds
// at most BALL_PATH_MAX_KEYS keys: further keys are dropped. Main thread
// only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_LAYER;
struct GAME_ACTOR;

constexpr int32_t BALL_PATH_MAX_KEYS = 128;
constexpr int32_t BALL_PATH_STATIC = 10;
constexpr float BALL_PATH_GRAVITY = -926.592f;
constexpr float BALL_PATH_BOUNCE_DECAY = 0.7f;
constexpr float BALL_PATH_BOUNCE_RISE = 100.0f;
constexpr float BALL_PATH_FLOOR_HEIGHT = 11.811f;  // x (ball scale)²
constexpr float BALL_PATH_SNAP_WINDOW = 0.03f;

// Hands of a key: 0 none, 1 first, 2 second, 3 both.
struct BALL_PATH_KEY {
  float time;           // seconds of the owner's animation
  int32_t free_flight;  // 1: free from the hands from this key on
  int32_t world;        // 1: position is a world position
  int32_t hand;
  float position[4];
  float orientation[4];  // quaternion, scalar first
  GAME_ACTOR* owner;
};

struct BALL_PATH {
  const ANIM_LAYER* playback;
  int32_t count;
  int32_t dirty;
  int32_t word;
  int32_t hold_mode;
  BALL_PATH_KEY keys[BALL_PATH_MAX_KEYS];
  int32_t heading_words[3];
  GAME_ACTOR* linked;
};

// The event actions of events 23..58, one entry each (0 ignore).
enum BALL_PATH_ACTION : int32_t {
  BALL_PATH_IGNORE = 0,
  BALL_PATH_SECOND_HAND,  // 23: hand 2, hand 1 mirrored
  BALL_PATH_FIRST_HAND,   // 24: hand 1, hand 2 mirrored
  BALL_PATH_BOTH_HANDS,   // 25
  BALL_PATH_ANY_HAND,     // 26
  BALL_PATH_RELEASE,      // 27
  BALL_PATH_FREE,         // 57
  BALL_PATH_BONE,         // 58
};
constexpr int32_t BALL_PATH_FIRST_EVENT = 23;
constexpr int32_t BALL_PATH_EVENTS = 36;
extern const int32_t BALL_PATH_EVENT_ACTIONS[BALL_PATH_EVENTS];

// Null beyond the static paths and the heap block's count.
BALL_PATH* MultiAnim_GetBallPath(int32_t actor_index);
// The heap block for actors 10..10 + count - 1 (the old one freed first); 0
// when the heap refuses it, and those actors have no path.
int32_t MultiAnim_AllocateExtraBallPaths(int32_t count);
void MultiAnim_FreeExtraBallPaths();
// Every path emptied (the game start's).
void MultiAnim_ResetBallPaths();

// A blend of the hand transform between two bounds over a time span; an
// empty span (to <= from) uses the lower bound.
struct BALL_PATH_BLEND {
  float lower, upper;
  float from, to;
};

// Appends a key (dropped when the path is full): its transform from the
// playback's clip at the key time (a looping clip wraps, another clamps),
// without a playback from the owner's current animation. A release key has
// hand 0. The path becomes dirty. 1 when added.
int32_t MultiAnim_AddBallKey(int32_t actor_index, int32_t hand, int32_t release, const ANIM_LAYER* playback, float time,
                             const BALL_PATH_BLEND* blend, GAME_ACTOR* owner);
// Walks the playback clip's events between the times (forward when from <=
// to, a start at or below 0 including events at 0; else backward) and
// applies their actions; returns the current hand after them.
int32_t MultiAnim_AddBallKeysFromEvents(int32_t hand, const ANIM_LAYER* playback, int32_t actor_index, float from,
                                        float to, const BALL_PATH_BLEND* blend, GAME_ACTOR* owner);
// The keys between hand keys a and d as a bounce rhythm (b the first of
// them). A flight time that is not a number, negative or past key d clears
// the dirty flag and places nothing.
void MultiAnim_SpaceBounceKeys(int32_t a, int32_t b, int32_t actor_index, int32_t d);
// Fills key between before and after: on the floor (the owner's root
// height of the clip taken off in the owner frame), in world space when
// the neighbours' owners differ or either is a world key.
void MultiAnim_InterpolateBallKey(const ANIM_CLIP* clip, BALL_PATH_KEY* key, BALL_PATH_KEY* before,
                                  BALL_PATH_KEY* after);
// An owner-relative key becomes a world key at the owner's predicted root.
void MultiAnim_ResolveBallKey(BALL_PATH_KEY* key);
void MultiAnim_SetBallPathOwner(BALL_PATH* path, GAME_ACTOR* owner);

// What a path rebuild reads of the ball and its owner.
struct BALL_PATH_CONTEXT {
  GAME_ACTOR* owner;
  float ball_position[4];   // world
  int32_t hold_hand;        // 1..3, else the first hand
  float pass_release_time;  // the owner's planned pass release (clip time); negative: none
  int32_t heading_words[3];
};
// Keeps the path (re-owned when the owner changed) or rebuilds it for the
// playback and hold mode; 1 when rebuilt.
int32_t MultiAnim_UpdateBallPath(const BALL_PATH_CONTEXT* context, int32_t actor_index, const ANIM_LAYER* playback,
                                 float time, int32_t hold_mode);

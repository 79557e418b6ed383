// The expression layer: a face record per actor (one pool of 107, handed
// out in all-actor order at game start), its rows with their enter and
// update operations, the blink and glance timers every row update runs
// first, the clip play with the player overrides and the replay-interest
// report, the 45 mood modes and the reaction entries gameplay, rules and
// presentation code call; and the face clips (301 ids in two variants),
// the 177-entry request map and the 120-row player clip table with the
// four look-ups the player loader reads.
//
// Content: the face clips name their expression animations (rows 6-300
// by made-up names); a clip's length is its bound animation's, else its
// default duration (the blink's and the glances'; the others have none,
// 0); the expressive,
// exclusion and signature name-hash lists and the player clip table name
// real players and ship empty; the interest table marks its clips with the
// lowest level that starts a capture (2).
//
// What the layer calls above gameplay is EXPRESSION_SERVICES: the face-clip
// player, the presentation's reserved actor and blocked test, the menu
// setting that picks the face table, the replay capture start, the capture
// bonus and the situation-tracker clip (captures close through the
// animation layer's handler services). Leaving a row is the per-game
// player code's mode selector (players/events/expression_mode.h). A null
// entry answers as a world without it: no clip plays or ends, nobody is
// reserved, nothing blocks, the menu setting is 0, no capture starts, the
// bonus is 0, no tracker clip plays. The scripted-state test is the game
// type's own (GameType_IsInScriptedState).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_STATE_DESC;
struct MULTI_ANIM_CANDIDATE;

using EXPRESSION_CLIP_END = void (*)(GAME_ACTOR* actor);

struct EXPRESSION_SERVICES {
  void (*Presentation_PlayFaceClip)(void* player, int32_t clip, EXPRESSION_CLIP_END end, GAME_ACTOR* actor, float blend,
                         float second);
  void (*reset_face_player)(void* player);
  int32_t (*is_face_clip_done)(void* player);
  void* (*face_player)(int32_t index);  // the index-th face-clip player; null none
  GAME_ACTOR* (*reserved_actor)();
  int32_t (*presentation_blocked)();
  int32_t (*menu_setting)();
  void (*start_capture)(int32_t level, GAME_ACTOR* actor, int32_t channel);
  int32_t (*capture_bonus)(int32_t channel);
  // The situation tracker's clip play (a group animation's participant
  // entry naming a clip).
  void (*play_tracker_clip)(GAME_ACTOR* actor, int32_t clip);
  // The behaviours' nearby-actor reaction pass (each listed actor reacts
  // with chance 1/3) and the rules' made-shot hooks (the shooter, two rule
  // values).
  void (*react_nearby_actors)(GAME_ACTOR* actor);
  void (*made_shot_events)(GAME_ACTOR* actor, int32_t a, int32_t b);
  void (*made_shot_a)(GAME_ACTOR* actor, int32_t a, int32_t b);
  void (*made_shot_b)(GAME_ACTOR* actor, int32_t a, int32_t b);
};
// Copied; null restores the empty world.
void TeamAI_SetExpressionServices(const EXPRESSION_SERVICES* services);
const EXPRESSION_SERVICES& TeamAI_GetExpressionServices();
// The game type's scripted-state test (GameType_IsInScriptedState).
int32_t TeamAI_IsActorScripted(GAME_ACTOR* actor);

struct EXPRESSION_ROW {
  void (*enter)(GAME_ACTOR* actor);
  void (*update)(GAME_ACTOR* actor);
  void (*exit)(GAME_ACTOR* actor);  // none in every row
};

struct EXPRESSION_RECORD {
  void* face_player;
  const EXPRESSION_ROW* row;
  float time_in_row;
  float hold_until;   // switches are refused while it lies in the future
  int32_t expressive;
  float idle_return;  // +infinity when not in use
  float reaction_delay;
  int32_t phase_flags[2];
  int32_t cleared_word;
  float next_blink;
  int32_t blink_running;
  float next_glance;
  int32_t glance_running;
  int32_t current_clip;
  const ANIM_STATE_DESC* snapshot;
  int32_t mode_id;   // 0..44, or a special value of the selector
  int32_t variant;   // 1 while the mood plays a variant clip
};

constexpr int32_t EXPRESSION_POOL_RECORDS = 107;
constexpr int32_t EXPRESSION_ROW_COUNT = 30;
constexpr int32_t EXPRESSION_MODE_COUNT = 45;
constexpr int32_t FACE_CLIP_COUNT = 301;
constexpr int32_t EXPRESSION_REQUEST_COUNT = 177;
constexpr int32_t EXPRESSION_PLAYER_CLIP_ROWS = 120;
constexpr int32_t EXPRESSION_INTEREST_COUNT = 100;
constexpr int32_t EXPRESSION_CAPTURE_CHANNEL = 21;

// The 30 rows (27 and 28 the two event-phase rows, 29 the list row) and
// the extra standing row.
extern const EXPRESSION_ROW EXPRESSION_ROWS[EXPRESSION_ROW_COUNT];
extern const EXPRESSION_ROW EXPR_STANDING;
#define EXPR_ROW(n) (&EXPRESSION_ROWS[n])
inline const EXPRESSION_ROW* const EXPR_HOLD_A = EXPR_ROW(0);
inline const EXPRESSION_ROW* const EXPR_HOLD_B = EXPR_ROW(1);
inline const EXPRESSION_ROW* const EXPR_BRIEF = EXPR_ROW(2);
inline const EXPRESSION_ROW* const EXPR_DUNK_A = EXPR_ROW(3);
inline const EXPRESSION_ROW* const EXPR_FINISH = EXPR_ROW(7);
inline const EXPRESSION_ROW* const EXPR_PLAIN = EXPR_ROW(11);
inline const EXPRESSION_ROW* const EXPR_STATE17 = EXPR_ROW(12);
inline const EXPRESSION_ROW* const EXPR_DUNK_B = EXPR_ROW(13);
inline const EXPRESSION_ROW* const EXPR_ALTERNATE = EXPR_ROW(14);
inline const EXPRESSION_ROW* const EXPR_STATE7 = EXPR_ROW(16);
inline const EXPRESSION_ROW* const EXPR_BLOCK_LEFT = EXPR_ROW(21);
inline const EXPRESSION_ROW* const EXPR_BLOCK_RIGHT = EXPR_ROW(22);
inline const EXPRESSION_ROW* const EXPR_IDLE_WAIT = EXPR_ROW(23);
inline const EXPRESSION_ROW* const EXPR_SCRIPTED = EXPR_ROW(25);
inline const EXPRESSION_ROW* const EXPR_MOOD = EXPR_ROW(26);
// The two event-phase rows: category 0x11 (event 21), then locked states (event 18).
inline const EXPRESSION_ROW* const EXPR_EVENT_PHASE = EXPR_ROW(27);
inline const EXPRESSION_ROW* const EXPR_EVENT_PHASE_CATCH = EXPR_EVENT_PHASE;
inline const EXPRESSION_ROW* const EXPR_EVENT_PHASE_LOCKED = EXPR_EVENT_PHASE + 1;
inline const EXPRESSION_ROW* const EXPR_LIST = EXPR_ROW(29);
#undef EXPR_ROW

struct EXPRESSION_MODE {
  const int32_t* clips;
  int32_t count;
  float variant_chance;
  int32_t glances;
};
extern const EXPRESSION_MODE EXPRESSION_MODE_TABLE[EXPRESSION_MODE_COUNT];

struct CURVEANIM_RECORD;
// A face clip is one row of the face's expression table: the expression
// animation's resource name, whether the channel wraps at its end, the
// channel it plays on (0 blink, 1 expression, 2 eye dart), the bound curve
// animation (null until the face content loads) and the length used while
// none is bound.
struct FACE_CLIP {
  uint32_t name_hash;
  int32_t loops;
  int32_t layer;
  const CURVEANIM_RECORD* animation;
  float default_duration;
};
// The variant in use: the first while the presentation is not blocked and
// the menu setting is 2, else the second. The face content binds the rows'
// animations in place.
FACE_CLIP* TeamAI_GetFaceClipTable();
// Variant 0 or 1 whichever is in use (the content writer names both); null
// for another.
const FACE_CLIP* TeamAI_GetFaceClipVariant(int32_t variant);
// A row's length in seconds: its animation's frames at 60 a second when
// bound, else its default duration; 0 outside 0..300.
float Presentation_GetExpressionLength(int32_t clip);

struct EXPRESSION_PLAYER_CLIP {
  int32_t clip;
  uint32_t name_hash;
};
extern const EXPRESSION_PLAYER_CLIP EXPRESSION_PLAYER_CLIPS[EXPRESSION_PLAYER_CLIP_ROWS];
// The name-hash lists (data; empty as shipped) and the signature player.
struct EXPRESSION_NAME_LISTS {
  const uint32_t* expressive;
  int32_t expressive_count;
  const uint32_t* exclusion;  // weak dunkers whatever their rating
  int32_t exclusion_count;
  uint32_t signature;  // 0 none
};
// Copied; null restores the shipped (empty) lists.
void TeamAI_SetExpressionNameLists(const EXPRESSION_NAME_LISTS* lists);
// The interest table the capture reads (100 levels); null restores the
// shipped one.
void TeamAI_SetExpressionInterest(const uint8_t* table);
int32_t TeamAI_GetExpressionInterest(int32_t clip);  // 0 outside the table

// Game start: both pools cleared, then every actor of the list gets the
// next record and face-clip player (actors past the 107 records get none)
// and the mode selector's first choice.
void TeamAI_InitExpressionLayers();
EXPRESSION_RECORD* TeamAI_GetExpressionRecord(const GAME_ACTOR* actor);
// Per frame: the actor's row update and its time in the row.
void TeamAI_StepActorExpression(GAME_ACTOR* actor, float dt);

// 1 when it switched (0 held or without a record).
int32_t TeamAI_SwitchExpression(const EXPRESSION_ROW* row, GAME_ACTOR* actor);
void TeamAI_PlayExpressionClip(GAME_ACTOR* actor, int32_t clip, EXPRESSION_CLIP_END end, float blend);
int32_t TeamAI_MapSignatureClip(const GAME_ACTOR* actor, int32_t clip);
void TeamAI_Blink(GAME_ACTOR* actor);
void TeamAI_Glance(GAME_ACTOR* actor);
void TeamAI_TickExpression(GAME_ACTOR* actor, int32_t glances);

// Reactions.
void TeamAI_ReactToDunk(GAME_ACTOR* actor);
// The nearby actors' pass, then a dunk's reaction or the finish row.
void TeamAI_ReactToAlleyOopFinish(const void* chosen, int32_t dunk, GAME_ACTOR* actor);
void TeamAI_ReactToMadeShotA(GAME_ACTOR* actor, int32_t a, int32_t b);
void TeamAI_ReactToMadeShotB(GAME_ACTOR* actor, int32_t a, int32_t b);
void TeamAI_ReactToGameEvent(GAME_ACTOR* actor);
// Mood mode 0..44: the mood row with it, unless the record is held (an
// unchanged mode only takes the state snapshot).
void TeamAI_SetExpressionMood(GAME_ACTOR* actor, int32_t mode);
void TeamAI_ReactToGameEventB(GAME_ACTOR* actor);
void TeamAI_ReactToScore(GAME_ACTOR* actor, const EXPRESSION_ROW* row);
void TeamAI_EndBlockExpression(GAME_ACTOR* actor, int32_t last_clip);
void TeamAI_ReactInState17(GAME_ACTOR* actor, int32_t clip);
void TeamAI_ReactAllPlayers();
void TeamAI_StartExprRow14(GAME_ACTOR* actor, int32_t phase, float duration);
// The start of a group animation, for one participant: the block names the
// group's candidate row, the participant's slot and its animation's
// length. A slot entry whose first word names a clip plays it on the
// situation tracker; otherwise the row's first flag word picks: bit 17
// (bit 13 the hold row, else the second game-event reaction), bit 18 the
// game-event reaction, bit 19 the alternating row (phase slot != 0, the
// length's share slot / count), else a short reaction delay.
struct EXPRESSION_GROUP_PARTICIPANT {
  const MULTI_ANIM_CANDIDATE* candidate;
  int32_t slot;
  float duration;
};
void TeamAI_ReactToGroupAnim(const EXPRESSION_GROUP_PARTICIPANT* block, GAME_ACTOR* actor, int32_t count);
void TeamAI_SetExpressionDelay(GAME_ACTOR* actor, float x);
void TeamAI_StartExprRow0(GAME_ACTOR* actor);
void TeamAI_StartExprRow1(GAME_ACTOR* actor);  // clears the hold first
void TeamAI_PlayRequestedClip(GAME_ACTOR* actor, int32_t clip, float blend, int32_t restart);
void TeamAI_PlayRequestedExpression(GAME_ACTOR* actor, int32_t request, float blend);
void TeamAI_PlaySignatureRequest(GAME_ACTOR* actor, int32_t row, float blend);
// The presentation's handler rows: {request index, chance} and {signature
// row}.
struct EXPRESSION_CHANCE_ROW {
  int32_t request;
  float chance;
};
void TeamAI_ChanceRequest(const EXPRESSION_CHANCE_ROW* row, GAME_ACTOR* actor);
void TeamAI_SignatureRequest(const int32_t* row, GAME_ACTOR* actor);
void TeamAI_ResetExpressionPhase(GAME_ACTOR* actor);
int32_t TeamAI_IsExpressionTimeAfter(float value, const EXPRESSION_RECORD* record);

// The player loader's look-ups; an index outside the table answers clip 0
// or length 0.0.
int32_t TeamAI_GetRequestClip(int32_t request);
int32_t TeamAI_GetSignatureRowClip(int32_t row);
float TeamAI_GetRequestClipLength(int32_t request);
float TeamAI_GetSignatureRowClipLength(int32_t row);

// What the gaze calls: the restart when a timed look begins or ends (the
// mode selector's choice again), and the exchange expression of a look
// exchange (the brief list row held for the given seconds).
void TeamAI_RestartExpressionLayer(GAME_ACTOR* actor);
void TeamAI_SetExchangeExpression(GAME_ACTOR* actor, float seconds);

// The starters of two-player animations: a body contact between two
// players, a placement pair in which one player meets another at a spot, a
// screen, a greeting between team-mates and a facing pair. Each starter
// checks the situation, picks its candidate, switches both participants
// into their states, marks them as held and starts the shared playback;
// a starter that finds no candidate, row or clip answers 0 and changes
// neither actor. The states' own updates, finishes and exits end the pair.
//
// Conventions the group starters share: both participants' collision
// bodies get the hold flag (ANIM_HOLD_BODY_FLAG) and a hold priority
// (ANIM_HOLD_PRIORITY_*); an inline reset switches an unlocked actor
// without the switch's other work.
//
// The greeting rows are a table here, resolved at game start; the
// placement and screen rows are the module tables'. The candidates come
// from the pair searches (a services entry may stand in for each). The
// shared playback, the team AI's reaction hooks, the shot helpers and the
// situation tests belong to other modules and come through a services
// table; a null entry answers as a world without that module: nothing
// played (no actor taken), no test passes, no hook runs.
// The receive-roll cache lives for the game. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/module_tables.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MULTIANIM_PLAYBACK_START;

// ------------------------------------------------------------ holds

constexpr int32_t ANIM_HOLD_PRIORITY_PAIR = 2000;  // contacts, placement pairs, screens, group starts
constexpr int32_t ANIM_HOLD_PRIORITY_CONTEST = 1000;
constexpr int32_t ANIM_HOLD_PRIORITY_GREETING = 800;

// The body's hold flag and the priority; nothing without a body.
void Anim_MarkPairHold(GAME_ACTOR* actor, int32_t priority);
// The lock cleared, the old exit, the previous pair kept, time 0, the new
// descriptor, move index -1, the 0x4E fill and the new enter.
void Anim_ResetStateInline(GAME_ACTOR* actor, const ANIM_STATE_DESC* state);
// When the reaction record's time has passed the record returns to its
// default routine (the team AI has no routine beyond the default yet, so no
// exit hook runs).
void Anim_ReturnReactionToDefault(GAME_ACTOR* actor);

// ------------------------------------------------------------ states

extern const ANIM_STATE_DESC ANIM_STATE_PAIR_CAT2;       // 0x02000000
extern const ANIM_STATE_DESC ANIM_STATE_PATH_CAT2;       // 0x02000000
extern const ANIM_STATE_DESC ANIM_STATE_PAIR_CAT4;       // 0x04000000
extern const ANIM_STATE_DESC ANIM_STATE_PATH_CAT4;       // 0x04000000
extern const ANIM_STATE_DESC ANIM_STATE_PAIR_CAT7;       // 0x07000000
extern const ANIM_STATE_DESC ANIM_STATE_PATH_CAT7;       // 0x07000000
extern const ANIM_STATE_DESC ANIM_STATE_SCREEN_MOVER;    // 0x05000000
extern const ANIM_STATE_DESC ANIM_STATE_SCREEN_PARTNER;  // 0x05000000
extern const ANIM_STATE_DESC ANIM_STATE_GREETING_PAIR;   // 0x14000000

// ------------------------------------------------------------ tables

// The placement rows are the module tables' turn rows (module_tables.h:
// 13 rows, flags 4 rows 0..5, 2 rows 6..9, 1 rows 10..12).
constexpr uint32_t ANIM_PLACEMENT_NEAR_FLAG = 1u;
constexpr uint32_t ANIM_PLACEMENT_FAR_FLAG = 2u;
constexpr uint32_t ANIM_PLACEMENT_MID_FLAG = 4u;

constexpr int32_t ANIM_GREETING_ROW_COUNT = 5;
struct ANIM_GREETING_ROW {
  ANIM_REF a;     // played at +angle
  ANIM_REF b;     // at -angle
  float angle;    // degrees
  float reach;    // cm: the root travel of A's first clip
};
static_assert(sizeof(ANIM_GREETING_ROW) == 24, "two references, angle, reach");
extern ANIM_GREETING_ROW ANIM_GREETING_ROWS[ANIM_GREETING_ROW_COUNT];
void Anim_ResolveGreetingRows();

// ------------------------------------------------------------ search results

// A contact-graph candidate: its two-actor animation and the counterpart
// for the other side, and its kind value (the row's fourth word).
struct ANIM_CONTACT_CANDIDATE {
  ANIM_MULTI_CLIP* animation;
  ANIM_MULTI_CLIP* mirrored;
  int32_t kind_value;
};
// ------------------------------------------------------------ parameter views

// The contact pair's words in the first actor's block.
struct ANIM_CONTACT_PAIR_WORDS {
  const ANIM_CONTACT_CANDIDATE* candidate;
  int32_t mirror;
  float stick_magnitude;
  int32_t stick_angle;
  GAME_ACTOR* other;
  int32_t kind_value;
  int32_t contact_flag;  // 1: the actor pushes through
  int32_t words[20];     // cleared with the rest
};
ANIM_CONTACT_PAIR_WORDS* Anim_ContactPairWords(ANIM_STATE* state);

// The screen mover's words: the path, the partner, the leave mark and the
// timer of a stick turned away.
struct ANIM_SCREEN_WORDS {
  float dx, dz;
  float progress;
  float elapsed;
  float duration;
  GAME_ACTOR* partner;
  int32_t may_leave;
  float away_time;
};
ANIM_SCREEN_WORDS* Anim_ScreenWords(ANIM_STATE* state);

// ------------------------------------------------------------ contest set-up

// What the contest flow fills for a synchronised contest clip: the second
// actor (or none), per actor its clip, target point, heading offset and
// facing, the start time and the first actor's parameter block.
struct ANIM_CONTEST_SETUP {
  GAME_ACTOR* second;
  const ANIM_CLIP* clips[2];
  float targets[2][4];
  int32_t heading_offsets[2];
  int32_t facings[2];
  float start_time;
  alignas(16) uint8_t block[496];
};

// ------------------------------------------------------------ services

struct ANIM_PAIR_STARTER_SERVICES {
  // The three searches; an empty entry asks the search itself.
  const ANIM_CONTACT_CANDIDATE* (*Anim_FindContactCandidate)(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t facing,
                                                             int32_t mirror, int32_t use_event);
  const ANIM_SCREEN_ROW* (*Anim_FindScreenCandidate)(int32_t angle, GAME_ACTOR* other, GAME_ACTOR* mover,
                                                     int32_t mirror, int32_t need_inside);
  ANIM_MULTI_CLIP* (*Anim_FindFacingPairCandidate)(GAME_ACTOR* actor, GAME_ACTOR* other);
  // The shared playback; 1 when it took every participant (null: none taken).
  int32_t (*MultiAnim_StartPlayback)(MULTIANIM_PLAYBACK_START* start);
  // The dribble state of a contact pair's first actor (null: no contact pair).
  const ANIM_STATE_DESC* dribble_state;
  // 1 when a screen may follow a screen just ended.
  int32_t (*MultiAnim_PassesSecondContact)(GAME_ACTOR* mover, GAME_ACTOR* other);
  int32_t (*Rules_GetCourtRuleFlag)();
  // 1 when the first may take the ball from the second (flag: the second
  // is committed to the pass).
  int32_t (*Anim_CanReceiveBall)(GAME_ACTOR* first, int32_t flag, GAME_ACTOR* second);
  void (*TeamAI_RefreshReaction)(GAME_ACTOR* actor, int32_t flag);
  void (*TeamAI_ClearPlayerWord)(GAME_ACTOR* player);
  void (*Actor_SetShotReactionRequest)(GAME_ACTOR* actor, float value, float time, int32_t kind);
  GAME_ACTOR* (*CourtEval_FindShotHelper)(GAME_ACTOR* actor, int32_t kind);
  void (*Ball_QueueShotReaction)(GAME_ACTOR* helper, GAME_ACTOR* actor, int32_t kind);
  // Fires the events of the actor's current clip before its time.
  void (*Anim_FireEventsBefore)(GAME_ACTOR* actor);
  void (*Anim_RaiseAttention)(GAME_ACTOR* actor);
  int32_t (*Presentation_IsFrozen)();
  // The walk-pair search over the landing-pair candidates (the actor and
  // the other as participants) and the one-participant search over a
  // candidate list: the best score (null: the largest float, none found)
  // with the best candidate written out.
  float (*Anim_FindWalkPair)(GAME_ACTOR* actor, GAME_ACTOR* other, uint32_t mask, uint32_t value,
                             const void** best);
  float (*MultiAnim_SearchCandidates)(GAME_ACTOR* actor, const uint8_t* list, int32_t count, const void** best);
  // Starts a candidate in the group-landing state; 1 when started.
  int32_t (*MultiAnim_StartGroupLanding)(GAME_ACTOR* actor, const void* candidate);
  // The controller-slot table (null: entry 0, base 0) and the forced-clip
  // state (null: nobody is forced).
  float (*Presentation_GetSlotEntryFloatAt)(int32_t slot, int32_t index);
  int32_t (*Presentation_GetSlotEntryIntAt)(int32_t slot, int32_t index);
  int32_t (*Presentation_GetSlotBaseWord)(int32_t slot);
  const ANIM_STATE_DESC* forced_clip_state;
  // The contest flow's set-up record of a synchronised contest clip (null:
  // no contest set up).
  const struct ANIM_CONTEST_SETUP* (*Contest_GetSetup)();
};
void Anim_SetPairStarterServices(const ANIM_PAIR_STARTER_SERVICES* services);  // null: all entries null
ANIM_PAIR_STARTER_SERVICES Anim_GetPairStarterServices();  // the table in use

// ------------------------------------------------------------ starters

// The planted-foot word (0 none; 2 or 3 the foot to hold), its two
// pending foot-slide amounts cleared.
void Anim_SetPlantedFoot(GAME_ACTOR* actor, int32_t foot);
// A participant moved onto its spot: the physics placed flag and no planted
// foot; an on-court player also gets both placement marks and bits 0 and 1
// of the placement word.
void Anim_SetPlacementMarks(GAME_ACTOR* actor);
uint32_t Anim_GetPlacementWord();
void Anim_ClearPlacementWord();

// The handedness mirror: 1 for a left-handed player.
int32_t Anim_GetHandednessMirror(const GAME_ACTOR* actor);

int32_t Anim_StartContactPair(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t use_event);
// 8 plus 1, 2 and 4 for rolls 1, 2 and 3 failing; cached per court slot of
// the other until asked for another player.
uint32_t Anim_GetReceiveRollBits(GAME_ACTOR* player, GAME_ACTOR* other);
void Anim_ResetReceiveRolls();
// Row index of the module tables' turn rows, or -1.
int32_t Anim_PickPairPlacementRow(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t heading, uint32_t excluded,
                                  int32_t mirrored);
GAME_ACTOR* Anim_FindOpponentAhead(GAME_ACTOR* actor, int32_t toward_basket);
int32_t Anim_StartPlacementPair(GAME_ACTOR* a, GAME_ACTOR* b, uint32_t excluded);
int32_t Anim_TryPlacementPair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t flag);
int32_t Anim_TryPlacementPairAhead(GAME_ACTOR* a);
int32_t Anim_StartScreenContact(GAME_ACTOR* mover, GAME_ACTOR* other);
int32_t Anim_UpdateScreenMover(GAME_ACTOR* actor);
int32_t Anim_StartGreeting(GAME_ACTOR* mate);
int32_t Anim_StartFacingPair(GAME_ACTOR* actor, GAME_ACTOR* other);

// Switches the actor into the side path with the displacement (x, z) to
// cover in the path duration and plays the clip from the start time,
// turned by the heading minus the actor's facing.
void Anim_StartSideClip(int32_t heading, GAME_ACTOR* actor, const ANIM_CLIP* clip, float start_time, float speed,
                        float path_duration, const float displacement[2]);

// Both actors of the contest set-up into their side clips, the first into
// the approach jump; nothing without a set-up.
void Anim_StartContestPair(GAME_ACTOR* first);

struct ANIM_LANDING_PAIR_RESULT {
  const void* candidate;
  float score;
};
// 1 when a landing-pair candidate was found; nothing is started.
int32_t Anim_HasLandingPair(GAME_ACTOR* actor, GAME_ACTOR* other, ANIM_LANDING_PAIR_RESULT* result);
int32_t Anim_StartLandingCandidate(GAME_ACTOR* actor, int32_t landing_kind);
// 1 when the other was switched into the forced clip.
int32_t Anim_ForceUserIntoClip(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t entry_index);
void Anim_ResumeCoast(GAME_ACTOR* actor);
void Anim_ResumeCoastNow(GAME_ACTOR* actor);

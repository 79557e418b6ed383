// The small static records gameplay keeps beside the player records: the
// off-ball call of each team (a user's call for a team-mate, shown on the
// overlay), the recent-player mark, the court-side drink prop of the
// late-game celebration, the court effect slots, the handler candidate and
// the mascot switches; and at the end of the gameplay the release of every
// per-game state's model parts.
//
// A call is made by the rules code: a shown call through
// Player_StartOffBallCall, a silent one (state 2, no overlay) by writing the
// record directly. A record remembers the game state it was made in, so a
// record from another state can be recognised as stale. The home record is
// the one of the home TEAM_GAME_RECORD; any other team reference, null too,
// names the away record.
//
// The overlay, the presentation's court prop slots and the player models'
// side value lie above gameplay and come through PLAYER_SIDE_SERVICES; a
// null entry answers as a world without them (nothing shown or hidden, no
// prop slot active and nothing created, a side value of 0). The drink
// prop's package is the match cache's shared resource 0xD02656AC.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ACTOR_ATTACHMENT;
struct TEAM_GAME_RECORD;

// ------------------------------------------------- services above gameplay

struct PLAYER_SIDE_SERVICES {
  // Player models: with key 0, word index + 1 + 4 x column of the side's row.
  int32_t (*side_value)(int32_t side, int32_t key, int32_t column, int32_t index);
  // Overlay: the call panel of a side with the caller's and the target's
  // court slots; its hiding; both panels and the call block cleared.
  void (*show_off_ball_call)(int32_t home, int32_t caller_slot, int32_t target_slot);
  void (*hide_off_ball_call)(int32_t home);
  void (*clear_call_panels)();
  // Presentation: the court prop slots.
  void (*create_prop_slot)(int32_t slot);
  void (*remove_prop_slot)(int32_t slot);
  int32_t (*is_prop_slot_active)(int32_t slot);
};
// The table is copied; null restores the world without those layers.
void Player_SetSideServices(const PLAYER_SIDE_SERVICES* services);
const PLAYER_SIDE_SERVICES& Player_GetSideServices();

// ------------------------------------------------- off-ball calls

enum OFF_BALL_CALL_STATE : int32_t {
  OFF_BALL_CALL_NONE = 0,
  OFF_BALL_CALL_SHOWN = 1,
  OFF_BALL_CALL_SILENT = 2,
};

struct OFF_BALL_CALL_RECORD {
  GAME_ACTOR* caller;  // the holder of the ball when the call was made
  GAME_ACTOR* target;  // the called team-mate
  TEAM_GAME_RECORD* team;
  int32_t game_state_id;  // the game type's state at the call
  int32_t state;          // OFF_BALL_CALL_STATE
  int32_t side_value;     // the player models' side value at a shown call
  int32_t slot;           // the court slot called, 1..5
};
// The reset value: {null, null, null, 10, 0, 0, -1}.
constexpr int32_t OFF_BALL_CALL_RESET_STATE_ID = 10;

// The team's record (see the file comment).
OFF_BALL_CALL_RECORD* Player_GetOffBallCallRecord(const TEAM_GAME_RECORD* team);
void Player_StartOffBallCall(int32_t away, GAME_ACTOR* caller, GAME_ACTOR* target, TEAM_GAME_RECORD* team,
                             int32_t slot, OFF_BALL_CALL_RECORD* record);
int32_t Player_IsOffBallCallShown(const TEAM_GAME_RECORD* team);
int32_t Player_IsOffBallCallSilent(const TEAM_GAME_RECORD* team);
// The target while the call is shown, else null (a silent call has none).
GAME_ACTOR* Player_GetOffBallCallTarget(const TEAM_GAME_RECORD* team);
// The record to its reset value and its side's overlay call hidden.
void Player_ClearOffBallCall(OFF_BALL_CALL_RECORD* record);
void Player_ResetOffBallCall(const TEAM_GAME_RECORD* team);
// Only a shown call: both call panels cleared, then as the clear.
void Player_EndOffBallCall(const TEAM_GAME_RECORD* team);
// Game start: both records reset and the recent mark cleared, without the
// overlay (it has nothing shown yet).
void Player_ResetOffBallCalls();

// ------------------------------------------------- recent-player mark

struct RECENT_PLAYER_MARK {
  GAME_ACTOR* actor;
  float mark_time;  // game time of the mark
  int32_t is_set;
  int32_t value;
};
// Written by the team AI, the court evaluation and the sideline code.
RECENT_PLAYER_MARK* Player_GetRecentPlayerMark();
int32_t Player_GetRecentMarkValue();
void Player_ClearRecentMark();

// ------------------------------------------------- drink prop

constexpr uint32_t DRINK_PROP_RESOURCE_HASH = 0xD02656ACu;
constexpr int32_t DRINK_PROP_SLOT = 1;  // court prop slot and effect slot

struct DRINK_PROP_STATE {
  int32_t enabled;         // set by the game start; read by nothing here
  int32_t loaded;          // 1 once the load completed
  int32_t load_result;     // the completion's value (0 failed); 1 after a reset
  int32_t load_requested;  // 1 while the resource is requested and held
  TEAM_GAME_RECORD* team;  // the team that triggered the celebration
};
DRINK_PROP_STATE* Player_GetDrinkPropState();
// Game start: the reset value with `enabled` set, {1, 0, 1, 0, null}.
void Player_ResetDrinkPropState();
// The completion of the "drinkprop.iff" request.
void Player_OnDrinkPropLoaded(int32_t result);
// The celebration state's exit: the prop and its resource let go when they
// were requested; the team cleared in every case.
void Player_ReleaseDrinkProp();
// Gameplay end: the prop removed when its slot is active, the record reset
// to {0, 0, 1, 0, null}.
void Player_ResetDrinkProp();

// ------------------------------------------------- court effect slots

constexpr int32_t PLAYER_EFFECT_SLOTS = 4;

// Only the words read here; the effect events own the rest of the slot.
struct PLAYER_EFFECT_SLOT {
  GAME_ACTOR* actor;  // linked by the effect-on event
  float timer;
  int32_t off;        // 1 while the slot shows nothing
};
// The slot of that index; null outside 0..3.
PLAYER_EFFECT_SLOT* Player_GetEffectSlot(int32_t index);

// ------------------------------------------------- small switches

// The actor the handler-candidate update keeps each frame (null none).
GAME_ACTOR* Player_GetHandlerCandidate();
void Player_SetHandlerCandidate(GAME_ACTOR* actor);
// The word the mascot allocation reads at game start: none is allocated
// while it is non-zero.
void Player_SetMascotsSuppressed(int32_t value);
int32_t Player_GetMascotsSuppressed();
// Every mascot's skip bit (actor flag bit 0): cleared for a non-zero flag,
// set for 0 (team-mate searches skip actors with it).
void Player_SetMascotsActive(int32_t flag);
// The first attachment of kind 4 in the actor's list, or null.
ACTOR_ATTACHMENT* Player_FindKind4Attachment(const GAME_ACTOR* actor);

// ------------------------------------------------- end of the gameplay

// Every per-game state's model parts released in the order second, first,
// third and set to null, then the shared block freed from the main heap.
void Player_ReleaseModelParts();

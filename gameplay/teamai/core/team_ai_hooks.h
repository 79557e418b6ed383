// Event hooks that the rules and the presentation call on the team AI: a
// credited field goal, the free ball's bounds test, a dribble move, a
// team's channel word, the hashed overlay, the hashed callback record, and
// the per-user counts of the dribble moves.
//
// The calls into the shot code, the rules, the replay, the presentation,
// the overlays and the animation layer's contact reaction and play action
// (not written yet) are named entries of TEAMAI_HOOK_SEAMS; a null entry
// does what that module's empty world does: nothing is recorded, counted,
// captured, posted, shown or reacted to, no action starts, and no ball goes
// out of bounds. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

struct TEAMAI_HOOK_SEAMS {
  int32_t (*Rules_IsCreditSuppressed)();
  void (*Ball_ShotPlayerOperation)(GAME_ACTOR* actor, int32_t operation, int32_t value);
  void (*Rules_ScorerFollowUp)(GAME_ACTOR* actor);
  void (*Rules_HandleOutOfBounds)(GAME_BALL* ball, int32_t side);
  void (*Rules_RecordMove)(GAME_ACTOR* actor, int32_t code);
  void (*Rules_CountMove)(GAME_ACTOR* actor, int32_t move);
  void (*Replay_Capture)(GAME_ACTOR* actor, int32_t channel);
  void (*Presentation_PostCrossoverSingleMoveEvent)(GAME_ACTOR* actor, int32_t move, int32_t zero);
  // 1 with the value configured for the side's channel-52 set-up.
  int32_t (*GameMode_GetConfiguredChannelValue)(int32_t side, int32_t* value);
  void (*Rules_TeamSetUp)(TEAM_GAME_RECORD* team, int32_t value);
  void (*Player_TeamChannel)(TEAM_GAME_RECORD* team, int32_t value);
  // The overlay of a name hash and its settings; 0 when it was not shown.
  int32_t (*Overlay_Show)(uint32_t name_hash, void (*on_end)());
  void (*Overlay_SetField)(uint32_t name_hash, int32_t field, int32_t value);
  void (*Overlay_SetProperty)(uint32_t name_hash, int32_t property, uint32_t hash, float value);
  // The animation layer's general reaction to a contact of toucher on
  // touched.
  void (*Anim_ReactToContact)(GAME_ACTOR* touched, GAME_ACTOR* toucher, uint32_t flags);
  // The live-play action's two tries, with the caller's arguments: the
  // situation action (a switch or action request from the actor's
  // situation record) and the animation layer's play action; 1 when one
  // started.
  int32_t (*TeamAI_TrySituationAction)(GAME_ACTOR* actor, const int32_t arguments[6]);
  int32_t (*Anim_TryPlayAction)(GAME_ACTOR* actor, const int32_t arguments[6]);
  // The overlay's active element of a kind, its values, its visibility
  // query and its show.
  int32_t (*Overlay_IsElementActive)(int32_t kind);
  void (*Overlay_SetElementValues)(int32_t kind, float a, float b, float c);
  int32_t (*Overlay_IsElementVisible)(int32_t kind);
  void (*Overlay_ShowActiveElement)(int32_t kind);
};
// Copied; null restores the empty world.
void TeamAI_SetHookSeams(const TEAMAI_HOOK_SEAMS* seams);
const TEAMAI_HOOK_SEAMS& TeamAI_GetHookSeams();

// A field goal or three-pointer recorded for A (null: none).
void TeamAI_OnFieldGoalCredited(GAME_ACTOR* actor);
// Half extents of the court and the end-line band the free ball is tested in.
constexpr float TEAMAI_COURT_HALF_WIDTH = 762.0f;
constexpr float TEAMAI_COURT_HALF_LENGTH = 1432.56f;
constexpr float TEAMAI_BASELINE_BAND = 1315.466f;
// In live play only: a ball outside the court, or inside it with the flag
// set, beyond the end-line band (|z| > 1315.466) and held (state 1) goes to
// the rules' out-of-bounds handler with side -1 (z < 0) or +1. A ball on
// a line counts as inside.
void TeamAI_CheckFreeBallBounds(GAME_BALL* ball, int32_t flag);
// An on-court player's dribble move 0..16: the rules' move record and
// count, the presentation's move event, the replay captures, the user's
// count of the move (a local user in live play) and the move tracker.
void TeamAI_OnDribbleMove(GAME_ACTOR* actor, int32_t move);
constexpr int32_t TEAMAI_DRIBBLE_MOVES = 17;
constexpr int32_t TEAMAI_USER_SLOTS = 10;
// The 16-bit count of a move for a user slot; 0 outside the tables.
int32_t TeamAI_GetUserMoveCount(int32_t user_slot, int32_t move);
// Game start: the counts and the overlay-shown flag start over.
void TeamAI_ResetHookState();
// Channel 52: the team's set-up with its configured value (when its
// configuration word is set) or the given one; channel 51: the team's
// other channel; any other channel does nothing.
void TeamAI_HandleTeamChannel(TEAM_GAME_RECORD* team, int32_t channel, int32_t value);
// The contact callback that passes a touching pair to the animation
// layer's reaction with no flags; 0.
int32_t TeamAI_ReactToContactPlain(GAME_ACTOR* touched, GAME_ACTOR* toucher);
// 0 unless the fourth argument (d) is set and play is live; then 1 when
// the situation action started something, else the play action's answer.
int32_t TeamAI_TryLivePlayAction(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f);
// While the overlay's element 7 is active: with the flag its values
// become a, b and c and, when it is not visible, it is shown.
constexpr int32_t TEAMAI_SHOT_OVERLAY_ELEMENT = 7;
void TeamAI_UpdateShotOverlay(float a, float b, int32_t flag, float c);
// Shows the overlay 0xe9e62a24 with its end callback, fields and
// properties; the overlay-shown flag is then set and its timer zeroed.
void TeamAI_ShowHashedOverlay();
int32_t TeamAI_IsHashedOverlayShown();
float TeamAI_GetHashedOverlayTimer();

// The registration record of the hashed callback.
constexpr uint32_t TEAMAI_CALLBACK_HASH = 0x9BB3A52Eu;
struct TEAMAI_CALLBACK_RECORD {
  void (*callback)(int32_t a, int32_t b);
  int32_t arguments[2];
};
struct TEAMAI_HASHED_CALLBACK {
  uint32_t name_hash;
  int32_t zero;
  TEAMAI_CALLBACK_RECORD record;
};
void TeamAI_InitHashedCallback(TEAMAI_HASHED_CALLBACK* entry, void (*callback)(int32_t a, int32_t b));
void TeamAI_SetHashedCallbackArg(TEAMAI_HASHED_CALLBACK* entry, int32_t a, int32_t b);

// The substitution panel: after a stoppage with substitutions, one row per
// change of the team whose lineup changed last (both on equal times), at
// most five rows a page (home, then away, with more than five). The rule
// system's native shows it; the match update runs its timeline; any user
// may skip it after 2 s. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr uint32_t SUBSTITUTION_PANEL_ELEMENT = 0x87C5DC5Bu;
constexpr int32_t SUBSTITUTION_ROWS_PER_PAGE = 5;
constexpr int32_t SUBSTITUTION_MAX_PAIRS = 10;
constexpr int32_t SUBSTITUTION_TRACKS = 9;
constexpr float SUBSTITUTION_STAGGER = 0.16666667f;
constexpr float SUBSTITUTION_SKIP_AFTER = 2.0f;
constexpr uint32_t SUBSTITUTION_OPEN_SOUND = 0x9AA4B5F7u;

enum SUBSTITUTION_TRACK : int32_t {
  SUB_TRACK_HEADER = 0,
  SUB_TRACK_FIRST_BAR = 1,
  SUB_TRACK_SECOND_BAR = 2,
  SUB_TRACK_TITLE = 3,
  SUB_TRACK_ROW0 = 4,  // rows 0..4 are tracks 4..8
};
extern const uint32_t SUBSTITUTION_TRACK_NODES[SUBSTITUTION_TRACKS];
// The animations the tracks play besides "Show" and "Hide".
constexpr int32_t SUBSTITUTION_TRACK_ANIMATION_COUNT = 10;
extern const uint32_t SUBSTITUTION_TRACK_ANIMATIONS[SUBSTITUTION_TRACK_ANIMATION_COUNT];
// Row i's incoming and outgoing player parameters.
extern const uint32_t SUBSTITUTION_ROW_PLAYERS[SUBSTITUTION_ROWS_PER_PAGE][2];
extern const uint32_t SUBSTITUTION_POSITION_LABELS[SUBSTITUTION_ROWS_PER_PAGE];

struct SUBSTITUTION_PAIR {
  int32_t side;      // 0 home, 1 away
  int32_t position;  // 0..4
  PLAYERDATA* incoming;
  PLAYERDATA* outgoing;
};

// One track of the panel's scene: a short list of steps, each after its
// delay; an animation plays for the scene's length of it, a bar value
// runs to its target.
struct SUBSTITUTION_TRACK_STEP {
  int32_t kind;  // 1 play, 2 run the value, 3 set the value, 4 swap in the second page's players
  float delay;
  uint32_t animation;
  float target;
  float speed;
};
constexpr int32_t SUBSTITUTION_TRACK_STEPS = 4;
struct SUBSTITUTION_TRACK_STATE {
  float value;
  int32_t count;
  int32_t current;
  float time;
  int32_t started;  // the current step's action was taken
  float length;     // the current animation's length
  SUBSTITUTION_TRACK_STEP steps[SUBSTITUTION_TRACK_STEPS];
};

// What the panel asks of the scene: the length of a named animation of a
// node (0 when the scene has none) and the play itself (empty: the UI
// runtime's event to the node's elements).
struct SUBSTITUTION_PANEL_SCENE {
  float (*Overlay_GetSceneAnimationLength)(uint32_t node, uint32_t animation) = nullptr;
  void (*Overlay_PlaySceneAnimation)(uint32_t node, uint32_t animation) = nullptr;
};
SUBSTITUTION_PANEL_SCENE& Overlay_GetSubstitutionPanelScene();

// Pairs one team's change: earlier and current players at positions 0..4.
// Appends to out (at most max) and returns the number added.
int32_t Overlay_PairSubstitutions(int32_t side, PLAYERDATA* const earlier[5], PLAYERDATA* const current[5],
                                  SUBSTITUTION_PAIR* out, int32_t max);
// From the lineup snapshots; the number of rows.
int32_t Overlay_ComputeSubstitutions();
// Rows of page 0 or 1.
int32_t Overlay_CountSubstitutionRows(int32_t page);

void Overlay_StartSubstitutionPanel();
void Overlay_EndSubstitutionPanel();
// The rule system's native.
int32_t Overlay_ShowSubstitutions();
void Overlay_UpdateSubstitutionPanel(float dt);
void Overlay_SetSubstitutionPhase(int32_t phase);
int32_t Overlay_IsSubstitutionPanelUp();
int32_t Overlay_GetSubstitutionPhase();
int32_t Overlay_IsSubstitutionPanelStarted();
const SUBSTITUTION_PAIR* Overlay_GetSubstitutionPair(int32_t index);
int32_t Overlay_GetSubstitutionRowCounts(int32_t* home, int32_t* away);
const SUBSTITUTION_TRACK_STATE* Overlay_GetSubstitutionTrack(int32_t track);
// Bar lengths by rows (the first bar 0 for no rows).
float Overlay_GetSubstitutionFirstBarLength(int32_t rows);
float Overlay_GetSubstitutionSecondBarLength(int32_t rows);

// Element-binding callbacks: the node's result word all ones or 0.
int32_t Overlay_IsSubstitutionPanelUnpaged();
int32_t Overlay_IsSubstitutionRowShown(int32_t row);
// The position label text of the row's pair on the page shown; 0 for none.
uint32_t Overlay_GetSubstitutionRowLabel(int32_t row);

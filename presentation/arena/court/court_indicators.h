// Floor markers at the players' feet: the ring marks an offensive player
// for a user (a team-mate of the user's player has him as a pass option,
// kind 0, or he stands in a user defender's zone, kind 1), drawn in the
// paired player's colour, turned toward him, with up to three chevrons by
// the distance between them; the arrow sits at a user defender's feet,
// turned by the direction to his zone's centre. The rings fade in and out
// through the ring model's own animation, a small state machine for each
// kind and player. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GFX_SCENE_INSTANCE;

constexpr uint32_t ARENA_RING_MODEL = 0xb34b17f6u;
constexpr uint32_t ARENA_ARROW_MODEL = 0x21d5379cu;
constexpr uint32_t ARENA_INDICATOR_CONTEXT = 0x3df16510u;
constexpr uint32_t ARENA_INDICATOR_COLOUR_PARAMETER = 0x9015351fu;
constexpr uint32_t ARENA_ARROW_ALPHA_PARAMETER = 0xd45246a1u;
extern const uint32_t ARENA_RING_CHEVRONS[3];
extern const uint32_t ARENA_ARROW_CHEVRONS[3];
extern const uint8_t ARENA_INDICATOR_STATE_TABLE[18];
constexpr float ARENA_INDICATOR_FAR = 457.2f;   // 15 ft
constexpr float ARENA_INDICATOR_NEAR = 228.6f;  // 7.5 ft

// What the rings read of the game; empty entries answer none, 0 or -1.
struct ARENA_INDICATOR_SERVICES {
  // Court slot 1..5 of team 0 (first) or 1.
  GAME_ACTOR* (*player_by_slot)(int32_t team, int32_t slot) = nullptr;
  int32_t (*is_hidden)(const GAME_ACTOR* player) = nullptr;
  // 1 while the player's team attacks (offence) or defends (defence).
  int32_t (*is_offence)(const GAME_ACTOR* player) = nullptr;
  int32_t (*is_defence)(const GAME_ACTOR* player) = nullptr;
  // The court evaluation's play-stopped answer for the player's team.
  int32_t (*CourtEval_IsPlayStopped)(const GAME_ACTOR* player) = nullptr;
  // The team's players in list order: the first, then the next.
  GAME_ACTOR* (*first_team_mate)(const GAME_ACTOR* player) = nullptr;
  GAME_ACTOR* (*next_team_mate)(const GAME_ACTOR* player) = nullptr;
  GAME_ACTOR* (*first_opponent)(const GAME_ACTOR* player) = nullptr;
  // The rules' two pass options of a player: 1 with them.
  int32_t (*Rules_GetPassValues)(const GAME_ACTOR* player, float values[2], GAME_ACTOR* players[2], float extras[2]) = nullptr;
  int32_t (*controller_id)(const GAME_ACTOR* player) = nullptr;  // -1 none
  // Bit 17 of the third word of the player's controller record.
  int32_t (*controller_paused)(const GAME_ACTOR* player) = nullptr;
  int32_t (*is_controller_slot_free)(int32_t id) = nullptr;
  int32_t (*GameMode_GetControllerUser)(int32_t id) = nullptr;
  uint32_t (*Presentation_GetPlayerColour)(const GAME_ACTOR* player) = nullptr;  // ARGB
  // The defender's zone from his matchup record: 1 with its centre, extents
  // and size, scaled; and the record's mirror flag.
  int32_t (*zone)(const GAME_ACTOR* defender, float centre[4], float extents[4], int32_t* size) = nullptr;
  int32_t (*zone_mirrored)(const GAME_ACTOR* defender) = nullptr;
  void (*position)(const GAME_ACTOR* player, float out[4]) = nullptr;
  // The midpoint of the two foot bones.
  void (*feet)(const GAME_ACTOR* player, float out[4]) = nullptr;
  float (*distance_to_assignment)(const GAME_ACTOR* player) = nullptr;
  int32_t (*vector_to_angle)(const float v[4]) = nullptr;
  // The draw's gates.
  int32_t (*game_type_state)() = nullptr;
  int32_t (*drill_actor_on_defence)() = nullptr;
  int32_t (*play_type)() = nullptr;
  int32_t (*multianim_state_word)() = nullptr;
  int32_t (*match_updating)() = nullptr;
  int32_t (*shared_word)() = nullptr;
  int32_t (*local_variant2)() = nullptr;
};
void Arena_SetIndicatorServices(const ARENA_INDICATOR_SERVICES* services);
const ARENA_INDICATOR_SERVICES& Arena_GetIndicatorServices();

struct ARENA_INDICATOR_ENTRY {
  int32_t state;  // 0 off, 1 fading in, 2 shown, 3 fading out
  GAME_ACTOR* paired;
  uint32_t colour;
  float x, c;
  float time;
};

struct ARENA_INDICATOR_STATE {
  GFX_SCENE_INSTANCE* ring;
  GFX_SCENE_INSTANCE* arrow;
  float start, end, middle;
  ARENA_INDICATOR_ENTRY entries[2][10];
  // The last draw's markers, for the frame's read-back.
  int32_t rings_drawn, arrows_drawn;
  int32_t last_band;
};
const ARENA_INDICATOR_STATE& Arena_GetIndicatorState();

void Arena_InitCourtIndicators();
// The set-up over given models (the finder's work done).
void Arena_SetUpCourtIndicators(GFX_SCENE_INSTANCE* ring, GFX_SCENE_INSTANCE* arrow);
void Arena_ClearCourtIndicators();
void Arena_UpdateCourtIndicators(float dt);
void Arena_DrawCourtIndicators();
GAME_ACTOR* Arena_GetIndicatorPlayer(int32_t slot);
int32_t Arena_IsUserControlled(const GAME_ACTOR* player);
int32_t Arena_GetIndicatorPose(int32_t slot, float position[4], float scale[4]);
int32_t Arena_FindPassTarget(GAME_ACTOR* player, uint32_t* colour, GAME_ACTOR** paired, float* x, float* c);
int32_t Arena_FindZoneOpponent(GAME_ACTOR* player, uint32_t* colour, GAME_ACTOR** paired, float* x, float* c);
int32_t Arena_GetZoneEllipse(float centre[4], float extents[4], const GAME_ACTOR* defender);
// 0 beyond 15 ft, 1 beyond 7.5 ft, 2 beyond 0, else 3.
int32_t Arena_GetIndicatorBand(float distance);
// The ring's alpha: the first curve when c > 0, else the second.
float Arena_PickIndicatorCurve(float x, float c);
// 1 when the draw's gates let the markers show.
int32_t Arena_AreCourtIndicatorsShown();
void Arena_DrawIndicatorRing(GFX_SCENE_INSTANCE* model, const float position[4], int32_t angle, const float scale[4],
                             uint32_t colour, int32_t band, float time, float x, float c);
void Arena_DrawIndicatorArrow(GFX_SCENE_INSTANCE* model, const float position[4], int32_t angle, uint32_t colour,
                              int32_t band, float alpha_scale);

// The pieces of the alley-oop choice that judge the receiver and the lob:
// the size class, the dunk and layup skill masks, the drive test, the
// receiver's range, the lob's feasibility and its adjusted time, and the
// weighted draw a table scan makes over the records that fit. Main thread
// only.
#pragma once
#include <cstdint>

struct ALLEYOOP_FINISH;
struct GAME_ACTOR;

constexpr float ALLEYOOP_RELEASE_DELAY = 0.35f;      // s into the pass
constexpr float ALLEYOOP_RELEASE_HEIGHT = 192.024f;  // cm
constexpr float ALLEYOOP_MIN_APEX = 243.84f;
constexpr float ALLEYOOP_MAX_APEX = 417.576f;
constexpr float ALLEYOOP_MAX_FLOOR_SPEED = 1219.2f;  // cm/s
constexpr float ALLEYOOP_STANDING_SPEED = 243.84f;

// 0x20 big, 0x10 medium, 0x8 small.
uint32_t TeamAI_GetAlleyOopSizeClass(const GAME_ACTOR* receiver);
// 0, 1, 3 or 7.
uint32_t TeamAI_GetDunkSkillMask(GAME_ACTOR* receiver);
uint32_t TeamAI_GetLayupSkillMask(GAME_ACTOR* receiver);
int32_t TeamAI_IsDrivingToBasket(const GAME_ACTOR* actor);
// lob_catch: 1 for the lob-catch chooser.
int32_t TeamAI_IsOopReceiverInRange(const GAME_ACTOR* receiver, int32_t lob_catch);
// The apex (cm) of a lob released at 192.024 cm reaching height h after flight time d.
float TeamAI_GetLobApex(float flight, float height);
int32_t TeamAI_IsLobFeasible(float time, float catch_height, float pass_distance);
float TeamAI_AdjustLobTime(float time, float catch_height, float pass_distance);

// The running result of a table scan.
struct ALLEYOOP_PICK {
  const ALLEYOOP_FINISH* record;
  const void* approach_turn;
  float total_weight;
  int32_t mirrored;
  float catch_height;
  float time_to_catch;
  float delay;
  float start_offset;
};
// One fitting record's draw: the weight joins the total and the record
// wins with chance weight / total (a first fitting record always wins).
int32_t TeamAI_DrawAlleyOopPick(ALLEYOOP_PICK* pick, float weight);

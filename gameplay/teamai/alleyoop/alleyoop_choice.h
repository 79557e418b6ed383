// The alley-oop choice: whether a pass can become an alley-oop or a lob
// the receiver catches in the air, and with which finish. It judges the
// receiver (size class, dunk and layup skill masks, drive test, range) and
// the lob (feasibility, adjusted time), scans the finish tables with a
// weighted draw over the records that fit, plans the receiver's jump and
// takeoff, and fills the one global ALLEYOOP_STATE the receiver states play
// out.
//
// The named-script preview and the lob trajectory belong to the rules and
// the ball (not reached from team AI): named entries in a seam table. Unset,
// the finish keeps its start heading at the catch and no trajectory is
// planned. Main thread only.
#pragma once
#include <cstdint>

struct ALLEYOOP_FINISH;
struct ANIM_CLIP;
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

// Built per call by TeamAI_BuildAlleyOopContext.
struct ALLEYOOP_CONTEXT {
  float basket[4];
  float passer_point[4];
  float receiver_point[4];
  float attack_direction;
  float scale;
  float basket_distance;
  float layup_weight;
  float dunk_weight;
  int32_t basket_heading;
  int32_t facing;
  uint32_t dunk_skill_mask;
  uint32_t layup_skill_mask;
  uint32_t flag_mask;
  uint32_t required_flags;
  void* ball;
};

// The ball path the ball plans for a lob (opaque here).
struct ALLEYOOP_TRAJECTORY {
  float words[16];
};

struct ALLEYOOP_STATE {
  float start_point[4];
  float second_point[4];
  float catch_point[4];
  float first_hand_point[4];
  float second_hand_point[4];
  const ALLEYOOP_FINISH* record;
  const ANIM_CLIP* finish_animation;
  const ANIM_CLIP* approach_turn;
  float catch_time;
  float release_time;
  float start_offset;
  float delay;
  float basket_offset_x, basket_offset_z;
  int32_t finish_heading;
  GAME_ACTOR* passer;
  GAME_ACTOR* receiver;
  void* ball;
  int32_t selection_frame;
  float busy_until;
  int32_t lob_catch;
  int32_t strict_lob;
  int32_t self_lob;
  int32_t pass_pending;
  int32_t first_hand_catch, second_hand_catch;
  int32_t cleared;
  int32_t trajectory_ready;
  ALLEYOOP_TRAJECTORY trajectory;
};
ALLEYOOP_STATE* TeamAI_GetAlleyOopState();
void TeamAI_ClearAlleyOopState();

// What the named-script preview of the finish is given.
struct ALLEYOOP_PREVIEW {
  const ANIM_CLIP* animation;
  float start_offset;
  float basket_offset[2];
  float extra_rise;
  int32_t heading;
  float start[4];
};
struct ALLEYOOP_SEAMS {
  // 1 with the finish's heading at the catch after seconds of the script.
  int32_t (*Rules_PreviewNamedScript)(GAME_ACTOR* actor, int32_t script, float seconds,
                                      const ALLEYOOP_PREVIEW* preview, int32_t* heading);
  int32_t (*Ball_PlanLobTrajectory)(void* ball, const float catch_point[4], float seconds,
                                    ALLEYOOP_TRAJECTORY* out);
};
// Copied; null restores the empty world.
void TeamAI_SetAlleyOopSeams(const ALLEYOOP_SEAMS* seams);
const ALLEYOOP_SEAMS& TeamAI_GetAlleyOopSeams();

// (x, z) turned by the 16-bit angle a: its heading grows by a.
void TeamAI_TurnVector(float x, float z, int32_t a, float* out_x, float* out_z);

// passer may be null: the receiver's own position stands in and the ball is
// none (an assignment names players), so a caller without a passer names
// the ball itself (a self lob's thrown ball).
void TeamAI_BuildAlleyOopContext(GAME_ACTOR* receiver, ALLEYOOP_CONTEXT* out, GAME_ACTOR* passer);

// The jump a record asks of the receiver.
struct ALLEYOOP_JUMP {
  float start_offset;  // s into the finish
  float to_catch;      // animation time from the start offset to the catch
  float delay;         // s before the finish starts
  float catch_height;  // cm
};
ALLEYOOP_JUMP TeamAI_PlanAlleyOopJump(const ALLEYOOP_FINISH* record, const ALLEYOOP_CONTEXT* context,
                                      const ANIM_CLIP* approach_turn, float pass_distance);
// 1 when the record won the draw and became the pick (its fields written).
int32_t TeamAI_TestAlleyOopFinish(const ALLEYOOP_FINISH* record, ALLEYOOP_PICK* pick, const ANIM_CLIP* approach_turn,
                                  const ALLEYOOP_CONTEXT* context);
int32_t TeamAI_TestLobFinish(const ALLEYOOP_FINISH* record, ALLEYOOP_PICK* pick, const ANIM_CLIP* approach_turn,
                             const ALLEYOOP_CONTEXT* context);
// Over the first count records of the table (an ALLEYOOP_TABLE_ID) and
// their mirrors; records TeamAI_IsAlleyOopUsable refuses are skipped.
int32_t TeamAI_ScanAlleyOopTable(int32_t count, ALLEYOOP_PICK* pick, const ALLEYOOP_CONTEXT* context, int32_t table);
int32_t TeamAI_ScanLobTable(int32_t count, ALLEYOOP_PICK* pick, const ALLEYOOP_CONTEXT* context, int32_t table);

// The start point (height 0) and heading of the finish begun start_offset s in.
void TeamAI_GetAlleyOopStart(const ALLEYOOP_CONTEXT* context, const ALLEYOOP_FINISH* record, float start_offset,
                             float start[4], int32_t* heading);
// The part of point - start across the line from start to the basket,
// shortened by pull (not past the line), as an offset to add to point.
void TeamAI_PullTowardPoint(const float start[4], const float point[4], const float basket[4], float pull,
                            float out[4]);
// The catch point; record is the (mirrored) chosen record.
void TeamAI_PlanAlleyOopTakeoff(GAME_ACTOR* receiver, const ALLEYOOP_CONTEXT* context, const ALLEYOOP_PICK* pick,
                                const ALLEYOOP_FINISH* record, const float start[4], int32_t heading,
                                float catch_point[4]);

// 1 with ALLEYOOP_STATE filled, or 0 with it untouched.
int32_t TeamAI_ChooseAlleyOop(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t trailing_pass);
int32_t TeamAI_ChooseLobCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t strict, int32_t plan_trajectory);
int32_t TeamAI_PickRandomLob(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t plan_trajectory);

// The dunk contest's button prompts: the line sequence sends seven prompts
// flying toward a hit point at the take-off spot, each to be pressed inside
// a 60.96 cm window; the stack sequence, in slow motion above the dunker,
// asks its prompts one after the other, and its total penalty decides the
// dunk (made below 1.0). A computer contestant answers by chance (0.9 on
// the line, 0.5 on the stack), drawn once for each prompt: a prompt it
// does not answer flies through or stays unanswered, so its dunks can be
// missed and a contest between computers is decided by play. Buttons are bits of the synchronised input
// words: the faces 0x4, 0x8, 0x10, 0x20 and the shoulders 0x100, 0x200.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// What the prompts ask of the online input, the court drawing and the
// slow motion; a null entry reads no buttons or does nothing.
struct DC_PROMPT_SERVICES {
  uint32_t (*Online_GetInputPressed)(int32_t slot);  // pressed this frame
  uint32_t (*Online_GetInputWord7)(int32_t slot);
  void (*CourtEval_DrawButtonIcon)(const float position[4], int32_t icon, float size, int32_t label, int32_t side,
                                   int32_t dimmed);
  void (*CourtEval_DrawWorldRing)(const float position[4], uint32_t colour, float radius, int32_t pitch, int32_t yaw,
                                  int32_t roll);
  void (*Player_StartSlowMotion)(float scale, float duration, float ease_in, float ease_out);
  void (*Player_StopSlowMotion)();
};
// The table is copied; null restores the world without them.
void GameType_SetPromptServices(const DC_PROMPT_SERVICES* services);
const DC_PROMPT_SERVICES& GameType_GetPromptServices();

constexpr uint32_t DC_BLACK = 0xff000000u;
constexpr float DC_WINDOW = 60.96f;
constexpr int32_t DC_RUMBLE = 9;

// The colour and icon of a button (black and 0 for another).
uint32_t GameType_GetButtonColour(uint32_t button);
int32_t GameType_GetButtonIcon(uint32_t button);

struct DC_COMMAND {
  virtual ~DC_COMMAND() = default;
  virtual int32_t SetButtons(uint32_t primary, uint32_t secondary, int32_t allow_two);
  virtual int32_t RollTwoButton(int32_t allowed);
  virtual void Draw() {}
  virtual void Update(float) {}
  virtual int32_t IsResolved() { return 0; }
  virtual float GetPenalty() { return 0.0f; }
  virtual int32_t IsSuccess() { return 0; }
  virtual void Move(float) {}
  virtual int32_t HasPassedWindow() { return 0; }

  // The buttons the prompt asks for: the primary, with the secondary when
  // it is a two-button prompt.
  uint32_t Required() const { return two_button ? primary | secondary : primary; }

  int32_t two_button = 0;
  uint32_t primary = 0;
  uint32_t primary_colour = DC_BLACK;
  int32_t primary_icon = 0;
  uint32_t secondary = 0;
  uint32_t secondary_colour = DC_BLACK;
  int32_t secondary_icon = 0;
  float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  int32_t current = 0;
  GAME_ACTOR* actor = nullptr;
  int32_t order = 0;
  DC_COMMAND* next = nullptr;
};

struct DC_COMMAND_3D_STACK : DC_COMMAND {
  void Draw() override;
  void Update(float frame_time) override;
  int32_t IsResolved() override { return matched; }
  float GetPenalty() override { return penalty; }
  int32_t IsSuccess() override { return first_success; }
  virtual void SetPosition(const float at[4]);

  int32_t matched = 0;
  int32_t first_success = 0;
  int32_t answered = 0;
  float penalty = 1.0f;
  int32_t computer_answers = -1;  // a computer's draw for this prompt (-1: not drawn yet)
};

struct DC_COMMAND_3D_LINE : DC_COMMAND {
  void Draw() override;
  void Update(float frame_time) override;
  int32_t IsResolved() override { return resolved; }
  int32_t IsSuccess() override { return hit; }
  void Move(float frame_time) override;
  int32_t HasPassedWindow() override;
  // Puts the prompt (spacing +- jitter) beyond the start along the
  // direction; returns that position.
  virtual const float* Place(const float target[4], const float velocity[4], const float start[4], GAME_ACTOR* actor,
                             float spacing, float rise, float jitter, const float direction[4]);
  virtual int32_t IsReported() { return reported; }

  float DistanceToHit() const;

  float rise = 0.0f;
  float snap[4] = {};
  float velocity[4] = {};
  float direction[4] = {};
  float hit_point[4] = {};
  int32_t entered = 0;
  int32_t resolved = 0;
  int32_t hit = 0;
  int32_t reported = 0;
  int32_t computer_answers = -1;  // drawn on the prompt's first frame in its window
};

struct DC_SEQUENCE {
  virtual ~DC_SEQUENCE() = default;
  virtual void Init(int32_t two_button_flag, GAME_ACTOR* actor);
  virtual void Generate(int32_t two_button_flag, GAME_ACTOR* actor);
  virtual void Update(float) {}
  virtual int32_t Draw();
  virtual void Finish();
  virtual float GetTotalPenalty();
  virtual int32_t CountFailed();
  virtual DC_COMMAND* First();
  virtual DC_COMMAND* Next();
  virtual DC_COMMAND* PeekNext();

  int32_t two_button_limit = 3;
  int32_t two_button_flag = 0;
  int32_t active = 0;
  int32_t finished = 0;
  GAME_ACTOR* actor = nullptr;
  DC_COMMAND* head = nullptr;
  DC_COMMAND* cursor = nullptr;
};

constexpr int32_t DC_STACK_RECORDS = 10;
constexpr int32_t DC_STACK_MAX = 9;
constexpr int32_t DC_LINE_RECORDS = 20;
constexpr int32_t DC_LINE_PROMPTS = 7;

struct DC_SEQUENCE_3D_STACK : DC_SEQUENCE {
  void Update(float frame_time) override;
  // Count clamped to 1..9; the prompts stand above the actor.
  virtual void Setup(int32_t two_button_flag, int32_t count, GAME_ACTOR* actor);

  DC_COMMAND_3D_STACK records[DC_STACK_RECORDS];
  DC_COMMAND* current_prompt = nullptr;
  int32_t count = 0;
};

struct LinePromptParams {
  float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float direction[4] = {};
  float rise = 10.0f;
  float spacing = 140.0f;
  float jitter = 60.0f;
  float first_offset = 300.0f;
  float velocity[4] = {};
  float speed = 304.8f;
};

struct DC_SEQUENCE_3D_LINE : DC_SEQUENCE {
  explicit DC_SEQUENCE_3D_LINE(LinePromptParams* params);
  void Update(float frame_time) override;
  int32_t Draw() override;
  virtual void Setup(int32_t two_button_flag, GAME_ACTOR* actor);

  DC_COMMAND_3D_LINE records[DC_LINE_RECORDS];
  int32_t count = DC_LINE_PROMPTS;
  float hit_point[4] = {};
  float direction[4] = {};
  LinePromptParams* params;
};

// The contest's two sequences and the line's parameter record.
DC_SEQUENCE_3D_STACK* GameType_GetStackSequence();
DC_SEQUENCE_3D_LINE* GameType_GetLineSequence();
LinePromptParams* GameType_GetLinePromptParams();
// Fills the parameter record: origin, the normalised direction, rise
// 15.24, and the speed by the level (below 1: 304.8; else the line's
// failed prompts, at most 3, pick {304.8, 426.72, 487.68, 609.6}).
void GameType_FillLinePromptParams(const float origin[4], const float direction[4], int32_t level);
// The parameter record filled, then the line sequence set up.
void GameType_SetupDunkPromptLine(int32_t two_button_flag, GAME_ACTOR* actor, const float origin[4],
                                  const float direction[4], int32_t level);
// The stack sequence set up for the dunker (one prompt per failed line
// prompt, at least one) and the slow motion started (1/6 for 3 s).
void GameType_SetupDunkPromptStack(GAME_ACTOR* dunker);
// The stack's total penalty: the dunk is made below 1.0.
float GameType_GetStackPenalty();
int32_t GameType_CountMissedLinePrompts();
// Per frame: the line sequence's update, then the stack's.
void GameType_UpdateContestPrompts(float frame_time);

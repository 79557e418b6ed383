// The controller manager: the one object through which the game asks about
// the eight engine ports as whole controller states. It answers nothing
// itself; every query goes to a ring of filters, the filter inserted last
// asked first, each forwarding what it does not override to the filter
// inside it. The innermost filter, the chain's head, answers from the
// engine ports (engine/input/controller.h). BOT_FILTER plays a timed
// script of button and stick steps over the real input; it is transparent
// while its script is inactive, and only tests give it a script.
//
// The manager's only reader is the online input layer, which files the
// ports' states into its ten controller slots once per frame.
//
// Value 12 (the cursor's x, a fraction of the whole display width) is
// re-expressed as a fraction of the centred 4:3 region of the display; the
// display size comes through CONTROLLERMANAGER_SERVICES (without it, or
// with a zero width or height, the value passes unchanged).
//
// Main thread only; nothing is locked.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

constexpr uint32_t CONTROLLER_FILTER_ID_KZCONTROLLER = 0x071c4b51u;
constexpr uint32_t CONTROLLER_FILTER_ID_BOT = 0x395242f1u;
constexpr int32_t CONTROLLER_STATE_AXES = 17;
constexpr int32_t CONTROLLER_STATE_POINTER_X = 12;

struct CONTROLLER_STATE {
  int32_t device_kind;  // 0: no device
  uint32_t held;
  uint32_t pressed;
  uint32_t released;
  uint32_t latched;
  float axes[CONTROLLER_STATE_AXES];
};
static_assert(sizeof(CONTROLLER_STATE) == 88, "controller state");

// A filter in no chain has both links pointing at itself. The base class
// forwards every query to its inner link.
class CONTROLLERMANAGER_FILTER {
 public:
  explicit CONTROLLERMANAGER_FILTER(uint32_t filter_id);
  CONTROLLERMANAGER_FILTER(const CONTROLLERMANAGER_FILTER&) = delete;
  CONTROLLERMANAGER_FILTER& operator=(const CONTROLLERMANAGER_FILTER&) = delete;
  // Unlinks the filter from its ring (static filters leave this way at exit).
  virtual ~CONTROLLERMANAGER_FILTER();                                       // 0
  virtual void ReadState(int32_t port, CONTROLLER_STATE* state);             // 1
  virtual int32_t GetDeviceKind(int32_t port);                               // 2
  virtual uint32_t GetButtons(int32_t port);                                 // 3
  virtual uint32_t GetPressed(int32_t port);                                 // 4
  virtual uint32_t GetReleased(int32_t port);                                // 5
  virtual uint32_t GetLatched(int32_t port);                                 // 6
  virtual void ClearPressed(int32_t port, uint32_t mask);                    // 7
  virtual void ClearReleased(int32_t port, uint32_t mask);                   // 8
  virtual void ConsumeLatched(int32_t port, uint32_t mask);                  // 9
  virtual float GetAxis(int32_t port, int32_t index);                        // 10
  virtual void CopyAxisThreshold(int32_t port, int32_t axis, float value);   // 11
  virtual void SetAxisThreshold(int32_t port, int32_t axis, float value);    // 12
  virtual int32_t HasInput(int32_t port, int32_t input);                     // 13
  virtual int32_t HasAxis(int32_t port, int32_t axis);                       // 14
  virtual void SetRepeatTimes(int32_t port, float delay, float interval);    // 15

  // Takes the filter out of its ring; both links point at itself again.
  void Unlink();
  int32_t IsLinked() const { return outer != this || inner != this; }

  uint32_t id;
  CONTROLLERMANAGER_FILTER* outer;  // the filter that forwards into this one
  CONTROLLERMANAGER_FILTER* inner;  // the filter this one forwards to
};

// The chain's head: answers from the engine ports.
class CONTROLLERMANAGER_FILTER_KZCONTROLLER final : public CONTROLLERMANAGER_FILTER {
 public:
  CONTROLLERMANAGER_FILTER_KZCONTROLLER() : CONTROLLERMANAGER_FILTER(CONTROLLER_FILTER_ID_KZCONTROLLER) {}
  void ReadState(int32_t port, CONTROLLER_STATE* state) override;
  int32_t GetDeviceKind(int32_t port) override;
  uint32_t GetButtons(int32_t port) override;
  uint32_t GetPressed(int32_t port) override;
  uint32_t GetReleased(int32_t port) override;
  uint32_t GetLatched(int32_t port) override;
  void ClearPressed(int32_t port, uint32_t mask) override;
  void ClearReleased(int32_t port, uint32_t mask) override;
  void ConsumeLatched(int32_t port, uint32_t mask) override;
  float GetAxis(int32_t port, int32_t index) override;
  void CopyAxisThreshold(int32_t port, int32_t axis, float value) override;
  void SetAxisThreshold(int32_t port, int32_t axis, float value) override;
  int32_t HasInput(int32_t port, int32_t input) override;
  int32_t HasAxis(int32_t port, int32_t axis) override;
  void SetRepeatTimes(int32_t port, float delay, float interval) override;
};

// Step kinds of a bot script.
constexpr int32_t BOT_STEP_BUTTONS = 0;      // adds its bits to the target port's buttons
constexpr int32_t BOT_STEP_WAIT = 1;         // only takes up its duration
constexpr int32_t BOT_STEP_RIGHT_STICK = 2;  // values 2 and 3 of port 0
constexpr int32_t BOT_STEP_LEFT_STICK = 3;   // values 0 and 1 of port 0
constexpr int32_t BOT_STEP_RIGHT_TRIGGER = 4;
constexpr int32_t BOT_STEP_LEFT_TRIGGER = 5;
constexpr int32_t BOT_STEP_TARGET_PORT = 6;  // the target port becomes the first value
constexpr int32_t BOT_SCRIPT_STEPS = 128;

struct BOT_STEP {
  int32_t kind;
  uint32_t buttons;
  float first;
  float second;
  float duration;  // seconds
};

class BOT_FILTER final : public CONTROLLERMANAGER_FILTER {
 public:
  BOT_FILTER() : CONTROLLERMANAGER_FILTER(CONTROLLER_FILTER_ID_BOT) {}
  void ReadState(int32_t port, CONTROLLER_STATE* state) override;
  uint32_t GetButtons(int32_t port) override;
  float GetAxis(int32_t port, int32_t index) override;
};

class CONTROLLERMANAGER {
 public:
  // Builds the engine-controller filter on first use, makes it the head
  // and sets the global pointer.
  CONTROLLERMANAGER();
  CONTROLLERMANAGER(const CONTROLLERMANAGER&) = delete;
  CONTROLLERMANAGER& operator=(const CONTROLLERMANAGER&) = delete;
  virtual ~CONTROLLERMANAGER();                                              // 0
  virtual int32_t IsConnected(int32_t port);                                 // 1
  virtual void ReadState(int32_t port, CONTROLLER_STATE* state);             // 2
  virtual int32_t GetDeviceKind(int32_t port);                               // 3
  virtual uint32_t GetButtons(int32_t port);                                 // 4
  virtual uint32_t GetPressed(int32_t port);                                 // 5
  virtual uint32_t GetReleased(int32_t port);                                // 6
  virtual uint32_t GetLatched(int32_t port);                                 // 7
  virtual void ClearPressed(int32_t port, uint32_t mask);                    // 8
  virtual void ClearReleased(int32_t port, uint32_t mask);                   // 9
  virtual void ConsumeLatched(int32_t port, uint32_t mask);                  // 10
  virtual float GetAxis(int32_t port, int32_t index);                        // 11
  virtual void CopyAxisThreshold(int32_t port, int32_t axis, float value);   // 12
  virtual void SetAxisThreshold(int32_t port, int32_t axis, float value);    // 13
  virtual int32_t HasInput(int32_t port, int32_t input);                     // 14
  virtual int32_t HasAxis(int32_t port, int32_t axis);                       // 15
  virtual void SetRepeatTimes(int32_t port, float delay, float interval);    // 16

  CONTROLLERMANAGER_FILTER* head;
};

// What the manager needs of later areas; a null entry answers as a world
// without it.
struct CONTROLLERMANAGER_SERVICES {
  // The display width and height in pixels (Gfx_GetDisplaySettings).
  void (*get_display_size)(int32_t* width, int32_t* height);
  // Consumes buttons of a controller slot's frame (Online_ConsumeInput).
  void (*consume_slot_input)(int32_t slot, int32_t frame, uint32_t mask);
};
// The table stays the caller's; null hands every service back to nothing.
void Controller_SetManagerServices(const CONTROLLERMANAGER_SERVICES* services);
const CONTROLLERMANAGER_SERVICES& Controller_GetManagerServices();

// The global manager (built on first use, before the main routine by the
// shell's static objects); null once it is destroyed at exit.
CONTROLLERMANAGER* Controller_GetManager();
CONTROLLERMANAGER_FILTER* Controller_GetKZControllerFilter();
BOT_FILTER* Controller_GetBotFilter();

// Links the filter as the first one inside the head: 1, or 0 for a null
// filter or one already in a chain (nothing changes).
int32_t Controller_InsertFilter(CONTROLLERMANAGER* manager, CONTROLLERMANAGER_FILTER* filter);

// v' = (v - m) / (1 - 2m), m = (W - H * 4/3) / 2W; unclamped.
float Controller_CorrectPointerX(float value, int32_t width, int32_t height);

// Module initialiser: clears the bot script and inserts BOT_FILTER into the
// global manager's chain (outermost).
void Controller_InitBotFilter();
// Once per frame with the frame time in seconds.
void Controller_StepBotScript(float seconds);
// Tests' recorded input: copies count steps (at most 128) and sets the
// target port and the active flag; index and elapsed time start at 0.
void Controller_SetBotScript(const BOT_STEP* steps, int32_t count, int32_t target_port, int32_t active);
struct BOT_SCRIPT_STATE {
  int32_t active;
  int32_t count;
  int32_t index;
  float elapsed;
  int32_t target_port;
};
BOT_SCRIPT_STATE Controller_GetBotScriptState();

// The main loop's per-frame manager update and the poll request of the
// menu framework.
void Controller_UpdateManager(MENU_PROCESS* process);
void Controller_RequestPoll();

// Start-up calls of controller management: the manager with its head
// filter; the menu process's user slots are the menu framework's.
void Controller_InitManager();
void Controller_InitUserSlots(MENU_PROCESS* process);

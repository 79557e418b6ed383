#include "shell/input/input_services.h"

#include "engine/input/controller_manager.h"
#include "engine/input/user_input.h"
#include "online/input/controller_slots.h"
#include "render/display/display.h"

namespace input_services_local {

void DisplaySize(int32_t* width, int32_t* height) {
  const GFX_DISPLAY_MODE* mode = Gfx_GetDisplaySettings();
  *width = mode ? mode->width : 0;
  *height = mode ? mode->height : 0;
}

constexpr CONTROLLERMANAGER_SERVICES SERVICES = {&DisplaySize, &Online_ConsumeInput};

// The per-user input reads the controller slots; the court, the rules and
// the users' set-ups join the table as their areas are built (until then
// the court is empty).
KZUSER_INPUT_SERVICES USER_INPUT = {};

}  // namespace input_services_local

void Main_InstallControllerManagerServices() {
  Controller_GetManager();
  Controller_SetManagerServices(&input_services_local::SERVICES);
  Online_FillUserInputSlotServices(&input_services_local::USER_INPUT);
  Controller_SetUserInputServices(&input_services_local::USER_INPUT);
}

// The overlay text parameters: the "OVERLAY" token expanders linked into
// the game's parameter-handler list while an overlay element draws (the
// replay variant while a replay plays), expanding the tokens of the
// element's texts from its parameters, and the presentation text table
// those parameters name their formats by. Installs nest by count. Main
// thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"

struct OVERLAY_ELEMENT;
struct OVERLAY_PARAMETER;

constexpr uint32_t OVERLAY_TOKEN_NAMESPACE = Util_HashNameConst("OVERLAY");  // 0x86BAC2A4
constexpr uint32_t OVERLAY_TOKEN_PARAMETER = 0xBEB8F114u;
constexpr uint32_t OVERLAY_TOKEN_SECONDARY = 0xD35508CCu;

class OVERLAY_PARAMETER_HANDLER : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  OVERLAY_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(OVERLAY_TOKEN_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;

  int32_t install_count = 0;
  OVERLAY_ELEMENT* element = nullptr;
};
class OVERLAY_REPLAY_PARAMETER_HANDLER final : public OVERLAY_PARAMETER_HANDLER {
 public:
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;
};

// What the expanders hand on: the parameter's secondary formatter and the
// replay's caption. A null entry writes nothing.
struct OVERLAY_TEXT_SERVICES {
  void (*Online_FormatParameter)(KZSTRINGBUFFER* pipe, const OVERLAY_PARAMETER* parameter,
                                 const char16_t** cursor) = nullptr;
  void (*Replay_WriteCaption)(KZSTRINGBUFFER* pipe) = nullptr;
};
void Overlay_SetTextServices(const OVERLAY_TEXT_SERVICES* services);
const OVERLAY_TEXT_SERVICES& Overlay_GetTextServices();

// Counted links at the end of the game's parameter-handler list.
void Overlay_InstallTextHandler();
void Overlay_RemoveTextHandler();
void Overlay_InstallReplayTextHandler();
void Overlay_RemoveReplayTextHandler();
void Overlay_SetTextHandlerElement(OVERLAY_ELEMENT* element);
void Overlay_SetReplayTextHandlerElement(OVERLAY_ELEMENT* element);
OVERLAY_PARAMETER_HANDLER* Overlay_GetTextHandler();
OVERLAY_REPLAY_PARAMETER_HANDLER* Overlay_GetReplayTextHandler();

// Writes one parameter as text (kinds 1 to 4; others write nothing); 1
// when it wrote.
int32_t Overlay_FormatParameter(KZSTRINGBUFFER* pipe, const OVERLAY_PARAMETER* parameter, const char16_t** cursor);
// The next field's upper-case name hash (0 for an empty field); the read
// position moves past a ':' and stays on a '}' or the text's end.
uint32_t Overlay_ReadTokenField(const char16_t** cursor);

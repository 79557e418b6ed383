// The parameter block of a dialog's text: typed regions of words that the
// "DIALOG" token expander reads. Screens fill a block on their stack before
// opening a dialog; one of two handlers (modal, overlay) copies it into one
// of its three slots while the dialog is up. Slots are pointer-sized: a block
// holds its callers' pointers. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "ui/text/record_tokens.h"

struct DIALOG_REQUEST;

constexpr int32_t DIALOG_PARAMETER_WORDS = 92;
constexpr int32_t DIALOG_PARAMETER_TASK_FIRST = 60;
constexpr int32_t DIALOG_PARAMETER_TASK_WORDS = 11;
constexpr uint32_t DIALOG_TOKEN_NAMESPACE = 0xB5991FE4u;  // "DIALOG"

// Regions: 0-5 records of the first kind, 6-9 second, 10-17 third, 19-21 and
// 22-23 values of a fourth and fifth kind, 32-40 wide strings, 42-46 text
// hashes, 48-50 integers, 52-59 text hashes, 60-70 task values, 72-81 values
// of the expander's callback, 84-85 further values, 86-89 string records.
struct DIALOG_PARAMETER_BLOCK {
  uintptr_t words[DIALOG_PARAMETER_WORDS];
};

// A string record of words 86-89: a wide or a narrow text.
using DIALOG_STRING_RECORD = GAMETEXT_STRING_RECORD;

void VelkoMenu_ClearParameterBlock(DIALOG_PARAMETER_BLOCK* block);
void VelkoMenu_InitParameterBlock(DIALOG_PARAMETER_BLOCK* block, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                                  uintptr_t e, uintptr_t f);
void VelkoMenu_InitParameterBlockTail(DIALOG_PARAMETER_BLOCK* block, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void VelkoMenu_InitParameterBlockInts(DIALOG_PARAMETER_BLOCK* block, int32_t a, int32_t b, int32_t c);
void VelkoMenu_InitParameterBlockRecords(DIALOG_PARAMETER_BLOCK* block, const void* first, const void* second);
void VelkoMenu_InitParameterBlockRecords2(DIALOG_PARAMETER_BLOCK* block, uintptr_t a, uintptr_t b, uintptr_t c,
                                          uintptr_t d);
void VelkoMenu_InitParameterBlockRecords3(DIALOG_PARAMETER_BLOCK* block, uintptr_t a, uintptr_t b, uintptr_t c,
                                          uintptr_t d);
void VelkoMenu_InitParameterBlockStrings(DIALOG_PARAMETER_BLOCK* block, const DIALOG_STRING_RECORD* a,
                                         const DIALOG_STRING_RECORD* b, const DIALOG_STRING_RECORD* c,
                                         const DIALOG_STRING_RECORD* d);
void VelkoMenu_SetParameterText(DIALOG_PARAMETER_BLOCK* block, uint32_t hash, int32_t i);
void VelkoMenu_SetParameterRecord(DIALOG_PARAMETER_BLOCK* block, const void* reference, int32_t i);
void VelkoMenu_SetParameterRecord2(DIALOG_PARAMETER_BLOCK* block, const void* reference, int32_t i);
void VelkoMenu_SetParameterRecord3(DIALOG_PARAMETER_BLOCK* block, const void* reference, int32_t i);
void VelkoMenu_SetParameterInt(DIALOG_PARAMETER_BLOCK* block, int32_t value, int32_t i);
void VelkoMenu_SetParameterString(DIALOG_PARAMETER_BLOCK* block, const DIALOG_STRING_RECORD* record, int32_t i);
void VelkoMenu_SetParameterText2(DIALOG_PARAMETER_BLOCK* block, uint32_t hash, int32_t i);    // i <= 7
void VelkoMenu_SetParameterValue(DIALOG_PARAMETER_BLOCK* block, uintptr_t value, int32_t i);  // i <= 9
void VelkoMenu_SetParameterPair(DIALOG_PARAMETER_BLOCK* block, uintptr_t value, int32_t i);   // i < 2
void VelkoMenu_SetParameterExtra(DIALOG_PARAMETER_BLOCK* block, uintptr_t value, int32_t i);

// Holds copies of the open dialogs' blocks and expands the "DIALOG" tokens
// from the current one. It sits in the token handler list only while a
// dialog holds one of its blocks.
class DIALOG_PARAMETER_HANDLER final : public KZLOCALIZE_PARAMETER_HANDLER {
 public:
  static constexpr int32_t BLOCKS = 3;
  DIALOG_PARAMETER_HANDLER() : KZLOCALIZE_PARAMETER_HANDLER(DIALOG_TOKEN_NAMESPACE) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override;

  DIALOG_PARAMETER_BLOCK blocks[BLOCKS] = {};
  DIALOG_REQUEST* owners[BLOCKS] = {};
  uint32_t ages[BLOCKS] = {};  // when each slot was taken, to replace the oldest
  uint32_t clock = 0;
  int32_t linked = 0;
  int32_t current = 0;
  int32_t uses = 0;
};

// 0 the modal handler, 1 the overlay handler.
DIALOG_PARAMETER_HANDLER* VelkoMenu_GetDialogParameterHandler(int32_t selector);
// Takes a free slot (with all three held, the oldest one's), links the
// handler, copies the block and points the request at its copy.
void VelkoMenu_AttachDialogParameters(DIALOG_PARAMETER_HANDLER* handler, DIALOG_REQUEST* request,
                                      const DIALOG_PARAMETER_BLOCK* block);
// One use less; with none left the handler leaves the list.
void VelkoMenu_ReleaseDialogParameters(DIALOG_PARAMETER_HANDLER* handler);
// Frees every slot and unlinks the handler.
void VelkoMenu_ClearDialogParameters(DIALOG_PARAMETER_HANDLER* handler);
// The request's block becomes the one its handler expands (slots 0 and 1).
void VelkoMenu_MakeDialogParametersCurrent(DIALOG_REQUEST* request);
// Clears the request from its handler's owner slots.
void VelkoMenu_ForgetDialogParameters(DIALOG_REQUEST* request);

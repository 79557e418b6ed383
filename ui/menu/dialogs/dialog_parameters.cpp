/*
 * Fills fixed-size arrays of parameter words and lends copies of them to open dialogs. A caller
 * builds a block with one of the Init functions, each of which clears it first, then adds single
 * words through the setters; a second Init would wipe the first. Attaching copies the block into a
 * handler's slot and makes that slot current, and Expand serves tokens from it. The use count and
 * the owner entries are separate state: Release lowers the first, Forget clears the second.
 */
#include "ui/menu/dialogs/dialog_parameters.h"

#include <cstring>

#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialog_tokens.h"

namespace dialog_parameters_local {

// Static storage keeps the slots alive for the whole program, so a request may hold a pointer into
// one.
DIALOG_PARAMETER_HANDLER handlers[2];

// A null block or an index outside 0 to 91 is dropped silently: a string setter called with i = 6
// computes 86 + 6 = 92 and writes nothing.
void Set(DIALOG_PARAMETER_BLOCK* block, int32_t word, uintptr_t value) {
  if (block && word >= 0 && word < DIALOG_PARAMETER_WORDS) block->words[word] = value;
}

// The block keeps the bare address and owns nothing, so the object must outlive the dialog's use
// of it. Null becomes 0, which the expander's record branches take as an empty slot.
uintptr_t Ref(const void* p) { return reinterpret_cast<uintptr_t>(p); }

DIALOG_PARAMETER_HANDLER* HandlerOf(const DIALOG_REQUEST* request) {
  for (DIALOG_PARAMETER_HANDLER& h : handlers)
    for (int32_t i = 0; i < DIALOG_PARAMETER_HANDLER::BLOCKS; ++i)
      if (h.owners[i] == request) return &h;
  return nullptr;
}

}  // namespace dialog_parameters_local

namespace DPL = dialog_parameters_local;

void VelkoMenu_ClearParameterBlock(DIALOG_PARAMETER_BLOCK* block) {
  if (block) std::memset(block, 0, sizeof *block);
}

void VelkoMenu_InitParameterBlock(DIALOG_PARAMETER_BLOCK* block, uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d,
                                  uintptr_t e, uintptr_t f) {
  if (!block) return;
  VelkoMenu_ClearParameterBlock(block);
  const uintptr_t v[6] = {a, b, c, d, e, f};
  for (int32_t i = 0; i < 6; ++i) block->words[i] = v[i];
}

// The hashes land in words 42 to 45, the first four of the six that HASHES_A names can reach.
void VelkoMenu_InitParameterBlockTail(DIALOG_PARAMETER_BLOCK* block, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  if (!block) return;
  VelkoMenu_ClearParameterBlock(block);
  const uint32_t v[4] = {a, b, c, d};
  for (int32_t i = 0; i < 4; ++i) block->words[42 + i] = v[i];
}

void VelkoMenu_InitParameterBlockInts(DIALOG_PARAMETER_BLOCK* block, int32_t a, int32_t b, int32_t c) {
  if (!block) return;
  VelkoMenu_ClearParameterBlock(block);
  VelkoMenu_SetParameterInt(block, a, 0);
  VelkoMenu_SetParameterInt(block, b, 1);
  VelkoMenu_SetParameterInt(block, c, 2);
}

// Word 0 is the first player slot and word 6 the first team slot. The words between stay 0, so
// tokens naming those players write nothing.
void VelkoMenu_InitParameterBlockRecords(DIALOG_PARAMETER_BLOCK* block, const void* first, const void* second) {
  if (!block) return;
  VelkoMenu_ClearParameterBlock(block);
  block->words[0] = DPL::Ref(first);
  block->words[6] = DPL::Ref(second);
}

void VelkoMenu_InitParameterBlockRecords2(DIALOG_PARAMETER_BLOCK* block, uintptr_t a, uintptr_t b, uintptr_t c,
                                          uintptr_t d) {
  if (!block) return;
  VelkoMenu_ClearParameterBlock(block);
  const uintptr_t v[4] = {a, b, c, d};
  for (int32_t i = 0; i < 4; ++i) block->words[6 + i] = v[i];
}

// Words 10 to 13 are the first four of the nine user slots.
void VelkoMenu_InitParameterBlockRecords3(DIALOG_PARAMETER_BLOCK* block, uintptr_t a, uintptr_t b, uintptr_t c,
                                          uintptr_t d) {
  if (!block) return;
  VelkoMenu_ClearParameterBlock(block);
  const uintptr_t v[4] = {a, b, c, d};
  for (int32_t i = 0; i < 4; ++i) block->words[10 + i] = v[i];
}

void VelkoMenu_InitParameterBlockStrings(DIALOG_PARAMETER_BLOCK* block, const DIALOG_STRING_RECORD* a,
                                         const DIALOG_STRING_RECORD* b, const DIALOG_STRING_RECORD* c,
                                         const DIALOG_STRING_RECORD* d) {
  if (!block) return;
  VelkoMenu_ClearParameterBlock(block);
  const DIALOG_STRING_RECORD* v[4] = {a, b, c, d};
  for (int32_t i = 0; i < 4; ++i) block->words[86 + i] = DPL::Ref(v[i]);
}

// The index ranges are the callers' to keep, as the regions abut; the block
// itself is never written past.
void VelkoMenu_SetParameterText(DIALOG_PARAMETER_BLOCK* block, uint32_t hash, int32_t i) { DPL::Set(block, 42 + i, hash); }
void VelkoMenu_SetParameterRecord(DIALOG_PARAMETER_BLOCK* block, const void* reference, int32_t i) {
  DPL::Set(block, i, DPL::Ref(reference));
}
void VelkoMenu_SetParameterRecord2(DIALOG_PARAMETER_BLOCK* block, const void* reference, int32_t i) {
  DPL::Set(block, 6 + i, DPL::Ref(reference));
}
void VelkoMenu_SetParameterRecord3(DIALOG_PARAMETER_BLOCK* block, const void* reference, int32_t i) {
  DPL::Set(block, 10 + i, DPL::Ref(reference));
}
// Going through uint32_t stops sign extension into a 64-bit word: -1 is stored as 0xFFFFFFFF, and
// the expander's cast back to int32_t gives -1 again.
void VelkoMenu_SetParameterInt(DIALOG_PARAMETER_BLOCK* block, int32_t value, int32_t i) {
  DPL::Set(block, 48 + i, static_cast<uint32_t>(value));
}
void VelkoMenu_SetParameterString(DIALOG_PARAMETER_BLOCK* block, const DIALOG_STRING_RECORD* record, int32_t i) {
  DPL::Set(block, 86 + i, DPL::Ref(record));
}
// With i = 8 the hash would reach word 60, where the next group of hashes begins.
void VelkoMenu_SetParameterText2(DIALOG_PARAMETER_BLOCK* block, uint32_t hash, int32_t i) {
  if (i <= 7) DPL::Set(block, 52 + i, hash);
}
// With i = 10 the value would replace word 82, the menu process pointer that the button help
// dereferences.
void VelkoMenu_SetParameterValue(DIALOG_PARAMETER_BLOCK* block, uintptr_t value, int32_t i) {
  if (i <= 9) DPL::Set(block, 72 + i, value);
}
void VelkoMenu_SetParameterPair(DIALOG_PARAMETER_BLOCK* block, uintptr_t value, int32_t i) {
  if (i < 2) DPL::Set(block, 70 + i, value);
}
void VelkoMenu_SetParameterExtra(DIALOG_PARAMETER_BLOCK* block, uintptr_t value, int32_t i) {
  DPL::Set(block, 84 + i, value);
}

intptr_t DIALOG_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                          const char16_t** cursor) {
  // The handler can still be linked when its current slot has lost its owner, for instance after
  // Forget. Such a slot expands nothing and the cursor stays put.
  if (current < 0 || current >= BLOCKS || !owners[current]) return 0;
  const DIALOG_PARAMETER_BLOCK* block = &blocks[current];
  GameText_ExpandDialogToken(pipe, &block, cursor);
  return 0;
}

// A selector other than 1 gives the modal handler, so the result is never null.
DIALOG_PARAMETER_HANDLER* VelkoMenu_GetDialogParameterHandler(int32_t selector) {
  return &DPL::handlers[selector == 1 ? 1 : 0];
}

void VelkoMenu_AttachDialogParameters(DIALOG_PARAMETER_HANDLER* handler, DIALOG_REQUEST* request,
                                      const DIALOG_PARAMETER_BLOCK* block) {
  if (!handler || !request || !block) return;
  int32_t slot = -1;
  for (int32_t i = 0; i < DIALOG_PARAMETER_HANDLER::BLOCKS && slot < 0; ++i)
    if (!handler->owners[i]) slot = i;
  if (slot < 0) {
    // A fourth dialog: the oldest block gives way; its dialog keeps drawing
    // from the slot it no longer owns.
    slot = 0;
    // The smallest age was attached first: ages 4, 2, 3 pick slot 1.
    for (int32_t i = 1; i < DIALOG_PARAMETER_HANDLER::BLOCKS; ++i)
      if (handler->ages[i] < handler->ages[slot]) slot = i;
    if (DIALOG_REQUEST* old = handler->owners[slot]) old->parameters = nullptr;
    // Makes up for the increment below, so replacing a dialog leaves the count unchanged: 3 to 2
    // and back to 3.
    --handler->uses;
  }
  handler->current = slot;
  handler->owners[slot] = request;
  handler->ages[slot] = ++handler->clock;
  // The flag keeps a handler that already serves another dialog from being linked a second time.
  if (!handler->linked) {
    handler->LinkFront(KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL.prev);
    handler->linked = 1;
  }
  ++handler->uses;
  // Copies the words, so the caller's block may go out of scope after this call; what the words
  // point to is still shared.
  handler->blocks[slot] = *block;
  request->parameters = &handler->blocks[slot];
}

void VelkoMenu_ReleaseDialogParameters(DIALOG_PARAMETER_HANDLER* handler) {
  if (!handler) return;
  // The count covers the handler as a whole, which is why no request is passed in; at 0 a further
  // release does not push it negative.
  if (handler->uses > 0) --handler->uses;
  if (handler->linked && handler->uses == 0) {
    handler->Unlink();
    handler->linked = 0;
    VelkoMenu_ClearParameterBlock(&handler->blocks[0]);
    VelkoMenu_ClearParameterBlock(&handler->blocks[1]);
    handler->current = 1;
  }
}

void VelkoMenu_ClearDialogParameters(DIALOG_PARAMETER_HANDLER* handler) {
  if (!handler) return;
  for (int32_t i = 0; i < DIALOG_PARAMETER_HANDLER::BLOCKS; ++i) {
    // The requests lose their pointers before the blocks are wiped, so none is left reading a
    // zeroed block.
    if (handler->owners[i]) handler->owners[i]->parameters = nullptr;
    handler->owners[i] = nullptr;
    VelkoMenu_ClearParameterBlock(&handler->blocks[i]);
  }
  handler->uses = 0;
  if (handler->linked) handler->Unlink();
  handler->linked = 0;
}

void VelkoMenu_MakeDialogParametersCurrent(DIALOG_REQUEST* request) {
  DIALOG_PARAMETER_HANDLER* handler = DPL::HandlerOf(request);
  if (!handler) return;
  if (handler->owners[0] == request) handler->current = 0;
  else if (handler->owners[1] == request) handler->current = 1;
}

// Leaves the use count and the block's contents alone, but the slot becomes free for the next
// attach.
void VelkoMenu_ForgetDialogParameters(DIALOG_REQUEST* request) {
  for (DIALOG_PARAMETER_HANDLER& h : DPL::handlers)
    for (int32_t i = 0; i < DIALOG_PARAMETER_HANDLER::BLOCKS; ++i)
      if (h.owners[i] == request) h.owners[i] = nullptr;
}

/*
 * Turns a package item's stored layout blob into a usable tree in place, and back again.
 * BindWithCallback finds the item's data and hands it to VelkoMenu_FixUpLayout, which walks the
 * whole tree read-only in Check before FixUpContainer writes anything. Accepted layouts go into
 * the shared list `fixed`, and Unbind undoes a layout only if it is found there. Check,
 * FixUpContainer and UndoContainer follow the same records, so an item kind that gains a pointer
 * or a run-time word has to be handled in all of them.
 */
#include "ui/layout/layout_handler.h"

#include <cstring>
#include <vector>

#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "ui/layout/layout_format.h"
#include "ui/menu/draw/layer_clock.h"

namespace layout_handler_local {

// The check walks the tree as fix-up will, without writing.
struct CHECK {
  const uint8_t* blob;
  uint64_t size;
  uint64_t cursor;  // end of the last record visited
  // Counts items over the whole tree, inline containers included, not per container.
  uint32_t items;
  // The arrays the binder writes: (field, bytes), checked after the walk.
  std::vector<std::pair<const uint32_t*, uint64_t>> arrays;
};

// p must not lie before the blob, or the unsigned result wraps to a huge offset.
uint64_t OffsetOf(const CHECK& c, const void* p) {
  return static_cast<uint64_t>(static_cast<const uint8_t*>(p) - c.blob);
}

// A pointer to a record that must come after the last one visited.
const uint8_t* Record(CHECK* c, const uint32_t* field, uint64_t need) {
  if (!Util_CheckSelfRelative(field, c->blob, c->size, need, 4)) return nullptr;
  const uint8_t* target = Util_SelfRelativeTarget(field, *field);
  // Records may only run forward, so a chain can't loop or share a record. After a record spanning
  // bytes 64 to 96 the cursor is 96, and a target at 80 is refused.
  if (target && OffsetOf(*c, target) < c->cursor) return nullptr;
  return target;
}

// A wide name ends within the limit and the blob; null is allowed.
int Name(const CHECK& c, const uint32_t* field) {
  if (*field == 0) return 1;
  if (!Util_CheckSelfRelative(field, c.blob, c.size, 2, 2)) return 0;
  const uint8_t* at = Util_SelfRelativeTarget(field, *field);
  const uint64_t left = (c.size - OffsetOf(c, at)) / 2;
  // The terminator has to sit at an index below the limit, so the longest accepted name is one
  // character shorter than MENU_LAYOUT_NAME_LIMIT.
  for (uint64_t i = 0; i < left && i < MENU_LAYOUT_NAME_LIMIT; ++i) {
    char16_t ch;
    std::memcpy(&ch, at + 2 * i, 2);
    if (ch == 0) return 1;
  }
  return 0;
}

// Count and offset must agree: both zero or both non-zero. A good array is only queued here,
// because its place can't be judged until the walk knows where the last record ends.
int Array(CHECK* c, const uint32_t* field, uint32_t count, uint64_t record) {
  if (count > MENU_LAYOUT_ARRAY_LIMIT) return 0;
  if (count == 0) return *field == 0;
  if (*field == 0) return 0;
  if (!Util_CheckSelfRelative(field, c->blob, c->size, count * record, 4)) return 0;
  c->arrays.emplace_back(field, count * record);
  return 1;
}

int CheckContainer(CHECK* c, const uint8_t* at, int32_t depth);

int CheckItem(CHECK* c, const uint8_t* at, int32_t depth) {
  MENU_ITEM head;
  std::memcpy(&head, at, sizeof head);
  const uint32_t size = VelkoMenu_ItemRecordSize(head.kind);
  // Only the common head is known to fit so far. The full size for the kind must fit the blob
  // before the switch casts to the larger record types.
  if (size == 0 || head.size != size || OffsetOf(*c, at) + size > c->size) return 0;
  if (++c->items > MENU_LAYOUT_ITEM_LIMIT) return 0;
  // Moved before the switch, so that an inline item's container must start after the item itself.
  c->cursor = OffsetOf(*c, at) + size;
  switch (head.kind) {
    case MENU_ITEM_SCENE: {
      const auto* s = reinterpret_cast<const MENU_SCENE_ITEM*>(at);
      if (s->scene.offset != 0 || s->link_resolved != 0) return 0;
      if (!Name(*c, &s->scene_name.offset) ||
          !Array(c, &s->callbacks.offset, s->callback_count, sizeof(MENU_CALLBACK_ENTRY)) ||
          !Array(c, &s->parts.offset, s->part_count, sizeof(MENU_NODE_OFFSET)))
        return 0;
      // The entries' run-time words are stored empty too: the put-back
      // clears them, so anything else would not come back as stored.
      const auto* callbacks = reinterpret_cast<const MENU_CALLBACK_ENTRY*>(
          s->callback_count ? Util_SelfRelativeTarget(&s->callbacks.offset, s->callbacks.offset) : nullptr);
      // With a count of 0 the null pointer is never read; with any other count Array has already
      // checked the extent.
      for (uint32_t i = 0; i < s->callback_count; ++i)
        if (callbacks[i].channel.offset != 0) return 0;
      const auto* parts = reinterpret_cast<const MENU_NODE_OFFSET*>(
          s->part_count ? Util_SelfRelativeTarget(&s->parts.offset, s->parts.offset) : nullptr);
      for (uint32_t i = 0; i < s->part_count; ++i)
        if (parts[i].node.offset != 0) return 0;
      return 1;
    }
    case MENU_ITEM_NESTED: {
      const auto* n = reinterpret_cast<const MENU_NESTED_ITEM*>(at);
      return n->layout.offset == 0 && Name(*c, &n->name.offset);
    }
    case MENU_ITEM_INLINE: {
      const auto* i = reinterpret_cast<const MENU_INLINE_ITEM*>(at);
      if (i->container.offset == 0) return 1;
      // The root is depth 0. This bounds the recursion here and so also in fix-up and undo, which
      // only descend into trees that passed.
      if (depth + 1 > MENU_LAYOUT_DEPTH_LIMIT) return 0;
      const uint8_t* inner = Record(c, &i->container.offset, sizeof(MENU_LAYOUT));
      return inner && CheckContainer(c, inner, depth + 1);
    }
    case MENU_ITEM_BLUR: {
      const auto* b = reinterpret_cast<const MENU_BLUR_ITEM*>(at);
      if (b->scene.offset != 0) return 0;
      for (const KZPTR32<uint8_t>& n : b->nodes)
        if (n.offset != 0) return 0;
      return 1;
    }
    default: return 1;
  }
}

// The caller must already know that sizeof(MENU_LAYOUT) bytes are readable at this address; Check
// does so for the root and Record for inner containers.
int CheckContainer(CHECK* c, const uint8_t* at, int32_t depth) {
  MENU_LAYOUT layout;
  std::memcpy(&layout, at, sizeof layout);
  // Words the run time fills are stored empty.
  if (layout.package_word || layout.binding || layout.root.offset || layout.running.offset || layout.listed ||
      layout.camera.offset || layout.alternative.offset)
    return 0;
  c->cursor = OffsetOf(*c, at) + sizeof(MENU_LAYOUT);
  const uint32_t* field = &reinterpret_cast<const MENU_LAYOUT*>(at)->first_item.offset;
  while (*field) {
    const uint8_t* item = Record(c, field, sizeof(MENU_ITEM));
    if (!item || !CheckItem(c, item, depth)) return 0;
    // The cursor is shared with inner containers, so the item after an inline item must lie beyond
    // everything inside that item's container.
    field = &reinterpret_cast<const MENU_ITEM*>(item)->next.offset;
  }
  return 1;
}

int Check(const uint8_t* blob, uint64_t size) {
  if (size < sizeof(MENU_LAYOUT) || (reinterpret_cast<uintptr_t>(blob) & 3)) return 0;
  CHECK c{blob, size, 0, 0, {}};
  if (!CheckContainer(&c, blob, 0)) return 0;
  // The binder's arrays follow every record, one after another.
  uint64_t end = c.cursor;
  for (const auto& [field, bytes] : c.arrays) {
    // Arrays are taken in walk order, an item's callbacks before its parts. They may touch but not
    // overlap: with records ending at 400 and a first array of 24 bytes at 400, the next may start
    // at 424 but not at 420.
    const uint64_t start = OffsetOf(c, Util_SelfRelativeTarget(field, *field));
    if (start < end) return 0;
    end = start + bytes;
  }
  return 1;
}

void FixUpContainer(MENU_LAYOUT* layout) {
  // Each pointer is converted before get() follows it, here and for next and container below.
  Util_FixUpSelfRelative(&layout->first_item.offset);
  for (MENU_ITEM* item = layout->first_item.get(); item; item = item->next.get()) {
    Util_FixUpSelfRelative(&item->next.offset);
    switch (item->kind) {
      case MENU_ITEM_SCENE: {
        auto* s = reinterpret_cast<MENU_SCENE_ITEM*>(item);
        Util_FixUpSelfRelative(&s->scene_name.offset);
        Util_FixUpSelfRelative(&s->callbacks.offset);
        Util_FixUpSelfRelative(&s->parts.offset);
        break;
      }
      case MENU_ITEM_NESTED: Util_FixUpSelfRelative(&reinterpret_cast<MENU_NESTED_ITEM*>(item)->name.offset); break;
      case MENU_ITEM_INLINE: {
        auto* i = reinterpret_cast<MENU_INLINE_ITEM*>(item);
        Util_FixUpSelfRelative(&i->container.offset);
        if (i->container) FixUpContainer(i->container.get());
        break;
      }
      default: break;
    }
  }
}

void UndoContainer(MENU_LAYOUT* layout) {
  MENU_ITEM* item = layout->first_item.get();
  while (item) {
    // Read now, because next is self-relative again by the time the loop moves on.
    MENU_ITEM* next = item->next.get();
    switch (item->kind) {
      case MENU_ITEM_SCENE: {
        auto* s = reinterpret_cast<MENU_SCENE_ITEM*>(item);
        // The run-time words inside the arrays are cleared first, while parts and callbacks can
        // still be followed.
        for (uint32_t i = 0; i < s->part_count; ++i) s->parts.get()[i].node.offset = 0;
        for (uint32_t i = 0; i < s->callback_count; ++i) s->callbacks.get()[i].channel.offset = 0;
        s->scene.offset = 0;
        s->link_resolved = 0;
        Util_UndoSelfRelative(&s->scene_name.offset);
        Util_UndoSelfRelative(&s->callbacks.offset);
        Util_UndoSelfRelative(&s->parts.offset);
        break;
      }
      case MENU_ITEM_NESTED: {
        auto* n = reinterpret_cast<MENU_NESTED_ITEM*>(item);
        n->layout.offset = 0;
        Util_UndoSelfRelative(&n->name.offset);
        break;
      }
      case MENU_ITEM_INLINE: {
        auto* i = reinterpret_cast<MENU_INLINE_ITEM*>(item);
        // The inner tree is undone before the pointer that leads to it, the reverse of the order
        // in fix-up.
        if (i->container) UndoContainer(i->container.get());
        Util_UndoSelfRelative(&i->container.offset);
        break;
      }
      case MENU_ITEM_BLUR: {
        auto* b = reinterpret_cast<MENU_BLUR_ITEM*>(item);
        b->scene.offset = 0;
        for (KZPTR32<uint8_t>& n : b->nodes) n.offset = 0;
        break;
      }
      default: break;
    }
    Util_UndoSelfRelative(&item->next.offset);
    item = next;
  }
  Util_UndoSelfRelative(&layout->first_item.offset);
  layout->package_word = 0;
  layout->binding = 0;
  layout->root.offset = 0;
  layout->running.offset = 0;
  layout->listed = 0;
  layout->camera.offset = 0;
  layout->alternative.offset = 0;
}

// The layouts fixed up and not yet put back: only those are undone, so a
// refused layout's stored bytes are never read as offsets.
std::vector<MENU_LAYOUT*> fixed;

// Both handlers run the same code and share `fixed`; they differ only in the resource type they
// answer for.
LAYOUT_RESOURCE_HANDLER layout_handler(LAYOUT_RESOURCE_TYPE);
LAYOUT_RESOURCE_HANDLER layout_second_handler(LAYOUT_SECOND_RESOURCE_TYPE);

}  // namespace layout_handler_local

namespace LHL = layout_handler_local;

int VelkoMenu_FixUpLayout(uint8_t* blob, uint64_t size, uint32_t package_word) {
  if (!blob || !Window_Contains(blob, size) || !LHL::Check(blob, size)) return 0;
  auto* layout = reinterpret_cast<MENU_LAYOUT*>(blob);
  LHL::FixUpContainer(layout);
  // Written after the check, which demands that this word is stored as 0.
  layout->package_word = package_word;
  LHL::fixed.push_back(layout);
  return 1;
}

void VelkoMenu_UndoLayout(MENU_LAYOUT* layout) {
  for (size_t i = 0; i < LHL::fixed.size(); ++i) {
    if (LHL::fixed[i] != layout) continue;
    // The last entry fills the gap, so the list keeps no order. That is fine here, as the function
    // returns without going on with the loop.
    LHL::fixed[i] = LHL::fixed.back();
    LHL::fixed.pop_back();
    // Called while the layout's pointers are still in their fixed-up form.
    VelkoMenu_ForgetAnimatedLayout(layout);
    LHL::UndoContainer(layout);
    return;
  }
}

int VelkoMenu_IsLayoutFixedUp(const MENU_LAYOUT* layout) {
  if (!layout) return 0;
  for (const MENU_LAYOUT* l : LHL::fixed)
    if (l == layout) return 1;
  return 0;
}

int LAYOUT_RESOURCE_HANDLER::Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) { return 0; }

int LAYOUT_RESOURCE_HANDLER::BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header,
                                              KZRESOURCECONTEXT* context, KZRESOURCE_ADDRESS_TRANSLATOR, void*) {
  uint32_t size = 0;
  uint8_t* data = header && item ? Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size) : nullptr;
  if (!data) return 0;
  // Without a context the layout still binds, with a package word of 0.
  return VelkoMenu_FixUpLayout(data, size, context ? context->name_hash : 0);
}

// Answers 1 even when there was nothing to undo. An item refused at bind time is not in `fixed`,
// so VelkoMenu_UndoLayout leaves its bytes alone.
int LAYOUT_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  uint8_t* data = header && item ? Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size) : nullptr;
  if (data && size >= sizeof(MENU_LAYOUT)) VelkoMenu_UndoLayout(reinterpret_cast<MENU_LAYOUT*>(data));
  return 1;
}

void VelkoMenu_RegisterLayoutHandlers() {
  Util_RegisterResourceHandler(&LHL::layout_handler);
  Util_RegisterResourceHandler(&LHL::layout_second_handler);
}

// A lock-free list (a stack) for passing nodes between threads.
//
// The head is one 64-bit value, changed only as a whole by a compare-exchange:
// the low 32 bits hold the window offset of the top node (0 when empty), the
// high 32 bits a tag that grows by one with every change, so that a node
// popped and pushed again between another thread's read and its exchange
// does not look like an unchanged head.
//
// Nodes live in the address window (heaps, pages from Window_AllocPages) and
// hold their link, the window offset of the next node, as a 4-byte-aligned
// 32-bit word at a byte offset the caller gives. A node must stay readable
// while the list is in use: a popper may still read the link of a node that
// another thread has just taken. Any number of threads may push and pop on
// one head.
#pragma once
#include <cstdint>

struct KZLOCKFREE_HEAD {
  alignas(8) uint64_t value;  // top node offset | tag << 32; zero is an empty list
};
static_assert(sizeof(KZLOCKFREE_HEAD) == 8, "lock-free head is one 64-bit word");

// Pushes a chain already linked from first to last (last's link is overwritten).
void Util_LockFreePushList(KZLOCKFREE_HEAD* head, void* first, void* last, uint32_t link_offset);
// Pushes one node.
void Util_LockFreePush(KZLOCKFREE_HEAD* head, void* node, uint32_t link_offset);
// Pops the top node with its link cleared, or null when the list is empty.
void* Util_LockFreePop(KZLOCKFREE_HEAD* head, uint32_t link_offset);

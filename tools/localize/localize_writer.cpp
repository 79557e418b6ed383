/*
 * Packs id and text pairs into one block: a head, a search tree of sorted ids, and the joined
 * texts. LocalizeWriter_Build sorts a copy, then takes ranges of it from a queue while SplitNode
 * picks each node's keys and children. LocalizeWriter_Assemble lays out the bytes without checking
 * the nodes, so their order and indices are the caller's duty. Build's failures return before that
 * step and leave the output untouched.
 */
#include "tools/localize/localize_writer.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace localize_writer_local {

struct RANGE {
  size_t first, count;
};

// A subtree over count sorted keys: up to 15 keys in a leaf; otherwise as
// few children as hold the keys (at most 16), with one separator between
// each two and the rest split evenly.
void SplitNode(const RANGE& r, std::vector<size_t>* keys, std::vector<RANGE>* children) {
  keys->clear();
  children->clear();
  if (r.count <= KZLOCALIZE_NODE_KEYS) {
    for (size_t i = 0; i < r.count; ++i) keys->push_back(r.first + i);
    return;
  }
  // A fan of f covers at most 16f - 1 keys with full leaves: 31 keys give 2 children of 15, 32
  // give 3 of 10. Above 255 the fan stays at 16 and larger children are split again on their turn.
  const size_t fan = std::min<size_t>(KZLOCALIZE_NODE_KEYS + 1, (r.count + KZLOCALIZE_NODE_KEYS + 1) / 16);
  const size_t rest = r.count - (fan - 1);
  size_t at = r.first;
  for (size_t i = 0; i < fan; ++i) {
    const size_t n = rest / fan + (i < rest % fan ? 1 : 0);
    children->push_back({at, n});
    at += n;
    if (i + 1 < fan) keys->push_back(at++);
  }
}

}  // namespace localize_writer_local

void LocalizeWriter_Assemble(const std::vector<KZLOCALIZE_NODE>& nodes, const std::u16string& text_block,
                             std::vector<uint8_t>* out) {
  const size_t tree_at = sizeof(KZLOCALIZE_TABLE);
  const size_t texts_at = tree_at + nodes.size() * sizeof(KZLOCALIZE_NODE);
  out->assign(texts_at + text_block.size() * sizeof(char16_t), 0);
  // Each pointer holds the distance from its own field, at byte 8 or 12, plus one: with one node,
  // 16 - 8 + 1 = 9 and 144 - 12 + 1 = 133.
  const uint32_t head[4] = {KZLOCALIZE_STORED_NEXT, KZLOCALIZE_STORED_PREV, static_cast<uint32_t>(tree_at - 8 + 1),
                            static_cast<uint32_t>(texts_at - 12 + 1)};
  std::memcpy(out->data(), head, sizeof head);
  if (!nodes.empty()) std::memcpy(out->data() + tree_at, nodes.data(), nodes.size() * sizeof(KZLOCALIZE_NODE));
  if (!text_block.empty()) std::memcpy(out->data() + texts_at, text_block.data(), text_block.size() * sizeof(char16_t));
}

int LocalizeWriter_Build(const std::vector<LOCALIZE_WRITER_TEXT>& texts, std::vector<uint8_t>* out) {
  using namespace localize_writer_local;
  std::vector<LOCALIZE_WRITER_TEXT> sorted = texts;
  for (LOCALIZE_WRITER_TEXT& t : sorted) {
    // Set before sorting, so ids 2 and 3 become equal neighbours and fail the duplicate check.
    t.id |= 1u;
    if (t.text.find(u'\0') != std::u16string::npos) return 0;
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const LOCALIZE_WRITER_TEXT& a, const LOCALIZE_WRITER_TEXT& b) { return a.id < b.id; });
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i].id == sorted[i - 1].id) return 0;

  std::u16string block;
  std::vector<uint32_t> offsets;
  for (const LOCALIZE_WRITER_TEXT& t : sorted) {
    // Offsets count char16_t units, not bytes: "ab" then "c" start at 0 and 3.
    offsets.push_back(static_cast<uint32_t>(block.size()));
    block += t.text;
    block.push_back(u'\0');
  }
  if (block.empty()) block.push_back(u'\0');

  // Breadth first: a node's children are queued together, so they get
  // consecutive indices after every node queued before them.
  std::vector<KZLOCALIZE_NODE> nodes;
  std::deque<RANGE> queue{{0, sorted.size()}};
  std::vector<size_t> keys;
  std::vector<RANGE> children;
  // The next free node index; the root has 0, so a leaf's zero first_child never names a real
  // child.
  size_t queued = 1;
  while (!queue.empty()) {
    const RANGE r = queue.front();
    queue.pop_front();
    SplitNode(r, &keys, &children);
    KZLOCALIZE_NODE node{};
    node.key_count = static_cast<uint16_t>(keys.size());
    node.child_count = static_cast<uint16_t>(children.size());
    if (!children.empty()) {
      if (queued + children.size() > 0xFFFF) return 0;
      node.first_child = static_cast<uint16_t>(queued);
      queued += children.size();
    }
    for (size_t i = 0; i < keys.size(); ++i) node.entries[i] = {sorted[keys[i]].id, offsets[keys[i]]};
    for (const RANGE& c : children) queue.push_back(c);
    nodes.push_back(node);
  }
  LocalizeWriter_Assemble(nodes, block, out);
  return 1;
}

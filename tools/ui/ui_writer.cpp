#include "tools/ui/ui_writer.h"

#include <algorithm>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "tools/package/package_writer.h"

namespace ui_writer {

namespace {

constexpr uint32_t kElementType = 0x637FB88Au;
constexpr uint32_t kUpdateInfoType = 0x539910EDu;
constexpr uint32_t kUpdateInfoName = 0xF7459457u;
constexpr uint32_t kElementBytes = 64;

struct FLAT {
  const ELEMENT* e;
  int32_t parent = -1, first_child = -1, next = -1, prev = -1;
};

void Flatten(const ELEMENT& e, int32_t parent, std::vector<FLAT>* out) {
  const int32_t me = static_cast<int32_t>(out->size());
  out->push_back({&e, parent});
  int32_t previous = -1;
  for (const ELEMENT& c : e.children) {
    const int32_t child = static_cast<int32_t>(out->size());
    if (previous < 0) (*out)[me].first_child = child;
    else (*out)[previous].next = child;
    Flatten(c, me, out);
    (*out)[child].prev = previous;
    previous = child;
  }
}

void Put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
void Pad(std::vector<uint8_t>& b, uint32_t alignment) {
  while (b.size() % alignment) b.push_back(0);
}
uint32_t Append(std::vector<uint8_t>& b, uint32_t bytes) {
  const uint32_t at = static_cast<uint32_t>(b.size());
  b.resize(b.size() + bytes, 0);
  return at;
}
void Link(std::vector<uint8_t>& b, uint32_t field, uint32_t target) { Put32(b, field, target - field + 1u); }

}  // namespace

ARG Float(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return {0, bits, {}};
}
ARG Int(int32_t v) { return {1, static_cast<uint32_t>(v), {}}; }
ARG Hash(uint32_t v) { return {2, v, {}}; }
ARG Name(const char* word) { return Hash(Util_HashString(word, 0x7FFFFFFF)); }
ARG String(const std::u16string& text) { return {6, 0, text}; }
ARG Expression(const std::u16string& path) { return {4, 0, path}; }

std::vector<uint8_t> UiWriter_BuildTree(const ELEMENT& root) {
  std::vector<FLAT> flat;
  Flatten(root, -1, &flat);
  std::vector<uint8_t> b(flat.size() * kElementBytes, 0);
  const auto at = [](int32_t i) { return static_cast<uint32_t>(i) * kElementBytes; };
  std::vector<uint32_t> lists;  // offsets in writing order
  for (size_t i = 0; i < flat.size(); ++i) {
    const ELEMENT& e = *flat[i].e;
    const uint32_t r = at(static_cast<int32_t>(i));
    Put32(b, r + 0, e.name);
    Put32(b, r + 4, e.alias);
    Put32(b, r + 8, e.kind);
    Put32(b, r + 16, static_cast<uint32_t>(e.groups.size()));
    b[r + 24] = static_cast<uint8_t>(e.priority);
    b[r + 25] = e.flag_byte;
    std::memcpy(&b[r + 26], &e.flags, 2);
    if (flat[i].first_child >= 0) Link(b, r + 28, at(flat[i].first_child));
    if (flat[i].next >= 0) Link(b, r + 32, at(flat[i].next));
    if (flat[i].prev >= 0) Link(b, r + 36, at(flat[i].prev));
    if (flat[i].parent >= 0) Link(b, r + 40, at(flat[i].parent));
  }
  for (size_t i = 0; i < flat.size(); ++i) {
    std::vector<GROUP> groups = flat[i].e->groups;
    if (groups.empty()) continue;
    std::sort(groups.begin(), groups.end(), [](const GROUP& a, const GROUP& c) { return a.state < c.state; });
    const uint32_t r = at(static_cast<int32_t>(i));
    Pad(b, 4);
    const uint32_t array = Append(b, 4 * static_cast<uint32_t>(groups.size()));
    Link(b, r + 20, array);
    for (size_t g = 0; g < groups.size(); ++g) {
      std::vector<LIST> ls = groups[g].lists;
      std::stable_sort(ls.begin(), ls.end(), [](const LIST& a, const LIST& c) { return a.event < c.event; });
      const uint32_t group = Append(b, 12);
      Link(b, array + 4 * static_cast<uint32_t>(g), group);
      Put32(b, group, groups[g].state);
      Put32(b, group + 4, static_cast<uint32_t>(ls.size()));
      if (ls.empty()) continue;
      const uint32_t list_array = Append(b, 4 * static_cast<uint32_t>(ls.size()));
      Link(b, group + 8, list_array);
      for (size_t l = 0; l < ls.size(); ++l) {
        const LIST& list = ls[l];
        if (list.same_as >= 0 && static_cast<size_t>(list.same_as) < lists.size()) {
          Link(b, list_array + 4 * static_cast<uint32_t>(l), lists[static_cast<size_t>(list.same_as)]);
          continue;
        }
        const uint32_t record = Append(b, 12);
        lists.push_back(record);
        Link(b, list_array + 4 * static_cast<uint32_t>(l), record);
        Put32(b, record, list.event);
        Put32(b, record + 4, static_cast<uint32_t>(list.commands.size()) << 1);
        if (list.commands.empty()) continue;
        std::vector<uint32_t> command_at;
        const uint32_t commands = static_cast<uint32_t>(b.size());
        Link(b, record + 8, commands);
        for (const COMMAND& c : list.commands) {
          const uint32_t n = static_cast<uint32_t>(std::min<size_t>(c.args.size(), 3));
          const uint32_t cmd = Append(b, 4 + 4 * n);
          command_at.push_back(cmd);
          b[cmd] = static_cast<uint8_t>((c.opcode & 0x3Fu) | (n << 6));
          for (uint32_t a = 0; a < n; ++a) {
            b[cmd + 1 + a] = static_cast<uint8_t>(c.args[a].type_index);
            Put32(b, cmd + 4 + 4 * a, c.args[a].value);
          }
        }
        // The texts after the list's commands, each terminated.
        for (size_t k = 0; k < list.commands.size(); ++k) {
          const COMMAND& c = list.commands[k];
          for (uint32_t a = 0; a < std::min<size_t>(c.args.size(), 3); ++a) {
            const ARG& arg = c.args[a];
            if (arg.type_index != 4 && arg.type_index != 6) continue;
            Pad(b, 2);
            const uint32_t text = Append(b, 2 * static_cast<uint32_t>(arg.text.size() + 1));
            std::memcpy(&b[text], arg.text.data(), 2 * arg.text.size());
            Link(b, command_at[k] + 4 + 4 * a, text);
          }
        }
        Pad(b, 4);
      }
    }
  }
  Pad(b, 4);
  return b;
}

int UiWriter_BuildPackage(const std::vector<ELEMENT>& trees, std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const ELEMENT& tree : trees) {
    while (block.data.size() % 16) block.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = tree.name;
    item.type_hash = kElementType;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    const std::vector<uint8_t> bytes = UiWriter_BuildTree(tree);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
    d.items.push_back(item);
  }
  if (block.data.empty()) block.data.resize(16, 0);
  d.blocks.push_back(block);
  return PackageWriter_Build(d, out);
}

int UiWriter_BuildUpdateInfo(uint32_t header, const std::vector<std::vector<uint32_t>>& entries, std::vector<uint8_t>* out) {
  std::vector<uint8_t> t(12 + 24 * entries.size(), 0);
  Put32(t, 0, header);
  Put32(t, 4, static_cast<uint32_t>(entries.size()));
  if (!entries.empty()) Link(t, 8, 12);
  for (size_t i = 0; i < entries.size(); ++i)
    for (size_t w = 0; w < 4 && w < entries[i].size(); ++w) Put32(t, static_cast<uint32_t>(12 + 24 * i + 4 * w), entries[i][w]);
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = t;
  d.blocks.push_back(block);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = kUpdateInfoName;
  item.type_hash = kUpdateInfoType;
  item.offsets = {0};
  d.items.push_back(item);
  return PackageWriter_Build(d, out);
}

std::vector<ELEMENT> UiWriter_FrontEndTrees() {
  constexpr uint32_t kStart = 0x5C695FD4u;  // START_STATE
  constexpr uint32_t kShown = 0x66464B4Au;
  const uint32_t select = Util_HashString("SELECT", 64);
  const uint32_t highlight = Util_HashString("HIGHLIGHT", 64);
  ELEMENT title;
  title.name = Util_HashString("TITLE", 64);
  title.groups = {{kStart,
                   {{kShown, {{1, {Name("SHOWN"), Int(1)}}}},
                    {select, {{1, {Name("SELECTED"), Int(1)}}, {4, {Name("HIGHLIGHT"), Name("HIGHLIGHT")}}}}}}};
  ELEMENT caption;
  caption.name = Util_HashString("TITLE_TEXT", 64);
  caption.groups = {{kStart, {{kShown, {{1, {Name("TEXT"), String(u"BASKETBALL")}}}}}}};
  title.children = {caption};
  ELEMENT menu;
  menu.name = Util_HashString("MENU", 64);
  ELEMENT mark;
  mark.name = highlight;
  mark.groups = {{kStart, {{kShown, {{1, {Name("INDEX"), Int(0)}}}}, {highlight, {{2, {Name("INDEX")}}}}}}};
  menu.children = {mark};
  return {title, menu};
}

int UiWriter_BuildFrontEnd(std::vector<uint8_t>* out) { return UiWriter_BuildPackage(UiWriter_FrontEndTrees(), out); }

}  // namespace ui_writer

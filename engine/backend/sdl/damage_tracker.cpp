#include "engine/backend/sdl/damage_tracker.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace engine {

PixelBox PixelBox::united(const PixelBox& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

PixelBox PixelBox::intersected(const PixelBox& other) const {
  const PixelBox cut{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
  return cut.empty() ? PixelBox{} : cut;
}

namespace {

// Two boxes become one when the one covers at most this many pixels more than the two: a box
// costs a pass over the frame's quads and a call per quad it meets, a few thousand pixels' worth.
constexpr long long kJoinSlack = 4096;

long long growthOf(const PixelBox& a, const PixelBox& b) { return a.united(b).area() - a.area() - b.area(); }

bool shouldJoin(const PixelBox& a, const PixelBox& b) { return a.intersects(b) || growthOf(a, b) <= kJoinSlack; }

// Adds `box` to `boxes` (which overlap nowhere), joining it with every box it should join, and
// the result again, until it stands alone.
void insert(std::vector<PixelBox>& boxes, PixelBox box) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!shouldJoin(boxes[i], box)) continue;
      box = box.united(boxes[i]);
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
      joined = true;
      break;
    }
  }
  boxes.push_back(box);
}

// Joins the two boxes whose union grows least, and whatever that union then overlaps.
void joinCheapestPair(std::vector<PixelBox>& boxes) {
  std::size_t bestA = 0, bestB = 1;
  long long best = std::numeric_limits<long long>::max();
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const long long growth = growthOf(boxes[a], boxes[b]);
      if (growth < best) {
        best = growth;
        bestA = a;
        bestB = b;
      }
    }
  }
  const PixelBox joined = boxes[bestA].united(boxes[bestB]);
  boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
  boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestA));
  insert(boxes, joined);
}

}  // namespace

std::vector<PixelBox> DamageTracker::merge(std::vector<PixelBox> boxes, std::size_t maxBoxes) {
  // Left to right, so that neighbours meet soon and the list being built stays short.
  std::sort(boxes.begin(), boxes.end(),
            [](const PixelBox& a, const PixelBox& b) { return a.x0 != b.x0 ? a.x0 < b.x0 : a.y0 < b.y0; });
  std::vector<PixelBox> merged;
  const std::size_t working = std::max<std::size_t>(maxBoxes, 1) * 4;
  for (const PixelBox& box : boxes) {
    if (box.empty()) continue;
    insert(merged, box);
    while (merged.size() > working) joinCheapestPair(merged);
  }
  while (merged.size() > std::max<std::size_t>(maxBoxes, 1)) joinCheapestPair(merged);
  return merged;
}

std::vector<PixelBox> DamageTracker::holdWhole(std::vector<PixelBox> boxes, const std::vector<DamageItem>& items,
                                               std::size_t maxBoxes, const PixelBox& limit) {
  for (bool grown = true; grown;) {
    grown = false;
    for (const DamageItem& item : items) {
      if (item.exactUnderClip) continue;
      const PixelBox bounds = item.bounds.intersected(limit);
      for (PixelBox& box : boxes) {
        if (!box.intersects(bounds) || box.contains(bounds)) continue;
        box = box.united(bounds);
        grown = true;
      }
    }
    // Grown boxes may overlap now; merging keeps them apart (and may cross new quads).
    if (grown) boxes = merge(std::move(boxes), maxBoxes);
  }
  return boxes;
}

std::vector<PixelBox> DamageTracker::changedRegions(const std::vector<DamageItem>& previous,
                                                    const std::vector<DamageItem>& current,
                                                    const std::function<bool(std::size_t, std::size_t)>& same,
                                                    const PixelBox& limit) {
  const auto match = [&](std::size_t p, std::size_t c) {
    return previous[p].comparable && current[c].comparable && previous[p].key == current[c].key && same(p, c);
  };
  // The common start and end, then a matching in order of what lies between: for each quad of
  // the current frame, the earliest equal quad of the previous one after the last matched.
  std::size_t head = 0;
  while (head < previous.size() && head < current.size() && match(head, head)) ++head;
  std::size_t tailPrevious = previous.size(), tailCurrent = current.size();
  while (tailPrevious > head && tailCurrent > head && match(tailPrevious - 1, tailCurrent - 1)) {
    --tailPrevious;
    --tailCurrent;
  }
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> byKey;
  for (std::size_t p = head; p < tailPrevious; ++p) {
    if (previous[p].comparable) byKey[previous[p].key].push_back(p);
  }
  std::vector<bool> previousMatched(previous.size(), true);
  for (std::size_t p = head; p < tailPrevious; ++p) previousMatched[p] = false;
  std::vector<PixelBox> changed;
  std::size_t after = head;  // previous quads before this are matched or passed over
  for (std::size_t c = head; c < tailCurrent; ++c) {
    bool found = false;
    if (current[c].comparable) {
      if (const auto it = byKey.find(current[c].key); it != byKey.end()) {
        for (auto p = std::lower_bound(it->second.begin(), it->second.end(), after); p != it->second.end(); ++p) {
          if (!match(*p, c)) continue;
          previousMatched[*p] = true;
          after = *p + 1;
          found = true;
          break;
        }
      }
    }
    if (!found) changed.push_back(current[c].bounds.intersected(limit));
  }
  for (std::size_t p = head; p < tailPrevious; ++p) {
    if (!previousMatched[p]) changed.push_back(previous[p].bounds.intersected(limit));
  }
  return holdWhole(merge(std::move(changed), kMaxBoxes), current, kMaxBoxes, limit);
}

}  // namespace engine

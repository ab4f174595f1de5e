#include "dungeon/PathFinding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "items/Item2.h"

namespace game {

std::vector<engine::Vec2> PathFinding::placesTried;

namespace {

const std::vector<std::string> kDefaultDirections{"e", "w", "n", "s"};

bool Tried(const std::vector<engine::Vec2>& tried, engine::Vec2 p) {
  return std::find(tried.begin(), tried.end(), p) != tried.end();
}

const char* const kCapMessage = "Too many loops! Pathfinding stopped!";

bool SamePoint(engine::Vec2 a, engine::Vec2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-10f;
}

bool IsDiagonal(const std::string& d) { return d == "ne" || d == "se" || d == "nw" || d == "sw"; }

// Exact membership of points, as the tried list compares them, without scanning the list. Cells
// at whole-number coordinates near the search's start (where a search spends its time) are bits of
// a small window; every other point goes to an open-addressing set of the coordinates' bit
// patterns (-0 folded into +0, which compare equal).
class PointSet {
 public:
  // Empties the set for a search from `start`; keeps the tables it grew to.
  void Clear(engine::Vec2 start) {
    std::fill(window_.begin(), window_.end(), 0);
    if (count_ > 0) std::fill(slots_.begin(), slots_.end(), kEmpty);
    count_ = 0;
    originX_ = Small(start.x) ? static_cast<int>(std::floor(start.x)) - kHalf : 0;
    originY_ = Small(start.y) ? static_cast<int>(std::floor(start.y)) - kHalf : 0;
  }
  // True when the point was not in the set yet.
  bool Insert(engine::Vec2 p) {
    const int x = Small(p.x) ? static_cast<int>(p.x) - originX_ : -1;
    const int y = Small(p.y) ? static_cast<int>(p.y) - originY_ : -1;
    if (x >= 0 && x < kSide && y >= 0 && y < kSide && static_cast<float>(x + originX_) == p.x &&
        static_cast<float>(y + originY_) == p.y) {
      const size_t bit = static_cast<size_t>(y * kSide + x);
      uint64_t& word = window_[bit / 64];
      const uint64_t mask = uint64_t{1} << (bit % 64);
      if (word & mask) return false;
      word |= mask;
      return true;
    }
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    return Place(Key(p));
  }
  // As Insert for the point (x, y), which converts to floats exactly (the caller sees to it):
  // the same window bit or the same set entry, without the conversions.
  bool InsertCell(int x, int y) {
    const int wx = x - originX_, wy = y - originY_;
    if (static_cast<unsigned>(wx) < kSide && static_cast<unsigned>(wy) < kSide) {
      const size_t bit = static_cast<size_t>(wy * kSide + wx);
      uint64_t& word = window_[bit / 64];
      const uint64_t mask = uint64_t{1} << (bit % 64);
      if (word & mask) return false;
      word |= mask;
      return true;
    }
    return Insert({static_cast<float>(x), static_cast<float>(y)});
  }

 private:
  static constexpr int kSide = 128, kHalf = kSide / 2;
  // Coordinates that convert to int safely (NaN is not small).
  static bool Small(float v) { return std::fabs(v) < 1e6f; }
  // No pair of real coordinates has this pattern (two identical NaNs with all payload bits set).
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  static uint64_t Key(engine::Vec2 p) {
    return (uint64_t{std::bit_cast<uint32_t>(p.x + 0.0f)} << 32) |
           std::bit_cast<uint32_t>(p.y + 0.0f);
  }
  // Whole-number coordinates leave the low bits of both patterns zero: mix every bit in.
  static size_t Hash(uint64_t k) {
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    k *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<size_t>(k ^ (k >> 33));
  }
  bool Place(uint64_t key) {
    for (size_t i = Hash(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == key) return false;
      if (slots_[i] == kEmpty) {
        slots_[i] = key;
        ++count_;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<uint64_t> old(slots_.size() * 2, kEmpty);
    old.swap(slots_);
    count_ = 0;
    for (uint64_t k : old)
      if (k != kEmpty) Place(k);
  }
  std::vector<uint64_t> window_ = std::vector<uint64_t>(kSide * kSide / 64, 0);
  std::vector<uint64_t> slots_ = std::vector<uint64_t>(1024, kEmpty);
  size_t count_ = 0;
  int originX_ = 0, originY_ = 0;
};

PointSet& TriedIndex() {
  static PointSet set;
  return set;
}

// The cost-ranked search's queue of node indexes: lowest rank first and, within a rank, in the
// order queued (a search's node indexes grow in that order), as re-sorting the list stably before
// each expansion gives. Ranks just above the lowest (where a search with small step costs queues
// nearly everything) sit in a ring of per-rank lists; any other rank waits in an ordered map, and
// a rank held in both gives its older entry first. Kept between searches for its lists' memory.
class RankQueue {
 public:
  void Clear() {
    for (Bucket& b : ring_) b.Reset();
    overflow_.clear();
    inRing_ = 0;
    base_ = 0;
  }
  bool Empty() const { return inRing_ == 0 && overflow_.empty(); }
  void Push(int rank, int node) {
    if (inRing_ == 0) base_ = rank;
    if (rank >= base_ && rank - base_ < kRing) {
      ring_[static_cast<size_t>(rank) & (kRing - 1)].nodes.push_back(node);
      ++inRing_;
    } else {
      overflow_[rank].nodes.push_back(node);
    }
  }
  // The next node; the queue must not be empty.
  int Pop() {
    Bucket* ring = nullptr;
    if (inRing_ > 0) {
      while (ring_[static_cast<size_t>(base_) & (kRing - 1)].Empty()) ++base_;
      ring = &ring_[static_cast<size_t>(base_) & (kRing - 1)];
    }
    if (!overflow_.empty()) {
      const auto lowest = overflow_.begin();
      if (!ring || lowest->first < base_ ||
          (lowest->first == base_ && lowest->second.Front() < ring->Front())) {
        const int node = lowest->second.Take();
        if (lowest->second.Empty()) overflow_.erase(lowest);
        return node;
      }
    }
    --inRing_;
    return ring->Take();
  }

 private:
  static constexpr int kRing = 64;  // a power of two
  struct Bucket {
    std::vector<int> nodes;
    size_t next = 0;
    bool Empty() const { return next == nodes.size(); }
    int Front() const { return nodes[next]; }
    int Take() {
      const int node = nodes[next++];
      if (Empty()) Reset();
      return node;
    }
    void Reset() {
      nodes.clear();
      next = 0;
    }
  };
  std::array<Bucket, kRing> ring_;
  std::map<int, Bucket> overflow_;
  size_t inRing_ = 0;
  int base_ = 0;  // every rank in the ring lies in [base_, base_ + kRing)
};

// A searched cell kept by the path searches: its position, the node it came from (-1 for the
// start) and its rank. Paths are rebuilt from the chain only when a test or the result needs
// them, so a capped search does not copy a path per queued cell.
struct Node {
  engine::Vec2 position;
  int parent;
  int rankValue;
  int depth;                 // cells from the start, 0 for the start
  int cellX = 0, cellY = 0;  // the position as whole numbers, in a search from a whole cell
};

// A search from a whole-number cell near the origin (as the game's are) steps in whole numbers,
// so every position it reaches is exact as a float and is matched in integers: the end is then
// met only at the one whole cell within SamePoint's reach of it, if there is one.
struct WholeCells {
  bool on = false;
  bool endIsCell = false;
  int endX = 0, endY = 0;

  WholeCells(engine::Vec2 start, engine::Vec2 end) {
    constexpr float kLimit = 1 << 20;  // far enough from float's last exact integers
    auto whole = [&](float v) { return std::fabs(v) <= kLimit && v == std::floor(v); };
    on = whole(start.x) && whole(start.y);
    if (!on || !(std::fabs(end.x) <= 2 * kLimit && std::fabs(end.y) <= 2 * kLimit)) return;
    endX = static_cast<int>(std::lround(end.x));
    endY = static_cast<int>(std::lround(end.y));
    endIsCell = SamePoint({static_cast<float>(endX), static_cast<float>(endY)}, end);
  }
  bool AtEnd(int x, int y) const { return endIsCell && x == endX && y == endY; }
};

// The node list of a search, holding only the start; one list serves every search (only one runs
// at a time), so a search does not allocate and touch fresh memory for it each time.
std::vector<Node>& SearchNodes(engine::Vec2 start, size_t directions) {
  static std::vector<Node> nodes;
  nodes.clear();
  nodes.reserve(directions * PathFinding::maxSearchDepth + 1);
  const bool small = std::fabs(start.x) < 1e6f && std::fabs(start.y) < 1e6f;  // NaN is not
  nodes.push_back({start, -1, 0, 0, small ? static_cast<int>(start.x) : 0,
                   small ? static_cast<int>(start.y) : 0});
  return nodes;
}

// Fills a path bound to a search's nodes: every cell from the start up to and including the
// node's cell, walking the chain back from the node.
void FillFromNodes(const void* source, int node, size_t size, std::vector<engine::Vec2>& out) {
  const auto& nodes = *static_cast<const std::vector<Node>*>(source);
  out.resize(size);
  for (int i = node; i >= 0; i = nodes[i].parent) out[nodes[i].depth] = nodes[i].position;
}

// A search's directions as cell offsets, looked up once rather than by name at every step.
struct Step {
  engine::Vec2 offset;
  bool diagonal;
  int dx, dy;
};

std::vector<Step> StepsOf(const std::vector<std::string>& directions) {
  std::vector<Step> steps;
  for (const std::string& d : directions) {
    const engine::Vec2 offset = PathFinding::SearchDirection(d, {0, 0});
    steps.push_back(
        {offset, IsDiagonal(d), static_cast<int>(offset.x), static_cast<int>(offset.y)});
  }
  return steps;
}

// The centres of the cells an item covers, from the box colliders of its object and children,
// collider by collider and column by column.
// Not the item handle's list (ItemMovement::FindAllColliders): that one counts the colliders of
// inactive children too, which a passage must not.
std::vector<engine::Vec2> CellsOf(const engine::GameObject* item) {
  std::vector<engine::Vec2> cells;
  if (!item) return cells;
  for (engine::BoxCollider2D* box : item->GetComponentsInChildren<engine::BoxCollider2D>()) {
    const engine::Vec2 size = box->size();
    const engine::Vec2 offset = box->offset();
    for (int j = 0; j < size.x; ++j)
      for (int k = 0; k < size.y; ++k) {
        const engine::Vec3 local{offset.x + j - size.x / 2 + 0.5f, offset.y + k - size.y / 2 + 0.5f,
                                 0};
        const engine::Vec3 world = box->transform()->TransformPoint(local);
        cells.push_back({world.x, world.y});
      }
  }
  return cells;
}

// The item object that owns whatever the passage test named (the test may name a child).
const engine::GameObject* ItemObjectOf(engine::Transform* t) {
  if (!t) return nullptr;
  Item2* item = t->gameObject()->GetComponentInParent<Item2>(true);
  return item ? item->gameObject() : nullptr;
}

// Queues every cell of an item that is not tried yet, each with `path` plus the cell itself, and
// leaves them out of the tried list (item searches cross a multi-cell item in one step).
void QueueCellsOf(const engine::GameObject* item, const std::vector<engine::Vec2>& path,
                  const std::vector<engine::Vec2>& tried,
                  std::deque<PathFinding::Location>& queue) {
  for (engine::Vec2 cell : CellsOf(item))
    if (!Tried(tried, cell)) {
      std::vector<engine::Vec2> through = path;
      through.push_back(cell);
      queue.push_back({cell, std::move(through), 0});
    }
}

}  // namespace

PathFinding::Path::Path(Path&& other) noexcept : cells_(std::move(other.cells_)) {
  if (other.source_) Bind(other.source_, other.node_, other.size_, other.back_, other.fill_);
  filled_ = other.filled_;
  other.Detach();
}

PathFinding::Path& PathFinding::Path::operator=(const Path& other) {
  if (this != &other) {
    cells_ = other.cells();
    Detach();
  }
  return *this;
}

PathFinding::Path& PathFinding::Path::operator=(Path&& other) noexcept {
  if (this != &other) {
    cells_ = std::move(other.cells_);
    Detach();
    if (other.source_) Bind(other.source_, other.node_, other.size_, other.back_, other.fill_);
    filled_ = other.filled_;
    other.Detach();
  }
  return *this;
}

void PathFinding::Path::push_back(engine::Vec2 cell) {
  cells();
  Detach();
  cells_.push_back(cell);
}

const std::vector<engine::Vec2>& PathFinding::Path::cells() const {
  if (source_ && !filled_) {
    fill_(source_, node_, size_, cells_);
    filled_ = true;
  }
  return cells_;
}

void PathFinding::Path::Bind(const void* source, int node, size_t size, engine::Vec2 back,
                             Filler fill) {
  source_ = source;
  node_ = node;
  size_ = size;
  back_ = back;
  fill_ = fill;
  filled_ = false;
}

void PathFinding::Path::Detach() {
  source_ = nullptr;
  fill_ = nullptr;
  filled_ = false;
}

bool PathFinding::FindPath(engine::Vec2 startingVector, engine::Vec2 endingVector,
                           const PassageTest& AcceptableSpace, std::vector<engine::Vec2>& pathList,
                           const std::vector<std::string>& directions) {
  pathList.clear();
  if (SamePoint(startingVector, endingVector)) return true;
  const std::vector<std::string>& dirs = directions.empty() ? kDefaultDirections : directions;
  PointSet& tried = TriedIndex();
  tried.Clear(startingVector);
  const std::vector<Step> steps = StepsOf(dirs);
  const WholeCells cells(startingVector, endingVector);
  std::vector<Node>& nodes = SearchNodes(startingVector, steps.size());
  size_t head = 0;  // the queue is nodes[head..]
  Location candidate;
  for (int expansions = 0; expansions < maxSearchDepth; ++expansions) {
    const int from = static_cast<int>(head++);
    candidate.path.Bind(&nodes, from, static_cast<size_t>(nodes[from].depth) + 1,
                        nodes[from].position, FillFromNodes);
    const Node at = nodes[from];
    for (const Step& step : steps) {
      candidate.position = at.position + step.offset;
      const int x = at.cellX + step.dx, y = at.cellY + step.dy;
      const bool atEnd = cells.on ? cells.AtEnd(x, y) : SamePoint(candidate.position, endingVector);
      if (atEnd && AcceptableSpace(candidate, true)) {
        pathList = candidate.path.cells();
        return true;
      }
      // The test is asked before the tried list is looked at.
      if (AcceptableSpace(candidate, false) &&
          (cells.on ? tried.InsertCell(x, y) : tried.Insert(candidate.position))) {
        nodes.push_back({candidate.position, from, 0, at.depth + 1, x, y});
      }
    }
    if (head == nodes.size()) return false;
  }
  engine::Log::Warn(kCapMessage);
  return false;
}

bool PathFinding::FindPathRanked(engine::Vec2 startingVector, engine::Vec2 endingVector,
                                 const CostTest& AcceptableSpace,
                                 std::vector<engine::Vec2>& pathList,
                                 const std::vector<std::string>& directions) {
  pathList.clear();
  if (SamePoint(startingVector, endingVector)) return true;
  const std::vector<std::string>& dirs = directions.empty() ? kDefaultDirections : directions;
  PointSet& tried = TriedIndex();
  tried.Clear(startingVector);
  const std::vector<Step> steps = StepsOf(dirs);
  const WholeCells cells(startingVector, endingVector);
  std::vector<Node>& nodes = SearchNodes(startingVector, steps.size());
  static RankQueue queue;  // one search at a time
  queue.Clear();
  queue.Push(nodes[0].rankValue, 0);
  Location candidate;
  for (int expansions = 0;; ++expansions) {
    if (queue.Empty()) return false;
    if (expansions == maxSearchDepth) {
      engine::Log::Warn(kCapMessage);
      return false;
    }
    const int from = queue.Pop();
    candidate.path.Bind(&nodes, from, static_cast<size_t>(nodes[from].depth) + 1,
                        nodes[from].position, FillFromNodes);
    const Node at = nodes[from];
    for (const Step& step : steps) {
      candidate.position = at.position + step.offset;
      candidate.rankValue = 0;
      const int x = at.cellX + step.dx, y = at.cellY + step.dy;
      const bool atEnd = cells.on ? cells.AtEnd(x, y) : SamePoint(candidate.position, endingVector);
      if (atEnd && AcceptableSpace(candidate, true) != -1) {
        pathList = candidate.path.cells();
        return true;
      }
      int cost = AcceptableSpace(candidate, false);
      if (cost == -1 || !(cells.on ? tried.InsertCell(x, y) : tried.Insert(candidate.position)))
        continue;
      if (step.diagonal) cost += 6;
      const int rank = at.rankValue + cost;
      nodes.push_back({candidate.position, from, rank, at.depth + 1, x, y});
      queue.Push(rank, static_cast<int>(nodes.size() - 1));
    }
  }
}

void PathFinding::FindAvailableSpaces(engine::Vec2 startingVector, int distance,
                                      const PassageTest& AcceptableSpace,
                                      std::vector<Location>& availableSpacesList,
                                      const std::vector<std::string>& directions) {
  const std::vector<std::string>& dirs = directions.empty() ? kDefaultDirections : directions;
  const engine::Vec2 start{static_cast<float>(engine::RoundToEven(startingVector.x)),
                           static_cast<float>(engine::RoundToEven(startingVector.y))};
  availableSpacesList = {Location{start, {}, 0}};
  placesTried = {start};
  PointSet& tried = TriedIndex();
  tried.Clear(startingVector);
  tried.Insert(start);
  std::deque<Location> queue{{start, {}, 0}};
  int expansions = 0;
  while (!queue.empty()) {
    if (expansions == maxSearchDepth) {
      engine::Log::Warn(kCapMessage);
      return;
    }
    ++expansions;
    const Location from = std::move(queue.front());
    queue.pop_front();
    std::vector<engine::Vec2> path = from.path;
    path.push_back(from.position);
    for (const std::string& direction : dirs) {
      const engine::Vec2 next = SearchDirection(direction, from.position);
      // Entered whether or not it is accepted: a refused cell is not tested again.
      if (!tried.Insert(next)) continue;
      placesTried.push_back(next);
      Location candidate{next, path, 0};
      if (!AcceptableSpace(candidate, false)) continue;
      if (static_cast<int>(from.path.size()) < distance) queue.push_back(candidate);
      availableSpacesList.push_back(std::move(candidate));
    }
  }
}

engine::Transform* PathFinding::SearchForItem(Item2* startingItem, engine::Vec2 startingVector,
                                              int distance, const ItemTest& AcceptableSpace,
                                              const ItemTest& WinningSpace,
                                              std::vector<engine::Vec2>& pathList,
                                              const std::vector<std::string>& directions) {
  pathList.clear();
  const std::vector<std::string>& dirs = directions.empty() ? kDefaultDirections : directions;
  placesTried = {startingVector};
  std::deque<Location> queue{{startingVector, {}, 0}};
  QueueCellsOf(startingItem ? startingItem->gameObject() : nullptr, {}, placesTried, queue);

  int expansions = 0;
  while (!queue.empty()) {
    if (expansions == maxSearchDepth) {
      engine::Log::Warn(kCapMessage);
      return nullptr;
    }
    ++expansions;
    const Location from = queue.front();
    queue.pop_front();
    for (const std::string& direction : dirs) {
      const engine::Vec2 next = SearchDirection(direction, from.position);
      if (Tried(placesTried, next)) continue;
      placesTried.push_back(next);
      std::vector<engine::Vec2> path = from.path;
      path.push_back(from.position);
      const Location candidate{next, path, 0};
      engine::Transform* passable = AcceptableSpace ? AcceptableSpace(candidate) : nullptr;
      if (!passable) continue;
      if (engine::Transform* goal = WinningSpace ? WinningSpace(candidate) : nullptr) {
        pathList = path;
        return goal;
      }
      if (static_cast<int>(from.path.size()) >= distance) continue;
      queue.push_back(candidate);
      QueueCellsOf(ItemObjectOf(passable), path, placesTried, queue);
    }
  }
  return nullptr;
}

std::vector<PathFinding::Location> PathFinding::SortByRank(const std::vector<Location>& locations) {
  std::vector<Location> sorted = locations;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Location& a, const Location& b) { return a.rankValue < b.rankValue; });
  return sorted;
}

std::vector<engine::GameObject*> PathFinding::GetObjectsAtVector(float x, float y) {
  std::vector<engine::GameObject*> objects;
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::RaycastAll(engine::Vec2{x, y}, engine::Vec2{0, 0}, 0))
    if (hit.collider) objects.push_back(hit.collider->gameObject());
  return objects;
}

engine::Vec2 PathFinding::SearchDirection(const std::string& direction, engine::Vec2 p) {
  if (direction == "e") return {p.x + 1, p.y};
  if (direction == "w") return {p.x - 1, p.y};
  if (direction == "n") return {p.x, p.y + 1};
  if (direction == "s") return {p.x, p.y - 1};
  if (direction == "ne") return {p.x + 1, p.y + 1};
  if (direction == "nw") return {p.x - 1, p.y + 1};
  if (direction == "se") return {p.x + 1, p.y - 1};
  if (direction == "sw") return {p.x - 1, p.y - 1};
  return p;
}

std::vector<PathFinding::TransformAndPath> PathFinding::SearchForItems(
    Item2* startingItem, engine::Vec2 startingVector, int distance, const ItemTest& AcceptableSpace,
    const ItemTest& WinningSpace, const std::vector<std::string>& directions) {
  const std::vector<std::string>& dirs = directions.empty() ? kDefaultDirections : directions;
  std::vector<TransformAndPath> results;
  placesTried = {startingVector};
  std::deque<Location> queue{{startingVector, {}, 0}};
  // Seeds carry their own cell in their path and are not entered as tried.
  QueueCellsOf(startingItem ? startingItem->gameObject() : nullptr, {}, placesTried, queue);

  int expansions = 0;
  while (!queue.empty()) {
    if (expansions == maxSearchDepth) {
      engine::Log::Warn(kCapMessage);
      break;
    }
    ++expansions;
    const Location from = queue.front();
    queue.pop_front();
    for (const std::string& direction : dirs) {
      const engine::Vec2 next = SearchDirection(direction, from.position);
      if (Tried(placesTried, next)) continue;
      placesTried.push_back(next);
      std::vector<engine::Vec2> path = from.path;
      path.push_back(from.position);
      const Location candidate{next, path, 0};

      if (WinningSpace)
        if (engine::Transform* goal = WinningSpace(candidate)) results.push_back({goal, path});

      engine::Transform* passable = AcceptableSpace ? AcceptableSpace(candidate) : nullptr;
      if (!passable || static_cast<int>(from.path.size()) >= distance) continue;
      queue.push_back(candidate);
      // A multi-cell item is crossed in one step: the search carries on from all its cells.
      QueueCellsOf(ItemObjectOf(passable), path, placesTried, queue);
    }
  }
  return results;
}

}  // namespace game

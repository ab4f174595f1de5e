/*
 * Shows a long list through a small set of recycled items. UpdateShown does the central work: it
 * measures how far the content is scrolled, releases rows outside the view, asks the provider for
 * missing ones, then resizes the content and places the rows. Row lengths live in sizes_, where an
 * estimate stands until a row is provided and measured. InitListView must come first, because
 * UpdateShown does nothing before it. Scrolling, refreshing and the late frame step all end in
 * UpdateShown.
 */
#include "engine/ui/LoopListView.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

PD_REGISTER_COMPONENT(LoopListView) {
  TypeRegistry::Method<LoopListView>("RefreshCells", &LoopListView::RefreshCells);
}

ScrollRect* LoopListView::scroll() const { return gameObject()->GetComponent<ScrollRect>(); }

RectTransform* LoopListView::content() const {
  ScrollRect* s = scroll();
  return s ? s->content.Get() : nullptr;
}

// Vertical wins when both directions or neither are enabled, and also when there is no ScrollRect.
bool LoopListView::vertical() const {
  ScrollRect* s = scroll();
  return !s || s->vertical || !s->horizontal;
}

// Sums the rows before `index`, each with its spacing: lengths 100 and 50 with spacing 10 put row
// 2 at 170.
float LoopListView::Start(int index) const {
  float pos = 0;
  for (int i = 0; i < index && i < int(sizes_.size()); ++i) pos += sizes_[size_t(i)] + itemSpacing;
  return pos;
}

// No spacing follows the last row, so lengths 100 and 50 with spacing 10 total 160.
float LoopListView::TotalLength() const {
  if (sizes_.empty()) return 0;
  return Start(int(sizes_.size()) - 1) + sizes_.back();
}

float LoopListView::ViewLength() const {
  ScrollRect* s = scroll();
  if (!s) return 0;
  Rect v = s->ViewBounds();
  return vertical() ? v.height : v.width;
}

// Measures the content's top-left corner in the viewport's own space. The result grows as the
// content moves up, or left in a horizontal list: a content top at 130 against a view top at 100
// gives 30.
float LoopListView::Scrolled() const {
  ScrollRect* s = scroll();
  RectTransform* c = content();
  RectTransform* view = s ? s->viewRect() : nullptr;
  if (!c || !view) return 0;
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 topLeft = view->transform()->InverseTransformPoint(corners[1]).xy();
  Rect v = view->rect();
  return vertical() ? topLeft.y - (v.y + v.height) : v.x - topLeft.x;
}

void LoopListView::ResizeContent() {
  if (RectTransform* c = content())
    c->SetSizeWithCurrentAnchors(
        vertical() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
        TotalLength());
}

// Anchors and pivot go to the list's start edge, so the position is the row's start whatever its
// length. Values across the list are kept. Y points up, so vertical rows get a negative offset.
void LoopListView::Place(RectTransform* item, int index) {
  Vec2 amin = item->anchorMin(), amax = item->anchorMax(), pivot = item->pivot();
  Vec2 pos = item->anchoredPosition();
  if (vertical()) {
    item->SetAnchors({amin.x, 1}, {amax.x, 1});
    item->SetPivot({pivot.x, 1});
    item->SetAnchoredPosition({pos.x, -Start(index)});
  } else {
    item->SetAnchors({0, amin.y}, {0, amax.y});
    item->SetPivot({0, pivot.y});
    item->SetAnchoredPosition({Start(index), pos.y});
  }
}

RectTransform* LoopListView::NewListViewItem(const std::string& templateName) {
  for (size_t i = 0; i < pool_.size(); ++i) {
    PoolEntry& e = pool_[i];
    // Entries whose item was destroyed are skipped, not reused; they stay in the pool.
    if (e.inUse || e.templateName != templateName || !e.item) continue;
    e.inUse = true;
    // Records an index, not a pointer, because adding to pool_ can move its entries.
    takenWhileProviding_.push_back(i);
    e.item->gameObject()->SetActive(true);
    return e.item.Get();
  }
  RectTransform* source = nullptr;
  // There is no early exit, so among templates with the same name the last one is used.
  for (const Ref<RectTransform>& t : itemTemplates)
    if (t && t->gameObject()->name() == templateName) source = t.Get();
  RectTransform* c = content();
  if (!source || !c) {
    Log::Warn("List view '" + gameObject()->name() + "' has no item template named '" +
              templateName + "'" + (c ? "" : " (or no scroll content)"));
    return nullptr;
  }
  GameObject* copy = Instantiate(source->gameObject(), std::nullopt, std::nullopt, c->transform());
  RectTransform* item = copy ? copy->GetComponent<RectTransform>() : nullptr;
  if (!item) {
    if (copy) Destroy(copy);
    Log::Warn("List view item template '" + templateName + "' has no RectTransform");
    return nullptr;
  }
  // Templates may be inactive, and the copy must be visible like a recycled item.
  copy->SetActive(true);
  pool_.push_back({item, templateName, true});
  takenWhileProviding_.push_back(pool_.size() - 1);
  return item;
}

// Finds the pool entry by its item. An item that did not come from the pool matches nothing and is
// left as it is.
void LoopListView::Release(const Ref<RectTransform>& item) {
  for (PoolEntry& e : pool_)
    if (e.item == item && e.inUse) {
      e.inUse = false;
      if (RectTransform* rt = e.item.Get()) rt->gameObject()->SetActive(false);
    }
}

void LoopListView::Provide(int index) {
  if (!provider_) return;
  // Starts a fresh record of the items this one provider call takes, so that unused ones can be
  // returned.
  takenWhileProviding_.clear();
  RectTransform* item = provider_(*this, index);
  // Items the provider took but did not hand back go straight back to the pool.
  for (size_t i : takenWhileProviding_)
    if (pool_[i].item.Get() != item) Release(pool_[i].item);
  takenWhileProviding_.clear();
  // A row without an item gets no entry in shown_, so the provider is asked again on the next
  // update while the row is in view.
  if (!item) return;
  shown_.push_back({index, item});
  Vec2 size = item->size();
  // Replaces the estimate with the real length, which moves the start of the rows after it.
  sizes_[size_t(index)] = vertical() ? size.y : size.x;
}

void LoopListView::UpdateShown() {
  if (!initialized_ || !content()) return;
  // Drop rows that died (destroyed items) so they are provided again.
  std::erase_if(shown_, [](const ShownRow& r) { return !r.item; });
  float from = Scrolled(), to = from + ViewLength();
  // Running sums give all starts in one sweep, where calling Start for each row would add up the
  // earlier rows every time. They are taken before new rows are measured, while Place below uses
  // the updated lengths.
  std::vector<float> starts(sizes_.size());
  for (size_t i = 1; i < sizes_.size(); ++i)
    starts[i] = starts[i - 1] + sizes_[i - 1] + itemSpacing;
  // Rows that only touch an edge are not visible. With rows of 100, no spacing and a view from 100
  // to 350, row 0 ends at 100 and is out, and rows 1 to 3 are in.
  auto visible = [&](int i) {
    return i < itemCount() && starts[size_t(i)] + sizes_[size_t(i)] > from &&
           starts[size_t(i)] < to;
  };
  std::vector<ShownRow> keep;
  for (const ShownRow& r : shown_) {
    if (visible(r.index))
      keep.push_back(r);
    else
      Release(r.item);
  }
  // Rows that left the view are released before new ones are provided, so their items can be
  // reused in the same update.
  shown_ = std::move(keep);
  for (int i = 0; i < itemCount(); ++i) {
    if (!visible(i)) continue;
    bool has =
        std::any_of(shown_.begin(), shown_.end(), [i](const ShownRow& r) { return r.index == i; });
    if (!has) Provide(i);
  }
  // Provided rows were appended at the end, and ShownIndices relies on index order.
  std::sort(shown_.begin(), shown_.end(),
            [](const ShownRow& a, const ShownRow& b) { return a.index < b.index; });
  ResizeContent();
  for (const ShownRow& r : shown_) Place(r.item.Get(), r.index);
}

void LoopListView::InitListView(int count, ItemProvider provider) {
  provider_ = std::move(provider);
  for (const ShownRow& r : shown_) Release(r.item);
  shown_.clear();
  // This fallback length applies when no template is set; otherwise the first live template gives
  // the estimate.
  defaultSize_ = 100;
  for (const Ref<RectTransform>& t : itemTemplates)
    if (t) {
      Vec2 s = t->size();
      defaultSize_ = vertical() ? s.y : s.x;
      break;
    }
  sizes_.assign(size_t(std::max(0, count)), defaultSize_);
  // Must be set before ScrollToCell below, whose UpdateShown would otherwise return without
  // showing rows.
  initialized_ = true;
  // The content grows away from the list's start edge, so resizing it never scrolls.
  if (RectTransform* c = content()) {
    Vec2 p = c->pivot();
    c->SetPivot(vertical() ? Vec2{p.x, 1} : Vec2{0, p.y});
  }
  ResizeContent();
  ScrollToCell(0);
}

void LoopListView::SetListItemCount(int count, bool resetPosition) {
  // Remaining rows keep their measured lengths, and added rows start with the estimate. A negative
  // count becomes 0.
  sizes_.resize(size_t(std::max(0, count)), defaultSize_);
  ResizeContent();
  if (resetPosition)
    ScrollToCell(0);
  else
    UpdateShown();
}

// Releasing everything first lets the provider get the same objects back from the pool instead of
// making copies.
void LoopListView::RefreshCells() {
  for (const ShownRow& r : shown_) Release(r.item);
  shown_.clear();
  UpdateShown();
}

// Rows not yet measured count with the estimated length, so the target for a distant row can shift
// once they are seen.
void LoopListView::ScrollToCell(int index, float offset) {
  ScrollRect* s = scroll();
  if (!s || !content()) return;
  ResizeContent();
  index = std::clamp(index, 0, std::max(0, itemCount() - 1));
  float maxScroll = std::max(0.0f, TotalLength() - ViewLength());
  // Ten rows of 100 in a view of 250 can scroll at most 750, so row 9, starting at 900, stops at
  // 750. Row 2 with offset 30 gives 170. Content shorter than the view stays at 0.
  float target = std::clamp(Start(index) - offset, 0.0f, maxScroll);
  float delta = target - Scrolled();
  // Scrolling forward moves the content up in a vertical list but left in a horizontal one, hence
  // the opposite signs.
  s->MoveContent(vertical() ? Vec2{0, delta} : Vec2{-delta, 0});
  UpdateShown();
}

RectTransform* LoopListView::ShownItem(int index) const {
  // A row whose item was destroyed since the last update also gives null.
  for (const ShownRow& r : shown_)
    if (r.index == index) return r.item.Get();
  return nullptr;
}

std::vector<int> LoopListView::ShownIndices() const {
  std::vector<int> out;
  for (const ShownRow& r : shown_)
    if (r.item) out.push_back(r.index);
  return out;
}

// Picks up scrolling done since the last update and replaces rows whose items were destroyed.
void LoopListView::OnLateFrame() { UpdateShown(); }

void LoopListView::Describe(FieldVisitor& v) {
  Component::Describe(v);
  Field(v, "itemTemplates", itemTemplates);
  Field(v, "itemSpacing", itemSpacing);
}

}  // namespace engine

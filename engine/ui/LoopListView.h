// A scrolling list of many rows that keeps only the visible rows as objects, recycling them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;
class ScrollRect;

/// Sits beside a ScrollRect and fills its content with rows. The list knows only a row count and
/// a provider: for each index that scrolls into view it asks the provider for an item, which the
/// provider takes from NewListViewItem (a recycled item of a named template, or a fresh copy of
/// it) and fills. Rows that scroll out of view go back to the pool, deactivated, so the number of
/// item objects stays near the number of rows that fit in the viewport.
///
/// The list runs along the scroll rect's vertical axis (top to bottom) unless only horizontal
/// scrolling is on (left to right). Rows keep their size along the other axis; along the list
/// each row is as long as its rect (rows not yet seen count as long as the first template).
/// Rows are re-checked every frame after the scroll rect's late step.
class LoopListView final : public Component {
 public:
  /// Returns the item showing row `index`, or null when the row shows nothing.
  using ItemProvider = std::function<RectTransform*(LoopListView& list, int index)>;

  /// Designer: the row templates (usually inactive children), told apart by object name.
  std::vector<Ref<RectTransform>> itemTemplates;
  float itemSpacing = 0;

  /// Starts the list with `itemCount` rows, scrolled to the first.
  void InitListView(int itemCount, ItemProvider provider);
  /// For the provider: an active item made from the template named `templateName`, under the
  /// content. Null (logged) when no template has that name.
  RectTransform* NewListViewItem(const std::string& templateName);
  /// Changes the row count; rows past the end disappear. resetPosition scrolls to the first row.
  void SetListItemCount(int itemCount, bool resetPosition = true);
  int itemCount() const { return int(sizes_.size()); }
  /// Asks the provider again for every row in view.
  void RefreshCells();
  /// Scrolls so that row `index` starts `offset` below (or right of) the viewport's start edge,
  /// as far as the content allows.
  void ScrollToCell(int index, float offset = 0);

  /// The item showing row `index`, or null when that row is not in view.
  RectTransform* ShownItem(int index) const;
  /// Rows in view with an item, in index order.
  std::vector<int> ShownIndices() const;
  /// Item objects made so far (shown and pooled), which recycling keeps small.
  size_t createdItemCount() const { return pool_.size(); }

  void Describe(FieldVisitor& v) override;

 protected:
  void OnLateFrame() override;

 private:
  struct PoolEntry {
    Ref<RectTransform> item;
    std::string templateName;
    bool inUse = false;
  };
  struct ShownRow {
    int index;
    Ref<RectTransform> item;
  };

  ScrollRect* scroll() const;
  RectTransform* content() const;
  bool vertical() const;
  float Start(int index) const;
  float TotalLength() const;
  /// How far the content is scrolled from its start, in viewport units.
  float Scrolled() const;
  float ViewLength() const;
  void ResizeContent();
  void Place(RectTransform* item, int index);
  void Provide(int index);
  void Release(const Ref<RectTransform>& item);
  void UpdateShown();

  ItemProvider provider_;
  std::vector<float> sizes_;
  float defaultSize_ = 100;
  std::vector<ShownRow> shown_;
  std::vector<PoolEntry> pool_;
  std::vector<size_t> takenWhileProviding_;
  bool initialized_ = false;
};

}  // namespace engine

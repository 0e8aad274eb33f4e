/*
 * Shows a long list through a scroll view by keeping cell objects just for the indices in view.
 * ReloadData asks the data source for the count and sizes, records where each cell starts, sizes
 * the content and forces a refresh. After that LateUpdate advances a running jump and calls
 * refresh, which searches the offsets for the visible range, recycles cells outside it and asks
 * the source for the newcomers. The source can serve those through getCellView, which draws on the
 * pools that recycle fills. Until the first ReloadData, refresh does nothing.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ListCellView.h"

namespace engine {
namespace {

// Maps progress t in 0..1 to the share of the way covered. The two-part curves meet in the middle:
// EaseInOutQuad gives 0.5 at t = 0.5 from either formula, then 0.875 at t = 0.75.
float ease(ListTween tween, float t) {
    switch (tween) {
        case ListTween::Immediate: return 1;
        case ListTween::Linear: return t;
        case ListTween::EaseInQuad: return t * t;
        case ListTween::EaseOutQuad: return t * (2 - t);
        case ListTween::EaseInOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case ListTween::EaseInCubic: return t * t * t;
        case ListTween::EaseOutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case ListTween::EaseInOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    }
    return t;
}

}  // namespace

// Does not reload: the stored sizes and the cells in view stay until ReloadData. A source that is
// also a Component is tracked through a Ref; any other kind is a bare pointer and must outlive its
// use here.
void RecyclingListView::setDataSource(ListViewDataSource* source) {
    source_ = source;
    auto* asComponent = dynamic_cast<Component*>(source);
    sourceIsComponent_ = asComponent != nullptr;
    sourceOwner_ = asComponent;
}

ListViewDataSource* RecyclingListView::dataSource() const {
    if (sourceIsComponent_ && !sourceOwner_) return nullptr;  // its owner was destroyed
    return source_;
}

ScrollRect* RecyclingListView::scrollRect() const { return GetComponent<ScrollRect>(); }

// Vertical wins when both axes are on, and is also the answer when neither is or there is no
// scroll view.
bool RecyclingListView::isVertical() const {
    ScrollRect* s = scrollRect();
    return !s || s->vertical || !s->horizontal;
}

UiEvent<Vector2>& RecyclingListView::onScrolled() {
    static UiEvent<Vector2> none;
    ScrollRect* s = scrollRect();
    return s ? s->onValueChanged : none;
}

float RecyclingListView::viewSize() const {
    ScrollRect* s = scrollRect();
    if (!s) return 0;
    Rect v = s->viewRect();
    return isVertical() ? v.height : v.width;
}

// The last offset already holds the start padding and the spacing between cells. With padding 5 at
// both ends, spacing 10 and two cells of 40, the offsets are 5 and 55 and the content is 55 + 40 +
// 5 = 100.
float RecyclingListView::contentSize() const {
    if (offsets_.empty()) return paddingStart + paddingEnd;
    return offsets_.back() + sizes_.back() + paddingEnd;
}

float RecyclingListView::scrollSize() const { return std::max(0.0f, contentSize() - viewSize()); }

float RecyclingListView::scrollPosition() const {
    ScrollRect* s = scrollRect();
    RectTransform* c = s ? s->content.get() : nullptr;
    if (!c) return 0;
    // Scrolling on moves the content up (y grows) or left (x falls), so the horizontal position is
    // negated to count from the start.
    return isVertical() ? c->anchoredPosition.y : -c->anchoredPosition.x;
}

// Does not clamp; callers that need a position within the content clamp it first. The refresh at
// the end brings the visible indices and cells up to date before this returns.
void RecyclingListView::setScrollPosition(float position) {
    ScrollRect* s = scrollRect();
    RectTransform* c = s ? s->content.get() : nullptr;
    if (!c) return;
    s->StopMovement();
    Vector2 p = c->anchoredPosition;
    if (isVertical()) p.y = position;
    else p.x = -position;
    s->setContentPosition(p);
    refresh(false);
}

float RecyclingListView::normalizedScrollPosition() const {
    float room = scrollSize();
    return room > 0 ? std::clamp(scrollPosition() / room, 0.0f, 1.0f) : 0;
}

void RecyclingListView::resizeContent() {
    ScrollRect* s = scrollRect();
    RectTransform* c = s ? s->content.get() : nullptr;
    if (!c) return;
    // The content is pinned to the start edge and stretched across the other axis. With the pivot
    // on that edge, an anchored position of 0 is the start of the list and a change of size grows
    // the far end, which scrollPosition relies on.
    if (isVertical()) {
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        c->sizeDelta = {0, contentSize()};
    } else {
        c->anchorMin = {0, 0};
        c->anchorMax = {0, 1};
        c->pivot = {0, 0.5f};
        c->sizeDelta = {contentSize(), 0};
    }
}

// Adding a pool can move the others in memory, so the returned reference holds only until the next
// new identifier.
RecyclingListView::Pool& RecyclingListView::poolFor(const std::string& identifier) {
    for (auto& p : pools_)
        if (p.identifier == identifier) return p;
    pools_.push_back({identifier, {}, 0});
    return pools_.back();
}

size_t RecyclingListView::createdCellCount(const std::string& identifier) const {
    for (const auto& p : pools_)
        if (p.identifier == identifier) return p.created;
    return 0;
}

ListCellView* RecyclingListView::getCellView(ListCellView* cellTemplate) {
    ScrollRect* s = scrollRect();
    RectTransform* c = s ? s->content.get() : nullptr;
    if (!cellTemplate || !c) {
        Log::Error("RecyclingListView '" + gameObject()->path() + "': a cell needs a template and a scroll view with content");
        return nullptr;
    }
    // Templates that share an identifier share a pool; without one, the name of the template's
    // object is the key.
    std::string id = cellTemplate->cellIdentifier.empty() ? cellTemplate->gameObject()->name() : cellTemplate->cellIdentifier;
    Pool& pool = poolFor(id);
    while (!pool.free.empty()) {
        ListCellView* cell = pool.free.back().get();
        pool.free.pop_back();
        if (cell && !cell->isDestroyed()) return cell;  // a cell the game destroyed reads as none
    }
    GameObject* copy = GameObject::Instantiate(*cellTemplate->gameObject(), c->gameObject());
    auto* cell = copy ? copy->GetComponent<ListCellView>() : nullptr;
    if (!cell) {
        Log::Error("RecyclingListView '" + gameObject()->path() + "': the template '" + cellTemplate->gameObject()->name() +
                   "' has no cell view");
        if (copy) GameObject::Destroy(copy);
        return nullptr;
    }
    // The copy carries the key, fallback name included, because recycle finds the pool through it.
    cell->cellIdentifier = id;
    ++pool.created;
    return cell;
}

// Leaves active_ alone, so the caller must drop the cell from it. The index of -1 keeps a pooled
// cell from being taken for a shown one.
void RecyclingListView::recycle(ListCellView* cell) {
    cell->dataIndex = cell->cellIndex = -1;
    cell->gameObject()->SetActive(false);
    poolFor(cell->cellIdentifier).free.push_back(Ref<ListCellView>(cell));
}

// Needs a scroll view with content and an index within sizes_.
void RecyclingListView::place(ListCellView* cell, int dataIndex) {
    ScrollRect* s = scrollRect();
    RectTransform* c = s->content.get();
    if (cell->gameObject()->parent() != c->gameObject()) cell->gameObject()->SetParent(c->gameObject(), false);
    cell->dataIndex = cell->cellIndex = dataIndex;
    if (auto* rt = cell->GetComponent<RectTransform>()) {
        float start = offsets_[size_t(dataIndex)], size = sizes_[size_t(dataIndex)];
        if (isVertical()) {
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->pivot = {0.5f, 1};
            rt->anchoredPosition = {0, -start};
            rt->sizeDelta = {0, size};
        } else {
            rt->anchorMin = {0, 0};
            rt->anchorMax = {0, 1};
            rt->pivot = {0, 0.5f};
            rt->anchoredPosition = {start, 0};
            rt->sizeDelta = {size, 0};
        }
    }
    // Switched on last, when its index and rectangle are already set.
    cell->gameObject()->SetActive(true);
}

void RecyclingListView::ReloadData() {
    ListViewDataSource* source = dataSource();
    for (auto& ref : active_)
        if (ListCellView* cell = ref.get(); cell && !cell->isDestroyed()) recycle(cell);
    active_.clear();
    sizes_.clear();
    offsets_.clear();
    firstVisible_ = lastVisible_ = -1;
    loaded_ = true;
    if (source) {
        // Unusable answers from the source are made harmless: a negative count becomes 0, and a
        // size that is negative, infinite or NaN becomes 0, so the offsets stay finite for the
        // searches in refresh.
        int count = std::max(0, source->GetNumberOfCells(*this));
        sizes_.resize(size_t(count));
        offsets_.resize(size_t(count));
        float at = paddingStart;
        for (int i = 0; i < count; ++i) {
            float size = source->GetCellViewSize(*this, i);
            sizes_[size_t(i)] = std::isfinite(size) && size > 0 ? size : 0;
            offsets_[size_t(i)] = at;
            at += sizes_[size_t(i)] + (i + 1 < count ? spacing : 0);
        }
    }
    // Resized before the move below, so a notification raised by that move computes its normalised
    // position from the new content size.
    resizeContent();
    float position = std::clamp(scrollPosition(), 0.0f, scrollSize());
    ScrollRect* s = scrollRect();
    if (s && s->content) {
        // Moves the content directly instead of through setScrollPosition, whose own refresh would
        // fetch cells that the forced one below would recycle at once.
        s->StopMovement();
        Vector2 p = s->content->anchoredPosition;
        if (isVertical()) p.y = position;
        else p.x = -position;
        s->setContentPosition(p);
    }
    refresh(true);
}

void RecyclingListView::RefreshActiveCellViews() {
    for (auto& ref : active_)
        if (ListCellView* cell = ref.get(); cell && !cell->isDestroyed()) cell->RefreshCellView();
}

ListCellView* RecyclingListView::cellAt(int dataIndex) const {
    for (auto& ref : active_)
        if (ListCellView* cell = ref.get(); cell && !cell->isDestroyed() && cell->dataIndex == dataIndex) return cell;
    return nullptr;
}

// Brings the active cells in line with the scroll position. If the view goes from 3..7 to 5..9,
// cells 3 and 4 are recycled, 5 to 7 stay untouched, and 8 and 9 are requested. With force, the
// kept ones are rebuilt too.
void RecyclingListView::refresh(bool force) {
    if (!loaded_) return;
    ListViewDataSource* source = dataSource();
    int first = -1, last = -1;
    float view = viewSize();
    // Both searches need starts and ends that do not decrease with the index. With cells of 50,
    // spacing 10 and no padding, the starts are 0, 60, 120; a view of 100 at position 55 covers
    // 55..155, so cell 0 (ending at 50) is out and the range is 1..2.
    if (!sizes_.empty() && view > 0) {
        float from = scrollPosition(), to = from + view;
        // The first cell that ends past the top of the view, and the last one that starts
        // before its bottom; touching an edge is not being in view.
        size_t n = sizes_.size();
        size_t lo = 0, hi = n;
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (offsets_[mid] + sizes_[mid] <= from) lo = mid + 1;
            else hi = mid;
        }
        size_t firstIndex = lo;
        lo = firstIndex;
        hi = n;
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (offsets_[mid] < to) lo = mid + 1;
            else hi = mid;
        }
        // Fails when the view lies wholly within a gap or padding, which leaves the range at -1.
        if (firstIndex < n && lo > firstIndex) {
            first = int(firstIndex);
            last = int(lo) - 1;
        }
    }
    // An unchanged range ends the work here, so an index for which the source gave no cell is not
    // asked for again until the range changes or the list reloads.
    bool changed = force || first != firstVisible_ || last != lastVisible_;
    firstVisible_ = first;
    lastVisible_ = last;
    if (!changed) return;
    // Cells leave before new ones come, so the new ones reuse them.
    size_t kept = 0;
    // Compacts active_ in place: kept never passes i, so no unread entry is overwritten. Destroyed
    // cells are dropped without going to a pool.
    for (size_t i = 0; i < active_.size(); ++i) {
        ListCellView* cell = active_[i].get();
        if (!cell || cell->isDestroyed()) continue;
        if (force || cell->dataIndex < first || cell->dataIndex > last) recycle(cell);
        else active_[kept++] = cell;
    }
    active_.resize(kept);
    if (!source || first < 0) return;
    for (int index = first; index <= last; ++index) {
        if (cellAt(index)) continue;
        ListCellView* cell = source->GetCellView(*this, index, index);
        if (!cell) continue;
        place(cell, index);
        // Appended whichever way the list moved, so active_ is not sorted by index and cellAt has
        // to search it.
        active_.push_back(Ref<ListCellView>(cell));
    }
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                        ListTween tween, float duration, std::function<void()> onComplete) {
    if (!loaded_) ReloadData();
    // A new jump replaces a running one, whose onComplete is then not called.
    jump_.running = false;
    if (sizes_.empty()) {
        if (onComplete) onComplete();
        return;
    }
    size_t i = size_t(std::clamp(dataIndex, 0, int(sizes_.size()) - 1));
    // Puts the chosen point of the cell on the chosen point of the view. For a cell of 50 at 600,
    // spacing 10, a view of 200 and both offsets 0.5, this gives 600 + 25 - 100 = 525, then 515
    // with the spacing.
    float target = offsets_[i] + cellOffset * sizes_[i] - scrollerOffset * viewSize();
    if (useSpacing && i > 0) target -= spacing;
    target = std::clamp(target, 0.0f, scrollSize());
    if (tween == ListTween::Immediate || duration <= 0) {
        setScrollPosition(target);
        if (onComplete) onComplete();
        return;
    }
    jump_ = {true, scrollPosition(), target, 0, duration, tween, std::move(onComplete)};
}

void RecyclingListView::Start() {
    if (!loaded_ && dataSource()) ReloadData();
}

void RecyclingListView::LateUpdate() {
    if (jump_.running) {
        ScrollRect* s = scrollRect();
        if (s && s->isDragging()) {
            jump_.running = false;  // the player took over
        } else {
            jump_.elapsed += Time::unscaledDeltaTime();
            float t = std::min(1.0f, jump_.elapsed / jump_.duration);
            setScrollPosition(jump_.from + (jump_.to - jump_.from) * ease(jump_.tween, t));
            if (t >= 1) {
                // The jump is cleared and its callback moved out before the call, so the callback
                // can start another jump without it being stopped or overwritten here.
                jump_.running = false;
                if (auto done = std::move(jump_.done)) done();
            }
        }
    }
    // Picks up moves made by dragging, inertia or the spring, which do not go through
    // setScrollPosition.
    refresh(false);
}

}  // namespace engine

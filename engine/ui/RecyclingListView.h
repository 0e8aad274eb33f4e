#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/EnumField.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/ListViewDataSource.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class ListCellView;

enum class ListTween { Immediate, Linear, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInCubic, EaseOutCubic, EaseInOutCubic };
IVORAK_ENUM_FIELD(ListTween, "Immediate", "Linear", "EaseInQuad", "EaseOutQuad", "EaseInOutQuad", "EaseInCubic",
                  "EaseOutCubic", "EaseInOutCubic")

// A scroll view over any number of cells of which only the visible ones exist. It sits beside
// a ScrollRect and lays the cells out in its content, one after another along the scroll axis
// (top to bottom, or left to right), with spacing and padding. Cells that scroll out of view
// go back to the pool of their template and are handed out again for the indices that come
// into view, so a list of 10,000 rows holds no more cells than fit in the view plus one per
// template. Scroll positions are list units from the start of the content.
class RecyclingListView : public Component {
public:
    float spacing = 0;
    float paddingStart = 0;  // top, or left
    float paddingEnd = 0;

    static constexpr int kExecutionOrder = 100;  // after its scroll view has moved this frame
    static void Fields(FieldList<RecyclingListView>& f) {
        f("spacing", &RecyclingListView::spacing)("paddingStart", &RecyclingListView::paddingStart)(
            "paddingEnd", &RecyclingListView::paddingEnd);
    }

    void setDataSource(ListViewDataSource* source);
    ListViewDataSource* dataSource() const;
    ScrollRect* scrollRect() const;
    bool isVertical() const;

    // Asks the data source again for the count and the sizes and rebuilds the visible cells,
    // keeping the scroll position (clamped to the new content).
    void ReloadData();
    // For the data source: a cell of the template's kind, from its pool or newly made.
    ListCellView* getCellView(ListCellView* cellTemplate);
    // Refreshes the visible cells in place (RefreshCellView on each).
    void RefreshActiveCellViews();

    // Brings a cell to a place in the view: scrollerOffset is where in the view (0 the start,
    // 1 the end), cellOffset which point of the cell (0 its start, 1 its end) goes there;
    // useSpacing counts the spacing before the cell. With a tween and a duration the list
    // glides there in real time; onComplete runs when it arrives.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                         ListTween tween = ListTween::Immediate, float duration = 0, std::function<void()> onComplete = {});

    int numberOfCells() const { return int(sizes_.size()); }
    // The first and last data index with any part in view; -1 when the list is empty.
    int StartCellViewIndex() const { return firstVisible_; }
    int EndCellViewIndex() const { return lastVisible_; }
    float scrollPosition() const;
    void setScrollPosition(float position);
    float scrollSize() const;  // how far it can scroll
    float normalizedScrollPosition() const;  // 0 at the start, 1 at the end
    // Raised with the scroll view's normalised position whenever the list moves.
    UiEvent<Vector2>& onScrolled();

    // The cell shown for a data index, or none when it is out of view.
    ListCellView* cellAt(int dataIndex) const;
    size_t activeCellCount() const { return active_.size(); }
    // Every cell made for a template identifier, in view or pooled.
    size_t createdCellCount(const std::string& cellIdentifier) const;

    void Start() override;
    void LateUpdate() override;

private:
    struct Pool {
        std::string identifier;
        std::vector<Ref<ListCellView>> free;
        size_t created = 0;
    };
    Pool& poolFor(const std::string& identifier);
    float viewSize() const;
    float contentSize() const;
    void resizeContent();
    void refresh(bool force);
    void recycle(ListCellView* cell);
    void place(ListCellView* cell, int dataIndex);

    Ref<Component> sourceOwner_;
    ListViewDataSource* source_ = nullptr;
    bool sourceIsComponent_ = false;
    std::vector<float> sizes_;
    std::vector<float> offsets_;  // start of each cell
    std::vector<Ref<ListCellView>> active_;
    std::vector<Pool> pools_;
    int firstVisible_ = -1, lastVisible_ = -1;
    bool loaded_ = false;

    struct Jump {
        bool running = false;
        float from = 0, to = 0, elapsed = 0, duration = 0;
        ListTween tween = ListTween::Immediate;
        std::function<void()> done;
    } jump_;
};

}  // namespace engine

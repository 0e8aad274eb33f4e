#pragma once

namespace engine {

class ListCellView;
class RecyclingListView;

// What a recycling list asks of whoever owns its data, in this order: how many cells, the
// size of each (list units along the scroll axis), and the cell view for an index, which the
// source takes from the list (RecyclingListView::getCellView with a template) and fills.
class ListViewDataSource {
public:
    virtual ~ListViewDataSource() = default;
    virtual int GetNumberOfCells(RecyclingListView& list) = 0;
    virtual float GetCellViewSize(RecyclingListView& list, int dataIndex) = 0;
    virtual ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

}  // namespace engine

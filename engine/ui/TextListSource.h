#pragma once
#include <string>
#include <vector>

#include "engine/ui/ListCellView.h"
#include "engine/ui/ListViewDataSource.h"

namespace engine {

class RecyclingListView;

// The simplest data source of a recycling list, for lists of plain lines set in scene data
// (samples, credits, debug lists): either the given rows, or rowCount rows made from format
// with "{n}" standing for the row number from 1. Each cell is a copy of cellTemplate whose
// first label gets the row's text. It serves the list on the same object.
class TextListSource : public Component, public ListViewDataSource {
public:
    Ref<ListCellView> cellTemplate;
    std::vector<std::string> rows;
    int rowCount = 0;
    std::string format = "{n}";
    float rowSize = 100;

    static void Fields(FieldList<TextListSource>& f) {
        f("cellTemplate", &TextListSource::cellTemplate)("rows", &TextListSource::rows)("rowCount", &TextListSource::rowCount)(
            "format", &TextListSource::format)("rowSize", &TextListSource::rowSize);
    }

    std::string rowText(int dataIndex) const;

    int GetNumberOfCells(RecyclingListView& list) override;
    float GetCellViewSize(RecyclingListView& list, int dataIndex) override;
    ListCellView* GetCellView(RecyclingListView& list, int dataIndex, int cellIndex) override;

    void Start() override;
};

}  // namespace engine

#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A row (or column) of a recycling list. The list takes it from its template's pool, sets the
// indices, and the data source fills it; when it scrolls out of view it goes back to the pool
// of its cellIdentifier for the next index that comes into view.
class ListCellView : public Component {
public:
    std::string cellIdentifier;
    int dataIndex = -1;
    int cellIndex = -1;

    static void Fields(FieldList<ListCellView>& f) { f("cellIdentifier", &ListCellView::cellIdentifier); }

    template <class T>
    static void cellFields(FieldList<T>& f) {
        f("cellIdentifier", static_cast<std::string T::*>(&ListCellView::cellIdentifier));
    }

    // Called when the list refreshes the visible cells without asking for new ones.
    virtual void RefreshCellView() {}
};

}  // namespace engine

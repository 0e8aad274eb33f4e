/*
 * Feeds a recycling list from plain strings. Start attaches the source to the list beside it, and
 * the list then asks for the row count, the sizes and the filled cells.
 */
#include "engine/ui/TextListSource.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"

namespace engine {

std::string TextListSource::rowText(int dataIndex) const {
    // Given rows take precedence over format and rowCount; an index outside them gives an empty
    // text.
    if (!rows.empty()) return dataIndex >= 0 && size_t(dataIndex) < rows.size() ? rows[size_t(dataIndex)] : std::string();
    std::string out = format;
    std::string number = std::to_string(dataIndex + 1);
    // The search resumes after the inserted number. With "Row {n}", index 4 gives "Row 5".
    for (size_t at = out.find("{n}"); at != std::string::npos; at = out.find("{n}", at + number.size()))
        out.replace(at, 3, number);
    return out;
}

int TextListSource::GetNumberOfCells(RecyclingListView&) { return rows.empty() ? std::max(0, rowCount) : int(rows.size()); }

float TextListSource::GetCellViewSize(RecyclingListView&, int) { return rowSize; }

ListCellView* TextListSource::GetCellView(RecyclingListView& list, int dataIndex, int) {
    ListCellView* cell = list.getCellView(cellTemplate.get());
    if (!cell) return nullptr;
    // Cells are reused, so the text is set on every request.
    if (auto* label = cell->gameObject()->GetComponentInChildren<Text>(true)) label->text = rowText(dataIndex);
    return cell;
}

void TextListSource::Start() {
    if (auto* list = GetComponent<RecyclingListView>()) {
        list->setDataSource(this);
        list->ReloadData();
    }
}

}  // namespace engine

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Rows of 100 units; with noticeEvery > 0 every such row is a 40-unit notice of another
// template, as song lists mix their rows.
struct Rows : Component, ListViewDataSource {
    int count = 10000;
    int noticeEvery = 0;
    Ref<ListCellView> rowTemplate, noticeTemplate;
    int asked = 0;
    static void Fields(FieldList<Rows>& f) { f("rowTemplate", &Rows::rowTemplate)("noticeTemplate", &Rows::noticeTemplate); }
    bool isNotice(int i) const { return noticeEvery > 0 && i % noticeEvery == noticeEvery - 1; }
    int GetNumberOfCells(RecyclingListView&) override { return count; }
    float GetCellViewSize(RecyclingListView&, int i) override { return isNotice(i) ? 40.0f : 100.0f; }
    ListCellView* GetCellView(RecyclingListView& list, int i, int) override {
        ++asked;
        ListCellView* cell = list.getCellView(isNotice(i) ? noticeTemplate.get() : rowTemplate.get());
        if (cell) cell->gameObject()->GetComponentInChildren<Text>(true)->text = std::to_string(i);
        return cell;
    }
};

// A 400 x 950 list in the middle of the 540 x 960 screen (canvas scale 1): its view spans
// y 5..955 on screen and fits 9.5 rows.
constexpr const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "List", "components": [
    {"type": "RectTransform", "sizeDelta": [400, 950]}, {"type": "Image"},
    {"type": "ScrollRect", "content": "Canvas/List/Viewport/Content", "viewport": "Canvas/List/Viewport",
     "movementType": "Clamped", "inertia": false},
    {"type": "RecyclingListView"}, {"type": "Rows", "rowTemplate": "Canvas/List/Row", "noticeTemplate": "Canvas/List/Notice"}],
   "children": [
    {"name": "Viewport", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                        {"type": "RectMask"}],
     "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
    {"name": "Row", "active": false, "components": [{"type": "RectTransform"}, {"type": "ListCellView", "cellIdentifier": "row"},
                                                    {"type": "Image"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
    {"name": "Notice", "active": false, "components": [{"type": "RectTransform"}, {"type": "ListCellView", "cellIdentifier": "notice"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}]})";

class RecyclingListViewTest : public ::testing::Test {
protected:
    void open(int noticeEvery = 0) {
        ComponentRegistry::Register<Rows>("Rows");
        ui.load(kScene);
        GameObject* object = GameObject::FindByName("Canvas")->Find("List");
        list = object->GetComponent<RecyclingListView>();
        rows = object->GetComponent<Rows>();
        rows->noticeEvery = noticeEvery;
        ui.step();  // laid out once
        list->setDataSource(rows);
        list->ReloadData();
        ui.step();
    }
    // The visible cells are exactly the data indices first..last, each showing its index.
    void expectVisibleCellsMatch() {
        ASSERT_GE(list->StartCellViewIndex(), 0);
        EXPECT_EQ(list->activeCellCount(), size_t(list->EndCellViewIndex() - list->StartCellViewIndex() + 1));
        for (int i = list->StartCellViewIndex(); i <= list->EndCellViewIndex(); ++i) {
            ListCellView* cell = list->cellAt(i);
            ASSERT_NE(cell, nullptr) << "row " << i;
            EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
            EXPECT_EQ(cell->gameObject()->GetComponentInChildren<Text>()->text, std::to_string(i));
        }
    }
    testing_support::DisplayFixture ui;
    RecyclingListView* list = nullptr;
    Rows* rows = nullptr;
};

TEST_F(RecyclingListViewTest, TenThousandRowsNeverHoldMoreCellsThanFitPlusOne) {
    open();
    const size_t bound = size_t(std::ceil(950.0 / 100.0)) + 1;
    EXPECT_EQ(list->numberOfCells(), 10000);
    EXPECT_EQ(list->StartCellViewIndex(), 0);
    EXPECT_EQ(list->EndCellViewIndex(), 9);  // 9.5 rows show: 0..9
    expectVisibleCellsMatch();
    // Scroll through with a finger, by code and by jumps, checking after every move.
    for (float position : {30.0f, 150.0f, 999.0f, 4321.5f, 500000.0f, 998950.0f, 12.0f, 0.0f}) {
        list->setScrollPosition(position);
        ui.step();
        EXPECT_LE(list->activeCellCount(), bound) << "at " << position;
        expectVisibleCellsMatch();
    }
    for (int i = 0; i < 3; ++i) {
        ui.input().drag({270, 200}, {270, 800}, 6);
        ui.play();
        EXPECT_LE(list->activeCellCount(), bound);
        expectVisibleCellsMatch();
    }
    EXPECT_LE(list->createdCellCount("row"), bound);
    EXPECT_EQ(list->createdCellCount("notice"), 0u);
}

TEST_F(RecyclingListViewTest, JumpToRowFiveThousandShowsItAtTheTopAndTheRowsAfterIt) {
    open();
    list->JumpToDataIndex(5000);
    EXPECT_EQ(list->StartCellViewIndex(), 5000);
    EXPECT_EQ(list->EndCellViewIndex(), 5009);
    expectVisibleCellsMatch();
    ui.step();
    // On screen: row 5000's top at the top of the view, the next row right under it.
    Rect top = list->cellAt(5000)->GetComponent<RectTransform>()->screenRect();
    Rect next = list->cellAt(5001)->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(top.yMax(), 955, 0.01);
    EXPECT_NEAR(next.yMax(), 855, 0.01);
    EXPECT_NEAR(top.x, 70, 0.01);
    EXPECT_NEAR(top.width, 400, 0.01);
}

TEST_F(RecyclingListViewTest, MixedTemplatesEachReuseTheirOwnCells) {
    open(10);  // rows 9, 19, 29... are notices
    for (int step = 0; step < 200; ++step) {
        list->setScrollPosition(float(step) * 137.0f);
        ui.step();
        expectVisibleCellsMatch();
        for (int i = list->StartCellViewIndex(); i <= list->EndCellViewIndex(); ++i)
            EXPECT_EQ(list->cellAt(i)->cellIdentifier, rows->isNotice(i) ? "notice" : "row");
    }
    // At most 10 rows and 2 notices are in view at once (950 units); one more each, no more.
    EXPECT_LE(list->createdCellCount("row"), 11u);
    EXPECT_LE(list->createdCellCount("notice"), 3u);
}

TEST_F(RecyclingListViewTest, TweenedJumpGlidesInRealTimeAndReportsItsArrivalOnce) {
    open();
    int arrived = 0;
    list->JumpToDataIndex(300, 0, 0, false, ListTween::EaseInOutQuad, 0.5f, [&] { ++arrived; });
    ui.step(15);  // a quarter of a second
    EXPECT_GT(list->scrollPosition(), 0);
    EXPECT_LT(list->scrollPosition(), 30000);
    EXPECT_EQ(arrived, 0);
    ui.step(20);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 30000);
    EXPECT_EQ(list->StartCellViewIndex(), 300);
    EXPECT_EQ(arrived, 1);
    ui.step(10);
    EXPECT_EQ(arrived, 1);
}

TEST_F(RecyclingListViewTest, ReloadWithFewerRowsKeepsThePositionInsideTheNewList) {
    open();
    list->JumpToDataIndex(9000);
    rows->count = 25;
    list->ReloadData();
    ui.step();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 2500 - 950);  // the end of the shorter list
    EXPECT_EQ(list->EndCellViewIndex(), 24);
    expectVisibleCellsMatch();
    // And a source that is gone leaves an empty list, not a crash.
    GameObject::DestroyImmediate(rows);
    list->ReloadData();
    ui.step();
    EXPECT_EQ(list->numberOfCells(), 0);
    EXPECT_EQ(list->activeCellCount(), 0u);
}

}  // namespace

#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Keeps its rectangle (a direct child of a canvas, or of something the canvas's size) over
// the screen's safe area by setting its anchors; its offsets stay as the scene set them.
class SafeAreaFitter : public Component {
public:
    static constexpr int kExecutionOrder = -900;
    static void Fields(FieldList<SafeAreaFitter>&) {}
    // Called by the canvas before it lays this rectangle out.
    void fit();
};

}  // namespace engine

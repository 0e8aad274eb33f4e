#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// The root of an interface drawn over the world in screen space, wherever it sits in the
// hierarchy: a world parent's moves, zoom and turns do not reach it. Its rectangle is the whole
// screen divided by its scale factor (from a CanvasScaler beside it, else 1). Canvases draw
// after the world's sprites, by sortingOrder, then in the order they were enabled; inside a
// canvas, controls draw in hierarchy order, later ones on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    static void Fields(FieldList<Canvas>& f) { f("sortingOrder", &Canvas::sortingOrder); }

    float scaleFactor() const;
    // The canvas in screen pixels.
    Rect pixelRect() const;
    RectTransform* rectTransform() const;

    // Lays out every control of this canvas (and of all canvases) now.
    void layout();
    static void ForceUpdateCanvases();

    // Enabled root canvases in drawing order.
    static const std::vector<Canvas*>& all();
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t sequence_ = 0;
    static inline uint64_t nextSequence_ = 0;
    static inline std::vector<Canvas*> live_;
    static inline std::vector<Canvas*> sorted_;
};

}  // namespace engine

#pragma once
#include "engine/core/Color.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawList;
class RectTransform;

// What the canvas passes down while it draws: the alpha of the canvas groups above, the clip
// rectangle of the masks above (screen pixels), and the canvas's scale.
struct UiDrawContext {
    float alpha = 1;
    const Rect* clip = nullptr;
    float scale = 1;
    float referencePixelsPerUnit = 100;
};

// A visible interface element on a RectTransform. Touches hit it when raycastTarget is set
// and the point lies in its rectangle; the topmost hit takes the touch, so an opaque panel
// shields the controls under it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Multiplied into color when drawn; controls set it (a pressed button's tint, a toggle's
    // hidden checkmark), so the colour set in data stays as it is.
    Color stateTint = Color::white();

    // The fields every graphic reads from scene data, for a derived type's Fields.
    template <class T>
    static void graphicFields(FieldList<T>& f) {
        f("color", static_cast<Color T::*>(&Graphic::color))("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

    RectTransform* rectTransform() const;
    virtual void draw(DrawList& list, const UiDrawContext& context) = 0;
    virtual bool hitTest(Vector2 screen) const;

protected:
    Color drawColor(const UiDrawContext& context) const;
    // What a filled rectangle draws with: its local rectangle, the placement on the screen and
    // the tint; false when nothing would show (no rectangle, an empty one, or fully clear).
    bool drawArea(const UiDrawContext& context, Rect& local, Affine2D& toScreen, Color& tint) const;
};

}  // namespace engine

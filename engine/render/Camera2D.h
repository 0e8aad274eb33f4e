#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// An orthographic camera looking down the z axis at its object's position. orthographicSize
// is half the view's height in world units; the width follows the screen's aspect. The main
// camera (the enabled one of lowest depth) draws the world's sprites over its background.
class Camera2D : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::fromBytes(25, 25, 30);
    int depth = 0;

    static void Fields(FieldList<Camera2D>& f) {
        f("orthographicSize", &Camera2D::orthographicSize)("backgroundColor", &Camera2D::backgroundColor)("depth", &Camera2D::depth);
    }

    static Camera2D* main();

    float aspect() const;
    // Screen pixels (origin lower left) to world units and back. z: the world point's z is the
    // camera's z plus the screen point's z, and back.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Half the view's width and height in world units.
    float halfWidth() const { return orthographicSize * aspect(); }
    float halfHeight() const { return orthographicSize; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Camera2D*> cameras_;
};

}  // namespace engine

/*
 * Turns points between screen pixels and world units for the enabled cameras, which sit in one
 * shared list in the order they were enabled.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {

Camera2D* Camera2D::main() {
    Camera2D* best = nullptr;
    // The strict comparison lets the camera enabled first win a tie in depth; with no camera
    // enabled the result is null.
    for (Camera2D* c : cameras_)
        if (!best || c->depth < best->depth) best = c;
    return best;
}

void Camera2D::OnEnable() { cameras_.push_back(this); }

void Camera2D::OnDisable() { std::erase(cameras_, this); }

float Camera2D::aspect() const { return float(Screen::width()) / float(std::max(1, Screen::height())); }

Vector3 Camera2D::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 eye = transform().position();
    float w = float(Screen::width()), h = float(std::max(1, Screen::height()));
    // On an 800 pixel wide screen x = 600 becomes 0.5, so the point lies half of halfWidth() right
    // of the eye.
    float x = (screen.x / w * 2 - 1) * halfWidth() + eye.x;
    float y = (screen.y / h * 2 - 1) * halfHeight() + eye.y;
    return {x, y, eye.z + screen.z};
}

Vector3 Camera2D::WorldToScreenPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    float w = float(Screen::width()), h = float(Screen::height());
    float hw = halfWidth(), hh = halfHeight();
    // A view of no size gives 0 instead of a division by zero.
    float x = hw > 0 ? ((world.x - eye.x) / hw + 1) * 0.5f * w : 0;
    float y = hh > 0 ? ((world.y - eye.y) / hh + 1) * 0.5f * h : 0;
    return {x, y, world.z - eye.z};
}

}  // namespace engine

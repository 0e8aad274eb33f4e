#pragma once
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

// Placement of an object relative to its parent: position (z kept for drawing depth), scale
// and a rotation in degrees about z. World values are worked out through the parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotation() const;
    void setRotation(float worldDegrees);

    // Local point of this transform to world, and back.
    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;

    void translate(Vector3 delta) { setPosition(position() + delta); }

    // A transform of its own space (a screen-space canvas) is placed as if it had no parent:
    // its local values are its world values, whatever its parents do.
    bool ownSpace() const { return ownSpace_; }
    void setOwnSpace(bool own) { ownSpace_ = own; }

private:
    // The parent this transform is placed in: none for a transform of its own space.
    const Transform* placedIn() const;


    GameObject& owner_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    bool ownSpace_ = false;
};

}  // namespace engine

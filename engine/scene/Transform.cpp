/*
 * Converts positions, scales and rotations between a transform's local space and the world by
 * recursing up the chain of parents. The chain ends at a transform with no parent or one with its
 * own space, and both directions go through placedIn() so that they agree on where that is.
 * Nothing is cached, so a change to a parent shows in the next read.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

Vector3 rotateZ(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis scaled to zero has no inverse; it maps back to 0 instead of infinity.
float safeInverse(float v) { return v == 0 ? 0 : 1 / v; }

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

const Transform* Transform::placedIn() const { return ownSpace_ ? nullptr : parent(); }

Vector3 Transform::transformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale 2, rotation 90 and position (5, 0, 0), the point
    // (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0). inverseTransformPoint() undoes
    // these steps in reverse order.
    Vector3 world = localPosition_ + rotateZ(local.scaled(localScale_), localRotation_);
    const Transform* p = placedIn();
    return p ? p->transformPoint(world) : world;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    const Transform* p = placedIn();
    Vector3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vector3 v = rotateZ(inParent - localPosition_, -localRotation_);
    return {v.x * safeInverse(localScale_.x), v.y * safeInverse(localScale_.y), v.z * safeInverse(localScale_.z)};
}

Vector3 Transform::position() const {
    const Transform* p = placedIn();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vector3 world) {
    const Transform* p = placedIn();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = placedIn();
    return p ? p->lossyScale().scaled(localScale_) : localScale_;
}

float Transform::rotation() const {
    const Transform* p = placedIn();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    const Transform* p = placedIn();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

}  // namespace engine

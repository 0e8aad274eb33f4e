/*
 * Keeps the shared list of joined drawings: joining again adds no second entry but takes a new
 * sequence number.
 */
#include "engine/render/WorldDrawable.h"

#include <algorithm>

namespace engine {

WorldDrawable::~WorldDrawable() { leaveWorld(); }

void WorldDrawable::joinWorld() {
    sequence_ = nextEnableSequence();
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void WorldDrawable::leaveWorld() { std::erase(live_, this); }

}  // namespace engine

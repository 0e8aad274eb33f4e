#include "engine/core/Random.h"

namespace engine {
namespace {

struct State {
    uint64_t seed = 0x1f0a7u;
    std::mt19937 generator{static_cast<std::mt19937::result_type>(0x1f0a7u)};
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Random::seed(uint64_t value) {
    State& s = state();
    s.seed = value;
    // Both halves of a 64-bit seed count, so seeds that differ only above bit 31 differ.
    std::seed_seq sequence{static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)};
    s.generator.seed(sequence);
}

uint64_t Random::currentSeed() { return state().seed; }

uint64_t Random::freshSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
    return pick(state().generator);
}

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    return min + (max - min) * value();
}

float Random::value() {
    std::mt19937& g = state().generator;
    // 24 random bits over 2^24 - 1 reach both ends exactly, like the engine's inclusive range.
    return static_cast<float>(g() >> 8) / static_cast<float>((1u << 24) - 1);
}

std::mt19937& Random::generator() { return state().generator; }

}  // namespace engine

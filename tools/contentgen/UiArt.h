#pragma once
#include <filesystem>

#include "Art.h"

namespace contentgen {

// Pictures of the interface, drawn in the house style:
//   ui/loading.png  the loading overlay's backdrop: the night behind the stage, faint staves,
//                   a ring of lane colours round the drum spirit's face
//   ui/tutorial     the tutorial's markers (sheet: hand, warning)
class UiArt {
public:
    explicit UiArt(const Palette& palette) : palette_(palette) {}
    void build(const std::filesystem::path& out) const;

    static constexpr int kWidth = 540, kHeight = 960;

private:
    void tutorial(const std::filesystem::path& out) const;

    const Palette& palette_;
};

}  // namespace contentgen

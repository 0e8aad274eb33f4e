#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Art.h"

namespace contentgen {

// The menus' pictures, one per call, named by the resource path they make (content/art/menus.json
// holds what varies between them):
//   ui/menu        sheet of the nine-sliced buttons, panels, rows, cells, bars and captions
//   ui/icons       sheet of the 128 px icons
//   ui/bg/<name>   a screen's 1080x1920 background
//   ui/title       the title lettering
//   ui/house-banner  our own promotion for the house ad banner
//   discs/<key>    a singer's record: the singer's face on the label (art/chars/<face>.json)
//   weapons/<id>   a weapon the characters can hold
class MenuArt {
public:
    MenuArt(const Palette& palette, nlohmann::json description, std::filesystem::path charactersDir);
    void build(const std::string& item, const std::filesystem::path& out) const;

private:
    void menuSheet(const std::filesystem::path& out) const;
    void iconSheet(const std::filesystem::path& out) const;
    void background(const std::string& name, const std::filesystem::path& out) const;
    void title(const std::filesystem::path& out) const;
    void houseBanner(const std::filesystem::path& out) const;
    void disc(const std::string& key, const std::filesystem::path& out) const;
    void weapon(const std::string& id, const std::filesystem::path& out) const;

    const Palette& palette_;
    nlohmann::json d_;
    std::filesystem::path charactersDir_;
};

}  // namespace contentgen

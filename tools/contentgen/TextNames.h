#pragma once
#include <string>

namespace contentgen {

// Names of songs and singers: the accent-free copy of a Vietnamese text and the song id made
// from a singer and a title (lower-case accent-free words joined by '-', singer and title
// joined by '_').
class TextNames {
public:
    static std::string withoutAccents(const std::string& text);
    static std::string hyphenated(const std::string& text);
    static std::string songId(const std::string& singer, const std::string& title);
};

}  // namespace contentgen

#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The stored settings: a typed key-value store (int, float, text) kept in SQLite in the data
// folder. Writes stay in memory until Save(), which is one transaction, so a crash or kill in
// the middle leaves either all of that save or none of it; the engine saves at the end of every
// frame that wrote, so a kill loses at most the frame it hit. Reading a key as another type than
// it was written with gives the default, as if the key were missing.
class StoredSettings {
public:
    // Opens (or creates) the store. A file SQLite finds damaged (not a database, malformed, or
    // failing its integrity check) is moved aside to "<name>.corrupt-<time>" and a fresh one is
    // started; the log says so. Any other failure (the file held by another process, a full disk,
    // an I/O error, a write-protected file or folder) leaves the file as it is: the run reads
    // what it can of it, keeps its writes in memory, saves nothing and says so; false then.
    static bool Open(const std::filesystem::path& file);
    static void Close();  // saves first
    static bool isOpen();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every change since the last save in one transaction and logs its number, counted
    // across runs in the file itself ("Stored settings: commit 12").
    static bool Save();
    // Writes not yet saved; writing a key's current value again is not a change.
    static bool hasUnsavedChanges();
    // The number of the last commit in the file (0 for a new one).
    static int64_t commitNumber();
};

}  // namespace engine

#include "engine/storage/StoredSettings.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <variant>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Store {
    std::recursive_mutex mutex;
    sqlite3* db = nullptr;
    std::filesystem::path file;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;    // keys written or deleted since the last save
    bool clearAll = false;                      // DeleteAll since the last save
    int64_t commit = 0;                          // the number of the last commit in the file
};

Store& store() {
    static Store s;
    return s;
}

bool exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Error(std::string("Stored settings: ") + (message ? message : "error") + " in: " + sql);
    sqlite3_free(message);
    return false;
}

// The commit number lives in the file, written in the same transaction as the values it counts.
std::optional<int64_t> readCommit(sqlite3* db) {
    if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS commits (id INTEGER PRIMARY KEY, number INTEGER NOT NULL)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::nullopt;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT number FROM commits WHERE id = 1", -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
    int64_t number = 0;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) number = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return std::nullopt;
    // A number that cannot go on counting starts again rather than wrap.
    return number < 0 || number == INT64_MAX ? 0 : number;
}

// Reads the whole store into memory; false when the file is not a usable store.
bool readAll(sqlite3* db, std::map<std::string, Value, std::less<>>& out) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = false;
    if (sqlite3_step(check) == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        ok = verdict && std::string_view(verdict) == "ok";
    }
    sqlite3_finalize(check);
    if (!ok) return false;
    if (sqlite3_exec(db,
                     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
                     "kind INTEGER NOT NULL, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), size_t(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_int(stmt, 1)) {
            case 0: out[key] = int32_t(sqlite3_column_int64(stmt, 2)); break;
            case 1: out[key] = float(sqlite3_column_double(stmt, 2)); break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                out[key] = std::string(text ? text : "", size_t(sqlite3_column_bytes(stmt, 2)));
            }
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

sqlite3* openFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return db;
}

void moveAside(const std::filesystem::path& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::path to = file.string() + ".corrupt-" + std::to_string(stamp) + suffix;
        std::filesystem::rename(from, to, ec);
    }
    Log::Error("Stored settings: '" + file.string() + "' could not be read; it was kept as '" + file.string() +
               ".corrupt-" + std::to_string(stamp) + "' and the game starts with default settings");
}

}  // namespace

bool StoredSettings::Open(const std::filesystem::path& file) {
    auto& s = store();
    // Held from the close of the old store to the new one being in place: two threads opening
    // at once must not both close first and then each put its own handle in.
    std::lock_guard lock(s.mutex);
    Close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::map<std::string, Value, std::less<>> values;
    std::optional<int64_t> commit;
    sqlite3* db = openFile(file);
    if (!db || !exec(db, "PRAGMA journal_mode=WAL") || !readAll(db, values) || !(commit = readCommit(db))) {
        if (db) sqlite3_close(db);
        values.clear();
        moveAside(file);
        db = openFile(file);
        if (!db || !exec(db, "PRAGMA journal_mode=WAL") || !readAll(db, values) || !(commit = readCommit(db))) {
            if (db) sqlite3_close(db);
            Log::Error("Stored settings: cannot create '" + file.string() + "'; settings will not be kept");
            return false;
        }
    }
    exec(db, "PRAGMA synchronous=NORMAL");
    s.db = db;
    s.file = file;
    s.values = std::move(values);
    s.dirty.clear();
    s.clearAll = false;
    s.commit = *commit;
    return true;
}

void StoredSettings::Close() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.db) {
        s.values.clear();
        s.dirty.clear();
        s.commit = 0;
        return;
    }
    Save();
    sqlite3_close(s.db);
    s.db = nullptr;
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.commit = 0;
}

bool StoredSettings::isOpen() {
    std::lock_guard lock(store().mutex);
    return store().db != nullptr;
}

namespace {

template <class T>
std::optional<T> get(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return std::nullopt;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
}

void set(std::string_view key, Value value) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    // The same value again is no change: a screen that writes its state every frame must not
    // cost a commit every frame.
    if (auto it = s.values.find(key); it != s.values.end() && it->second == value) return;
    std::string k(key);
    s.values[k] = std::move(value);
    s.dirty.insert(std::move(k));
}

}  // namespace

int32_t StoredSettings::GetInt(std::string_view key, int32_t d) { return get<int32_t>(key).value_or(d); }
float StoredSettings::GetFloat(std::string_view key, float d) { return get<float>(key).value_or(d); }
std::string StoredSettings::GetString(std::string_view key, std::string_view d) {
    return get<std::string>(key).value_or(std::string(d));
}
void StoredSettings::SetInt(std::string_view key, int32_t value) { set(key, value); }
void StoredSettings::SetFloat(std::string_view key, float value) { set(key, value); }
void StoredSettings::SetString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool StoredSettings::HasKey(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end();
}

void StoredSettings::DeleteKey(std::string_view key) {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;  // not in the file either, or its delete is already waiting
    s.values.erase(it);
    s.dirty.insert(std::string(key));
}

void StoredSettings::DeleteAll() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.dirty.clear();
    s.clearAll = true;
}

bool StoredSettings::Save() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.db || (s.dirty.empty() && !s.clearAll)) return s.db != nullptr;
    if (!exec(s.db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (s.clearAll) ok = exec(s.db, "DELETE FROM settings");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?, ?, ?)", -1, &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(s.db, "DELETE FROM settings WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const std::string& key = *it;
        auto found = s.values.find(key);
        sqlite3_stmt* stmt = found == s.values.end() ? del : put;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        if (found != s.values.end()) {
            const Value& v = found->second;
            sqlite3_bind_int(stmt, 2, int(v.index()));
            if (auto* i = std::get_if<int32_t>(&v)) sqlite3_bind_int64(stmt, 3, *i);
            else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(stmt, 3, *f);
            else {
                const auto& text = std::get<std::string>(v);
                sqlite3_bind_text(stmt, 3, text.data(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    const int64_t number = s.commit + 1;
    sqlite3_stmt* count = nullptr;
    ok = ok && sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO commits (id, number) VALUES (1, ?)", -1, &count, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int64(count, 1, number);
        ok = sqlite3_step(count) == SQLITE_DONE;
    }
    sqlite3_finalize(count);
    if (!ok || !exec(s.db, "COMMIT")) {
        Log::Error(std::string("Stored settings: saving failed (") + sqlite3_errmsg(s.db) + "); the last save is kept");
        exec(s.db, "ROLLBACK");
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    s.commit = number;
    // Printed once the commit is in the file: a run killed after this line keeps it.
    Log::Info("Stored settings: commit " + std::to_string(number));
    return true;
}

bool StoredSettings::hasUnsavedChanges() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return !s.dirty.empty() || s.clearAll;
}

int64_t StoredSettings::commitNumber() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    return s.commit;
}

}  // namespace engine

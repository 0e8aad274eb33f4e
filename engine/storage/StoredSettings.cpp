#include "engine/storage/StoredSettings.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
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

// Only these say the file itself is damaged. Everything else (busy, locked, full, I/O, read-only,
// cannot open) is about this moment or this machine, and the file may be perfectly good.
bool isCorrupt(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// The store as one attempt found it: its values and commit number, or the first failure.
struct Reading {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;
    std::string reason;
    std::map<std::string, Value, std::less<>> values;
    int64_t commit = 0;

    bool fail(int rc, std::string why = {}) {
        code = rc;
        if (!why.empty()) {
            reason = std::move(why);
        } else {
            reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            // "disk I/O error" alone does not tell a full disk from a failing one.
            if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0) reason += std::string(": ") + std::strerror(error);
        }
        if (db) sqlite3_close(db);
        db = nullptr;
        values.clear();
        return false;
    }
};

// A statement on the store's own tables that SQLite refuses as wrong (no such column, an index
// where the table should be) means a database laid out by something else: as damaged as any.
bool failSchema(Reading& r, int rc) {
    if ((rc & 0xff) != SQLITE_ERROR) return r.fail(rc);
    return r.fail(SQLITE_CORRUPT, std::string("not laid out as the game's store: ") + sqlite3_errmsg(r.db));
}

bool hasTable(Reading& r, const char* name) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(r.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return r.fail(rc);
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return r.fail(rc);
    return rc == SQLITE_ROW;
}

// Makes the table when the store may be written; a store read only may simply not have it yet.
bool ensureTable(Reading& r, bool writable, const char* name, const char* create, bool& present) {
    present = false;
    if (writable) {
        const int rc = sqlite3_exec(r.db, create, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failSchema(r, rc);
        present = true;
        return true;
    }
    present = hasTable(r, name);
    return r.db != nullptr;
}

// The commit number lives in the file, written in the same transaction as the values it counts.
bool readCommit(Reading& r, bool writable) {
    bool present = false;
    if (!ensureTable(r, writable, "commits",
                     "CREATE TABLE IF NOT EXISTS commits (id INTEGER PRIMARY KEY, number INTEGER NOT NULL)", present))
        return false;
    if (!present) return true;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(r.db, "SELECT number FROM commits WHERE id = 1", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failSchema(r, rc);
    int64_t number = 0;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) number = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return r.fail(rc);
    // A number that cannot go on counting starts again rather than wrap.
    r.commit = number < 0 || number == INT64_MAX ? 0 : number;
    return true;
}

// Reads the whole store into memory.
bool readAll(Reading& r, bool writable) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(r.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return r.fail(rc);
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text ? text : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return r.fail(rc == SQLITE_DONE ? SQLITE_CORRUPT : rc);
    if (verdict != "ok") return r.fail(SQLITE_CORRUPT, "integrity check: " + verdict);
    bool present = false;
    if (!ensureTable(r, writable, "settings",
                     "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
                     present))
        return false;
    if (!present) return true;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(r.db, "SELECT key, kind, value FROM settings", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failSchema(r, rc);
    auto& out = r.values;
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
    if (rc != SQLITE_DONE) return r.fail(rc);
    return true;
}

// Opens the store for the run, writable (made when missing, in WAL mode) and held open.
Reading openWritable(const std::filesystem::path& file) {
    Reading r;
    int rc = sqlite3_open_v2(file.string().c_str(), &r.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        r.fail(rc);
        return r;
    }
    sqlite3_extended_result_codes(r.db, 1);
    // Another copy of the game, or a tool, holding the file: it is worth waiting a moment.
    sqlite3_busy_timeout(r.db, 2000);
    // SQLite falls back to reading alone when the file or its folder is write-protected.
    if (sqlite3_db_readonly(r.db, "main") == 1) {
        r.fail(SQLITE_READONLY, "the file or its folder is write-protected");
        return r;
    }
    rc = sqlite3_exec(r.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        r.fail(rc);
        return r;
    }
    if (readAll(r, true)) readCommit(r, true);
    return r;
}

// Reads the store for a run that cannot save. A read-only folder or a full disk cannot take
// the WAL index either; a file with no WAL writes beside it is then whole as it stands and can
// be read as an unchanging one.
Reading readOnly(const std::filesystem::path& file) {
    Reading r;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        r.code = SQLITE_CANTOPEN;
        r.reason = "there is no store yet";
        return r;
    }
    for (int pass = 0; pass < 2; ++pass) {
        std::string name = file.string();
        int flags = SQLITE_OPEN_READONLY;
        if (pass == 1) {
            // Writes still in the WAL would be missed.
            const auto wal = std::filesystem::path(file.string() + "-wal");
            if (std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) != 0) break;
            std::string uri = "file:";
            for (unsigned char c : std::filesystem::absolute(file, ec).string()) {
                static const char* hex = "0123456789ABCDEF";
                if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') uri += char(c);
                else (uri += '%') += std::string{hex[c >> 4], hex[c & 15]};
            }
            name = uri + "?immutable=1";
            flags |= SQLITE_OPEN_URI;
        }
        r = {};
        int rc = sqlite3_open_v2(name.c_str(), &r.db, flags, nullptr);
        if (rc != SQLITE_OK) {
            r.fail(rc);
            continue;
        }
        sqlite3_extended_result_codes(r.db, 1);
        sqlite3_busy_timeout(r.db, 250);
        if (readAll(r, false) && readCommit(r, false)) {
            sqlite3_close(r.db);
            r.db = nullptr;
            return r;
        }
        if ((r.code & 0xff) == SQLITE_BUSY || (r.code & 0xff) == SQLITE_LOCKED) break;
    }
    return r;
}

std::string describe(const Reading& r) {
    const std::string kind = sqlite3_errstr(r.code);
    return r.reason.rfind(kind, 0) == 0 ? r.reason : r.reason + " (" + kind + ")";
}

// Moves a damaged store and its WAL files aside under a name no earlier one has, so that the
// next open starts a fresh store. False, with the file where it was, when it could not be moved.
bool moveAside(const std::filesystem::path& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::error_code ec;
    std::string kept = file.string() + ".corrupt-" + std::to_string(stamp);
    for (int n = 2; std::filesystem::exists(kept, ec) && n < 1000; ++n)
        kept = file.string() + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    std::filesystem::rename(file, kept, ec);
    if (ec) {
        Log::Error("Stored settings: '" + file.string() + "' could not be read and could not be moved aside (" +
                   ec.message() + "); it is left as it is, the game starts with default settings and progress will "
                   "not be saved this time");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file.string() + suffix;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, kept + suffix, ec);
        // A WAL left behind would be read into the fresh store: better gone than replayed.
        if (ec) std::filesystem::remove(from, ec);
    }
    Log::Error("Stored settings: '" + file.string() + "' could not be read; it was kept as '" + kept +
               "' and the game starts with default settings");
    return true;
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
    Reading r = openWritable(file);
    if (r.code != SQLITE_OK && isCorrupt(r.code)) {
        Log::Warning("Stored settings: '" + file.string() + "' is damaged: " + describe(r));
        if (moveAside(file)) {
            r = openWritable(file);
            if (r.code != SQLITE_OK)
                Log::Error("Stored settings: cannot create '" + file.string() + "' (" + describe(r) +
                           "); settings will not be kept");
        } else {
            r = {};
        }
        if (r.code != SQLITE_OK || !r.db) {
            s.file = file;
            return false;
        }
    } else if (r.code != SQLITE_OK) {
        // Nothing is wrong with the file as far as anyone knows: it stays exactly as it is, the
        // run plays on what could be read of it, and nothing is written.
        const Reading failure = r;
        r = readOnly(file);
        Log::Error("Stored settings: '" + file.string() + "' cannot be written (" + describe(failure) + "); " +
                   (r.code == SQLITE_OK ? "it was read as it is"
                                        : "reading it failed too (" + describe(r) + "): the game starts with default settings") +
                   " and progress will not be saved this time");
        s.file = file;
        s.values = std::move(r.values);
        s.commit = r.code == SQLITE_OK ? r.commit : 0;
        return false;
    }
    exec(r.db, "PRAGMA synchronous=NORMAL");
    s.db = r.db;
    s.file = file;
    s.values = std::move(r.values);
    s.dirty.clear();
    s.clearAll = false;
    s.commit = r.commit;
    return true;
}

void StoredSettings::Close() {
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (!s.db) {
        s.values.clear();
        s.dirty.clear();
        s.clearAll = false;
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

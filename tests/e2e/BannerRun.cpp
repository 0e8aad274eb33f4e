// The game's own run (app::runGame, the command line's every flag) with the local HTTPS backend
// standing beside it in the same process: the only place the game trusts the test authority.
// The backend's bucket serves a banner list and solid-colour pictures; a tap on a widget hands
// its link to the desktop's opener, which is recorded here instead of started.
//
//   banner_run LIST.json SCRIPT DATA_DIR [--opens URL]... [--event NAME]...
//              [--shows SHOT.png RRGGBB]... -- GAME ARGS...
//
// LIST.json is the bucket's banner list; "{bucket}" in it becomes the server's address, and
// "/pic-RRGGBB.png" names a 64 x 64 picture of that colour. The run passes when the game exits
// 0, the links opened are exactly the --opens ones in order, every --event is an analytics
// design event of the run, and each screenshot (saved by the script in DATA_DIR-shots, where
// the run starts) holds a patch of its picture's colour drawn on screen.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Run.h"
#include "engine/app/Platform.h"
#include "engine/render/Texture.h"
#include "https/BackendTestServer.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    std::string file;
    uint8_t r = 0, g = 0, b = 0;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool parseColour(const std::string& hex, Shot& shot) {
    if (hex.size() != 6) return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    if (*end) return false;
    shot.r = uint8_t(value >> 16);
    shot.g = uint8_t(value >> 8);
    shot.b = uint8_t(value);
    return true;
}

std::string solidPng(const Shot& colour) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64 * 64; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
    auto png = engine::Texture(64, 64, std::move(rgba)).EncodePng();
    return {png.begin(), png.end()};
}

// Pixels within a small distance of the colour: the picture as drawn, scaled and filtered.
int pixelsOf(const engine::Texture::Image& image, const Shot& colour) {
    int count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        auto near = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= 10; };
        if (near(image.rgba[i], colour.r) && near(image.rgba[i + 1], colour.g) && near(image.rgba[i + 2], colour.b)) ++count;
    }
    return count;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "banner_run: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return fail("usage: banner_run LIST.json SCRIPT DATA_DIR [checks] -- GAME ARGS...");
    // Absolute: the run starts in the screenshots' folder.
    const fs::path list = fs::absolute(argv[1]), script = fs::absolute(argv[2]), dataDir = fs::absolute(argv[3]);
    std::vector<std::string> opens, events, gameArgs;
    std::vector<Shot> shots;
    int i = 4;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--opens" && i + 1 < argc) opens.push_back(argv[++i]);
        else if (a == "--event" && i + 1 < argc) events.push_back(argv[++i]);
        else if (a == "--shows" && i + 2 < argc) {
            Shot shot{argv[i + 1]};
            if (!parseColour(argv[i + 2], shot)) return fail(std::string("not a colour: ") + argv[i + 2]);
            shots.push_back(shot);
            i += 2;
        } else {
            return fail("unknown check " + a);
        }
    }
    for (; i < argc; ++i) gameArgs.push_back(argv[i]);

    std::error_code ec;
    fs::remove_all(dataDir, ec);
    fs::create_directories(dataDir);
    const fs::path shotsDir = dataDir.string() + "-shots";
    fs::remove_all(shotsDir, ec);
    fs::create_directories(shotsDir);

    testing_support::BackendTestServer server;
    if (!server.start()) return fail("the local backend did not start");
    const std::string bucket = server.url("");
    std::string banners = readFile(list);
    if (banners.empty()) return fail("no banner list at " + list.string());
    for (size_t at = banners.find("{bucket}"); at != std::string::npos; at = banners.find("{bucket}", at))
        banners.replace(at, 8, bucket);
    server.answer("/ads_master.json", {200, banners, "application/json"});
    for (size_t at = banners.find("/pic-"); at != std::string::npos; at = banners.find("/pic-", at + 1)) {
        Shot colour;
        if (banners.compare(at + 11, 4, ".png") != 0 || !parseColour(banners.substr(at + 5, 6), colour)) continue;
        server.answer(banners.substr(at, 15), {200, solidPng(colour), "image/png"});
    }
    // The backend is on for this run, through the bucket.
    std::ofstream(dataDir / "remote-values.json") << R"({"ISCLLAPI": 1, "ISUSEBSER": 1})";

    std::mutex mutex;
    std::vector<std::string> opened;
    engine::Platform::SetOpenerForTests([&](std::string_view url) {
        std::lock_guard lock(mutex);
        opened.emplace_back(url);
        return true;
    });

    if (::chdir(shotsDir.c_str()) != 0) return fail("cannot enter " + shotsDir.string());
    std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(), "--script", script.string(),
                                     "--sdk", "backend.bucketUrl=" + bucket};
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    const int code = app::runGame(args);
    engine::Platform::SetOpenerForTests(nullptr);
    server.stop();
    if (code != 0) return fail("the game exited with " + std::to_string(code));

    int failures = 0;
    if (opened != opens) {
        std::string seen;
        for (const auto& url : opened) seen += "\n  " + url;
        failures += fail("the links opened were:" + (seen.empty() ? std::string(" none") : seen));
    }
    const std::string analytics = readFile(dataDir / "analytics.jsonl");
    for (const auto& name : events)
        if (analytics.find("\"name\":\"" + name + "\"") == std::string::npos) failures += fail("no analytics event " + name);
    for (const Shot& shot : shots) {
        auto image = engine::Texture::DecodeFile(shotsDir / shot.file);
        if (!image.error.empty()) {
            failures += fail(shot.file + ": " + image.error);
            continue;
        }
        // A 64 x 64 picture shown in a widget covers thousands of pixels of a phone screen; a
        // placeholder or a white square has none of its colour.
        const int pixels = pixelsOf(image, shot);
        if (pixels < 1000) failures += fail(shot.file + " shows " + std::to_string(pixels) + " pixels of the banner's picture");
    }
    if (failures) return 1;
    std::printf("banner_run: %s passed: %zu links opened, %zu pictures seen\n", script.filename().c_str(), opened.size(),
                shots.size());
    return 0;
}

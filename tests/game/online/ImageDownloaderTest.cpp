#include "game/online/ImageDownloader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "LogCapture.h"
#include "TestEngine.h"

using game::ImageDownloader;

namespace {

TEST(ImageDownloaderTest, ADoubledSeparatorNamesTheSameFile) {
    testing_support::TestEngine test{{.gameContent = false}};
    std::ofstream(test.dataDir() / "abc.json", std::ios::binary) << "{\"bpm\": 1}";
    for (const char* name : {"abc.json", "/abc.json", "//abc.json"}) {
        EXPECT_TRUE(ImageDownloader::isFileExist(name)) << name;
        EXPECT_EQ(ImageDownloader::loadText(name), "{\"bpm\": 1}") << name;
    }
}

TEST(ImageDownloaderTest, MissingFilesAndFoldersReadAsNothing) {
    testing_support::TestEngine test{{.gameContent = false}};
    std::filesystem::create_directory(test.dataDir() / "folder.json");
    testing_support::LogCapture log;
    for (const char* name : {"/missing.json", "/folder.json"}) {
        EXPECT_FALSE(ImageDownloader::isFileExist(name)) << name;
        EXPECT_EQ(ImageDownloader::loadText(name), "") << name;
    }
    EXPECT_TRUE(log.contains("missing.json", engine::LogLevel::Warning));
}

TEST(ImageDownloaderTest, NamesThatLeaveTheDataFolderAreRefused) {
    testing_support::TestEngine test{{.gameContent = false}};
    // A real file one level up, which "../" would reach.
    auto outside = test.dataDir().parent_path() / (test.dataDir().filename().string() + "-outside.json");
    std::ofstream(outside) << "secret";
    const std::string escape = "/../" + outside.filename().string();
    testing_support::LogCapture log;
    for (const std::string& name : {escape, std::string("..\\x.json"), std::string("a/\x01.json"), std::string("")}) {
        EXPECT_FALSE(ImageDownloader::isFileExist(name)) << name;
        EXPECT_EQ(ImageDownloader::loadText(name), "") << name;
    }
    EXPECT_TRUE(log.contains("refused", engine::LogLevel::Warning));
    std::filesystem::remove(outside);
}

}  // namespace

// Downloads against the local server.
#include <SDL.h>
#include <SDL_image.h>

#include "BackendTestRig.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"

namespace {

using namespace std::chrono_literals;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> pixels(int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7);
    return rgba;
}

std::string pngOf(int width, int height) {
    auto png = engine::Texture(width, height, pixels(width, height)).EncodePng();
    return {png.begin(), png.end()};
}

std::string jpegOf(int width, int height, const std::filesystem::path& folder) {
    auto rgba = pixels(width, height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    auto file = folder / "picture.jpg";
    EXPECT_EQ(IMG_SaveJPG(surface, file.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return fileBytes(file);
}

bool isPng(const std::string& bytes) { return bytes.size() > 8 && bytes.compare(1, 3, "PNG") == 0; }

class ImageDownloaderDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.server.start());
        rig.server.answer("/a.png", {200, pngOf(6, 4), "image/png"});
        rig.server.answer("/b.png", {200, pngOf(3, 9), "image/png"});
        rig.server.answer("/a.jpg", {200, jpegOf(10, 5, rig.test.contentDir()), "image/jpeg"});
        rig.server.answer("/data.json", {200, "{\"raw\": [1, 2]}\n", "application/json"});
        rig.server.answer("/missing.png", {404, "not here", "text/plain"});
        rig.server.answer("/garbage.png", {200, "this is not a picture", "image/png"});
        rig.server.answer("/wide.png", {200, pngOf(game::ImageDownloader::kMaxImageSide + 1, 2), "image/png"});
    }
    // Runs one download to its end (the routine runner's object gone) and counts callbacks.
    int download(const std::string& path, const std::string& name, const std::string& type = "image") {
        int calls = 0;
        auto request = ImageDownloader::download(rig.server.url(path), name, type, [&calls](bool ok) { calls += ok ? 1 : 100; });
        if (request) {
            EXPECT_TRUE(rig.runUntil([&] { return request->isDone(); }));
        }
        rig.test.frames(3);
        return calls;
    }
    std::filesystem::path cached(const std::string& name) { return rig.test.dataDir() / name; }

    backend_testing::BackendRig rig;
};

TEST_F(ImageDownloaderDownloadTest, PicturesAreStoredAsPngUnderTheirNameAndJsonAsItCame) {
    struct Case {
        const char* path;
        const char* type;
        int width, height;  // 0: raw bytes
    } cases[] = {{"/a.png", "image", 6, 4}, {"/a.jpg", "image", 10, 5}, {"/data.json", "json", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        testing_support::LogCapture log;
        EXPECT_EQ(download(c.path, "banner", c.type), 1);
        std::string stored = fileBytes(cached("banner"));
        if (c.width == 0) {
            EXPECT_EQ(stored, "{\"raw\": [1, 2]}\n");
            continue;
        }
        EXPECT_TRUE(isPng(stored));
        auto sprite = ImageDownloader::loadSprite("banner");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture->width(), c.width);
        EXPECT_EQ(sprite->texture->height(), c.height);
        EXPECT_EQ(sprite->rect, engine::Rect(0, 0, float(c.width), float(c.height)));
        EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0.5f));
        EXPECT_TRUE(log.contains("Download 100%, save image to disc ..."));
        EXPECT_TRUE(log.contains("Downloaded finish" + cached("banner").string()));
        EXPECT_TRUE(log.contains("URL :: " + rig.server.url(c.path)));
    }
}

TEST_F(ImageDownloaderDownloadTest, ASecondDownloadOverwritesAndEachCallsBackOnce) {
    EXPECT_EQ(download("/a.png", "pic"), 1);
    EXPECT_EQ(download("/b.png", "pic"), 1);
    auto sprite = ImageDownloader::loadSprite("pic");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width(), 3);
}

TEST_F(ImageDownloaderDownloadTest, TheIfAbsentFormKeepsAnExistingFile) {
    auto request = ImageDownloader::download(rig.server.url("/a.png"), "kept", "image");
    ASSERT_TRUE(rig.runUntil([&] { return request->isDone(); }));
    rig.test.frames(3);
    ASSERT_TRUE(isPng(fileBytes(cached("kept"))));
    std::string first = fileBytes(cached("kept"));

    testing_support::LogCapture log;
    request = ImageDownloader::download(rig.server.url("/b.png"), "kept", "image");
    ASSERT_TRUE(rig.runUntil([&] { return request->isDone(); }));
    rig.test.frames(3);
    EXPECT_TRUE(log.contains("File exists :: " + cached("kept").string()));
    EXPECT_EQ(fileBytes(cached("kept")), first);
}

TEST_F(ImageDownloaderDownloadTest, AFailedDownloadLeavesTheOlderFileAndCallsNothing) {
    std::ofstream(cached("old"), std::ios::binary) << "older picture bytes";
    auto outside = rig.test.dataDir().parent_path() / "x";
    std::filesystem::remove(outside);
    struct Case {
        const char* path;
        const char* name;
        const char* type;
    } cases[] = {
        {"/missing.png", "old", "image"}, {"/garbage.png", "old", "image"}, {"/wide.png", "old", "image"},
        {"/a.png", "../x", "image"},      {"/a.png", "old", "gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.name + " " + c.type);
        testing_support::LogCapture log;
        EXPECT_EQ(download(c.path, c.name, c.type), 0);
        EXPECT_EQ(fileBytes(cached("old")), "older picture bytes");
        EXPECT_FALSE(log.errors().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // No temporary is left behind either.
    for (auto& entry : std::filesystem::directory_iterator(rig.test.dataDir()))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(ImageDownloaderDownloadTest, LoadSpriteAndLoadImageOfNothingGiveNone) {
    std::ofstream(cached("empty"), std::ios::binary).flush();
    std::ofstream(cached("text"), std::ios::binary) << "not a picture";
    auto* raw = engine::GameObject::Create("raw")->AddComponent<engine::RawImage>();
    auto shown = std::make_shared<engine::Texture>(1, 1, std::vector<uint8_t>(4, 255));
    raw->texture = shown;
    struct Case {
        const char* name;
        bool logs;
    } cases[] = {{"absent", true}, {"empty", false}, {"text", true}, {"/../x", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        EXPECT_EQ(ImageDownloader::loadSprite(c.name), nullptr);
        EXPECT_EQ(!log.lines().empty(), c.logs);
        EXPECT_FALSE(ImageDownloader::loadImage(raw, c.name));
        EXPECT_EQ(raw->texture, shown);
    }
}

TEST_F(ImageDownloaderDownloadTest, LoadImagePutsTheCachedPictureOnARawImage) {
    ASSERT_EQ(download("/a.png", "pic"), 1);
    auto* raw = engine::GameObject::Create("raw")->AddComponent<engine::RawImage>();
    // The leading separator callers give, and a name without one, reach the same file.
    for (const char* path : {"/pic", "pic"}) {
        SCOPED_TRACE(path);
        raw->texture.reset();
        ASSERT_TRUE(ImageDownloader::loadImage(raw, path));
        ASSERT_TRUE(raw->texture);
        EXPECT_EQ(raw->texture->width(), 6);
        EXPECT_EQ(raw->texture->height(), 4);
    }
}

TEST_F(ImageDownloaderDownloadTest, WrittenTextIsReadBackThroughTheChartName) {
    EXPECT_TRUE(ImageDownloader::writeText("/song.json", "{\"bpm\": 120}"));
    EXPECT_TRUE(ImageDownloader::isFileExist("//song.json"));
    EXPECT_EQ(ImageDownloader::loadText("song.json"), "{\"bpm\": 120}");
    EXPECT_TRUE(ImageDownloader::writeText("song.json", "x"));
    EXPECT_EQ(ImageDownloader::loadText("/song.json"), "x");
    EXPECT_FALSE(ImageDownloader::writeText("../song.json", "x"));
}

TEST_F(ImageDownloaderDownloadTest, LoadImgFromUrlHandsOverTheTextureOnlyOnSuccess) {
    std::vector<std::shared_ptr<engine::Texture>> got;
    ImageDownloader::LoadImgFromURL(rig.server.url("/a.jpg"), [&](std::shared_ptr<engine::Texture> t) { got.push_back(t); });
    ImageDownloader::LoadImgFromURL(rig.server.url("/missing.png"), [&](std::shared_ptr<engine::Texture> t) { got.push_back(t); });
    ImageDownloader::LoadImgFromURL(rig.server.url("/garbage.png"), [&](std::shared_ptr<engine::Texture> t) { got.push_back(t); });
    ASSERT_TRUE(rig.runUntil([&] { return rig.server.requests().size() == 3 && !got.empty(); }));
    rig.runFor(200ms);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->width(), 10);
}

}  // namespace

namespace {

// A banner list may name any address for its pictures; only the web is fetched. A real PNG on
// this machine's disk stands behind the file:// cases, so a read of it would be caught.
TEST_F(ImageDownloaderDownloadTest, PictureAddressesOtherThanTheWebAreRefused) {
    const auto onDisk = rig.test.contentDir() / "local.png";
    std::ofstream(onDisk, std::ios::binary) << pngOf(5, 5);
    std::ofstream(cached("old"), std::ios::binary) << "older picture bytes";
    const std::string hostile[] = {
        "file://" + onDisk.string(),
        "FILE://localhost" + onDisk.string(),
        "ftp://127.0.0.1/picture.png",
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==",
        "javascript:alert(1)",
        "gopher://127.0.0.1:70/1",
        onDisk.string(),
        "127.0.0.1:" + std::to_string(rig.server.port()) + "/a.png",
    };
    for (const std::string& url : hostile) {
        SCOPED_TRACE(url);
        testing_support::LogCapture log;
        int calls = 0;
        auto request = ImageDownloader::download(url, "old", "image", [&calls](bool) { ++calls; });
        EXPECT_FALSE(request);
        rig.test.frames(3);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(fileBytes(cached("old")), "older picture bytes");
        EXPECT_TRUE(log.contains("only http and https addresses are fetched", engine::LogLevel::Error));

        // The picture fetched without the cache is refused the same way, by the request itself.
        testing_support::LogCapture direct;
        auto fetched = ImageDownloader::fetchPicture(url);
        ASSERT_TRUE(rig.runUntil([&] { return fetched->isDone(); }));
        EXPECT_FALSE(fetched->succeeded());
        EXPECT_TRUE(fetched->text().empty());
        EXPECT_FALSE(ImageDownloader::pictureOf(*fetched));
        EXPECT_TRUE(direct.contains("only http and https addresses are fetched", engine::LogLevel::Error));
    }
    // The web itself still is.
    EXPECT_EQ(download("/a.png", "old"), 1);
}

}  // namespace

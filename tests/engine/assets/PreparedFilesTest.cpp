/*
 * Plans the files of small documents with Resources::planFiles, runs the plan, and compares the
 * reads recorded by SlowFiles with the stems each case expects. The content files are written once
 * and shared by the cases, while the document itself is rewritten for each.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "SlowFiles.h"
#include "TestEngine.h"
#include "engine/assets/ObjectDocument.h"
#include "engine/assets/PreparedFiles.h"
#include "engine/assets/Resources.h"

using namespace engine;

namespace {

// Which files a background load reads ahead for a document: every text that names a resource
// as Load would find it, through nested prefabs, and nothing else.
TEST(PreparedFilesTest, ReadsAheadWhatTheDocumentNamesAndNothingElse) {
    testing_support::TestEngine test;
    testing_support::SlowFiles slow;
    slow.open();
    for (const char* name : {"a", "b", "c", "d", "sheet", "deep"}) test.writeContent(std::string("things/") + name + ".slow", name);
    test.writeContent("things/Inner.prefab", R"({"name": "Inner", "components": [{"type": "SlowHolder", "one": "things/deep"}]})");

    struct Case {
        const char* what;
        const char* document;
        std::vector<std::string> read;  // stems, in any order
    };
    // No file exists for "things/sheet/idle", so the name falls back to the file of its parent
    // path, sheet.slow. In the last case "things/d/x" falls back to d.slow in the same way, which
    // makes it the second mention of one file. "THINGS/d" differs from the real folder in case and
    // must not match.
    const Case cases[] = {
        {"a field and a list", R"({"name": "X", "components": [{"type": "SlowHolder", "one": "things/a", "many": ["things/b", "things/c"]}]})",
         {"a", "b", "c"}},
        {"a frame of a sheet names the sheet", R"({"name": "X", "components": [{"type": "SlowHolder", "one": "things/sheet/idle"}]})",
         {"sheet"}},
        {"through a nested prefab", R"({"name": "X", "children": [{"name": "Y", "prefab": "things/Inner"}]})", {"deep"}},
        {"object names and types are not paths", R"({"name": "things/a", "components": [{"type": "things/b"}]})", {}},
        {"texts that are no safe path", R"({"name": "X", "components": [{"type": "T", "a": "/things/a", "b": "things/../things/b", "c": "things\\c", "d": "THINGS/d"}]})",
         {}},
        {"one read for a file named twice", R"({"name": "X", "components": [{"type": "T", "a": "things/d", "b": "things/d/x"}]})", {"d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = test.writeContent("docs/case.prefab", c.document);
        // The record of reads grows over all cases, so only entries from this index on belong to
        // the current one.
        size_t before = slow.reads().size();
        auto files = Resources::planFiles(file, true);
        files->prepare();
        EXPECT_FLOAT_EQ(files->progress(), 1.0f);
        std::vector<std::string> read;
        auto all = slow.reads();
        for (size_t i = before; i < all.size(); ++i) read.push_back(all[i].name);
        // Sorting removes the dependence on read order but keeps duplicates, so a file read twice
        // still fails the comparison.
        std::sort(read.begin(), read.end());
        auto expected = c.read;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(read, expected);
        // The parsed document is looked up by file and by type, so the type given here has to be
        // the one it was prepared as.
        EXPECT_TRUE(files->take(file, typeid(ObjectDocument::Parsed))) << "the document itself is read ahead";
    }
}

}  // namespace

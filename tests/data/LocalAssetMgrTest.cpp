// Resource loading by path: what each loader finds, and the error line of each when it does not.
#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "data/LocalAssetMgr.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/ui/SpriteInfo.h"

namespace {

// Works on the small hand-made asset set. The template library and the sprite cache are emptied
// before and after each test, so that a result left by an earlier test cannot stand in for a load
// and nothing is left for the next one. The base SetUp runs first and the base TearDown last.
class LocalAssetMgrTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        UseTables("small");
        TemplateLibrary::Instance().Clear();
        Sprites::ClearCache();
    }
    void TearDown() override {
        TemplateLibrary::Instance().Clear();
        Sprites::ClearCache();
        TableTest::TearDown();
    }
};

} // namespace

TEST_F(LocalAssetMgrTest, RefDataCallsBackWithTheTextOrWithNothing) {
    LogCapture logs;
    // A start value that neither callback writes, so the next check also proves that the callback
    // has run by the time Load_RefData returns.
    std::string seen = "not called";
    LocalAssetMgr::Load_RefData(
        "units", [&](const TextResource* r) { seen = r ? r->name + ":" + r->text.substr(0, 4) : "null"; });
    EXPECT_EQ(seen, "units:step");
    // The callback is called on failure too, with null, so a caller must test the pointer before
    // using it.
    LocalAssetMgr::Load_RefData("nope", [&](const TextResource* r) { seen = r ? "text" : "null"; });
    EXPECT_EQ(seen, "null");
    // One entry after two loads: the successful one logged nothing.
    EXPECT_EQ(logs.Entries().size(), 1u);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Failed Load_RefData from refdata/nope"));
}

TEST_F(LocalAssetMgrTest, TemplatesByTheirFolders) {
    LogCapture logs;
    EXPECT_NE(LocalAssetMgr::Load_Template("Crate"), nullptr);
    EXPECT_NE(LocalAssetMgr::Load_UITemplate("Mask"), nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);

    EXPECT_EQ(LocalAssetMgr::Load_UI("Nope"), nullptr);
    EXPECT_EQ(LocalAssetMgr::Load_Template("Nope"), nullptr);
    EXPECT_EQ(LocalAssetMgr::Load_UITemplate("Nope"), nullptr);
    EXPECT_EQ(logs.Entries().size(), 3u); // a missing file is one line each
    // Each loader puts its own prefix before the name: "ui/Win_", "Prefab/" and "ui/Prefab/". The
    // words in the messages are not the method names: Load_UI reports as UIPrb_Local and
    // Load_UITemplate as Load_UIPrefab.
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Failed UIPrb_Local from ui/Win_Nope"));
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Failed Load_Template from Prefab/Nope"));
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Failed Load_UIPrefab from ui/Prefab/Nope"));

    // A file that is there but broken also says why.
    logs.Clear();
    EXPECT_EQ(LocalAssetMgr::Load_UI("Broken"), nullptr);
    // Fatal, because the two lines are read by index below. The general failure line comes first
    // and the reason second; of the reason only the path is fixed.
    ASSERT_EQ(logs.Entries().size(), 2u);
    EXPECT_EQ(logs.Entries()[0].text, "Failed UIPrb_Local from ui/Win_Broken");
    EXPECT_NE(logs.Entries()[1].text.find("ui/Win_Broken"), std::string::npos);
}

TEST_F(LocalAssetMgrTest, SpritesByPackAndName) {
    LogCapture logs;
    const SpriteInfo* dot = LocalAssetMgr::Load_UISprite("Common", "dot");
    ASSERT_NE(dot, nullptr);
    // The sides differ, so a swapped width and height would show.
    EXPECT_EQ(dot->width, 2);
    EXPECT_EQ(dot->height, 3);
    EXPECT_EQ(LocalAssetMgr::Load_UISprite("Common", "nope"), nullptr);
    EXPECT_EQ(logs.Entries().size(), 1u);
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Load_UISprite: sprite = Atlas/Common/nope, failed!"));
}

TEST_F(LocalAssetMgrTest, APictureThatIsThereButUnreadableIsNotReportedAsMissing) {
    LogCapture logs;
    EXPECT_EQ(LocalAssetMgr::Load_UISprite("Common", "garbled"), nullptr);
    ASSERT_EQ(logs.Entries().size(), 1u);
    const std::string& line = logs.Entries()[0].text;
    // rfind with position 0 can match only at the start, so this tests the beginning of the line
    // and leaves the decoder's own words after the bracket open.
    EXPECT_EQ(line.rfind("Load_UISprite: sprite = Atlas/Common/garbled, failed! (cannot be decoded (", 0), 0u)
        << line;
    EXPECT_NE(line.find("garbled.png"), std::string::npos) << line;
    // Problem tells the three cases apart: a file that cannot be decoded, a file that is not
    // there, and an empty string for a usable picture.
    EXPECT_EQ(Sprites::Problem("Common", "garbled").rfind("cannot be decoded", 0), 0u);
    EXPECT_EQ(Sprites::Problem("Common", "nope"), "not found");
    EXPECT_EQ(Sprites::Problem("Common", "dot"), "");
}

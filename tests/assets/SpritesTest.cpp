// Sprites rendered from art/: every picture the game asks for by name exists, loads, has its listed size and
// shows something.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "data/RefAction.h"
#include "data/RefDataMgr.h"
#include "data/RefFloor.h"
#include "data/RefRewardTime.h"
#include "data/RefWorld.h"
#include "frame/EnumNames.h"
#include "frame/GameEnums.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/ui/SpriteInfo.h"

namespace {

struct ListedSprite {
    int width = 0;
    int height = 0;
};

// The sprite list the build copied next to the pictures: "<pack>/<name> <width> <height> <use>".
std::map<std::string, ListedSprite> ReadSpriteList() {
    std::map<std::string, ListedSprite> list;
    std::ifstream in(std::string(REELSTACK_BINARY_DIR) + "/assets/Atlas/sprites.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        ListedSprite sprite;
        fields >> name >> sprite.width >> sprite.height;
        list[name] = sprite;
    }
    return list;
}

// The real tables and the build's picture folder; every global goes back afterwards.
class SpriteAssets : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = Resources::Root();
        m_generated = Resources::GeneratedRoot();
        Resources::SetRoot(REELSTACK_ASSET_DIR);
        Resources::SetGeneratedRoot(std::string(REELSTACK_BINARY_DIR) + "/assets");
        Sprites::ClearCache();
        RefDataMgr::ClearAll();
        LogCapture quiet;
        RefDataMgr::Instance().InitBasic();
        m_list = ReadSpriteList();
    }
    void TearDown() override {
        RefDataMgr::ClearAll();
        Sprites::ClearCache();
        Resources::SetRoot(m_root);
        Resources::SetGeneratedRoot(m_generated);
    }

    std::map<std::string, ListedSprite> m_list;

private:
    std::filesystem::path m_root;
    std::filesystem::path m_generated;
};

// Every "UI" picture name the game builds, grouped by where the name comes from.
std::map<std::string, std::vector<std::string>> NamesTheGameAsksFor() {
    std::map<std::string, std::vector<std::string>> groups;
    groups["fixed icons"] = {"money5",     "diamond_11",       "coin_34",    "Diamond_15", "IncomeX2",
                             "Chest_Rich", "Bonus_5B",         "chest_16",   "diamond_13", "diamond_14",
                             "diamond_15", "diamond_16",       "diamond_17", "diamond_18", "ads06",
                             "Bonus_1",    "Upgrade_Treasure", "Bonus_2",    "Bonus_3"};
    // Floor icons: the 4 letters from position 6 of the world's template name, then the floor's Index.
    int maxIndex = 0;
    for (const auto& [id, floor] : RefFloor::cacheMap) {
        const RefWorld* world = RefWorld::cacheMap.Find(floor.WorldID);
        if (world == nullptr || world->Prefab.size() < 10) {
            groups["floor icons"].push_back("<floor " + std::to_string(id) + " has no world template name>");
            continue;
        }
        groups["floor icons"].push_back(world->Prefab.substr(6, 4) + "_" + std::to_string(floor.Index));
        maxIndex = std::max(maxIndex, floor.Index);
    }
    for (const auto& [id, action] : RefAction::cacheMap)
        groups["action icons"].push_back("Action/" + action.Action);
    // Chests: every look, closed, ready ("B") and opened ("C").
    for (RewardBoxType type : {RewardBoxType::DarkIron, RewardBoxType::Bronze, RewardBoxType::Silver,
                               RewardBoxType::Gold, RewardBoxType::Diamond}) {
        for (const char* state : {"", "B", "C"}) {
            groups["chests"].push_back("Chest_" + std::to_string(static_cast<int>(type)) + state);
        }
    }
    for (const auto& [id, row] : RefRewardTime::cacheMap) {
        groups["chests of the day"].push_back("Chest_" + std::to_string(static_cast<int>(row.RewardBoxType)));
    }
    // A floor of Index n can be prestiged n times: medals 1..n, and the window shows the next stage.
    for (int stage = 1; stage <= maxIndex; ++stage)
        groups["prestige medals"].push_back("ranking" + std::to_string(stage));
    for (int theme = 0; theme < 5; ++theme) {
        groups["world pictures"].push_back("World_" + std::to_string(theme));
        groups["world badges"].push_back(std::to_string(1000 + theme));
    }
    return groups;
}

} // namespace

TEST_F(SpriteAssets, EveryNameTheGameAsksForIsListedAndFoundWithItsSize) {
    ASSERT_FALSE(m_list.empty()) << "no sprite list under " << REELSTACK_BINARY_DIR << "/assets/Atlas";
    ASSERT_FALSE(RefFloor::cacheMap.size() == 0) << "the floor table did not load";
    for (const auto& [group, names] : NamesTheGameAsksFor()) {
        SCOPED_TRACE(group);
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names) {
            auto listed = m_list.find("UI/" + name);
            EXPECT_NE(listed, m_list.end()) << "UI/" << name << " is not in art/sprites.txt";
            // The lookup the interface's images use: pack "UI", the name as the code builds it.
            const SpriteInfo* sprite = Sprites::Find("UI", name);
            if (sprite == nullptr) {
                ADD_FAILURE() << "Atlas/UI/" << name << ".png not found";
                continue;
            }
            if (listed != m_list.end()) {
                EXPECT_EQ(sprite->width, listed->second.width) << name;
                EXPECT_EQ(sprite->height, listed->second.height) << name;
            }
        }
    }
}

TEST_F(SpriteAssets, EveryListedPictureLoadsAtItsSizeAndIsNotBlank) {
    ASSERT_GT(m_list.size(), 100u);
    for (const auto& [name, listed] : m_list) {
        SCOPED_TRACE(name);
        std::optional<std::filesystem::path> file = Resources::Find("Atlas/" + name, {".png"});
        if (!file) {
            ADD_FAILURE() << "Atlas/" << name << ".png not found";
            continue;
        }
        SDL_Surface* loaded = IMG_Load(file->string().c_str());
        if (loaded == nullptr) {
            ADD_FAILURE() << *file << ": " << IMG_GetError();
            continue;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr) << SDL_GetError();
        EXPECT_EQ(rgba->w, listed.width);
        EXPECT_EQ(rgba->h, listed.height);
        // Something must show: at least a twentieth of the pixels carry some colour.
        long shown = 0;
        const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) {
            for (int x = 0; x < rgba->w; ++x)
                shown += pixels[y * rgba->pitch + x * 4 + 3] > 0 ? 1 : 0;
        }
        EXPECT_GE(shown * 20, static_cast<long>(rgba->w) * rgba->h) << shown << " visible pixels";
        SDL_FreeSurface(rgba);
    }
}

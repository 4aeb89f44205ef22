// The booted game, driven through its pointer: every floor's world-space buttons can be dragged into the
// free part of the screen between the top and bottom bars, and every open upgrade panel is placed there,
// in each of the five worlds with the whole column open, at the zooms the camera uses.
//
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/RefAction.h"
#include "data/RefLanguage.h"
#include "data/RefWorld.h"
#include "economy/ActionInfo.h"
#include "economy/ActionMgr.h"
#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "frame/EnumNames.h"
#include "frame/GameEnums.h"
#include "frame/Send.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/CameraMgr.h"
#include "presentation/FloorView.h"
#include "presentation/LangProxy.h"
#include "presentation/MovieMgr.h"
#include "presentation/UnlockUI.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "support/ShotDir.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "support/TextFit.h"
#include "ui/ActionItem.h"
#include "ui/BaseWindow.h"
#include "ui/MainWindow.h"
#include "ui/SettingsMgr.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr float kStep = TestGame::kStep;

// The game of the running test (one at a time).
TestGame* g_game = nullptr;

void Frames(float seconds) {
    g_game->Step(seconds);
}

// A player's drag, then the glide settles.
void Drag(Vector2 from, Vector2 to) {
    g_game->Drag(from, to, 12);
    Frames(1.0f);
}

void Tap(Vector2 at) {
    g_game->TapScreen(at);
}

Rect Bounds(const GameObject* go) {
    Rect r;
    const auto* rt = go != nullptr ? dynamic_cast<const RectTransform*>(go->GetTransform()) : nullptr;
    if (rt == nullptr || !UIGeometry::ScreenBounds(rt, r)) return Rect{-1e6f, -1e6f, 0.0f, 0.0f};
    return r;
}

// The part of the screen the top bar's window leaves free: below everything it draws in the upper half
// and above everything in the lower half.
Rect FreeArea() {
    float top = static_cast<float>(Screen::Height());
    float bottom = 0.0f;
    auto* bar = WindowMgr::Instance().GetWindow<TopDataWindow>();
    if (bar != nullptr) {
        for (const Graphic* g : bar->GetGameObject()->GetComponentsInChildren<Graphic>()) {
            const Rect r = Bounds(g->GetGameObject());
            if (r.width <= 0.0f || r.height <= 0.0f) continue;
            if (r.Center().y > static_cast<float>(Screen::Height()) * 0.5f)
                top = std::min(top, r.y);
            else
                bottom = std::max(bottom, r.YMax());
        }
    }
    return Rect{0.0f, bottom, static_cast<float>(Screen::Width()), top - bottom};
}

bool Inside(const Rect& r, const Rect& area) {
    return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.XMax() <= area.XMax() + 0.5f &&
           r.YMax() <= area.YMax() + 0.5f;
}

std::string Text(const Rect& r) {
    return fmt::format("[{:.0f},{:.0f} {:.0f}x{:.0f}]", r.x, r.y, r.width, r.height);
}

// A spot of the world to start a drag from, not under any interface, with room for a move of dx.
Vector2 DragStart(float y, float dx = 0.0f) {
    const float w = static_cast<float>(Screen::Width());
    for (float x : {0.92f, 0.08f, 0.8f, 0.2f, 0.65f, 0.35f, 0.5f}) {
        const Vector2 p{x * w, y};
        if (p.x + dx < 0.02f * w || p.x + dx > 0.98f * w) continue;
        if (!EventSystem::IsPointerOverUI(p)) return p;
    }
    return {0.5f * w - dx * 0.5f, y};
}

// Drags the world, as a player would, until the element sits whole in the free area (or the drags stop
// moving it); reports where it ended.
Rect DragIntoView(const GameObject* go) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Rect area = FreeArea();
        const Rect r = Bounds(go);
        if (Inside(r, area)) return r;
        const float h = static_cast<float>(Screen::Height());
        float dy = area.Center().y - r.Center().y;
        dy = std::clamp(dy, -h * 0.3f, h * 0.3f);
        const float w = static_cast<float>(Screen::Width());
        const float dx = std::clamp(area.Center().x - r.Center().x, -w * 0.3f, w * 0.3f);
        const Vector2 from =
            DragStart(dy > 0.0f ? area.y + area.height * 0.25f : area.y + area.height * 0.75f, dx);
        Drag(from, {from.x + dx, from.y + dy});
    }
    return Bounds(go);
}

// A tap on a button, dragged first to the middle of the free area when something else (a side button of
// the main screen) stands over its centre.
void TapButton(const GameObject* go) {
    const auto centre = [go] {
        Vector2 at;
        UIGeometry::ScreenCenter(dynamic_cast<const RectTransform*>(go->GetTransform()), at);
        return at;
    };
    if (EventSystem::Current()->Raycast(centre()).gameObject != go) {
        const Rect area = FreeArea();
        const Vector2 to = area.Center() - centre();
        const Vector2 from = DragStart(area.y + area.height * (to.y > 0.0f ? 0.25f : 0.75f), to.x);
        Drag(from, from + to);
    }
    Tap(centre());
}

// A new game's save with the first `open` floors of world `worldID` open (and the worlds up to it
// bought), `gold` in cash and the guide at `guide` ("" for finished).
struct Save {
    int worldID = 1000;
    int open = 0;
    std::string gold = "0";
    std::string guide;
};

// The game booted headless at width x height on `save`, two seconds of frames (past the loading
// screen), then `body` on the running game; returns what body reported.
json Booted(const Save& save, int width, int height, const std::function<void(json&)>& body) {
    TempDir dir("reelstack-play");
    {
        std::unique_ptr<PrefStore> store = PrefStore::Create(dir.Path());
        const int first = (save.worldID - 1000) * 9 + 1;
        for (int id = first; id < first + save.open; ++id)
            store->SetInt(fmt::format("World_{}Floor_{}Level", save.worldID, id), 1);
        for (int w = 1000; w <= save.worldID; ++w)
            store->SetInt(fmt::format("World_{}_IsUnlock", w), 1);
        store->SetInt("CurrentWorldID", save.worldID);
        store->SetString(CurrencyMgr::GOLD, save.gold);
        store->SetInt(GuideMgr::GUIDE, save.guide.empty() ? 0 : 1);
        if (!save.guide.empty()) store->SetString(GuideMgr::GUIDE_STATE, save.guide);
        store->Save();
    }
    json out;
    TestGame::Options options;
    options.width = width;
    options.height = height;
    options.saveDir = dir.Path();
    TestGame game(options);
    g_game = &game;
    if (!game.WaitForMain()) return json{{"crashed", "never reached the main screen"}};
    Frames(1.0f);
    body(out);
    g_game = nullptr;
    return out;
}

// Boots world `worldID` with its first eight floors open and cash for anything, then checks every
// button and panel of the column.
json CheckWorld(int worldID, int width, int height) {
    return Booted({worldID, 8, "1e300", ""}, width, height, [&](json& out) {
        json problems = json::array();
        {
            out["world"] = WorldMgr::Instance().currentWorldID();
            WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
            if (view == nullptr) {
                out["crashed"] = "no world view";
                return;
            }

            const auto check = [&](const std::string& what, const GameObject* go) {
                const Rect r = DragIntoView(go);
                const Rect area = FreeArea();
                if (!Inside(r, area))
                    problems.push_back(fmt::format("{} at zoom {:.1f}: {} outside {}", what,
                                                   CameraMgr::Instance().MainOrthographicSize(), Text(r),
                                                   Text(area)));
            };
            const auto upgradeButtons = [&] {
                for (const auto& [id, floor] : view->FloorViews()) {
                    UpgradeUI* ui = floor->GetUpgradeUI();
                    if (ui != nullptr && ui->IsShown())
                        check(fmt::format("floor {} upgrade", id), ui->BtnShow());
                }
            };
            const auto panels = [&] {
                for (const auto& [id, floor] : view->FloorViews()) {
                    UpgradeUI* ui = floor->GetUpgradeUI();
                    if (ui == nullptr || !ui->IsShown()) continue;
                    // Opened by a tap on its button, shut by a tap on the open world beside it.
                    check(fmt::format("floor {} upgrade", id), ui->BtnShow());
                    TapButton(ui->BtnShow());
                    Frames(1.0f);
                    const Rect r = Bounds(ui->LevelUpBG());
                    const Rect area = FreeArea();
                    if (!ui->IsOpen() || !Inside(r, area))
                        problems.push_back(fmt::format(
                            "floor {} panel (open {}) at zoom {:.1f}: {} outside {}", id, ui->IsOpen(),
                            CameraMgr::Instance().MainOrthographicSize(), Text(r), Text(area)));
                    Tap(DragStart(FreeArea().Center().y));
                    Frames(0.5f);
                }
            };

            // Home zoom: the next floor's unlock button and every upgrade button.
            UnlockUI* unlock = view->GetUnlockUI();
            if (unlock == nullptr || !unlock->IsShown()) {
                out["crashed"] = "no unlock button";
                return;
            }
            check("floor 9 unlock", unlock->BtnUnlock()->GetGameObject());
            upgradeButtons();
            // Every panel; after the first one closes, the camera is at its return zoom.
            panels();
            out["returnZoom"] = CameraMgr::Instance().MainOrthographicSize();
            check("floor 9 unlock", unlock->BtnUnlock()->GetGameObject());
            upgradeButtons();
            // The last floor opened by its button, at the return zoom.
            TapButton(unlock->BtnUnlock()->GetGameObject());
            Frames(2.0f);
            int open = 0;
            for (const auto& [id, floor] : WorldMgr::Instance().GetCurrentWorldInfo()->floorDic)
                open += floor->Level() > 0 ? 1 : 0;
            out["open"] = open;
            upgradeButtons();
            panels();
            // Zoomed in as far as a pinch goes.
            CameraMgr::Instance().SetMainOrthographicSize(CameraMgr::Instance().minSize);
            Frames(0.2f);
            upgradeButtons();
            panels();
        }
        out["problems"] = problems;
    });
}

class ColumnReach : public ::testing::TestWithParam<int> {};

TEST_P(ColumnReach, EveryButtonAndPanelComesIntoTheFreeArea) {
    // The smaller screen (a scaled copy of the same picture) once.
    std::vector<std::pair<int, int>> sizes = {{750, 1334}};
    if (GetParam() == 1000) sizes.emplace_back(450, 800);
    for (auto [w, h] : sizes) {
        const json run = CheckWorld(GetParam(), w, h);
        ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
        EXPECT_EQ(run["world"], GetParam());
        EXPECT_EQ(run["open"], 9) << "the last floor's unlock button did not take a tap";
        EXPECT_FLOAT_EQ(run["returnZoom"].get<float>(), CameraMgr::Instance().defSize);
        EXPECT_TRUE(run["problems"].empty()) << w << "x" << h << ": " << run["problems"].dump(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, ColumnReach, ::testing::Values(1000, 1001, 1002, 1003, 1004));

} // namespace

namespace {

// The interstitial after a floor's unlock waits for the camera's look at the new floor to end (an
// effects floor's comes sooner); it is timed from the tap on the unlock button to the ad's log line.
TEST(Unlock, TheInterstitialComesWhenTheLookAtTheNewFloorEnds) {
    const json run = Booted({1000, 1, "1e30", ""}, 750, 1334, [](json& out) {
        LogCapture logs;
        WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
        for (int floor = 2; floor <= 6; ++floor) {
            UnlockUI* unlock = view->GetUnlockUI();
            if (unlock == nullptr || !unlock->IsShown()) break;
            TapButton(unlock->BtnUnlock()->GetGameObject());
            const double tapped = Time::TimeAsDouble();
            logs.Clear();
            double shown = -1.0;
            for (int i = 0; i < 240 && shown < 0.0; ++i) {
                Frames(kStep);
                if (logs.Has(LogLevel::Info, "Inter")) shown = Time::TimeAsDouble() - tapped;
            }
            out["delays"].push_back(shown);
            Frames(1.0f);
        }
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
    // Floors 2 to 5 are sets the camera looks at for 1.5 s; floor 6 is the effects floor.
    const std::vector<double> expected = {1.5, 1.5, 1.5, 1.5, 0.5};
    ASSERT_EQ(run["delays"].size(), expected.size()) << run.dump();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(run["delays"][i].get<double>(), expected[i], 2.5 * kStep) << "floor " << i + 2;
}

} // namespace

namespace {

// The guide's finger at each step a new player meets (the theatre's are left out while there is none):
// as large on screen as the top bar's picture is at 750x1334 (130 pixels there, scaled with the
// screen), and whole on the screen.
TEST(Guide, TheFingerIsReadableAndOnScreenAtEveryStep) {
    for (auto [w, h] : {std::pair{750, 1334}, std::pair{450, 800}}) {
        const json run = Booted({1000, 0, "1e6", "FloorUnlock"}, w, h, [](json& out) {
            auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
            const auto finger = [&](const char* step) {
                Frames(0.25f);
                Transform* f = main != nullptr ? main->Finger.Get() : nullptr;
                const bool shown =
                    f != nullptr && f->GetGameObject()->ActiveInHierarchy() && f->ChildCount() > 0;
                const Rect r = shown ? Bounds(f->GetChild(0)->GetGameObject()) : Rect{};
                out["steps"].push_back({{"step", step},
                                        {"shown", shown},
                                        {"guide", std::string(EnumName(GuideMgr::Instance().GuideState()))},
                                        {"rect", {r.x, r.y, r.width, r.height}}});
            };
            WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
            finger("the first floor's unlock button");
            TapButton(view->GetUnlockUI()->BtnUnlock()->GetGameObject());
            finger("collect");
            g_game->StepUntil([] { return WorldMgr::Instance().GetCurrentWorldInfo()->Coin() > 0.0; }, 5.0);
            out["collected"] =
                static_cast<bool>(g_game->Tap("Win_TopDataWindow/Root/Bottom/imgCollectBG/btnCollect"));
            finger("the theatre tab");
            out["theatre"] = static_cast<bool>(g_game->Tap("Win_TopDataWindow/Root/Bottom/btnMovie"));
            Frames(0.5f);
            g_game->StepUntil([] { return MovieMgr::Instance().m_MoneyNum > 0; }, 10.0);
            out["pile"] =
                static_cast<bool>(g_game->TapWorld(MovieMgr::Instance().money.Get()->GetGameObject()));
            finger("the way back");
            Frames(1.5f);
            out["back"] = static_cast<bool>(g_game->Tap("Win_TopDataWindow/Root/Bottom/btnMovieBack"));
            Frames(0.5f);
            // The upgrade lesson points once a level-up is affordable.
            CurrencyMgr::Instance().SetGold(1.0e6);
            UpgradeUI* upgrade = view->FloorViews().front().second->GetUpgradeUI();
            finger("the closed upgrade button");
            TapButton(upgrade->BtnShow());
            Frames(1.0f);
            finger("the open panel's level-up");
        });
        ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
        const float tall = 130.0f * static_cast<float>(h) / 1334.0f;
        ASSERT_EQ(run["steps"].size(), 6u) << run.dump();
        EXPECT_TRUE(run["collected"].get<bool>());
        EXPECT_TRUE(run["theatre"].get<bool>());
        EXPECT_TRUE(run["pile"].get<bool>());
        EXPECT_TRUE(run["back"].get<bool>());
        const char* guides[] = {"FloorUnlock", "WorldCollect", "GoMovie",
                                "Back",        "FloorUpgrade", "FloorUpgrade"};
        for (std::size_t i = 0; i < 6; ++i) {
            const json& s = run["steps"][i];
            SCOPED_TRACE(fmt::format("{}x{}, {}: {}", w, h, s["step"].get<std::string>(), s.dump()));
            EXPECT_EQ(s["guide"], guides[i]);
            ASSERT_TRUE(s["shown"].get<bool>());
            const float x = s["rect"][0], y = s["rect"][1], rw = s["rect"][2], rh = s["rect"][3];
            EXPECT_GE(rh, 0.75f * tall);
            EXPECT_LE(rh, 1.35f * tall);
            EXPECT_GE(x, 0.0f);
            EXPECT_GE(y, 0.0f);
            EXPECT_LE(x + rw, static_cast<float>(w));
            EXPECT_LE(y + rh, static_cast<float>(h));
        }
    }
}

} // namespace

namespace {

// The world-space buttons in every offered language: the unlock button and an open upgrade panel (its
// level label in the language's own words) fit their boxes.
TEST(WorldButtons, EveryTextFitsItsBoxInEveryLanguage) {
    const json run = Booted({1000, 3, "1e30", ""}, 750, 1334, [](json& out) {
        WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
        FloorInfo* floor = WorldMgr::Instance().GetCurrentWorldInfo()->floorDic.begin()->second.get();
        floor->SetLevel(12);
        UpgradeUI* upgrade = view->FloorViews().front().second->GetUpgradeUI();
        upgrade->Fresh();
        TapButton(upgrade->BtnShow());
        Frames(1.0f);
        out["open"] = upgrade->IsOpen();
        for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
            SettingsMgr::Instance().SetCurLang(code);
            Frames(kStep);
            const std::string misfits =
                TextMisfits(view->GetUnlockUI()->Root()) + TextMisfits(upgrade->LevelUpBG());
            out["languages"].push_back({{"name", SettingsMgr::Instance().GetLanguageDesc(code)},
                                        {"level", upgrade->TxtLevel()->GetText()},
                                        {"levelKey", RefLanguage::GetValueParam("Lv{0}", {"12"})},
                                        {"misfits", misfits}});
        }
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
    ASSERT_TRUE(run["open"].get<bool>());
    ASSERT_EQ(run["languages"].size(), 15u);
    for (const json& l : run["languages"]) {
        SCOPED_TRACE(l["name"].get<std::string>());
        EXPECT_EQ(l["level"], l["levelKey"]);
        EXPECT_EQ(l["misfits"], "") << l["misfits"].get<std::string>();
    }
    // German says "Stufe", not the English "Lv".
    bool german = false;
    for (const json& l : run["languages"])
        german = german || l["level"] == "Stufe 12";
    EXPECT_TRUE(german) << run["languages"].dump(1);
}

} // namespace

namespace {

// The windows of the main state in every offered language: the top bar and the main screen, Settings
// and the language list, the new-world and actions windows (one action bought, the others still to buy).
// A long German, Italian or Russian word in a box sized for English is the usual fault: it spills out of
// its button or is squeezed to a size its neighbours do not share.
TEST(Windows, EveryTextFitsItsBoxInEveryLanguage) {
    const json run = Booted({1000, 3, "1e30", ""}, 750, 1334, [](json& out) {
        const auto& rows = ActionMgr::Instance().GetActionInfoList();
        if (!rows.empty()) ActionMgr::Instance().GetAction()->OnUnlock(rows.front());
        // The ad periods running, so the top bar and the main screen show their timers and the x2.
        for (FlyRewardType type :
             {FlyRewardType::AutoCollect, FlyRewardType::Boost, FlyRewardType::DoubleIncome})
            Send::SendMsg(SendType::OnStartADTime, {type});
        // A window opened for the check (and closed after it); what it shows in the other worlds; the
        // pictures `make shots` takes, in the longest languages.
        struct Case {
            const char* name;
            std::function<void()> open;
            std::vector<int> shots;
            std::function<std::string(BaseWindow*)> otherWorlds;
        };
        constexpr int kGerman = 15, kItalian = 21, kRussian = 30;
        const Case cases[] = {
            {"TopDataWindow", {}, {}},
            {"MainWindow", {}, {kGerman}},
            {"SettingWindow", [] { WindowMgr::Instance().OpenWindow("SettingWindow"); }, {kGerman}},
            {"LanguageWindow", [] { WindowMgr::Instance().OpenWindow("LanguageWindow"); }, {}},
            // Every world's name and pitch in the boxes the window gives the next world's (the first
            // world is never the next one).
            {"NewSceneWindow",
             [] { WindowMgr::Instance().OpenWindow("NewSceneWindow"); },
             {kGerman},
             [](BaseWindow* window) {
                 std::string misfits;
                 for (const auto& [id, row] : RefWorld::cacheMap) {
                     if (id == RefWorld::cacheMap.begin()->first) continue;
                     for (const auto& [path, key] : {std::pair{"Root/Bg/txtName", &row.WorldName},
                                                     std::pair{"Root/Bg/txtDesc", &row.Desc}})
                         if (Transform* t = window->GetTransform()->Find(path))
                             if (auto* lang = t->GetGameObject()->GetComponent<LangProxy>())
                                 lang->SetData(*key);
                     misfits += TextMisfits(window->GetGameObject());
                 }
                 return misfits;
             }},
            // Every world's actions in the last row, its ad button shown.
            {"ActionWindow",
             [] { WindowMgr::Instance().OpenWindow("ActionWindow"); },
             {kGerman, kItalian, kRussian},
             [](BaseWindow* window) {
                 const auto items = window->GetGameObject()->GetComponentsInChildren<ActionItem>();
                 if (items.empty()) return std::string("  no action rows\n");
                 ActionItem* item = items.back();
                 ActionInfo* info = item->actionInfo;
                 const RefAction* own = item->refAction;
                 std::string misfits;
                 for (const auto& [id, row] : RefAction::cacheMap) {
                     item->SetData(info, &row);
                     misfits += TextMisfits(item->GetGameObject());
                 }
                 item->SetData(info, own);
                 return misfits;
             }},
        };
        const fs::path shots = ShotDir();
        for (const Case& c : cases) {
            if (c.open) c.open();
            Frames(0.8f);
            BaseWindow* window = WindowMgr::Instance().GetWindow(c.name);
            if (window == nullptr || !window->hasOpen) {
                out["unopened"].push_back(c.name);
                continue;
            }
            for (const auto& [code, name] : SettingsMgr::Instance().languageDic) {
                SettingsMgr::Instance().SetCurLang(code);
                Frames(kStep);
                std::string misfits = TextMisfits(window->GetGameObject());
                if (c.otherWorlds) misfits += c.otherWorlds(window);
                if (!misfits.empty())
                    out["misfits"].push_back(fmt::format("{} in {}:\n{}", c.name, name, misfits));
                if (RefreshingShots() && std::find(c.shots.begin(), c.shots.end(), code) != c.shots.end())
                    g_game->Screenshot(shots / fmt::format("win_{}_{}.png", c.name,
                                                           code == kGerman    ? "de"
                                                           : code == kItalian ? "it"
                                                                              : "ru"));
            }
            SettingsMgr::Instance().SetCurLang(SettingsMgr::kEnglish);
            if (c.open) WindowMgr::Instance().CloseWindow(c.name);
            Frames(0.5f);
        }
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
    EXPECT_FALSE(run.contains("unopened")) << run["unopened"].dump();
    std::string all;
    if (run.contains("misfits"))
        for (const json& m : run["misfits"])
            all += m.get<std::string>();
    EXPECT_TRUE(all.empty()) << all;
}

} // namespace

namespace {

// The world's arrows belong to the world: in the theatre the next world's arrow stood over a seat's
// buy button and took its taps.
TEST(Theatre, TheWorldArrowsAreHiddenWhileTheTheatreIsShown) {
    const json run = Booted({1000, 3, "1e30", ""}, 750, 1334, [](json& out) {
        auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
        const auto shown = [&] { return main->btnRight->GetGameObject()->ActiveInHierarchy(); };
        out["world"] = shown();
        out["theatre"] = static_cast<bool>(g_game->Tap("Win_TopDataWindow/Root/Bottom/btnMovie"));
        Frames(1.0f);
        out["inTheatre"] = shown();
        out["back"] = static_cast<bool>(g_game->Tap("Win_TopDataWindow/Root/Bottom/btnMovieBack"));
        Frames(1.0f);
        out["backInWorld"] = shown();
    });
    ASSERT_FALSE(run.contains("crashed")) << run["crashed"];
    EXPECT_TRUE(run["world"].get<bool>());
    ASSERT_TRUE(run["theatre"].get<bool>() && run["back"].get<bool>()) << run.dump();
    EXPECT_FALSE(run["inTheatre"].get<bool>());
    EXPECT_TRUE(run["backInWorld"].get<bool>());
}

} // namespace

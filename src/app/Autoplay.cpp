// Autoplay: chooses what to tap from what the screen shows, and taps it through the platform's pointer.
#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <string_view>

#include "economy/CurrencyMgr.h"
#include "economy/FloorInfo.h"
#include "economy/ResetWorldMger.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "features/GuideMgr.h"
#include "features/RewardMgr.h"
#include "features/SpinMgr.h"
#include "frame/AdManager.h"
#include "frame/GameStateMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "presentation/CameraMgr.h"
#include "presentation/FloorView.h"
#include "presentation/MovieMgr.h"
#include "presentation/SeatView.h"
#include "presentation/UnlockUI.h"
#include "presentation/UpgradeUI.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewMgr.h"
#include "ui/BaseWindow.h"
#include "ui/FlyRewardProxy.h"
#include "ui/FlyRewardWindow.h"
#include "ui/HouseAdWindow.h"
#include "ui/MainWindow.h"
#include "ui/SpinWindow.h"
#include "ui/TipGiftWindow.h"
#include "ui/TipPanelProxy.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

namespace {

// The permanent screens: never closed.
bool IsHud(std::string_view window) {
    return window == "TopDataWindow" || window == "MainWindow" || window == "LoadingWindow";
}

BaseWindow* OpenWindowNamed(std::string_view name) {
    WindowMgr& windows = WindowMgr::Instance();
    if (!windows.IsOpen(name)) return nullptr;
    auto it = windows.allList.find(name);
    return it != windows.allList.end() ? it->second : nullptr;
}

// The button a press at a hit element goes to: the nearest one above it.
Button* NearestButton(GameObject* go) {
    for (Transform* t = go != nullptr ? go->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        if (auto* b = t->GetGameObject()->GetComponent<Button>()) return b;
    }
    return nullptr;
}

// The path of a child below `root`, as the window code names it ("Root/BG/btnClose").
std::string PathBelow(const Transform* root, const Transform* t) {
    std::string path;
    for (; t != nullptr && t != root; t = t->Parent()) {
        path = path.empty() ? t->GetGameObject()->Name() : t->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

bool NamedLikeClose(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("close") != std::string::npos || lower.find("back") != std::string::npos ||
           lower == "btnno";
}

FloorInfo* FloorOf(const FloorView* view) {
    return view != nullptr ? view->GetFloorInfo() : nullptr;
}

} // namespace

Autoplay::Autoplay(ScreenshotFn screenshot) : m_screenshot(std::move(screenshot)) {}

int Autoplay::TapCount() const {
    int n = 0;
    for (const auto& [name, count] : m_taps)
        n += count;
    return n;
}

nlohmann::json Autoplay::TapsJson() const {
    nlohmann::json taps = nlohmann::json::object();
    for (const auto& [name, count] : m_taps)
        taps[name] = count;
    return taps;
}

nlohmann::json Autoplay::MilestonesJson() const {
    nlohmann::json marks = nlohmann::json::object();
    for (const auto& [name, seconds] : m_milestones)
        marks[name] = seconds;
    return marks;
}

void Autoplay::BeforeFrame() {
    WatchAdverts();
    WatchDirector();
    // Twice a second of play, as the balance tool looks.
    if (++m_milestoneClock >= 30) {
        m_milestoneClock = 0;
        WatchMilestones();
    }
    if (m_unzoomIn > 0 && --m_unzoomIn == 0) {
        if (m_drag.active || m_pressed) {
            m_unzoomIn = 1; // not while a finger is down: look again next frame
        } else {
            Input::FeedMouseMove(m_zoomAt);
            Input::FeedScroll({0.0f, -1.0f});
            m_cooldown = std::max(m_cooldown, 8);
            return;
        }
    }
    if (m_drag.active) {
        StepDrag();
        return;
    }
    if (m_pressed) {
        // The release lands where the press did, so the event system clicks the pressed button.
        Input::ReleasePointer(m_pressPos);
        m_pressed = false;
        m_cooldown = std::max(0, tapInterval - 2);
        return;
    }
    if (GameStateMgr::Instance().curState != GameState::Main || WorldMgr::Instance().isOnChange) return;
    WatchShowSteps();
    if (m_cooldown > 0) {
        --m_cooldown;
        return;
    }
    Target target;
    if (!Decide(target)) {
        // Nothing to tap: look again a few frames later, as after a tap.
        m_cooldown = tapInterval;
    } else if (!m_drag.active) {
        Press(target);
    }
}

void Autoplay::Press(const Target& target) {
    Input::FeedMouseMove(target.screen);
    Input::PressPointer(target.screen);
    m_pressed = true;
    m_pressPos = target.screen;
    ++m_taps[target.name];
}

bool Autoplay::Decide(Target& out) {
    // An advert on screen is watched to its end, then closed; nothing else is tapped meanwhile.
    if (const auto* ad = dynamic_cast<const HouseAdWindow*>(OpenWindowNamed("HouseAdWindow"))) {
        if (!ad->CountdownOver()) return false;
        return WindowButton("HouseAdWindow", "Root/btnClose", out);
    }
    if (PopUp(out)) return true;
    const bool inTheatre = WorldMgr::Instance().curSceneType == SceneType::Movie;
    if (inTheatre != m_inTheatre) {
        m_inTheatre = inTheatre;
        m_pileTaken = false;
        // The camera cuts to the other set: a moment before the first look.
        m_cooldown = 20;
        return false;
    }
    if (inTheatre) return InTheatre(out);
    if (Bubble(out)) return true;
    if (Collect(out) || Chest(out) || DoubleIncome(out) || Tip(out) || GoToTheatre(out)) return true;
    GuideMgr& guide = GuideMgr::Instance();
    if (!guide.IsOnGuide() && Spin(out)) return true;
    if (guide.IsOnGuide() && guide.GuideState() == GuideState::Scale) {
        // The zoom lesson wants the world free: an open panel holds the camera.
        if (CloseUpgradePanel(out)) return true;
        if (Zoom()) return false;
    }
    if (UnlockFloor(out) || NextWorld(out) || UpgradeFloor(out)) {
        m_idle = 0;
        return true;
    }
    // An open panel stays open while its floor may level up again soon; after a few seconds with
    // nothing to buy the bot closes it and looks at the whole world again.
    if (++m_idle < kIdleBeforeClose || !CloseUpgradePanel(out)) return false;
    m_idle = 0;
    return true;
}

// ---- what to tap ----

bool Autoplay::PopUp(Target& out) {
    const std::vector<std::string> open = WindowMgr::Instance().openList; // a tap may change the list
    // Patience with a window that does not answer lasts one opening: the no-ads offer, back every few
    // minutes, would otherwise add up its first unanswered look of each time into a complaint.
    std::erase_if(m_closeTries, [&open](const auto& entry) {
        return std::find(open.begin(), open.end(), entry.first) == open.end();
    });
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const std::string& name = *it;
        if (IsHud(name)) continue;
        BaseWindow* window = OpenWindowNamed(name);
        if (window == nullptr) continue;
        // The buttons it wants, before any way out.
        if (name == "NewSceneWindow") {
            if (WindowButton("NewSceneWindow", "Root/Bg/btnUnlock", out)) return true;
            if (WindowButton("NewSceneWindow", "Root/Bg/btnBack", out)) return true;
            continue;
        }
        if (name == "SpinWindow") {
            // The wheel pays when it stops; the window stays until the day's spins are gone.
            const auto* spin = dynamic_cast<const SpinWindow*>(window);
            if (spin != nullptr && spin->IsTurning()) return false;
            if (SpinWorthTrying() && WindowButton("SpinWindow", "Root/BG/btnHire", out)) return true;
        }
        if (name == "FlyRewardWindow") {
            // With an advert ready a chest's content is doubled and the bubble's offer taken; without
            // one, a chest is taken for free and the bubble's offer declined (below).
            for (const char* path :
                 {"Root/BG/btnChestDouble", "Root/BG/btnCollect", "Root/BG/btnAutoCollect"})
                if (AdvertReady() && WindowButton("FlyRewardWindow", path, out)) return true;
        }
        if (name == "OfflineWindow" && WindowButton("OfflineWindow", "Root/BG/btnCollect", out)) return true;
        // The director's offer is taken with an advert; without one it is declined.
        if (name == "FlyRewardWindow") {
            const auto* offer = dynamic_cast<const FlyRewardWindow*>(window);
            if (offer != nullptr && offer->curRewardType == FlyRewardType::DoubleIncome && AdvertReady() &&
                WindowButton("FlyRewardWindow", "Root/BG/btnDoubleIncome", out))
                return true;
            // A chest's contents are taken, never turned down: closed, the chest stays ready and is
            // opened again at once.
            Transform* free = window->GetTransform()->Find("Root/BG/btnChestFree");
            if (free != nullptr && free->GetGameObject()->ActiveInHierarchy() &&
                WindowButton("FlyRewardWindow", "Root/BG/btnChestFree", out))
                return true;
        }
        // A fan's gift: ten times over after an advert, else the free button once it shows.
        if (name == "TipGiftWindow") {
            if (AdvertReady() && WindowButton("TipGiftWindow", "Root/BG/btnAD", out)) return true;
            if (WindowButton("TipGiftWindow", "Root/BG/btnOK", out)) return true;
            const auto* gift = dynamic_cast<const TipGiftWindow*>(window);
            if (gift != nullptr && gift->btnOK != nullptr && !gift->btnOK->GetGameObject()->ActiveSelf())
                return false;
        }
        if (name == "GoldItemWindow" && WindowButton("GoldItemWindow", "Root/btnOK", out)) return true;
        if (name == "GameClearWindow" && WindowButton("GameClearWindow", "Root/BG/btnGO", out)) return true;
        if (name == "RateWindow" && WindowButton("RateWindow", "Root/bg/btnNo", out)) return true;
        // The privacy question is answered as a careful player would: no.
        if (name == "ConsentWindow" && WindowButton("ConsentWindow", "Root/bg/btnDeny", out)) return true;
        // The bot never buys: a purchase asked for is declined.
        if (name == "StoreConfirmWindow" && WindowButton("StoreConfirmWindow", "Root/bg/btnCancel", out))
            return true;
        if (name == "OnlineRewardWindow") {
            // Every ready chest is opened before the window is closed.
            Transform* slots = window->GetTransform()->Find("Root/Scroll/Group/BoxSchedule");
            for (int i = slots != nullptr ? slots->ChildCount() - 1 : -1; i >= 0; --i) {
                Transform* claim = slots->GetChild(i)->Find("BtnClaim");
                Button* b = claim != nullptr ? claim->GetGameObject()->GetComponent<Button>() : nullptr;
                if (b == nullptr || !b->GetGameObject()->ActiveInHierarchy()) continue;
                if (Tappable(b, out, "Win_OnlineRewardWindow/" + PathBelow(window->GetTransform(), claim)))
                    return true;
            }
        }
        // Anything else: its close (or back, or no) button.
        Transform* root = window->GetTransform();
        for (Button* b : window->GetGameObject()->GetComponentsInChildren<Button>()) {
            if (!NamedLikeClose(b->GetGameObject()->Name())) continue;
            if (Tappable(b, out, "Win_" + name + "/" + PathBelow(root, b->GetTransform()))) return true;
        }
        // No button answers (the window is still opening, or has none): after a second of that, a tap
        // on its close area in a corner of the screen; after a few of those, leave it be.
        int& tries = m_closeTries[name];
        ++tries;
        if (tries > 10 && tries < 16) {
            out.screen = {2.0f, 2.0f};
            out.name = "Win_" + name + "/(outside)";
            return true;
        }
        if (tries == 16) Log::WarningF("Autoplay: {} does not close; leaving it open", name);
    }
    return false;
}

bool Autoplay::SpinWorthTrying() const {
    return SpinMgr::Instance().CanSpinCheck() && (AdManager::RemoveCheck() || AdManager::IsRewardADReady());
}

bool Autoplay::AdvertReady() const {
    return AdManager::RemoveCheck() || AdManager::IsRewardADReady();
}

bool Autoplay::DoubleIncome(Target& out) {
    if (WorldMgr::Instance().DoubleIncome || !AdvertReady()) return false;
    return WindowButton("MainWindow", "Root/RightPanel/btnDoubleIncome", out);
}

bool Autoplay::Tip(Target& out) {
    const auto* main = dynamic_cast<const MainWindow*>(OpenWindowNamed("MainWindow"));
    const auto* column =
        main != nullptr ? dynamic_cast<const TipPanelProxy*>(main->tipPanelProxy.get()) : nullptr;
    if (column == nullptr) return false;
    for (const auto& view : column->viewList) {
        if (!view->isShow || view->btnTip == nullptr) continue;
        if (Tappable(view->btnTip, out, "Win_MainWindow/Root/LeftPanel/Tip/tip/BtnInformation")) return true;
    }
    return false;
}

bool Autoplay::Spin(Target& out) {
    if (!SpinWorthTrying()) return false;
    return WindowButton("MainWindow", "Root/RightPanel/btnSpin", out);
}

bool Autoplay::Collect(Target& out) {
    const WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    if (world == nullptr || world->Coin() <= 0.0) return false;
    return WindowButton("TopDataWindow", "Root/Bottom/imgCollectBG/btnCollect", out);
}

bool Autoplay::Bubble(Target& out) {
    if (!AdvertReady()) return false;
    auto* main = WindowMgr::Instance().GetWindow<MainWindow>();
    auto* bubble = main != nullptr ? dynamic_cast<FlyRewardProxy*>(main->flyRewardProxy.get()) : nullptr;
    if (bubble == nullptr || !bubble->Visible()) return false;
    return Tappable(bubble->btnReward, out, "Win_MainWindow/Root/FlyReward/Button");
}

bool Autoplay::Chest(Target& out) {
    if (!RewardMgr::Instance().CanUnlockCheck()) return false;
    return WindowButton("MainWindow", "Root/RightPanel/btnChest", out);
}

bool Autoplay::UnlockFloor(Target& out) {
    WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
    UnlockUI* unlock = view != nullptr ? view->GetUnlockUI() : nullptr;
    if (unlock == nullptr || !unlock->IsShown()) return false;
    FloorInfo* floor = FloorOf(unlock->GetFloorView());
    if (floor == nullptr || floor->GetUnlockCost() > CurrencyMgr::Instance().Gold()) return false;
    if (Tappable(unlock->BtnUnlock(), out, "UnlockUI/BG/btnUnlock")) return true;
    // Affordable but out of reach: an open upgrade panel holds the camera on another floor, or the
    // button sits under the bottom bar.
    return CloseUpgradePanel(out) || DragTowards(unlock->BtnUnlock());
}

bool Autoplay::NextWorld(Target& out) {
    WorldMgr& worlds = WorldMgr::Instance();
    const WorldInfo* next = worlds.GetNextWorldInfo();
    if (next == nullptr || next->IsUnlock() || worlds.UnlockFinish()) return false;
    if (worlds.GetUnlockWorldCost() > CurrencyMgr::Instance().Gold()) return false;
    return WindowButton("MainWindow", "Root/btnRight", out);
}

bool Autoplay::UpgradeFloor(Target& out) {
    WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
    if (view == nullptr) return false;
    const double gold = CurrencyMgr::Instance().Gold();
    UpgradeUI* cheapest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const auto& [id, floorView] : view->FloorViews()) {
        UpgradeUI* ui = floorView != nullptr ? floorView->GetUpgradeUI() : nullptr;
        FloorInfo* floor = FloorOf(floorView.get());
        if (ui == nullptr || floor == nullptr || !ui->IsShown() || floor->Level() <= 0 || floor->IsLevelMax())
            continue;
        const double cost = floor->GetUpgradeCost();
        if (cost <= gold && cost < best) {
            best = cost;
            cheapest = ui;
        }
    }
    if (cheapest == nullptr) return false;
    if (cheapest->IsOpen())
        return Tappable(cheapest->BtnUpgrade(), out, "UpgradeUI/BG/LevelUp/LevelUpBg/btnUpgrade");
    GameObject* show = cheapest->BtnShow();
    Button* button = show != nullptr ? show->GetComponent<Button>() : nullptr;
    // Another floor's open panel may hold the camera away from this one.
    return Tappable(button, out, "UpgradeUI/BG/btnShow") || CloseUpgradePanel(out) || DragTowards(button);
}

bool Autoplay::GoToTheatre(Target& out) {
    if (!MovieMgr::Instance().Exists()) return false;
    const GuideMgr& guide = GuideMgr::Instance();
    const bool sent = guide.IsOnGuide() && guide.GuideState() == GuideState::GoMovie;
    // The marker on the tab, as the player sees it.
    auto* top = WindowMgr::Instance().GetWindow<TopDataWindow>();
    const bool marked = top != nullptr && top->imgMovieTip != nullptr &&
                        top->imgMovieTip->GetGameObject()->ActiveInHierarchy();
    // The diamonds now cover the seat on offer (its price was on show at the last visit).
    // A seat whose button the last visit could not reach waits for the marker instead.
    bool seatAffordable = false;
    for (const auto& [id, seat] : MovieMgr::Instance().seatDic) {
        if (seat == nullptr || seat->IsUnlock()) continue;
        seatAffordable =
            id != m_unreachedSeat && seat->IsSetUp() && seat->Price() <= CurrencyMgr::Instance().Diamond();
        break;
    }
    if (!sent && !marked && !seatAffordable) return false;
    return WindowButton("TopDataWindow", "Root/Bottom/btnMovie", out);
}

bool Autoplay::InTheatre(Target& out) {
    if (TapPile(out) || BuySeat(out)) return true;
    // The guide's collection lesson waits for a pile with money in it.
    const GuideMgr& guide = GuideMgr::Instance();
    if (guide.IsOnGuide() && guide.GuideState() == GuideState::Collect) return false;
    m_unreachedSeat = 0;
    for (const auto& [id, seat] : MovieMgr::Instance().seatDic) {
        if (seat == nullptr || seat->IsUnlock()) continue;
        if (seat->IsSetUp() && seat->Price() <= CurrencyMgr::Instance().Diamond()) m_unreachedSeat = id;
        break;
    }
    return WindowButton("TopDataWindow", "Root/Bottom/btnMovieBack", out);
}

bool Autoplay::TapPile(Target& out) {
    MovieMgr& movie = MovieMgr::Instance();
    Transform* pile = movie.money.Get();
    Camera* cam = CameraMgr::Instance().Cam();
    if (m_pileTaken || movie.m_MoneyNum <= 0 || pile == nullptr || cam == nullptr) return false;
    // The middle of the pile's collider, where the camera shows it.
    const auto* box = pile->GetGameObject()->GetComponent<BoxCollider>();
    const Vector3 centre = pile->TransformPoint(box != nullptr ? box->Center() : Vector3::Zero());
    const Vector3 screen = cam->WorldToScreenPoint(centre);
    const Vector2 at{screen.x, screen.y};
    if (screen.z <= 0.0f || at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(Screen::Width()) ||
        at.y >= static_cast<float>(Screen::Height()))
        return false;
    // Only a tap whose ray meets the pile collects it.
    const std::optional<Ray> ray = Physics::ScreenPointToRay(*cam, at);
    const std::optional<RaycastHit> hitInfo = ray ? Physics::Raycast(*ray) : std::nullopt;
    const Transform* hit = hitInfo ? hitInfo->GetTransform() : nullptr;
    bool onPile = false;
    for (const Transform* t = hit; t != nullptr && !onPile; t = t->Parent())
        onPile = t->GetGameObject()->CompareTag("Money");
    if (!onPile) return false;
    m_pileTaken = true;
    out.screen = at;
    out.name = "Theatre/Money";
    return true;
}

bool Autoplay::BuySeat(Target& out) {
    const double diamonds = CurrencyMgr::Instance().Diamond();
    for (const auto& [id, seat] : MovieMgr::Instance().seatDic) {
        if (seat == nullptr || seat->IsUnlock() || !seat->IsSetUp() || seat->Price() > diamonds) continue;
        if (Tappable(seat->btnUnlock.Get(), out, "Theatre/Seat/Canvas/Unlock/btnUnlock")) return true;
    }
    return false;
}

bool Autoplay::CloseUpgradePanel(Target& out) {
    WorldView* view = WorldViewMgr::Instance().CurrentWorldView();
    if (view == nullptr || !CameraMgr::Instance().IsLock()) return false;
    bool anyOpen = false;
    for (const auto& [id, floorView] : view->FloorViews()) {
        UpgradeUI* ui = floorView != nullptr ? floorView->GetUpgradeUI() : nullptr;
        anyOpen = anyOpen || (ui != nullptr && ui->IsOpen());
    }
    // A tap on an empty spot of the world closes the panel and frees the camera.
    return anyOpen && EmptyWorldSpot(out);
}

bool Autoplay::Zoom() {
    if (m_unzoomIn > 0 || CameraMgr::Instance().IsLock() ||
        WorldMgr::Instance().curSceneType != SceneType::World)
        return false;
    Target spot;
    if (!EmptyWorldSpot(spot)) return false;
    m_zoomAt = spot.screen;
    Input::FeedMouseMove(m_zoomAt);
    Input::FeedScroll({0.0f, 1.0f});
    m_unzoomIn = 45;
    ++m_taps["World (zoom)"];
    return true;
}

// ---- where to tap ----

bool Autoplay::WindowButton(const char* window, const char* path, Target& out) {
    BaseWindow* w = OpenWindowNamed(window);
    if (w == nullptr) return false;
    Transform* t = w->GetTransform()->Find(path);
    Button* button = t != nullptr ? t->GetGameObject()->GetComponent<Button>() : nullptr;
    return Tappable(button, out, fmt::format("Win_{}/{}", window, path));
}

bool Autoplay::Tappable(Button* button, Target& out, std::string name) {
    if (button == nullptr || !button->IsInteractable()) return false;
    auto* rect = dynamic_cast<RectTransform*>(button->GetTransform());
    Vector2 screen;
    if (rect == nullptr || !UIGeometry::ScreenCenter(rect, screen)) return false;
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= static_cast<float>(Screen::Width()) ||
        screen.y >= static_cast<float>(Screen::Height()))
        return false;
    EventSystem* events = EventSystem::Current();
    if (events == nullptr || NearestButton(events->Raycast(screen).gameObject) != button) return false;
    out.button = button;
    out.screen = screen;
    out.name = std::move(name);
    return true;
}

bool Autoplay::EmptyWorldSpot(Target& out) {
    Camera* cam = CameraMgr::Instance().Cam();
    if (cam == nullptr) return false;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Open sky and floor edges first: the middle of the screen is where the sets stand.
    static constexpr std::array<Vector2, 6> spots = {
        {{0.08f, 0.55f}, {0.92f, 0.55f}, {0.08f, 0.35f}, {0.92f, 0.35f}, {0.5f, 0.82f}, {0.5f, 0.5f}}};
    for (Vector2 s : spots) {
        const Vector2 p{s.x * w, s.y * h};
        if (EventSystem::IsPointerOverUI(p)) continue;
        // A spot on a set would open that floor's panel instead.
        const std::optional<Ray> ray = Physics::ScreenPointToRay(*cam, p);
        if (!ray || Physics::Raycast(*ray)) continue;
        out.screen = p;
        out.name = "World";
        return true;
    }
    return false;
}

bool Autoplay::DragTowards(Button* button) {
    if (button == nullptr || !button->IsInteractable() || CameraMgr::Instance().IsLock()) return false;
    auto* rect = dynamic_cast<RectTransform*>(button->GetTransform());
    Vector2 at;
    if (rect == nullptr || !UIGeometry::ScreenCenter(rect, at)) return false;
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    const bool onScreen = at.x >= 0.0f && at.y >= 0.0f && at.x < w && at.y < h;
    if (onScreen) {
        // Only the screen's own interface over it is worth moving away from.
        EventSystem* events = EventSystem::Current();
        const RaycastResult hit = events != nullptr ? events->Raycast(at) : RaycastResult{};
        Canvas* root = hit.canvas != nullptr ? hit.canvas->RootCanvas() : nullptr;
        if (root == nullptr || root->GetRenderMode() != RenderMode::ScreenSpaceOverlay) return false;
    }
    Target start;
    if (!EmptyWorldSpot(start)) return false;
    // The world follows the finger; a third of the screen per drag, the camera keeps it in its bounds.
    Vector2 move{w * 0.5f - at.x, h * 0.5f - at.y};
    const float limit = h / 3.0f;
    const float length = std::sqrt(move.x * move.x + move.y * move.y);
    if (length < 1.0f) return false;
    if (length > limit) move = {move.x * limit / length, move.y * limit / length};
    m_drag = Drag{true, start.screen, {start.screen.x + move.x, start.screen.y + move.y}, 0, m_drag.frames};
    Input::FeedMouseMove(m_drag.from);
    Input::PressPointer(m_drag.from);
    ++m_taps["World (drag)"];
    return true;
}

void Autoplay::StepDrag() {
    ++m_drag.frame;
    const float t = std::min(1.0f, static_cast<float>(m_drag.frame) / static_cast<float>(m_drag.frames));
    const Vector2 p{m_drag.from.x + (m_drag.to.x - m_drag.from.x) * t,
                    m_drag.from.y + (m_drag.to.y - m_drag.from.y) * t};
    if (m_drag.frame <= m_drag.frames) {
        Input::FeedMouseMove(p);
        return;
    }
    Input::ReleasePointer(m_drag.to);
    m_drag.active = false;
    // Let the camera glide to where the drag left it before looking again.
    m_cooldown = 30;
}

// ---- screenshots of the world as it grows ----

void Autoplay::WatchShowSteps() {
    const WorldInfo* world = WorldMgr::Instance().GetCurrentWorldInfo();
    if (world == nullptr) return;
    for (const auto& [id, floor] : world->floorDic) {
        const int step = floor->GetShowStep();
        int& seen = m_showSteps[id];
        if (step > seen) {
            seen = step;
            m_shotPending = m_shotPending || m_stepsSeen;
        }
    }
    m_stepsSeen = true;
    const double now = Time::TimeAsDouble();
    if (!m_shotPending || !m_screenshot || (m_lastShot >= 0.0 && now - m_lastShot < screenshotSpacing))
        return;
    m_shotPending = false;
    m_lastShot = now;
    const std::string name = fmt::format("world{}_t{:04d}", world->worldID, static_cast<long long>(now));
    m_shots.push_back(name);
    m_screenshot(name);
}

// ---- how far the run has come ----

void Autoplay::Mark(const std::string& name) {
    for (const auto& [seen, seconds] : m_milestones)
        if (seen == name) return;
    m_milestones.emplace_back(name, Time::TimeAsDouble());
}

void Autoplay::WatchMilestones() {
    const WorldMgr& worlds = WorldMgr::Instance();
    for (const auto& [id, world] : worlds.WorldDic()) {
        if (id == WorldMgr::DEFAULT_WORLD_ID) {
            if (world->GetUnlockFloorNum() >= 1) Mark("first floor");
            for (const auto& [floorID, floor] : world->floorDic)
                if (floor->GetIndex() == 3 && floor->Level() > 0) Mark("world 1000 floor 3");
        } else if (world->IsUnlock()) {
            Mark(fmt::format("world {} bought", id));
        }
        if (world->IsUnlock() && !world->floorDic.empty() && world->IsUnlockFinish())
            Mark(fmt::format("world {} fully open", id));
    }
    if (worlds.UnlockFinish()) Mark("game clear");
    // Chests count play time and the bot spins only once the guide is over.
    if (m_stepsSeen && !GuideMgr::Instance().IsOnGuide()) Mark("guide over");
    for (const auto& [id, seat] : MovieMgr::Instance().seatDic)
        if (seat != nullptr && seat->IsUnlock() && seat->Price() > 0.0)
            Mark(fmt::format("seat {} bought", id));
}

void Autoplay::WatchAdverts() {
    const auto* ad = dynamic_cast<const HouseAdWindow*>(OpenWindowNamed("HouseAdWindow"));
    if (ad != nullptr && !m_advertOnScreen) {
        if (ad->IsRewarded()) {
            ++m_rewardedSeen;
        } else {
            m_interstitialsAt.push_back(Time::TimeAsDouble());
        }
    }
    m_advertOnScreen = ad != nullptr;
}

void Autoplay::WatchDirector() {
    // A visit is his offer appearing on the main screen, as the player sees it.
    const auto* main = dynamic_cast<const MainWindow*>(OpenWindowNamed("MainWindow"));
    const bool offer = main != nullptr && main->btnDoubleIncome != nullptr &&
                       main->btnDoubleIncome->GetGameObject()->ActiveInHierarchy();
    if (offer && !m_offerSeen) ++m_directorVisits;
    m_offerSeen = offer;
    const bool doubled = WorldMgr::Instance().DoubleIncome;
    if (doubled && !m_doubleSeen) ++m_doubleIncomes;
    m_doubleSeen = doubled;
}

nlohmann::json Autoplay::DirectorJson() const {
    return {{"visits", m_directorVisits}, {"doubleIncomes", m_doubleIncomes}};
}

nlohmann::json Autoplay::AdvertsJson() const {
    return {{"rewarded", m_rewardedSeen},
            {"interstitials", m_interstitialsAt.size()},
            {"interstitialAt", m_interstitialsAt}};
}

void AddPlayFacts(nlohmann::json& summary) {
    const WorldMgr& worlds = WorldMgr::Instance();
    const WorldInfo* world = worlds.GetCurrentWorldInfo();
    nlohmann::json floors = nlohmann::json::array();
    if (world != nullptr) {
        for (const auto& [id, floor] : world->floorDic)
            floors.push_back(floor->Level());
    }
    summary["world"] = worlds.currentWorldID();
    summary["floors"] = floors;
    summary["incomePerSecond"] = worlds.FactorysPerSecondIncome();
    summary["coin"] = world != nullptr ? world->Coin() : 0.0;
    summary["resets"] = ResetWorldMger::Instance().ResetWorldLevel();
    const MovieMgr& movie = MovieMgr::Instance();
    summary["theatre"] = {{"seats", movie.UnlockedSeatCount()},
                          {"pile", movie.m_MoneyNum},
                          {"pileCash", movie.m_MoneyPrice},
                          {"collections", movie.Collections()},
                          {"customers", movie.CustomerCount()}};
}

// GuideMgr: the tutorial's start rules, its step changes and the checks the views ask before acting.
#include "features/GuideMgr.h"

#include <optional>
#include <string>

#include "economy/EconomyHooks.h"
#include "economy/WorldMgr.h"
#include "frame/LocalSave.h"
#include "frame/Send.h"
#include "platform/log/Log.h"
#include "presentation/WorldViewHooks.h"
#include "ui/MainWindow.h"
#include "ui/ScreenHooks.h"
#include "ui/WindowMgr.h"

namespace {

// The world views name steps by text; a name that is no step is a mistake in the calling code.
std::optional<GuideState> StepNamed(std::string_view name) {
    std::optional<GuideState> step = EnumParse<GuideState>(name);
    if (!step) Log::ErrorF("GuideMgr: no guide step named \"{}\"", name);
    return step;
}

} // namespace

void GuideMgr::Init() {
    m_isOnGuide = LocalSave::GetBool(GUIDE, true);
    if (m_isOnGuide && WorldMgr::Instance().currentWorldID() != FIRST_WORLD_ID)
        ChangeGuideState(GuideState::Finish);

    const std::string saved = LocalSave::GetString(GUIDE_STATE, EnumName(GuideState::FloorUnlock));
    if (std::optional<::GuideState> step = EnumParse<::GuideState>(saved)) {
        m_GuideState = *step;
    } else {
        Log::WarningF("GuideMgr: saved guide step \"{}\" is unknown; starting at FloorUnlock", saved);
        m_GuideState = GuideState::FloorUnlock;
    }

    if (m_isOnGuide && TheatreCollected()) {
        SetIsOnGuide(false);
        ChangeGuideState(GuideState::Finish);
    } else if (m_GuideState == GuideState::FloorUnlock && WorldMgr::Instance().GetUnlockFloorNum() > 0) {
        ChangeGuideState(GuideState::GoMovie);
    } else if (m_isOnGuide && FinishAfterFirstCollection() &&
               (m_GuideState == GuideState::GoMovie || m_GuideState == GuideState::Collect ||
                m_GuideState == GuideState::Back)) {
        // Saved on a theatre step by a game that had one: without it that step could never be left.
        ChangeGuideState(GuideState::Finish);
    }
    ConnectHooks();
}

void GuideMgr::ChangeGuideState(::GuideState state) {
    SetGuideState(state);
    if (state == GuideState::GoMovie && (FinishAfterFirstCollection() || TheatreCollected())) {
        state = GuideState::Finish;
        SetGuideState(state);
    }
    switch (state) {
    case GuideState::Scale:
        HideFinger();
        break;
    case GuideState::Finish:
        GuideFinish();
        break;
    case GuideState::None:
        return;
    default:
        break;
    }
    Send::SendMsg(SendType::OnChangeGuideState);
}

bool GuideMgr::GuideCheck(::GuideState state) const {
    if (!m_isOnGuide) return false;
    switch (state) {
    case GuideState::WorldCollect:
    case GuideState::GoMovie:
    case GuideState::Collect:
        return true;
    case GuideState::FloorUnlock:
        return WorldMgr::Instance().GetUnlockFloorNum() == 0;
    default:
        return false;
    }
}

void GuideMgr::GuideFinish() {
    SetIsOnGuide(false);
    HideFinger();
}

void GuideMgr::SetIsOnGuide(bool value) {
    m_isOnGuide = value;
    LocalSave::SetBool(GUIDE, value);
}

void GuideMgr::SetGuideState(::GuideState value) {
    m_GuideState = value;
    LocalSave::SetString(GUIDE_STATE, EnumName(value));
}

void GuideMgr::HideFinger() {
    // Only a main window that exists has a finger; asking the window manager by name would build one.
    const auto& all = WindowMgr::Instance().allList;
    auto it = all.find("MainWindow");
    if (it == all.end() || it->second == nullptr) return;
    if (auto* main = dynamic_cast<MainWindow*>(it->second)) main->HideFinger();
}

void GuideMgr::ConnectHooks() {
    EconomyHooks::isOnGuide = [] { return GuideMgr::Instance().IsOnGuide(); };

    ScreenHooks::guideState = [] { return static_cast<int>(GuideMgr::Instance().GuideState()); };
    ScreenHooks::isOnGuide = [] { return GuideMgr::Instance().IsOnGuide(); };
    ScreenHooks::changeGuideState = [](int step) {
        if (step < static_cast<int>(GuideState::None) || step > static_cast<int>(GuideState::Finish)) {
            Log::ErrorF("GuideMgr: no guide step {}", step);
            return;
        }
        GuideMgr::Instance().ChangeGuideState(static_cast<::GuideState>(step));
    };

    WorldViewHooks::guideIsState = [](std::string_view name) {
        std::optional<::GuideState> state = StepNamed(name);
        GuideMgr& guide = GuideMgr::Instance();
        return state && guide.IsOnGuide() && guide.GuideState() == *state;
    };
    WorldViewHooks::guideSetState = [](std::string_view name) {
        if (std::optional<::GuideState> state = StepNamed(name))
            GuideMgr::Instance().ChangeGuideState(*state);
    };
    WorldViewHooks::guideCheck = [](std::string_view name) {
        std::optional<::GuideState> state = StepNamed(name);
        return state && GuideMgr::Instance().GuideCheck(*state);
    };
}

void GuideMgr::DisconnectHooks() {
    EconomyHooks::isOnGuide = nullptr;
    ScreenHooks::guideState = nullptr;
    ScreenHooks::isOnGuide = nullptr;
    ScreenHooks::changeGuideState = nullptr;
    WorldViewHooks::guideIsState = nullptr;
    WorldViewHooks::guideSetState = nullptr;
    WorldViewHooks::guideCheck = nullptr;
}

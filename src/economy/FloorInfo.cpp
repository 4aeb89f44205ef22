// One production floor's economy: level, prestige, unlock state, and the prices and gains derived from them.
#include "economy/FloorInfo.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <fmt/format.h>

#include "data/RefFloor.h"
#include "data/RefProduct.h"
#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "economy/IFloorView.h"
#include "economy/WorldInfo.h"
#include "frame/AdManager.h"
#include "frame/LocalSave.h"
#include "frame/SDKBundle.h"
#include "frame/Send.h"

FloorInfo::FloorInfo(WorldInfo* world, int floorID, const RefFloor* row)
    : FloorID(floorID), worldInfo(world), refFloor(row) {
    assert(world != nullptr && row != nullptr);
    floorType = row->FloorType;
    const std::string prefix = fmt::format("World_{}Floor_{}", world->worldID, floorID);
    m_levelKey = prefix + LEVEL_KEY;
    m_prestigeKey = prefix + PRESTIGE_KEY;

    if (!LocalSave::HasKey(m_levelKey)) LocalSave::SetInt(m_levelKey, 0);
    // A level outside 0..25 (a damaged save) is clamped and written back clamped.
    SetLevel(std::clamp(LocalSave::GetInt(m_levelKey, 0), 0, WorldInfo::FLOOR_MAX_LEVEL));
    // A damaged prestige level would multiply income by 4 to its power: it reads clamped to the stages
    // the floor has.
    m_prestigeLv = LocalSave::GetIntInRange(m_prestigeKey, 0, 0, std::max(row->Index, 0));
    m_starStepKey = prefix + kStarStepKey;
    // A save from before the paid step was kept: the stars of the steps it has were paid then. A step
    // above the level's own (a damaged save) is held to it and written back.
    const int savedStep = LocalSave::GetInt(m_starStepKey, GetShowStep());
    m_starStep = std::clamp(savedStep, 0, GetShowStep());
    if (!LocalSave::HasKey(m_starStepKey) || savedStep != m_starStep)
        LocalSave::SetInt(m_starStepKey, m_starStep);
    if (m_Level >= 1) state = FloorState::Unlock;
    CurStepLevel = m_Level % 5 + 1;
    RefreshData();
}

void FloorInfo::SetLevel(int value) {
    m_Level = value;
    CurStepLevel = value % 5 + 1;
    LocalSave::SetInt(m_levelKey, m_Level);
    // The constructor reads the paid step after the first SetLevel; its key is empty until then.
    if (!m_starStepKey.empty() && GetShowStep() < m_starStep) {
        m_starStep = GetShowStep();
        LocalSave::SetInt(m_starStepKey, m_starStep);
    }
}

bool FloorInfo::TakeNewStar() {
    const int step = GetShowStep();
    if (step <= m_starStep) return false;
    m_starStep = step;
    LocalSave::SetInt(m_starStepKey, m_starStep);
    return true;
}

void FloorInfo::SetPrestigeLv(int value) {
    m_prestigeLv = value;
    LocalSave::SetInt(m_prestigeKey, m_prestigeLv);
}

void FloorInfo::RefreshData() {
    CurPrestigeProfit = GetPrestigeProfit(0);
    GetSpeed();
    gain = GetGain();
}

void FloorInfo::FreshData() {
    CurStepLevel = m_Level % 5 + 1;
    RefreshData();
}

float FloorInfo::GetSpeed() {
    if (m_Level < 1) return BASE_SPEED;
    const RefProduct* product = RefProduct::GetRef(m_Level);
    const float speed = product != nullptr ? product->Speed : BASE_SPEED;
    // A zero speed in the table would make the time infinite; the income sum then counts the floor as 0.
    productTime = speed > 0.0f ? DISTANCE / speed : 0.0f;
    return speed;
}

double FloorInfo::GetGain() const {
    if (m_Level <= 0) return 0.0 * CurPrestigeProfit;
    const float bracket = static_cast<float>(BASE_LEVEL_GAIN * (m_Level - 1) + BASE_GAIN);
    return std::pow(10.0, FloorID - 1) * static_cast<double>(bracket) * BASE_DATA_MUL * CurPrestigeProfit;
}

double FloorInfo::GetPerSecondIncome() const {
    if (productTime == 0.0f) return 0.0;
    return gain / static_cast<double>(productTime);
}

double FloorInfo::GetUnlockCost() const {
    if (FloorID == 1) return 0.0;
    const RefFloor* previous = RefFloor::cacheMap.Find(FloorID - 1);
    if (previous == nullptr) return 0.0;
    const float bracket = static_cast<float>(3 * previous->GrindRate + 1);
    return std::pow(static_cast<double>(baseCost), FloorID + 1) * baseCostMul * static_cast<double>(bracket);
}

double FloorInfo::GetUpgradeCost() const {
    return CurPrestigeProfit * (std::pow(10.0, FloorID) * 4 * refFloor->GrindRate * 3 * m_Level);
}

double FloorInfo::GetPrestigeProfit(int lv) const {
    if (lv == 0) lv = m_prestigeLv;
    return std::pow(static_cast<double>(presMul), lv);
}

bool FloorInfo::IsLevelMax() const {
    return m_Level == WorldInfo::FLOOR_MAX_LEVEL;
}
bool FloorInfo::IsPrestigeMax() const {
    return m_prestigeLv >= refFloor->Index;
}
bool FloorInfo::CanUpgrade() const {
    return CurrencyMgr::Instance().Gold() >= GetUpgradeCost();
}

float FloorInfo::GetStepProgress() const {
    if (m_Level <= LAST_STEP_Level) return static_cast<float>(CurStepLevel - 1) / 5.0f;
    return static_cast<float>(m_Level - LAST_STEP_Level) / 10.0f;
}

int FloorInfo::GetShowStep() const {
    if (m_Level <= 0) return 0;
    if (m_Level <= LAST_STEP_Level) return m_Level / STEP_MUL + 1;
    return (m_Level - LAST_STEP_Level) / 10 + 4;
}

int FloorInfo::GetIndex() const {
    return refFloor->Index;
}

int FloorInfo::GetFloorID() const {
    // The floor's number inside its world. Taken as the distance from the world's offset rather than a
    // remainder: a remainder turns the last floor of world 1001 (18 over offset 9) into floor 0.
    const int offset = worldInfo->GetFloorID();
    return offset == 0 ? FloorID : FloorID - offset;
}

BuyResult FloorInfo::BuyUnlock() {
    if (m_Level > 0) return BuyResult::Maxed;
    // Paid first, opened after: GoldChange goes out with the new balance while the floor is still at
    // level 0, then OnUnlockFinish raises it and redraws its view.
    m_buying = true;
    const BuyResult paid = Purchase::Pay(CurrencyType::Cash, GetUnlockCost());
    m_buying = false;
    if (paid == BuyResult::Done) OnUnlockFinish();
    return paid;
}

BuyResult FloorInfo::BuyUpgrade() {
    if (m_Level <= 0) return BuyUnlock();
    if (IsLevelMax()) return BuyResult::Maxed;
    // Paid first, raised after, as for the unlock. The floor's own views leave the balance change
    // undrawn while the level is still the old one and redraw once here, with the new level.
    m_buying = true;
    const BuyResult paid = Purchase::Pay(CurrencyType::Cash, GetUpgradeCost());
    m_buying = false;
    if (paid != BuyResult::Done) return paid;
    Upgrade();
    if (floorView != nullptr) floorView->FreshAfterPurchase();
    return paid;
}

void FloorInfo::Upgrade() {
    if (m_Level < WorldInfo::FLOOR_MAX_LEVEL) SetLevel(m_Level + 1);
    RefreshData();
    CurStepLevel = m_Level % 5 + 1;
    worldInfo->RefreshSecondIncome();
    if (floorView != nullptr) floorView->Upgrade();
    Send::SendMsg(SendType::FreshPerIncome);
    if (m_prestigeLv == 0) Send::SendMsg(SendType::ShowRate, {FloorID, m_Level});
    if (m_Level == 1 && (worldInfo->worldID > 1000 || refFloor->Index >= 3)) {
        if (EconomyHooks::addNotAdsPush) EconomyHooks::addNotAdsPush();
    }
}

void FloorInfo::OnUnlockFinish() {
    state = FloorState::Unlock;
    Upgrade();
    SDKBundle::GameProductionEvent(worldInfo->worldID, GetFloorID());
    Send::SendMsg(SendType::OnFloorUnlock, {FloorID});
    if (floorView != nullptr) {
        floorView->Fresh(0);
        floorView->FreshUpgradeUI();
    }
    if (refFloor->FloorID != 1) ScheduleInterstitial();
    SDKBundle::LevelTotalEvent();
    if (FloorID <= attributionEventMaxFloorID) {
        SDKBundle::TrackAttributionCustomEvent("Floor_Unlock");
        const int rate = refFloor->GrindRate;
        if (rate == 3 || rate == 5 || rate == 7) {
            SDKBundle::TrackAttributionCustomEvent(fmt::format("Floor_Unlock_{}", refFloor->FloorID));
        }
    }
}

void FloorInfo::ScheduleInterstitial() {
    // An effects floor shows at once; the others wait for the camera to reach the new floor.
    float delay = 0.5f;
    if (refFloor->FloorType != FloorType::FX) {
        delay = EconomyHooks::cameraAimTime ? EconomyHooks::cameraAimTime() : 0.0f;
    }
    if (EconomyHooks::delayCallBack) {
        EconomyHooks::delayCallBack([] { AdManager::ShowInterstitialAD(); }, delay);
    } else {
        AdManager::ShowInterstitialAD();
    }
}

void FloorInfo::OnUnlockAll() {
    state = FloorState::Unlock;
    SetLevel(WorldInfo::FLOOR_MAX_LEVEL);
    if (floorView != nullptr) {
        floorView->Fresh(0);
        floorView->FreshUpgradeUI();
    }
    RefreshData();
    CurStepLevel = m_Level % 5 + 1;
    worldInfo->RefreshSecondIncome();
    if (floorView != nullptr) floorView->Upgrade();
}

void FloorInfo::PrestigeUpgrade() {
    SetPrestigeLv(m_prestigeLv + 1);
    SetLevel(1);
    RefreshData();
    worldInfo->RefreshSecondIncome();
    Send::SendMsg(SendType::FreshPerIncome);
    if (floorView != nullptr) floorView->Upgrade();
}

void FloorInfo::Reset() {
    SetPrestigeLv(0);
    SetLevel(0);
    gain = GetGain();
    state = FloorState::Lock;
    CurStepLevel = 1;
}

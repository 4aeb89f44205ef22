// The enumerations shared across the game; their numbers appear in payloads, tables and saved data.
#pragma once

#include <cstdint>

#include "frame/EnumNames.h"

// Fixes the numbers and spellings of the shared enumerations. Each enumeration is followed by its
// name table, which EnumName searches to turn a value into text and EnumParse searches to read
// text back, first by name and then as a decimal number. A value left out of its table has no name
// and cannot be parsed, so the two lists must change together.
enum class CurrencyType : std::int32_t { Cash = 0, Diamond = 1 };
REELSTACK_ENUM_NAMES(CurrencyType, {CurrencyType::Cash, "Cash"}, {CurrencyType::Diamond, "Diamond"});

enum class FloorState : std::int32_t { Lock = 0, CanUnlock = 1, Unlock = 2 };
// Both "canunlock" and "1" parse to CanUnlock, since case is ignored; "3" matches no entry and
// parses to nothing.
REELSTACK_ENUM_NAMES(FloorState, {FloorState::Lock, "Lock"}, {FloorState::CanUnlock, "CanUnlock"},
                     {FloorState::Unlock, "Unlock"});

enum class FloorType : std::int32_t {
    Fan = 0,
    MoveDown = 1,
    Background = 2,
    MoveRight = 3,
    MoveUp = 4,
    FX = 5,
    Appear = 6,
    MoveAround = 7,
    Show = 8
};
REELSTACK_ENUM_NAMES(FloorType, {FloorType::Fan, "Fan"}, {FloorType::MoveDown, "MoveDown"},
                     {FloorType::Background, "Background"}, {FloorType::MoveRight, "MoveRight"},
                     {FloorType::MoveUp, "MoveUp"}, {FloorType::FX, "FX"}, {FloorType::Appear, "Appear"},
                     {FloorType::MoveAround, "MoveAround"}, {FloorType::Show, "Show"});

enum class SceneType : std::int32_t { World = 0, Movie = 1, Shop = 2 };
REELSTACK_ENUM_NAMES(SceneType, {SceneType::World, "World"}, {SceneType::Movie, "Movie"},
                     {SceneType::Shop, "Shop"});

enum class FlyRewardType : std::int32_t {
    Coin = 0,
    AutoCollect = 1,
    Boost = 2,
    DoubleIncome = 3,
    Diamond = 4,
    GoldReward = 5,
    DiamondReward = 6,
    IncomeReward = 7,
    RichMan = 8,
    MovieRevenue = 9
};
// Names are compared at full length, so "Diamond" gives 4 and "DiamondReward" gives 6. A leading
// plus is skipped: "+9" gives MovieRevenue.
REELSTACK_ENUM_NAMES(FlyRewardType, {FlyRewardType::Coin, "Coin"},
                     {FlyRewardType::AutoCollect, "AutoCollect"}, {FlyRewardType::Boost, "Boost"},
                     {FlyRewardType::DoubleIncome, "DoubleIncome"}, {FlyRewardType::Diamond, "Diamond"},
                     {FlyRewardType::GoldReward, "GoldReward"},
                     {FlyRewardType::DiamondReward, "DiamondReward"},
                     {FlyRewardType::IncomeReward, "IncomeReward"}, {FlyRewardType::RichMan, "RichMan"},
                     {FlyRewardType::MovieRevenue, "MovieRevenue"});

// GameStateMgr::SwitchState closes one window group per value, 0 to 4, so a new state also needs
// its kStateGroups raised. Battle and GameOver open no window there and are logged as undefined.
enum class GameState : std::int32_t { None = 0, Loading = 1, Main = 2, Battle = 3, GameOver = 4 };
REELSTACK_ENUM_NAMES(GameState, {GameState::None, "None"}, {GameState::Loading, "Loading"},
                     {GameState::Main, "Main"}, {GameState::Battle, "Battle"},
                     {GameState::GameOver, "GameOver"});

// Lock is 2 here but 0 in FloorState, so a zeroed value means InUse, not locked.
enum class ShopItemState : std::int32_t { InUse = 0, CanUse = 1, Lock = 2 };
REELSTACK_ENUM_NAMES(ShopItemState, {ShopItemState::InUse, "InUse"}, {ShopItemState::CanUse, "CanUse"},
                     {ShopItemState::Lock, "Lock"});

// Table column enumerations.
enum class UnLockType : std::int32_t { None = 0, Gold = 1, Task = 2, Diamond = 3 };
REELSTACK_ENUM_NAMES(UnLockType, {UnLockType::None, "None"}, {UnLockType::Gold, "Gold"},
                     {UnLockType::Task, "Task"}, {UnLockType::Diamond, "Diamond"});

enum class ItemType : std::int32_t { TimeWarp = 0, Boost = 1, ResearchCoin = 2 };
REELSTACK_ENUM_NAMES(ItemType, {ItemType::TimeWarp, "TimeWarp"}, {ItemType::Boost, "Boost"},
                     {ItemType::ResearchCoin, "ResearchCoin"});

// Diamond is 2 here, 1 in CurrencyType and 3 in UnLockType, so convert between them case by case,
// never by casting the number.
enum class RewardType : std::int32_t { Coin = 0, Item = 1, Diamond = 2 };
REELSTACK_ENUM_NAMES(RewardType, {RewardType::Coin, "Coin"}, {RewardType::Item, "Item"},
                     {RewardType::Diamond, "Diamond"});

enum class TipGiftType : std::int32_t { None = 0, Cash = 1, GoldProduct = 2 };
REELSTACK_ENUM_NAMES(TipGiftType, {TipGiftType::None, "None"}, {TipGiftType::Cash, "Cash"},
                     {TipGiftType::GoldProduct, "GoldProduct"});

// No zero value: a table cell that names none of these reads as 0, which the chest code treats as unknown.
enum class RewardBoxType : std::int32_t { DarkIron = 1, Bronze = 2, Silver = 3, Gold = 4, Diamond = 5 };
// With no entry for 0, EnumParse gives nothing for "0", while "5" gives Diamond.
REELSTACK_ENUM_NAMES(RewardBoxType, {RewardBoxType::DarkIron, "DarkIron"}, {RewardBoxType::Bronze, "Bronze"},
                     {RewardBoxType::Silver, "Silver"}, {RewardBoxType::Gold, "Gold"},
                     {RewardBoxType::Diamond, "Diamond"});

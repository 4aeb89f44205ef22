// MotionFixture: a clean engine with the motion component types, and the managers they read put back
// afterwards.
#pragma once

#include "economy/WorldMgr.h"
#include "platform/anim/AnimComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/SceneRenderer.h"
#include "presentation/BezierMgr.h"
#include "presentation/InstantiateMgr.h"
#include "presentation/MotionComponents.h"
#include "presentation/ObjectPool.h"
#include "support/EngineFixture.h"
#include "support/GameReset.h"

class MotionFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderComponents();
        RegisterAnimComponents();
        RegisterPhysicsComponents();
        RegisterNavComponents();
        RegisterMotionComponents();
    }
    void TearDown() override {
        // The pools cache templates that the engine reset frees: the managers go first.
        test_support::ResetGame();
    }
    static void SpeedBoost(bool on) {
        WorldMgr::Instance().Boost = on;
        WorldMgr::Instance().BoostMul = 2;
    }
};

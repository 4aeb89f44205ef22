// EngineFixture: a gtest fixture that starts and ends each test with a clean engine and a manual clock.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/time/Time.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::Instance().Reset(); }
    void TearDown() override { Engine::Instance().Reset(); }

    // Runs `frames` frames of dt seconds each.
    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            Engine::Instance().Step(dt);
    }
    // Runs frames of dt until at least `seconds` of real time have passed.
    static void Run(float seconds, float dt = 1.0f / 60.0f) {
        const double end = Time::RealtimeAsDouble() + seconds - 1e-6;
        while (Time::RealtimeAsDouble() < end)
            Engine::Instance().Step(dt);
    }
};

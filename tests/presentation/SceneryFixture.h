// SceneryFixture: the motion fixture plus the scenery's types and its small floor templates, built by name.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "frame/Send.h"
#include "frame/ToolMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "presentation/CameraMgr.h"
#include "presentation/FloorView.h"
#include "presentation/MotionFixture.h"
#include "presentation/WorldView.h"
#include "presentation/WorldViewHooks.h"
#include "presentation/scenery/SceneryComponents.h"
#include "presentation/scenery/SceneryMotion.h"

class SceneryFixture : public MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        RegisterSceneryComponents();
        SceneryMotion::Seed(11);
    }

    // A floor view for the sets to be bound to (no floor model behind it).
    FloorView* Bound() { return &m_floorView; }

    // tests/fixtures/scenery/<name>.json, built as a root.
    static GameObject* Build(const std::string& name) {
        std::ifstream in(std::string(REELSTACK_FIXTURE_DIR) + "/scenery/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        const std::string path = "Fixture/Scenery/" + name;
        TemplateLibrary::Instance().AddSource(path, text.str());
        GameObject* go = Instantiate(std::string_view(path));
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    static GameObject* Child(GameObject* root, std::string_view path) {
        Transform* t = root->GetTransform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->GetGameObject() : nullptr;
    }
    // Which children of the node at path are shown, as "1100".
    static std::string Shown(GameObject* root, std::string_view path) {
        std::string out;
        Transform* t = root->GetTransform()->Find(path);
        if (t == nullptr) return "missing";
        for (Transform* c : t->Children())
            out += c->GetGameObject()->ActiveSelf() ? '1' : '0';
        return out;
    }
    // Frames of dt, each followed by the view's per-frame step as the floor view gives it.
    template <typename View>
    static void Run(View& view, float seconds, float mul = 1.0f, float dt = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            Step(1, dt);
            view.Update(mul);
        }
    }

private:
    FloorView m_floorView{nullptr, nullptr};
};

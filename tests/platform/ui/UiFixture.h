// UiFixture: a clean engine, a 750x1334 screen (one canvas unit per pixel) and helpers to build interface
// trees.
#pragma once

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIComponents.h"
#include "support/EngineFixture.h"

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_width = Screen::Width();
        m_height = Screen::Height();
        Screen::SetSize(750, 1334);
        Input::Reset();
        RegisterUIComponents();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Input::Reset();
        Screen::SetSize(m_width, m_height);
    }

    // A screen-space canvas with an event system: its centre is the screen's centre.
    static Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        if (EventSystem::Current() == nullptr) go->AddComponent<EventSystem>();
        return canvas;
    }
    // A rectangle of the given size centred at `pos` (anchored to the parent's centre).
    static RectTransform* Node(const char* name, Transform* parent, Vector2 size, Vector2 pos = {}) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
        auto* rt = static_cast<RectTransform*>(go->GetTransform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static Image* ImageNode(const char* name, Transform* parent, Vector2 size, Vector2 pos = {}) {
        return Node(name, parent, size, pos)->GetGameObject()->AddComponent<Image>();
    }
    // Screen pixel of a canvas point given relative to the screen's centre.
    static Vector2 At(Vector2 fromCentre) { return Vector2{375.0f, 667.0f} + fromCentre; }
    static const char* HitName(Vector2 screen) {
        RaycastResult r = EventSystem::Current()->Raycast(screen);
        return r.gameObject != nullptr ? r.gameObject->Name().c_str() : "";
    }

private:
    int m_width = 0;
    int m_height = 0;
};

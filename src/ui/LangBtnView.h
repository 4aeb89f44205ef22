// LangBtnView: one button of the language window, naming a language in its own words.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"

class Text;

class LangBtnView : public Behaviour {
public:
    LangBtnView() = default;
    // A copy is a fresh button: no language, no listener.
    LangBtnView(const LangBtnView& o) : Behaviour(o) {}

    int langCode = 0;
    Button* btn = nullptr;
    Text* txtName = nullptr;

    // Shows the name on the child "Text"; a press calls onPress with the code.
    void SetData(int code, std::string_view ownName, std::function<void(int code)> onPress);
    // Marks the button of the language in use.
    void SetSelected(bool on);

private:
    Button::ListenerId m_press = 0;
    bool m_listening = false;
};

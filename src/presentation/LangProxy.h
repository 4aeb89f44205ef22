// Binds a text element to a language key (and format arguments) and rewrites it on every language change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"

class FieldReader;
class MsgArg;
class Text;

class LangProxy : public Behaviour {
public:
    LangProxy() = default;
    // A copy takes the key and arguments, never the binding: it finds its own text and subscribes itself.
    LangProxy(const LangProxy& o);
    ~LangProxy() override;

    // Registers "LangProxy" for templates (field "baseKey").
    static void RegisterComponent();

    std::string baseKey;
    ObjPtr<Text> txt;
    std::vector<std::string> objs;
    bool hasInit = false;
    std::string key1;
    std::string key2;

    void Awake() override;
    void OnDestroy() override;
    void ReadFields(FieldReader& reader) override;

    // Binds the key and arguments and writes the text.
    void SetData(std::string_view key, std::vector<std::string> args = {});
    // Writes two keys as two lines; a later language change writes baseKey alone again.
    void SubData(std::string_view first, std::string_view second);
    // Writes GetValueParam(baseKey, objs) into the element when there is a key and an element.
    void SetText();

private:
    void Init();
    void OnLangChange();
    void Unsubscribe();

    bool m_subscribed = false;
};

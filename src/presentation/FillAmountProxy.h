// FillAmountProxy: grows its image's fill towards a value at a steady pace and calls back when it is full.
#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjPtr.h"

class Image;

// Template fields: {"type": "FillAmountProxy", "value": 0, "perAddValue": 0.1}.
class FillAmountProxy : public Behaviour {
public:
    FillAmountProxy() = default;
    FillAmountProxy(const FillAmountProxy& o) : Behaviour(o), value(o.value), perAddValue(o.perAddValue) {}

    void SetValue(float _value, std::function<void()> _action);
    // Value and fill to 0.
    void Reset();
    // The fill to the value at once.
    void FreshFIll();

    void Start() override;
    void Update() override;
    void ReadFields(FieldReader& reader) override;

    ObjPtr<Image> imgFill;
    float value = 0.0f;
    // Fill gained per second.
    float perAddValue = 0.1f;
    std::function<void()> action;

private:
    Image* FindImage();
};

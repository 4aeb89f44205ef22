// FillAmountProxy: the fill's steady growth.
#include "presentation/FillAmountProxy.h"

#include "platform/engine/FieldReader.h"
#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

// Moves an image's fill towards value, a bit each frame, looking the image up on first need.
// SetValue only stores the goal and the action; Update does the moving, while Reset and FreshFIll
// write the fill directly and never call the action.
Image* FillAmountProxy::FindImage() {
    if (!imgFill) imgFill = GetGameObject()->GetComponent<Image>();
    return imgFill.Get();
}

void FillAmountProxy::SetValue(float _value, std::function<void()> _action) {
    value = _value;
    action = std::move(_action);
}

void FillAmountProxy::Reset() {
    value = 0.0f;
    if (Image* img = FindImage()) img->SetFillAmount(0.0f);
}

void FillAmountProxy::FreshFIll() {
    if (Image* img = FindImage()) img->SetFillAmount(value);
}

void FillAmountProxy::Start() {
    FreshFIll();
}

void FillAmountProxy::Update() {
    Image* img = FindImage();
    if (img == nullptr) return;
    const float fill = img->FillAmount();
    if (fill == value) return;
    // A lower goal is taken at once; only growth is gradual.
    if (fill > value) {
        img->SetFillAmount(value);
        return;
    }
    img->SetFillAmount(std::min(fill + perAddValue * Time::DeltaTime(), value));
    // Reached only on a frame that grew the fill, so arriving at 1 calls once: the next frame
    // returns early because fill equals value. A goal below 1 never calls. At 0.1 per second, 0 to
    // 1 takes ten seconds.
    if (img->FillAmount() == 1.0f && action) action();
}

void FillAmountProxy::ReadFields(FieldReader& reader) {
    Behaviour::ReadFields(reader);
    reader.Read("value", value);
    reader.Read("perAddValue", perAddValue);
}

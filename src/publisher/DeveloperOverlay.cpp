// DeveloperOverlay: the frame rate and the age check's answer, drawn over everything in developer mode.
#include "publisher/DeveloperOverlay.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "publisher/AgeSignalsMgr.h"
#include "ui/UIRootTwoD.h"

namespace KXGames::Bundles::Internal {

namespace {

// Builds a one-line text strip on the System layer and rewrites it about twice a second. Show
// creates the object with a first line, then Update gathers frames and unscaled time until a
// refresh is due. Both take the age part from AgeText, which reads AgeSignalsMgr afresh, so an
// answer that arrives late appears at the next refresh.
const char* StatusName(VerificationStatus s) {
    switch (s) {
    case VerificationStatus::Verified:
        return "Verified";
    case VerificationStatus::Supervised:
        return "Supervised";
    case VerificationStatus::SupervisedApprovalPending:
        return "SupervisedApprovalPending";
    case VerificationStatus::SupervisedApprovalDenied:
        return "SupervisedApprovalDenied";
    case VerificationStatus::Unknown:
        return "Unknown";
    case VerificationStatus::Declared:
        return "Declared";
    }
    return "?";
}

} // namespace

DeveloperOverlay* DeveloperOverlay::Show() {
    Transform* layer = UIRootTwoD::Instance().GetLayer(WindowType::System);
    // Without the layer nothing is built, so callers must allow for null.
    if (layer == nullptr) return nullptr;
    // The object's name is how an earlier overlay is recognised; it must stay the same as the name
    // given at creation below.
    if (Transform* shown = layer->Find("DeveloperOverlay"))
        return shown->GetGameObject()->GetComponent<DeveloperOverlay>();
    GameObject* go = GameObject::CreateWith<RectTransform>("DeveloperOverlay", layer);
    go->SetLayer(layer->GetGameObject()->Layer());
    auto* rt = static_cast<RectTransform*>(go->GetTransform());
    // A strip along the top edge, clear of nothing a player taps: it takes no taps itself.
    rt->SetAnchorMin({0.0f, 1.0f});
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    // The anchors span the parent's width, so a width of 0 here means exactly as wide as the
    // parent; the 28 hangs down from the top edge because the pivot sits there.
    rt->SetSizeDelta({0.0f, 28.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    auto* overlay = go->AddComponent<DeveloperOverlay>();
    overlay->m_text = go->AddComponent<Text>();
    overlay->m_text->SetFontSize(20);
    overlay->m_text->SetAlignment(TextAnchor::MiddleCenter);
    overlay->m_text->SetColor({1.0f, 1.0f, 0.2f, 1.0f});
    overlay->m_text->SetRaycastTarget(false);
    overlay->m_line = "-- fps | age signals: " + overlay->AgeText();
    overlay->m_text->SetText(overlay->m_line);
    return overlay;
}

std::string DeveloperOverlay::AgeText() const {
    const AgeSignalsMgr& age = AgeSignalsMgr::Instance();
    // The order decides what shows when several are set: a result before an error, an error before
    // a request still running.
    if (age.CurrentResult) {
        const AgeSignalsResult& r = *age.CurrentResult;
        const auto status = r.Status();
        std::string text = status ? StatusName(*status) : "no status";
        // One known bound is enough for a range: a lower bound of 18 without an upper one reads
        // "18-?".
        if (r.ageLower || r.ageUpper)
            text += fmt::format(", {}-{}", r.ageLower ? std::to_string(*r.ageLower) : "?",
                                r.ageUpper ? std::to_string(*r.ageUpper) : "?");
        return text;
    }
    if (age.LastError) return fmt::format("error {}", age.LastError->errorCode);
    return age.IsRequesting ? "waiting" : "not asked";
}

void DeveloperOverlay::Update() {
    m_elapsed += Time::UnscaledDeltaTime();
    ++m_frames;
    // The rate is an average over the interval: 30 frames in 0.5 seconds read as 60. Returning
    // early also keeps the division below from ever being by zero.
    if (m_elapsed < kRefreshSeconds) return;
    m_line = fmt::format("{:.0f} fps | age signals: {}", static_cast<float>(m_frames) / m_elapsed, AgeText());
    if (m_text != nullptr) m_text->SetText(m_line);
    m_elapsed = 0.0f;
    m_frames = 0;
}

} // namespace KXGames::Bundles::Internal

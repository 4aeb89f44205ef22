// RichSeatView: the rich customer's seat, in and out with his boost.
#include "presentation/RichSeatView.h"

#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/tween/Tweens.h"

// Shows and hides a seat that counts as working between SetData and ClearData. The flag m_shown
// carries both that state and the boost message registration, so showing, clearing and destruction
// all go by it.
RichSeatView::RichSeatView(GameObject* root) : BaseSeatView(root, "SeatAd") {
    scale = Vector3::One();
    if (root != nullptr) root->SetActive(false);
}

RichSeatView::~RichSeatView() {
    if (m_shown)
        Send::UnregisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&RichSeatView::FreshAnim>(this));
}

Animator* RichSeatView::FindAnimator(GameObject* character) const {
    return character->GetComponent<Animator>();
}

void RichSeatView::SetData() {
    GameObject* root = go.Get();
    if (root == nullptr) return;
    GrowIn();
    if (Transform* chair = seat.Get()) chair->GetGameObject()->SetActive(true);
    root->SetActive(true);
    // Showing an already shown seat must not register the handler a second time.
    if (!m_shown)
        Send::RegisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&RichSeatView::FreshAnim>(this));
    m_shown = true;
}

void RichSeatView::ClearData() {
    ++m_generation;
    if (GameObject* root = go.Get()) {
        Tweens::Kill(root->GetTransform());
        root->SetActive(false);
    }
    if (m_shown)
        Send::UnregisterMsg(SendType::BoostAnim, BroadcastCallBack::Bind<&RichSeatView::FreshAnim>(this));
    // Lowered before the customer and popups are cleared, so Working() is already false while
    // those calls run.
    m_shown = false;
    ClearCustomer();
    ClearEarn();
}

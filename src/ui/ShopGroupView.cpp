// ShopGroupView: finds the group's title and card, hides the card, and copies it on demand.
#include "ui/ShopGroupView.h"

#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

// Binds a group to its scene objects and keeps its card as a hidden template that MakeEntry
// copies.
ShopGroupView::ShopGroupView(GameObject* group) : gameObject(group) {
    if (group == nullptr) return;
    rectTr = dynamic_cast<RectTransform*>(group->GetTransform());
    txtTitle = Util::GetChildControl<Text>(group, "title/Text");
    m_template = Util::GetChildControl<GameObject>(group, "plane/item");
    if (m_template != nullptr) m_template->SetActive(false);
    group->SetActive(true);
}

GameObject* ShopGroupView::MakeEntry() {
    if (m_template == nullptr) return nullptr;
    GameObject* copy = Instantiate(m_template, m_template->GetTransform()->Parent());
    if (copy == nullptr) return nullptr;
    // Numbered by the views already held: with two in viewList the copy is "item_2". The caller
    // must add its view before the next call, or the name repeats.
    copy->SetName("item_" + std::to_string(viewList.size()));
    // The template is hidden, so the copy is shown explicitly.
    copy->SetActive(true);
    return copy;
}

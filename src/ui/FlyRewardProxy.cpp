// FlyRewardProxy: the reward bubble that drifts across the main screen once per minute of income time,
// offering free cash or automatic collection, and flies away after thirty seconds.
#include "ui/FlyRewardProxy.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "economy/WorldMgr.h"
#include "frame/BroadcastCallBack.h"
#include "frame/Send.h"
#include "frame/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/FlyRewardWindow.h"

namespace {

// Catmull-Rom through the points, the ends repeated.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    // The weights leave exactly p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at
    // their shared point; p0 and p3 only bend the curve between them.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

} // namespace

Vector3 FlyRewardProxy::Flight::At(float t) const {
    // With one point or none there is no segment to follow, and count - 2 below would give a
    // negative index.
    if (count <= 1) return points[0];
    const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(count - 1);
    // At t = 1 the position along the points is count - 1, which starts no segment, so i is held
    // to the last one. With five points, t = 1 gives along 4, i = 3 and f = 1, which is points[4];
    // t = 0.6 gives along 2.4, i = 2 and f = 0.4.
    const int i = std::min(static_cast<int>(along), count - 2);
    const float f = along - static_cast<float>(i);
    const Vector3 p0 = points[std::max(i - 1, 0)];
    const Vector3 p3 = points[std::min(i + 2, count - 1)];
    return CatmullRom(p0, points[i], points[i + 1], p3, f);
}

FlyRewardProxy::FlyRewardProxy(GameObject* root) : ItemGO(root), m_random(std::random_device{}()) {
    // Without a root, ItemGO and Trans stay null, and the methods that use them test for that.
    if (root == nullptr) return;
    Trans = root->GetTransform();
    btnReward = Util::GetChildControl<Button>(root, "Button");
    if (Transform* fly = Trans->Find("Button/fly")) {
        // The children are the pictures of the possible offers; ShowModel later picks among them
        // by name.
        for (int i = 0; i < fly->ChildCount(); ++i)
            rewardModelList.push_back(fly->GetChild(i)->GetGameObject());
    }
    m_pos = spawnPos;
    ItemGO->SetActive(false);
}

FlyRewardProxy::~FlyRewardProxy() {
    // The registrations hold this object's address, so they must be gone before it is. After
    // OnClose this does nothing.
    Listen(false);
}

void FlyRewardProxy::Listen(bool on) {
    // Repeated calls are harmless: two OnOpen calls register once, and OnClose followed by the
    // destructor unregisters once.
    if (on == m_listening) return;
    m_listening = on;
    if (on) {
        m_listenButton = btnReward;
        if (btnReward != nullptr) m_click = btnReward->AddListener([this] { OnRewardClick(); });
        Send::RegisterMsg(SendType::ShowFlyReward,
                          BroadcastCallBack::Bind<&FlyRewardProxy::OnShowFlyReward>(this));
    } else {
        // The window may be going with its children, the button among them.
        if (Button* button = m_listenButton.Get()) button->RemoveListener(m_click);
        Send::UnregisterMsg(SendType::ShowFlyReward,
                            BroadcastCallBack::Bind<&FlyRewardProxy::OnShowFlyReward>(this));
    }
}

void FlyRewardProxy::OnOpen() {
    if (ItemGO != nullptr) ItemGO->SetActive(false);
    Listen(true);
}

void FlyRewardProxy::OnClose() {
    if (ItemGO != nullptr) ItemGO->SetActive(false);
    isRecycle = true;
    isShow = false;
    KillMoves();
    // The flight back would run on a closed screen: the bubble is put back at once, and its exit
    // still lets the main window's clock run again.
    Place(spawnPos);
    // Sends HideFlyReward even when no bubble was out.
    Hide();
    Listen(false);
}

void FlyRewardProxy::OnShowFlyReward() {
    // Cleared before Show, because a leftover true from the last bubble would stop both the
    // timeout and the hover moves in Update.
    isRecycle = false;
    isShow = true;
    Show();
}

void FlyRewardProxy::Show() {
    // This already starts the flight in, before the income is known; Hide stops it again when
    // there is nothing to offer.
    Reset();
    const WorldMgr& world = WorldMgr::Instance();
    const double income = world.GetALLFactorysPerSecondIncome();
    if (income <= 0.0) {
        // Nothing to offer: no bubble, and the clock may run again instead of waiting for one.
        isShow = false;
        Hide();
        return;
    }
    // While AutoCollect() is true the offer is always cash and no random number is drawn;
    // otherwise each kind has an even chance.
    const bool autoOffer = !world.AutoCollect() && std::uniform_int_distribution<int>(0, 1)(m_random) == 1;
    curRewardType = autoOffer ? FlyRewardType::AutoCollect : FlyRewardType::Coin;
    if (curRewardType == FlyRewardType::Coin) {
        // An income of 20 per second makes an offer of 6000.
        reward = income * kCoinSeconds;
        ShowModel("Bonus_3");
    } else {
        reward = 0.0;
        ShowModel("Bonus_1");
    }
    if (ItemGO != nullptr) ItemGO->SetActive(true);
    ++m_shownCount;
}

void FlyRewardProxy::ShowModel(const char* name) {
    // Names are compared by content, not by pointer. A name that matches no child hides them all.
    for (GameObject* model : rewardModelList)
        model->SetActive(model->Name() == std::string_view(name));
}

void FlyRewardProxy::Reset() {
    KillMoves();
    RandomPos();
    // Past the screen's right edge, whatever its shape.
    if (Trans != nullptr) {
        // Half the parent's width in units, plus one, but at least 5. A width of 750 gives 4.75
        // and so 5; 1334 gives 7.67. A parent that is no RectTransform leaves the x as it was.
        if (const auto* parent = dynamic_cast<const RectTransform*>(Trans->Parent()))
            spawnPos.x = std::max(5.0f, parent->GetRect().width * 0.5f / kUnit + 1.0f);
    }
    // Must come before points[0] is filled from m_pos, or the flight would start where the last
    // bubble ended.
    Place(spawnPos);
    // The thirty seconds count from here, so they include the two of the flight in.
    startTime = m_clock;
    // RepeMove flips this before using it, so the first hover move goes to the left side.
    dir = 1;
    moveTW.points[0] = m_pos;
    moveTW.points[1] = repePos;
    moveTW.count = 2;
    moveTW.elapsed = 0.0f;
    moveTW.duration = kEnterTime;
    moveTW.then = Flight::Then::Hover;
    moveTW.active = true;
}

void FlyRewardProxy::RandomPos() {
    Vector3 next = repePos;
    // Draws until the point differs from the last one, so the bubble does not hover on the spot.
    // The loop ends only if posList holds at least two different points.
    while ((next - repePos).SqrMagnitude() <= 1e-10f)
        next = posList[std::uniform_int_distribution<std::size_t>(0, posList.size() - 1)(m_random)];
    repePos = next;
}

float FlyRewardProxy::Wobble() {
    return std::uniform_real_distribution<float>(0.05f, 0.15f)(m_random);
}

void FlyRewardProxy::CurveTo(Flight& flight, Vector3 to, float duration, Flight::Then then) {
    // Starting from the current position lets a flight that replaces an interrupted one go on
    // without a jump.
    const Vector3 from = m_pos;
    flight.points[0] = from;
    for (int i = 1; i <= 3; ++i) {
        const float f = static_cast<float>(i) / 4.0f;
        Vector3 p = from + (to - from) * f;
        // The first and third points go up and the second down, each by 0.05 to 0.15 units, which
        // is 5 to 15 pixels.
        p.y += (i % 2 == 1 ? 1.0f : -1.0f) * Wobble();
        flight.points[i] = p;
    }
    flight.points[4] = to;
    flight.count = 5;
    flight.elapsed = 0.0f;
    flight.duration = duration;
    flight.then = then;
    flight.active = true;
}

void FlyRewardProxy::RepeMove() {
    RandomPos();
    // The side changes with each move: with dir at -1 the point (2, -1) becomes (-2, -1). repePos
    // itself keeps the unmirrored point, which RandomPos compares with.
    dir = -dir;
    CurveTo(repeTW, Vector3(repePos.x * static_cast<float>(dir), repePos.y, repePos.z), ANIM_TIME,
            Flight::Then::Nothing);
    // Counted from the start of the flight: 4 seconds of moving and 3 of rest make 7 between
    // moves.
    coDelay = ANIM_TIME + WAIT_TIME;
}

void FlyRewardProxy::RecycleMove() {
    // Needs KillMoves first, since a hover flight still active in repeTW would also place the
    // bubble each frame.
    CurveTo(moveTW, spawnPos, kEnterTime, Flight::Then::Hide);
}

void FlyRewardProxy::KillMoves() {
    moveTW.active = false;
    repeTW.active = false;
    coDelay = -1.0f;
}

void FlyRewardProxy::Hide() {
    Send::SendMsg(SendType::HideFlyReward);
    KillMoves();
    if (ItemGO != nullptr) ItemGO->SetActive(false);
}

void FlyRewardProxy::OnRewardClick() {
    // A bubble on its way out may still be caught.
    if (ItemGO == nullptr || !ItemGO->ActiveInHierarchy()) return;
    ++m_tappedCount;
    // Hide leaves curRewardType and reward untouched, so the window can still be given them.
    Hide();
    FlyRewardWindow::OpenWindow(curRewardType, reward, 0.0);
    isShow = false;
}

void FlyRewardProxy::Update(float dt) {
    m_clock += dt;
    if (ItemGO == nullptr || !ItemGO->ActiveSelf()) return;
    // isRecycle makes this run once per bubble and keeps RepeMove from starting again during the
    // flight back.
    if (!isRecycle && m_clock - startTime >= REWARD_DISAPPEAR_TIME) {
        isRecycle = true;
        isShow = false;
        KillMoves();
        RecycleMove();
    }
    // When the flight in lands here it starts repeTW, which then already takes its first step in
    // this frame.
    StepFlight(moveTW, dt);
    StepFlight(repeTW, dt);
    if (coDelay >= 0.0f) {
        coDelay -= dt;
        if (coDelay <= 0.0f && !isRecycle) RepeMove();
    }
}

void FlyRewardProxy::StepFlight(Flight& flight, float dt) {
    if (!flight.active) return;
    flight.elapsed += dt;
    // A flight without a duration lands on its first step.
    const float t = flight.duration > 0.0f ? std::min(flight.elapsed / flight.duration, 1.0f) : 1.0f;
    Place(flight.At(EaseEvaluate(Ease::InOutQuad, t)));
    if (t < 1.0f) return;
    flight.active = false;
    switch (flight.then) {
    case Flight::Then::Hover:
        RepeMove();
        break;
    case Flight::Then::Hide:
        Hide();
        break;
    case Flight::Then::Nothing:
        break;
    }
}

void FlyRewardProxy::Place(Vector3 units) {
    m_pos = units;
    // The z of the units stays in m_pos only: (2, 3, 99) is placed at (200, 300, 0).
    if (Trans != nullptr) Trans->SetLocalPosition(Vector3(units.x * kUnit, units.y * kUnit, 0.0f));
}

Vector3 FlyRewardProxy::Position() const {
    return m_pos;
}

bool FlyRewardProxy::Visible() const {
    // False during the flight back, although OnRewardClick still accepts a tap then.
    return ItemGO != nullptr && ItemGO->ActiveInHierarchy() && !isRecycle;
}

// Autoplay: the headless bot that plays the game through taps on its real interface.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/ObjPtr.h"

class Button;
class GameObject;

// It never calls a manager to act: it finds a button (by its child path in an open window, or on the
// world-space canvas of a floor), works out the pixel of its centre, checks that a tap there would land
// on that button, and presses and releases the pointer there through the platform's input. It reads
// the model only to choose: collect when coin waits, unlock the next floor when affordable, buy the next
// world when offered and affordable, otherwise upgrade the cheapest affordable floor; it closes pop-ups
// it does not want, and watches an advert to its end before closing it. It goes to the theatre when the
// guide sends it there, the theatre tab shows its marker or its diamonds cover the seat on offer; there
// it taps the money pile, buys the seat on offer while its diamonds cover the price, and comes back.
// One tap every few frames; taps are counted by target.
class Autoplay {
public:
    using ScreenshotFn = std::function<void(const std::string& name)>;

    // Screenshots of the world are taken through `screenshot` (none when empty).
    explicit Autoplay(ScreenshotFn screenshot = {});

    // Once per frame, after the platform's input of the frame and before the engine steps.
    void BeforeFrame();

    const std::map<std::string, int>& Taps() const { return m_taps; }
    int TapCount() const;
    nlohmann::json TapsJson() const;
    const std::vector<std::string>& Screenshots() const { return m_shots; }
    // The game seconds at which the run first reached each milestone, named as the balance tool names
    // them ("world 1000 floor 3", "world 1001 bought", "world 1000 fully open"...), so the two compare.
    nlohmann::json MilestonesJson() const;
    // The adverts the run was shown, as the player saw them: how many of each kind, and the game seconds
    // at which each interstitial came (so its pacing can be read off). An interstitial standing in for a
    // rewarded advert that was not ready counts here as an interstitial; the summary's "ads" counts it as
    // a rewarded advert shown and keeps only the breaks among its interstitials.
    nlohmann::json AdvertsJson() const;
    // The director's visits the run saw (his offer on the main screen) and the double incomes it took.
    nlohmann::json DirectorJson() const;

    // Frames from one press to the next decision (a press, its release, then a pause).
    int tapInterval = 6;
    // A screenshot when a floor reaches a new show step, at most one per this many game seconds.
    double screenshotSpacing = 60.0;

private:
    struct Target {
        ObjPtr<Button> button;
        ObjPtr<GameObject> object; // a tap on a spot of the world (no button)
        Vector2 screen;
        std::string name;
    };

    bool Decide(Target& out);
    bool PopUp(Target& out);
    bool Collect(Target& out);
    // A ready chest: the main screen's chest button opens the window, whose claim buttons pay.
    bool Chest(Target& out);
    // The reward bubble while it is out and an advert could pay its offer.
    bool Bubble(Target& out);
    // The day's spins while an advert is there to pay for them (or ads are removed).
    bool Spin(Target& out);
    // The director's offer on the main screen, while an advert is there to pay for it.
    bool DoubleIncome(Target& out);
    // A gift button in the main screen's tip column.
    bool Tip(Target& out);
    bool AdvertReady() const;
    bool SpinWorthTrying() const;
    bool UnlockFloor(Target& out);
    bool NextWorld(Target& out);
    bool UpgradeFloor(Target& out);
    bool GoToTheatre(Target& out);
    // In the theatre: the pile, then the seat on offer, then the way back.
    bool InTheatre(Target& out);
    bool TapPile(Target& out);
    bool BuySeat(Target& out);
    bool CloseUpgradePanel(Target& out);
    // The guide's zoom lesson: a turn of the wheel over the world (the two-finger spread of a desktop),
    // and the same turn back a moment later so the bot's view of the world stays as it was.
    bool Zoom();

    // The button at a child path of an open window, ready to be tapped.
    bool WindowButton(const char* window, const char* path, Target& out);
    // Whether a tap at the centre of the button would press it: on screen, interactable, not covered.
    bool Tappable(Button* button, Target& out, std::string name);
    bool EmptyWorldSpot(Target& out);
    // A world-space button on screen but under the interface (or just off screen): drag the world so
    // that it comes towards the middle, as a player would.
    bool DragTowards(Button* button);
    void StepDrag();
    void Press(const Target& target);
    void WatchShowSteps();
    void WatchMilestones();
    void Mark(const std::string& name);
    void WatchAdverts();
    void WatchDirector();

    ScreenshotFn m_screenshot;
    std::map<std::string, int> m_taps;
    std::vector<std::string> m_shots;
    int m_rewardedSeen = 0;
    std::vector<double> m_interstitialsAt;
    bool m_advertOnScreen = false;
    int m_directorVisits = 0;
    int m_doubleIncomes = 0;
    bool m_offerSeen = false;
    bool m_doubleSeen = false;
    std::map<int, int> m_showSteps; // floor id → the highest show step seen
    bool m_stepsSeen = false;
    bool m_shotPending = false;
    double m_lastShot = -1.0;
    struct Drag {
        bool active = false;
        Vector2 from;
        Vector2 to;
        int frame = 0;
        int frames = 12;
    };
    Drag m_drag;
    // Frames until the zoom is turned back (0: no zoom to undo).
    int m_unzoomIn = 0;
    // This visit to the theatre has collected the pile (a visit collects once, as a player would).
    bool m_pileTaken = false;
    bool m_inTheatre = false;
    // The seat on offer that the bot could afford but whose button it could not tap on its last visit.
    int m_unreachedSeat = 0;
    Vector2 m_zoomAt;
    std::vector<std::pair<std::string, double>> m_milestones;
    int m_milestoneClock = 0;
    // Decisions since the last purchase (collecting does not count).
    static constexpr int kIdleBeforeClose = 100;
    int m_idle = 0;
    bool m_pressed = false;
    Vector2 m_pressPos;
    int m_cooldown = 0;
    // A pop-up the bot found no way to close: it stops trying after a few taps.
    std::map<std::string, int> m_closeTries;
};

// What a run reports of the game it played: the current world and the level of each of its floors, its
// income per second and waiting coin, and how many times the whole game was reset.
void AddPlayFacts(nlohmann::json& summary);

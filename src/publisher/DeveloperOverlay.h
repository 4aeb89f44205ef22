// DeveloperOverlay: in developer mode, a line at the top of the screen with the frame rate and what
// the age check answered, so a tester sees both without reading the log.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

class Text;

namespace KXGames::Bundles::Internal {

class DeveloperOverlay : public Behaviour {
public:
    // Builds the overlay on the interface's top layer (once; a second call returns the first).
    static DeveloperOverlay* Show();

    void Update() override;
    // What the line says now ("60 fps | age signals: Verified, 18-99").
    const std::string& Line() const { return m_line; }

    static constexpr float kRefreshSeconds = 0.5f;

private:
    std::string AgeText() const;

    Text* m_text = nullptr;
    std::string m_line;
    float m_elapsed = 0.0f;
    int m_frames = 0;
};

} // namespace KXGames::Bundles::Internal

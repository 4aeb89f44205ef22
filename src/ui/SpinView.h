// SpinView: one slice of the wheel in the spin window: its icon and amount, turned to its place.
#pragma once

class GameObject;
class Image;
class SpinInfo;
class Text;

class SpinView {
public:
    explicit SpinView(GameObject* item);

    // Shows the slice at `sliceAngle` degrees about the wheel's centre (0 at the top, negative clockwise).
    void SetData(const SpinInfo* info, float sliceAngle);
    // Hides a view the table has no slice for.
    void ClearData();

    GameObject* ItemGO = nullptr;
    Image* imgIcon = nullptr;
    Text* txtCount = nullptr;
    const SpinInfo* spinInfo = nullptr;
    float angle = 0.0f;
};

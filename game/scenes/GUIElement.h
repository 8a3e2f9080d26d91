#pragma once

class BaseScene;

// Every on-screen widget. Elements are owned by the GUI registry, which dispatches input to them,
// updates and draws them, and deletes them at one point of the frame.
class GUIElement
{
public:
    GUIElement(int controlId, BaseScene* ownerScene, bool visible);
    virtual ~GUIElement();
    GUIElement(const GUIElement&) = delete;
    GUIElement& operator=(const GUIElement&) = delete;

    virtual void Update();
    virtual void Draw();
    // Each answers whether the element took the event.
    virtual bool OnTouchDown(float x, float y);
    virtual bool OnTouchMove(float x, float y);
    virtual bool OnTouchUp(float x, float y);

    int ControlId;
    // Queued for deletion as soon as it accepts a press.
    bool RemoveOnPress = false;
    // Hidden elements get no update, draw or input.
    bool Visible;
    BaseScene* OwnerScene;
    int DrawLayer = 0;
};

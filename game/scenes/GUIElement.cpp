/*
 * Supplies the neutral base behaviour of a widget: updating and drawing do nothing and touches are
 * declined until a derived class overrides them.
 */
#include "game/scenes/GUIElement.h"

GUIElement::GUIElement(int controlId, BaseScene* ownerScene, bool visible)
    : ControlId(controlId), Visible(visible), OwnerScene(ownerScene)
{
}

GUIElement::~GUIElement() = default;

void GUIElement::Update()
{
}

void GUIElement::Draw()
{
}

bool GUIElement::OnTouchDown(float, float)
{
    return false;
}

bool GUIElement::OnTouchMove(float, float)
{
    return false;
}

bool GUIElement::OnTouchUp(float, float)
{
    return false;
}

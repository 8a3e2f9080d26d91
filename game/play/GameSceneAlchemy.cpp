// The alchemy panel of the game scene: the layout gives the spots, the centre area, the label and
// the panel picture around a design field rect, and they are mapped onto wherever the field lies.

#include "Engine/Render/Graphics.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyField.h"
#include "game/play/AlchemyPanelNames.h"
#include "game/play/GameScene.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameTextures.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{

Engine::Point CentreOf(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

// Design rects around D, mapped onto F at the scale of their widths.
struct PanelMapping
{
    Engine::Rect Map(const Engine::Rect& r) const
    {
        const Engine::Point c = CentreOf(r);
        const Engine::Point d = CentreOf(Design);
        const Engine::Point f = CentreOf(Field);
        const Engine::Point at{(c.x - d.x) * Scale + f.x, (c.y - d.y) * Scale + f.y};
        const float w = (r.x1 - r.x0) * Scale * 0.5f;
        const float h = (r.y1 - r.y0) * Scale * 0.5f;
        return {at.x - w, at.y - h, at.x + w, at.y + h};
    }

    Engine::Rect Design;
    Engine::Rect Field;
    float Scale = 0.0f;
};

Engine::Rect Moved(const Engine::Rect& r, const Engine::Point& by)
{
    return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y};
}

// A rect of the old field placed in the same way on the new one.
Engine::Rect Refit(const Engine::Rect& r, const Engine::Rect& from, const Engine::Rect& to)
{
    const float k = (to.x1 - to.x0) / (from.x1 - from.x0);
    const Engine::Point c = CentreOf(r);
    const Engine::Point a = CentreOf(from);
    const Engine::Point b = CentreOf(to);
    const Engine::Point at{(c.x - a.x) * k + b.x, (c.y - a.y) * k + b.y};
    const float w = (r.x1 - r.x0) * k * 0.5f;
    const float h = (r.y1 - r.y0) * k * 0.5f;
    return {at.x - w, at.y - h, at.x + w, at.y + h};
}

Engine::Point Refit(const Engine::Point& p, const Engine::Rect& from, const Engine::Rect& to)
{
    return CentreOf(Refit(Engine::Rect{p.x, p.y, p.x, p.y}, from, to));
}

// The pieces keep their places on the panel when the field moves or changes size.
void RefitPieces(AlchemyField& field)
{
    const Engine::Rect& from = field.PanelFieldRect;
    const Engine::Rect& to = field.FieldRect;
    if (from.x1 - from.x0 == 0.0f ||
        (from.x0 == to.x0 && from.y0 == to.y0 && from.x1 == to.x1 && from.y1 == to.y1))
    {
        return;
    }
    for (AlchemyField::Task& task : field.Tasks)
    {
        for (const std::unique_ptr<AlchemyElement>& piece : task.Pieces)
        {
            piece->Rect = Refit(piece->Rect, from, to);
            piece->DragPoint = Refit(piece->DragPoint, from, to);
            if (piece->Flies())
            {
                std::vector<Engine::Point> points = piece->Flight.InputPoints;
                for (Engine::Point& p : points)
                {
                    p = Refit(p, from, to);
                }
                piece->Flight.SetPoints(points);
            }
        }
    }
}

} // namespace

void GameScene::LayoutAlchemyPanel()
{
    AlchemyField* field = GetAlchemyField();
    if (field == nullptr)
    {
        return;
    }
    RefitPieces(*field);
    field->PanelFieldRect = field->FieldRect;
    // 1. The design field and the scale; the spots are found again.
    field->Spots.clear();
    field->CentreArea = {};
    field->PanelTexture = nullptr;
    field->PanelRect = {};
    AlchemyPieceGeometry& shared = AlchemyElement::Geometry;
    shared = {};
    const GUIControl* design = FindControl(AlchemyPanelNames::Field);
    PanelMapping mapping{design != nullptr ? design->Rect : Engine::Rect{}, field->FieldRect};
    const float designWidth = std::fabs(mapping.Design.x1 - mapping.Design.x0);
    if (designWidth == 0.0f)
    {
        // Without a design field there are no spots: pieces stand in the field itself.
        field->CentreArea = field->FieldRect;
        shared.CentreArea = field->CentreArea;
        return;
    }
    mapping.Scale = std::fabs(field->FieldRect.x1 - field->FieldRect.x0) / designWidth;
    const auto mapped = [&](const char* name)
    {
        const GUIControl* control = FindControl(name);
        return control != nullptr ? mapping.Map(control->Rect) : Engine::Rect{};
    };
    // 2. The spots, counting up until a number has no control.
    for (int i = 1;; ++i)
    {
        const GUIControl* spot =
            FindControl(std::string(AlchemyPanelNames::SpotPrefix) + std::to_string(i));
        if (spot == nullptr)
        {
            break;
        }
        field->Spots.push_back(mapping.Map(spot->Rect));
    }
    // 3. The centre area.
    field->CentreArea = mapped(AlchemyPanelNames::CentreArea);
    shared.CentreArea = field->CentreArea;
    const Engine::Point centre = CentreOf(field->CentreArea);
    // 4. The drawing offset.
    if (FindControl(AlchemyPanelNames::SpotCentre) != nullptr)
    {
        const Engine::Point spot = CentreOf(mapped(AlchemyPanelNames::SpotCentre));
        shared.DrawingOffset = {spot.x - centre.x, spot.y - centre.y};
    }
    // 5. The label, relative to the centre of the centre area.
    if (FindControl(AlchemyPanelNames::Label) != nullptr)
    {
        shared.LabelRect = Moved(mapped(AlchemyPanelNames::Label), {-centre.x, -centre.y});
    }
    // 6. The panel picture.
    if (const GUIControl* circle = FindControl(AlchemyPanelNames::Panel))
    {
        field->PanelTexture = circle->Texture;
        field->PanelRect = mapping.Map(circle->Rect);
    }
}

void GameScene::DrawAlchemyOverlay()
{
    AlchemyField* field = GetAlchemyField();
    if (field == nullptr)
    {
        return;
    }
    const int32_t state = field->State;
    const bool popups =
        state >= AlchemyField::NewElementPopup && state <= AlchemyField::TaskCompleteClosing;
    const bool endPieces =
        state == AlchemyField::WinSequence || state == AlchemyField::LevelEndEffect;
    if (!popups && !endPieces)
    {
        return;
    }
    // 1. The darkening over the whole screen.
    Engine::Graphics::BindTexture(GameTextures::TileLockedTexture);
    Engine::Graphics::DrawScreenCover(
        {Engine::Graphics::ScreenWidth / 2.0f, Engine::Graphics::ScreenHeight / 2.0f},
        {1.0f, 1.0f, 1.0f, field->GetPopupAlpha()});
    // 2. The popup or the pieces of the level's end.
    if (popups)
    {
        field->DrawPopups();
    }
    else
    {
        field->DrawPopupPieces();
    }
}

// Where the pieces of the alchemy field stand and how they fly there: feeding a task's start
// elements, choosing spots so that the pieces spread out, and the curved flight paths made from
// the template paths of the alchemy data.

#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyField.h"
#include "game/play/AlchemyLevel.h"
#include "game/play/GameFX.h"
#include "game/play/Tutorials.h"

#include "Engine/Effects/Easing.h"
#include "Engine/Platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr float kCloseDistanceInSpots = 2.0f * 1.2f;
constexpr float kBaseFlightEnd = 0.95f;
constexpr float kElementFlightMs = 800.0f;
constexpr int32_t kBaseElementCount = 4;

Engine::Point CentreOf(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

bool Contains(const Engine::Rect& r, const Engine::Point& p)
{
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

Engine::Rect Around(const Engine::Point& c, float width, float height)
{
    return {c.x - width * 0.5f, c.y - height * 0.5f, c.x + width * 0.5f, c.y + height * 0.5f};
}

float Length(const Engine::Point& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Degrees from the x axis, 0 to 360 with y growing downwards as on the screen; 0 for a zero
// vector.
float AngleOf(const Engine::Point& v)
{
    const float length = Length(v);
    if (length == 0.0f)
    {
        return 0.0f;
    }
    const float degrees =
        std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    return v.y < 0.0f ? 360.0f - degrees : degrees;
}

int32_t Wrap(int32_t value, int32_t n)
{
    return ((value % n) + n) % n;
}

bool IsBaseElement(int32_t element)
{
    return element >= 1 && element <= kBaseElementCount;
}

} // namespace

void AlchemyField::MakeFlightPath(Engine::Point from, Engine::Point to, int32_t choice,
                                  std::vector<Engine::Point>& out) const
{
    const float spotWidth = Spots.empty() ? 0.0f : Spots[0].x1 - Spots[0].x0;
    const float spotHeight = Spots.empty() ? 0.0f : Spots[0].y1 - Spots[0].y0;
    // 1. Distant pairs take the template of their side of the field centre; close ones path 1.
    if (choice == DistantPath)
    {
        const Engine::Point c = FieldCentre();
        if (kCloseDistanceInSpots * spotWidth >= Length({to.x - from.x, to.y - from.y}))
        {
            choice = ClosePath;
        }
        else if ((from.x - c.x) * (to.y - c.y) - (from.y - c.y) * (to.x - c.x) <= 0.0f)
        {
            choice = DistantOtherSide;
        }
    }
    // 2. The template; a missing one or one whose ends coincide has no scale: a straight path.
    const auto& paths = AlchemyData::Paths();
    out.clear();
    const bool usable = choice >= 0 && static_cast<size_t>(choice) < paths.size() &&
                        paths[static_cast<size_t>(choice)].size() >= 2;
    const std::vector<Engine::Point>* path = usable ? &paths[static_cast<size_t>(choice)] : nullptr;
    const Engine::Point d = path != nullptr ? Engine::Point{path->back().x - path->front().x,
                                                            path->back().y - path->front().y}
                                            : Engine::Point{};
    if (path == nullptr || Length(d) == 0.0f)
    {
        out = {from, to};
    }
    else
    {
        // 3. and 4. Scaled and turned so that its ends lie on the two points.
        const Engine::Point e{to.x - from.x, to.y - from.y};
        const float s = Length(e) / Length(d);
        const float r = (AngleOf(e) - AngleOf(d)) * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        const Engine::Point p0 = path->front();
        for (const Engine::Point& p : *path)
        {
            const float x = (p.x - p0.x) * s;
            const float y = (p.y - p0.y) * s;
            out.push_back({from.x + x * cs - y * sn, from.y + x * sn + y * cs});
        }
    }
    // 5. Every point but the first inside the field grown by a quarter spot.
    const float gx = spotWidth * 0.25f;
    const float gy = spotHeight * 0.25f;
    for (size_t i = 1; i < out.size(); ++i)
    {
        out[i].x =
            std::clamp(out[i].x, FieldRect.x0 - gx, std::max(FieldRect.x0 - gx, FieldRect.x1 + gx));
        out[i].y =
            std::clamp(out[i].y, FieldRect.y0 - gy, std::max(FieldRect.y0 - gy, FieldRect.y1 + gy));
    }
}

bool AlchemyField::IsSecondPieceInCentre()
{
    auto* pieces = CurrentPieces();
    return pieces != nullptr && pieces->size() >= 2 &&
           Contains(CentreArea, CentreOf((*pieces)[1]->Rect));
}

bool AlchemyField::IsSpotTaken(size_t piece, size_t spot)
{
    auto* pieces = CurrentPieces();
    if (pieces == nullptr || piece >= pieces->size() || spot >= Spots.size())
    {
        return false;
    }
    const AlchemyElement& q = *(*pieces)[piece];
    if (q.Flies())
    {
        Engine::Point end;
        q.Flight.GetPoint(1.0f, end);
        if (Contains(Spots[spot], end))
        {
            return true;
        }
    }
    return Contains(Spots[spot], CentreOf(q.Rect));
}

void AlchemyField::ChooseSpot()
{
    const auto n = static_cast<int32_t>(Spots.size());
    // Without spots the pieces stand in the centre area.
    if (n == 0)
    {
        ChosenSpot = -1;
        return;
    }
    // 1. and 2. The pieces, a second one standing in the centre not counted, and the flights.
    // Fed pieces leave from the centre: one still flying out from there is not standing in it.
    auto* pieces = CurrentPieces();
    size_t m = pieces != nullptr ? pieces->size() : 0;
    if (m == 2 && !(*pieces)[1]->Flies() && IsSecondPieceInCentre())
    {
        m = 1;
    }
    const size_t k = m + PendingSpots.size();
    if (k == 0)
    {
        // 3. The first piece goes anywhere.
        ChosenSpot = Engine::GameRand() % n;
    }
    else if (k == 1)
    {
        // 4. The second one opposite the first.
        const int32_t h = n / 2 - 1;
        int32_t first = n;
        if (!PendingSpots.empty())
        {
            first = PendingSpots.front();
        }
        else
        {
            for (int32_t j = 0; j < n; ++j)
            {
                if (IsSpotTaken(0, static_cast<size_t>(j)))
                {
                    first = j;
                    break;
                }
            }
        }
        ChosenSpot = Wrap(h + first, n);
    }
    else
    {
        // 5. Later ones where they widen the spread most.
        ChosenSpot = FindBestSpot();
    }
}

int32_t AlchemyField::FindBestSpot()
{
    const auto n = static_cast<int32_t>(Spots.size());
    if (n == 0)
    {
        return -1;
    }
    // 1. The first spot each piece takes, then the flights in the air.
    std::vector<int32_t> taken;
    auto* pieces = CurrentPieces();
    const size_t count = pieces != nullptr ? pieces->size() : 0;
    for (size_t i = 0; i < count; ++i)
    {
        for (int32_t j = 0; j < n; ++j)
        {
            if (IsSpotTaken(i, static_cast<size_t>(j)))
            {
                taken.push_back(j);
                break;
            }
        }
    }
    taken.insert(taken.end(), PendingSpots.begin(), PendingSpots.end());
    // 2. The free spots, ascending.
    std::vector<int32_t> free;
    for (int32_t j = 0; j < n; ++j)
    {
        if (std::find(taken.begin(), taken.end(), j) == taken.end())
        {
            free.push_back(j);
        }
    }
    // Every spot taken: the one with the fewest pieces, the first of them.
    if (free.empty())
    {
        int32_t best = 0;
        auto fewest = std::count(taken.begin(), taken.end(), 0);
        for (int32_t j = 1; j < n; ++j)
        {
            const auto c = std::count(taken.begin(), taken.end(), j);
            if (c < fewest)
            {
                fewest = c;
                best = j;
            }
        }
        return best;
    }
    // 3. and 4. Twice the signed area of the polygon through the spots in index order.
    int32_t best = free.front();
    float bestSum = 0.0f;
    for (const int32_t f : free)
    {
        std::vector<int32_t> s = taken;
        s.push_back(f);
        std::sort(s.begin(), s.end());
        float sum = 0.0f;
        const Engine::Point a = SpotCentre(s[0]);
        for (size_t j = 1; j + 1 < s.size(); ++j)
        {
            const Engine::Point o = SpotCentre(s[j]);
            const Engine::Point nx = SpotCentre(s[j + 1]);
            sum += (nx.x - a.x) * (o.y - a.y) - (nx.y - a.y) * (o.x - a.x);
        }
        if (sum > bestSum)
        {
            bestSum = sum;
            best = f;
        }
    }
    return best;
}

Engine::Point AlchemyField::SpotCentre(int32_t spot) const
{
    if (spot < 0 || static_cast<size_t>(spot) >= Spots.size())
    {
        return CentreOf(CentreArea);
    }
    return CentreOf(Spots[static_cast<size_t>(spot)]);
}

void AlchemyField::PlacePiece(AlchemyElement& piece)
{
    ChooseSpot();
    std::vector<Engine::Point> path;
    MakeFlightPath(CentreOf(piece.Rect), SpotCentre(ChosenSpot), PlacePath, path);
    piece.Flight.SetPoints(path);
    piece.Flight.StartTime = 0.0f;
    piece.Flight.EndTime = 1.0f;
}

void AlchemyField::PlaceLastPiece()
{
    if (AlchemyElement* last = GetCurrentTaskLastPiece())
    {
        PlacePiece(*last);
    }
}

bool AlchemyField::FeedBaseElements()
{
    // 1. The start element of this step and the base elements fed for it.
    const AlchemyLevel* level = AlchemyData::CurrentLevel;
    const int32_t k = FeedStep;
    int32_t e = 0;
    std::vector<int32_t> counts(kBaseElementCount, 0);
    if (level != nullptr && CurrentTask >= 0 &&
        static_cast<size_t>(CurrentTask) < level->Tasks.size())
    {
        const AlchemyTask& task = level->Tasks[static_cast<size_t>(CurrentTask)];
        if (k >= 0 && static_cast<size_t>(k) < task.StartElements.size())
        {
            e = task.StartElements[static_cast<size_t>(k)];
        }
        level->GetBaseElements(CurrentTask, k, counts);
    }
    // 2. and 3. One flight per base element, all into the spot chosen for the first.
    bool first = true;
    bool fed = false;
    Engine::Point target;
    const float spotWidth = Spots.empty() ? 0.0f : Spots[0].x1 - Spots[0].x0;
    const float startScale =
        spotWidth != 0.0f ? (StartReactionRect.x1 - StartReactionRect.x0) / spotWidth : 0.0f;
    for (int32_t b = 1; b <= kBaseElementCount && static_cast<size_t>(b - 1) < counts.size(); ++b)
    {
        if (counts[static_cast<size_t>(b - 1)] == 0)
        {
            continue;
        }
        if (first)
        {
            const int32_t step = Tutorials::FindAlchemyStepIndex(b);
            if (step >= 0 && static_cast<size_t>(step) < Spots.size())
            {
                ChosenSpot = step;
            }
            else
            {
                ChooseSpot();
            }
            target = SpotCentre(ChosenSpot);
        }
        std::vector<Engine::Point> path;
        MakeFlightPath(CentreOf(StartReactionRect), target, PlacePath, path);
        if (IsBaseElement(e))
        {
            AddBaseElementPiece(startScale, e, path);
        }
        else
        {
            GameFX::StartElementFly(startScale, path, first ? e : 0, first ? ChosenSpot : 0, b,
                                    kElementFlightMs);
            if (first)
            {
                PendingSpots.push_back(ChosenSpot);
            }
        }
        first = false;
        fed = true;
    }
    // 4. The next start element.
    ++FeedStep;
    return fed;
}

void AlchemyField::AddBaseElementPiece(float startScale, int32_t elementId,
                                       const std::vector<Engine::Point>& path)
{
    auto* pieces = CurrentPieces();
    if (pieces == nullptr)
    {
        return;
    }
    auto piece = std::make_unique<AlchemyElement>(AlchemyData::FindElement(elementId));
    const Engine::Rect size = Spots.empty() ? CentreArea : Spots[0];
    piece->Rect =
        Around(path.empty() ? Engine::Point{} : path.front(), size.x1 - size.x0, size.y1 - size.y0);
    piece->Flight.SetPoints(path);
    piece->Flight.StartTime = 0.0f;
    piece->Flight.EndTime = kBaseFlightEnd;
    piece->Flight.EasingType = Engine::EaseOut;
    piece->StartScale = startScale;
    piece->EndScale = 1.0f;
    piece->Scale = startScale;
    piece->Count = 1;
    pieces->push_back(std::move(piece));
}

void AlchemyField::AddElementPiece(int32_t elementId, int32_t spot, int32_t createEffect)
{
    auto* pieces = CurrentPieces();
    if (pieces == nullptr)
    {
        return;
    }
    auto piece = std::make_unique<AlchemyElement>(AlchemyData::FindElement(elementId));
    piece->Rect = spot >= 0 && static_cast<size_t>(spot) < Spots.size()
                      ? Spots[static_cast<size_t>(spot)]
                      : CentreArea;
    piece->Count = 1;
    if (!IsBaseElement(elementId) && createEffect != 0)
    {
        const Engine::Point c = CentreOf(piece->Rect);
        const Engine::Point offset = AlchemyElement::Geometry.DrawingOffset;
        GameFX::StartElementCreate({c.x + offset.x, c.y + offset.y}, false, 0.0f, 0.0f);
    }
    pieces->push_back(std::move(piece));
    if (auto found = std::find(PendingSpots.begin(), PendingSpots.end(), spot);
        found != PendingSpots.end())
    {
        PendingSpots.erase(found);
    }
}

void AlchemyField::StopPieceFlights(bool snap)
{
    auto* pieces = CurrentPieces();
    if (pieces == nullptr)
    {
        return;
    }
    for (auto& piece : *pieces)
    {
        if (!piece->Flies())
        {
            continue;
        }
        if (snap)
        {
            piece->SetFlightPosition(0.0f);
        }
        piece->EndFlight();
    }
}

void AlchemyField::ShowTaskPieces()
{
    if (auto* pieces = CurrentPieces())
    {
        for (auto& piece : *pieces)
        {
            piece->Count = 1;
        }
    }
}

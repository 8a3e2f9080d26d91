#include "DialogSkeletons.h"

#include "game/dialogs/DialogNames.h"
#include "game/map/LevelEndNames.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <utility>

namespace Content
{
namespace
{

// A dialog's slots: the controls its rows in DialogNames::Dialogs read through its skeleton, in
// their order, each with the layout file the row names for it.
using SlotList = std::vector<DialogControl>;

// Where a dialog's skeleton stands: its slots and the centre of its frame, the skeleton's origin,
// in layout units.
struct DialogFrame
{
    LayoutFiles& layouts;
    const SlotList& slots;
    float cx;
    float cy;

    // A slot's rect, from the layout file its row names; a name that is no slot of the dialog is
    // looked for in the dialog's layout files, and missed there.
    LayoutRect Rect(const char* control) const
    {
        LayoutList files;
        for (const DialogControl& slot : slots)
        {
            if (std::strcmp(slot.name, control) == 0)
            {
                return layouts.Control({slot.layout}, control);
            }
            if (std::find(files.begin(), files.end(), slot.layout) == files.end())
            {
                files.emplace_back(slot.layout);
            }
        }
        return layouts.Control(files, control);
    }
};

// The rays and rings behind the heart of the lives refill and the offer's picture (the offers'
// pictures share one rect): each slot shows its own picture, the rays turn and the rings pulse one
// after the other.
constexpr const char* kRefillGlory = "money_lives";
constexpr const char* kOfferGlory = "image_offer_starter";
constexpr float kRaysSize = 400.0f;
// "circle_white" is the smallest ring, "circle_white7" the largest.
constexpr const char* kRings[] = {"circle_white",  "circle_white2", "circle_white3",
                                  "circle_white4", "circle_white5", "circle_white6",
                                  "circle_white7"};

// The ball that bounces between the two characters of the rate prompt.
const LayoutRect kMiniBall = {"mini_ball", 728, 560, 808, 640};

// The level end's stars pop in on bones of their own, one star animation each; the sparks flare
// behind each star as it pops in.
constexpr const char* kStarBones[] = {"star1", "star2", "star3"};
constexpr const char* kStarSlots[] = {"sble_star1", "sble_star2", "sble_star3"};
const LayoutRect kSparks = {"sparks1", 548, -35, 988, 405};

// The friends strip, as friendsonlevel_v.desc lays out the portrait strip along the bottom edge,
// anchored at the bottom centre of the screen; its first slot is its frame.
constexpr float kStripAnchorX = kLayoutSide * 0.5f;
constexpr float kStripAnchorY = kLayoutSide;

// The wedges reach this share of the wheel's half width; the rim round them is the hub's picture.
constexpr float kWheelRimShare = 0.92f;
// The sectors' colours round the wheel, from the top clockwise.
constexpr const char* kSectorColours[] = {"e8413cff", "f39c21ff", "f6d530ff", "4cc35aff",
                                          "3c8ce8ff", "a35ad8ff", "f06eaaff", "3cc8c0ff"};

// The claim's sparkles around day 1's cell, where the scene moves them onto the claimed day: a
// star of light, two widening rings, five streaks, a glow and eight dots flying out, all in a
// second.
constexpr float kClaimSeconds = 1.0f;

struct EffectSlot
{
    const char* name;
    const char* picture;
    float width;
    float height;
};

constexpr EffectSlot kClaimSlots[] = {
    {"magic_light", "magic_light", 300, 300},
    {"liquid_circle3", "liquid_circle2", 260, 260},
    {"liquid_circle2", "liquid_circle2", 200, 200},
    {"line_boom5", "line_boom", 320, 48},
    {"line_boom4", "line_boom", 320, 48},
    {"line_boom3", "line_boom", 320, 48},
    {"line_boom2", "line_boom", 320, 48},
    {"line_boom1", "line_boom", 320, 48},
    {"gradient_glow", "gradient_glow", 320, 320},
    {"dot_boom8", "dot_boom", 40, 40},
    {"dot_boom7", "dot_boom", 40, 40},
    {"dot_boom6", "dot_boom", 40, 40},
    {"dot_boom5", "dot_boom", 40, 40},
    {"dot_boom4", "dot_boom", 40, 40},
    {"dot_boom3", "dot_boom", 40, 40},
    {"dot_boom2", "dot_boom", 40, 40},
    {"dot_boom", "dot_boom", 40, 40},
};

void AddClaimEffect(Json::Value& json, const DialogFrame& frame)
{
    const float k = kLayoutToSkeleton;
    const LayoutRect cell = frame.Rect("rect_bonus1");
    json["bones"].append(
        Bone("effect", "panel", (cell.CentreX() - frame.cx) * k, -(cell.CentreY() - frame.cy) * k));
    AnimationKeys keys;
    keys.Scale("panel", {{0, 1, 1}, {kClaimSeconds, 1, 1}});
    int line = 0;
    int dot = 0;
    for (const EffectSlot& effect : kClaimSlots)
    {
        json["bones"].append(Bone(effect.name, "effect"));
        json["slots"].append(Slot(effect.name, effect.name, effect.picture, "additive"));
        json["skins"]["default"][effect.name][effect.picture] =
            RegionAttachment(effect.width * k, effect.height * k);
        const std::string name = effect.name;
        if (name.starts_with("line_boom"))
        {
            // Five streaks turned a fifth of a half turn apart, flashing out from the centre.
            const float angle = 36.0f * static_cast<float>(line++);
            keys.Rotate(effect.name, {{0, angle, 0}, {kClaimSeconds, angle, 0}})
                .Scale(effect.name, {{0, 0.1f, 1}, {0.25f, 1.2f, 1}, {0.5f, 1.4f, 0.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.1f, 1, 0}, {0.5f, 0, 0}});
        }
        else if (name.starts_with("dot_boom"))
        {
            // Eight dots flying out in a ring.
            const float turn = 0.7853982f * static_cast<float>(dot++);
            const float reach = 190.0f * k;
            keys.Translate(effect.name,
                           {{0, 0, 0}, {0.7f, reach * std::cos(turn), reach * std::sin(turn)}})
                .Scale(effect.name, {{0, 0.4f, 0.4f}, {0.2f, 1.2f, 1.2f}, {0.7f, 0.6f, 0.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.1f, 1, 0}, {0.45f, 1, 0}, {0.75f, 0, 0}});
        }
        else if (name.starts_with("liquid_circle"))
        {
            const float start = name == "liquid_circle3" ? 0.0f : 0.15f;
            keys.Scale(effect.name, {{start, 0.2f, 0.2f}, {start + 0.6f, 1.6f, 1.6f}})
                .Alpha(effect.name, {{0, 0, 0}, {start, 1, 0}, {start + 0.6f, 0, 0}});
        }
        else if (name == "magic_light")
        {
            keys.Rotate(effect.name, {{0, 0, 0}, {kClaimSeconds, 90, 0}})
                .Scale(effect.name,
                       {{0, 0.2f, 0.2f}, {0.3f, 1.2f, 1.2f}, {kClaimSeconds, 0.9f, 0.9f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.2f, 1, 0}, {0.7f, 1, 0}, {kClaimSeconds, 0, 0}});
        }
        else
        {
            keys.Scale(effect.name, {{0, 0.8f, 0.8f}, {0.5f, 1.2f, 1.2f}})
                .Alpha(effect.name, {{0, 0, 0}, {0.25f, 0.8f, 0}, {kClaimSeconds, 0, 0}});
        }
    }
    json["animations"]["obtaining_item"] = keys.Value();
}

void AddLevelEndParts(Json::Value& json, const DialogFrame& frame);
void AddSelectBoosterParts(Json::Value& json, const DialogFrame& frame);
void AddRateParts(Json::Value& json, const DialogFrame& frame);
void AddContinueParts(Json::Value& json, const DialogFrame& frame);
void AddWheelParts(Json::Value& json, const DialogFrame& frame);
void AddRefillGlory(Json::Value& json, const DialogFrame& frame);
void AddOfferGlory(Json::Value& json, const DialogFrame& frame);

// The slot's attachment takes the slot's name, still boxed by the transparent region.
void ShowOwnPicture(Json::Value& json, const char* slot)
{
    for (Json::Value& entry : json["slots"])
    {
        if (entry["name"].asString() == slot)
        {
            entry["attachment"] = slot;
        }
    }
    Json::Value& skin = json["skins"]["default"][slot];
    Json::Value attachment = skin["rect"];
    attachment["path"] = "rect";
    skin.removeMember("rect");
    skin[slot] = attachment;
}

// The characters' ball of the messages and connect dialogs: the scene draws it with
// "mini_ball.png", the texture named after the slot's attachment.
void ShowMiniBall(Json::Value& json, const DialogFrame&)
{
    ShowOwnPicture(json, MessagesNames::MiniBall);
}

// What a dialog's skeleton has beyond its slots (bones, slots, animations), by skeleton.
struct DialogParts
{
    const char* skeleton;
    void (*extend)(Json::Value& json, const DialogFrame& frame);
};

const DialogParts kParts[] = {
    {LevelEndNames::Skeleton, AddLevelEndParts},
    {SelectBoosterNames::Skeleton, AddSelectBoosterParts},
    {DailyBonusNames::Skeleton, AddClaimEffect},
    {MessagesNames::Skeleton, ShowMiniBall},
    {ConnectNames::Skeleton, ShowMiniBall},
    {RateNames::Skeleton, AddRateParts},
    {ContinueNames::Skeleton, AddContinueParts},
    {WheelNames::Skeleton, AddWheelParts},
    {RefillNames::Skeleton, AddRefillGlory},
    {OfferNames::Skeleton, AddOfferGlory},
};

// Each skeleton of DialogNames::Dialogs with its slots, in the list's order; rows that share a
// skeleton (the connect dialog and the notification prompt) share its slots.
std::vector<std::pair<const char*, SlotList>> DialogSlots()
{
    std::vector<std::pair<const char*, SlotList>> dialogs;
    for (const DialogNameList& row : DialogNames::Dialogs)
    {
        auto dialog = std::find_if(dialogs.begin(), dialogs.end(),
                                   [&](const auto& made)
                                   { return std::strcmp(made.first, row.skeleton) == 0; });
        if (dialog == dialogs.end())
        {
            dialog = dialogs.insert(dialogs.end(), {row.skeleton, {}});
        }
        SlotList& slots = dialog->second;
        for (const DialogControl& control : row.controls)
        {
            const bool known = std::any_of(slots.begin(), slots.end(),
                                           [&](const DialogControl& slot)
                                           { return std::strcmp(slot.name, control.name) == 0; });
            if (control.throughSkeleton && !known)
            {
                slots.push_back(control);
            }
        }
    }
    return dialogs;
}

constexpr const char* kAtlas = "scene_dialogs";
constexpr const char* kBorder = "rect_scene_border";

// The panel pops in and out; the frame stays still, so the scale the scene takes from it at the
// start of "activate" is the one of the settled dialog.
void AddStateAnimations(Json::Value& list)
{
    list["activate"] = AnimationKeys()
                           .Scale("panel", {{0, 0.7f, 0.7f}, {0.2f, 1.06f, 1.06f}, {0.3f, 1, 1}})
                           .Value();
    list["active"] = AnimationKeys().Scale("panel", {{0, 1, 1}, {1, 1, 1}}).Value();
    list["deactivate"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {0.08f, 1.05f, 1.05f}, {0.25f, 0.7f, 0.7f}})
            .Value();
    list["inactive"] = AnimationKeys().Scale("panel", {{0, 0.7f, 0.7f}}).Value();
}

Sample DialogSkeleton(LayoutFiles& layouts, const char* skeleton, const SlotList& slots)
{
    // The scene stands the skeleton at the screen's centre: the frame's centre goes there.
    const LayoutRect border = DialogFrame{layouts, slots, 0, 0}.Rect(kBorder);
    const DialogFrame frame{layouts, slots, border.CentreX(), border.CentreY()};

    Sample sample{skeleton, kAtlas, nullptr, {}, {}};
    Json::Value& json = sample.json =
        Skeleton(skeleton, border.Width() * kLayoutToSkeleton, border.Height() * kLayoutToSkeleton);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("frame", "root"));
    json["bones"].append(Bone("panel", "root"));
    for (const DialogControl& slot : slots)
    {
        const LayoutRect rect = layouts.Control({slot.layout}, slot.name);
        AddLayoutSlot(json, rect.name == kBorder ? "frame" : "panel", rect, frame.cx, frame.cy);
    }
    AddStateAnimations(json["animations"]);
    for (const DialogParts& parts : kParts)
    {
        if (std::strcmp(parts.skeleton, skeleton) == 0)
        {
            parts.extend(json, frame);
        }
    }
    return sample;
}

Json::Value* FindSlot(Json::Value& json, const char* name)
{
    for (Json::Value& slot : json["slots"])
    {
        if (slot["name"].asString() == name)
        {
            return &slot;
        }
    }
    return nullptr;
}

// Each star moves onto a bone at its centre, so it pops in place; its animation scales it up
// from nothing past its size and back while the sparks flare behind it and fade. The sparks are
// hidden in the setup pose and in every other animation, so a lost level and an unearned star
// show none.
void AddLevelEndParts(Json::Value& json, const DialogFrame& frame)
{
    const float k = kLayoutToSkeleton;
    const float cx = frame.cx;
    const float cy = frame.cy;
    const float sx = (kSparks.x0 + kSparks.x1) * 0.5f;
    const float sy = (kSparks.y0 + kSparks.y1) * 0.5f;
    Json::Value& animations = json["animations"];
    for (size_t i = 0; i < std::size(kStarSlots); ++i)
    {
        const LayoutRect rect = frame.Rect(kStarSlots[i]);
        const float x = rect.CentreX();
        const float y = rect.CentreY();
        json["bones"].append(Bone(kStarBones[i], "panel", (x - cx) * k, -(y - cy) * k));
        (*FindSlot(json, kStarSlots[i]))["bone"] = kStarBones[i];
        json["skins"]["default"][kStarSlots[i]]["rect"] =
            RegionAttachment((rect.x1 - rect.x0) * k, (rect.y1 - rect.y0) * k);
        const float dx = (x - sx) * k;
        const float dy = -(y - sy) * k;
        animations["activate_star" + std::to_string(i + 1)] =
            AnimationKeys()
                .Scale(kStarBones[i],
                       {{0, 0.2f, 0.2f}, {0.18f, 1.3f, 1.3f}, {0.3f, 0.92f, 0.92f}, {0.4f, 1, 1}})
                .Show(kSparks.name.c_str(), 0, "levelend_sparks")
                .Show(kSparks.name.c_str(), 0.6f, nullptr)
                .Translate("sparks", {{0, dx, dy}, {0.6f, dx, dy}})
                .Scale("sparks", {{0, 0.4f, 0.4f}, {0.15f, 1.1f, 1.1f}, {0.6f, 1.25f, 1.25f}})
                .Rotate("sparks", {{0, 0, 0}, {0.6f, -40, 0}})
                .Alpha(kSparks.name.c_str(), {{0, 1, 0}, {0.25f, 1, 0}, {0.6f, 0, 0}})
                .Value();
    }

    json["bones"].append(Bone("sparks", "panel", (sx - cx) * k, -(sy - cy) * k));
    json["slots"].append(Slot(kSparks.name.c_str(), "sparks", nullptr, "additive"));
    Json::Value sparks =
        RegionAttachment((kSparks.x1 - kSparks.x0) * k, (kSparks.y1 - kSparks.y0) * k);
    sparks["path"] = "rect";
    json["skins"]["default"][kSparks.name]["levelend_sparks"] = sparks;
}

// A click on the video button while no start booster is unlocked plays the lock animation: the
// button, with its label, shakes its head and greys for a moment, so the click gets its answer
// on what was clicked. A won booster makes the panel bounce. Both end with every control where
// the layout has it.
constexpr const char* kVideoSlots[] = {SelectBoosterNames::Video, SelectBoosterNames::VideoHl,
                                       SelectBoosterNames::VideoText,
                                       SelectBoosterNames::VideoHlText};

void AddSelectBoosterParts(Json::Value& json, const DialogFrame&)
{
    // The video slots keep their places about the frame on a bone of their own at its centre.
    json["bones"].append(Bone("video", "panel"));
    for (const char* slot : kVideoSlots)
    {
        (*FindSlot(json, slot))["bone"] = "video";
    }
    const float k = kLayoutToSkeleton;
    AnimationKeys shake;
    shake.Translate("video", {{0, 0, 0},
                              {0.07f, -70 * k, 0},
                              {0.14f, 70 * k, 0},
                              {0.21f, -50 * k, 0},
                              {0.28f, 50 * k, 0},
                              {0.35f, -20 * k, 0},
                              {0.45f, 0, 0}});
    for (const char* slot : {SelectBoosterNames::Video, SelectBoosterNames::VideoHl})
    {
        shake.Tint(
            slot, {{0, "ffffffff"}, {0.08f, "9a9a9aff"}, {0.35f, "9a9a9aff"}, {0.45f, "ffffffff"}});
    }
    Json::Value& animations = json["animations"];
    animations["video_lock_click"] = shake.Value();
    animations["booster_after_video"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {0.15f, 1.05f, 1.05f}, {0.35f, 0.98f, 0.98f}, {0.5f, 1, 1}})
            .Value();
}

// The ball hops from one character to the other and back while the prompt is open.
void AddRateParts(Json::Value& json, const DialogFrame& frame)
{
    const float k = kLayoutToSkeleton;
    const float cx = frame.cx;
    const float cy = frame.cy;
    const float bx = ((kMiniBall.x0 + kMiniBall.x1) * 0.5f - cx) * k;
    const float by = -((kMiniBall.y0 + kMiniBall.y1) * 0.5f - cy) * k;
    json["bones"].append(Bone("ball", "panel", bx, by));
    json["slots"].append(Slot(kMiniBall.name.c_str(), "ball", kMiniBall.name.c_str()));
    Json::Value ball =
        RegionAttachment((kMiniBall.x1 - kMiniBall.x0) * k, (kMiniBall.y1 - kMiniBall.y0) * k);
    ball["path"] = "rect";
    json["skins"]["default"][kMiniBall.name][kMiniBall.name] = ball;
    json["animations"]["active"] =
        AnimationKeys()
            .Scale("panel", {{0, 1, 1}, {1.6f, 1, 1}})
            .Translate(
                "ball",
                {{0, -160, 0}, {0.4f, 0, 90}, {0.8f, 160, 0}, {1.2f, 0, 90}, {1.6f, -160, 0}})
            .Value();
}

// A slot on the bone showing the picture of its own name (boxed by the transparent region),
// size and place in layout units about the bone, turned by the angle (degrees, counterclockwise).
void AddPictureSlot(Json::Value& json, const char* slot, const char* bone, const char* picture,
                    float width, float height, float x = 0.0f, float y = 0.0f, float angle = 0.0f,
                    const char* blend = nullptr)
{
    const float k = kLayoutToSkeleton;
    json["slots"].append(Slot(slot, bone, picture, blend));
    Json::Value attachment = RegionAttachment(width * k, height * k, x * k, y * k);
    attachment["path"] = "rect";
    if (angle != 0.0f)
    {
        attachment["rotation"] = angle;
    }
    json["skins"]["default"][slot][picture] = attachment;
}

// Keys of a bone's rotation without easing: the angle at each time, in steps below a half turn.
Json::Value LinearTurn(std::initializer_list<std::pair<float, float>> keys)
{
    Json::Value list(Json::arrayValue);
    for (const auto& [time, angle] : keys)
    {
        Json::Value key;
        key["time"] = time;
        key["angle"] = angle;
        list.append(key);
    }
    return list;
}

// The character field's glow: a slowly turning light behind the booster and seven soft circles
// rising round it.
void AddContinueParts(Json::Value& json, const DialogFrame& frame)
{
    const float k = kLayoutToSkeleton;
    const LayoutRect field = frame.Rect("rect_booster1");
    const float fx = field.CentreX();
    const float fy = field.CentreY();
    json["bones"].append(Bone("lights", "panel", (fx - frame.cx) * k, -(fy - frame.cy) * k));
    json["bones"].append(Bone("light", "lights"));
    AddPictureSlot(json, "magic_light_crop", "light", "magic_light_crop", 560, 560, 0, 0, 0,
                   "additive");
    const struct
    {
        const char* slot;
        float x;
        float y;
        float size;
    } circles[] = {
        {"circle_white", -120, -90, 34}, {"circle_white2", 110, -120, 26},
        {"circle_white3", -60, 130, 22}, {"circle_white4", 140, 60, 30},
        {"circle_white5", -150, 40, 20}, {"circle_white6", 40, -150, 24},
        {"circle_white7", 70, 140, 28},
    };
    // Six seconds: the light makes a whole turn while the circles rise three times, so the loop
    // ends as it starts.
    AnimationKeys active;
    active.Scale("panel", {{0, 1, 1}, {6, 1, 1}});
    int n = 0;
    for (const auto& circle : circles)
    {
        json["bones"].append(Bone(circle.slot, "lights", circle.x * k, -circle.y * k));
        AddPictureSlot(json, circle.slot, circle.slot, circle.slot, circle.size, circle.size, 0, 0,
                       0, "additive");
        // Each rises a little while it shows and fades, a step later than the one before, and
        // drops back unseen; every circle is hidden and in its place at both ends of the loop.
        const float s = 0.22f * static_cast<float>(n++);
        const float g = s + 0.5f;
        const float up = 40 * k;
        active
            .Translate(circle.slot, {{0, 0, 0},
                                     {s, 0, 0},
                                     {g, 0, up},
                                     {g + 0.01f, 0, 0},
                                     {s + 2, 0, 0},
                                     {g + 2, 0, up},
                                     {g + 2.01f, 0, 0},
                                     {s + 4, 0, 0},
                                     {g + 4, 0, up},
                                     {g + 4.01f, 0, 0},
                                     {6, 0, 0}})
            .Alpha(circle.slot, {{0, 0, 0},
                                 {s, 0, 0},
                                 {s + 0.2f, 1, 0},
                                 {g, 0, 0},
                                 {s + 2, 0, 0},
                                 {s + 2.2f, 1, 0},
                                 {g + 2, 0, 0},
                                 {s + 4, 0, 0},
                                 {s + 4.2f, 1, 0},
                                 {g + 4, 0, 0},
                                 {6, 0, 0}});
    }
    Json::Value value = active.Value();
    value["bones"]["light"]["rotate"] = LinearTurn({{0, 0}, {2, -120}, {4, -240}, {6, -360}});
    json["animations"]["active"] = value;
}

// The wheel: eight wedges and their reward pictures on a bone that turns, the rim with the hub
// and the pointer on top, still. Sector 1 lies under the pointer when the wheel stands at a
// whole turn. "rotate_loop" is one even turn; "rotate_end" slows from the loop's speed to a stop
// on a whole turn.
void AddWheelParts(Json::Value& json, const DialogFrame& frame)
{
    const LayoutRect wheel = frame.Rect("rect_wheel");
    const float k = kLayoutToSkeleton;
    const float cx = frame.cx;
    const float cy = frame.cy;
    const float wx = wheel.CentreX();
    const float wy = wheel.CentreY();
    const float radius = (wheel.x1 - wheel.x0) * 0.5f * kWheelRimShare;
    json["bones"].append(Bone("wheel", "panel", (wx - cx) * k, -(wy - cy) * k));
    json["bones"].append(Bone("hub", "panel", (wx - cx) * k, -(wy - cy) * k));
    const float wedgeWidth = 2.0f * radius * std::sin(3.14159265f / 8.0f);
    for (int i = 0; i < 8; ++i)
    {
        const float turn = 45.0f * static_cast<float>(i);
        const float radians = turn * 3.14159265f / 180.0f;
        const std::string sector = "wheel_sector" + std::to_string(i + 1);
        const std::string image = "rect_wheel_image" + std::to_string(i + 1);
        // Clockwise from the top; each picture stands upright towards the rim.
        AddPictureSlot(json, sector.c_str(), "wheel", "wheel_sector", wedgeWidth, radius,
                       radius * 0.5f * std::sin(radians), radius * 0.5f * std::cos(radians), -turn);
        json["slots"][json["slots"].size() - 1]["color"] = kSectorColours[i];
        const float at = radius * 0.68f;
        AddPictureSlot(json, image.c_str(), "wheel", "rect", 96, 96, at * std::sin(radians),
                       at * std::cos(radians), -turn);
    }
    AddPictureSlot(json, "wheel_center", "hub", "wheel_center", wheel.x1 - wheel.x0,
                   wheel.y1 - wheel.y0);
    Json::Value loop;
    loop["bones"]["wheel"]["rotate"] =
        LinearTurn({{0, 0}, {0.25f, -90}, {0.5f, -180}, {0.75f, -270}, {1, -360}});
    json["animations"]["rotate_loop"] = loop;
    // Eased out: the angle is -360 (1 - (1 - t/T)^2), so it starts at one turn a second and
    // stops on the whole turn.
    Json::Value end;
    Json::Value keys(Json::arrayValue);
    constexpr float kEndSeconds = 2.0f;
    for (int step = 0; step <= 20; ++step)
    {
        const float t = kEndSeconds * static_cast<float>(step) / 20.0f;
        const float left = 1.0f - t / kEndSeconds;
        Json::Value key;
        key["time"] = t;
        key["angle"] = -360.0f * (1.0f - left * left);
        keys.append(key);
    }
    end["bones"]["wheel"]["rotate"] = keys;
    json["animations"]["rotate_end"] = end;
}

// The glory's slots on bones at its centre: rays turning once in twelve seconds, rings swelling
// and fading in turn, from the inside out.
void AddGlory(Json::Value& json, const DialogFrame& frame, const char* behind)
{
    const float k = kLayoutToSkeleton;
    const LayoutRect centre = frame.Rect(behind);
    const float gx = (centre.CentreX() - frame.cx) * k;
    const float gy = -(centre.CentreY() - frame.cy) * k;
    Json::Value& skin = json["skins"]["default"];
    const auto add = [&](const char* name, float size)
    {
        json["bones"].append(Bone(name, "panel", gx, gy));
        json["slots"].append(Slot(name, name, name));
        Json::Value region = RegionAttachment(size * k, size * k);
        region["path"] = "rect";
        skin[name][name] = region;
    };
    add("magic_light_crop", kRaysSize);
    for (size_t ring = 0; ring < std::size(kRings); ++ring)
    {
        add(kRings[ring], 170.0f + 34.0f * static_cast<float>(ring));
    }
    AnimationKeys keys;
    keys.Scale("panel", {{0, 1, 1}, {12, 1, 1}})
        .Rotate("magic_light_crop", {{0, 0}, {4, -120}, {8, -240}, {12, -360}});
    for (size_t ring = 0; ring < std::size(kRings); ++ring)
    {
        // Two pulses a loop, each ring a little later than the one inside it.
        const float start = 0.4f * static_cast<float>(ring + 1);
        keys.Scale(kRings[ring], {{0, 1, 1},
                                  {start, 1, 1},
                                  {start + 1.5f, 1.08f, 1.08f},
                                  {start + 3.0f, 1, 1},
                                  {start + 4.5f, 1.08f, 1.08f},
                                  {start + 6.0f, 1, 1},
                                  {12, 1, 1}})
            .Alpha(kRings[ring], {{0, 0.7f, 0},
                                  {start + 1.5f, 0.25f, 0},
                                  {start + 3.0f, 0.7f, 0},
                                  {start + 4.5f, 0.25f, 0},
                                  {start + 6.0f, 0.7f, 0},
                                  {12, 0.7f, 0}});
    }
    json["animations"]["active"] = keys.Value();
}

void AddRefillGlory(Json::Value& json, const DialogFrame& frame)
{
    AddGlory(json, frame, kRefillGlory);
}

void AddOfferGlory(Json::Value& json, const DialogFrame& frame)
{
    AddGlory(json, frame, kOfferGlory);
}

// The friends strip: its slots around the screen point it stands on, the four state animations
// of the scenes it plays beside.
// The strip slides in from below the screen by its own height.
Sample StripSkeleton(LayoutFiles& layouts)
{
    const float k = kLayoutToSkeleton;
    const std::vector<LayoutRect> rects =
        layouts.Controls({StripNames::Portrait}, StripNames::Slots);
    const LayoutRect& border = rects[0];
    const float below = -border.Height() * k;
    Sample sample{StripNames::Skeleton, kAtlas, nullptr, {}, {}};
    Json::Value& json = sample.json =
        Skeleton(StripNames::Skeleton, border.Width() * k, border.Height() * k);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("frame", "root"));
    json["bones"].append(Bone("panel", "root"));
    for (const LayoutRect& rect : rects)
    {
        AddLayoutSlot(json, &rect == &border ? "frame" : "panel", rect, kStripAnchorX,
                      kStripAnchorY);
    }
    Json::Value& list = json["animations"];
    list["activate"] = AnimationKeys().Translate("panel", {{0, 0, below}, {0.3f, 0, 0}}).Value();
    list["active"] = AnimationKeys().Translate("panel", {{0, 0, 0}, {1, 0, 0}}).Value();
    list["deactivate"] = AnimationKeys().Translate("panel", {{0, 0, 0}, {0.25f, 0, below}}).Value();
    list["inactive"] = AnimationKeys().Translate("panel", {{0, 0, below}}).Value();
    return sample;
}

} // namespace

void AddDialogSkeletons(LayoutFiles& layouts, std::vector<Sample>& samples)
{
    const size_t first = samples.size();
    for (const auto& [skeleton, slots] : DialogSlots())
    {
        Sample sample = DialogSkeleton(layouts, skeleton, slots);
        // One transparent region gives every slot its box; the first skeleton carries the page.
        if (samples.size() == first)
        {
            sample.page = std::make_unique<Canvas>(16, 16);
            sample.regions = {{"rect", 0, 0, 8, 8}};
            // The claim's sparkles take their pictures by these names.
            for (const char* picture :
                 {"magic_light", "liquid_circle2", "line_boom", "gradient_glow", "dot_boom"})
            {
                sample.regions.push_back({picture, 0, 0, 8, 8});
            }
        }
        samples.push_back(std::move(sample));
    }
    samples.push_back(StripSkeleton(layouts));
}

} // namespace Content

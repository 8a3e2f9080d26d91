/*
 * Wraps one skeleton: reads its JSON at a given scale, builds a pose and an animation state over
 * data shared with its clones, and draws the pose as triangles through SpineBatch. Advance runs
 * the state's clock, applies the animation and derives the world transforms. Events come back
 * through the state's rendererObject to OnStateEvent, which tells listeners and may stop the
 * instance. When no skeleton could be read, the skeleton and state pointers stay null, and code
 * that uses them has to allow for that.
 */
#include "Engine/Animation/SpineAnimation.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAtlas.h"
#include "Engine/Animation/SpineBatch.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/AnimationStateData.h"
#include "Engine/Platform/Skeletal/Event.h"
#include "Engine/Platform/Skeletal/MeshAttachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/SkeletonClipping.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Platform/Skeletal/SkeletonJson.h"
#include "Engine/Platform/Skeletal/SkeletonRescale.h"
#include "Engine/Render/Graphics.h"

#include <algorithm>

namespace Engine
{
namespace
{

const std::string kRootBone = "root";
const std::string kDefaultSkin = "default";

void PackColor(const Color& color, uint8_t out[4])
{
    if (TheRenderer != nullptr)
    {
        TheRenderer->ColorToBytes(out, color);
        return;
    }
    const float channels[4] = {color.r, color.g, color.b, color.a};
    for (int i = 0; i < 4; ++i)
    {
        out[i] = static_cast<uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f);
    }
}

Color Tinted(const Color& color, const Color& tint)
{
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// Null stands for a missing slot, an empty slot and another attachment type alike, so callers can
// pass FindSlot's result straight in. The type test is what makes the cast valid.
const Skeletal::RegionAttachment* RegionOf(const Skeletal::Slot* slot)
{
    if (slot == nullptr || slot->attachment == nullptr ||
        slot->attachment->Type() != Skeletal::AttachmentType::Region)
    {
        return nullptr;
    }
    return static_cast<const Skeletal::RegionAttachment*>(slot->attachment);
}

// Shared by every draw; one draw at a time.
Skeletal::SkeletonClipping& Clipper()
{
    static Skeletal::SkeletonClipping clipper;
    return clipper;
}

} // namespace

SpineAnimation::SoundCallback SpineAnimation::SoundHook;

bool StopOnComplete(int)
{
    return true;
}

SpineAnimation::SpineAnimation(float skeletonScale, const std::string& instanceName,
                               const std::string& atlasName)
    : name(instanceName), file_(instanceName), skeletonScale_(skeletonScale)
{
    // The atlas is looked up before the file is read, since ReadSkeletonAt hands it to the reader.
    // An atlas not yet in the cache gives null.
    atlas_ = atlasName.empty() ? nullptr : AnimationCache::FindAtlas(atlasName);
    std::shared_ptr<const Skeletal::SkeletonData> data = ReadSkeletonAt(skeletonScale);
    if (data != nullptr)
    {
        CreateState(data);
    }
}

// The unused bool tells this constructor from the deleted copy constructor. No file is read: the
// clone builds its own skeleton and state over the same data.
SpineAnimation::SpineAnimation(const SpineAnimation& other, bool)
    : name(other.name), file_(other.file_), skeletonScale_(other.skeletonScale_),
      atlas_(other.atlas_)
{
    if (other.data_ != nullptr)
    {
        CreateState(other.data_);
    }
}

SpineAnimation::~SpineAnimation()
{
    // Users go before what they were built on: the state before its state data, the skeleton
    // before data_, which is released after this body.
    state_.reset();
    stateData_.reset();
    skeleton_.reset();
    trackNames_.clear();
    listeners_.clear();
}

std::unique_ptr<SpineAnimation> SpineAnimation::Clone(const SpineAnimation& other)
{
    return std::unique_ptr<SpineAnimation>(new SpineAnimation(other, true));
}

void SpineAnimation::CreateState(const std::shared_ptr<const Skeletal::SkeletonData>& data)
{
    data_ = data;
    skeleton_ = std::make_unique<Skeletal::Skeleton>(*data_);
    stateData_ = std::make_unique<Skeletal::AnimationStateData>(*data_);
    // No mixing time: an animation takes over from the one before at once, without a cross-fade.
    stateData_->defaultMix = 0.0f;
    state_ = std::make_unique<Skeletal::AnimationState>(*stateData_);
    state_->rendererObject = this;
    // A step of no time computes the world transforms, so the instance can be drawn before its
    // first frame.
    Advance(0.0f);
}

void SpineAnimation::Reset()
{
    // Goes before Stop, which puts back the stored root scale. Stop returns early for an instance
    // that is not playing, so scale and skin are set here themselves.
    SetScale(1.0f, 1.0f);
    completionPredicate = nullptr;
    predicateArgument = 0;
    completionCallback = nullptr;
    completionUser = nullptr;
    ClearListeners();
    timeScale = 1.0f;
    reusable = true;
    // Handed out again, the instance shows the skeleton's own look, whatever skin its last user
    // chose: users that set no skin would show the last one's pictures.
    if (skeleton_ != nullptr)
    {
        skeleton_->SetSkin(kDefaultSkin);
        skeleton_->SetSlotsToSetupPose();
    }
    Stop();
}

void SpineAnimation::Play(const std::string& skinName, const std::string& animationName, bool loop)
{
    const Skeletal::Animation* animation = FindAnimation(animationName);
    if (animation == nullptr)
    {
        Stop();
        return;
    }
    trackNames_[0] = animationName;
    timeScale = 1.0f;
    // Set before the animation, so its slots start from the skin's setup pose. An empty skin name
    // leaves skin and slots as they are.
    SetSkin(skinName);
    Skeletal::TrackEntry* entry = state_->SetAnimation(0, animation, loop);
    entry->listener = StateListener;
    playing = true;
}

// Unlike Play, it leaves playing and timeScale alone; the cache does not advance an instance whose
// playing flag is unset.
Skeletal::TrackEntry* SpineAnimation::SetAnimation(const std::string& animationName, bool loop)
{
    const Skeletal::Animation* animation = FindAnimation(animationName);
    if (animation == nullptr)
    {
        return nullptr;
    }
    trackNames_[0] = animationName;
    Skeletal::TrackEntry* entry = state_->SetAnimation(0, animation, loop);
    entry->listener = StateListener;
    return entry;
}

// The track name stays that of the running animation; OnStateEvent changes it when the queued one
// takes over.
Skeletal::TrackEntry* SpineAnimation::QueueAnimation(const std::string& animationName, bool loop)
{
    const Skeletal::Animation* animation = FindAnimation(animationName);
    if (animation == nullptr)
    {
        return nullptr;
    }
    Skeletal::TrackEntry* entry = state_->AddAnimation(0, animation, loop, 0.0f);
    entry->listener = StateListener;
    return entry;
}

void SpineAnimation::Stop()
{
    if (!playing)
    {
        return;
    }
    trackNames_.clear();
    playing = false;
    if (skeleton_ == nullptr)
    {
        return;
    }
    // The tracks are emptied before the pose is reset. The setup pose also overwrites the root's
    // scale, so the instance's own scale is written back before the world transforms are computed.
    state_->ClearTracks();
    skeleton_->SetBonesToSetupPose();
    skeleton_->SetSlotsToSetupPose();
    if (Skeletal::Bone* root = RootBone())
    {
        root->scaleX = rootScaleX;
        root->scaleY = rootScaleY;
    }
    skeleton_->UpdateWorldTransform();
}

void SpineAnimation::SetSkin(const std::string& skinName)
{
    if (skinName.empty() || skeleton_ == nullptr)
    {
        return;
    }
    skeleton_->SetSkin(skinName);
    // Resetting the slots makes them take their setup attachments from the skin now chosen; it
    // also drops slot colours and attachments an animation had set.
    skeleton_->SetSlotsToSetupPose();
}

void SpineAnimation::SetScale(float sx, float sy)
{
    // Kept even without a root bone, since Stop and PoseAgain write the scale back from these
    // fields after resetting the bones.
    rootScaleX = sx;
    rootScaleY = sy;
    if (skeleton_ == nullptr)
    {
        return;
    }
    if (Skeletal::Bone* root = RootBone())
    {
        root->scaleX = sx;
        root->scaleY = sy;
    }
    skeleton_->UpdateWorldTransform();
}

const std::string& SpineAnimation::GetCurrentAnimationName() const
{
    static const std::string none;
    const auto found = trackNames_.find(0);
    return found != trackNames_.end() ? found->second : none;
}

float SpineAnimation::GetDuration() const
{
    const Skeletal::TrackEntry* entry = state_ != nullptr ? state_->GetCurrent(0) : nullptr;
    if (entry == nullptr || entry->animation == nullptr || timeScale == 0.0f)
    {
        return 0.0f;
    }
    return entry->animation->Duration() * 1000.0f / timeScale;
}

bool SpineAnimation::HasAnimation(const std::string& animationName) const
{
    return FindAnimation(animationName) != nullptr;
}

float SpineAnimation::GetAnimationLength(const std::string& animationName) const
{
    const Skeletal::Animation* animation = FindAnimation(animationName);
    if (animation == nullptr || timeScale == 0.0f)
    {
        return 0.0f;
    }
    return animation->Duration() * 1000.0f / timeScale;
}

// GetDuration is the length divided by the time scale, so multiplying by it gives the length back.
// A 2 s animation at 0.5 reports 4000 ms; for ms = 500, 4000 * 0.5 / 500 sets 4. At a time scale
// of 0 the duration is 0 and the scale stays 0.
void SpineAnimation::FitDuration(float ms)
{
    if (GetCurrentAnimationName().empty() || ms <= 0.0f)
    {
        return;
    }
    // The length at time scale 1, spread over ms.
    timeScale = GetDuration() * timeScale / ms;
}

float SpineAnimation::GetTrackTime() const
{
    const Skeletal::TrackEntry* entry = state_ != nullptr ? state_->GetCurrent(0) : nullptr;
    return entry != nullptr ? entry->trackTime : 0.0f;
}

void SpineAnimation::SetTrackTime(float seconds)
{
    if (Skeletal::TrackEntry* entry = state_ != nullptr ? state_->GetCurrent(0) : nullptr)
    {
        // Moves only the clock; the pose follows at the next Advance.
        entry->trackTime = seconds;
    }
}

float SpineAnimation::GetRootRotation() const
{
    const Skeletal::Bone* root = RootBone();
    return root != nullptr ? root->rotation : 0.0f;
}

void SpineAnimation::SetRootRotation(float degrees)
{
    if (Skeletal::Bone* root = RootBone())
    {
        root->rotation = degrees;
        skeleton_->UpdateWorldTransform();
    }
}

float SpineAnimation::GetStateTimeScale() const
{
    return state_ != nullptr ? state_->timeScale : 1.0f;
}

void SpineAnimation::SetStateTimeScale(float scale)
{
    if (state_ != nullptr)
    {
        state_->timeScale = scale;
    }
}

std::unique_ptr<Skeletal::SkeletonData> SpineAnimation::ReadSkeletonAt(float scale) const
{
    std::string json;
    // Uses file_ and not name: an instance renamed "scene_a_v" still reads "scene_a.json".
    if (!ReadFile(file_ + ".json", json))
    {
        return nullptr;
    }
    Skeletal::SkeletonJson reader(atlas_ != nullptr ? atlas_->atlas.get() : nullptr, scale);
    return reader.ReadSkeletonData(json);
}

// The values are written into the shared object instead of replacing it, because the clones'
// skeletons and states are built on that object. It was created non-const, which is what permits
// the const_cast.
bool SpineAnimation::TakeScaledSkeleton(const Skeletal::SkeletonData& fresh, float scale)
{
    // The cache owns every instance and the data they share; nothing else holds the data.
    if (data_ == nullptr ||
        !Skeletal::TakeScaledValues(const_cast<Skeletal::SkeletonData&>(*data_), fresh))
    {
        return false;
    }
    PoseAgain(scale);
    return true;
}

void SpineAnimation::PoseAgain(float scale)
{
    skeletonScale_ = scale;
    if (skeleton_ == nullptr)
    {
        return;
    }
    Skeletal::Bone* root = RootBone();
    // Read before the reset wipes it. Only bones are reset, so the slots keep their attachments
    // and colours.
    const float rotation = root != nullptr ? root->rotation : 0.0f;
    skeleton_->SetBonesToSetupPose();
    if (root != nullptr)
    {
        root->rotation = rotation;
        root->scaleX = rootScaleX;
        root->scaleY = rootScaleY;
    }
    if (playing)
    {
        // No time passes: the events up to now have fired, and fire no second time.
        Advance(0.0f);
        return;
    }
    skeleton_->UpdateWorldTransform();
}

void SpineAnimation::Advance(float seconds)
{
    if (skeleton_ == nullptr)
    {
        return;
    }
    // The order matters: time moves first, Apply writes the local pose for that time, and the
    // world transforms are derived from it last. Listeners are called from inside the state's
    // calls, so they may stop or restart this instance before the frame is done.
    skeleton_->Update(seconds);
    state_->Update(seconds);
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SpineAnimation::AddListener(CompletionListener listener)
{
    listeners_.push_back(std::move(listener));
}

void SpineAnimation::FireListeners(int trackIndex)
{
    // A copy: a listener may add or clear listeners while they are told.
    const std::vector<CompletionListener> listeners = listeners_;
    // A listener cleared by an earlier one is therefore still told this time; one added is told
    // from the next completion on.
    for (const CompletionListener& listener : listeners)
    {
        listener(trackIndex);
    }
}

void SpineAnimation::ClearListeners()
{
    listeners_.clear();
}

void SpineAnimation::StateListener(Skeletal::AnimationState& state, Skeletal::EventType type,
                                   Skeletal::TrackEntry& entry, const Skeletal::Event* event)
{
    if (auto* self = static_cast<SpineAnimation*>(state.rendererObject))
    {
        self->OnStateEvent(state, type, entry, event);
    }
}

void SpineAnimation::OnStateEvent(Skeletal::AnimationState&, Skeletal::EventType type,
                                  Skeletal::TrackEntry& entry, const Skeletal::Event* event)
{
    if (type == Skeletal::EventType::Complete && !entry.loop)
    {
        // With "a" playing and "b" queued, the end of "a" only changes the track name; listeners
        // and the callback hear of the end of "b".
        if (entry.next != nullptr && entry.next->animation != nullptr)
        {
            trackNames_[entry.trackIndex] = entry.next->animation->Name();
            return;
        }
        // Copied first: a listener may replace or clear the track, and the entry with it.
        const int track = entry.trackIndex;
        FireListeners(track);
        if (track != 0)
        {
            return;
        }
        // The instance must outlive the callback, as its fields are read afterwards. A callback
        // that starts a new animation has to change a predicate that says stop, or Stop ends the
        // new animation too.
        if (completionCallback != nullptr)
        {
            completionCallback(*this, completionUser);
        }
        if (completionPredicate != nullptr && completionPredicate(predicateArgument))
        {
            Stop();
        }
        return;
    }
    if (type == Skeletal::EventType::Event && event != nullptr && event->data != nullptr &&
        SoundHook && event->data->name == "play_sound" && !event->stringValue.empty())
    {
        SoundHook(event->stringValue);
    }
}

BlendMode SpineAnimation::BlendOf(const Skeletal::Slot& slot)
{
    switch (slot.data->blendMode)
    {
    case Skeletal::BlendMode::Additive:
        return BlendMode::Additive;
    case Skeletal::BlendMode::Multiply:
        return BlendMode::Multiply;
    default:
        return BlendMode::Alpha;
    }
}

Color SpineAnimation::AttachmentColor(const Skeletal::Slot& slot,
                                      const Skeletal::Color& attachment) const
{
    // Only alpha takes the instance's factor: with slot alpha 0.5, instance alpha 0.5 and the
    // others 1, the result is 0.25. The skeleton must exist.
    const Skeletal::Color c = skeleton_->color * slot.color * attachment;
    return {c.r, c.g, c.b, c.a * alpha};
}

void SpineAnimation::Draw(bool batchMode, const Color& tint)
{
    if (skeleton_ == nullptr)
    {
        return;
    }
    // Outside batch mode, vertices still waiting in SpineBatch would go out with this draw's first
    // texture, so an earlier batch has to be flushed before.
    Texture* currentTexture = nullptr;
    BlendMode currentBlend = BlendMode::Alpha;
    Skeletal::SkeletonClipping& clipper = Clipper();
    // Consecutive attachments of one texture and blend go out in one draw.
    const auto use = [&](void* page, const Skeletal::Slot& slot)
    {
        auto* texture = static_cast<Texture*>(page);
        const BlendMode blend = BlendOf(slot);
        // Runs before the new vertices are added, so a flush sends only the earlier run with its
        // own texture and blend. With one blend, pages A, A, B give one draw for A here and one
        // for B after the loop.
        if (currentTexture != nullptr && (texture != currentTexture || blend != currentBlend))
        {
            FlushBatch(currentBlend, currentTexture);
        }
        currentTexture = texture;
        currentBlend = blend;
    };
    uint8_t bytes[4];
    for (const Skeletal::Slot* slot : skeleton_->DrawOrder())
    {
        const Skeletal::Attachment* attachment = slot->attachment;
        // An empty slot counts as a point, which no branch draws, so it still reaches ClipEnd
        // below.
        const Skeletal::AttachmentType type =
            attachment != nullptr ? attachment->Type() : Skeletal::AttachmentType::Point;
        if (type == Skeletal::AttachmentType::Region)
        {
            const auto& region = static_cast<const Skeletal::RegionAttachment&>(*attachment);
            if (!batchMode)
            {
                use(region.RendererObject(), *slot);
            }
            else
            {
                // A batch holds one page: what another page's regions would join goes out first.
                auto* page = static_cast<Texture*>(region.RendererObject());
                if (SpineBatch::Page != nullptr && page != SpineBatch::Page)
                {
                    // Uses the blend mode the caller has set. The flush clears Page, so the new
                    // page is stored after it.
                    FlushBatchWithTexture(SpineBatch::Page);
                }
                SpineBatch::Page = page;
            }
            PackColor(Tinted(AttachmentColor(*slot, region.color), tint), bytes);
            SpineBatch::AddRegion(position, bytes, *slot, region, clipper);
        }
        else if (type == Skeletal::AttachmentType::Mesh && !batchMode)
        {
            const auto& mesh = static_cast<const Skeletal::MeshAttachment&>(*attachment);
            use(mesh.RendererObject(), *slot);
            PackColor(Tinted(AttachmentColor(*slot, mesh.color), tint), bytes);
            SpineBatch::AddMesh(position, bytes, *slot, mesh, clipper);
        }
        else if (type == Skeletal::AttachmentType::Clipping)
        {
            clipper.ClipStart(*slot, static_cast<const Skeletal::ClippingAttachment&>(*attachment));
        }
        // Called for drawn and undrawn slots alike, since a clip may end at a slot that shows
        // nothing.
        clipper.ClipEnd(*slot);
    }
    // Closes a clip whose end slot did not come up, so it does not carry over to the next draw
    // using the shared clipper.
    clipper.ClipEnd();
    if (!batchMode && currentTexture != nullptr)
    {
        FlushBatch(currentBlend, currentTexture);
    }
}

void SpineAnimation::FlushBatch(BlendMode blendMode, Texture* texture)
{
    Graphics::SetBlendMode(blendMode);
    FlushBatchWithTexture(texture);
    Graphics::RestoreBlendMode();
}

void SpineAnimation::FlushBatchWithTexture(Texture* texture)
{
    if (SpineBatch::Vertices.empty())
    {
        return;
    }
    Graphics::BindTexture(texture);
    Graphics::DrawTriangles(SpineBatch::Vertices.data(),
                            static_cast<int>(SpineBatch::Vertices.size()));
    SpineBatch::Vertices.clear();
    SpineBatch::Page = nullptr;
}

void SpineAnimation::DrawSlotWithTexture(const std::string& slotName, const Rect& uv, float x,
                                         float y)
{
    const Skeletal::Slot* slot = FindSlot(slotName);
    const Skeletal::RegionAttachment* region = RegionOf(slot);
    if (region == nullptr)
    {
        return;
    }
    uint8_t white[4];
    PackColor(ColorWhite, white);
    // Vertices already waiting belong to earlier calls, so only those added from here on are
    // remapped.
    const size_t first = SpineBatch::Vertices.size();
    SpineBatch::AddRegionQuad(SpineBatch::Vertices, *slot, x, y, *region, white);
    for (size_t i = first; i < SpineBatch::Vertices.size(); ++i)
    {
        Vertex& vertex = SpineBatch::Vertices[i];
        // Maps 0..1 onto x0..x1: with x0 0.25 and x1 0.75, a u of 0.2 becomes 0.25 + 0.2 * 0.5 =
        // 0.35.
        vertex.u = uv.x0 + vertex.u * (uv.x1 - uv.x0);
        vertex.v = uv.y0 + vertex.v * (uv.y1 - uv.y0);
    }
}

// Adds to out without clearing it, and places the quad at x, y instead of at the instance's
// position. On false the outputs are untouched.
bool SpineAnimation::GetSlotQuad(float x, float y, std::vector<Vertex>& out,
                                 const std::string& slotName, BlendMode& blendMode,
                                 std::string& attachmentName) const
{
    const Skeletal::Slot* slot = FindSlot(slotName);
    const Skeletal::RegionAttachment* region = RegionOf(slot);
    if (region == nullptr)
    {
        return false;
    }
    uint8_t bytes[4];
    PackColor(AttachmentColor(*slot, region->color), bytes);
    SpineBatch::AddRegionQuad(out, *slot, x, y, *region, bytes);
    blendMode = BlendOf(*slot);
    attachmentName = region->Name();
    return true;
}

void SpineAnimation::GetSlotRect(Rect& out, const std::string& slotName, const Point& at) const
{
    std::vector<Vertex> quad;
    BlendMode blend = BlendMode::Alpha;
    std::string attachmentName;
    // Zeroed first, which is what a slot without a region returns. The two corners are opposite
    // ones of the quad and not its bounds, so a rotated slot can reach past them.
    out = {};
    if (GetSlotQuad(at.x, at.y, quad, slotName, blend, attachmentName))
    {
        // Upper-left and bottom-right corners of the six.
        out = {quad[1].x, quad[1].y, quad[4].x, quad[4].y};
    }
}

void SpineAnimation::GetSlotColor(Color& out, const std::string& slotName) const
{
    out = ColorWhite;
    const Skeletal::Slot* slot = FindSlot(slotName);
    if (slot == nullptr || slot->attachment == nullptr)
    {
        return;
    }
    switch (slot->attachment->Type())
    {
    case Skeletal::AttachmentType::Region:
        out = AttachmentColor(
            *slot, static_cast<const Skeletal::RegionAttachment*>(slot->attachment)->color);
        break;
    case Skeletal::AttachmentType::Mesh:
        out = AttachmentColor(
            *slot, static_cast<const Skeletal::MeshAttachment*>(slot->attachment)->color);
        break;
    default:
        break;
    }
}

bool SpineAnimation::ReadFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    FileNode* node = FileSystem::Find(path);
    if (node == nullptr)
    {
        return false;
    }
    node->Load();
    bytes.assign(node->Bytes.begin(), node->Bytes.end());
    node->Unload();
    return !bytes.empty();
}

const Skeletal::Animation* SpineAnimation::FindAnimation(const std::string& animationName) const
{
    return data_ != nullptr ? data_->FindAnimation(animationName) : nullptr;
}

const Skeletal::Slot* SpineAnimation::FindSlot(const std::string& slotName) const
{
    return skeleton_ != nullptr ? skeleton_->FindSlot(slotName) : nullptr;
}

// Looked up by name at each call; null, for no skeleton or no such bone, makes callers skip their
// root changes.
Skeletal::Bone* SpineAnimation::RootBone() const
{
    return skeleton_ != nullptr ? skeleton_->FindBone(kRootBone) : nullptr;
}

} // namespace Engine

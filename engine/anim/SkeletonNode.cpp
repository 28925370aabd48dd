/*
 * Shows a skeleton as a scene node: it loads the data, poses it as animations play and hands the
 * renderer one textured quad per visible slot. create calls load, which fills data_, regionOf_ and
 * pages_ before it makes skeleton_ and state_; the public methods test those two pointers, so a
 * failed load leaves a node that does nothing. Animation calls and update end in refreshPose,
 * while draw and skeletonBounds read the resulting pose through attachmentTransform. regionOf_
 * runs parallel to data_->attachments and pages_ to atlas_.pages(), and both are read by index.
 */
#include "engine/anim/SkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonJson.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Keeps the trailing slash so that a file name can be appended directly: "a/b.atlas" gives "a/",
// and "b.atlas" gives "".
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Page texels of a region (x right, y down from the region's corner in the page) -> texels of
// the upright region image. Pages store regions turned counter-clockwise by `degrees`.
Affine pageToRegion(int degrees, float w, float h) {
    Affine m;
    switch (degrees) {
        // For a 30 x 10 region stored turned by 90, the page holds 10 x 30 texels. Here x' = w - y
        // and y' = x, so page corner (0, 0) goes to (30, 0) and (10, 30) goes to (0, 10).
        case 90: m.a = 0; m.b = 1; m.c = -1; m.d = 0; m.tx = w; break;
        case 180: m.a = -1; m.d = -1; m.tx = w; m.ty = h; break;
        case 270: m.a = 0; m.b = -1; m.c = 1; m.d = 0; m.ty = h; break;
        default: break;
    }
    return m;
}

// With an opaque source, Multiply comes down to source times destination. Screen gives s + d * (1
// - s), so 0.5 over 0.5 becomes 0.75.
BlendFunc blendOf(SpineBlend b) {
    switch (b) {
        case SpineBlend::Additive: return {BlendFactor::One, BlendFactor::One};
        case SpineBlend::Multiply: return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
        case SpineBlend::Screen: return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
        case SpineBlend::Normal: break;
    }
    return BlendFunc::normal();
}

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    auto* n = new SkeletonNode();
    n->jsonFile_ = jsonFile;
    n->init();
    if (!n->load(atlasFile, scale)) {
        // load can fail after data_ is set, for example on a missing page, so all three are
        // dropped together and the node counts as not loaded. The node itself is still returned.
        n->data_.reset();
        n->skeleton_.reset();
        n->state_.reset();
    }
    n->autorelease();
    return n;
}

SkeletonNode::~SkeletonNode() = default;

// The reason is part of the log key, so one skeleton file can report several different problems
// but each of them once. It only logs: load also uses it for problems that do not stop the
// loading.
void SkeletonNode::fail(const std::string& why) {
    logOnce("skeleton:" + jsonFile_ + ":" + why, "SkeletonAnimation \"" + jsonFile_ + "\": " + why);
}

bool SkeletonNode::load(const std::string& atlasFile, float scale) {
    FileUtils& files = FileUtils::instance();
    std::string jsonPath = files.fullPathFor(jsonFile_), atlasPath = files.fullPathFor(atlasFile);
    std::string jsonText, atlasText;
    if (jsonPath.empty() || !FileUtils::readText(jsonPath, jsonText)) {
        fail("missing skeleton file");
        return false;
    }
    if (atlasPath.empty() || !FileUtils::readText(atlasPath, atlasText)) {
        fail("missing atlas \"" + atlasFile + "\"");
        return false;
    }
    std::string error;
    if (!Atlas::parse(atlasText, atlas_, error)) {
        fail("broken atlas \"" + atlasFile + "\": " + error);
        return false;
    }
    for (const std::string& p : atlas_.problems()) fail("atlas \"" + atlasFile + "\": " + p);
    auto data = std::make_shared<SkeletonData>();
    SkeletonJson::Result r = SkeletonJson::parse(jsonText, scale, *data);
    if (!r.ok) {
        fail("broken skeleton: " + r.error);
        return false;
    }
    for (const std::string& w : r.warnings) fail("not supported, skipped: " + w);
    data_ = data;
    // bindRegions needs data_ and the parsed atlas_, and the report below reads regionOf_, so this
    // order matters. The skeleton and state are made last, once nothing can fail any more.
    if (!bindRegions() || !loadPages(atlasPath)) return false;
    reportWhatIsNotDrawn();
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    return true;
}

// Adds exactly one entry per attachment, null ones included, so that an attachment index is valid
// in both lists. A name the atlas neither has nor skipped fails the whole load.
bool SkeletonNode::bindRegions() {
    regionOf_.clear();
    for (const RegionAttachmentData& a : data_->attachments) {
        const AtlasRegion* region = atlas_.findRegion(a.path);
        if (!region && atlas_.wasSkipped(a.path)) {
            regionOf_.push_back(nullptr);  // a broken region: its attachment is not drawn
            continue;
        }
        if (!region) {
            fail("atlas has no region \"" + a.path + "\"");
            return false;
        }
        regionOf_.push_back(region);
    }
    return true;
}

// Only the default skin is drawn: a file with several skins hears which ones are left out, and
// one whose default skin holds nothing drawable (no such skin, only meshes, only broken
// regions) is told that it draws nothing at all.
void SkeletonNode::reportWhatIsNotDrawn() {
    std::string others;
    for (const SkinData& skin : data_->skins)
        if (skin.name != "default") others += (others.empty() ? "\"" : ", \"") + skin.name + "\"";
    if (!others.empty()) fail("only the default skin is drawn; not drawn: skins " + others);
    const SkinData* skin = data_->defaultSkin();
    // Counts the default skin's attachments that have a region; those bound to null by bindRegions
    // add nothing.
    int drawable = 0;
    if (skin)
        for (const auto& [slot, byName] : skin->attachments)
            for (const auto& [name, index] : byName) drawable += regionOf_[size_t(index)] ? 1 : 0;
    if (drawable == 0)
        fail(skin ? "nothing of it can be drawn: its default skin has no region the engine draws"
                  : "nothing of it can be drawn: it has no default skin");
}

// Page images sit beside the atlas; a name not found there is looked up in the search paths.
bool SkeletonNode::loadPages(const std::string& atlasPath) {
    std::string dir = directoryOf(atlasPath);
    for (const AtlasPage& page : atlas_.pages()) {
        std::string beside = dir + page.name;
        // Stays null when neither place has the file and also when the cache returns no texture,
        // so both cases end in the same message.
        Texture* t = nullptr;
        if (FileUtils::fileExists(beside)) t = TextureCache::instance().addImage(beside);
        else if (FileUtils::instance().exists(page.name)) t = TextureCache::instance().addImage(page.name);
        if (!t) {
            fail("missing atlas page \"" + page.name + "\"");
            return false;
        }
        // Pages are added in atlas order because draw looks them up by the region's page index.
        pages_.emplace_back(t);
    }
    return true;
}

// The pose is refreshed at once, so the change shows without waiting for the next update. An empty
// node, or a request that AnimationState refuses, returns false and leaves the pose alone.
bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (!state_ || !state_->setAnimation(track, name, loop)) return false;
    refreshPose();
    return true;
}

bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!state_ || !state_->addAnimation(track, name, loop, delay)) return false;
    refreshPose();
    return true;
}

void SkeletonNode::clearTracks() {
    if (!state_) return;
    state_->clearTracks();
    refreshPose();
}

void SkeletonNode::setTimeScale(float s) {
    if (state_) state_->setTimeScale(s);
}

float SkeletonNode::getTimeScale() const { return state_ ? state_->timeScale() : 1.0f; }

// The tracks are left as they are, so the next update poses the skeleton from them again. World
// transforms are recomputed here because drawing reads those.
void SkeletonNode::setToSetupPose() {
    if (!skeleton_) return;
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // An empty node has nothing to advance, so it never asks for updates.
    if (state_) scheduleUpdate();
}

void SkeletonNode::update(float dt) {
    if (!state_) return;
    state_->update(dt);
    refreshPose();
}

// Every pose starts from the setup pose, so whatever the previous animation keyed and the
// current one does not falls back to its setup value.
void SkeletonNode::refreshPose() {
    // Callers check only state_, which is enough because load makes skeleton_ just before it. The
    // world transforms come last, as they must reflect the values the animations have just
    // applied.
    skeleton_->setToSetupPose();
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

// Region texels -> attachment space (centred quad with the packer's whitespace put back) ->
// bone space (attachment offset and rotation) -> skeleton space (the bone's world transform).
bool SkeletonNode::attachmentTransform(const Slot& slot, Affine& out, Rect& source) const {
    if (slot.attachment < 0) return false;
    const RegionAttachmentData& a = data_->attachments[slot.attachment];
    if (!regionOf_[slot.attachment]) return false;
    const AtlasRegion& r = *regionOf_[slot.attachment];
    // The original sizes are divisors below, so zero must not get past this test.
    if (r.width <= 0 || r.height <= 0 || r.originalWidth <= 0 || r.originalHeight <= 0) return false;
    bool sideways = r.degrees == 90 || r.degrees == 270;
    float w = float(r.width), h = float(r.height);
    // The source rectangle is measured in the page, where a region turned by 90 or 270 has its
    // sides swapped: 30 x 10 upright is read as 10 x 30.
    source = Rect(float(r.x), float(r.y), sideways ? h : w, sideways ? w : h);

    // Attachment units per original texel: a width of 50 for 100 original texels with scaleX 2
    // gives 1.
    float sx = a.width / r.originalWidth * a.scaleX, sy = a.height / r.originalHeight * a.scaleY;
    Affine toAttachment;
    toAttachment.a = sx;
    // Texel rows run down while attachment space runs up, hence the negative d and a ty at the top
    // edge. With height and original height 60, scale 1, offsetY 5 and h 40, ty is -30 + 45 = 15
    // and the bottom lies at 15 - 40 = -25, which is 5 above the full quad's lower edge.
    toAttachment.d = -sy;
    toAttachment.tx = -a.width / 2 * a.scaleX + r.offsetX * sx;
    toAttachment.ty = -a.height / 2 * a.scaleY + (r.offsetY + h) * sy;

    float cs = std::cos(a.rotation * kDegToRad), sn = std::sin(a.rotation * kDegToRad);
    Affine toBone;
    toBone.a = cs; toBone.b = sn; toBone.c = -sn; toBone.d = cs;
    toBone.tx = a.x; toBone.ty = a.y;

    const Bone& bone = skeleton_->bones()[slot.data->bone];
    Affine toSkeleton;
    // b and c swap places: Bone's b is the share of y in the world x, which Affine keeps in c.
    toSkeleton.a = bone.a; toSkeleton.c = bone.b; toSkeleton.b = bone.c; toSkeleton.d = bone.d;
    toSkeleton.tx = bone.worldX; toSkeleton.ty = bone.worldY;

    // The rightmost matrix acts first. Its input is counted from the region's corner, not from the
    // page's.
    out = toSkeleton * toBone * toAttachment * pageToRegion(r.degrees, w, h);
    return true;
}

void SkeletonNode::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) {
    if (!skeleton_ || opacity == 0) return;
    Affine toTarget = renderer.pointsToTarget() * world;
    for (const Slot& slot : skeleton_->slots()) {
        Affine local;
        DrawQuad q;
        if (!attachmentTransform(slot, local, q.source)) continue;
        const SpineColor& ac = data_->attachments[slot.attachment].color;
        // Slot, attachment and node opacity multiply: 0.5 * 0.8 * (255 / 255) is 0.4, which toByte
        // turns into 102.
        float alpha = slot.color.a * ac.a * (opacity / 255.0f);
        if (alpha <= 0) continue;
        // attachmentTransform has returned true, so the attachment index is not negative and its
        // region is not null.
        const Texture& page = *pages_[regionOf_[slot.attachment]->page];
        q.image = &page.image();
        // The region's own rows: those of the page would take in its neighbours.
        q.rows = page.texelRows(PixelRect{int(q.source.origin.x), int(q.source.origin.y), int(q.source.size.width),
                                          int(q.source.size.height)});
        q.toTarget = toTarget * local;
        q.r = toByte(slot.color.r * ac.r * (color.r / 255.0f));
        q.g = toByte(slot.color.g * ac.g * (color.g / 255.0f));
        q.b = toByte(slot.color.b * ac.b * (color.b / 255.0f));
        q.opacity = toByte(alpha);
        q.blend = blendOf(slot.data->blend);
        renderer.draw(q);
    }
}

Rect SkeletonNode::skeletonBounds() const {
    if (!skeleton_) return {};
    bool any = false;
    Rect box;
    for (const Slot& slot : skeleton_->slots()) {
        Affine local;
        Rect source;
        if (!attachmentTransform(slot, local, source)) continue;
        // The rectangle starts at 0, 0 because the transform expects texels relative to the
        // region's corner.
        Rect r = local.applyRect(Rect(0, 0, source.size.width, source.size.height));
        // The first box is taken as it is, since joining it with the default Rect could pull the
        // origin into the bounds.
        box = any ? box.unionWith(r) : r;
        any = true;
    }
    return box;
}

}  // namespace eng

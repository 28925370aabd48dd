/*
 * Reads Spine JSON text into a SkeletonData, resolving names to indexes on the way. parse hands
 * the document to a Reader, which takes bones, slots, skins and animations in that order because
 * each section refers to names from earlier ones. Broken content throws and leaves the output
 * empty, while features the reader leaves out only add a warning. The file's major version decides
 * how rotations and curve numbers are understood, and lengths are multiplied by the caller's scale
 * as they are read.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using json = nlohmann::json;
using Values = CurveTimeline::Values;

// A failed read: thrown inside the reader only and turned into Result::error.
struct ReadError {
    std::string message;
};

// A JSON number as a float; one beyond the float range is an error of the file.
float toFloat(const json& n) {
    double v = n.get<double>();
    // Written as a negated comparison so that NaN fails too. The check comes before the cast
    // because converting a double beyond the float range is undefined.
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) throw ReadError{"a number out of range"};
    return float(v);
}

// A value of the wrong type counts as absent: "x": "5" gives the fallback, not 5 and not an error.
float num(const json& j, const char* key, float fallback) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? toFloat(*it) : fallback;
}

std::string str(const json& j, const char* key, const std::string& fallback = {}) {
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

// Returns a shared null when the key is absent or j is no object, so calls can be nested and the
// result looped over with items() without checks. Otherwise the reference points into j and must
// not outlive it.
const json& member(const json& j, const char* key) {
    static const json null;
    if (!j.is_object()) return null;
    auto it = j.find(key);
    return it == j.end() ? null : *it;
}

// "RRGGBBAA" (or "RRGGBB", alpha 1) into channels 0..1.
SpineColor parseColor(const std::string& hex) {
    if (hex.size() != 8 && hex.size() != 6) throw ReadError{"bad colour \"" + hex + "\""};
    auto channel = [&](size_t i) {
        // stoi stops quietly at the first bad character: "8g" uses one of its two and is rejected
        // below through this count.
        size_t used = 0;
        int v = 0;
        try {
            v = std::stoi(hex.substr(i * 2, 2), &used, 16);
        } catch (...) {
            // Text with no digits at all makes stoi throw; a zero count sends it to the same error
            // as a half-read pair.
            used = 0;
        }
        if (used != 2) throw ReadError{"bad colour \"" + hex + "\""};
        // For example "80" is 128, which gives about 0.502.
        return float(v) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f};
}

// The largest "time" anywhere below `j`: an animation lasts until its last key of any kind.
float maxTime(const json& j) {
    float t = 0;
    if (j.is_object()) {
        // A key without "time" counts as 0, as it does when the timelines are read.
        t = num(j, "time", 0);
        for (const auto& item : j.items()) t = std::max(t, maxTime(item.value()));
    } else if (j.is_array()) {
        for (const auto& item : j) t = std::max(t, maxTime(item));
    }
    return t;
}

// Brings an angle into -180 up to but not including 180: 190 becomes -170, and 180 becomes -180.
float wrapDegrees(float d) { return d - 360.0f * std::floor((d + 180.0f) / 360.0f); }

// Holds the state of a single parse. It writes warnings straight into the caller's Result, which
// must outlive it.
class Reader {
public:
    Reader(float scale, SkeletonJson::Result& result) : scale_(scale), result_(result) {}

    void read(const json& root, SkeletonData& out);

private:
    void warn(const std::string& what) {
        // The set lets each distinct text through once, so a feature used by a hundred bones gives
        // one warning.
        if (warned_.insert(what).second) result_.warnings.push_back(what);
    }
    void readBones(const json& bones, SkeletonData& out);
    void readSlots(const json& slots, SkeletonData& out);
    void readSkins(const json& skins, SkeletonData& out);
    void readSkin(const std::string& name, const json& attachments, SkeletonData& out);
    void readAttachment(const std::string& key, const json& j, RegionAttachmentData& a);
    AnimationData readAnimation(const std::string& name, const json& j, const SkeletonData& data);
    void readBoneTimelines(const json& timelines, int bone, AnimationData& anim);
    void readSlotTimelines(const json& timelines, int slot, AnimationData& anim);
    CurveTimeline readCurves(const json& keys, int channels, float valueScale, bool wrapRotation,
                             const std::function<Values(const json&)>& valuesOf);
    KeyCurve readCurve(const json& key, int channels, float valueScale, float t0, const Values& v0,
                       float t1, const Values& v1);
    InheritMode readInherit(const json& bone);

    float scale_;
    SkeletonJson::Result& result_;
    std::set<std::string> warned_;
    // Stands when the file names no version, so such a file is read by the 3.x rules.
    int major_ = 3;
};

void Reader::read(const json& root, SkeletonData& out) {
    if (!root.is_object()) throw ReadError{"the top level is not an object"};
    out.version = str(member(root, "skeleton"), "spine");
    // atoi stops at the first dot, so "3.8.99" gives 3. Text that starts with no number gives 0,
    // which the later tests against 4 treat like 3.x.
    if (!out.version.empty()) major_ = std::atoi(out.version.c_str());
    // Keep this order: slots look up bones, skins look up slots, and animations look up both.
    readBones(member(root, "bones"), out);
    readSlots(member(root, "slots"), out);
    readSkins(member(root, "skins"), out);
    for (const char* section : {"ik", "transform", "path", "physics"})
        if (!member(root, section).empty()) warn(std::string(section) + " constraints");
    const json& anims = member(root, "animations");
    if (anims.is_object())
        for (const auto& a : anims.items()) out.animations.push_back(readAnimation(a.key(), a.value(), out));
}

InheritMode Reader::readInherit(const json& bone) {
    // "inherit" wins when a bone has both keys; "transform" is the other spelling of the same
    // setting.
    std::string mode = str(bone, "inherit", str(bone, "transform", "normal"));
    if (mode == "normal") return InheritMode::Normal;
    if (mode == "onlyTranslation") return InheritMode::OnlyTranslation;
    // Reached by the three known modes below as well as by unknown names. The known ones keep
    // their enum value in the data, though Skeleton composes them just like Normal.
    warn("bone inherit mode \"" + mode + "\" (drawn as normal)");
    if (mode == "noRotationOrReflection") return InheritMode::NoRotationOrReflection;
    if (mode == "noScale") return InheritMode::NoScale;
    if (mode == "noScaleOrReflection") return InheritMode::NoScaleOrReflection;
    return InheritMode::Normal;
}

void Reader::readBones(const json& bones, SkeletonData& out) {
    if (!bones.is_array() || bones.empty()) throw ReadError{"no bones"};
    for (const json& j : bones) {
        BoneData b;
        b.name = str(j, "name");
        if (b.name.empty()) throw ReadError{"a bone without a name"};
        std::string parent = str(j, "parent");
        if (!parent.empty()) {
            // Only bones already read are searched, so a parent listed later, or the bone itself,
            // is an error. This is what guarantees the parents-first order that
            // Skeleton::updateWorldTransform relies on.
            b.parent = out.findBone(parent);
            if (b.parent < 0) throw ReadError{"bone \"" + b.name + "\": unknown parent \"" + parent + "\""};
        }
        // Only lengths take the scale. Angles and scale factors have no unit of length and are
        // kept as written.
        b.length = num(j, "length", 0) * scale_;
        b.x = num(j, "x", 0) * scale_;
        b.y = num(j, "y", 0) * scale_;
        b.rotation = num(j, "rotation", 0);
        b.scaleX = num(j, "scaleX", 1);
        b.scaleY = num(j, "scaleY", 1);
        b.shearX = num(j, "shearX", 0);
        b.shearY = num(j, "shearY", 0);
        b.inherit = readInherit(j);
        out.bones.push_back(b);
    }
}

void Reader::readSlots(const json& slots, SkeletonData& out) {
    // A skeleton without slots is accepted, unlike one without bones.
    if (!slots.is_array()) return;
    for (const json& j : slots) {
        SlotData s;
        s.name = str(j, "name");
        std::string bone = str(j, "bone");
        s.bone = out.findBone(bone);
        // A slot that names no bone fails here too, since readBones lets no empty name in. Every
        // stored slot thus has a valid bone index.
        if (s.bone < 0) throw ReadError{"slot \"" + s.name + "\": unknown bone \"" + bone + "\""};
        // A colour that is present but not a string reads as empty text, which parseColor rejects;
        // only an absent one keeps the default white.
        if (j.contains("color")) s.color = parseColor(str(j, "color"));
        if (j.contains("dark")) warn("two-colour tinting");
        s.attachment = str(j, "attachment");
        std::string blend = str(j, "blend", "normal");
        // A name outside these three falls back to Normal without a warning.
        s.blend = blend == "additive" ? SpineBlend::Additive
                  : blend == "multiply" ? SpineBlend::Multiply
                  : blend == "screen" ? SpineBlend::Screen
                                      : SpineBlend::Normal;
        out.slots.push_back(s);
    }
}

// 3.7 keys skins by name in an object; 3.8 and 4.x list { "name", "attachments" } objects.
void Reader::readSkins(const json& skins, SkeletonData& out) {
    if (skins.is_object()) {
        for (const auto& s : skins.items()) readSkin(s.key(), s.value(), out);
    } else if (skins.is_array()) {
        for (const json& s : skins) readSkin(str(s, "name"), member(s, "attachments"), out);
    }
}

void Reader::readSkin(const std::string& name, const json& attachments, SkeletonData& out) {
    SkinData skin;
    skin.name = name;
    if (attachments.is_object()) {
        for (const auto& slotEntry : attachments.items()) {
            int slot = out.findSlot(slotEntry.key());
            // Fails the whole read, whereas an attachment of another type below is merely skipped
            // with a warning.
            if (slot < 0) throw ReadError{"skin \"" + name + "\": unknown slot \"" + slotEntry.key() + "\""};
            for (const auto& att : slotEntry.value().items()) {
                std::string type = str(att.value(), "type", "region");
                if (type != "region") {
                    warn(type + " attachments");
                    continue;
                }
                RegionAttachmentData a;
                readAttachment(att.key(), att.value(), a);
                // The size before the push is the index the new attachment gets. The list is
                // shared by all skins, so if earlier ones added 3 attachments, this skin's first
                // is stored as 3.
                skin.attachments[slot][att.key()] = int(out.attachments.size());
                out.attachments.push_back(a);
            }
        }
    }
    // A skin with nothing usable is still added, so findSkin can tell it from one the file lacks.
    out.skins.push_back(std::move(skin));
}

void Reader::readAttachment(const std::string& key, const json& j, RegionAttachmentData& a) {
    // Names fall back in a chain: the path defaults to the name, and the name to the key in the
    // skin. Key "head" with name "head2" and no path looks for region "head2".
    a.name = str(j, "name", key);
    a.path = str(j, "path", a.name);
    a.x = num(j, "x", 0) * scale_;
    a.y = num(j, "y", 0) * scale_;
    a.rotation = num(j, "rotation", 0);
    a.scaleX = num(j, "scaleX", 1);
    a.scaleY = num(j, "scaleY", 1);
    // The default of 32 is in the file's units, so it is scaled as well: at scale 0.5 it becomes
    // 16.
    a.width = num(j, "width", 32) * scale_;
    a.height = num(j, "height", 32) * scale_;
    if (j.contains("color")) a.color = parseColor(str(j, "color"));
    if (j.contains("sequence")) warn("region sequences");
}

AnimationData Reader::readAnimation(const std::string& name, const json& j, const SkeletonData& data) {
    AnimationData anim;
    anim.name = name;
    // Taken from the whole animation, so keys in sections that are skipped below still extend the
    // duration.
    anim.duration = maxTime(j);
    // An animation without this section yields a null here, and the loop does not run.
    for (const auto& b : member(j, "bones").items()) {
        int bone = data.findBone(b.key());
        if (bone < 0) throw ReadError{"animation \"" + name + "\": unknown bone \"" + b.key() + "\""};
        readBoneTimelines(b.value(), bone, anim);
    }
    for (const auto& s : member(j, "slots").items()) {
        int slot = data.findSlot(s.key());
        if (slot < 0) throw ReadError{"animation \"" + name + "\": unknown slot \"" + s.key() + "\""};
        readSlotTimelines(s.value(), slot, anim);
    }
    for (const auto& section : j.items())
        if (section.key() != "bones" && section.key() != "slots") warn(section.key() + " timelines");
    return anim;
}

void Reader::readBoneTimelines(const json& timelines, int bone, AnimationData& anim) {
    using P = BoneTimeline::Property;
    using A = BoneTimeline::Axes;
    struct Kind {
        const char* name;
        P property;
        A axes;
        float fallback;  // a key's value when it names none
    };
    // Names ending in x or y drive one axis with a single channel. Scale falls back to 1, as a
    // missing scale of 0 would collapse the bone.
    static const Kind kinds[] = {
        {"rotate", P::Rotate, A::X, 0},        {"translate", P::Translate, A::Both, 0},
        {"translatex", P::Translate, A::X, 0}, {"translatey", P::Translate, A::Y, 0},
        {"scale", P::Scale, A::Both, 1},       {"scalex", P::Scale, A::X, 1},
        {"scaley", P::Scale, A::Y, 1},         {"shear", P::Shear, A::Both, 0},
        {"shearx", P::Shear, A::X, 0},         {"sheary", P::Shear, A::Y, 0},
    };
    for (const auto& t : timelines.items()) {
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (t.key() == k.name) kind = &k;
        if (!kind) {
            // Skips just this timeline; the bone's others are still read.
            warn("bone " + t.key() + " timelines");
            continue;
        }
        BoneTimeline bt;
        bt.bone = bone;
        bt.property = kind->property;
        bt.axes = kind->axes;
        bool rotate = kind->property == P::Rotate;
        // Translation is the one property measured in length. The factor is applied to the key
        // values here and also passed on, because absolute curve numbers need it as well.
        float valueScale = kind->property == P::Translate ? scale_ : 1;
        float fallback = kind->fallback;
        int channels = kind->axes == A::Both ? 2 : 1;
        // Unwrapping is for rotations before version 4 only; later ones keep the angles as
        // written, including turns of more than 180 degrees.
        bt.keys = readCurves(t.value(), channels, valueScale, rotate && major_ < 4, [&](const json& key) {
            // Starts at zero so that channels the timeline does not use hold a defined value.
            Values v{};
            if (rotate) {
                // Accepts both spellings of the angle, with "value" first, whatever the version.
                v[0] = num(key, "value", num(key, "angle", 0));
            } else if (channels == 2) {
                v[0] = num(key, "x", fallback) * valueScale;
                v[1] = num(key, "y", fallback) * valueScale;
            } else {
                v[0] = num(key, "value", fallback) * valueScale;
            }
            return v;
        });
        anim.bones.push_back(std::move(bt));
    }
}

void Reader::readSlotTimelines(const json& timelines, int slot, AnimationData& anim) {
    using C = SlotColorTimeline::Channels;
    for (const auto& t : timelines.items()) {
        const std::string& type = t.key();
        if (type == "attachment") {
            AttachmentTimeline at;
            at.slot = slot;
            for (const json& key : t.value()) {
                at.times.push_back(num(key, "time", 0));
                // Pushed in step with the time, so the two lists share an index. A key without a
                // name stores empty text, which means no attachment.
                at.names.push_back(str(key, "name"));
            }
            // Equal times pass; only a step backwards is an error.
            if (!std::is_sorted(at.times.begin(), at.times.end()))
                throw ReadError{"attachment keys out of time order"};
            anim.attachments.push_back(std::move(at));
            continue;
        }
        C channels;
        // Two names for the same four-channel timeline.
        if (type == "color" || type == "rgba") channels = C::RGBA;
        else if (type == "rgb") channels = C::RGB;
        else if (type == "alpha") channels = C::Alpha;
        else {
            warn("slot " + type + " timelines");
            continue;
        }
        SlotColorTimeline ct;
        ct.slot = slot;
        ct.channels = channels;
        int n = channels == C::RGBA ? 4 : channels == C::RGB ? 3 : 1;
        ct.keys = readCurves(t.value(), n, 1, false, [&](const json& key) {
            Values v{};
            if (channels == C::Alpha) {
                v[0] = num(key, "value", 1);
            } else {
                // A key that names no colour counts as opaque white. For an rgb timeline the alpha
                // is filled in too, but lies beyond its three channels.
                SpineColor c = parseColor(str(key, "color", "ffffffff"));
                v = {c.r, c.g, c.b, c.a};
            }
            return v;
        });
        anim.colors.push_back(std::move(ct));
    }
}

// Reads keys into a timeline. 3.x rotations turn the short way between keys, so each key is
// unwrapped against the one before it; the result differs from the file only by whole turns.
CurveTimeline Reader::readCurves(const json& keys, int channels, float valueScale, bool wrapRotation,
                                 const std::function<Values(const json&)>& valuesOf) {
    CurveTimeline out(channels);
    // Anything but an array gives a timeline with no keys rather than an error.
    if (!keys.is_array()) return out;
    std::vector<float> times;
    std::vector<Values> values;
    for (const json& key : keys) {
        times.push_back(num(key, "time", 0));
        values.push_back(valuesOf(key));
        if (wrapRotation && values.size() > 1) {
            // Compares with the previous key after its own unwrapping, so turns add up. Keys 170
            // and -170 become 170 and 190, a turn of 20 degrees instead of 340 back. A following
            // 10 is exactly half a turn away and stays 10, since wrapDegrees gives -180.
            float prev = values[values.size() - 2][0];
            values.back()[0] = prev + wrapDegrees(values.back()[0] - prev);
        }
    }
    if (!std::is_sorted(times.begin(), times.end())) throw ReadError{"keys out of time order"};
    // A second pass, because a curve needs the time and value of the next key as well as its own,
    // and the values must be unwrapped by then.
    for (size_t i = 0; i < times.size(); ++i) {
        KeyCurve curve;
        // No segment follows the last key, so its curve stays at the default and anything the file
        // gives there is not read.
        if (i + 1 < times.size())
            curve = readCurve(keys[i], channels, valueScale, times[i], values[i], times[i + 1], values[i + 1]);
        out.addKey(times[i], values[i], curve);
    }
    return out;
}

// "stepped"; a 3.8 number with c2..c4 (normalised); a 3.7 array of four normalised numbers;
// a 4.x array of four absolute numbers per channel.
KeyCurve Reader::readCurve(const json& key, int channels, float valueScale, float t0, const Values& v0,
                           float t1, const Values& v1) {
    KeyCurve c;
    const json& curve = member(key, "curve");
    if (curve.is_null()) return c;
    if (curve.is_string()) {
        // Other names are not an error; they leave the default curve.
        if (curve.get<std::string>() == "stepped") c.kind = CurveKind::Stepped;
        return c;
    }
    std::vector<float> n;
    bool absolute = false;
    if (curve.is_number()) {
        // The number itself is the first of the four, and the rest have defaults: "curve": 0.25
        // alone gives 0.25, 0, 1, 1.
        n = {toFloat(curve), num(key, "c2", 0), num(key, "c3", 1), num(key, "c4", 1)};
    } else if (curve.is_array()) {
        // An entry that is no number becomes 0 instead of being dropped, which would shift those
        // after it into the wrong place.
        for (const json& x : curve) n.push_back(x.is_number() ? toFloat(x) : 0);
        absolute = major_ >= 4;
        // Normalised curves share four numbers among all channels, while absolute ones need four
        // each: a two-axis translate needs 8. Without this check the indexing below could run past
        // the end.
        if (n.size() < size_t(absolute ? 4 * channels : 4)) throw ReadError{"a curve with too few numbers"};
    } else {
        throw ReadError{"a curve that is neither a name nor numbers"};
    }
    c.kind = CurveKind::Bezier;
    for (int ch = 0; ch < channels; ++ch) {
        if (absolute) {
            const float* p = &n[4 * ch];
            // The numbers alternate between time and value, and only values take the scale: at
            // 0.5, a value of 40 becomes 20 to match its scaled keys. The second channel starts at
            // n[4].
            c.bezier[ch] = {p[0], p[1] * valueScale, p[2], p[3] * valueScale};
        } else {
            // No scale is needed here, since the normalised numbers are placed between key values
            // that are already scaled and unwrapped.
            c.bezier[ch] = KeyCurve::fromNormalised(n[0], n[1], n[2], n[3], t0, v0[ch], t1, v1[ch]);
        }
    }
    return c;
}

}  // namespace

SkeletonJson::Result SkeletonJson::parse(const std::string& text, float scale, SkeletonData& out) {
    Result result;
    // Cleared first, so nothing from an earlier parse can mix with this one.
    out = SkeletonData{};
    // The false turns off exceptions for bad syntax; the parser returns a discarded value instead,
    // tested next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    try {
        Reader(scale, result).read(root, out);
        result.ok = true;
    } catch (const ReadError& e) {
        result.error = e.message;
    } catch (const json::exception& e) {
        result.error = e.what();
    }
    // A read that failed partway may have filled some sections. They are dropped, while warnings
    // gathered before the failure stay in the result.
    if (!result.ok) out = SkeletonData{};
    return result;
}

}  // namespace eng

// Reading skeleton JSON (3.7 / 3.8 / 4.x layouts) and atlases (3.x / 4.x) into definitions.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Atlas.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/data/FileUtils.h"

using namespace eng;
using animtest::fixture;

namespace {

// Uses EXPECT because gtest's fatal ASSERT macros need a function that returns void. A failed read
// is recorded under the fixture's name and the text still goes back to the caller.
std::string readFixture(const std::string& name) {
    std::string text;
    EXPECT_TRUE(FileUtils::readText(fixture(name), text)) << name;
    return text;
}

// Fixtures must parse without warnings as well as without an error, so adding something the parser
// skips to a fixture fails the tests that load it through here. At most the first warning is
// printed.
SkeletonData parseFixture(const std::string& name, float scale = 1) {
    SkeletonData data;
    SkeletonJson::Result r = SkeletonJson::parse(readFixture(name), scale, data);
    EXPECT_TRUE(r.ok) << name << ": " << r.error;
    EXPECT_TRUE(r.warnings.empty()) << name << ": " << (r.warnings.empty() ? "" : r.warnings[0]);
    return data;
}

// The parameter is a fixture file name. The test bodies hold one set of expected numbers for both
// files, so the two fixtures must describe the same skeleton: change one and the other has to
// follow.
class BothLayouts : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(BothLayouts, ReadsBonesSlotsSkinAndAnimations) {
    SkeletonData d = parseFixture(GetParam());
    // A fatal check, because the lines below index the bones directly.
    ASSERT_EQ(d.bones.size(), 4u);
    EXPECT_EQ(d.bones[0].parent, -1);
    EXPECT_EQ(d.bones[2].name, "hand");
    // Parents are stored as indices into the bone list, with -1 for the root, so the expected
    // value is looked up by name rather than written as a number.
    EXPECT_EQ(d.bones[2].parent, d.findBone("arm"));
    EXPECT_FLOAT_EQ(d.bones[1].x, 10);
    EXPECT_FLOAT_EQ(d.bones[1].length, 20);
    EXPECT_EQ(d.bones[3].inherit, InheritMode::OnlyTranslation);

    ASSERT_EQ(d.slots.size(), 4u);  // draw order as listed
    EXPECT_EQ(d.slots[0].name, "body");
    EXPECT_EQ(d.slots[1].attachment, "eyeOpen");
    EXPECT_EQ(d.slots[2].bone, d.findBone("hand"));
    EXPECT_EQ(d.slots[3].blend, SpineBlend::Additive);
    EXPECT_TRUE(d.slots[3].attachment.empty());

    const SkinData* skin = d.defaultSkin();
    ASSERT_NE(skin, nullptr);
    // The skin gives an index into the skeleton's attachments, or -1 when there is no match, so
    // the result is checked before it is used as an index.
    int closed = skin->find(d.findSlot("eye"), "eyeClosed");
    ASSERT_GE(closed, 0);
    EXPECT_FLOAT_EQ(d.attachments[closed].width, 12);
    // Here the path equals the attachment's own name. The 3.7 test below covers an attachment
    // whose path differs from its name.
    EXPECT_EQ(d.attachments[closed].path, "eyeClosed");
    int arrow = skin->find(d.findSlot("pointer"), "arrow");
    ASSERT_GE(arrow, 0);
    EXPECT_FLOAT_EQ(d.attachments[arrow].x, 4);
    EXPECT_FLOAT_EQ(d.attachments[arrow].rotation, 90);
    // Lookup goes by slot and name together: eyeClosed was found under the eye slot above, but
    // asking for it under body gives -1.
    EXPECT_EQ(skin->find(d.findSlot("body"), "eyeClosed"), -1);

    for (const char* name : {"turn", "step", "ease", "blink", "wave"}) EXPECT_NE(d.findAnimation(name), nullptr) << name;
    EXPECT_FLOAT_EQ(d.findAnimation("turn")->duration, 1);
    EXPECT_FLOAT_EQ(d.findAnimation("wave")->duration, 0.5f);
}

// Loads the same files at scale 2 and compares with the scale 1 numbers above: the arm's x of 10
// becomes 20 and its length of 20 becomes 40.
TEST_P(BothLayouts, ScaleAppliesToPositionsSizesAndTranslations) {
    SkeletonData d = parseFixture(GetParam(), 2);
    EXPECT_FLOAT_EQ(d.bones[1].x, 20);
    EXPECT_FLOAT_EQ(d.bones[1].length, 40);
    // Slot 0 is body, the first in draw order.
    int square = d.defaultSkin()->find(0, "square");
    EXPECT_FLOAT_EQ(d.attachments[square].width, 32);
    // Takes the first bone timeline of the animation. The property is asserted first because the
    // meaning of the key values depends on it: a translate key holds x and then y.
    const BoneTimeline& move = d.findAnimation("step")->bones[0];
    ASSERT_EQ(move.property, BoneTimeline::Property::Translate);
    // Keys count from zero, so this is the second key. Its 20 and 8 at scale 2 stand for a move of
    // 10 and 4 at scale 1.
    EXPECT_FLOAT_EQ(move.keys.values(1)[0], 20);
    EXPECT_FLOAT_EQ(move.keys.values(1)[1], 8);
    // Rotations are angles: no scale.
    EXPECT_FLOAT_EQ(d.findAnimation("turn")->bones[0].keys.values(1)[0], 90);
}

INSTANTIATE_TEST_SUITE_P(Skeleton, BothLayouts, ::testing::Values("skeleton38.json", "skeleton4.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain the dot of a file name, so they are made
                             // from the position in the value list above. Reordering the files
                             // swaps the names, and a third file would also be called Spine4,
                             // which gtest rejects as a duplicate.
                             return std::string(info.index == 0 ? "Spine38" : "Spine4");
                         });

// In this layout the skins are an object keyed by skin name, not an array of named entries as in
// the 3.8 text of the next test. The empty object for b must still produce an attachment that can
// be found through its own skin.
TEST(SkeletonJson, ReadsSkinsKeyedByNameAs37Writes) {
    const char* text = R"({
        "skeleton": { "spine": "3.7.94" },
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ],
        "skins": { "default": { "s": { "a": { "path": "region-a", "width": 4, "height": 6 } } },
                   "other": { "s": { "b": {} } } }
    })";
    SkeletonData d;
    SkeletonJson::Result r = SkeletonJson::parse(text, 1, d);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(d.skins.size(), 2u);
    int a = d.defaultSkin()->find(0, "a");
    ASSERT_GE(a, 0);
    EXPECT_EQ(d.attachments[a].path, "region-a");
    EXPECT_FLOAT_EQ(d.attachments[a].height, 6);
    EXPECT_NE(d.findSkin("other")->find(0, "b"), -1);
}

// Unsupported parts must not fail the parse. They are left out, and each leaves a warning that
// contains its name, while the supported parts around them load.
TEST(SkeletonJson, SkipsWhatItCannotPlayAndNamesIt) {
    // The attachment r has no type and is read as a region. The key times are staggered on
    // purpose: the rotate key ends at 0.25, deform at 1.5 and the event at 2, so a duration of 2
    // can come only from the skipped event.
    const char* text = R"({
        "skeleton": { "spine": "3.8.99" },
        "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "transform": "noScale" } ],
        "slots": [ { "name": "s", "bone": "root", "attachment": "m" } ],
        "ik": [ { "name": "ik", "bones": [ "b" ], "target": "root" } ],
        "skins": [ { "name": "default", "attachments": { "s": {
            "m": { "type": "mesh", "uvs": [], "vertices": [] }, "r": { "width": 2, "height": 2 } } } } ],
        "animations": { "a": {
            "bones": { "b": { "rotate": [ { "time": 0.25, "angle": 5 } ] } },
            "events": [ { "time": 2, "name": "late" } ],
            "deform": { "default": { "s": { "m": [ { "time": 1.5 } ] } } } } }
    })";
    SkeletonData d;
    SkeletonJson::Result r = SkeletonJson::parse(text, 1, d);
    ASSERT_TRUE(r.ok) << r.error;
    // Searches all warnings for a fragment, so neither their order nor their full wording matters
    // here.
    auto warned = [&](const std::string& what) {
        for (const std::string& w : r.warnings)
            if (w.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(warned("mesh"));
    EXPECT_TRUE(warned("ik"));
    EXPECT_TRUE(warned("events"));
    EXPECT_TRUE(warned("deform"));
    EXPECT_TRUE(warned("noScale"));
    EXPECT_EQ(d.attachments.size(), 1u);  // the region only
    // Keys the runtime skips still count towards the length of the animation.
    EXPECT_FLOAT_EQ(d.findAnimation("a")->duration, 2);
}

// A failed parse has three duties: return not ok, give an error that mentions the culprit, and
// leave no bones in the output.
TEST(SkeletonJson, RejectsBrokenInput) {
    struct Case {
        const char* what;
        const char* text;
        // A fragment that the error text must contain, not the whole message.
        const char* error;
    };
    // Notes on the less obvious rows: a 4.x translate curve needs four numbers for x and four for
    // y, so four in total is too short. 1e39 and -1e300 are valid JSON numbers and fit a double,
    // but a float ends near 3.4e38.
    const Case cases[] = {
        {"not JSON", "{ \"bones\": [ ", "JSON"},
        {"no bones", "{ \"slots\": [] }", "bones"},
        {"unknown parent", R"({ "bones": [ { "name": "a", "parent": "nobody" } ] })", "nobody"},
        {"slot on unknown bone", R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "x" } ] })",
         "unknown bone"},
        {"bad colour", R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "color": "ffzz" } ] })",
         "colour"},
        {"keys out of order",
         R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "root": { "rotate": [
             { "time": 1, "angle": 0 }, { "time": 0.5, "angle": 1 } ] } } } } })",
         "order"},
        {"animation of unknown bone",
         R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "tail": { "rotate": [] } } } } })", "tail"},
        {"short 4.x curve",
         R"({ "skeleton": { "spine": "4.0.64" }, "bones": [ { "name": "root" } ], "animations": { "a": { "bones": {
             "root": { "translate": [ { "curve": [ 0.1, 0, 0.9, 1 ] }, { "time": 1, "x": 1 } ] } } } } })",
         "curve"},
        {"bone number beyond a float", R"({ "bones": [ { "name": "root", "x": 1e39 } ] })", "out of range"},
        {"key time beyond a float",
         R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "root": { "rotate": [
             { "time": -1e300, "angle": 0 } ] } } } } })",
         "out of range"},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so bones found after the parse can come only from that
        // parse.
        SkeletonData d;
        SkeletonJson::Result r = SkeletonJson::parse(c.text, 1, d);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
        // Several cases, such as the bad colour, list a valid root bone before the error, so this
        // shows that a partly read skeleton is not handed out.
        EXPECT_TRUE(d.bones.empty()) << c.what;
    }
}

// The 3.x and 4.x fixture atlases describe the same page: whitespace offsets and a turned region.
TEST(Atlas, ReadsBothLayoutsAlike) {
    for (const char* file : {"skeleton38.atlas", "skeleton4.atlas"}) {
        SCOPED_TRACE(file);
        Atlas atlas;
        std::string error;
        // A fatal failure ends the whole test, so the second file is not tried if the first does
        // not parse.
        ASSERT_TRUE(Atlas::parse(readFixture(file), atlas, error)) << error;
        ASSERT_EQ(atlas.pages().size(), 1u);
        EXPECT_EQ(atlas.pages()[0].name, "skeleton.png");
        EXPECT_EQ(atlas.pages()[0].width, 32);
        EXPECT_EQ(atlas.regions().size(), 4u);

        const AtlasRegion* open = atlas.findRegion("eyeOpen");
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->x, 16);
        EXPECT_EQ(open->width, 8);
        EXPECT_EQ(open->originalWidth, 8);  // no orig: the packed size
        EXPECT_EQ(open->degrees, 0);

        const AtlasRegion* closed = atlas.findRegion("eyeClosed");
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(closed->x, 24);
        // The region was trimmed before packing: with 4 empty pixels on the left and 8 packed
        // ones, the original width is 12.
        EXPECT_EQ(closed->offsetX, 4);
        EXPECT_EQ(closed->offsetY, 0);
        EXPECT_EQ(closed->originalWidth, 12);
        EXPECT_EQ(closed->originalHeight, 12);

        const AtlasRegion* arrow = atlas.findRegion("arrow");
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->y, 8);
        // Width and height are those of the upright region, 8 by 4, although it lies turned by 90
        // degrees in the page and covers 4 by 8 there.
        EXPECT_EQ(arrow->width, 8);
        EXPECT_EQ(arrow->height, 4);
        EXPECT_EQ(arrow->degrees, 90);
        EXPECT_EQ(atlas.findRegion("nothing"), nullptr);
    }
}

TEST(Atlas, SeparatesPagesAtBlankLinesAndRejectsBadValues) {
    Atlas atlas;
    std::string error;
    // The text mixes both layouts: region one uses bounds, region two uses xy and size. A size
    // line belongs to whatever was named last, so 8,8 is the size of page a.png and 3,4 that of
    // region two. Page b.png has no size line and is still accepted.
    ASSERT_TRUE(Atlas::parse("a.png\nsize: 8,8\none\nbounds: 0,0,4,4\n\nb.png\ntwo\nxy: 1, 2\nsize: 3, 4\n", atlas, error));
    ASSERT_EQ(atlas.pages().size(), 2u);
    EXPECT_EQ(atlas.findRegion("one")->page, 0);
    EXPECT_EQ(atlas.findRegion("two")->page, 1);
    // Without an orig line the original size falls back to the packed one, here 3 by 4.
    EXPECT_EQ(atlas.findRegion("two")->originalHeight, 4);

    // A value that is not a number fails the whole parse and the error names the key. Numbers that
    // are readable but do not fit cost just their region, as the next test shows.
    EXPECT_FALSE(Atlas::parse("a.png\nr\nbounds: 1, x\n", atlas, error));
    EXPECT_NE(error.find("bounds"), std::string::npos);
    // Empty text is an error, and so is a key line that comes before any page name.
    EXPECT_FALSE(Atlas::parse("", atlas, error));
    EXPECT_FALSE(Atlas::parse("size: 4,4\n", atlas, error));
}

// A region whose numbers do not fit (too large for a page, overflowing, or outside the page) is
// left out with a reason; the rest of the atlas reads as usual.
TEST(Atlas, SkipsRegionsWithNumbersThatDoNotFit) {
    // Against a 1024 page: the first bounds fit across (456 + 56 = 512), but 2147483647 + 132
    // overflows a 32-bit int. The 20-digit width exceeds 64 bits. In the fourth, 1020 + 8 = 1028
    // passes the right edge. The last would fit upright (1020 + 4 = 1024), but turned it is 8 tall
    // and ends at 1028.
    const char* bad[] = {"bounds: 456,2147483647,56,132", "bounds: 0,0,99999999999999999999,4",
                         "xy: 0, 0\nsize: 4, 4\norig: 4, 40000000", "bounds: 1020,0,8,8",
                         "bounds: 0,1020,8,4\nrotate: 90"};
    for (const char* lines : bad) {
        // The bad region sits between two good ones to show that reading resumes after it. ok1 has
        // an original size of 6 and ok2 has no offsets, so ok2 must report its packed 2 and
        // inherit nothing from the regions before it.
        std::string text = std::string("p.png\nsize: 1024,1024\nok1\nbounds: 0,0,4,4\noffsets: 1,1,6,6\nbad\n") +
                           lines + "\nok2\nbounds: 8,8,2,2\n";
        Atlas atlas;
        std::string error;
        ASSERT_TRUE(Atlas::parse(text, atlas, error)) << lines << ": " << error;
        EXPECT_EQ(atlas.findRegion("bad"), nullptr) << lines;
        // Tells a region that was dropped from one the atlas did not mention, since the lookup
        // gives null for both.
        EXPECT_TRUE(atlas.wasSkipped("bad")) << lines;
        ASSERT_EQ(atlas.problems().size(), 1u) << lines;
        EXPECT_NE(atlas.problems()[0].find("\"bad\""), std::string::npos) << atlas.problems()[0];
        ASSERT_NE(atlas.findRegion("ok1"), nullptr) << lines;
        EXPECT_EQ(atlas.findRegion("ok1")->originalWidth, 6) << lines;
        ASSERT_NE(atlas.findRegion("ok2"), nullptr) << lines;
        EXPECT_EQ(atlas.findRegion("ok2")->originalWidth, 2) << lines;
    }
}

// Reading Particle Designer property lists into ParticleDef.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/ParticleDef.h"
#include "engine/data/Base64.h"
#include "engine/data/PropertyList.h"
#include "engine/render/ImageCodec.h"

using namespace eng;

namespace {

// Parses a map the test expects to be accepted. A rejected map adds a failure carrying the
// parser's message but does not stop the test, so the caller's own checks still run on whatever
// was filled in.
ParticleDef read(const ValueMap& m) {
    ParticleDef d;
    std::string error;
    EXPECT_TRUE(ParticleDef::fromValueMap(m, d, error)) << error;
    return d;
}

}  // namespace

TEST(ParticleDef, ReadsRealAndIntegerKeysFromAPropertyList) {
    animtest::LogWatch log;
    Value plist = loadPlistFile(animtest::fixture("burst.plist"));
    // Stops here if the fixture did not load as a map, because the rest of the test reads it
    // through asMap().
    ASSERT_EQ(plist.type(), Value::Type::Map);
    ParticleDef d = read(plist.asMap());
    EXPECT_EQ(d.emitter, ParticleDef::Emitter::Gravity);
    EXPECT_EQ(d.maxParticles, 8);              // <integer>
    EXPECT_FLOAT_EQ(d.lifespan, 2);            // <real>2.0
    EXPECT_FLOAT_EQ(d.duration, -1);
    EXPECT_FLOAT_EQ(d.angle, 90);              // <integer> where a real is usual
    EXPECT_FLOAT_EQ(d.sourceX, 120.5f);
    EXPECT_FLOAT_EQ(d.sourceY, 64);
    EXPECT_FLOAT_EQ(d.finishSize, -1);
    EXPECT_FLOAT_EQ(d.startColor.a, 1);
    EXPECT_EQ(d.blend.src, BlendFactor::SrcAlpha);
    EXPECT_EQ(d.blend.dst, BlendFactor::One);
    EXPECT_EQ(d.textureFileName, "spark.png");
    EXPECT_TRUE(d.textureImageData.empty());
    // The rate is maxParticles over lifespan: 8 / 2 s = 4 per second.
    EXPECT_FLOAT_EQ(d.emissionRate(), 4);
    // Keys the file leaves out read 0.
    EXPECT_FLOAT_EQ(d.gravityY, 0);
    EXPECT_FLOAT_EQ(d.speedVariance, 0);
    EXPECT_FLOAT_EQ(d.rotationEnd, 0);
    EXPECT_FLOAT_EQ(d.finishColorVariance.g, 0);
    // The watch was made before the file was loaded, so this covers loading and parsing, including
    // the keys that are absent.
    EXPECT_EQ(log.count(), 0u);
}

TEST(ParticleDef, NumbersReadAlikeWhateverTheirTypeAndMissingOnesAreZero) {
    // Both maps hold the same settings and must give the same definition. The second uses
    // integers, and since 0.5 has no integer form its lifespan comes as a string.
    ValueMap asReals{{"emitterType", 1.0},          {"maxParticles", 50.0},  {"particleLifespan", 0.5},
                     {"maxRadius", 120.0},          {"minRadius", 10.0},     {"rotatePerSecond", -45.0},
                     {"rotatePerSecondVariance", 5.0}, {"blendFuncSource", 1.0}, {"blendFuncDestination", 771.0}};
    ValueMap asInts{{"emitterType", 1},            {"maxParticles", 50},   {"particleLifespan", Value("0.5")},
                    {"maxRadius", 120},            {"minRadius", 10},      {"rotatePerSecond", -45},
                    {"rotatePerSecondVariance", 5}, {"blendFuncSource", 1}, {"blendFuncDestination", 771}};
    for (const ValueMap* m : {&asReals, &asInts}) {
        ParticleDef d = read(*m);
        EXPECT_EQ(d.emitter, ParticleDef::Emitter::Radial);
        EXPECT_EQ(d.maxParticles, 50);
        // 50 particles over a life of 0.5 s make 100 per second.
        EXPECT_FLOAT_EQ(d.emissionRate(), 100);
        EXPECT_FLOAT_EQ(d.maxRadius, 120);
        EXPECT_FLOAT_EQ(d.minRadius, 10);
        EXPECT_FLOAT_EQ(d.rotatePerSecond, -45);
        EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 5);
        EXPECT_EQ(d.blend, BlendFunc::normal());
    }

    // An empty map is accepted, not an error. Absent blend factors read 0, which is itself a valid
    // factor (Zero).
    ParticleDef empty = read({});
    EXPECT_EQ(empty.maxParticles, 0);
    EXPECT_FLOAT_EQ(empty.duration, 0);
    EXPECT_FLOAT_EQ(empty.emissionRate(), 0);  // a lifespan of 0 emits nothing rather than dividing by it
    EXPECT_EQ(empty.blend.src, BlendFactor::Zero);
    EXPECT_EQ(empty.blend.dst, BlendFactor::Zero);
    EXPECT_TRUE(empty.textureFileName.empty());
}

TEST(ParticleDef, RejectsValuesThatCannotRun) {
    struct Case {
        ValueMap map;
        const char* says;
    };
    // Each row pairs a map with a word its error must contain. The blend rows spoil the
    // destination once and the source once, and the bytes of the last row are taken for compressed
    // data but do not unpack.
    const Case cases[] = {
        {{{"emitterType", 2}}, "emitterType"},
        {{{"blendFuncSource", 770}, {"blendFuncDestination", 5}}, "blend"},
        {{{"blendFuncSource", 777}, {"blendFuncDestination", 1}}, "blend"},
        {{{"textureImageData", Base64::encode({0x1F, 0x8B, 0x08, 0x00, 0x01, 0x02})}}, "inflate"},
    };
    for (const Case& c : cases) {
        ParticleDef d;
        std::string error;
        EXPECT_FALSE(ParticleDef::fromValueMap(c.map, d, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Counts from files are capped, so a file cannot make the game reserve gigabytes; NaN and
// absurd magnitudes make the file unusable rather than reaching the emitter's arithmetic.
TEST(ParticleDef, CapsTheCountAndRejectsNanAndHugeNumbers) {
    // All three lie above the cap. 1e15 does not fit a 32-bit int either, so the cap has to apply
    // before the number is narrowed.
    for (double asked : {2e9, 1e8, 1e15}) {
        ParticleDef d = read({{"maxParticles", asked}, {"particleLifespan", 1.0}});
        EXPECT_EQ(d.maxParticles, ParticleDef::kMaxParticles) << asked;
        // The uncapped figure is kept beside the capped one. The cast is exact, since whole
        // numbers of this size fit a double without rounding.
        EXPECT_EQ(d.requestedParticles, (long long)asked) << asked;
    }
    // A count under the cap passes unchanged, and a negative one becomes 0 instead of failing the
    // read.
    EXPECT_EQ(read({{"maxParticles", 250}}).maxParticles, 250);
    EXPECT_EQ(read({{"maxParticles", -5}}).maxParticles, 0);

    // Every map holds a single key, so m.begin()->first below is the offending key, which the
    // error has to name. Converting NaN or a value like 1e300 to an integer type is undefined in
    // C++, so the check must come before any cast.
    const ValueMap bad[] = {{{"maxParticles", NAN}},          {{"speed", 1e30}},
                            {{"particleLifespan", INFINITY}}, {{"emitterType", 1e300}},
                            {{"blendFuncSource", -1e40}},     {{"startColorRed", NAN}}};
    for (const ValueMap& m : bad) {
        ParticleDef d;
        std::string error;
        EXPECT_FALSE(ParticleDef::fromValueMap(m, d, error)) << m.begin()->first;
        EXPECT_NE(error.find(m.begin()->first), std::string::npos) << error;
    }
}

TEST(ParticleDef, EmbeddedTextureIsInflatedWhenGzipped) {
    Value plist = loadPlistFile(animtest::fixture("embedded.plist"));
    ParticleDef d = read(plist.asMap());
    // Guards the indexing below, which would read past the end of an empty buffer.
    ASSERT_GE(d.textureImageData.size(), 8u);
    EXPECT_EQ(d.textureImageData[0], 0x89);  // the PNG inside, not the gzip wrapper
    EXPECT_EQ(d.textureImageData[1], 'P');
    Image image;
    ASSERT_TRUE(decodeImage(d.textureImageData, image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.at(1, 1), packRGBA(0, 255, 0, 255));

    // Data that is not gzipped is the image file itself.
    ParticleDef plain = read({{"textureImageData", Base64::encode(d.textureImageData)}});
    // The bytes were already inflated by the first read, so encoding them again gives an
    // uncompressed image that must come back unchanged.
    EXPECT_EQ(plain.textureImageData, d.textureImageData);
}

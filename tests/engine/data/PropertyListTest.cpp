/*
 * Checks reading and writing of XML property lists as trees of Value. Fixed documents cover the
 * element types, lenient number text and the error reasons; the writer is checked by parsing its
 * output again and, where Python is installed, by exchanging files with plistlib. The file-loading
 * test goes through the FileUtils search path, which is shared state and is reset afterwards. Log
 * lines count as results too, so the fixture clears them before each test.
 */
#include "engine/data/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

// Shared by the parsing and the file-loading tests, whose expected values depend on this text,
// including the blank after "click on" and the line break inside the data element.
const char* kEveryType = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>name</key>
	<string>click on </string>
	<key>escaped</key>
	<string>a &lt;b&gt; &amp; &#233; “We First Met…”</string>
	<key>empty</key>
	<string/>
	<key>count</key>
	<integer>-42</integer>
	<key>ratio</key>
	<real>0.25</real>
	<key>on</key>
	<true/>
	<key>off</key>
	<false/>
	<key>blob</key>
	<data>
	SGVs
	bG8=
	</data>
	<key>when</key>
	<date>2024-02-29T13:45:30Z</date>
	<key>nested</key>
	<dict>
		<key>list</key>
		<array>
			<integer>1</integer>
			<array><string>deep</string></array>
			<dict><key>k</key><real>1e3</real></dict>
		</array>
		<key>none</key>
		<array/>
	</dict>
</dict>
</plist>
)";

class PropertyList : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::clearLogLines();
    }
    // Looks for part of a message in any line, so a test need not know the whole text or its
    // position.
    bool logged(const std::string& part) const {
        for (const auto& l : eng::logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    TempDir dir_;
};

TEST_F(PropertyList, ParsesEveryTypeNested) {
    Value v;
    std::string error;
    ASSERT_TRUE(eng::parsePlist(kEveryType, v, &error)) << error;
    ASSERT_EQ(v.type(), Value::Type::Map);
    EXPECT_EQ(v["name"].asString(), "click on ") << "blanks inside a string are kept";
    // Named and numeric entities are decoded, &#233; becoming the UTF-8 bytes C3 A9, while the
    // typographic quotes and the ellipsis pass through as UTF-8.
    EXPECT_EQ(v["escaped"].asString(), "a <b> & \xC3\xA9 \xE2\x80\x9CWe First Met\xE2\x80\xA6\xE2\x80\x9D");
    // An empty <string/> must stay a string and not turn into null.
    EXPECT_EQ(v["empty"].type(), Value::Type::String);
    EXPECT_EQ(v["empty"].asString(), "");
    EXPECT_EQ(v["count"].type(), Value::Type::Int);
    EXPECT_EQ(v["count"].asInt(), -42);
    EXPECT_EQ(v["ratio"].type(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(v["ratio"].asDouble(), 0.25);
    EXPECT_EQ(v["on"], Value(true));
    EXPECT_EQ(v["off"], Value(false));
    ASSERT_EQ(v["blob"].type(), Value::Type::Data);
    // The line break and tabs between the two base64 pieces are ignored: "SGVs" gives "Hel" and
    // "bG8=" gives "lo".
    EXPECT_EQ(std::string(v["blob"].asData().begin(), v["blob"].asData().end()), "Hello");
    ASSERT_EQ(v["when"].type(), Value::Type::Date);
    // A date reads as seconds since 1970 in UTC: midnight of that day is 1709164800, and 13:45:30
    // adds 49530.
    EXPECT_DOUBLE_EQ(v["when"].asDouble(), 1709214330.0);
    EXPECT_EQ(v["when"].asString(), "2024-02-29T13:45:30Z");
    const Value& list = v["nested"]["list"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1][0].asString(), "deep");
    EXPECT_DOUBLE_EQ(list[2]["k"].asDouble(), 1000.0);
    // The type is checked as well as the size, so that an empty array is told apart from a missing
    // value.
    EXPECT_EQ(v["nested"]["none"].type(), Value::Type::Array);
    EXPECT_EQ(v["nested"]["none"].size(), 0u);
}

TEST_F(PropertyList, NumbersReadAlikeWhateverTheirElement) {
    // Config files may hold counts as strings; particle files mix <real> and <integer>.
    Value v;
    ASSERT_TRUE(eng::parsePlist(R"(<plist><dict>
        <key>asString</key><string>12</string>
        <key>asDecimalString</key><string>12.7</string>
        <key>asReal</key><real>12.0</real>
        <key>asInteger</key><integer>12</integer>
        <key>flagString</key><string>0</string>
        <key>maxParticles</key><integer>250</integer>
        <key>speed</key><real>87.5</real>
    </dict></plist>)", v));
    for (const char* key : {"asString", "asDecimalString", "asReal", "asInteger"}) {
        SCOPED_TRACE(key);
        // Conversion to int drops the fraction, so "12.7" gives 12 and not 13.
        EXPECT_EQ(v[key].asInt(), 12);
    }
    EXPECT_DOUBLE_EQ(v["asDecimalString"].asDouble(), 12.7);
    // The text "0" counts as false although the string is not empty.
    EXPECT_FALSE(v["flagString"].asBool());
    EXPECT_FLOAT_EQ(v["maxParticles"].asFloat(), 250.0f);
    EXPECT_FLOAT_EQ(v["speed"].asFloat(), 87.5f);
    // A key that is not there reads as null, and null reads as zero, so callers get a usable
    // default without testing first.
    EXPECT_TRUE(v["absent"].isNull());
    EXPECT_EQ(v["absent"].asFloat(), 0.0f);
}

TEST_F(PropertyList, LooseNumberTextIsReadByItsLeadingNumberAndLogged) {
    Value v;
    // Unclean number text does not fail the document: "7 px" yields its leading 7, and "x", which
    // has no leading number, yields 0.
    ASSERT_TRUE(eng::parsePlist("<plist><array><integer>7 px</integer><real>x</real></array></plist>", v));
    EXPECT_EQ(v[0].asInt(), 7);
    EXPECT_EQ(v[1].asDouble(), 0.0);
    EXPECT_TRUE(logged("\"7 px\" is not a clean number"));
}

TEST_F(PropertyList, BrokenDocumentsFailWithAReason) {
    // Each reason is only a part of the expected message. The first two inputs are not well-formed
    // XML; the others are, but break the rules of a plist.
    const struct {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"<plist><dict><key>a</key><string>x</dict></plist>", "XML"},
        {"", "XML"},
        {"<plist><dict><key>a</key></dict></plist>", "has no value"},
        {"<plist><dict><string>a</string><true/></dict></plist>", "where a <key> belongs"},
        {"<plist><array><float>1</float></array></plist>", "unknown element <float>"},
        {"<plist></plist>", "empty <plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // A non-null start value makes the isNull check below prove that failure clears the
        // output.
        Value v(5);
        std::string error;
        EXPECT_FALSE(eng::parsePlist(c.xml, v, &error));
        EXPECT_TRUE(v.isNull());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(PropertyList, LoadFileResolvesNamesAndLogsBrokenOrMissingFilesOnce) {
    TempDir::write(dir_.file("Good.plist"), kEveryType);
    // The dict is closed but the plist element is not, so the file exists and can be read but
    // fails to parse.
    TempDir::write(dir_.file("Broken.plist"), "<plist><dict><key>a</key><integer>1</dict>");
    eng::FileUtils::instance().setSearchPaths({dir_.path()});

    // A bare name is found through the search path; the next line passes a full path, which must
    // work as well.
    EXPECT_EQ(eng::loadPlistFile("Good.plist")["count"].asInt(), -42);
    EXPECT_EQ(eng::loadPlistFile(dir_.file("Good.plist"))["count"].asInt(), -42);
    EXPECT_TRUE(eng::logLines().empty());

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(eng::loadPlistFile("Broken.plist").isNull());
        EXPECT_TRUE(eng::loadPlistFile("Nowhere.plist").isNull());
    }
    // Six failed loads leave two lines, one for the broken file and one for the missing one.
    ASSERT_EQ(eng::logLines().size(), 2u) << "one line per fault, however often the file is asked for";
    EXPECT_TRUE(logged("broken file " + dir_.file("Broken.plist")));
    EXPECT_TRUE(logged("file not found: Nowhere.plist"));
    // The directory disappears with the fixture, so the shared search path must not keep pointing
    // at it.
    eng::FileUtils::instance().setSearchPaths({});
}

TEST_F(PropertyList, WrittenTreesReadBackEqual) {
    // These values are easily damaged on the way: an XML parser turns a raw CR LF into LF, so the
    // CR has to be written escaped; the integer is beyond what a double holds exactly; and 5e-324
    // is the smallest positive double, which too few digits or a flush to zero would lose.
    Value tree(ValueMap{
        {"text", Value("a <b> & c\r\nline\ttab “quote” ")},
        {"int", Value(int64_t(-9007199254740993LL))},
        {"real", Value(0.1)},
        {"tiny", Value(5e-324)},
        {"on", Value(true)},
        {"bytes", Value::data({0, 1, 2, 250, 255})},
        {"when", Value::date(951782400, "2000-02-29T00:00:00Z")},
        {"list", Value(ValueVector{Value(ValueMap{}), Value(ValueVector{}), Value("x")})},
        {"nested", Value(ValueMap{{"deeper", Value(ValueMap{{"k", Value(3)}})}})},
    });
    Value back;
    std::string error;
    ASSERT_TRUE(eng::parsePlist(eng::writePlist(tree), back, &error)) << error;
    EXPECT_EQ(back, tree);
    EXPECT_EQ(back["when"].asString(), "2000-02-29T00:00:00Z");
}

TEST_F(PropertyList, WriterKeepsTheFileValidWhateverTheValues) {
    // XML 1.0 cannot hold the character \x01 and a plist has no null element, so the writer has to
    // leave something out for both.
    Value tree(ValueMap{{"ctl", Value(std::string("a\x01" "b"))},
                        {"gone", Value()},
                        {"inf", Value(std::numeric_limits<double>::infinity())}});
    Value back;
    ASSERT_TRUE(eng::parsePlist(eng::writePlist(tree), back));
    // Only the control character is dropped, and the text around it stays.
    EXPECT_EQ(back["ctl"].asString(), "ab");
    // The key goes together with its null value; a key alone would make the parser fail with "has
    // no value".
    EXPECT_FALSE(back.has("gone"));
    EXPECT_EQ(back["inf"].asDouble(), std::numeric_limits<double>::infinity());
    // Whatever the writer leaves out is logged, so the loss does not go unnoticed.
    EXPECT_TRUE(logged("control character"));
    EXPECT_TRUE(logged("null value"));
}

// Interoperability with a real plist implementation, in both directions.
TEST_F(PropertyList, AgreesWithPythonPlistlib) {
    // A non-zero status means python3 or its plistlib cannot be used, and the test is skipped
    // rather than failed.
    if (std::system("python3 -c 'import plistlib' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
    std::string theirs = dir_.file("theirs.plist"), ours = dir_.file("ours.plist");
    std::string script = dir_.file("peer.py");
    // The script writes its own data to the first path and then loads the second, which this test
    // must have written before. A failed Python assert ends the script with a non-zero status, and
    // that is how a mismatch gets back here.
    TempDir::write(script, R"(import plistlib, sys, datetime
data = {"Name": ["en", "de", "zh \u4e2d"], "count": 250, "speed": 87.5, "on": True,
        "blob": b"\x00\x01\xff", "when": datetime.datetime(2021, 6, 1, 8, 30, 0),
        "nested": {"PositionX": 512, "empty": []}}
with open(sys.argv[1], "wb") as f:
    plistlib.dump(data, f)
with open(sys.argv[2], "rb") as f:
    back = plistlib.load(f)
assert back["count"] == 250 and back["speed"] == 87.5 and back["on"] is True, back
assert back["blob"] == b"\x00\x01\xff" and back["nested"]["Name"] == ["x", "y"], back
assert back["when"] == datetime.datetime(2021, 6, 1, 8, 30, 0), back
)");
    // The number 1622536200 is 2021-06-01 08:30:00 UTC, the same moment the script compares with.
    Value mine(ValueMap{{"count", Value(250)}, {"speed", Value(87.5)}, {"on", Value(true)},
                        {"blob", Value::data({0, 1, 255})},
                        {"when", Value::date(1622536200, "")},
                        {"nested", Value(ValueMap{{"Name", Value(ValueVector{Value("x"), Value("y")})}})}});
    TempDir::write(ours, eng::writePlist(mine));
    ASSERT_EQ(std::system(("python3 " + script + " " + theirs + " " + ours).c_str()), 0)
        << "python could not read our plist";

    Value v = eng::loadPlistFile(theirs);
    EXPECT_EQ(v["Name"][2].asString(), "zh \xE4\xB8\xAD");
    EXPECT_EQ(v["count"].asInt(), 250);
    EXPECT_DOUBLE_EQ(v["speed"].asDouble(), 87.5);
    EXPECT_TRUE(v["on"].asBool());
    EXPECT_EQ(v["blob"].asData(), (std::vector<uint8_t>{0, 1, 255}));
    EXPECT_DOUBLE_EQ(v["when"].asDouble(), 1622536200.0);
    EXPECT_EQ(v["nested"]["PositionX"].asInt(), 512);
    EXPECT_EQ(v["nested"]["empty"].type(), Value::Type::Array);
}

}  // namespace

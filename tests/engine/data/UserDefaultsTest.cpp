/*
 * Checks the key-value store against real plist files in a temporary folder: how kinds survive a
 * save, how reads convert or fall back to defaults, when changes reach the disk, and what happens
 * with damaged, foreign or unwritable files. The usual path is open, set, flush, reset and open
 * again, so that the later reads are answered by the file and not by memory. The store is a
 * process-wide singleton, so the fixture resets it around each test. Several tests bypass it and
 * read or write the file directly, to pin what is on disk.
 */
#include "engine/data/UserDefaults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

using eng::UserDefaults;
using eng::Value;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    // Drops what an earlier test left in the store and the log before choosing a path; opening is
    // left to the tests, since some must prepare the file first.
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::clearLogLines();
        store().reset();
        path_ = dir_.file("UserDefault.plist");
    }
    void TearDown() override { store().reset(); }
    static UserDefaults& store() { return UserDefaults::instance(); }
    // Looks for the text anywhere in a line among those kept since the last clear, so a test that
    // repeats a scenario clears the log first.
    bool logged(const std::string& part) const {
        for (const auto& l : eng::logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Fills the store with values that are easy to damage: a false, the lowest int, a float and a
    // double that look alike, and a string with markup characters, non-ASCII quotes and a trailing
    // space.
    void setOneOfEach() {
        store().setBoolForKey("Ad_Gravity_Bottom", true);
        store().setBoolForKey("off", false);
        store().setIntegerForKey("LevelNo", 3);
        // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
        // would have a wider type.
        store().setIntegerForKey("negative", -2147483647 - 1);
        store().setFloatForKey("Scale_Ratio", 0.1f);
        store().setDoubleForKey("precise", 0.1);
        store().setStringForKey("name", "Tiara <&> “dash” ");
    }

    TempDir dir_;
    std::string path_;
};

// Something that is not a file where the store belongs is neither read (a FIFO would hold the
// launch for ever) nor replaced: the store starts empty, says so, and a flush writes nothing.
TEST_F(UserDefaultsTest, AStoreThatIsNotARegularFileIsRefusedAtOnce) {
    // The first word selects what to create and names the trace; the second is the wording
    // expected in the log.
    const std::pair<std::string, std::string> cases[] = {{"fifo", "a FIFO"}, {"directory", "a directory"}};
    for (const auto& [what, shown] : cases) {
        SCOPED_TRACE(what);
        eng::clearLogLines();
        std::filesystem::remove_all(path_);
        if (what == "fifo") ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
        else std::filesystem::create_directory(path_);
        store().open(path_);
        EXPECT_TRUE(logged(path_ + " is not a regular file (" + shown + "); the store starts empty and nothing will be saved"));
        EXPECT_TRUE(store().isReadOnly());
        // Gives the flush something to save, so its false is a refusal and not the result of
        // having no changes.
        store().setIntegerForKey("LevelNo", 2);
        EXPECT_FALSE(store().flush());
        store().reset();
        struct stat st {};
        ASSERT_EQ(::stat(path_.c_str(), &st), 0);
        // A save that renamed a new file over the path would leave a regular file here, so the
        // type alone shows that nothing was replaced.
        EXPECT_EQ(what == "fifo" ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode), true) << "left as it was";
    }
    std::filesystem::remove_all(path_);
}

TEST_F(UserDefaultsTest, EveryTypeSurvivesAReopenWithItsKind) {
    store().open(path_);
    setOneOfEach();
    ASSERT_TRUE(store().flush());
    store().reset();

    store().open(path_);
    EXPECT_TRUE(store().getBoolForKey("Ad_Gravity_Bottom"));
    // The default is the opposite of the stored value, so false can come only from the key itself.
    EXPECT_FALSE(store().getBoolForKey("off", true));
    EXPECT_EQ(store().getIntegerForKey("LevelNo"), 3);
    EXPECT_EQ(store().getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_EQ(store().getFloatForKey("Scale_Ratio"), 0.1f) << "a float comes back bit for bit";
    EXPECT_EQ(store().getDoubleForKey("precise"), 0.1) << "a double is not squeezed through a float";
    EXPECT_EQ(store().getStringForKey("name"), "Tiara <&> “dash” ");

    const std::pair<const char*, const char*> kinds[] = {
        {"Ad_Gravity_Bottom", "bool"}, {"LevelNo", "int"}, {"Scale_Ratio", "float"},
        {"precise", "double"}, {"name", "string"}};
    for (const auto& [key, kind] : kinds) {
        // Fatal because the next line dereferences the pointer, and kindForKey returns null for an
        // absent key.
        ASSERT_NE(store().kindForKey(key), nullptr) << key;
        EXPECT_STREQ(UserDefaults::kindName(*store().kindForKey(key)), kind) << key;
    }
}

// Opens a path where no file exists, which is a normal first launch: reads give zero, false or
// empty unless the caller passes a default.
TEST_F(UserDefaultsTest, AbsentKeysReadTheirDefaults) {
    store().open(path_);
    EXPECT_FALSE(store().has("MyMultiLanguageID"));
    EXPECT_FALSE(store().getBoolForKey("IsLocalAppLanguage"));
    EXPECT_EQ(store().getIntegerForKey("LevelNo"), 0);
    EXPECT_EQ(store().getFloatForKey("Scale_Ratio"), 0.0f);
    EXPECT_EQ(store().getDoubleForKey("x"), 0.0);
    EXPECT_EQ(store().getStringForKey("x"), "");
    EXPECT_EQ(store().getIntegerForKey("LevelNo", 7), 7);
    EXPECT_TRUE(store().getBoolForKey("x", true));
    EXPECT_EQ(store().kindForKey("x"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path_)) << "reading creates no file";
}

TEST_F(UserDefaultsTest, KeysReadAcrossKindsAndSettersRetype) {
    store().open(path_);
    store().setStringForKey("n", "12");
    EXPECT_EQ(store().getIntegerForKey("n"), 12);
    // Replaces the string kind with float. Reading it as an int then drops the fraction, 2.9 to 2,
    // without rounding to 3.
    store().setFloatForKey("n", 2.9f);
    EXPECT_EQ(store().getIntegerForKey("n"), 2);
    EXPECT_TRUE(store().getBoolForKey("n"));
    store().setIntegerForKey("n", 0);
    EXPECT_STREQ(UserDefaults::kindName(*store().kindForKey("n")), "int");
    // A stored 0 counts as false even though the default is true: defaults are for absent keys,
    // not for falsy values.
    EXPECT_FALSE(store().getBoolForKey("n", true));
}

// A store edited by hand (or by another program) may hold a key of the wrong kind: it still
// reads through the conversions, and the log says so once, naming the key and both kinds.
TEST_F(UserDefaultsTest, AValueOfTheWrongKindIsReadAndLoggedOnce) {
    // Two entries cannot be read as the kind asked for below, while CarLevelNo is a well-formed
    // integer that must cause no complaint.
    TempDir::write(path_, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>Ad_Gravity_Bottom</key><string>yes please</string>
  <key>LevelNo</key><real>nan</real>
  <key>CarLevelNo</key><integer>2</integer>
</dict></plist>
)");
    store().open(path_);
    // Loading alone reports nothing, because a mismatch exists only once a caller asks for a
    // particular kind.
    ASSERT_TRUE(eng::logLines().empty());
    store().getBoolForKey("Ad_Gravity_Bottom");
    // The result is 0 and not the default 1: the key is present, so its value is converted, and
    // NaN converts to 0.
    EXPECT_EQ(store().getIntegerForKey("LevelNo", 1), 0);
    EXPECT_TRUE(logged("\"Ad_Gravity_Bottom\" holds a string value (yes please), read as bool"));
    EXPECT_TRUE(logged("\"LevelNo\" holds a double value (nan), read as int"));
    // Taken after both complaints; the repeated read and the harmless integer reads below must
    // leave the count unchanged.
    size_t lines = eng::logLines().size();
    store().getBoolForKey("Ad_Gravity_Bottom");
    EXPECT_EQ(store().getIntegerForKey("CarLevelNo"), 2);
    EXPECT_FLOAT_EQ(store().getFloatForKey("CarLevelNo"), 2);  // an integer read as a real is fine
    EXPECT_EQ(eng::logLines().size(), lines);
}

TEST_F(UserDefaultsTest, EntriesAreSortedAndTyped) {
    store().open(path_);
    setOneOfEach();
    auto entries = store().entries();
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.push_back(e.first);
    // The order is by character code and not alphabetical: capitals come before small letters, so
    // "Scale_Ratio" precedes "name".
    EXPECT_EQ(keys, (std::vector<std::string>{"Ad_Gravity_Bottom", "LevelNo", "Scale_Ratio", "name",
                                              "negative", "off", "precise"}));
    auto valueOf = [&](const std::string& key) {
        for (const auto& e : entries)
            if (e.first == key) return e.second;
        // An absent key gives a default Value, so the comparisons below fail plainly instead of
        // reading past the entries.
        return Value();
    };
    EXPECT_EQ(valueOf("Ad_Gravity_Bottom"), Value(true));
    EXPECT_EQ(valueOf("LevelNo"), Value(3));
    EXPECT_EQ(valueOf("Scale_Ratio"), Value(0.1f));
    EXPECT_EQ(valueOf("precise"), Value(0.1));
    EXPECT_EQ(valueOf("name").type(), Value::Type::String);
}

// Uses 1.5, which float and double both hold exactly, so the two entries have the same digits and
// only the type attribute tells them apart.
TEST_F(UserDefaultsTest, FileIsAPlainPlistDictWithFloatsMarked) {
    store().open(path_);
    store().setFloatForKey("f", 1.5f);
    store().setDoubleForKey("d", 1.5);
    store().setIntegerForKey("i", 1);
    ASSERT_TRUE(store().flush());
    std::string text = TempDir::read(path_);
    // The newline and tab are part of the match, so this also pins the file's indentation.
    EXPECT_NE(text.find("<key>f</key>\n\t<real type=\"float\">1.5</real>"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>d</key>\n\t<real>1.5</real>"), std::string::npos) << text;
    Value plain;
    ASSERT_TRUE(eng::parsePlist(text, plain)) << "any plist reader reads the store";
    EXPECT_DOUBLE_EQ(plain["f"].asDouble(), 1.5);
    EXPECT_EQ(plain["i"].asInt(), 1);
    // The cross-check runs only where python3 can import plistlib; elsewhere it is skipped and the
    // test rests on the checks above.
    if (std::system("python3 -c 'import plistlib' 2>/dev/null") == 0) {
        // A failed assert makes python3 exit with a non-zero status, which the next check sees;
        // the trailing d prints the dictionary that was read.
        std::string cmd = "python3 -c \"import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb')); "
                          "assert d == {'f': 1.5, 'd': 1.5, 'i': 1}, d\" " + path_;
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
}

// The store has to carry an array it offers no setter for here, and a save must write back the
// whole dictionary, not just the keys that were set.
TEST_F(UserDefaultsTest, ValuesOfOtherPlistTypesAreKeptThroughAFlush) {
    TempDir::write(path_, R"(<plist version="1.0"><dict>
        <key>list</key><array><integer>1</integer><string>two</string></array>
        <key>count</key><string>12</string>
    </dict></plist>)");
    store().open(path_);
    // Reading the string as an int must not retype it: the file is expected to hold the string
    // "12" after the flush.
    EXPECT_EQ(store().getIntegerForKey("count"), 12);
    store().setBoolForKey("new", true);
    ASSERT_TRUE(store().flush());
    Value back = eng::loadPlistFile(path_);
    EXPECT_EQ(back["list"][1].asString(), "two");
    EXPECT_EQ(back["count"], Value("12"));
    EXPECT_EQ(back["new"], Value(true));
}

TEST_F(UserDefaultsTest, SettersWaitForFlushAndCloseFlushes) {
    store().open(path_);
    store().setIntegerForKey("LevelNo", 2);
    EXPECT_FALSE(std::filesystem::exists(path_));
    // Closing does two things checked below: it writes the pending change, and it empties memory,
    // so the key is gone from the store but present in the file.
    store().close();
    EXPECT_FALSE(store().isOpen());
    EXPECT_FALSE(store().has("LevelNo"));
    EXPECT_EQ(eng::loadPlistFile(path_)["LevelNo"].asInt(), 2);
}

TEST_F(UserDefaultsTest, NormalExitLosesNothing) {
    // The exit has to happen in a child, since ending this process would end the test run.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefaults::instance().open(path_);
        UserDefaults::instance().setIntegerForKey("CarLevelNo", 3);
        // std::exit runs exit handlers and static destructors, which _exit would skip. It does not
        // destroy the fixture, so the child leaves the temporary folder to the parent.
        std::exit(0);  // no flush: the store's exit handling must write it
    }
    int status = 0;
    // Waits for the child to finish, so the open below cannot come before its exit-time write.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    store().open(path_);
    EXPECT_EQ(store().getIntegerForKey("CarLevelNo"), 3);
}

TEST_F(UserDefaultsTest, CorruptFilesAreSetAsideAndTheStoreStartsEmpty) {
    const char* corrupt[] = {
        "<plist><dict><key>LevelNo</key><integer>3</integer>",   // cut short
        "",                                                      // empty
        "<plist><array><integer>1</integer></array></plist>",    // not a dict
        "<plist><dict><key>a</key></dict></plist>",              // key without a value
        "\x89PNG\r\n\x1a\n binary junk",
    };
    // Numbers the files set aside: they pile up in the same folder, so the third bad file must
    // become ".corrupt-3" and leave the first two in place.
    int n = 0;
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        ++n;
        eng::clearLogLines();
        TempDir::write(path_, text);
        store().open(path_);
        std::string aside = path_ + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(TempDir::read(aside), text) << "the bad file is kept, byte for byte";
        EXPECT_TRUE(logged(aside));
        // The bad file was moved, not copied, which frees the path for the fresh store.
        EXPECT_FALSE(std::filesystem::exists(path_));
        EXPECT_TRUE(store().entries().empty());

        store().setIntegerForKey("LevelNo", n);
        ASSERT_TRUE(store().flush());
        store().reset();
        store().open(path_);
        EXPECT_EQ(store().getIntegerForKey("LevelNo"), n) << "the fresh store works";
        // Lets go of the store before the next round writes another bad file to the same path.
        store().reset();
    }
}

// Covers two ways a flush can fail: a path whose folder does not exist, and a store that was never
// opened. Both must return false and keep the value readable.
TEST_F(UserDefaultsTest, AFailedWriteIsLoggedAndMemoryKeepsTheChange) {
    store().open(dir_.file("missing-dir/UserDefault.plist"));
    store().setIntegerForKey("LevelNo", 4);
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(logged("cannot save"));
    EXPECT_EQ(store().getIntegerForKey("LevelNo"), 4);

    store().reset();
    store().setIntegerForKey("LevelNo", 5);
    EXPECT_FALSE(store().flush()) << "no store open";
    EXPECT_EQ(store().getIntegerForKey("LevelNo"), 5);
}

TEST_F(UserDefaultsTest, AStaleTempFileFromACutWriteIsIgnored) {
    store().open(path_);
    store().setIntegerForKey("LevelNo", 2);
    ASSERT_TRUE(store().flush());
    store().reset();
    // Plants leftovers under both temporary name forms with a smaller, cut-off plist inside; the
    // value 2 read below must come from the real file.
    for (const char* suffix : {".tmp", ".tmp-a1B2c3"})
        TempDir::write(path_ + suffix, "<plist><dict><key>LevelNo</key><integ");
    // Shares the prefix but not the form of a leftover, so it guards against a clean-up that
    // deletes by prefix alone.
    TempDir::write(path_ + ".tmp-notmine.txt", "kept");
    // This open does the tidying: both leftovers are gone afterwards, with no flush needed.
    store().open(path_);
    EXPECT_EQ(store().getIntegerForKey("LevelNo"), 2);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp-a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(path_ + ".tmp-notmine.txt"));
}

}  // namespace

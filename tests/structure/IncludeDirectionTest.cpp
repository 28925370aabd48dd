// Which part of the program may include which. Every quoted #include of the engine's modules,
// the engine additions, the host bridge and the game is checked against the intended table: a
// module may include itself and what it depends on, directly or through its dependencies, and
// nothing else. In particular nothing under engine/ or engine-additions/ includes the game, and
// the game itself includes nothing of the platform (runners, automation, dump): it reaches the
// platform only through the engine additions and the host bridge.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The modules each module is built on (as CMakeLists.txt links them).
const std::map<std::string, std::set<std::string>> kDependsOn = {
    {"base", {}},
    {"data", {"base"}},
    {"render", {"base", "data"}},
    {"text", {"base", "render"}},
    {"audio", {"base", "data"}},
    {"scene", {"base", "data", "render", "text", "audio"}},  // with engine/actions
    {"anim", {"scene"}},
    {"platform", {"scene", "anim"}},
    {"audio_sdl", {"audio"}},
    {"desktop", {"platform", "audio_sdl"}},
    {"jni", {"platform"}},
    {"additions", {"platform"}},
    {"bridge", {"platform"}},
    {"bridge_jni", {"bridge", "jni"}},
    {"game", {"additions", "bridge"}},
};

// The module a source path (relative to the repository) belongs to; "" outside them all.
std::string moduleOf(const std::string& path) {
    std::vector<std::string> parts;
    for (const auto& p : fs::path(path)) parts.push_back(p.string());
    if (parts.size() < 2) return "";
    if (parts[0] == "engine") {
        const std::string& m = parts[1];
        if (m == "actions") return "scene";
        if (m == "audio" && parts.size() > 3 && parts[2] == "sdl") return "audio_sdl";
        if (m == "platform" && parts.size() > 3 && (parts[2] == "desktop" || parts[2] == "jni")) return parts[2];
        return kDependsOn.count(m) ? m : "";
    }
    if (parts[0] == "engine-additions") return "additions";
    if (parts[0] == "Classes") {
        if (parts.size() > 2 && parts[1] == "bridge") return parts.size() > 3 && parts[2] == "jni" ? "bridge_jni" : "bridge";
        return "game";
    }
    return "";
}

// Modules that a module is built on but must not include itself.
const std::map<std::string, std::set<std::string>> kNotIncludedDirectly = {
    {"game", {"platform", "desktop", "jni"}},
};

std::set<std::string> reachable(const std::string& module) {
    std::set<std::string> out{module};
    std::vector<std::string> todo{module};
    while (!todo.empty()) {
        std::string m = todo.back();
        todo.pop_back();
        auto it = kDependsOn.find(m);
        if (it == kDependsOn.end()) continue;
        for (const std::string& d : it->second)
            if (out.insert(d).second) todo.push_back(d);
    }
    if (auto no = kNotIncludedDirectly.find(module); no != kNotIncludedDirectly.end())
        for (const std::string& m : no->second) out.erase(m);
    return out;
}

// Folders whose headers are included by their bare name (the game's include path).
const char* const kBareNameFolders[] = {"Classes", "Classes/bridge", "Classes/bridge/jni", "engine-additions"};

// Every include that goes the wrong way or names no file of the tree, as "file: #include x".
std::vector<std::string> wrongWayIncludes(const fs::path& root) {
    std::map<std::string, std::string> bare;  // header name -> its path
    for (const char* folder : kBareNameFolders) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root / folder, ec))
            if (e.path().extension() == ".h") bare.emplace(e.path().filename().string(), fs::relative(e.path(), root).string());
    }
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (const char* top : {"engine", "engine-additions", "Classes"}) {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(root / top, ec)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string source = fs::relative(e.path(), root).string();
            const std::string from = moduleOf(source);
            if (from.empty()) continue;
            const std::set<std::string> allowed = reachable(from);
            std::ifstream in(e.path());
            for (std::string line; std::getline(in, line);) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1];
                std::string path;
                if (fs::exists(root / target))
                    path = target;
                else if (fs::exists(e.path().parent_path() / target))
                    path = fs::relative(e.path().parent_path() / target, root).lexically_normal().string();
                else if (bare.count(target))
                    path = bare[target];
                const std::string to = path.empty() ? "" : moduleOf(path);
                if (path.empty())
                    found.push_back(source + ": #include \"" + target + "\" names no file of the tree");
                else if (!to.empty() && !allowed.count(to))
                    found.push_back(source + " (" + from + "): #include \"" + target + "\" (" + to + ")");
            }
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST(IncludeDirection, EveryIncludeOfTheTreeGoesTheIntendedWay) {
    const std::vector<std::string> wrong = wrongWayIncludes(TD_SOURCE_DIR);
    EXPECT_TRUE(wrong.empty()) << joined(wrong);
}

// A small tree with one include of each kind: the checker names the wrong-way ones only.
TEST(IncludeDirection, TheCheckerFindsAWrongWayInclude) {
    const fs::path root = fs::temp_directory_path() / ("td-includes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("Classes/TitleScreen.h", "#pragma once\n#include \"engine/scene/Node.h\"\n");
    write("Classes/TitleScreen.cpp", "#include \"TitleScreen.h\"\n#include \"engine/platform/StateDump.h\"\n");
    write("engine/platform/StateDump.h", "#pragma once\n#include \"engine/scene/Node.h\"\n");
    write("Classes/bridge/Host.h", "#pragma once\n");
    write("engine/scene/Node.h", "#pragma once\n#include \"engine/base/Ref.h\"\n");
    write("engine/base/Ref.h", "#pragma once\n");
    write("engine/base/Ref.cpp", "#include \"engine/base/Ref.h\"\n#include \"TitleScreen.h\"\n");
    write("engine/render/Texture.cpp", "#include \"engine/scene/Node.h\"\n");
    write("engine-additions/Extra.cpp", "#include \"Host.h\"\n#include \"engine/platform/Gone.h\"\n");

    const std::vector<std::string> wrong = wrongWayIncludes(root);
    fs::remove_all(root);
    const std::vector<std::string> expected = {
        "Classes/TitleScreen.cpp (game): #include \"engine/platform/StateDump.h\" (platform)",
        "engine-additions/Extra.cpp (additions): #include \"Host.h\" (bridge)",
        "engine-additions/Extra.cpp: #include \"engine/platform/Gone.h\" names no file of the tree",
        "engine/base/Ref.cpp (base): #include \"TitleScreen.h\" (game)",
        "engine/render/Texture.cpp (render): #include \"engine/scene/Node.h\" (scene)",
    };
    std::vector<std::string> sorted = wrong;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, expected) << joined(wrong);
}

}  // namespace

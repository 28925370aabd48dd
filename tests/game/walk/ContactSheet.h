#pragma once
// Contact sheets of a walk's shots (<NNN>_<step>_<moment>.png): one sheet per step with its
// shots at half size, and one of every shot at a quarter, for a person to look through.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"

namespace walk {

// `img` shrunk by a whole factor, each pixel the mean of its k x k block.
inline eng::Image shrink(const eng::Image& img, int k) {
    eng::Image out(img.width / k, img.height / k);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx) {
                    uint32_t p = img.at(x * k + dx, y * k + dy);
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
                }
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c) v |= (sum[c] / (k * k)) << (8 * c);
            out.row(y)[x] = v;
        }
    return out;
}

// The pictures at 1/k size in rows of `columns`, 4 pixels apart on grey.
inline bool writeSheet(const std::vector<std::string>& files, int k, int columns, const std::string& out) {
    std::vector<eng::Image> cells;
    for (const std::string& f : files) {
        eng::Image img;
        if (eng::loadImageFile(f, img) && !img.empty()) cells.push_back(shrink(img, k));
    }
    if (cells.empty()) return false;
    const int w = cells[0].width, h = cells[0].height, gap = 4;
    const int cols = std::min<int>(columns, int(cells.size())), rows = (int(cells.size()) + cols - 1) / cols;
    eng::Image sheet(cols * (w + gap) + gap, rows * (h + gap) + gap, 0xFF808080u);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int ox = gap + int(i % cols) * (w + gap), oy = gap + int(i / cols) * (h + gap);
        for (int y = 0; y < std::min(h, cells[i].height); ++y)
            std::copy_n(cells[i].row(y), std::min(w, cells[i].width), sheet.row(oy + y) + ox);
    }
    return eng::savePng(sheet, out);
}

// Sheets of the shots in `dir`: sheet_<step>.png for each step and sheet_all.png; the number
// of sheets written.
inline int writeContactSheets(const std::string& dir) {
    std::vector<std::string> shots;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 4 && name[3] == '_' && e.path().extension() == ".png") shots.push_back(e.path().string());
    }
    std::sort(shots.begin(), shots.end());
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> byStep;
    for (const std::string& s : shots) {
        const std::string name = std::filesystem::path(s).filename().string();
        const std::string step = name.substr(4, name.find('_', 4) - 4);
        if (!byStep.count(step)) order.push_back(step);
        byStep[step].push_back(s);
    }
    int written = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        char n[16];
        std::snprintf(n, sizeof n, "%02zu_", i + 1);
        written += writeSheet(byStep[order[i]], 2, 3, dir + "/sheet_" + n + order[i] + ".png");
    }
    written += writeSheet(shots, 4, 6, dir + "/sheet_all.png");
    return written;
}

}  // namespace walk

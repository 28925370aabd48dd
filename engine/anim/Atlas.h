#pragma once
// A Spine texture atlas: pages (one image each) and named regions packed into them. Reads the
// 3.x layout (xy / size / orig / offset / rotate) and the 4.x layout (bounds / offsets /
// rotate). Plain data: page images are loaded by whoever draws with it.
#include <string>
#include <vector>

namespace eng {

struct AtlasPage {
    std::string name;  // image file name, relative to the atlas file
    int width = 0, height = 0;  // from "size", 0 when the file gives none
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    // Where the packed pixels sit in the page, from its top-left corner. width / height are
    // the region's own (unrotated) size; a region rotated by 90 or 270 degrees covers
    // height x width pixels of the page.
    int x = 0, y = 0, width = 0, height = 0;
    // Whitespace stripped by the packer: the original size, and where the packed pixels sit in
    // it measured from its bottom-left corner.
    int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
    // Counter-clockwise turn of the pixels in the page: 0, 90, 180 or 270.
    int degrees = 0;
};

class Atlas {
public:
    // False with `error` set when the text is not an atlas. A region with a number too large
    // for a page, or lying outside its page, is left out and named in problems().
    static bool parse(const std::string& text, Atlas& out, std::string& error);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // Null when there is no region of that name.
    const AtlasRegion* findRegion(const std::string& name) const;
    // Regions left out while reading: a line each saying which and why.
    std::vector<std::string> problems() const;
    bool wasSkipped(const std::string& name) const;

private:
    struct Skipped {
        std::string name, why;
    };
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::vector<Skipped> skipped_;
};

}  // namespace eng

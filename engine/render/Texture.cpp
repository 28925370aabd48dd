#include "engine/render/Texture.h"

#include <algorithm>
#include <utility>

#include "engine/base/FreedMemory.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/DecodeStats.h"
#include "engine/render/ImageDecodeQueue.h"

namespace eng {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

Texture::Texture(int width, int height, std::shared_ptr<ImageDecodeJob> job, std::string name)
    : job_(std::move(job)), width_(width), height_(height), name_(std::move(name)) {}

namespace {

// Blocks of a megabyte and more have pages of their own (see FreedMemory).
constexpr size_t kOwnPagesTexels = (size_t(1) << 20) / sizeof(uint32_t);

// A job decoding `path` again; null when the file cannot be read any more.
std::shared_ptr<ImageDecodeJob> jobFor(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::readFile(path, bytes)) return nullptr;
    return std::make_shared<ImageDecodeJob>(path, std::move(bytes));
}

}  // namespace

Texture* Texture::createBlank(int width, int height) {
    auto* t = new Texture(Image());
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    t->blank_ = true;
    return t;
}

Texture::~Texture() {
    // A large picture's pages are handed back off the main thread, where most textures go.
    if (image_.pixels.capacity() >= kOwnPagesTexels) freeOffThread(std::move(image_.pixels));
}

void Texture::forgetTexels() const {
    boundsKnown_ = false;
    opaque_ = -1;
    rowsKnown_ = false;
    rows_ = TexelRows();
}

bool Texture::givePixelsBack() {
    if (givenBack_) return true;
    if (sourceFile_.empty() || drawnInto_) return false;
    if (job_) {
        // Pixels never asked for: decoded ones go, and a job not done yet is dropped (a worker
        // skips it, or frees what it decoded).
        if (job_->done()) freeOffThread(std::move(job_->image().pixels));
        job_.reset();
    } else {
        if (image_.empty()) return false;
        width_ = image_.width;
        height_ = image_.height;
        freeOffThread(std::move(image_.pixels));
    }
    image_ = Image();
    givenBack_ = true;
    ++decodeStats().givenBack;
    return true;
}

void Texture::queueReload() {
    if (!givenBack_) return;
    job_ = jobFor(sourceFile_);
    givenBack_ = false;
    ++decodeStats().readAgain;
    if (job_) {
        ImageDecodeQueue::instance().push(job_);
    } else {
        log("cannot read image %s again", sourceFile_.c_str());
        image_ = Image();
        forgetTexels();
    }
}

void Texture::awaitPixels() const {
    if (blank_) {
        image_ = Image(width_, height_);
        blank_ = false;
        return;
    }
    // Pixels given back are read again here when nobody queued them ahead.
    if (givenBack_) {
        ++decodeStats().readAgainWhenNeeded;
        const_cast<Texture*>(this)->queueReload();
    }
    if (!job_) return;
    job_->finish();
    for (const std::string& line : job_->logLines()) logString(line);
    if (job_->ok()) {
        image_ = std::move(job_->image());
    } else {
        image_ = Image();
        logOnce("missing image: " + name_, "missing image: " + name_);
    }
    // What was found in the texels holds for the same file only (a saved picture may have been
    // written anew since it was given back).
    if (job_->bytesSum() != sourceSum_ || !job_->ok()) forgetTexels();
    sourceSum_ = job_->bytesSum();
    job_.reset();
}

const Image& Texture::image() const {
    awaitPixels();
    return image_;
}

Image& Texture::mutableImage() {
    // Wait first: a job finished later would replace the image and lose what was drawn.
    awaitPixels();
    drawnInto_ = true;
    return image_;
}

bool Texture::isOpaque() const {
    if (blank_) return false;
    awaitPixels();
    if (drawnInto_) return false;
    if (opaque_ < 0) {
        const std::vector<uint32_t>& px = image_.pixels;
        opaque_ = !px.empty() && std::all_of(px.begin(), px.end(), [](uint32_t p) { return pixelA(p) == 255; });
    }
    return opaque_ == 1;
}

bool Texture::isReady() const { return !givenBack_ && (!job_ || job_->done()); }

Rect Texture::visibleBounds() const {
    if (blank_) return Rect();  // every texel clear
    awaitPixels();
    const int w = image_.width, h = image_.height;
    if (drawnInto_) return Rect(0, 0, float(w), float(h));
    if (boundsKnown_) return bounds_;
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = image_.row(y);
        int first = 0;
        while (first < w && row[first] == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while (row[last] == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        if (y0 > y) y0 = y;
        y1 = y;
    }
    if (x1 < 0) {
        bounds_ = Rect();
    } else {
        x0 = std::max(0, x0 - 1);
        y0 = std::max(0, y0 - 1);
        x1 = std::min(w - 1, x1 + 1);
        y1 = std::min(h - 1, y1 + 1);
        bounds_ = Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
    }
    boundsKnown_ = true;
    return bounds_;
}

const TexelRows* Texture::texelRows() const {
    awaitPixels();
    if (drawnInto_) return nullptr;
    if (!rowsKnown_) {
        // A refusal leaves rowsKnown_ false, so a call in a later frame tries again.
        if (!TexelRowBudget::take(image_.pixels.size())) return nullptr;
        rows_ = TexelRows::scan(image_);
        rowsKnown_ = true;
    }
    return rows_.rows.empty() ? nullptr : &rows_;
}

const TexelRows* Texture::texelRows(const PixelRect& area) const {
    awaitPixels();
    if (drawnInto_) return nullptr;
    if (area.x == 0 && area.y == 0 && area.w == image_.width && area.h == image_.height) return texelRows();
    for (const std::unique_ptr<TexelRows>& r : areaRows_)
        if (r->area.x == area.x && r->area.y == area.y && r->area.w == area.w && r->area.h == area.h)
            return r->rows.empty() ? nullptr : r.get();
    if (area.w <= 0 || area.h <= 0 || !TexelRowBudget::take(size_t(area.w) * size_t(area.h))) return nullptr;
    auto rows = std::make_unique<TexelRows>(TexelRows::scan(image_, area));
    rows->area = area;  // kept under the area asked for, even where it did not fit the image
    areaRows_.push_back(std::move(rows));
    return areaRows_.back()->rows.empty() ? nullptr : areaRows_.back().get();
}

}  // namespace eng

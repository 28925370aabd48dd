// One frame of fixed content drawn three ways in the same run, all blending premultiplied
// source-over: by our rasteriser, by Cairo into an image surface, and by SDL2's software
// renderer through SDL_RenderGeometry.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <SDL.h>

#include <map>
#include <vector>

#include "BenchContent.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/TexelRows.h"

namespace eng::bench {
namespace {

// Built on the first call and then shared, so all three renderers draw the same images and quads.
// Each benchmark calls this before its loop, which keeps the building out of the measured time.
FrameContent& content() {
    static FrameContent fc = makeFrameContent();
    return fc;
}

// Our frame, kept by BM_Frame_Ours for the others to be compared with.
std::vector<uint32_t>& oursFrame() {
    static std::vector<uint32_t> frame;
    return frame;
}

// Items are the area of all quads; "mean" is the frame's mean colour byte (any channel order),
// and, when our frame has been drawn in this run, "apart" the share of pixels with a channel
// more than 2 away from ours: checks that each renderer really drew the same content.
void reportFrame(benchmark::State& state, const uint32_t* frame) {
    state.SetItemsProcessed(int64_t(state.iterations()) * content().pixelsDrawn);
    double sum = 0;
    for (int i = 0; i < kFrameW * kFrameH; ++i) sum += pixelR(frame[i]) + pixelG(frame[i]) + pixelB(frame[i]);
    state.counters["mean"] = sum / (3.0 * kFrameW * kFrameH);
    const std::vector<uint32_t>& ours = oursFrame();
    if (ours.size() != size_t(kFrameW) * kFrameH) return;
    long apart = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            const int d = int((frame[i] >> (8 * c)) & 0xFF) - int((ours[i] >> (8 * c)) & 0xFF);
            if (d > 2 || d < -2) {
                ++apart;
                break;
            }
        }
    }
    state.counters["apart"] = double(apart) / double(ours.size());
}

void BM_Frame_Ours(benchmark::State& state) {
    FrameContent& fc = content();
    Image frame(kFrameW, kFrameH);
    std::vector<DrawQuad> frameQuads = fc.before;
    frameQuads.push_back(fc.textureQuad);
    frameQuads.insert(frameQuads.end(), fc.after.begin(), fc.after.end());
    for (auto _ : state) {
        // As the scene draws: the render texture's pass first, then the frame's quads in order.
        const uint32_t transparent = 0, black = packRGBA(0, 0, 0, 255);
        Rasterizer::drawQuads(fc.texture, fc.intoTexture, &transparent);
        Rasterizer::drawQuads(frame, frameQuads, &black);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    oursFrame() = frame.pixels;
    reportFrame(state, frame.pixels.data());
}
BENCHMARK(BM_Frame_Ours)->Unit(benchmark::kMillisecond);

// The same frame with each picture's rows, as the scene's textures hand them to the renderer
// (found once per picture, not per frame; the render texture, drawn into, has none): clear
// texels are skipped and what later opaque texels hide is not drawn. Same pixels.
void BM_Frame_OursWithRows(benchmark::State& state) {
    FrameContent& fc = content();
    static std::map<const Image*, TexelRows> rows;
    for (const Image& img : fc.fullScreen) rows[&img] = TexelRows::scan(img);
    for (const Image& img : fc.sprites) rows[&img] = TexelRows::scan(img);
    auto withRows = [&](std::vector<DrawQuad> quads) {
        for (DrawQuad& q : quads)
            if (rows.count(q.image)) q.rows = &rows[q.image];
        return quads;
    };
    const std::vector<DrawQuad> intoTexture = withRows(fc.intoTexture);
    std::vector<DrawQuad> frameQuads = withRows(fc.before);
    frameQuads.push_back(fc.textureQuad);
    const std::vector<DrawQuad> after = withRows(fc.after);
    frameQuads.insert(frameQuads.end(), after.begin(), after.end());
    Image frame(kFrameW, kFrameH);
    for (auto _ : state) {
        const uint32_t transparent = 0, black = packRGBA(0, 0, 0, 255);
        Rasterizer::drawQuads(fc.texture, intoTexture, &transparent);
        Rasterizer::drawQuads(frame, frameQuads, &black);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    reportFrame(state, frame.pixels.data());
}
BENCHMARK(BM_Frame_OursWithRows)->Unit(benchmark::kMillisecond);

// Cairo's ARGB32 is premultiplied too; the channel order differs, which costs nothing here.
cairo_surface_t* cairoSurface(const Image& img) {
    // Cairo uses this memory in place without copying it, so the image must outlive the surface
    // and its pixel vector must not reallocate. The const_cast satisfies Cairo's signature; source
    // images are only read, while the frame and texture are written through their surfaces. Rows
    // are packed, so the stride is four bytes a pixel: 4096 for a width of 1024.
    return cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(img.pixels.data())),
        CAIRO_FORMAT_ARGB32, img.width, img.height, img.width * 4);
}

void cairoQuad(cairo_t* cr, const DrawQuad& q, std::map<const Image*, cairo_surface_t*>& surfaces) {
    // The save and restore pair undoes this quad's transform; otherwise each quad would be placed
    // relative to the one before it.
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_matrix_init(&m, q.toTarget.a, q.toTarget.b, q.toTarget.c, q.toTarget.d, q.toTarget.tx,
                      q.toTarget.ty);
    cairo_transform(cr, &m);
    // Set after the transform, because Cairo fixes a source to the matrix in force at this moment.
    // The negative offset brings the source rectangle's corner to the local origin: with a corner
    // at (32, 16), that texel lands on (0, 0). The image must already be in the map, since
    // operator[] would insert a null surface for an unknown one.
    cairo_set_source_surface(cr, surfaces[q.image], -q.source.minX(), -q.source.minY());
    // Setting a source surface makes a new pattern with default settings, so filter and extend
    // have to be set again for each quad.
    cairo_pattern_t* p = cairo_get_source(cr);
    cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);  // clamped at the edges, as ours
    cairo_rectangle(cr, 0, 0, q.source.size.width, q.source.size.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

void BM_Frame_Cairo(benchmark::State& state) {
    FrameContent& fc = content();
    Image frame(kFrameW, kFrameH), texture(kFrameW, kFrameH);
    std::map<const Image*, cairo_surface_t*> surfaces;
    for (const Image& img : fc.fullScreen) surfaces[&img] = cairoSurface(img);
    for (const Image& img : fc.sprites) surfaces[&img] = cairoSurface(img);
    cairo_surface_t* frameSurface = cairoSurface(frame);
    cairo_surface_t* textureSurface = cairoSurface(texture);
    // Filed under the shared texture's address, so textureQuad finds this benchmark's own texture
    // without a change to the quad.
    surfaces[&fc.texture] = textureSurface;
    cairo_t* cr = cairo_create(frameSurface);
    cairo_t* tcr = cairo_create(textureSurface);
    // Pixel-centre coverage without antialiasing, like ours.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_antialias(tcr, CAIRO_ANTIALIAS_NONE);
    for (auto _ : state) {
        // SOURCE replaces what the last iteration left, and OVER then blends the quads. Without a
        // fresh start translucent quads would pile up from frame to frame.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const DrawQuad& q : fc.before) cairoQuad(cr, q, surfaces);
        // The texture is cleared to transparent rather than black, so the frame shows through
        // wherever no sprite was drawn. This pass must be finished before textureQuad reads it.
        cairo_set_operator(tcr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(tcr);
        cairo_set_operator(tcr, CAIRO_OPERATOR_OVER);
        for (const DrawQuad& q : fc.intoTexture) cairoQuad(tcr, q, surfaces);
        cairo_surface_flush(textureSurface);
        cairoQuad(cr, fc.textureQuad, surfaces);
        for (const DrawQuad& q : fc.after) cairoQuad(cr, q, surfaces);
        // The pixels are read directly from memory afterwards, so Cairo has to complete any
        // pending drawing first.
        cairo_surface_flush(frameSurface);
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    cairo_destroy(tcr);
    cairo_destroy(cr);
    // The map includes textureSurface but not frameSurface, which is released separately. The
    // pixels belong to the Image, so they can still be read after that.
    for (auto& s : surfaces) cairo_surface_destroy(s.second);
    cairo_surface_destroy(frameSurface);
    reportFrame(state, frame.pixels.data());
}
BENCHMARK(BM_Frame_Cairo)->Unit(benchmark::kMillisecond);

// SDL2's software renderer blends straight alpha only (its BLEND mode multiplies the source by
// its alpha again), so the premultiplied source-over dst = src + dst * (1 - a) is drawn as two
// passes of modes it has: MOD by a picture of 1 - a, then ADD of the premultiplied colours at
// full alpha. The render texture keeps its colours and its 1 - alpha in two targets the same way.
struct SdlPicture {
    SDL_Texture* inverseAlpha = nullptr;  // rgb = 255 - a, for MOD
    SDL_Texture* colour = nullptr;        // rgb = premultiplied colour, a = 255, for ADD
};

void sdlGeometry(SDL_Renderer* r, SDL_Texture* t, const DrawQuad& q, int texW, int texH) {
    float w = q.source.size.width, h = q.source.size.height;
    const float us[4] = {0, w, w, 0}, vs[4] = {0, 0, h, h};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = q.toTarget.apply({us[i], vs[i]});
        v[i].position = {p.x, p.y};
        v[i].color = {255, 255, 255, 255};
        v[i].tex_coord = {(q.source.minX() + us[i]) / texW, (q.source.minY() + vs[i]) / texH};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, t, v, 4, indices, 6);
}

void sdlQuad(SDL_Renderer* r, const DrawQuad& q, std::map<const Image*, SdlPicture>& pictures) {
    const SdlPicture& p = pictures[q.image];
    sdlGeometry(r, p.inverseAlpha, q, q.image->width, q.image->height);
    sdlGeometry(r, p.colour, q, q.image->width, q.image->height);
}

SDL_Texture* sdlTexture(SDL_Renderer* r, const Image& img, bool inverseAlpha) {
    std::vector<uint32_t> px(img.pixels.size());
    for (size_t i = 0; i < px.size(); ++i) {
        uint32_t p = img.pixels[i], a = pixelA(p);
        px[i] = inverseAlpha ? packRGBA(uint8_t(255 - a), uint8_t(255 - a), uint8_t(255 - a), 255) : (p | 0xFF000000u);
    }
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    SDL_UpdateTexture(t, nullptr, px.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, inverseAlpha ? SDL_BLENDMODE_MOD : SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* sdlTarget(SDL_Renderer* r, SDL_BlendMode mode) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kFrameW, kFrameH);
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void BM_Frame_SdlSoftware(benchmark::State& state) {
    FrameContent& fc = content();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::map<const Image*, SdlPicture> pictures;
    for (const auto* list : {&fc.fullScreen, &fc.sprites})
        for (const Image& img : *list) pictures[&img] = {sdlTexture(r, img, true), sdlTexture(r, img, false)};
    SdlPicture target{sdlTarget(r, SDL_BLENDMODE_MOD), sdlTarget(r, SDL_BLENDMODE_ADD)};
    pictures[&fc.texture] = target;
    for (auto _ : state) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const DrawQuad& q : fc.before) sdlQuad(r, q, pictures);
        // The render texture: its 1 - alpha from white, its colours from black.
        SDL_SetRenderTarget(r, target.inverseAlpha);
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
        for (const DrawQuad& q : fc.intoTexture) sdlGeometry(r, pictures[q.image].inverseAlpha, q, q.image->width, q.image->height);
        SDL_SetRenderTarget(r, target.colour);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const DrawQuad& q : fc.intoTexture) sdlQuad(r, q, pictures);
        SDL_SetRenderTarget(r, nullptr);
        sdlQuad(r, fc.textureQuad, pictures);
        for (const DrawQuad& q : fc.after) sdlQuad(r, q, pictures);
        SDL_RenderFlush(r);
        benchmark::DoNotOptimize(surface->pixels);
        benchmark::ClobberMemory();
    }
    reportFrame(state, static_cast<const uint32_t*>(surface->pixels));
    for (auto& p : pictures) {
        SDL_DestroyTexture(p.second.inverseAlpha);
        SDL_DestroyTexture(p.second.colour);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Frame_SdlSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eng::bench

BENCHMARK_MAIN();

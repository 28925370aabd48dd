#pragma once
// Writes source spans into the target with a blend function and a colour-write mask.
#include <cstdint>

#include "engine/render/DrawQuad.h"
#include "engine/render/SpanKernels.h"

namespace eng {

class SpanWriter {
public:
    static constexpr int kChunk = 256;  // spans longer than this are written in pieces

    void setup(BlendFunc func, ColorMask mask, const SpanKernels& kernels);
    // True when no channel is written at all.
    bool writesNothing() const { return writeMask_ == 0; }
    // True when a fully transparent black source leaves the target as it is.
    bool zeroSourceIsNoop() const;

    // True when an opaque source pixel is written as it is, whatever the target held.
    bool opaqueSourceReplaces() const;
    // True when every source pixel is written as it is (a copy).
    bool sourceReplaces() const;

    void write(uint32_t* dst, const uint32_t* src, int n) const;

private:
    void blend(uint32_t* dst, const uint32_t* src, int n) const;

    BlendFunc func_;
    CombineFn combine_ = nullptr;  // null: blendGeneric
    uint32_t writeMask_ = 0xFFFFFFFFu;
    bool merge_ = false;  // blend into a copy, then write only the masked channels
};

}  // namespace eng

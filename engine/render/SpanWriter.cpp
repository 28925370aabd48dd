/*
 * Chooses once how source spans are combined with the target, then applies that choice to every
 * span. setup() reduces the blend function and colour mask to a kernel pointer, a 32-bit channel
 * mask and a merge flag; write() and the predicates read that state, so setup() comes first.
 */
#include "engine/render/SpanWriter.h"

#include <algorithm>

namespace eng {

void SpanWriter::setup(BlendFunc func, ColorMask mask, const SpanKernels& kernels) {
    func_ = func;
    // Red is the low byte and alpha the high one: red and alpha alone give 0xFF0000FF.
    writeMask_ = (mask.r ? 0x000000FFu : 0) | (mask.g ? 0x0000FF00u : 0) |
                 (mask.b ? 0x00FF0000u : 0) | (mask.a ? 0xFF000000u : 0);
    BlendKind kind;
    if (blendKindFor(func, mask, kind)) {
        combine_ = kernels.combine[int(kind)];
        merge_ = false;
        return;
    }
    // No kernel handles this function and mask together, so blend for all channels and let write()
    // put back the masked ones.
    merge_ = !mask.isAll();
    combine_ = blendKindFor(func, ColorMask::all(), kind) ? kernels.combine[int(kind)] : nullptr;
}

bool SpanWriter::zeroSourceIsNoop() const {
    // With a zero source the source term vanishes; the target stays when its factor is one.
    return func_.dst == BlendFactor::One || func_.dst == BlendFactor::OneMinusSrcAlpha ||
           func_.dst == BlendFactor::OneMinusSrcColor;
}

bool SpanWriter::opaqueSourceReplaces() const {
    // One or SrcAlpha times an alpha of 255 keeps the source; OneMinusSrcAlpha drops the target.
    return writeMask_ == 0xFFFFFFFFu && combine_ &&
           (func_ == BlendFunc::normal() || func_ == BlendFunc{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha});
}

bool SpanWriter::sourceReplaces() const {
    return writeMask_ == 0xFFFFFFFFu && combine_ && func_ == BlendFunc::disabled();
}

void SpanWriter::blend(uint32_t* dst, const uint32_t* src, int n) const {
    if (combine_) combine_(dst, src, n);
    else blendGeneric(dst, src, n, func_);
}

void SpanWriter::write(uint32_t* dst, const uint32_t* src, int n) const {
    if (!merge_) {
        blend(dst, src, n);
        return;
    }
    alignas(32) uint32_t tmp[kChunk];
    // A span of 600 goes as 256, 256 and 88, so tmp never overflows.
    for (int i = 0; i < n; i += kChunk) {
        int m = std::min(kChunk, n - i);
        std::copy(dst + i, dst + i + m, tmp);
        blend(tmp, src + i, m);
        mergeMasked(dst + i, tmp, m, writeMask_);
    }
}

}  // namespace eng

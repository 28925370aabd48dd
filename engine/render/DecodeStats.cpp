/*
 * Keeps one process-wide set of decoding counters, built on first use.
 */
#include "engine/render/DecodeStats.h"

namespace eng {

DecodeStats& decodeStats() {
    static DecodeStats stats;
    return stats;
}

}  // namespace eng
